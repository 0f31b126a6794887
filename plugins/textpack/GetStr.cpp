// The language pack's two exports: the maker's "GetStr" for the twelve groups and "GetStrExtra"
// for the program's own texts after them. A language's text set is converted to Windows-1252 when
// it is first asked for and kept for as long as the pack stays loaded, so every call returns a
// pointer into it and nothing is allocated per call; the language not used is never converted.
#include <string>
#include <vector>

#include "Cp1252.h"
#include "Idioma.h"
#include "Textos.h"
#include "TextosIngles.h"

namespace {

using TabelaCp1252 = std::vector<std::string>;

TabelaCp1252 Converte(const char* (*texto)(int)) {
    TabelaCp1252 tabela(static_cast<size_t>(dativa::NumeroTextos()));
    for (int n = dativa::kPrimeiroTextoTraduzivel; n < dativa::NumeroTextos(); ++n)
        tabela[n] = dativa::utf8ToCp1252(texto(n));
    return tabela;
}

const TabelaCp1252& Portugues() {
    static const TabelaCp1252 tabela = Converte(dativa::TextoOriginal);
    return tabela;
}

const TabelaCp1252& Ingles() {
    static const TabelaCp1252 tabela = Converte(dativa::TextoIngles);
    return tabela;
}

// Entry number of (group, position from 1); -1 outside the twelve groups.
int Entrada(int grupo, int posicao) {
    if (grupo < 1 || grupo > dativa::kNumeroGrupos) return -1;
    if (posicao < 1 || posicao > dativa::kTamanhoGrupo[grupo - 1]) return -1;
    int numero = dativa::kPrimeiroTextoTraduzivel;
    for (int g = 1; g < grupo; ++g)
        numero += dativa::kTamanhoGrupo[g - 1];
    return numero + posicao - 1;
}

}  // namespace

// The text of group 1..12, position 1..size of the group, NUL-terminated Windows-1252; null for
// any other group or position. The text belongs to the pack.
extern "C" __attribute__((visibility("default"))) const char* GetStr(int grupo,
                                                                     unsigned char posicao) {
    const int numero = Entrada(grupo, posicao);
    if (numero < 0) return nullptr;
    return (dativa::IdiomaIngles() ? Ingles() : Portugues())[numero].c_str();
}

// The English text of an entry from 264 on, NUL-terminated Windows-1252; null in Portuguese, and
// for a number this pack does not have, so that the program keeps its own text. The text
// belongs to the pack.
extern "C" __attribute__((visibility("default"))) const char* GetStrExtra(int numero) {
    if (!dativa::IdiomaIngles()) return nullptr;
    if (numero < dativa::kPrimeiroTextoExtra || numero >= dativa::NumeroTextos()) return nullptr;
    const std::string& texto = Ingles()[numero];
    return texto.empty() ? nullptr : texto.c_str();
}
