// `dativa export`: the chart window's export of a chart file, all its readings.
#include "ArquivoDtv.h"
#include "Comandos.h"
#include "Exportacao.h"
#include "ExportacaoCsv.h"

namespace dativa::cli {

int Exporta(const std::string& arquivoDtv, const std::string& arquivoSaida, bool csv) {
    const auto documento = LeArquivoDtv(arquivoDtv);
    if (!documento) return FALHA;
    const std::size_t n = documento->Leituras.size();
    const auto grava = csv ? GravaArquivoCsv : GravaArquivoExportar;
    return grava(*documento, arquivoSaida, 1, n) ? SUCESSO : FALHA;
}

}  // namespace dativa::cli
