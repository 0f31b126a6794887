// `dativa report`: the chart window's PDF report of a chart file, its whole range. The report
// needs Qt, which dativa does not link: it is made by libDativaRelatorio.so, loaded for this
// command only.
#include <dlfcn.h>

#include <cstdio>

#include "Apresentacao.h"
#include "Bibliotecas.h"
#include "Comandos.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa::cli {
namespace {

constexpr const char* kModuloRelatorio = "libDativaRelatorio.so";
constexpr int kTextoSemModulo = 490;
using GeraRelatorio = int (*)(const char* dtv, const char* pdf, void (*mensagem)(const char*));

// The module's messages become dativa's own: recorded for the JSON error object, shown as
// every other message of the tool.
void MensagemDoModulo(const char* texto) {
    Mensagem(texto, Icone::Erro);
}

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
        AnotaFalha(texto);
        std::fprintf(stderr, "dativa: %s\n", texto.c_str());
        return FALHA;
    }
    if (gera(arquivoDtv.c_str(), arquivoPdf.c_str(), MensagemDoModulo) != 0) return ERRO_ARQUIVO;
    if (Apresentacao().json) ImprimeJson({{"input", arquivoDtv}, {"output", arquivoPdf}});
    return SUCESSO;
}

}  // namespace dativa::cli
