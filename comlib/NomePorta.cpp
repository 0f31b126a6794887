#include "NomePorta.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace comlinka {

void ResolveNomePorta(const char* nome, char* caminho, std::size_t tamanho) {
    const std::size_t n = std::strlen(nome);
    const bool com = n > 3 && std::strncmp(nome, "COM", 3) == 0 &&
                     std::strspn(nome + 3, "0123456789") == n - 3 && n - 3 <= 3;
    if (!com || std::atoi(nome + 3) < 1) {
        std::snprintf(caminho, tamanho, "%s", nome);
        return;
    }
    char variavel[16];
    std::snprintf(variavel, sizeof variavel, "COMLINKA_%s", nome);
    if (const char* mapeado = std::getenv(variavel); mapeado && *mapeado) {
        std::snprintf(caminho, tamanho, "%s", mapeado);
        return;
    }
    const int indice = std::atoi(nome + 3) - 1;
    std::snprintf(caminho, tamanho, "/dev/ttyUSB%d", indice);
    if (::access(caminho, F_OK) == 0) return;
    std::snprintf(caminho, tamanho, "/dev/ttyS%d", indice);
}

}  // namespace comlinka
