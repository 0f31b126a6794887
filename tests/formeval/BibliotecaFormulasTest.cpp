// The program's binding to the formula library: present, missing, or without its calls.
#include <gtest/gtest.h>

#include <string>

#include "BibliotecaFormulas.h"
#include "FormatoData.h"
#include "Simulador.h"

namespace {

using dativa::BibliotecaFormulas;

// Returns the first formula the library lists, recording a test failure when there is no list or
// it is empty, and falls back to a zero-filled FORMULA so the calling test can still run.
FORMULA Primeira(const BibliotecaFormulas& b) {
    const auto lista = b.Lista();
    EXPECT_TRUE(lista && !lista->empty());
    return lista && !lista->empty() ? lista->front() : FORMULA{};
}

TEST(BibliotecaFormulas, ListsTheLibrarysFormulasInOrder) {
    const auto lista = BibliotecaFormulas(BIBLIOTECA_FORMULAS).Lista();
    ASSERT_TRUE(lista);
    // Each entry's Indice must match its position, from 0 to 9, because callers pick formulas by
    // that position.
    ASSERT_EQ(lista->size(), 10u);
    for (size_t i = 0; i < lista->size(); ++i)
        EXPECT_EQ((*lista)[i].Indice, static_cast<int32_t>(i));
    EXPECT_EQ(dativa::TextoFormula((*lista)[0].Nome), "Média");
    EXPECT_EQ(dativa::TextoFormula((*lista)[7].Nome), "Diferença entre canais");
    EXPECT_EQ(dativa::TextoFormula((*lista)[9].Nome), "Temperatura cinética média");
}

TEST(BibliotecaFormulas, CalculatesThroughTheLibrary) {
    const BibliotecaFormulas b(BIBLIOTECA_FORMULAS);
    FORMULA media = Primeira(b);
    media.Canais = 2;
    // With Canais set to 2 the mean uses the second value of each reading: (1 + 2 + 6) / 3 = 3.
    const std::vector<VALOR_FORMULA> v = {{0, 1, 38000}, {0, 2, 38000.1}, {0, 6, 38000.2}};
    EXPECT_EQ(b.Calcula(media, v), 3);
    // An empty list of readings gives 0, not a division by zero.
    EXPECT_EQ(b.Calcula(media, {}), 0);
}

TEST(BibliotecaFormulas, MissingLibraryListsNothingAndCalculatesZero) {
    teste::PastaTemporaria vazia;
    // The path is inside a freshly made empty folder, so the library file cannot be found there.
    const BibliotecaFormulas ausente(vazia / "libFORMEVAL_II.so");
    EXPECT_FALSE(ausente.Lista());
    // The record is taken from the real library, because a missing one has no formulas to hand
    // out.
    FORMULA media = Primeira(BibliotecaFormulas(BIBLIOTECA_FORMULAS));
    media.Canais = 1;
    EXPECT_EQ(ausente.Calcula(media, {{4, 0, 38000}}), 0);
}

TEST(BibliotecaFormulas, LibraryWithoutTheCallsOffersNoFormulas) {
    // The language pack loads but has none of the three calls.
    const BibliotecaFormulas outra(PACOTE_IDIOMA);
    const auto lista = outra.Lista();
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->empty());
    EXPECT_EQ(outra.Calcula(FORMULA{}, {{4, 0, 38000}}), 0);
}

TEST(BibliotecaFormulas, ShortTextsCrossInWindows1252) {
    TEXTO_CURTO t;
    struct Caso {
        std::string utf8, bytes, volta;
    };
    // DefineTextoFormula stores Windows-1252 bytes and their length, writes '?' for a character
    // with no such byte, and keeps at most 255 bytes; TextoFormula turns the stored bytes back
    // into UTF-8.
    const Caso casos[] = {
        {"m³/h", "m\xB3/h", "m³/h"},
        {"€ 5", "\x80 5", "€ 5"},
        {"ĉu", "?u", "?u"},  // no Windows-1252 form
        {"", "", ""},
        {std::string(300, 'x'), std::string(255, 'x'), std::string(255, 'x')},
    };
    for (const auto& c : casos) {
        dativa::DefineTextoFormula(t, c.utf8);
        EXPECT_EQ(std::string(t.Texto, t.Tamanho), c.bytes);
        EXPECT_EQ(dativa::TextoFormula(t), c.volta);
    }
}

TEST(BibliotecaFormulas, ResultTitleIsNameResultAndUnit) {
    // The decimal separator is shared by the whole program, so it is saved here and put back at
    // the end of the test.
    const char separador = dativa::Formato().separadorDecimal;
    dativa::Formato().separadorDecimal = ',';
    FORMULA f{};
    dativa::DefineTextoFormula(f.NomeApresentado, "Volume");
    dativa::DefineTextoFormula(f.Unidade, "m³");
    // The number is padded on the left to eight characters: 275.004 becomes "  275,00". The longer
    // -1234567.891 becomes "-1234567,89" with no padding and nothing cut off.
    EXPECT_EQ(dativa::TituloResultado(f, 275.004L), "Volume:   275,00 m³");
    EXPECT_EQ(dativa::TituloResultado(f, -1234567.891L), "Volume: -1234567,89 m³");
    dativa::Formato().separadorDecimal = separador;
}

}  // namespace
