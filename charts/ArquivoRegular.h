// Reading a whole file that must be a regular file of bounded size: a folder, a FIFO or a
// device given in its place is refused without waiting on it, and a file larger than the
// caller allows is not read into memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace dativa {

enum class FalhaArquivoRegular { Nenhuma, Ilegivel, Grande };

// The bytes of the file. Nothing when it cannot be opened or read or is no regular file
// (`Ilegivel`), or holds more than `maximo` bytes (`Grande`).
std::optional<std::string> LeArquivoRegular(const std::string& caminho, size_t maximo,
                                            FalhaArquivoRegular& falha);

}  // namespace dativa
