#include "NumeroEscalado.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace dativa {
namespace {

constexpr int kMaxCasas = 14;
constexpr double kPotencias[kMaxCasas + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
// Fifteen significant digits: what the general path keeps before it rounds.
constexpr double kLimite = 1e15;
// How far the scaled value may lie from its integer, relative to it. The general path rounds to
// fifteen significant digits first, which pulls anything within half a unit of the fifteenth
// digit (at least 5e-16 of the integer) onto it; scaling adds at most 1.2e-16 of its own, so
// 3e-16 stays inside with room to spare.
constexpr double kTolerancia = 3e-16;

}  // namespace

char* EscreveNumeroEscalado(char* p, double valor, int casas, char separador) {
    if (casas < 0 || casas > kMaxCasas) return nullptr;
    const double escalado = std::fabs(valor) * kPotencias[casas];
    if (!(escalado < kLimite)) return nullptr;
    const double inteiro = std::nearbyint(escalado);
    if (std::fabs(escalado - inteiro) > inteiro * kTolerancia) return nullptr;
    auto k = static_cast<uint64_t>(inteiro);
    char texto[kMaxNumeroEscalado];
    char* q = texto + sizeof texto;
    for (int i = 0; i < casas; ++i) {
        *--q = static_cast<char>('0' + k % 10);
        k /= 10;
    }
    if (casas > 0) *--q = separador;
    do {
        *--q = static_cast<char>('0' + k % 10);
        k /= 10;
    } while (k != 0);
    // Zero keeps no sign, as in the general path.
    if (valor < 0 && inteiro != 0) *--q = '-';
    const auto n = static_cast<size_t>(texto + sizeof texto - q);
    std::memcpy(p, q, n);
    return p + n;
}

}  // namespace dativa
