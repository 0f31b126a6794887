/*
 * Turns a port name into the device path to open. COM followed by one to three digits, numbered
 * from one, tries an environment override, then a USB adapter, then an on-board UART; any other
 * name is copied unchanged.
 */
#include "NomePorta.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace comlinka {

namespace {

// True only when snprintf wrote the whole text and its NUL; a cut-short copy returns false.
bool Copia(char* caminho, std::size_t tamanho, const char* texto) {
    const int n = std::snprintf(caminho, tamanho, "%s", texto);
    return n >= 0 && static_cast<std::size_t>(n) < tamanho;
}

}  // namespace

bool ResolveNomePorta(const char* nome, char* caminho, std::size_t tamanho) {
    const std::size_t n = std::strlen(nome);
    const bool com = n > 3 && std::strncmp(nome, "COM", 3) == 0 &&
                     std::strspn(nome + 3, "0123456789") == n - 3 && n - 3 <= 3;
    if (!com || std::atoi(nome + 3) < 1) return Copia(caminho, tamanho, nome);
    char variavel[16];
    std::snprintf(variavel, sizeof variavel, "COMLINKA_%s", nome);
    if (const char* mapeado = std::getenv(variavel); mapeado && *mapeado)
        return Copia(caminho, tamanho, mapeado);
    // Example: COM3 gives index 2, so /dev/ttyUSB2 is tried before /dev/ttyS2.
    const std::string indice = std::to_string(std::atoi(nome + 3) - 1);
    if (!Copia(caminho, tamanho, ("/dev/ttyUSB" + indice).c_str())) return false;
    if (::access(caminho, F_OK) == 0) return true;
    return Copia(caminho, tamanho, ("/dev/ttyS" + indice).c_str());
}

}  // namespace comlinka
