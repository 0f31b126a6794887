// Commands that talk to the logger: each reads what it needs with the program's retry rule
// (once more on a fresh connection) and words failures with the program's messages.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "Apresentacao.h"
#include "Coleta.h"
#include "Comandos.h"
#include "EnviaConsole.h"
#include "FalhaLogger.h"
#include "FormatoData.h"
#include "Geral.h"
#include "Mensagem.h"
#include "ModeloArquivo.h"
#include "MontaDocumento.h"
#include "RelogioLogger.h"
#include "Textos.h"
#include "TextosDativa.h"

namespace dativa::cli {
namespace {

// Text-table entries.
constexpr int ERRO_CONFIGURACAO = 212, ERRO_RELOGIO_LEITURA = 208, ERRO_RELOGIO_ESCRITA = 225,
              ERRO_COLETA = 244, ERRO_ENCERRAMENTO = 246, ENCERRADAS = 247, ERRO_MONITOR = 207;

// The failure's entry and, when the logger went silent, what happened, as the window says it;
// the exit code says which kind of failure it was.
int Falha(int entrada, const TDatalogger& logger) {
    // Both the wording and the exit code come from the logger's state, so the message and the code
    // always describe the same failure.
    Mensagem(TextoFalhaLogger(entrada, logger));
    return SaidaDaFalha(logger);
}

std::string DataHoraLogger(uint32_t segundos) {
    return FormataDataHora("dd/mm/yyyy hh:nn:ss", SegundosParaData(segundos));
}

// The raw value is taken as signed 32-bit before scaling, so a raw 0xFFFFFFFF reads as -1; a
// 16-bit alarm threshold widened to uint32 first stays non-negative, as 65535 does.
std::string Engenharia(uint32_t bruto, const TDatalogger& l) {
    return FormataNumero(
        ValorEngenharia(static_cast<int32_t>(bruto), l.FatorEscala, l.CasasDecimais),
        l.CasasDecimais);
}

// ModoInicio is matched against single-bit values 1, 2, 4 and 8; any other value is shown as its
// plain number instead of being refused.
std::string Inicio(const TDatalogger& l) {
    switch (l.ModoInicio) {
        case 1:
            return Texto(107);  // Imediato
        case 8:
            return Texto(109) + " " + DataHoraLogger(l.DataInicio);  // Data:
        case 2:
            return Texto(108);  // Botão Remoto
        case 4:
            return Texto(111);  // Entrada Digital
        default:
            return std::to_string(l.ModoInicio);
    }
}

std::string Final(const TDatalogger& l) {
    switch (l.ModoFinal) {
        case 1:
            return Texto(116);  // Memória Cheia
        case 2:
            return Texto(117);  // Não Parar (Memória Circular)
        case 4:
            // Only the low 16 bits of ValorFinal are shown as the count, while in date mode the
            // whole value is read as the logger's seconds.
            return Texto(118) + " " + std::to_string(l.ValorFinal & 0xFFFF) + " " + Texto(119);
        case 8:
            return Texto(109) + " " + DataHoraLogger(l.ValorFinal);
        default:
            return std::to_string(l.ModoFinal);
    }
}

// An inactive alarm shows "-" in the text table and null in JSON.
std::string Alarme(bool ativo, uint16_t bruto, const TDatalogger& l) {
    return ativo ? Engenharia(bruto, l) + " " + Apara(l.Unidade) : "-";
}

nlohmann::json AlarmeJson(bool ativo, uint16_t bruto, const TDatalogger& l) {
    return ativo ? nlohmann::json(Engenharia(bruto, l)) : nlohmann::json();
}

// A collection with no readings has no first or last date, so both become null.
nlohmann::json DataOuNada(const COLETA& c, DataHora d) {
    return c.NumLeituras > 0 ? nlohmann::json(DataJson(d)) : nlohmann::json();
}

int Interrompida() {
    Mensagem(Texto(kTextoColetaInterrompida), Icone::Informacao);
    return INTERROMPIDO;
}

}  // namespace

int Info(Sessao& s) {
    TDatalogger& l = s.logger;
    // The configuration read uses the retry rule; the clock read that follows is tried once.
    if (!s.logger.ComRepeticao(&TDatalogger::LeConfiguracao))
        return Falha(ERRO_CONFIGURACAO, s.logger);
    if (!l.LeRelogio()) return Falha(ERRO_RELOGIO_LEITURA, s.logger);
    static constexpr int TIPOS[] = {127, 128, 129, 130};       // input types
    static constexpr int AMOSTRAGEM[] = {136, 137, 135, 138};  // instantaneous, mean, min, max
    Relato r;
    r.Campo("port", s.Porta());
    r.Campo("model", 93, NomesModelo[l.Modelo]);
    r.Campo("serial", 94, FormataNumeroSerie(l.NumeroSerie));
    r.Campo("firmware", 97, FormataVersao(l.VersaoFirmware));
    r.Campo("clock", 95, DataHoraLogger(l.Relogio), DataJson(SegundosParaData(l.Relogio)));
    r.Campo("title", 91, Apara(l.Titulo));
    r.Campo("start", 106, Inicio(l));
    r.Campo("end", 115, Final(l));
    // The interval in seconds divided by 86400 gives the day fraction the hh:nn:ss format takes:
    // 900 seconds gives "00:15:00". JSON gets the raw seconds.
    r.Campo("interval", 121, FormataDataHora("hh:nn:ss", l.Intervalo / 86400.0), l.Intervalo);
    // The modulo keeps the index inside the four-entry arrays: a stored 5 shows entry 1.
    r.Campo("input", 102, Texto(TIPOS[l.TipoSensor1 % 4]));
    r.Campo("sampling", 120, Texto(AMOSTRAGEM[l.TipoAquisicao % 4]));
    r.Campo("unit", 103, Apara(l.Unidade));
    r.Campo("scale", 104, std::to_string(l.FatorEscala), l.FatorEscala);
    r.Campo("decimals", 105, std::to_string(l.CasasDecimais), l.CasasDecimais);
    r.Campo("lower_alarm", 125, Alarme(l.AlarmeInferiorAtivo, l.AlarmeInferior, l),
            AlarmeJson(l.AlarmeInferiorAtivo, l.AlarmeInferior, l));
    r.Campo("upper_alarm", 126, Alarme(l.AlarmeSuperiorAtivo, l.AlarmeSuperior, l),
            AlarmeJson(l.AlarmeSuperiorAtivo, l.AlarmeSuperior, l));
    // Memory of 3 or less gives 0 instead of wrapping the unsigned subtraction; 32003 with 2
    // channels gives (32003 - 3) / 2 = 16000.
    const uint32_t capacidade = l.TamanhoMemoria > 3 ? (l.TamanhoMemoria - 3) / l.NumeroCanais : 0;
    r.Campo("capacity", 98, std::to_string(capacidade) + Texto(197), capacidade);
    r.Conclui();
    return SUCESSO;
}

int Coleta(Sessao& s, const std::string& modelo) {
    // A Ctrl-C ends the collection at its next step: the download at its next block, and
    // nothing is written after it.
    const GuardaInterrupcao guarda;
    TDatalogger& l = s.logger;
    // When a Ctrl-C caused the failure, the interruption message and INTERROMPIDO replace the
    // failure's own.
    const auto falha = [&s](int entrada) {
        return GuardaInterrupcao::Interrompido() ? Interrompida() : Falha(entrada, s.logger);
    };
    if (!s.logger.ComRepeticao(&TDatalogger::LeConfiguracao)) return falha(ERRO_CONFIGURACAO);
    if (!l.LeRelogio()) return falha(ERRO_CONFIGURACAO);
    if (GuardaInterrupcao::Interrompido()) return Interrompida();
    // The collection moment is taken before the download and goes into the document.
    const DataHora momento = Agora();
    s.MostraProgresso(true);
    const bool coletou = l.ColetaAquisicoes();
    // Called once more after the download so the progress shows the last block before it is hidden
    // and the line ended.
    s.Atualiza();  // the last block
    s.MostraProgresso(false);
    s.TerminaLinha();
    if (!coletou) return falha(ERRO_COLETA);
    // A Ctrl-C after a complete download still writes nothing.
    if (GuardaInterrupcao::Interrompido()) return Interrompida();
    BipesConclusao();

    const COLETA documento = MontaDocumento(DadosDoLogger(l, momento));
    const auto arquivo = GravaColetaNoModelo(documento, modelo);
    if (!arquivo) return ERRO_ARQUIVO;
    if (Apresentacao().json) {
        // ColetaVarias builds its table from these keys, so renaming one leaves that column empty
        // there.
        ImprimeJson({{"port", s.Porta()},
                     {"serial", FormataNumeroSerie(static_cast<uint32_t>(documento.NumeroSerie))},
                     {"title", documento.Titulo},
                     {"readings", documento.NumLeituras},
                     {"first", DataOuNada(documento, documento.DataInicial)},
                     {"last", DataOuNada(documento, documento.DataFinal)},
                     {"collected", DataJson(documento.MomentoColeta)},
                     {"file", *arquivo}});
    } else {
        std::printf("%s: %d%s\n", arquivo->c_str(), documento.NumLeituras, Texto(197).c_str());
    }
    return SUCESSO;
}

int Para(Sessao& s) {
    if (!s.logger.ComRepeticao(&TDatalogger::EncerraAquisicoes))
        return Falha(ERRO_ENCERRAMENTO, s.logger);
    BipesConclusao();
    if (Apresentacao().json)
        ImprimeJson({{"port", s.Porta()}, {"stopped", true}});
    else
        std::printf("%s\n", Texto(ENCERRADAS).c_str());
    return SUCESSO;
}

int Relogio(Sessao& s, bool acerta) {
    TDatalogger& l = s.logger;
    if (acerta) {
        // The clock written is read back: that read is the one reported.
        const ResultadoAcerto a = AcertaRelogio(l);
        switch (a.acerto) {
            case AcertoRelogio::Acertado:
                break;
            case AcertoRelogio::ForaDaFaixa:
                Mensagem(Texto(kTextoRelogioForaDaFaixa));
                return FALHA;
            case AcertoRelogio::FalhaEscrita:
                return Falha(ERRO_RELOGIO_ESCRITA, s.logger);
            case AcertoRelogio::FalhaLeitura:
                return Falha(ERRO_RELOGIO_LEITURA, s.logger);
            case AcertoRelogio::Desviado:
                Mensagem(Texto(ERRO_RELOGIO_ESCRITA) + "\n" +
                         TextoCom(kTextoRelogioDesviado,
                                  {DataHoraLogger(l.Relogio), std::to_string(std::abs(a.desvio))}));
                return FALHA;
        }
    } else if (!s.logger.ComRepeticao(&TDatalogger::LeRelogio)) {
        return Falha(ERRO_RELOGIO_LEITURA, s.logger);
    }
    Relato r;
    r.Campo("port", s.Porta());
    r.Campo("clock", 95, DataHoraLogger(l.Relogio), DataJson(SegundosParaData(l.Relogio)));
    r.Campo("set", acerta);
    r.Conclui();
    return SUCESSO;
}

int Monitora(Sessao& s, std::optional<long> leituras) {
    TDatalogger& l = s.logger;
    if (!s.logger.ComRepeticao(&TDatalogger::LeConfiguracao))
        return Falha(ERRO_CONFIGURACAO, s.logger);
    if (!l.LeRelogio()) return Falha(ERRO_RELOGIO_LEITURA, s.logger);
    const GuardaInterrupcao guarda;  // Ctrl-C ends the readings
    auto proxima = std::chrono::steady_clock::now();
    int resultado = SUCESSO;
    // With no count given, readings go on until a Ctrl-C or a failed read.
    for (long n = 0; !GuardaInterrupcao::Interrompido() && (!leituras || n < *leituras); ++n) {
        if (n > 0) {
            // The deadline moves one second from the previous deadline, not from now, so slow
            // reads do not add drift; waiting in 20 ms slices lets a Ctrl-C end it within about
            // one slice.
            proxima += std::chrono::seconds(1);
            while (!GuardaInterrupcao::Interrompido() && std::chrono::steady_clock::now() < proxima)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (GuardaInterrupcao::Interrompido()) break;
        }
        if (!l.LeMonitor()) {
            resultado = Falha(ERRO_MONITOR, s.logger);
            break;
        }
        if (Apresentacao().json) {
            const int32_t bruto = static_cast<int32_t>(l.LeituraCanal1);
            ImprimeLinhaJson({{"time", DataJson(Agora())},
                              {"value", ValorEngenharia(bruto, l.FatorEscala, l.CasasDecimais)},
                              {"text", Engenharia(l.LeituraCanal1, l)},
                              {"unit", Apara(l.Unidade)},
                              {"acquisitions", l.NumeroAquisicoes}});
            // In JSON mode each reading is one line of its own and the text line is skipped.
            continue;
        }
        std::printf("%s  %s%s %s  %s%u\n", FormataDataHora("dd/mm/yyyy hh:nn:ss", Agora()).c_str(),
                    Texto(204).c_str(), Engenharia(l.LeituraCanal1, l).c_str(), l.Unidade.c_str(),
                    Texto(206).c_str(), l.NumeroAquisicoes);
        // Flushed so that each line shows at once even when stdout is a pipe.
        std::fflush(stdout);
    }
    return resultado;
}

int Envia(Sessao& s, const PedidoConsole& p) {
    TDatalogger& l = s.logger;
    const EnvioConsole envio = EnviaPedidoConsole(l, p);
    // A refusal text or a non-zero code from the send ends with FALHA before any answer is
    // awaited.
    if (!envio.recusa.empty()) {
        Mensagem(envio.recusa, Icone::Informacao, Botoes::Ok, Texto(262));
        return FALHA;
    }
    const uint8_t codigo = envio.codigo;
    if (codigo != 0) {
        Mensagem(Texto(codigo), Icone::Informacao, Botoes::Ok, Texto(262));
        return FALHA;
    }
    uint8_t resposta[COMLINKA_MAX_FRAME];
    uint16_t tamanho = 0;
    uint8_t status;
    // Polls every 2 ms while the answer is busy, calling ProcessaMensagens on each pass.
    while ((status = l.Recebe(resposta, &tamanho)) == ANSWER_BUSY) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ProcessaMensagens();
    }
    switch (status) {
        case ANSWER_READY:
            std::printf("%5u - O Tessel respondeu ao comando.\n", 1u);
            for (uint16_t i = 0; i < tamanho; ++i)
                std::printf("%02X%c", resposta[i], i + 1 < tamanho ? ' ' : '\n');
            return SUCESSO;
        case ANSWER_NONE:
            std::printf("%5u - O Tessel não respondeu ao comando.\n", 1u);
            // No answer exits with LOGGER_MUDO; every status other than ready or none exits with
            // RESPOSTA_ERRADA.
            return LOGGER_MUDO;
        default:
            std::printf("%5u - Erro na resposta do Tessel.\n", 1u);
            return RESPOSTA_ERRADA;
    }
}

}  // namespace dativa::cli
