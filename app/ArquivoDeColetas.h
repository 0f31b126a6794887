// The window's archive of collections: a collection is written to the archive folder under
// its template (settings/ArquivoColetas.h) as soon as it is made, before its chart window
// opens, so that nothing collected lives only in memory. The chart window still opens as an
// unsaved chart.
#pragma once

#include "Coleta.h"

namespace dativa {

class BarraEstado;

// Archives the document unless the settings turn the archive off, and names the file written
// in the status bar. A folder or file that cannot be written shows its warning, leaves no
// file behind and tells the status bar the collection was not archived.
void ArquivaColeta(const COLETA& documento, BarraEstado& estado);

}  // namespace dativa
