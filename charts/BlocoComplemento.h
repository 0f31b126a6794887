// The block a chart file may carry after its eleven trailing integers: a document's limits,
// where they came from, the activation energy of its mean kinetic temperature and the clock
// difference seen at its collection. Readers that stop after the trailing integers never see
// it, so older programs open these files as before.
//
// The block is a line naming it with its version, "DTV-COMPLEMENTO 1", then one key=value a
// line, numbers with a "." whatever the program's separator. A document that has nothing to add
// gets no block: its file is byte for byte what it always was.
#pragma once

#include <string>

#include "ArquivoTexto.h"
#include "Coleta.h"

namespace dativa {

inline constexpr int kTextoComplementoDanificado = 453;

// The block's lines with their CR LF, or nothing when the document has nothing to add.
std::string TextoComplemento(const COLETA& coleta);

// Reads the block from where the trailing integers end into the document's complement. No
// block, or other text in its place, leaves the complement at its defaults. A damaged block (a
// line that is no key=value, a value its key cannot take) is ignored whole, with one warning; the
// readings are kept all the same. Keys it does not know are skipped: they belong to a later
// program.
void LeComplemento(LinhasArquivo& linhas, COLETA& coleta);

}  // namespace dativa
