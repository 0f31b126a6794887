// The English texts of the language pack, UTF-8, by entry number of the program's text table.
#pragma once

namespace dativa {

// The English text of entries 27 to 263; empty for any other number (the diagnostic console's
// entries 0 to 26 are never translated). The maker's line (140) is the program's own.
const char* TextoIngles(int numero);

}  // namespace dativa
