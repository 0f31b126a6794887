/*
 * Works out what the junction chart draws as plain functions of the entries, with no window
 * involved. PassoLinhaDoTempo picks a step and LinhaDoTempo multiplies it by a counted index to
 * build the time base. SeriesJuncao hands the entries' channels to at most eight series, each
 * starting on the side LadoDeProjeto gives its number and moving to the axis whose unit it shares.
 * LegendaSerie turns a series back into legend text through the entry it points at. LimitesValores
 * widens a plotted range into fixed axis limits.
 */
#include "EixosJuncao.h"

#include <algorithm>
#include <cmath>

#include "Geral.h"
#include "Textos.h"

namespace dativa {
namespace {

// Dates are counted in days, so a second is 1/86400 of a day and an hour 1/24.
constexpr double kSegundo = 1.0 / 86400.0;
constexpr double kHora = 1.0 / 24.0;
constexpr double kDia = 1.0;
// A reading exactly on a step counts as on it, whatever the rounding of the day fractions.
constexpr double kToleranciaPassos = 1e-4;
// Points of the time base at most: a day of seconds and the step past it. Memory and time then
// follow the readings, whatever dates a file claims.
constexpr double kMaxPontos = 86402;

// The legend's name for an entry whose chart title is unknown (one read from a file).
constexpr int kTextoGraficoSemTitulo = 392;
constexpr int kCanal1 = 100, kCanal2 = 101;

}  // namespace

double PassoLinhaDoTempo(DataHora inicial, DataHora final) {
    const double dias = final - inicial;
    // A span under a day, such as 0.5 day, gets second steps: 43200 of them.
    if (dias < 1) return kSegundo;
    if (dias <= 30) return kHora;
    // Example: 200000 days / 86400 = 2.31, ceil gives 3-day steps, about 66667 points. Any span
    // from 31 to 86400 days gives ceil below or at 1, so max keeps the step at one day.
    return kDia * std::max(1.0, std::ceil(dias / (kMaxPontos - 2)));
}

std::vector<DataHora> LinhaDoTempo(DataHora inicial, DataHora final) {
    // A NaN or infinite end would make the step count meaningless, so there is no base at all.
    if (!std::isfinite(inicial) || !std::isfinite(final)) return {};
    const double passo = PassoLinhaDoTempo(inicial, final);
    // Example: 2 hours at 1-hour steps can divide to 1.99999 from day-fraction rounding; the
    // tolerance lifts it to 2 before the floor.
    const double passos = std::floor((final - inicial) / passo + kToleranciaPassos);
    // A reversed range (negative count) gives ate 0 and a single point at `inicial`. Otherwise ate
    // is one past the last step inside: 2 hours at 1-hour steps gives points at 0, 1, 2 and 3
    // hours.
    const long long ate = passos < 0 ? 0 : static_cast<long long>(passos) + 1;
    std::vector<DataHora> momentos;
    // One slot for every index from 0 to ate.
    momentos.reserve(static_cast<size_t>(ate) + 1);
    for (long long i = 0; i <= ate; ++i)
        momentos.push_back(inicial + static_cast<double>(i) * passo);
    return momentos;
}

LadoEixo LadoDeProjeto(int serie) {
    // Series 4, 6 and 7 are the ones the form's colour table places on the right axis, so the
    // design side and the drawn side agree.
    return serie == 4 || serie == 6 || serie == 7 ? LadoEixo::Direito : LadoEixo::Esquerdo;
}

std::vector<SerieJuncao> SeriesJuncao(const std::vector<Nodo_Juncao>& nodos,
                                      const std::string& unidadeEsquerda,
                                      const std::string& unidadeDireita) {
    std::vector<SerieJuncao> series;
    const auto adiciona = [&](size_t nodo, int canal, const std::string& nome,
                              const std::string& unidade, bool segueUnidade) {
        // Channels past the eighth series are dropped without notice.
        if (static_cast<int>(series.size()) >= kMaxCanaisJuncao) return;
        // Numbered from 1, so the first channel series is series 1.
        const int indice = static_cast<int>(series.size()) + 1;
        LadoEixo lado = LadoDeProjeto(indice);
        // The left unit is tested first, so when both axes carry the same unit the series goes
        // left.
        if (segueUnidade && unidade == unidadeEsquerda)
            lado = LadoEixo::Esquerdo;
        else if (segueUnidade && unidade == unidadeDireita)
            lado = LadoEixo::Direito;
        // The title is the name and unit joined with no separator.
        series.push_back({nodo, canal, nome + unidade, lado});
    };
    for (size_t i = 0; i < nodos.size(); ++i) {
        const Nodo_Juncao& n = nodos[i];
        // One channel: channel 1 if present, else channel 2 if present, else no series.
        if (n.NumCanais == 1) {
            if (n.TipoCanal1 != -1)
                adiciona(i, 1, n.NomeCanal1, n.Unidade1, true);
            else if (n.TipoCanal2 != -1)
                adiciona(i, 2, n.NomeCanal2, n.Unidade2, true);
        } else if (n.NumCanais > 1) {
            // With two or more channels, channel 1 follows its unit only when it is present, and
            // channel 2 always follows its unit.
            adiciona(i, 1, n.NomeCanal1, n.Unidade1, n.TipoCanal1 != -1);
            adiciona(i, 2, n.NomeCanal2, n.Unidade2, true);
        }
    }
    return series;
}

std::string LegendaSerie(const std::vector<Nodo_Juncao>& nodos, const SerieJuncao& serie) {
    // at() throws when the series points past the entries.
    const Nodo_Juncao& n = nodos.at(serie.nodo);
    const std::string grafico =
        n.Titulo.empty() ? Texto(kTextoGraficoSemTitulo) + " " + std::to_string(serie.nodo + 1)
                         : n.Titulo;
    // A blank name, after trimming, falls back to the generic channel text.
    std::string canal = Apara(serie.canal == 1 ? n.NomeCanal1 : n.NomeCanal2);
    if (canal.empty()) canal = Texto(serie.canal == 1 ? kCanal1 : kCanal2);
    const std::string& unidade = serie.canal == 1 ? n.Unidade1 : n.Unidade2;
    return grafico + " - " + canal + (unidade.empty() ? "" : " " + Apara(unidade));
}

std::optional<std::pair<double, double>> LimitesValores(double menor, double maior) {
    // Example: menor -5 gives -5.5 and maior 20 gives 22. For menor = maior = 0 both stay 0, and
    // the check below refuses the pair.
    const double minimo = menor - std::fabs(menor) / 10;
    const double maximo = maior + std::fabs(maior) / 10;
    // Also refuses NaN or overflowing limits.
    if (!std::isfinite(minimo) || !std::isfinite(maximo) || !(minimo < maximo)) return std::nullopt;
    return std::make_pair(minimo, maximo);
}

}  // namespace dativa
