// The record updates and the write sequence of the configuration dialogs.
#include "EnviaConfiguracao.h"

#include <functional>

#include "FalhaLogger.h"
#include "Geral.h"
#include "Mensagem.h"
#include "RelogioLogger.h"
#include "Textos.h"
#include "ValidaConfiguracao.h"

namespace dativa {

namespace {

// Text table entries for the failure message of each write step and for the clock-range warning.
constexpr int kErroEncerramento = 246, kErroEscrita = 214, kErroRelogio = 225, kErroDisparo = 226,
              kRelogioForaDaFaixa = 424;

// Trimmed, cut to n characters and completed with NUL characters to n: the logger's form.
std::string TextoLogger(const std::string& texto, int n) {
    const std::string s = Apara(texto);
    std::string r;
    int caracteres = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Counts characters, not bytes: a UTF-8 continuation byte (10xxxxxx) joins the character
        // before it. So "m³/h" is 4 characters in 5 bytes, and with n = 8 it gets 4 NULs.
        const bool continuacao = (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
        // The check at character n stops before copying it, but the increment has already run,
        // leaving caracteres at n + 1.
        if (!continuacao && caracteres++ == n) break;
        r += s[i];
    }
    // Clamped after that stop so the padding count is never negative.
    if (caracteres > n) caracteres = n;
    r.append(static_cast<std::size_t>(n - caracteres), '\0');
    return r;
}

std::optional<uint32_t> Momento(const std::string& data, const std::string& horario) {
    // Date and time are joined into one "dd/mm/yyyy hh:nn:ss" text; an unreadable one gives no
    // value.
    const auto d = TextoParaDataHora(data + " " + horario);
    if (!d) return std::nullopt;
    return DataParaSegundos(*d);
}

// Everything the two dialogs store alike.
void GuardaComum(const ConfiguracaoTessel& c, TDatalogger& l, DataHora agora) {
    l.Titulo = TextoLogger(c.titulo, kCaracteresTitulo);
    // Each value is checked again, and only a valid one is stored: a sensor type from 0 to 2, a
    // factor from 1 to 65535, decimals from 0 to 7.
    if (c.tipoSensor >= 0 && c.tipoSensor <= 2) l.TipoSensor1 = static_cast<uint8_t>(c.tipoSensor);
    if (const auto fator = InteiroDigitado(c.fatorEscala); fator && *fator >= 1 && *fator <= 65535)
        l.FatorEscala = static_cast<uint16_t>(*fator);
    if (c.casasDecimais >= 0 && c.casasDecimais <= 7)
        l.CasasDecimais = static_cast<uint8_t>(c.casasDecimais);
    l.ModoInicio = c.modoInicio;
    // An immediate start stores the moment of the write. A start code other than these two leaves
    // DataInicio alone.
    if (c.modoInicio == kInicioImediato) {
        l.DataInicio = DataParaSegundos(agora);
    } else if (c.modoInicio == kInicioData) {
        if (const auto t = Momento(c.dataInicio, c.horarioInicio)) l.DataInicio = *t;
    }
    // The end code is always stored. ValorFinal changes only for a count from 1 to 65535 or a
    // readable date, so memory full and circular keep the old value.
    l.ModoFinal = c.modoFim;
    if (c.modoFim == kFimNumeroAquisicoes) {
        if (const auto n = InteiroDigitado(c.nrAquisicoes); n && *n >= 1 && *n <= 0xFFFF)
            l.ValorFinal = static_cast<uint32_t>(*n);
    } else if (c.modoFim == kFimData) {
        if (const auto t = Momento(c.dataFinal, c.horarioFinal)) l.ValorFinal = *t;
    }
}

void GuardaAlarme(bool ativo, const std::string& valor, const ConfiguracaoTessel& c,
                  uint16_t& bruto, bool& flag) {
    // Unticked: only the flag clears, and the stored threshold stays. Ticked with a value
    // AlarmeBruto cannot convert: threshold and flag both stay as they were.
    if (!ativo) {
        flag = false;
        return;
    }
    if (const auto b = AlarmeBruto(valor, c.fatorEscala, c.casasDecimais)) {
        bruto = *b;
        flag = true;
    }
}

bool Falha(int entrada, const TDatalogger& l) {
    // Returns false so that each step of Envia can end with return Falha(...).
    Mensagem(TextoFalhaLogger(entrada, l), Icone::Aviso, Botoes::Ok);
    return false;
}

bool Envia(TDatalogger& l, const std::function<void(DataHora)>& guarda) {
    // A computer clock the logger cannot keep is told before anything is written.
    if (!SegundosDoRelogio(Agora())) {
        Mensagem(Texto(kRelogioForaDaFaixa), Icone::Aviso, Botoes::Ok);
        return false;
    }
    // A cancel is taken until the logger confirms the stop, and ends the sequence without a
    // word; from then on the sequence goes to its end, so that a cancel never leaves the
    // logger stopped or its configuration half written.
    if (!l.EncerraAquisicoes()) return l.ColetaCancelada() ? false : Falha(kErroEncerramento, l);
    // guarda runs only after the stop is confirmed, and with a fresh Agora, so an immediate start
    // is the moment of writing.
    guarda(Agora());
    if (!l.EscreveConfiguracao()) return Falha(kErroEscrita, l);
    // The clock is read again, because time passed during the stop and the configuration write.
    // The logger is then set to the computer's clock as it is now.
    const auto relogio = SegundosDoRelogio(Agora());
    if (!relogio || !l.EscreveRelogio(*relogio)) return Falha(kErroRelogio, l);
    if (!l.AplicaConfiguracao()) return Falha(kErroDisparo, l);
    BipesConclusao();
    return true;
}

}  // namespace

void GuardaAquaval(const ConfiguracaoTessel& c, TDatalogger& l, DataHora agora) {
    GuardaComum(c, l, agora);
    if (!c.unidade.empty()) l.Unidade = TextoLogger(c.unidade, kCaracteresUnidade);
    if (const auto s = SegundosIntervaloAquaval(c)) l.Intervalo = *s;
}

void GuardaCounter(const ConfiguracaoTessel& c, TDatalogger& l, DataHora agora) {
    GuardaComum(c, l, agora);
    l.Unidade = TextoLogger(c.unidade, kCaracteresUnidade);
    if (const auto s = SegundosIntervaloCounter(c)) l.Intervalo = *s;
    GuardaAlarme(c.alarmeInferiorAtivo, c.alarmeInferior, c, l.AlarmeInferior,
                 l.AlarmeInferiorAtivo);
    GuardaAlarme(c.alarmeSuperiorAtivo, c.alarmeSuperior, c, l.AlarmeSuperior,
                 l.AlarmeSuperiorAtivo);
}

bool EnviaAquaval(const ConfiguracaoTessel& c, TDatalogger& l) {
    // Checked here too, so that no logger operation starts for a dialog without an interval.
    if (!SegundosIntervaloAquaval(c)) {
        Mensagem(Texto(kSemIntervalo), Icone::Aviso, Botoes::Ok);
        return false;
    }
    return Envia(l, [&](DataHora agora) { GuardaAquaval(c, l, agora); });
}

bool EnviaCounter(const ConfiguracaoTessel& c, TDatalogger& l) {
    if (!SegundosIntervaloCounter(c)) {
        // The long-interval warning shows only for a text ValidaIntervalo accepts. Any other bad
        // text returns false without a message.
        if (ValidaIntervalo(c.intervalo))
            Mensagem(Texto(kIntervaloLongo), Icone::Aviso, Botoes::Ok);
        return false;
    }
    return Envia(l, [&](DataHora agora) { GuardaCounter(c, l, agora); });
}

std::string PerguntaSobrescrever(TDatalogger& logger) {
    constexpr int kSobrescrever = 213, kTesselGuarda = 312, kReinicia = 313;
    std::string pergunta = Texto(kSobrescrever);
    // If the status words cannot be read, the plain question is asked, with no count.
    if (!logger.LeMonitor()) return pergunta;
    const uint32_t guardadas =
        logger.MemoriaVirou ? logger.TamanhoMemoria : logger.NumeroAquisicoes;
    if (guardadas > 0)
        pergunta += "\n" + Texto(kTesselGuarda) + std::to_string(guardadas) + Texto(kReinicia);
    return pergunta;
}

}  // namespace dativa
