// dativa's own texts, those the program's text table does not hold: the command line's help and
// its refusals. In one place so that a language pass can move them into the table.
#pragma once

namespace dativa::cli {

// Help.
inline constexpr const char* kTextoDescricao =
    "dativa: as operações do Dativa II com o Tessel pela linha de comando.";
inline constexpr const char* kTextoRodape =
    "PORTA: COM1..COM4 ou o caminho do dispositivo; sem --port, a porta do arquivo\n"
    "DATIVA_II.INI (seção COMUNICACAO, chave PORTA). As opções --port e --trace valem\n"
    "antes ou depois do comando. Códigos de saída: 0 sucesso, 1 falha do Tessel ou de\n"
    "arquivo, 2 erro de uso, 130 interrompido (Ctrl-C).";
inline constexpr const char* kTextoAjudaAjuda = "mostra esta ajuda e termina";
inline constexpr const char* kTextoAjudaVersao = "mostra a versão e termina";
inline constexpr const char* kTextoAjudaPorta = "porta do Tessel";
inline constexpr const char* kTextoAjudaTrace = "mostra cada quadro enviado e recebido";
inline constexpr const char* kTextoAjudaInfo = "configuração, relógio e memória do Tessel";
inline constexpr const char* kTextoAjudaCollect =
    "coleta as aquisições e grava o gráfico (Ctrl-C interrompe sem gravar nada)";
inline constexpr const char* kTextoAjudaSaidaDtv = "arquivo do gráfico a gravar";
inline constexpr const char* kTextoAjudaStop = "encerra as aquisições";
inline constexpr const char* kTextoAjudaClock = "lê o relógio do Tessel";
inline constexpr const char* kTextoAjudaSet = "acerta o relógio pelo do computador";
inline constexpr const char* kTextoAjudaMonitor = "leituras on-line, uma por segundo";
inline constexpr const char* kTextoAjudaCount = "número de leituras (sem ele, até Ctrl-C)";
inline constexpr const char* kTextoAjudaSend = "envia um dos dez comandos do Tessel";
inline constexpr const char* kTextoAjudaComando = "bReadRAM, bWriteRAM, bReadIntE2PROM, ...";
inline constexpr const char* kTextoAjudaParametros =
    "parâmetros separados por vírgula (ex.: 0,$A0,2)";
inline constexpr const char* kTextoAjudaConfigure =
    "reescreve a configuração e reinicia as aquisições; o que não for dado fica como está";
inline constexpr const char* kTextoAjudaTitle = "título (até 16 caracteres)";
inline constexpr const char* kTextoAjudaInput =
    "tipo da entrada: 0 PNP/Tensão, 1 NPN, 2 Contato Seco";
inline constexpr const char* kTextoAjudaUnit =
    "unidade (Aquaval: l/h ou m3/h; Counter: até 8 caracteres)";
inline constexpr const char* kTextoAjudaScale = "fator de escala, 1 a 65535 (Counter)";
inline constexpr const char* kTextoAjudaDecimals = "casas decimais, 0 a 7 (Counter)";
inline constexpr const char* kTextoAjudaInterval =
    "Aquaval: 1, 2, 3, 4, 5, 15, 30 ou 60 minutos; Counter: hh:nn:ss, até 18:00:00";
inline constexpr const char* kTextoAjudaStart = "now (imediato) ou \"dd/mm/aaaa hh:nn:ss\"";
inline constexpr const char* kTextoAjudaEnd =
    "full (memória cheia), circular, N aquisições ou \"dd/mm/aaaa hh:nn:ss\"";
inline constexpr const char* kTextoAjudaAlarme =
    "alarme em unidades de engenharia, ou off (Counter)";
inline constexpr const char* kTextoAjudaExport = "exporta as leituras de um gráfico";
inline constexpr const char* kTextoAjudaEntradaDtv = "arquivo do gráfico";
inline constexpr const char* kTextoAjudaSaidaExport = "arquivo a gravar";
inline constexpr const char* kTextoAjudaCsv =
    "CSV para planilhas (data ISO 8601, ponto decimal, UTF-8) em vez do texto";

// Refusals of the command line (exit code 2), each followed by the short usage.
inline constexpr const char* kTextoUsoCurto =
    "uso: dativa [--port PORTA] [--trace] COMANDO [OPÇÕES]\n"
    "Mais ajuda: dativa --help, dativa COMANDO --help";
inline constexpr const char* kTextoFaltaComando = "falta o comando";
inline constexpr const char* kTextoComandoDesconhecido = "comando desconhecido: ";
inline constexpr const char* kTextoOpcaoDesconhecida = "opção desconhecida: ";
inline constexpr const char* kTextoArgumentoAMais = "argumento a mais: ";
inline constexpr const char* kTextoPedeValor = " pede um valor";
inline constexpr const char* kTextoLinhaInvalida = "linha de comando inválida: ";
inline constexpr const char* kTextoCollectPede = "collect pede -o ARQUIVO.dtv";
inline constexpr const char* kTextoExportPede = "export pede ARQUIVO.dtv -o ARQUIVO";
inline constexpr const char* kTextoSendPede = "send pede COMANDO PARAMETROS";
inline constexpr const char* kTextoCountPede = "--count pede um número de 1 a 4294967295";
inline constexpr const char* kTextoSemPorta =
    "nenhuma porta escolhida (--port ou PORTA em DATIVA_II.INI)";

// A collection stopped by Ctrl-C (exit code 130).
inline constexpr const char* kTextoColetaInterrompida =
    "Coleta interrompida: nenhum arquivo foi gravado.";

}  // namespace dativa::cli
