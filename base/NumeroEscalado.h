// Fixed-point values written straight from their scaled integer. Readings are whole numbers of
// their last decimal (a raw count over a power of ten), so the files' writers take this road for
// nearly every value and the general rounding only for the rest.
#pragma once

#include <cstddef>

namespace dativa {

// The longest text EscreveNumeroEscalado writes: a sign, fifteen digits and the separator.
inline constexpr size_t kMaxNumeroEscalado = 24;

// Writes `valor` with `casas` decimals at `p` and gives the end, when `valor` is within its own
// rounding error of a whole number of 10^-casas below 10^15 and `casas` is 0 to 14: the text is
// then the one AnexaNumeroFixo writes. Gives nullptr and writes nothing for any other value
// (halfway cases, more digits, NaN, infinities), which the general path rounds.
char* EscreveNumeroEscalado(char* p, double valor, int casas, char separador);

}  // namespace dativa
