// "COMn" names the n-th serial port: the environment variable COMLINKA_COMn when it is set,
// else /dev/ttyUSB(n-1) when that exists, else /dev/ttyS(n-1). Any other name is a device path.
#pragma once

#include <cstddef>

namespace comlinka {

void ResolveNomePorta(const char* nome, char* caminho, std::size_t tamanho);

}  // namespace comlinka
