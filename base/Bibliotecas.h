// Where the program looks for the libraries it loads at run time (the communication library,
// the language pack, the formula library): next to the executable, in ../lib beside it (a build
// tree), in ../lib/dativa beside it (an installation), then on the system's library path.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dativa {

std::vector<std::filesystem::path> LocaisBiblioteca(const std::string& nome);
// The first of those that loads, or null.
void* CarregaBiblioteca(const std::string& nome);
// The file CarregaBiblioteca loads, or empty when none loads.
std::filesystem::path ArquivoBiblioteca(const std::string& nome);

}  // namespace dativa
