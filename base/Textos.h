// The text table: every caption, hint, label and message of the windows, numbered texts in
// UTF-8. The program carries the Brazilian Portuguese texts; an optional language pack,
// libTEXTPACK_II.so, replaces them at start-up. Entries 0 to 26 belong to the diagnostic
// console and are never replaced.
//
// Entries 27 to 263 form the maker's twelve language groups laid one after another. The
// language pack addresses them by group and position counted from 1 ("GetStr"); the program by
// group and position counted from 0. The program's own texts follow from entry 264 on; the pack
// gives them by entry number ("GetStrExtra"), and an entry the pack does not give keeps its
// Portuguese text.
//
// Adding a text: one line at the end of the table in TabelaTextos.cpp, one line at the end of
// the English table in plugins/textpack/TextosIngles.cpp, and a named constant with its number
// where it is used.
#pragma once

#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace dativa {

inline constexpr int kPrimeiroTextoTraduzivel = 27;
inline constexpr int kNumeroGrupos = 12;
inline constexpr std::array<int, kNumeroGrupos> kTamanhoGrupo = {42, 21, 49, 2, 7, 18,
                                                                 9,  8,  20, 7, 2, 52};
// The first entry after the twelve groups.
inline constexpr int kPrimeiroTextoExtra = 264;
// That entry: the language of the texts as a locale name ("pt_BR", "en"), which Qt's own
// dialogs and the thousands separator follow.
inline constexpr int kIdiomaTextos = 264;

// The number of entries: the twelve groups' and the program's own texts after them.
int NumeroTextos();

// Entry number of position 0 of a group (1..12); -1 for another group.
int PrimeiroTextoDoGrupo(int grupo);

// The entry as it stands now. An unknown number, group or position gives an empty text.
const std::string& Texto(int numero);
const std::string& Texto(int grupo, int posicao);  // group 1..12, position from 0
// The entry with "%1", "%2", ... replaced by the values, in order; a value's own "%n" stays.
std::string TextoCom(int numero, std::initializer_list<std::string> valores);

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
// empty), and entries 264 onwards with those "GetStrExtra" gives (a null or empty text, or a
// pack without that export, keeps the Portuguese). A missing pack, or one without "GetStr",
// replaces nothing and says nothing: the result tells whether the texts were replaced. The
// pack is released again in every case.
bool CarregaIdioma();
// The same with one given library file.
bool CarregaIdioma(const std::filesystem::path& biblioteca);

}  // namespace dativa
