// `dativa export`: the chart window's export of a chart file, all its readings.
#include "Apresentacao.h"
#include "ArquivoDtv.h"
#include "Comandos.h"
#include "Exportacao.h"
#include "ExportacaoCsv.h"

namespace dativa::cli {

// Reads the chart file and passes every reading to the chosen writer as the range 1 to n, where n
// is the count of readings; a failed read or write returns ERRO_ARQUIVO. On success, text mode
// prints nothing, while JSON mode prints one summary object.
int Exporta(const std::string& arquivoDtv, const std::string& arquivoSaida, bool csv) {
    const auto documento = LeArquivoDtv(arquivoDtv);
    if (!documento) return ERRO_ARQUIVO;
    const std::size_t n = documento->Leituras.size();
    const auto grava = csv ? GravaArquivoCsv : GravaArquivoExportar;
    if (!grava(*documento, arquivoSaida, 1, n)) return ERRO_ARQUIVO;
    if (Apresentacao().json)
        ImprimeJson({{"input", arquivoDtv},
                     {"output", arquivoSaida},
                     {"format", csv ? "csv" : "text"},
                     {"readings", n}});
    return SUCESSO;
}

}  // namespace dativa::cli
