/*
 * Reads the archive settings and, when the archive is on, writes the collection there, reporting
 * the written file, or an empty name on failure, to the status bar.
 */
#include "ArquivoDeColetas.h"

#include "ArquivoColetas.h"
#include "BarraEstado.h"
#include "ModeloArquivo.h"

namespace dativa {

void ArquivaColeta(const COLETA& documento, BarraEstado& estado) {
    const ArquivoColetas arquivo = LeArquivoColetasIni();
    if (!arquivo.ativo) return;
    estado.Arquivou(GravaColetaNoModelo(documento, arquivo.Caminho()).value_or(std::string{}));
}

}  // namespace dativa
