// `dativa report`: the chart window's PDF report of a chart file, its whole range. The report
// needs Qt, which dativa does not link: it is made by libDativaRelatorio.so, loaded for this
// command only.
#include <dlfcn.h>

#include <cstdio>

#include "Bibliotecas.h"
#include "Comandos.h"
#include "Textos.h"

namespace dativa::cli {
namespace {

constexpr const char* kModuloRelatorio = "libDativaRelatorio.so";
constexpr int kTextoSemModulo = 490;
using GeraRelatorio = int (*)(const char* dtv, const char* pdf);

}  // namespace

int Relatorio(const std::string& arquivoDtv, const std::string& arquivoPdf) {
    // Never unloaded: Qt keeps threads and exit handlers in it until the program ends.
    void* modulo = CarregaBiblioteca(kModuloRelatorio);
    const auto gera =
        modulo ? reinterpret_cast<GeraRelatorio>(::dlsym(modulo, "DativaRelatorioPdf")) : nullptr;
    if (!gera) {
        std::string texto = Texto(kTextoSemModulo);
        const size_t marca = texto.find("%1");
        if (marca != std::string::npos) texto.replace(marca, 2, kModuloRelatorio);
        std::fprintf(stderr, "dativa: %s\n", texto.c_str());
        return FALHA;
    }
    return gera(arquivoDtv.c_str(), arquivoPdf.c_str()) == 0 ? SUCESSO : FALHA;
}

}  // namespace dativa::cli
