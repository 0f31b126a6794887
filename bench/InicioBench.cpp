// Programs timed from their start, in CPU time of the child: Dativa_II until its first frame
// against a bare Qt main window and against the same window in plain Qt (all ended by the same
// preloaded watcher once they have painted), and `dativa --version` against a C++ program that
// prints one line.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
BENCHMARK(BM_InicioAtePrimeiroQuadro)->Iterations(60)->Unit(benchmark::kMillisecond);

std::string Conteudo(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), {}};
}

// The pixels of a program's first frame, as the watcher saves them; empty if it did not.
std::string PrimeiroQuadro(const char* programa, const Ambiente& ambiente) {
    const auto imagem = ambiente.pasta / "quadro.png";
    std::filesystem::remove(imagem);
    auto variaveis = ambiente.variaveis;
    variaveis.push_back("PRIMEIRO_QUADRO_IMAGEM=" + imagem.string());
    return CpuDoProcesso({programa}, variaveis) < 0 ? std::string() : Conteudo(imagem);
}

// Against the plain Qt program that draws the same first frame: what Dativa_II's start costs
// beyond what showing its window costs.
void BM_InicioAtePrimeiroQuadroMesmaJanela(benchmark::State& estado) {
    Ambiente ambiente;
    const std::string programa = PrimeiroQuadro(DATIVA_II, ambiente);
    if (programa.empty() || programa != PrimeiroQuadro(JANELA_EQUIVALENTE, ambiente)) {
        estado.SkipWithError(
            "the plain window draws another first frame (English, or a serial adapter plugged "
            "in?)");
        return;
    }
    ComparaMedidas(
        estado, [&] { return CpuDoProcesso({DATIVA_II}, ambiente.variaveis); },
        [&] { return CpuDoProcesso({JANELA_EQUIVALENTE}, ambiente.variaveis); });
}
BENCHMARK(BM_InicioAtePrimeiroQuadroMesmaJanela)->Iterations(60)->Unit(benchmark::kMillisecond);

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
