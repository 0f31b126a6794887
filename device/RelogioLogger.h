// The logger's clock counts 32-bit seconds from 01/01/2000 00:00:00: what the computer's clock
// may be written to it, and writing it so that it ends right.
#pragma once

#include <cstdint>
#include <optional>

#include "FormatoData.h"

namespace dativa {

class TDatalogger;

// The logger time of `d`, or nothing when it falls outside 01/01/2000 00:00:00 to
// 07/02/2136 06:28:15: a clock is never written clamped to the nearest end.
std::optional<uint32_t> SegundosDoRelogio(DataHora d);

// How far a clock read from the logger while the computer's went from `antes` to `depois` is
// off: 0 when it is right, else its distance in seconds from `depois`, negative when behind.
// The logger read its clock somewhere in that span, and its answer may have come late: the
// clock must read no earlier than a second before the later of `antes` and a second before
// `depois`, and no later than a second after `depois`. A slow read can make a right clock look
// behind; a clock taken as right is within the two seconds that whole-second counts allow.
int64_t DesvioRelogio(uint32_t lido, DataHora antes, DataHora depois);

enum class AcertoRelogio {
    Acertado,     // written and read back right; the logger's Relogio holds it
    ForaDaFaixa,  // the computer's clock is outside what the logger keeps: nothing written
    FalhaEscrita,
    FalhaLeitura,
    Desviado,  // confirmed, but read back off by `desvio` seconds even after a second write
};

struct ResultadoAcerto {
    AcertoRelogio acerto;
    int64_t desvio = 0;
};

// Writes the computer's time to the logger and reads the clock back. A logger that answers
// late has its write frame repeated, and each late copy sets the time it carries, seconds
// behind by the time it is carried out: a clock read back off by more than a second is
// written once more, the time taken afresh, before the result is told. Each step with the
// program's retry rule (once more on a fresh connection).
ResultadoAcerto AcertaRelogio(TDatalogger& logger);

}  // namespace dativa
