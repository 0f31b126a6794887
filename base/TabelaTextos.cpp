// The built-in Brazilian Portuguese texts (UTF-8), by entry number.
#include <iterator>

#include "Textos.h"

namespace dativa {
namespace {

// The built-in texts, indexed by entry number, so a line's position is its number and all
// numbering in Textos.cpp rests on this order. Entries 0 to 26 are outside the twelve groups,
// which SubstituiTexto and AplicaPacote never touch. The groups start at 27 and are laid back to
// back with kTamanhoGrupo's sizes, so group 2 starts at 27 + 42 = 69 and group 3 at 69 + 21 = 90;
// the twelve sizes sum to 237, ending the groups at 263. Inserting or removing a line inside this
// range shifts every later number, so new texts go only at the end.
constexpr const char* kTextos[] = {
    // Diagnostic console: result codes 0 to 6 of a library function (never replaced).
    /* 0 */ "A rotina foi executada com sucesso.",
    /* 1 */ "Um dos parâmetros da função possui o valor fora da faixa de trabalho.",
    /* 2 */
    "Algum dos recursos necessários para o funcionamento da BC não pode ser alocado "
    "(bInitNetwork).",
    /* 3 */
    "Algum dos recursos alocados na inicialização da BC (bInitNetwork) não pode ser liberado "
    "(bEndNetwork).",
    /* 4 */ "A rotina não pode ser executada, pois a BC está bloqueada.",
    /* 5 */ "A rotina não pode ser completada, devido a um erro de execução.",
    /* 6 */
    "A rotina não pode ser executada, pois o identificador da mensagem ou a própria mensagem "
    "não corresponde à rotina solicitada (funções de formatação).",
    // Diagnostic console: logger command descriptions (never replaced).
    /* 7 */
    "Leitura do status e das primeiras aquisições na E2PROM externa a partir do endereço "
    "MemAdd (word) do Tessel de endereço DevAdd.  O número de aquisições lidas é determinado "
    "pelo próprio Tessel.",
    /* 8 */
    "Leitura de NrWords aquisições (225 no máximo) na E2PROM externa a partir do endereço "
    "MemAdd (word) do Tessel de endereço DevAdd.",
    /* 9 */
    "Leitura de NrWords na RAM a partir do endereço LowAdd (byte) do Tessel de endereço "
    "DevAdd.",
    /* 10 */
    "Escrita de uma word na RAM a partir do endereço LowAdd (byte) do Tessel de endereço "
    "DevAdd.",
    /* 11 */
    "Leitura de NrWords na E2PROM interna a partir do endereço MemAdd (word) do Tessel de "
    "endereço DevAdd.",
    /* 12 */
    "Escrita de NrWords na E2PROM interna a partir do endereço MemAdd (word) do Tessel de "
    "endereço DevAdd.",
    /* 13 */
    "Escrita de BitVal (0 ou 1) no bit BitPos do endereço LowAdd (byte) da memória RAM do "
    "Tessel de endereço DevAdd.",
    /* 14 */ "Não sei.",
    /* 15 */ "Não sei.",
    /* 16 */ "Não sei.",
    // Diagnostic console: logger command signatures (never replaced).
    /* 17 */ "function bReadE2PROMStatus(DevAdd:DWORD; MemAdd:WORD) : BYTE;",
    /* 18 */ "function bReadExtE2PROM(DevAdd:DWORD; MemAdd:WORD; NrWords:BYTE) : BYTE;",
    /* 19 */ "function bReadRAM(DevAdd:DWORD; LowAdd:BYTE; NrWords:BYTE) : BYTE;",
    /* 20 */ "function bWriteRAM(DevAdd:DWORD; LowAdd:BYTE; Value:WORD) : BYTE;",
    /* 21 */ "function bReadIntE2PROM(DevAdd:DWORD; MemAdd:WORD; NrWords:BYTE) : BYTE;",
    /* 22 */
    "function bWriteIntE2PROM(DevAdd:DWORD; MemAdd:WORD; NrWords:BYTE; Val:TWordVector) : "
    "BYTE;",
    /* 23 */
    "function bWriteBitRAM(DevAdd:DWORD; LowAdd:BYTE; BitPos:BYTE; BitVal:Boolean) : BYTE;",
    /* 24 */ "function bDiscovery(DevAdd:DWORD; SlotNum:BYTE) : BYTE;",
    /* 25 */ "function bConnect(DevAdd:DWORD; BaudRate:BYTE) : BYTE;",
    /* 26 */ "function bPolling(DevAdd:DWORD) : BYTE;",
    // Group 1: main menu captions.
    /* 27 */ "&Arquivo",
    /* 28 */ "&Abrir Arquivo",
    /* 29 */ "Sal&var Arquivo",
    /* 30 */ "&Configurar Impressora",
    /* 31 */ "&Imprimir",
    /* 32 */ "&Exportar",
    /* 33 */ "&Sair",
    /* 34 */ "&Editar",
    /* 35 */ "&Copiar",
    /* 36 */ "&Visualizar",
    /* 37 */ "G&ráfico",
    /* 38 */ "&Propriedades do Gráfico",
    /* 39 */ "Faixa &Zoom",
    /* 40 */ "&Fórmula",
    /* 41 */ "Zoom &Mais",
    /* 42 */ "Zoom Me&nos",
    /* 43 */ "100&%",
    /* 44 */ "&Leituras",
    /* 45 */ "&Parâmetros &Gerais",
    /* 46 */ "&Junção de Gráficos",
    /* 47 */ "&Tessel",
    /* 48 */ "Coletar &Dados",
    /* 49 */ "&Configurar",
    /* 50 */ "&Monitorar",
    /* 51 */ "&Parar",
    /* 52 */ "&Ajuste Offset",
    /* 53 */ "&Porta",
    /* 54 */ "COM&1",
    /* 55 */ "COM&2",
    /* 56 */ "COM&3",
    /* 57 */ "COM&4",
    /* 58 */ "&Janela",
    /* 59 */ "&Cascata",
    /* 60 */ "Organizar &Ícones",
    /* 61 */ "Organizar &Verticalmente",
    /* 62 */ "Organizar &Horizontalmente",
    /* 63 */ "&Restaurar Todas as Janelas",
    /* 64 */ "&Minimizar Todas as Janelas",
    /* 65 */ "&Fechar Todas as Janelas",
    /* 66 */ "Aju&da",
    /* 67 */ "&Conteúdo",
    /* 68 */ "&Sobre",
    // Group 2: toolbar hints, Cancel and Help buttons.
    /* 69 */ "Abrir arquivo",
    /* 70 */ "Salvar arquivo",
    /* 71 */ "Imprimir",
    /* 72 */ "Exportar arquivo para outro formato",
    /* 73 */ "Copiar para a área de transferência",
    /* 74 */ "Visualização dos parâmetros gerais",
    /* 75 */ "Visualização do gráfico",
    /* 76 */ "Visualização dos dados de aquisição",
    /* 77 */ "Faixa de Zoom",
    /* 78 */ "Zoom mais",
    /* 79 */ "Zoom menos",
    /* 80 */ "Gráfico original",
    /* 81 */ "Junção de gráficos",
    /* 82 */ "Configurar aquisição de dados",
    /* 83 */ "Parar aquisição de dados",
    /* 84 */ "Coletar as aquisições",
    /* 85 */ "Monitorar as aquisições",
    /* 86 */ "Ajuda",
    /* 87 */ "Debug",
    /* 88 */ "&Cancela",
    /* 89 */ "&Ajuda",
    // Group 3: configuration dialogs, input types, units, channels.
    /* 90 */ "Parâmetros de Configuração",
    /* 91 */ "Título:",
    /* 92 */ "Informações Gerais",
    /* 93 */ "Modelo:",
    /* 94 */ "Número de Série:",
    /* 95 */ "Data/Horário do Tessel:",
    /* 96 */ "Data/Horário atual:",
    /* 97 */ "Versão do Firmware:",
    /* 98 */ "Capacidade da Memória:",
    /* 99 */ "Configuração da Entrada",
    /* 100 */ "Canal 1",
    /* 101 */ "Canal 2",
    /* 102 */ "Tipo",
    /* 103 */ "Unidade",
    /* 104 */ "Fator de Escala",
    /* 105 */ "Casas Decimais",
    /* 106 */ "Início das Aquisições",
    /* 107 */ "Imediato",
    /* 108 */ "Botão Remoto",
    /* 109 */ "Data:",
    /* 110 */ "Horário:",
    /* 111 */ "Entrada Digital",
    /* 112 */ "Setpoint",
    /* 113 */ "Inferior",
    /* 114 */ "Superior",
    /* 115 */ "Final das Aquisições",
    /* 116 */ "Memória Cheia",
    /* 117 */ "Não Parar (Memória Circular)",
    /* 118 */ "Após",
    /* 119 */ "aquisições",
    /* 120 */ "Aquisições",
    /* 121 */ "Intervalo:",
    /* 122 */ "minutos",
    /* 123 */ "Valor:",
    /* 124 */ "Aquisições Diárias",
    /* 125 */ "Alarme Inferior",
    /* 126 */ "Alarme Superior",
    /* 127 */ "PNP/Tensão",
    /* 128 */ "NPN",
    /* 129 */ "Contato Seco",
    /* 130 */ "Pulsos",
    /* 131 */ "l/h",
    /* 132 */ "m³/h",
    /* 133 */ "ºC",
    /* 134 */ "ºF",
    /* 135 */ "Mínimo",
    /* 136 */ "Instantâneo",
    /* 137 */ "Médio",
    /* 138 */ "Máximo",
    // Group 4: version prefix and maker line.
    /* 139 */ "Versão ",
    /* 140 */ "Dativa II para Linux",
    // Group 5: zoom range dialog.
    /* 141 */ "Faixa de Zoom",
    /* 142 */ "Leituras de:",
    /* 143 */ "Leituras até:",
    /* 144 */ "Valores de:",
    /* 145 */ "Valores de:",
    /* 146 */ "às",
    /* 147 */ "até",
    // Group 6: formula dialog and messages.
    /* 148 */ "Seleção da Fórmula",
    /* 149 */ "&Fechar",
    /* 150 */ "A&tivar",
    /* 151 */ "&Desativar",
    /* 152 */ "Nome",
    /* 153 */ "Aplicação",
    /* 154 */ "Intervalo",
    /* 155 */ "Aquisição Inicial:",
    /* 156 */ "Aquisição Final:",
    /* 157 */ "Fórmula",
    /* 158 */ "Descrição",
    /* 159 */ "Selecione uma fórmula.",
    /* 160 */ "Para o cálculo da Fórmula ",
    /* 161 */ " é necessário selecionar ",
    /* 162 */ " canal(is).",
    /* 163 */ "Não foi possível localizar FORMEVAL.DLL. Por favor, verifique.",
    /* 164 */ "Fórmula ",
    /* 165 */ " associada ao gráfico.",
    // Group 7: chart window.
    /* 166 */ " - Gráfico",
    /* 167 */ "Grades",
    /* 168 */ "Primeira aquisição: ",
    /* 169 */ "Última aquisição: ",
    /* 170 */ "Aquisição: ",
    /* 171 */ "Data: ",
    /* 172 */ "Escala única",
    /* 173 */ "Cruz",
    /* 174 */ "Erro na montagem do gráfico.",
    // Group 8: list window, interval units.
    /* 175 */ " - Lista",
    /* 176 */ " Tabela de Aquisições",
    /* 177 */ "Nr. Registro",
    /* 178 */ "Horário",
    /* 179 */ "Data",
    /* 180 */ "h",
    /* 181 */ "min",
    /* 182 */ "s",
    // Group 9: information window, sampling kinds.
    /* 183 */ " - Informações",
    /* 184 */ " Informações Gerais",
    /* 185 */ "Offset: ",
    /* 186 */ "Informações da Coleta",
    /* 187 */ "Intervalo entre aquisições:",
    /* 188 */ "Data Inicial:",
    /* 189 */ "Horário Inicial:",
    /* 190 */ "Data Final:",
    /* 191 */ "Horário Final:",
    /* 192 */ "Número total de aquisições:",
    /* 193 */ "Momento da coleta:",
    /* 194 */ "dddd, d \"de\" mmmm",
    /* 195 */ " de ",
    /* 196 */ " às ",
    /* 197 */ " aquisições",
    /* 198 */ "Sem interrupção",
    /* 199 */ "Aquisições por valor instantâneo",
    /* 200 */ "Aquisições por valor médio",
    /* 201 */ "Aquisições por valor mínimo",
    /* 202 */ "Aquisições por valor máximo",
    // Group 10: on-line monitor.
    /* 203 */ "Monitor On-Line",
    /* 204 */ "Canal 1: ",
    /* 205 */ "Canal 2: ",
    /* 206 */ "Aquisições realizadas: ",
    /* 207 */ "Erro na aquisição de dados.",
    /* 208 */ "Erro na leitura do horário do Tessel.",
    /* 209 */ "Memória Ocupada: ",
    // Group 11: progress window.
    /* 210 */ "Progresso",
    /* 211 */ "Coletando as aquisições ...",
    // Group 12: messages, about box, print headings, file dialogs, questions.
    /* 212 */ "Erro na leitura dos parâmetros de configuração.",
    /* 213 */ "Sobrescrever configuração do Tessel?",
    /* 214 */ "Erro na escrita dos parâmetros de configuração.",
    /* 215 */ "Configuração realizada com sucesso!",
    /* 216 */ "O número de aquisições excede a capacidade da memória!",
    /* 217 */ "Número de aquisições inválido!",
    /* 218 */ "Data/Horário do início das aquisições deve ser posterior à data/horário atual.",
    /* 219 */ "Data/Horário do final das aquisições deve ser posterior à data/horário atual.",
    /* 220 */
    "Data/Horário do início das aquisições deve ser anterior à data/horário do final das "
    "aquisições.",
    /* 221 */ "Data Inválida.",
    /* 222 */ "Data do início ou final das aquisições não pode ser anterior à data atual.",
    /* 223 */ "Intervalo de tempo inválido.",
    /* 224 */ "Horário Inválido.",
    /* 225 */ "Erro na programação do horário do Tessel.",
    /* 226 */ "Erro no envio do comando.",
    /* 227 */ "Valor inválido.",
    /* 228 */ "Valor fora da faixa.",
    /* 229 */ "Erro na gravação do arquivo",
    /* 230 */ "Nr. Registro          Horário           Data",
    /* 231 */ "           Canal 1                Canal 2",
    /* 232 */ "Sobre",
    /* 233 */ "Software de Configuração do Tessel",
    /* 234 */ "Valor deve ser informado.",
    /* 235 */ "Data da aquisição inicial deve ser inferior a data da aquisição final.",
    /* 236 */ "Horário da aquisição inicial deve ser inferior ao horário da aquisição final.",
    /* 237 */ "Valor inicial deve ser inferior ao valor final.",
    /* 238 */ "Nr. Registro    Horário           Data              Canal 1          Canal 2  ",
    /* 239 */ "Página: ",
    /* 240 */ "Formato de arquivo inválido. Verifique sua configuração.",
    /* 241 */ "Esse arquivo não existe!",
    /* 242 */ "Memória insuficiente. Reinicialize o Dativa II.",
    /* 243 */ "Esta versão do Dativa II não pode ser usada com este modelo de Tessel.",
    /* 244 */ "Erro na leitura ou inexistência de aquisições no Tessel",
    /* 245 */ "Erro no disparo das aquisições.",
    /* 246 */ "Erro no encerramento das aquisições.",
    /* 247 */ "Aquisições encerradas.",
    /* 248 */ "As unidades de engenharia excedem o limite do gráfico de junção",
    /* 249 */ "O número de canais excede a resolução do gráfico",
    /* 250 */ "Número insuficiente de gráficos abertos.",
    /* 251 */ "Arquivos Dativa II (*.dtv)|*.dtv|Arquivos Junção Dativa II (*.djn)|*.djn",
    /* 252 */ "Abrir Arquivo Dativa II",
    /* 253 */ "Arquivos Dativa II (*.dtv)|*.dtv",
    /* 254 */ "Salvar Arquivo Dativa II",
    /* 255 */ "Arquivos Junção Dativa II (*.djn)|*.djn",
    /* 256 */ "Salvar Arquivo Junção Dativa II",
    /* 257 */ "Arquivos texto (*.txt)|*.txt",
    /* 258 */ "Exportar Arquivo Dativa II",
    /* 259 */ "Deseja salvar a junção de gráficos?",
    /* 260 */ "Deseja salvar o gráfico \"",
    /* 261 */ "Canal ",
    /* 262 */ "ATENÇÃO",
    /* 263 */ "Falha na tentativa de inicialização da Biblioteca de Comunicação. Erro: %4xh.",
    // The program's own texts after the twelve groups: one line here and one in the
    // language pack's English table for each new text.
    // The language of the texts, as a locale name: Qt's own texts and, without a regional
    // locale, the separators of numbers follow it.
    /* 264 */ "pt_BR",
    // Weekday names ("dddd"), Sunday first.
    /* 265 */ "domingo",
    /* 266 */ "segunda-feira",
    /* 267 */ "terça-feira",
    /* 268 */ "quarta-feira",
    /* 269 */ "quinta-feira",
    /* 270 */ "sexta-feira",
    /* 271 */ "sábado",
    // Month names ("mmmm"), January first.
    /* 272 */ "janeiro",
    /* 273 */ "fevereiro",
    /* 274 */ "março",
    /* 275 */ "abril",
    /* 276 */ "maio",
    /* 277 */ "junho",
    /* 278 */ "julho",
    /* 279 */ "agosto",
    /* 280 */ "setembro",
    /* 281 */ "outubro",
    /* 282 */ "novembro",
    /* 283 */ "dezembro",
    // Dialog buttons and labels, configuration warnings.
    /* 284 */ "&OK",
    /* 285 */ "minuto",
    /* 286 */ "Selecione o intervalo entre as aquisições.",
    /* 287 */ "O intervalo entre as aquisições deve ser de no máximo 18:00:00.",
    /* 288 */ "Configuração de Fórmula",
    // Diagnostic windows.
    /* 289 */ "Comandos",
    /* 290 */ "Frames",
    /* 291 */ "Parâmetros/Eventos",
    /* 292 */ "Congela Mensagens",
    /* 293 */ "Mostra Mensagens",
    /* 294 */ "Nome do comando:",
    /* 295 */ "Parâmetros do comando: parm0,parm1,parm2,...",
    /* 296 */ "Envia Comando",
    /* 297 */ "Descrição:",
    /* 298 */ "Protótipo:",
    // Help window, frame trace file.
    /* 299 */ "Dativa II - Ajuda",
    /* 300 */ "Não foi possível encontrar as páginas de ajuda do Dativa II.",
    /* 301 */ "Não foi possível gravar o arquivo %1.",
    // Why a port did not open: the device's path, then one reason.
    /* 302 */ "Dispositivo ",
    /* 303 */
    ": não existe. Verifique se o adaptador está ligado e se a porta escolhida é a dele.",
    /* 304 */ ": permissão negada. Adicione seu usuário ao grupo ",
    /* 305 */ " e entre de novo na sessão.",
    /* 306 */ ": em uso por outro programa. Feche esse programa e escolha a porta de novo.",
    /* 307 */ ": não é uma porta serial.",
    /* 308 */ ": o sistema recusou a abertura: ",
    // What to do when the logger does not answer.
    /* 309 */ "Verifique o cabo, a porta escolhida e se o Tessel está ligado e acordado.",
    // A file that is not what the reader expects.
    /* 310 */
    "Esperava-se um gráfico do Dativa II (arquivo .dtv); para uma junção (.djn), escolha o "
    "tipo de arquivo de junção.",
    /* 311 */ "Esperava-se uma junção de gráficos do Dativa II (arquivo .djn).",
    // The configuration's confirmation when the logger holds readings.
    /* 312 */ "O Tessel guarda ",
    /* 313 */
    " aquisições. Gravar a configuração reinicia as aquisições: colete-as antes, se ainda "
    "precisar delas.",
    // dativa, the command line: its help, the help's captions and its refusals.
    /* 314 */ "dativa: as operações do Dativa II com o Tessel pela linha de comando.",
    /* 315 */
    "PORTA: COM1..COM4 ou o caminho do dispositivo; sem --port, a porta do arquivo\nDATIVA_II.INI "
    "(seção COMUNICACAO, chave PORTA). As opções globais valem\nantes ou depois do "
    "comando. Códigos de saída: 0 sucesso, 1 outra falha (ou só\nparte das portas coletou), 2 "
    "erro de uso, 3 porta indisponível, 4 Tessel\nnão responde, 5 resposta errada do Tessel, 6 "
    "erro de arquivo, 130 interrompido\n(Ctrl-C).",
    /* 316 */ "mostra esta ajuda e termina",
    /* 317 */ "mostra a versão e termina",
    /* 318 */ "porta do Tessel",
    /* 319 */ "mostra cada quadro enviado e recebido",
    /* 320 */ "configuração, relógio e memória do Tessel",
    /* 321 */ "coleta as aquisições e grava o gráfico (Ctrl-C interrompe sem gravar nada)",
    /* 322 */ "arquivo do gráfico a gravar, ou modelo: {serie} {titulo} {inicio} {fim} {coleta}",
    /* 323 */ "encerra as aquisições",
    /* 324 */ "lê o relógio do Tessel",
    /* 325 */ "acerta o relógio pelo do computador",
    /* 326 */ "leituras on-line, uma por segundo",
    /* 327 */ "número de leituras (sem ele, até Ctrl-C)",
    /* 328 */ "envia um dos dez comandos do Tessel",
    /* 329 */ "parâmetros separados por vírgula (ex.: 0,$A0,2)",
    /* 330 */
    "reescreve a configuração e reinicia as aquisições; o que não for dado fica como está",
    /* 331 */ "título (até 16 caracteres)",
    /* 332 */ "tipo da entrada: 0 PNP/Tensão, 1 NPN, 2 Contato Seco",
    /* 333 */ "unidade (Aquaval: l/h ou m3/h; Counter: até 8 caracteres)",
    /* 334 */ "fator de escala, 1 a 65535 (Counter)",
    /* 335 */ "casas decimais, 0 a 7 (Counter)",
    /* 336 */ "Aquaval: 1, 2, 3, 4, 5, 15, 30 ou 60 minutos; Counter: hh:nn:ss, até 18:00:00",
    /* 337 */ "now (imediato) ou \"dd/mm/aaaa hh:nn:ss\"",
    /* 338 */ "full (memória cheia), circular, N aquisições ou \"dd/mm/aaaa hh:nn:ss\"",
    /* 339 */ "alarme em unidades de engenharia, ou off (Counter)",
    /* 340 */ "exporta as leituras de um gráfico",
    /* 341 */ "arquivo do gráfico",
    /* 342 */ "arquivo a gravar",
    /* 343 */ "CSV para planilhas (data ISO 8601, ponto decimal, UTF-8) em vez do texto",
    /* 344 */
    "uso: dativa [--port PORTA] [--trace] [--json] COMANDO [OPÇÕES]\nMais ajuda: dativa --help, "
    "dativa "
    "COMANDO --help",
    /* 345 */ "falta o comando",
    /* 346 */ "comando desconhecido: ",
    /* 347 */ "opção desconhecida: ",
    /* 348 */ "argumento a mais: ",
    /* 349 */ " pede um valor",
    /* 350 */ "linha de comando inválida: ",
    /* 351 */ "collect pede -o ARQUIVO.dtv ou --archive",
    /* 352 */ "export pede ARQUIVO.dtv -o ARQUIVO",
    /* 353 */ "send pede COMANDO PARAMETROS",
    /* 354 */ "--count pede um número de 1 a 4294967295",
    /* 355 */ "nenhuma porta escolhida (--port ou PORTA em DATIVA_II.INI)",
    /* 356 */ "Coleta interrompida: nenhum arquivo foi gravado.",
    /* 357 */ "uso",
    /* 358 */ "OPÇÕES",
    /* 359 */ "COMANDO",
    /* 360 */ "COMANDOS",
    /* 361 */ "Argumentos",
    /* 362 */ "Opções",
    /* 363 */ "Comandos",
    /* 364 */ "obrigatório",
    /* 365 */ "TEXTO",
    /* 366 */ "PORTA",
    /* 367 */ "ARQUIVO",
    /* 368 */ "ARQUIVO.dtv",
    /* 369 */ "VALOR",
    /* 370 */
    "Neste modelo o fator de escala e as casas decimais seguem a unidade e o intervalo, e não há "
    "alarmes.",
    /* 371 */ "Unidade deste modelo: ",
    /* 372 */ " ou ",
    /* 373 */ "Intervalo deste modelo, em minutos: 1, 2, 3, 4, 5, 15, 30 ou 60.",
    /* 374 */ "--title tem no máximo 16 caracteres",
    /* 375 */ "--input pede",
    /* 376 */ "--unit tem no máximo 8 caracteres",
    /* 377 */ "--decimals pede um número de 0 a 7",
    /* 378 */ "PARAMETROS",
    // The collection's progress, the status bar, the settings file and other texts of the windows.
    /* 379 */ "Bloco ",
    /* 380 */ " de ",
    /* 381 */ "Tempo restante:",
    /* 382 */ "calculando",
    /* 383 */ "Cancelar",
    /* 384 */ "Nenhuma porta aberta",
    /* 385 */ "Tessel %1 respondeu às %2",
    /* 386 */ "Tessel respondeu às %1",
    /* 387 */ "falhou às %1: %2",
    /* 388 */
    "Não foi possível ler o arquivo de configurações: valem os valores padrão, e as configurações "
    "desta sessão não serão mantidas.",
    /* 389 */
    "Não foi possível gravar o arquivo de configurações: as configurações desta sessão não serão "
    "mantidas.",
    /* 390 */ "(não encontrado)",
    /* 391 */ "Data e horário",
    /* 392 */ "Gráfico",
    /* 393 */ "O relógio do Tessel só guarda datas de 01/01/2000 00:00:00 a 07/02/2136 06:28:15.",
    /* 394 */ "Falha na leitura.",
    /* 395 */ "Último valor às %1.",
    // Dativa_II's command line.
    /* 396 */ "Configura e coleta registradores Tessel.",
    /* 397 */ "Arquivos de gráfico (.dtv) ou de junção (.djn) a abrir.",
    /* 398 */ "Mostra onde o programa encontra suas bibliotecas, a ajuda e as configurações.",
    /* 399 */ "[ARQUIVO...]",
    // A file that is not a chart or a junction: why, after its name.
    /* 400 */ "o arquivo está vazio.",
    /* 401 */ "não é um arquivo de texto.",
    /* 402 */ "é uma junção de gráficos (.djn); para abri-la, escolha o tipo de arquivo de junção.",
    /* 403 */ "é um gráfico (.dtv), não uma junção.",
    /* 404 */ "o arquivo acaba na linha %1, incompleto.",
    /* 405 */ "a linha %1 não está no formato esperado.",
    /* 406 */ "o arquivo não existe.",
    /* 407 */ "não é um arquivo comum (é uma pasta, um dispositivo ou uma fila).",
    /* 408 */ "sem permissão para ler o arquivo.",
    /* 409 */ "grande demais para um arquivo do Dativa II.",
    // A logger that stopped answering: where, and whether its adapter went away.
    /* 410 */ "O Tessel parou de responder no bloco %1 de %2.",
    /* 411 */ "O adaptador %1 foi desconectado no bloco %2 de %3.",
    /* 412 */ "O adaptador %1 foi desconectado.",
    // The question before the logger's acquisitions are stopped.
    /* 413 */
    "Encerrar as aquisições do Tessel \"%1\" (número de série %2)? A gravação em andamento "
    "termina.",
    /* 414 */
    "Encerrar as aquisições do Tessel ligado a esta porta? A gravação em andamento termina.",
    // The progress window before the download.
    /* 415 */ "Lendo a configuração do Tessel ...",
    /* 416 */ "Cancelando ...",
    // A first start without a serial device, and a port name too long.
    /* 417 */ "Nenhuma porta serial encontrada: ligue o adaptador e escolha a porta no menu Porta.",
    /* 418 */ ": nome longo demais (%1 bytes). Use um nome mais curto ou uma ligação simbólica.",
    // Why a port did not open, continued.
    /* 419 */ " Comando: sudo usermod -aG ",
    /* 420 */
    ": permissão negada, e o grupo do dispositivo não dá acesso a ele. Instale o pacote do "
    "Dativa II (sua regra udev dá acesso a quem usa o computador) ou peça ao administrador.",
    /* 421 */
    ": tomado pelo brltty (serviço de displays Braille), que se apossa de adaptadores "
    "USB-serial. Se não usa um display Braille, remova-o (sudo apt remove brltty) e ligue o "
    "adaptador de novo.",
    /* 422 */ ": desapareceu (o adaptador foi desligado). Ligue-o de novo e escolha a porta.",
    /* 423 */ "Configuração interrompida: nada foi escrito no Tessel.",
    /* 424 */
    "O relógio do computador está fora do que o Tessel guarda (01/01/2000 a 07/02/2136): "
    "acerte-o antes.",
    /* 425 */ "Página %1 de %2",
    /* 426 */ "Campo desconhecido no modelo do nome do arquivo: ",
    /* 427 */ "Falta fechar uma chave no modelo do nome do arquivo.",
    /* 428 */ "O modelo não dá nome a um arquivo.",
    /* 429 */ "Não foi possível criar o arquivo nem sua pasta: ",
    /* 430 */ "arquivada em %1",
    /* 431 */ "coleta não arquivada",
    /* 432 */ "dá cada resultado em JSON na saída padrão (o monitor, um objeto por linha)",
    /* 433 */ "na saída de erros, só as falhas: sem progresso nem avisos",
    /* 434 */ "na saída de erros, também cada passo e o dispositivo da porta",
    /* 435 */ "lista as portas seriais e as que as configurações mapeiam",
    /* 436 */ "coleta ao mesmo tempo em todas as portas que 'dativa ports' lista",
    /* 437 */ "grava na pasta de arquivo das coletas, com o modelo das configurações",
    /* 438 */ "--quiet e --verbose não valem juntas",
    /* 439 */ "só a coleta (collect) aceita mais de uma --port",
    /* 440 */ "--all já escolhe as portas: não use --port com ela",
    /* 441 */ "--archive já escolhe o arquivo: não use -o com ela",
    /* 442 */ "Nenhuma porta serial encontrada.",
    /* 443 */ "A coleta nessa porta terminou sem resultado.",
    /* 444 */ "coletado",
    /* 445 */ "Porta",
    /* 446 */ "Série",
    /* 447 */ "Título",
    /* 448 */ "Leituras",
    /* 449 */ "Primeira",
    /* 450 */ "Última",
    /* 451 */ "Arquivo",
    /* 452 */ "Resultado",
};
// Checks only the count: the table must reach entry 264, so that the twelve groups' 237 entries
// after entry 26 all exist. AplicaPacote and Texto(grupo, posicao) index up to entry 263 without
// looking at the table's size. A line moved within the table still compiles, since only the total
// is checked.
static_assert(std::size(kTextos) >= kPrimeiroTextoExtra);

}  // namespace

// Derived from the array itself, so a text appended to the table raises the count with no other
// change. Originais in Textos.cpp sizes the working table from it, and Texto, SubstituiTexto and
// the "GetStrExtra" loop all bound their numbers by it. With entries 0 to 452 it gives 453.
int NumeroTextos() {
    // std::size yields a size_t; the count is handed out as int because entry numbers are ints
    // throughout, and the table is far too small for the narrowing to lose anything.
    return static_cast<int>(std::size(kTextos));
}

// Reads kTextos directly, not the working table, so the result is the built-in Portuguese even
// after a language pack or SubstituiTexto has changed that entry. Originais uses this to build the
// table that RestauraTextos puts back. The pointer is to a string literal, valid for the whole
// run.
const char* TextoOriginal(int numero) {
    // Both ends are checked, so a negative number or one past the end gives the empty literal
    // instead of reading outside the array. For example, -1 and 453 both give "", while 452 gives
    // "Resultado".
    return numero >= 0 && numero < NumeroTextos() ? kTextos[numero] : "";
}

}  // namespace dativa
