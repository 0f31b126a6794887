// A chart file of 65536 readings (a full logger memory): opened until its chart is drawn with
// the list and information windows beside it, one full redraw of that chart, and the pointer
// moving over it.
#include <benchmark/benchmark.h>

#include <qcustomplot.h>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include <malloc.h>
#include <unistd.h>

#include "AnoDeLeituras.h"
#include "ArquivoDtv.h"
#include "BaseArquivos.h"
#include "BaseGraficos.h"
#include "Grafico.h"
#include "JanelasGrafico.h"
#include "Pares.h"
#include "RegistroGraficos.h"
#include "TFormGrafico.h"

namespace {

using dativa::bancada::AbreGrafico;
using dativa::bancada::Janelas;

// The year of readings as a flow, written as a chart file.
std::string ArquivoGrande(const QTemporaryDir& pasta) {
    const dativa::COLETA c = dativa::bancada::AnoDeLeituras("m³/h", 10000, 11000);
    const std::string caminho = QDir(pasta.path()).filePath("ano.dtv").toStdString();
    std::ofstream(caminho, std::ios::binary) << dativa::TextoDtv(c);
    return caminho;
}

// The chart of a chart file, opened as the main window opens it.
dativa::TFormGrafico* Abre(Janelas& janelas, const std::string& caminho) {
    return AbreGrafico(janelas, *dativa::LeArquivoDtv(caminho));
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

// The chart window's plot size, from one chart opened as the benchmarks open it: the baselines
// draw the same area.
QSize TamanhoDoGrafico(const std::string& caminho) {
    Janelas janelas;
    dativa::TFormGrafico* grafico = Abre(janelas, caminho);
    QCoreApplication::processEvents();
    return grafico->TheChart->plot()->size();
}

dativa::COLETA DocumentoDe(const std::string& caminho) {
    return *dativa::LeArquivoDtv(caminho);
}

// A file of the first `n` readings of the year.
std::string ArquivoDe(const QTemporaryDir& pasta, const std::string& ano, int n) {
    dativa::COLETA c = DocumentoDe(ano);
    c.Leituras.resize(static_cast<size_t>(n));
    c.NumLeituras = n;
    c.DataFinal = c.Leituras.back().Momento;
    const std::string caminho =
        QDir(pasta.path()).filePath(QStringLiteral("n%1.dtv").arg(n)).toStdString();
    std::ofstream(caminho, std::ios::binary) << dativa::TextoDtv(c);
    return caminho;
}

// The pointer moving over the chart until painted, against the cross-hair on a bare plot of the
// same size and readings.
void BM_MovimentoContraBase(benchmark::State& estado) {
    QTemporaryDir pasta;
    const std::string caminho = ArquivoGrande(pasta);
    Janelas janelas;
    dativa::TFormGrafico* grafico = Abre(janelas, caminho);
    QMdiArea mdiBase;
    mdiBase.resize(1280, 800);
    mdiBase.show();
    const dativa::COLETA documento = DocumentoDe(caminho);
    QCoreApplication::processEvents();
    // The plot alone (range 0), with a list and a text window over it as the chart has (1), or
    // alone with the chart's own cross-hair (2): then only the chart's read-out differs.
    const QSize tamanho = grafico->TheChart->plot()->size();
    auto base = estado.range(0) == 1 ? dativa::bancada::AbreJanelasBase(mdiBase, documento, tamanho)
                                     : dativa::bancada::AbreGraficoBase(mdiBase, documento, tamanho,
                                                                        estado.range(0) == 2);
    QCoreApplication::processEvents();
    if (base.plot->size() != tamanho) {
        estado.SkipWithError("the baseline's plot is not the chart's size");
        return;
    }
    const QRect area = grafico->TheChart->areaPlotagem();
    const QRect areaBase = base.plot->axisRect()->rect();
    int x = 0, xBase = 0;
    dativa::bancada::ComparaComBase(
        estado,
        [&] {
            grafico->TheChartMouseMove(area.left() + 1 + x, area.center().y());
            QCoreApplication::processEvents();
            x = (x + 7) % (area.width() - 2);
        },
        [&] {
            dativa::bancada::MoveCruzBase(
                base, QPointF(areaBase.left() + 1 + xBase, areaBase.center().y()));
            QCoreApplication::processEvents();
            xBase = (xBase + 7) % (areaBase.width() - 2);
        },
        1e6);
}
BENCHMARK(BM_MovimentoContraBase)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);

// A chart file opened with its list and information until the windows have painted, against
// the same readings read by from_chars into a bare plot, list view and text window.
void BM_AbreContraBase(benchmark::State& estado) {
    QTemporaryDir pasta;
    const std::string caminho =
        ArquivoDe(pasta, ArquivoGrande(pasta), static_cast<int>(estado.range(0)));
    const QSize tamanho = TamanhoDoGrafico(caminho);
    const dativa::COLETA cabecalho = DocumentoDe(caminho);
    dativa::bancada::ComparaComBase(
        estado,
        [&] {
            Janelas janelas;
            Abre(janelas, caminho);
            QCoreApplication::processEvents();
        },
        [&] {
            QMdiArea mdi;
            mdi.resize(1280, 800);
            mdi.show();
            std::ifstream arquivo(caminho, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(arquivo), {}};
            dativa::COLETA c = cabecalho;
            dativa::bancada::LeLeiturasBase(dativa::bancada::LeiturasDoDtv(bytes),
                                            cabecalho.Leituras.size(), c.Leituras);
            dativa::bancada::AbreJanelasBase(mdi, c, tamanho);
            QCoreApplication::processEvents();
        });
}
BENCHMARK(BM_AbreContraBase)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(65536)
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);

// Bytes the allocator holds, paint buffers included.
double MemoriaAlocada() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

// Ten charts of a year with their lists and information: the memory each adds, against ten bare
// plots of the same size and readings with a list view and a text window.
void BM_MemoriaContraBase(benchmark::State& estado) {
    QTemporaryDir pasta;
    const std::string caminho = ArquivoGrande(pasta);
    const QSize tamanho = TamanhoDoGrafico(caminho);
    const dativa::COLETA documento = DocumentoDe(caminho);
    constexpr int kGraficos = 10;
    dativa::bancada::ComparaMedidas(
        estado,
        [&] {
            Janelas janelas;
            QCoreApplication::processEvents();
            const double antes = MemoriaAlocada();
            for (int i = 0; i < kGraficos; ++i)
                Abre(janelas, caminho);
            QCoreApplication::processEvents();
            return (MemoriaAlocada() - antes) / kGraficos;
        },
        [&] {
            QMdiArea mdi;
            mdi.resize(1280, 800);
            mdi.show();
            QCoreApplication::processEvents();
            const double antes = MemoriaAlocada();
            std::vector<dativa::COLETA> documentos(kGraficos, documento);
            for (const dativa::COLETA& c : documentos)
                dativa::bancada::AbreJanelasBase(mdi, c, tamanho);
            QCoreApplication::processEvents();
            return (MemoriaAlocada() - antes) / kGraficos;
        },
        1.0 / (1024 * 1024));
}
BENCHMARK(BM_MemoriaContraBase)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dativa::ForcaFormatosData();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
