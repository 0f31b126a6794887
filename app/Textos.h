// The text table: every caption, hint, label and message of the windows, 264 numbered texts in
// UTF-8. The program carries the Brazilian Portuguese texts; an optional language pack,
// libTEXTPACK_II.so, replaces entries 27 to 263 at start-up. Entries 0 to 26 belong to the
// diagnostic console and are never replaced.
//
// The entries after 26 form twelve language groups laid one after another. The language pack
// addresses them by group and position counted from 1; the program by group and position
// counted from 0.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace dativa {

inline constexpr int kNumeroTextos = 264;
inline constexpr int kPrimeiroTextoTraduzivel = 27;
inline constexpr int kNumeroGrupos = 12;
inline constexpr std::array<int, kNumeroGrupos> kTamanhoGrupo = {42, 21, 49, 2, 7, 18,
                                                                 9,  8,  20, 7, 2, 52};

// Entry number of position 0 of a group (1..12); -1 for another group.
int PrimeiroTextoDoGrupo(int grupo);

// The entry as it stands now. An unknown number, group or position gives an empty text.
const std::string& Texto(int numero);
const std::string& Texto(int grupo, int posicao);  // group 1..12, position from 0

// The built-in text of an entry; empty for an unknown number.
const char* TextoOriginal(int numero);

// Replaces one entry; false, and nothing changed, for entries 0..26 and unknown numbers.
bool SubstituiTexto(int numero, std::string texto);
// Puts every entry back to its built-in text.
void RestauraTextos();

// Where the language pack is looked for, in order: beside the executable, in ../lib beside
// it, then by bare name on the system's library path.
std::vector<std::filesystem::path> LocaisPacoteIdioma();

// Loads the language pack from the first of those places that loads and replaces entries 27
// to 263 with its texts (Windows-1252, converted to UTF-8; a null text leaves the entry
// empty). A missing pack, or one without "GetStr", replaces nothing and says nothing: the
// result tells whether the texts were replaced. The pack is released again in every case.
bool CarregaIdioma();
// The same with one given library file.
bool CarregaIdioma(const std::filesystem::path& biblioteca);

}  // namespace dativa
