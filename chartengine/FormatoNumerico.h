// Axis label formats written the way the program's users know them: "#,##0.00", "#,0.",
// "####0". Placeholders only: "0" is a digit always written, "#" a digit written when it
// counts; a "," anywhere before the point groups thousands; a "." marks where decimals start.
// A point with no placeholder after it ("#,0.") means no decimals and no decimal separator.
#pragma once

#include <string>
#include <string_view>

namespace dativa {

struct FormatoNumerico {
    int digitosInteiros = 1;  // "0" before the point: leading zeros kept
    int casasMinimas = 0;     // "0" after the point
    int casasMaximas = 0;     // "0" and "#" after the point
    bool agrupaMilhares = false;
};

FormatoNumerico LeFormatoNumerico(std::string_view mascara);

// The value with the given decimal separator and the program language's thousands separator
// (none when that is the decimal separator: SeparadorMilhar). Rounded half away from zero; no "-"
// on a value that rounds to zero; "" when not finite.
std::string AplicaFormatoNumerico(double valor, const FormatoNumerico& formato,
                                  char separadorDecimal);

}  // namespace dativa
