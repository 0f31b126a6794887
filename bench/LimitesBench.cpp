// A chart of 65536 readings opened until it is drawn with its list and information windows,
// then one full redraw: without limits, and with an upper and a lower limit that a third of the
// readings cross in thousands of short excursions. The two should cost about the same.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "AnoDeLeituras.h"
#include "Grafico.h"
#include "JanelasGrafico.h"
#include "TFormGrafico.h"

namespace {

using dativa::bancada::AbreGrafico;
using dativa::bancada::Janelas;

// The year of readings in ºC, with or without limits.
dativa::COLETA Documento(bool limites) {
    dativa::COLETA c = dativa::bancada::AnoDeLeituras("ºC", 3000, 3300);
    if (limites) {
        c.Complemento.limites[0] = {25.0, 5.0};
        c.Complemento.origem = dativa::OrigemLimites::Usuario;
    }
    return c;
}

// Arg: 0 without limits, 1 with them.
void BM_AbreEDesenhaComLimites(benchmark::State& estado) {
    const dativa::COLETA documento = Documento(estado.range(0) != 0);
    for (auto _ : estado) {
        Janelas janelas;
        AbreGrafico(janelas, documento);
        QCoreApplication::processEvents();  // the windows paint
    }
}
BENCHMARK(BM_AbreEDesenhaComLimites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RedesenhoComLimites(benchmark::State& estado) {
    Janelas janelas;
    dativa::TFormGrafico* grafico = AbreGrafico(janelas, Documento(estado.range(0) != 0));
    for (auto _ : estado)
        grafico->TheChart->redesenha();
}
BENCHMARK(BM_RedesenhoComLimites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dativa::ForcaFormatosData();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
