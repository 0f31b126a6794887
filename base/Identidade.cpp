/*
 * Builds the version texts from the text-table prefix, FormataVersao of the program's version, and
 * its date.
 */
#include "Identidade.h"

#include "Geral.h"
#include "Textos.h"

namespace dativa {

namespace {
constexpr int kPrefixoVersao = 139;
}

std::string TextoVersaoSobre() {
    return Texto(kPrefixoVersao) + FormataVersao(VERSAO_PROGRAMA);
}

std::string TextoVersaoSplash() {
    return TextoVersaoSobre() + " - " + DATA_VERSAO;
}

}  // namespace dativa
