// Saving a file without ever destroying the previous good one.
#pragma once

#include <string>

namespace dativa {

// Writes the bytes to a new file in the target's folder, flushes it to disk and renames it
// over the target, which keeps its permissions and owner. A symbolic link is followed: its
// target is replaced and the link stays. When the folder cannot be written but the file can,
// or the file's owner could not be kept by a new file, the file is rewritten in place, with a
// copy of the old bytes in the temporary folder until the new ones are on disk. An interrupt
// or termination signal during the save removes the temporary file before the program ends.
//
// False, with the target as it was, when the target is no regular file (a folder, a FIFO, a
// device), cannot be written, or any step fails; the caller words the message.
bool GravaArquivoSeguro(const std::string& caminho, const std::string& bytes);

}  // namespace dativa
