// The chart widget with a year of readings at 65536 points: loading and drawing it, and moving
// the cross-hair over it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <vector>

#include "Grafico.h"

namespace {

using dativa::Eixo;

// The points of a year of readings, as in the files.
constexpr int kPontos = 65536;

void Preenche(dativa::Grafico& grafico) {
    std::vector<dativa::DataHora> momentos(kPontos);
    std::vector<double> valores(kPontos);
    for (int i = 0; i < kPontos; ++i) {
        // Starts at day 45000 and spreads 65536 points over 365 days, about eight minutes apart.
        momentos[i] = 45000.0 + i * (365.0 / kPontos);
        // Values from 0 to 99.9: i = 1 gives 7919 % 1000 = 919, so 91.9.
        valores[i] = (i * 7919) % 1000 / 10.0;
    }
    // Two series with the same data, one on each axis, so both axes are scaled and drawn.
    const int s1 = grafico.adicionaSerie("Canal 1", Qt::red, Eixo::Esquerdo);
    const int s2 = grafico.adicionaSerie("Canal 2", Qt::blue, Eixo::Direito);
    grafico.setaDados(s1, momentos, valores);
    grafico.setaDados(s2, momentos, valores);
}

void BM_DadosERedesenho(benchmark::State& estado) {
    for (auto _ : estado) {
        // A new chart each iteration, so construction, filling and the first redraw are all timed.
        dativa::Grafico grafico;
        grafico.resize(1024, 600);
        grafico.show();
        Preenche(grafico);
        grafico.redesenha();
    }
}
BENCHMARK(BM_DadosERedesenho)->Unit(benchmark::kMillisecond);

void BM_MovimentoDaCruz(benchmark::State& estado) {
    dativa::Grafico grafico;
    grafico.resize(1024, 600);
    grafico.show();
    Preenche(grafico);
    grafico.redesenha();
    const QRect area = grafico.areaPlotagem();
    int x = 0;
    for (auto _ : estado) {
        grafico.moveCruz(QPointF(area.left() + 1 + x, area.center().y()));
        // Moves 7 pixels a step and wraps within width - 2, so the point stays inside the plot
        // area.
        x = (x + 7) % (area.width() - 2);
    }
}
BENCHMARK(BM_MovimentoDaCruz)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform, so the benchmarks run without a display, unless a
    // platform is already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
