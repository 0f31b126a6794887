// The reading lines of the chart (.dtv) and junction (.djn) files: each reading as its value of
// channel 1, its value of channel 2 and its moment, one line each, ended by CR LF.
#pragma once

#include <span>
#include <string>

#include "Coleta.h"

namespace dativa {

// Appends the lines of `leituras` to `out`: values with `casas1`/`casas2` decimals and
// `separador`, moments as "dd/mm/yyyy hh:nn:ss" (the date alone at midnight when
// `meiaNoiteSoData`). The bytes are those of AnexaNumeroFixo and AnexaMomentoArquivo.
void AnexaLeiturasArquivo(std::string& out, std::span<const LEITURA> leituras, int casas1,
                          int casas2, char separador, bool meiaNoiteSoData);

}  // namespace dativa
