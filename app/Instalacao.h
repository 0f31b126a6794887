// Where the running program finds what comes with it (the communication library, the language
// pack, the formula library, the help pages) and where it keeps the user's files: the answer of
// "Dativa_II --locais", for checking an installation.
#pragma once

#include <QString>

namespace dativa {

// One "name: place" line each; a part that is not found says so. Sets `completa` to whether
// the communication library and the help pages were found.
QString DescreveLocais(bool& completa);

}  // namespace dativa
