// The plain baselines the chart and junction files are judged against: the reading lines
// written with std::to_chars into one buffer and read back with std::from_chars, the same bytes
// and the same readings as the program's writers and readers, with nothing of their own.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Coleta.h"

namespace dativa::bancada {

// The reading lines: value 1, value 2 and the moment, each ended by CR LF.
std::string EscreveLeiturasBase(std::span<const LEITURA> leituras, int casas1, int casas2,
                                char separador, bool meiaNoiteSoData);

// `quantas` readings from the reading lines at the start of `bytes`; gives the bytes after them.
std::string_view LeLeiturasBase(std::string_view bytes, size_t quantas,
                                std::vector<LEITURA>& leituras);

// The reading lines of a chart file: after its 23 lines of head and count, before its 11
// trailing integers.
std::string_view LeiturasDoDtv(std::string_view arquivo);

}  // namespace dativa::bancada
