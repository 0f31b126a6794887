// Saving a file without ever destroying the previous good one.
#pragma once

#include <string>

namespace dativa {

// Writes the bytes to a new file in the target's folder, flushes it to disk and renames it
// over the target, which keeps its permissions and owner. A symbolic link is followed: its
// target is replaced and the link stays. When the folder cannot be written but the file can,
// or the file's owner could not be kept by a new file, the file is rewritten in place, with a
// copy of the old bytes in the temporary folder until the new ones are on disk. The temporary
// file's name is cut to what the folder takes, so a target with the longest name a file
// system allows is saved too.
//
// An interrupt, termination or hang-up signal, or a file-size limit, at any moment of the save
// leaves the old file whole (or, once renamed, the new one) and no temporary file or copy: the
// signal is held until the save has put everything back, then an interrupt, termination or
// hang-up takes its course as it would have; a file-size limit fails the save.
//
// False, with the target as it was, when the target is no regular file (a folder, a FIFO, a
// device), cannot be written, or any step fails; the caller words the message.
bool GravaArquivoSeguro(const std::string& caminho, const std::string& bytes);

}  // namespace dativa
