// "COMn" names the n-th serial port: the environment variable COMLINKA_COMn when it is set,
// else /dev/ttyUSB(n-1) when that exists, else /dev/ttyS(n-1). Any other name is a device path.
// False when the device path does not fit `tamanho` bytes with its NUL: a path cut short could
// name another device.
#pragma once

#include <cstddef>

namespace comlinka {

bool ResolveNomePorta(const char* nome, char* caminho, std::size_t tamanho);

}  // namespace comlinka
