#include "ArquivoDtv.h"
#include "Comandos.h"
#include "Exportacao.h"

namespace dativa::cli {

int Exporta(const std::string& arquivoDtv, const std::string& arquivoTxt) {
    const auto documento = LeArquivoDtv(arquivoDtv);
    if (!documento) return FALHA;
    const std::size_t n = documento->Leituras.size();
    return GravaArquivoExportar(*documento, arquivoTxt, 1, n) ? SUCESSO : FALHA;
}

}  // namespace dativa::cli
