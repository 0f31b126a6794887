// The junction window at its capacity: eight charts of 20001 readings over one day, so the
// time base steps by the second (86401 points). Building and drawing it, redrawing it, and
// moving the cross-hair over it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <vector>

#include "ArquivoDjn.h"
#include "Grafico.h"
#include "JuncaoDeUmDia.h"
#include "NodoJuncao.h"
#include "TFormJuncao.h"

namespace {

using dativa::Eixo;

void BM_MontaJuncao(benchmark::State& estado) {
    const std::vector<dativa::Nodo_Juncao> nodos = dativa::bancada::JuncaoDeUmDia();
    for (auto _ : estado) {
        dativa::TFormJuncao janela;
        janela.resize(1024, 600);
        janela.show();
        janela.MontaGrafico(nodos, false, "ºC", "l/h");
        benchmark::DoNotOptimize(janela.ChartJuncao->numPontos(0));
    }
}
BENCHMARK(BM_MontaJuncao)->Unit(benchmark::kMillisecond);

void BM_RedesenhoJuncao(benchmark::State& estado) {
    dativa::TFormJuncao janela;
    janela.resize(1024, 600);
    janela.show();
    janela.MontaGrafico(dativa::bancada::JuncaoDeUmDia(), false, "ºC", "l/h");
    for (auto _ : estado)
        janela.ChartJuncao->redesenha();
}
BENCHMARK(BM_RedesenhoJuncao)->Unit(benchmark::kMillisecond);

void BM_CruzNaJuncao(benchmark::State& estado) {
    dativa::TFormJuncao janela;
    janela.resize(1024, 600);
    janela.show();
    janela.MontaGrafico(dativa::bancada::JuncaoDeUmDia(), false, "ºC", "l/h");
    const QRect area = janela.ChartJuncao->areaPlotagem();
    int x = 0;
    for (auto _ : estado) {
        janela.ChartJuncaoMouseMove(area.left() + 1 + x, area.center().y());
        x = (x + 7) % (area.width() - 2);
    }
}
BENCHMARK(BM_CruzNaJuncao)->Unit(benchmark::kMicrosecond);

// A 161-byte junction file whose one entry claims 01/01/0001 to 31/12/9999: opened as the main
// window opens it, read and built into a junction window. Time and memory follow its two
// readings, not its dates (run alone to read the peak memory: --benchmark_filter=DatasExtremas).
void BM_JuncaoDatasExtremas(benchmark::State& estado) {
    const std::string arquivo =
        "l/h\r\n\r\n1\r\n1\r\n\r\n\r\nl/h\r\nl/h\r\n300\r\n12,00\r\n15,50\r\n01/01/0001\r\n"
        "00:00:00\r\n31/12/9999\r\n23:59:59\r\n2\r\n12,00\r\n0,00\r\n01/01/0001 "
        "00:00:00\r\n15,50\r\n"
        "0,00\r\n31/12/9999 23:59:59\r\n";
    for (auto _ : estado) {
        auto juncao = dativa::LeDjnTexto(arquivo);
        if (!juncao) {
            estado.SkipWithError("file refused");
            return;
        }
        dativa::TFormJuncao janela;
        janela.resize(1024, 600);
        janela.show();
        janela.MontaGrafico(std::move(*juncao), true);
        benchmark::DoNotOptimize(janela.ChartJuncao->numPontos(0));
    }
    estado.counters["bytes"] = static_cast<double>(arquivo.size());
}
BENCHMARK(BM_JuncaoDatasExtremas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
