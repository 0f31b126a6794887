// The program's identity as its windows show it.
#pragma once

#include <string>

namespace dativa {

inline constexpr int VERSAO_PROGRAMA = 201;  // shown as 2.01
inline constexpr const char* DATA_VERSAO = "Jul 2002";

// "Versão 2.01 - Jul 2002" (the prefix from the text table).
std::string TextoVersaoSplash();
// "Versão 2.01".
std::string TextoVersaoSobre();

}  // namespace dativa
