// The dialogs' checks, in their order.
#include "ValidaConfiguracao.h"

#include <cmath>

#include "Geral.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {

namespace {

constexpr int kValorInvalido = 227, kValorForaDaFaixa = 228, kNrAquisicoesInvalido = 217,
              kExcedeCapacidade = 216, kInicioNoPassado = 218, kFimNoPassado = 219,
              kInicioDepoisDoFim = 220;
// The largest raw alarm value AlarmeBruto accepts; a larger result is refused as out of range
// rather than cut down.
constexpr uint16_t kAlarmeMaximo = 16383;

// Shows the warning and hands back the field to focus, so each check can refuse with a single
// return.
std::optional<Campo> Recusa(const std::string& texto, Campo campo) {
    Mensagem(texto, Icone::Aviso, Botoes::Ok);
    return campo;
}
std::optional<Campo> Recusa(int entrada, Campo campo) {
    return Recusa(Texto(entrada), campo);
}

// Characters 1-2, 4-5 and 7-8 of "hh:nn:ss" as seconds; nullopt when they are not digits.
std::optional<long> Segundos(const std::string& hhnnss) {
    // Needs at least 8 characters; positions 2 and 5 are not looked at, so any separator passes
    // here. Example: "01:30:05" gives 1*3600 + 30*60 + 5 = 5405.
    if (hhnnss.size() < 8) return std::nullopt;
    long partes[3];
    for (int i = 0; i < 3; ++i) {
        const char a = hhnnss[3 * i], b = hhnnss[3 * i + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
        partes[i] = (a - '0') * 10 + (b - '0');
    }
    return partes[0] * 3600 + partes[1] * 60 + partes[2];
}

// A date-time in whole seconds, so that "one interval apart" is exact.
long long EmSegundos(DataHora d) {
    // Rounding to the nearest second absorbs the floating error of a day fraction: half a day,
    // 0.5, gives 43200.
    return std::llround(d * 86400.0);
}

// Within what the logger's clock holds: 32 bits of seconds from 01/01/2000 00:00:00. A later
// date would be written as the clock's last second.
bool NoRelogio(long long segundos) {
    // Both ends are inclusive: the clock's first second passes, one second before it fails.
    const long long inicioRelogio = EmSegundos(CodificaData(2000, 1, 1));
    return segundos >= inicioRelogio && segundos - inicioRelogio <= UINT32_MAX;
}

// The factor must be a whole number from 1 to 65535; text that is not a whole number gets the
// invalid-value warning, a number outside that range the out-of-range one.
std::optional<Campo> ValidaFator(const ConfiguracaoTessel& c) {
    const auto fator = InteiroDigitado(c.fatorEscala);
    if (!fator) return Recusa(kValorInvalido, Campo::FatorEscala);
    if (*fator < 1 || *fator > 65535) return Recusa(kValorForaDaFaixa, Campo::FatorEscala);
    return std::nullopt;
}

std::optional<Campo> ValidaAlarme(bool ativo, const std::string& valor, const std::string& fator,
                                  int casas, Campo campo) {
    // An unticked alarm is not checked at all, whatever its text holds.
    if (!ativo) return std::nullopt;
    const auto v = TextoParaNumero(valor);
    if (!v || !std::isfinite(*v)) return Recusa(kValorInvalido, campo);
    // A finite number can still fail here, for instance when it is negative or its raw value
    // passes kAlarmeMaximo.
    if (!AlarmeBruto(valor, fator, casas)) return Recusa(kValorForaDaFaixa, campo);
    return std::nullopt;
}

// Checks 6 to 13 of the dialogs: start and end conditions. The date and time checks show
// their own warnings.
std::optional<Campo> ValidaInicioEFim(const ConfiguracaoTessel& c, const TDatalogger& logger,
                                      DataHora agora, long intervalo) {
    // The checks run in this order: start date and time, acquisition count, end date and time,
    // then the instants against the clock and each other; the first failure wins.
    const bool inicioData = c.modoInicio == kInicioData, fimData = c.modoFim == kFimData;
    if (inicioData) {
        if (!ValidaDataFutura(c.dataInicio)) return Campo::DataInicio;
        if (!ValidaHorario(c.horarioInicio)) return Campo::HorarioInicio;
    }
    if (c.modoFim == kFimNumeroAquisicoes) {
        const auto n = InteiroDigitado(c.nrAquisicoes);
        if (!n) return Recusa(kNrAquisicoesInvalido, Campo::NrAquisicoes);
        // The count must lie between 1 and the logger's memory capacity.
        if (*n < 1 || *n > CapacidadeMemoria(logger))
            return Recusa(kExcedeCapacidade, Campo::NrAquisicoes);
    }
    if (fimData) {
        if (!ValidaDataFutura(c.dataFinal)) return Campo::DataFinal;
        if (!ValidaHorario(c.horarioFinal)) return Campo::HorarioFinal;
    }
    // The computer clock to the whole second: a start or end equal to it passes.
    const long long agoraS = static_cast<long long>(std::floor(agora * 86400.0 + 1e-6));
    long long inicio = 0, fim = 0;
    if (inicioData) {
        const auto d = TextoParaDataHora(c.dataInicio + " " + c.horarioInicio);
        // A date and time that does not parse becomes 0, which NoRelogio then refuses.
        inicio = d ? EmSegundos(*d) : 0;
        if (!NoRelogio(inicio)) return Recusa(kDataForaDoRelogio, Campo::DataInicio);
        if (inicio < agoraS) return Recusa(kInicioNoPassado, Campo::DataInicio);
    }
    if (fimData) {
        const auto d = TextoParaDataHora(c.dataFinal + " " + c.horarioFinal);
        fim = d ? EmSegundos(*d) : 0;
        if (!NoRelogio(fim)) return Recusa(kDataForaDoRelogio, Campo::DataFinal);
        if (fim < agoraS) return Recusa(kFimNoPassado, Campo::DataFinal);
    }
    // The end must come more than one interval after the start. With start 1000, interval 600: an
    // end of 1600 is refused, 1601 passes.
    if (inicioData && fimData && !(fim - intervalo > inicio))
        return Recusa(kInicioDepoisDoFim, Campo::HorarioInicio);
    return std::nullopt;
}

}  // namespace

// The item is an index into kMinutosIntervalo; no selection or an index past the table gives
// nullopt. An entry of 15 minutes gives 900 seconds.
std::optional<uint16_t> SegundosIntervaloAquaval(const ConfiguracaoTessel& c) {
    if (c.itemIntervalo < 0 || c.itemIntervalo >= static_cast<int>(kMinutosIntervalo.size()))
        return std::nullopt;
    return static_cast<uint16_t>(kMinutosIntervalo[static_cast<std::size_t>(c.itemIntervalo)] * 60);
}

std::optional<uint16_t> SegundosIntervaloCounter(const ConfiguracaoTessel& c) {
    const auto s = Segundos(c.intervalo);
    // Besides being 1 to kIntervaloMaximo seconds, the text must also be accepted by
    // TextoParaHora.
    if (!s || *s < 1 || *s > kIntervaloMaximo || !TextoParaHora(c.intervalo)) return std::nullopt;
    return static_cast<uint16_t>(*s);
}

std::optional<uint16_t> AlarmeBruto(const std::string& valor, const std::string& fatorEscala,
                                    int casasDecimais) {
    const auto v = TextoParaNumero(valor);
    const auto fator = InteiroDigitado(fatorEscala);
    if (!v || !std::isfinite(*v) || !fator || *fator < 1) return std::nullopt;
    // Negative decimal places count as 0.
    const int casas = casasDecimais < 0 ? 0 : casasDecimais;
    // nearbyint rounds halves to even in the default rounding mode.
    const double bruto = std::nearbyint(*v * std::pow(10.0, casas) / static_cast<double>(*fator));
    // Written as a negated range so that a NaN result is refused too.
    if (!(bruto >= 0 && bruto <= kAlarmeMaximo)) return std::nullopt;
    return static_cast<uint16_t>(bruto);
}

std::optional<Campo> ValidaAquaval(const ConfiguracaoTessel& c, const TDatalogger& logger,
                                   DataHora agora) {
    // Unlike ValidaCounter, alarms are not checked on this path.
    if (auto campo = ValidaFator(c)) return campo;
    // Writing stops the logger first: refuse here, while nothing has been sent.
    const auto intervalo = SegundosIntervaloAquaval(c);
    if (!intervalo) return Recusa(kSemIntervalo, Campo::Intervalo);
    return ValidaInicioEFim(c, logger, agora, *intervalo);
}

std::optional<Campo> ValidaCounter(const ConfiguracaoTessel& c, const TDatalogger& logger,
                                   DataHora agora) {
    if (auto campo = ValidaFator(c)) return campo;
    // ValidaIntervalo shows its own warning, so only the field is returned.
    if (!ValidaIntervalo(c.intervalo)) return Campo::Intervalo;
    // The logger keeps 16 bits and reads anything above 18:00:00 as 18:00:00.
    const auto intervalo = SegundosIntervaloCounter(c);
    if (!intervalo) return Recusa(kIntervaloLongo, Campo::Intervalo);
    if (auto campo = ValidaAlarme(c.alarmeInferiorAtivo, c.alarmeInferior, c.fatorEscala,
                                  c.casasDecimais, Campo::AlarmeInferior))
        return campo;
    if (auto campo = ValidaAlarme(c.alarmeSuperiorAtivo, c.alarmeSuperior, c.fatorEscala,
                                  c.casasDecimais, Campo::AlarmeSuperior))
        return campo;
    // The interval in seconds feeds the start-to-end gap check.
    return ValidaInicioEFim(c, logger, agora, *intervalo);
}

}  // namespace dativa
