#include "Idioma.h"

#include <cstdlib>
#include <string_view>

namespace dativa {
namespace {

// A locale name is language[_territory][.codeset][@modifier].
bool NomeIngles(std::string_view nome) {
    return nome.starts_with("en") &&
           (nome.size() == 2 || nome[2] == '_' || nome[2] == '.' || nome[2] == '@');
}

// An empty value counts as unset, as it does for the locale variables.
const char* Variavel(const char* nome) {
    const char* valor = std::getenv(nome);
    return valor && *valor ? valor : nullptr;
}

}  // namespace

bool IdiomaIngles() {
    if (const char* forcado = Variavel("DATIVA_IDIOMA")) return NomeIngles(forcado);
    for (const char* nome : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* locale = Variavel(nome)) return NomeIngles(locale);
    return false;
}

}  // namespace dativa
