// Filling the configuration dialogs from the device record, and the rules between their
// controls.
#include "ConfiguracaoTessel.h"

#include <cmath>
#include <cstdio>

#include "Coleta.h"
#include "Geral.h"
#include "Textos.h"

namespace dativa {

namespace {

// Text table entries of the unit items. DerivaFatorECasas compares the chosen unit with the
// kTextoLH text, so any unit other than that one follows the other rule.
constexpr int kTextoLH = 131, kTextoM3H = 132, kTextoPulsos = 130;

std::string Data(uint32_t segundos) {
    return FormataDataHora("dd/mm/yyyy", SegundosParaData(segundos));
}
std::string Horario(uint32_t segundos) {
    return FormataDataHora("hh:nn:ss", SegundosParaData(segundos));
}

// Turns a stored raw threshold into engineering units, written with the stored number of decimals,
// as the Counter's alarm edits show it.
std::string Engenharia(uint16_t bruto, uint16_t fator, int casas) {
    return FormataNumero(ValorEngenharia(bruto, fator, casas), casas);
}

// v × fator written with the decimals; a value that is not a number stays as it is.
void Reescala(std::string& valor, double fator, int casas) {
    // Example: "12.5" with fator 10 and 1 decimal becomes 125 written with one decimal. An empty
    // or half-typed edit does not parse and is left for the checks to refuse.
    const auto v = TextoParaNumero(valor);
    if (v && std::isfinite(*v)) valor = FormataNumero(*v * fator, casas);
}

// Loads the fields both models share. Only a start code of kInicioData keeps the stored start
// time; every other code shows as an immediate start. EscolheInicio and EscolheFim first fill date
// and time with now, and the stored moment then overwrites them. An end code other than circular,
// count or date, including an unknown one, shows as memory full.
ConfiguracaoTessel CarregaComum(const TDatalogger& l) {
    const DataHora agora = Agora();
    ConfiguracaoTessel c;
    c.titulo = Apara(l.Titulo);
    c.tipoSensor = l.TipoSensor1;
    c.fatorEscala = std::to_string(l.FatorEscala);
    c.casasDecimais = l.CasasDecimais;
    if (l.ModoInicio == kInicioData) {
        EscolheInicio(c, kInicioData, agora);
        c.dataInicio = Data(l.DataInicio);
        c.horarioInicio = Horario(l.DataInicio);
    } else {
        EscolheInicio(c, kInicioImediato, agora);
    }
    switch (l.ModoFinal) {
        case kFimMemoriaCircular:
        case kFimNumeroAquisicoes:
            EscolheFim(c, l.ModoFinal, l, agora);
            break;
        case kFimData:
            EscolheFim(c, kFimData, l, agora);
            c.dataFinal = Data(l.ValorFinal);
            c.horarioFinal = Horario(l.ValorFinal);
            break;
        default:
            EscolheFim(c, kFimMemoriaCheia, l, agora);
    }
    // Records the decimals the alarm texts are written with, so the first change of decimals
    // rescales from the loaded value.
    c.casasAnteriores = c.casasDecimais;
    return c;
}

}  // namespace

// Reads digits after an optional sign. An empty text or a lone sign is not a number, and any other
// character refuses the whole text.
std::optional<long long> InteiroDigitado(const std::string& texto) {
    const std::string s = Apara(texto);
    std::size_t i = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    long long valor = 0;
    for (std::size_t j = i; j < s.size(); ++j) {
        if (s[j] < '0' || s[j] > '9') return std::nullopt;
        // Once the value passes seventeen nines it is pinned at eighteen nines, which fits in 64
        // bits, so the multiplication never overflows. Example: "12345678901234567890" reads as
        // 999999999999999999.
        valor = valor > 99999999999999999 ? 999999999999999999 : valor * 10 + (s[j] - '0');
    }
    // s is not empty here, because an empty text returned above.
    return s[0] == '-' ? -valor : valor;
}

std::array<std::string, 2> UnidadesAquaval() {
    return {Texto(kTextoLH), Texto(kTextoM3H)};
}

std::string UnidadeCounter() {
    return Texto(kTextoPulsos);
}

// Choosing the date start overwrites whatever date and time were shown with agora. Choosing the
// immediate start leaves their text as it was.
void EscolheInicio(ConfiguracaoTessel& c, uint8_t modo, DataHora agora) {
    c.modoInicio = modo;
    if (modo == kInicioData) {
        c.dataInicio = FormataDataHora("dd/mm/yyyy", agora);
        c.horarioInicio = FormataDataHora("hh:nn:ss", agora);
    }
}

void EscolheFim(ConfiguracaoTessel& c, uint8_t modo, const TDatalogger& logger, DataHora agora) {
    c.modoFim = modo;
    // The stored count shows only when the record's own end condition is a count, taken from its
    // low 16 bits. Otherwise the edit keeps the text c already held.
    if (modo == kFimNumeroAquisicoes && logger.ModoFinal == kFimNumeroAquisicoes)
        c.nrAquisicoes = std::to_string(logger.ValorFinal & 0xFFFF);
    if (modo == kFimData) {
        c.dataFinal = FormataDataHora("dd/mm/yyyy", agora);
        c.horarioFinal = FormataDataHora("hh:nn:ss", agora);
    }
}

ConfiguracaoTessel CarregaAquaval(const TDatalogger& l) {
    ConfiguracaoTessel c = CarregaComum(l);
    const std::string unidade = Apara(l.Unidade);
    for (const std::string& item : UnidadesAquaval())
        if (item == unidade) c.unidade = item;
    // Only a whole number of minutes from the list is shown as selected: 90 s is not "1".
    if (l.Intervalo % 60 == 0)
        for (std::size_t i = 0; i < kMinutosIntervalo.size(); ++i)
            if (kMinutosIntervalo[i] * 60 == l.Intervalo) c.itemIntervalo = static_cast<int>(i);
    return c;
}

ConfiguracaoTessel CarregaCounter(const TDatalogger& l) {
    ConfiguracaoTessel c = CarregaComum(l);
    c.unidade = Apara(l.Unidade);
    char texto[32];
    // Example: an interval of 3725 s gives "01:02:05".
    std::snprintf(texto, sizeof texto, "%02d:%02d:%02d", l.Intervalo / 3600,
                  l.Intervalo % 3600 / 60, l.Intervalo % 60);
    c.intervalo = texto;
    // Converted with the stored factor and decimals, which the dialog shows unchanged, so the
    // alarm texts and those edits agree.
    c.alarmeInferior = Engenharia(l.AlarmeInferior, l.FatorEscala, l.CasasDecimais);
    c.alarmeInferiorAtivo = l.AlarmeInferiorAtivo;
    c.alarmeSuperior = Engenharia(l.AlarmeSuperior, l.FatorEscala, l.CasasDecimais);
    c.alarmeSuperiorAtivo = l.AlarmeSuperiorAtivo;
    // The loaded factor text is the base the first factor change rescales from. The Aquaval leaves
    // this field empty.
    c.fatorAnterior = c.fatorEscala;
    return c;
}

uint32_t CapacidadeMemoria(const TDatalogger& l) {
    // Fewer than 3 words hold no acquisition. Example: 1003 words over 2 channels hold (1003 - 3)
    // / 2 = 500 acquisitions.
    if (l.TamanhoMemoria < 3) return 0;
    // A record that was never bound has no words per acquisition; count one.
    return (l.TamanhoMemoria - 3) / (l.NumeroCanais == 0 ? 1u : l.NumeroCanais);
}

void DerivaFatorECasas(ConfiguracaoTessel& c) {
    // With no interval selected, or an index off the list, the factor and decimals stay as they
    // were.
    if (c.itemIntervalo < 0 || c.itemIntervalo >= static_cast<int>(kMinutosIntervalo.size()))
        return;
    const int m = kMinutosIntervalo[static_cast<std::size_t>(c.itemIntervalo)];
    int casas, fator;
    // For l/h the factor is 6000 / m with no decimals: 15 minutes gives 400. Otherwise 1, 2 and 3
    // minutes give 6, 3 and 2 with no decimals, and 4 to 60 minutes give 60 / m with one decimal,
    // so 5 minutes gives 12. Every listed minute count divides these evenly.
    if (c.unidade == Texto(kTextoLH)) {
        casas = 0, fator = 6000 / m;
    } else if (m <= 3) {
        casas = 0, fator = 6 / m;
    } else {
        casas = 1, fator = 60 / m;
    }
    c.casasDecimais = casas;
    c.fatorEscala = std::to_string(fator);
}

void MudaCasasDecimais(ConfiguracaoTessel& c, int casas) {
    c.casasDecimais = casas;
    // The new decimals are kept even when nothing is rescaled. casasAnteriores moves only past
    // this check, so a change made while the factor edit is empty is rescaled later, from the
    // older decimals.
    if (casas < 0 || casas == c.casasAnteriores || c.fatorEscala.empty()) return;
    if (c.casasAnteriores >= 0) {
        // Example: going from 1 to 3 decimals gives a factor of 10^-2, so "12.5" becomes 0.125
        // written with three decimals. With no earlier decimals (-1), nothing is rescaled and the
        // new value is only recorded.
        const double fator = std::pow(10.0, -(casas - c.casasAnteriores));
        Reescala(c.alarmeInferior, fator, casas);
        Reescala(c.alarmeSuperior, fator, casas);
    }
    c.casasAnteriores = casas;
}

void MudaFatorEscala(ConfiguracaoTessel& c, const std::string& fator) {
    c.fatorEscala = fator;
    const auto novo = InteiroDigitado(fator);
    // Rescaling needs a positive whole factor, different as text from the last one, with decimals
    // selected. An empty or zero factor keeps fatorAnterior, so the next valid factor rescales
    // from it.
    if (!novo || *novo <= 0 || fator == c.fatorAnterior || c.casasDecimais < 0) return;
    if (const auto anterior = InteiroDigitado(c.fatorAnterior); anterior && *anterior > 0) {
        // Example: going from "10" to "20" gives a ratio of 2, so "1.5" becomes 3.0 with one
        // decimal. If the last factor was not a valid number, nothing is rescaled, but the last
        // factor is still replaced.
        const double razao = static_cast<double>(*novo) / static_cast<double>(*anterior);
        Reescala(c.alarmeInferior, razao, c.casasDecimais);
        Reescala(c.alarmeSuperior, razao, c.casasDecimais);
    }
    c.fatorAnterior = fator;
}

std::string AlarmeVazio(const ConfiguracaoTessel& c) {
    // With no decimals selected, the zero is written with none.
    return FormataNumero(0.0, c.casasDecimais < 0 ? 0 : c.casasDecimais);
}

}  // namespace dativa
