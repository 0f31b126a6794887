// The English texts of the language pack, UTF-8, by entry number of the program's text table.
#pragma once

namespace dativa {

// The English text of entries 27 onwards: the twelve groups and the program's own texts after
// them; empty for the diagnostic console's entries 0 to 26, which are never translated, and for
// a number this table does not have.
const char* TextoIngles(int numero);

}  // namespace dativa
