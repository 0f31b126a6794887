// The CSV export for spreadsheets: one line per reading with its ISO 8601 date-time and the
// channel values with "." as decimal separator, whatever the locale, under a header naming each
// channel with its unit. UTF-8 with a byte-order mark (so spreadsheets take it as UTF-8), CR LF
// line ends, fields quoted as RFC 4180 asks.
#pragma once

#include <string>

#include "Coleta.h"

namespace dativa {

// The file's bytes for readings first to last (from 1; a range beyond the readings is cut to
// them).
std::string TextoCsv(const COLETA& coleta, size_t primeira, size_t ultima);

// Writes the CSV export. A previous file is replaced only once the new one is complete; on
// failure it stays as it was, the warning "Erro na gravação do arquivo" is shown and the
// result is false.
bool GravaArquivoCsv(const COLETA& coleta, const std::string& caminho, size_t primeira,
                     size_t ultima);

}  // namespace dativa
