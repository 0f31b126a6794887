// Programs timed from their start, in CPU time of the child: Dativa_II until its first frame
// against a bare Qt main window (both ended by the same preloaded watcher once they have
// painted), and `dativa --version` against a C++ program that prints one line.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Pares.h"
#include "Processos.h"

namespace {

using namespace dativa::bancada;

// A settings file and a configuration folder of their own, so that neither run finds a user's.
struct Ambiente {
    std::filesystem::path pasta;
    std::vector<std::string> variaveis;
    Ambiente() {
        std::string modelo = (std::filesystem::temp_directory_path() / "inicio-XXXXXX").string();
        pasta = mkdtemp(modelo.data());
        variaveis = {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + pasta.string(),
                     "DATIVA_II_INI=" + (pasta / "DATIVA_II.INI").string(),
                     std::string("LD_PRELOAD=") + PRIMEIRO_QUADRO};
    }
    ~Ambiente() { std::filesystem::remove_all(pasta); }
};

void BM_InicioAtePrimeiroQuadro(benchmark::State& estado) {
    Ambiente ambiente;
    ComparaMedidas(
        estado, [&] { return CpuDoProcesso({DATIVA_II}, ambiente.variaveis); },
        [&] { return CpuDoProcesso({JANELA_BASE}, ambiente.variaveis); });
}
BENCHMARK(BM_InicioAtePrimeiroQuadro)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_DativaVersao(benchmark::State& estado) {
    ComparaMedidas(
        estado,
        [] {
            return CpuDoProcesso({DATIVA, "--version"});
        },
        [] { return CpuDoProcesso({OLA_BASE}); });
}
BENCHMARK(BM_DativaVersao)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
