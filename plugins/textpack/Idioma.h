// Which language the pack gives: the user's, as the environment names it.
#pragma once

namespace dativa {

// True for English: DATIVA_IDIOMA names English ("en", "en_GB", ...), or, when it is unset or
// empty, the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty names an English
// locale ("en", "en_US.UTF-8", "en@euro"). Anything else (Portuguese, "C", "POSIX", nothing at
// all) keeps the program's own Portuguese.
bool IdiomaIngles();

}  // namespace dativa
