// The limits a user types for a chart, checked before they replace the document's.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "Coleta.h"

namespace dativa {

// As typed: an empty field is no limit. Numbers take "," or "." as the decimal separator.
struct EntradaLimites {
    std::array<std::string, 2> superior;  // channel 1, channel 2
    std::array<std::string, 2> inferior;
    std::string energia;  // kJ/mol
};

// What the fields show for a document's complement (limits with the channel's decimals).
EntradaLimites EntradaDoDocumento(const COLETA& coleta);

// The new complement, or the message of the first field that is wrong. Limits that differ from
// the document's become the user's; with no limit left there is no origin either.
struct ResultadoLimites {
    std::optional<ComplementoColeta> complemento;
    std::string erro;
};
ResultadoLimites ValidaLimites(const EntradaLimites& entrada, const COLETA& coleta);

}  // namespace dativa
