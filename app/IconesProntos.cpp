#include "IconesProntos.h"

namespace dativa {

const std::array<PixelsIcone, kBotoesComIcone.size()> kIconesProntos = {{
// Written by gera_icones when the program is built.
#include "IconesProntos.inc"
}};

}  // namespace dativa
