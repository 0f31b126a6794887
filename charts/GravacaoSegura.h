// Saving a file without ever destroying the previous good one.
#pragma once

#include <string>

namespace dativa {

// Writes the bytes to a new file in the target's folder, flushes it to disk and renames it
// over the target. On any failure the temporary file is removed, the target is left as it was
// and the result is false; the caller words the message.
bool GravaArquivoSeguro(const std::string& caminho, const std::string& bytes);

}  // namespace dativa
