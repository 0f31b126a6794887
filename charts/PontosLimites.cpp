/*
 * Derives chart data for limits and gaps from the readings. PontosAlem collects one channel's
 * readings beyond a limit and puts a break between runs. MeiosLacunas gives the middle of each
 * gap. EstadoLeitura places one reading against the limits. IncluiAlarmes widens a value range to
 * hold them. Lacuna decides what counts as a gap.
 */
#include "PontosLimites.h"

#include <algorithm>

#include "Estatisticas.h"
#include "SerieTempo.h"

namespace dativa {
namespace {

// Room kept between a limit at the edge of the range and the axis end, as a share of the range.
constexpr double kFolgaLimite = 0.05;

}  // namespace

PontosMarcados PontosAlem(const std::vector<LEITURA>& l, double intervalo, int canal, double limite,
                          bool acima) {
    PontosMarcados p;
    bool noTrecho = false;
    for (size_t i = 0; i < l.size(); ++i) {
        const double v = ValorCanal(l[i], canal);
        const bool alem = acima ? v > limite : v < limite;
        // A reading continues a run only if the previous reading was also beyond and no gap
        // separates them. l[i - 1] is read only when noTrecho is set, which requires i ≥ 1.
        const bool seguido = noTrecho && !Lacuna(l[i - 1].Momento, l[i].Momento, intervalo);
        if (alem) {
            // The first run gets no break. For later runs, marks at 10 and 20 with readings inside
            // between them give a break at 15.
            if (!seguido && !p.momentos.empty())
                p.quebras.push_back((p.momentos.back() + l[i].Momento) / 2);
            p.momentos.push_back(l[i].Momento);
            p.valores.push_back(v);
        }
        noTrecho = alem;
    }
    return p;
}

std::vector<DataHora> MeiosLacunas(const std::vector<LEITURA>& l, double intervalo) {
    std::vector<DataHora> meios;
    for (size_t i = 1; i < l.size(); ++i)
        if (Lacuna(l[i - 1].Momento, l[i].Momento, intervalo))
            meios.push_back((l[i - 1].Momento + l[i].Momento) / 2);
    return meios;
}

Alem EstadoLeitura(const COLETA& c, size_t j) {
    if (j >= c.Leituras.size()) return Alem::Dentro;
    // Channels are checked in CanaisDoDocumento order, upper before lower within each channel.
    for (int canal : CanaisDoDocumento(c)) {
        const LimitesAlarme& l = c.Complemento.limites[canal == 2 ? 1 : 0];
        const double v = ValorCanal(c.Leituras[j], canal);
        if (l.superior && v > *l.superior) return Alem::Acima;
        if (l.inferior && v < *l.inferior) return Alem::Abaixo;
    }
    return Alem::Dentro;
}

Limites IncluiAlarmes(Limites f, const LimitesAlarme& a) {
    double minimo = f.minimo, maximo = f.maximo;
    for (const auto& v : {a.superior, a.inferior}) {
        if (!v) continue;
        minimo = std::min(minimo, *v);
        maximo = std::max(maximo, *v);
    }
    // A range that already holds both limits is returned unchanged.
    if (minimo == f.minimo && maximo == f.maximo) return f;
    // The room is a share of the combined span: range 0..10 with an upper limit of 20 gives span
    // 0..20, folga 1, and result 0..21.
    const double folga = (maximo - minimo) * kFolgaLimite;
    // Only the side a limit pushed out gets room: the other keeps the document's bound.
    return {minimo < f.minimo ? minimo - folga : f.minimo,
            maximo > f.maximo ? maximo + folga : f.maximo};
}

}  // namespace dativa
