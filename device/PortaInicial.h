// The port a first start opens, before the user has ever chosen one: a port that stands for a
// serial device this computer has, never one that is not there.
#pragma once

#include <vector>

#include "PortasSeriais.h"

namespace dativa {

// The first of COM1..COM4 whose device, as the library resolves the name now
// (DispositivoDaPorta), is one of `presentes` (the same file, by any of its names); 0 when
// none is.
int PrimeiraPortaPresente(const std::vector<PortaSerial>& presentes);

}  // namespace dativa
