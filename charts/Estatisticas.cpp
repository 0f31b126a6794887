/*
 * Computes per-channel summaries of a document's readings over a time range, weighting each
 * reading by the seconds it stands for. ResumeCanal finds the range by binary search on the
 * ascending reading times and weights every reading of the document. It then works out the
 * extremes, a weighted mean and standard deviation and, for Celsius units, the mean kinetic
 * temperature. The limit excursions reuse the same weights through Excursoes, which scans all
 * readings so that an excursion crossing an edge of the range keeps its full length.
 */
#include "Estatisticas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Geral.h"
#include "SerieTempo.h"

namespace dativa {
namespace {

// The seconds reading i of the document stands for.
double Segundos(const COLETA& c, size_t i) {
    const auto& l = c.Leituras;
    return SegundosDaLeitura(
        l[i].Momento, i + 1 < l.size() ? std::optional<DataHora>(l[i + 1].Momento) : std::nullopt,
        c.Intervalo);
}

// The excursions beyond one limit; `alem` says whether a value lies beyond it.
template <typename Fora>
ExcursoesLimite Excursoes(const COLETA& c, int canal, const std::vector<double>& pesos, DataHora de,
                          DataHora ate, Fora alem) {
    ExcursoesLimite r;
    const auto& l = c.Leituras;
    std::optional<Excursao> atual;
    size_t naFaixa = 0;
    // An excursion is counted only when one of its readings lay within the range; excursions
    // wholly outside it are dropped. The strict comparison keeps the first of equally long
    // excursions as maisLonga.
    const auto fecha = [&] {
        if (!atual) return;
        if (naFaixa > 0) {
            ++r.numero;
            r.segundos += atual->segundosNaFaixa;
            if (!r.primeira) r.primeira = atual;
            if (!r.maisLonga || atual->segundosNaFaixa > r.maisLonga->segundosNaFaixa)
                r.maisLonga = atual;
        }
        atual.reset();
        naFaixa = 0;
    };
    for (size_t i = 0; i < l.size(); ++i) {
        // A gap between this reading and the previous one ends the current excursion, even when
        // both lie beyond the limit. atual is only set from the first reading on, so i - 1 is
        // valid here.
        if (atual && Lacuna(l[i - 1].Momento, l[i].Momento, c.Intervalo)) fecha();
        if (!alem(ValorCanal(l[i], canal))) {
            fecha();
            continue;
        }
        if (!atual) atual = Excursao{l[i].Momento, l[i].Momento, 0, 0};
        atual->segundos += pesos[i];
        // The end moves to where the latest reading's time runs out; weights are in seconds and
        // moments in days. For example, readings at 10:00 and 10:05 beyond the limit, each
        // weighing 300 s, give an excursion that ends at 10:10.
        atual->fim = l[i].Momento + pesos[i] / 86400.0;
        if (l[i].Momento >= de && l[i].Momento <= ate) {
            atual->segundosNaFaixa += pesos[i];
            ++naFaixa;
        }
    }
    fecha();
    return r;
}

}  // namespace

std::vector<int> CanaisDoDocumento(const COLETA& c) {
    if (c.NumCanais >= 2) return {1, 2};
    if (c.NumCanais == 1 && c.TipoCanal1 != -1) return {1};
    if (c.NumCanais == 1 && c.TipoCanal2 != -1) return {2};
    return {};
}

double ValorCanal(const LEITURA& leitura, int canal) {
    return canal == 2 ? leitura.Valor2 : leitura.Valor1;
}

bool UnidadeCelsius(const std::string& unidade) {
    const std::string u = Apara(unidade);
    return u == "ºC" || u == "°C" || u == "C" || u == "oC";
}

std::optional<ResumoCanal> ResumeCanal(const COLETA& c, int canal, DataHora de, DataHora ate) {
    const auto& l = c.Leituras;
    const auto porMomento = [](const LEITURA& x, DataHora t) { return x.Momento < t; };
    const size_t primeira =
        static_cast<size_t>(std::lower_bound(l.begin(), l.end(), de, porMomento) - l.begin());
    size_t fim = primeira;
    while (fim < l.size() && l[fim].Momento <= ate)
        ++fim;
    if (fim == primeira) return std::nullopt;

    // Every reading is weighted, not just those in the range, because excursions are measured past
    // its edges.
    std::vector<double> pesos(l.size());
    for (size_t i = 0; i < l.size(); ++i)
        pesos[i] = Segundos(c, i);

    ResumoCanal r;
    r.canal = canal;
    r.leituras = fim - primeira;
    r.minimo = r.maximo = ValorCanal(l[primeira], canal);
    r.momentoMinimo = r.momentoMaximo = l[primeira].Momento;
    const bool celsius = UnidadeCelsius(canal == 2 ? c.Unidade2 : c.Unidade1);
    TemperaturaCinetica cinetica(c.Complemento.energiaAtivacao);
    double soma = 0;
    for (size_t i = primeira; i < fim; ++i) {
        const double v = ValorCanal(l[i], canal);
        if (v < r.minimo) {
            r.minimo = v;
            r.momentoMinimo = l[i].Momento;
        }
        if (v > r.maximo) {
            r.maximo = v;
            r.momentoMaximo = l[i].Momento;
        }
        soma += v * pesos[i];
        r.segundos += pesos[i];
        if (celsius) cinetica.Soma(v, pesos[i]);
    }
    // Readings that stand for no time (one taken twice at the same second) weigh nothing; a
    // range of only such readings is summed by reading.
    const bool porLeitura = !(r.segundos > 0);
    const auto peso = [&](size_t i) { return porLeitura ? 1.0 : pesos[i]; };
    const double total = porLeitura ? static_cast<double>(r.leituras) : r.segundos;
    if (porLeitura) {
        soma = 0;
        for (size_t i = primeira; i < fim; ++i)
            soma += ValorCanal(l[i], canal);
    }
    // Weighted example: 20 held for 600 s and 22 held for 300 s give a mean of (12000 + 6600) /
    // 900 ≈ 20.67.
    r.media = soma / total;
    double quadrados = 0;
    for (size_t i = primeira; i < fim; ++i) {
        const double d = ValorCanal(l[i], canal) - r.media;
        quadrados += d * d * peso(i);
    }
    // The deviation divides by the full weight, not by the weight less one.
    r.desvioPadrao = std::sqrt(quadrados / total);
    if (celsius) r.temperaturaCinetica = cinetica.Resultado();

    // Channel 2 takes the second entry. Any other channel number takes channel 1's limits, just as
    // ValorCanal reads Valor1.
    r.limites = c.Complemento.limites[canal == 2 ? 1 : 0];
    if (const auto sup = r.limites.superior)
        r.acima = Excursoes(c, canal, pesos, de, ate, [s = *sup](double v) { return v > s; });
    if (const auto inf = r.limites.inferior)
        r.abaixo = Excursoes(c, canal, pesos, de, ate, [i = *inf](double v) { return v < i; });
    return r;
}

std::optional<ResumoCanal> ResumeCanal(const COLETA& c, int canal) {
    // Infinite bounds take in every reading.
    return ResumeCanal(c, canal, -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::infinity());
}

}  // namespace dativa
