// A chart file of 65536 readings (a full logger memory): opened until its chart is drawn with
// the list and information windows beside it, one full redraw of that chart, and the pointer
// moving over it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <fstream>

#include <unistd.h>

#include "ArquivoDtv.h"
#include "Grafico.h"
#include "RegistroGraficos.h"
#include "TFormGrafico.h"

namespace {

constexpr int kLeituras = 65536;

// A year of readings eight minutes apart, one channel, two decimals.
std::string ArquivoGrande(const QTemporaryDir& pasta) {
    dativa::COLETA c;
    c.TipoCanal1 = 0;
    c.NumCanais = 1;
    c.Intervalo = 480;
    c.CasasDecimais1 = 2;
    c.Titulo = "UM ANO";
    c.Unidade1 = "m³/h";
    c.DataInicial = dativa::CodificaData(2025, 1, 1);
    for (int i = 0; i < kLeituras; ++i)
        c.Leituras.push_back({(i * 7919 % 10000) / 100.0, 0, c.DataInicial + i * 480.0 / 86400.0});
    c.NumLeituras = kLeituras;
    c.DataFinal = c.Leituras.back().Momento;
    c.MinBruto1 = 0;
    c.MaxBruto1 = 11000;
    const std::string caminho = QDir(pasta.path()).filePath("ano.dtv").toStdString();
    std::ofstream(caminho, std::ios::binary) << dativa::TextoDtv(c);
    return caminho;
}

struct Janelas {
    QMdiArea mdi;
    dativa::RegistroGraficos registro{&mdi};
    Janelas() {
        mdi.resize(1280, 800);
        mdi.show();
    }
};

dativa::TFormGrafico* Abre(Janelas& janelas, const std::string& caminho) {
    auto documento = dativa::LeArquivoDtv(caminho);
    auto* grafico = new dativa::TFormGrafico(janelas.registro);
    // As the main window does: the window shows at its size before its document is set.
    janelas.mdi.addSubWindow(grafico)->resize(1024, 600);
    grafico->parentWidget()->show();
    grafico->Seta_Aquisicao(std::move(*documento));
    grafico->Seta_Modo_Arq(true);
    grafico->AbreChildren("ano.dtv");
    return grafico;
}

void BM_AbreArquivoAteODesenho(benchmark::State& estado) {
    QTemporaryDir pasta;
    const std::string caminho = ArquivoGrande(pasta);
    for (auto _ : estado) {
        Janelas janelas;
        Abre(janelas, caminho);
        QCoreApplication::processEvents();  // the windows paint
    }
}
BENCHMARK(BM_AbreArquivoAteODesenho)->Unit(benchmark::kMillisecond);

void BM_RedesenhoCompleto(benchmark::State& estado) {
    QTemporaryDir pasta;
    Janelas janelas;
    dativa::TFormGrafico* grafico = Abre(janelas, ArquivoGrande(pasta));
    for (auto _ : estado)
        grafico->TheChart->redesenha();
}
BENCHMARK(BM_RedesenhoCompleto)->Unit(benchmark::kMillisecond);

// Resident memory, in bytes, from the kernel's page count of this process.
double MemoriaResidente() {
    long paginas = 0, residentes = 0;
    std::ifstream("/proc/self/statm") >> paginas >> residentes;
    return static_cast<double>(residentes) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Ten charts of the file open at once: the memory each one adds, with its list and information.
void BM_MemoriaDezGraficos(benchmark::State& estado) {
    QTemporaryDir pasta;
    const std::string caminho = ArquivoGrande(pasta);
    constexpr int kGraficos = 10;
    for (auto _ : estado) {
        Janelas janelas;
        QCoreApplication::processEvents();
        const double antes = MemoriaResidente();
        for (int i = 0; i < kGraficos; ++i)
            Abre(janelas, caminho);
        QCoreApplication::processEvents();
        estado.counters["MB_por_grafico"] = (MemoriaResidente() - antes) / kGraficos / 1e6;
    }
}
BENCHMARK(BM_MemoriaDezGraficos)->Unit(benchmark::kMillisecond)->Iterations(1);

// Full redraws of the chart from its creation until the windows have painted.
void BM_RedesenhosNaAbertura(benchmark::State& estado) {
    QTemporaryDir pasta;
    const std::string caminho = ArquivoGrande(pasta);
    for (auto _ : estado) {
        Janelas janelas;
        int redesenhos = 0;
        auto documento = dativa::LeArquivoDtv(caminho);
        auto* grafico = new dativa::TFormGrafico(janelas.registro);
        QObject::connect(grafico->TheChart->plot(), &QCustomPlot::beforeReplot,
                         [&redesenhos] { ++redesenhos; });
        janelas.mdi.addSubWindow(grafico)->resize(1024, 600);
        grafico->parentWidget()->show();
        grafico->Seta_Aquisicao(std::move(*documento));
        grafico->Seta_Modo_Arq(true);
        grafico->AbreChildren("ano.dtv");
        QCoreApplication::processEvents();
        estado.counters["redesenhos"] = redesenhos;
    }
}
BENCHMARK(BM_RedesenhosNaAbertura)->Unit(benchmark::kMillisecond)->Iterations(1);

// The pointer crossing the chart: cross-hair, reading found, status bar read-out.
void BM_MovimentoDoPonteiro(benchmark::State& estado) {
    QTemporaryDir pasta;
    Janelas janelas;
    dativa::TFormGrafico* grafico = Abre(janelas, ArquivoGrande(pasta));
    QCoreApplication::processEvents();
    grafico->TheChart->redesenha();
    const QRect area = grafico->TheChart->areaPlotagem();
    int x = 0;
    for (auto _ : estado) {
        grafico->TheChartMouseMove(area.left() + 1 + x, area.center().y());
        x = (x + 7) % (area.width() - 2);
    }
}
BENCHMARK(BM_MovimentoDoPonteiro)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dativa::ForcaFormatosData();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
