// The summary's lines, as the information window shows them and the report prints them: the
// limits with their origin, the clock difference seen at the collection and, per channel, the
// figures of Estatisticas.h. Lines are UTF-8; labels come from the text table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Coleta.h"

namespace dativa {

// Beyond this the logger's clock is said to differ from the computer's.
inline constexpr int64_t kDiferencaRelogioAviso = 60;

// The warning about the logger's clock, when it was more than a minute off at the collection.
std::optional<std::string> AvisoRelogio(const COLETA& coleta);

// The whole document's summary; with a range (`de`, `ate`), that range's instead, headed by it.
std::vector<std::string> LinhasResumo(const COLETA& coleta);
std::vector<std::string> LinhasResumo(const COLETA& coleta, DataHora de, DataHora ate);

}  // namespace dativa
