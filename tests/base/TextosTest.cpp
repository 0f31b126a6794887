/*
 * Tests the numbered text table: the console entries below kPrimeiroTextoTraduzivel, which cannot
 * be replaced, the twelve translatable groups, and the program's own texts from
 * kPrimeiroTextoExtra on. Entries are read by number or by group and zero-based position, both
 * from the same storage. They are replaced one at a time with SubstituiTexto or all together by a
 * language-pack shared library loaded with CarregaIdioma. RestauraTextos puts back the built-in
 * Portuguese, and the fixture calls it after every test because the table is global.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "Textos.h"

namespace dativa {
namespace {

class TextosTest : public ::testing::Test {
protected:
    void TearDown() override { RestauraTextos(); }
};

// The group sizes must add up to the translatable span. Group 12 starts at 212 and its last
// position is 51, so the extra texts begin at 264. Group numbers outside 1 to 12 give -1.
TEST_F(TextosTest, GroupsFollowTheConsoleEntriesAndEndAtTheLastEntry) {
    EXPECT_EQ(std::accumulate(kTamanhoGrupo.begin(), kTamanhoGrupo.end(), 0),
              kPrimeiroTextoExtra - kPrimeiroTextoTraduzivel);
    EXPECT_GE(NumeroTextos(), kPrimeiroTextoExtra);
    const int primeiros[] = {27, 69, 90, 139, 141, 148, 166, 175, 183, 203, 210, 212};
    for (int g = 1; g <= kNumeroGrupos; ++g)
        EXPECT_EQ(PrimeiroTextoDoGrupo(g), primeiros[g - 1]);
    EXPECT_EQ(PrimeiroTextoDoGrupo(0), -1);
    EXPECT_EQ(PrimeiroTextoDoGrupo(13), -1);
}

// The two lookups are compared by address, so a group position is an index into the one table
// rather than a copy.
TEST_F(TextosTest, EveryEntryIsThereOnceAndReadsTheSameByGroup) {
    for (int n = 0; n < NumeroTextos(); ++n) {
        EXPECT_EQ(Texto(n), TextoOriginal(n)) << n;
        EXPECT_FALSE(Texto(n).empty()) << n;
    }
    for (int g = 1; g <= kNumeroGrupos; ++g)
        for (int p = 0; p < kTamanhoGrupo[g - 1]; ++p)
            EXPECT_EQ(&Texto(g, p), &Texto(PrimeiroTextoDoGrupo(g) + p)) << g << "," << p;
}

// Entries from 264 on are the program's own texts: a locale name, the weekdays from 265 (domingo)
// to 271 (sábado), and the months from 272 to 283.
TEST_F(TextosTest, BuiltInTextsAreExact) {
    const struct {
        int numero;
        const char* texto;
    } casos[] = {
        {0, "A rotina foi executada com sucesso."},
        {7,
         "Leitura do status e das primeiras aquisições na E2PROM externa a partir do endereço "
         "MemAdd (word) do Tessel de endereço DevAdd.  O número de aquisições lidas é "
         "determinado pelo próprio Tessel."},
        {26, "function bPolling(DevAdd:DWORD) : BYTE;"},
        {27, "&Arquivo"},
        {37, "G&ráfico"},
        {45, "&Parâmetros &Gerais"},
        {68, "&Sobre"},
        {89, "&Ajuda"},
        {132, "m³/h"},
        {133, "ºC"},
        {139, "Versão "},
        {161, " é necessário selecionar "},
        {194, "dddd, d \"de\" mmmm"},
        {221, "Data Inválida."},
        {230, "Nr. Registro          Horário           Data"},
        {238, "Nr. Registro    Horário           Data              Canal 1          Canal 2  "},
        {242, "Memória insuficiente. Reinicialize o Dativa II."},
        {251, "Arquivos Dativa II (*.dtv)|*.dtv|Arquivos Junção Dativa II (*.djn)|*.djn"},
        {260, "Deseja salvar o gráfico \""},
        {263, "Falha na tentativa de inicialização da Biblioteca de Comunicação. Erro: %4xh."},
        {264, "pt_BR"},
        {265, "domingo"},
        {271, "sábado"},
        {272, "janeiro"},
        {283, "dezembro"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Texto(c.numero), c.texto) << c.numero;
    EXPECT_FALSE(Texto(140).empty());  // the maker's line
}

// The numbers trace as follows: (2, 20) is 69 + 20 = 89, and (12, 30) is 212 + 30 = 242.
TEST_F(TextosTest, GroupLookupCountsPositionsFromZero) {
    EXPECT_EQ(Texto(1, 0), "&Arquivo");
    EXPECT_EQ(Texto(2, 20), "&Ajuda");
    EXPECT_EQ(Texto(12, 30), "Memória insuficiente. Reinicialize o Dativa II.");
    EXPECT_EQ(Texto(12, 51), Texto(263));
}

// Group 1 holds 69 − 27 = 42 entries and group 4 holds 141 − 139 = 2, so positions 42 and 2 fall
// past their ends.
TEST_F(TextosTest, UnknownEntriesGiveAnEmptyText) {
    const int numeros[] = {-1, NumeroTextos(), 100000};
    for (const int n : numeros)
        EXPECT_EQ(Texto(n), "") << n;
    const int grupoPosicao[][2] = {{0, 0}, {13, 0}, {1, -1}, {1, 42}, {4, 2}, {12, 52}};
    for (const auto& gp : grupoPosicao)
        EXPECT_EQ(Texto(gp[0], gp[1]), "") << gp[0] << "," << gp[1];
}

// Entries 0 to 26 and numbers past the end are refused and left as they were.
TEST_F(TextosTest, ReplacingSparesTheConsoleEntriesAndRestoringPutsEverythingBack) {
    EXPECT_FALSE(SubstituiTexto(0, "x"));
    EXPECT_FALSE(SubstituiTexto(26, "x"));
    EXPECT_FALSE(SubstituiTexto(NumeroTextos(), "x"));
    EXPECT_EQ(Texto(26), "function bPolling(DevAdd:DWORD) : BYTE;");

    EXPECT_TRUE(SubstituiTexto(27, "&File"));
    EXPECT_EQ(Texto(1, 0), "&File");
    RestauraTextos();
    EXPECT_EQ(Texto(27), "&Arquivo");
}

// The test pack answers "#" plus the order of each call, so entry n reading "#(n − 27)" shows that
// every group entry is asked for once, group by group in position order. The pack's positions
// count from 1: its group 3, position 44 lands on 90 + 43 = 133, and its group 7, position 2 lands
// on 167.
TEST_F(TextosTest, LanguagePackReplacesEveryGroupEntryInOrder) {
    ASSERT_TRUE(CarregaIdioma(PACOTE_IDIOMA_TESTE));

    EXPECT_EQ(Texto(27), "&File");
    EXPECT_EQ(Texto(242), "Not enough memory. Restart Dativa II.");
    EXPECT_EQ(Texto(133), "Temp. € ção º");  // Windows-1252 bytes arrive as UTF-8
    EXPECT_EQ(Texto(167), "");               // a null text leaves the entry empty
    for (int n = kPrimeiroTextoTraduzivel; n < kPrimeiroTextoExtra; ++n) {
        if (n == 27 || n == 242 || n == 133 || n == 167) continue;
        EXPECT_EQ(Texto(n), "#" + std::to_string(n - kPrimeiroTextoTraduzivel)) << n;
    }
    // A pack never touches the console entries.
    for (int n = 0; n < kPrimeiroTextoTraduzivel; ++n)
        EXPECT_EQ(Texto(n), TextoOriginal(n)) << n;

    RestauraTextos();
    EXPECT_EQ(Texto(27), "&Arquivo");
}

// The program's own texts after the groups: what the pack gives replaces them; a null or empty
// text, or a pack from before they existed, leaves them Portuguese, never empty.
TEST_F(TextosTest, ProgramsOwnTextsTakeOnlyWhatThePackGives) {
    // The same checks run with a pack that gives extra texts and with one that has none.
    const struct {
        const char* pacote;
        const char* domingo;
    } casos[] = {{PACOTE_IDIOMA_TESTE, "Sunday"}, {PACOTE_SEM_EXTRAS, "domingo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pacote);
        ASSERT_TRUE(CarregaIdioma(c.pacote));
        EXPECT_EQ(Texto(27), "&File");
        EXPECT_EQ(Texto(265), c.domingo);
        // Entry 266 gets an empty text and the rest get null, so from 266 on each entry keeps its
        // Portuguese.
        for (int n = 266; n < NumeroTextos(); ++n)
            EXPECT_EQ(Texto(n), TextoOriginal(n)) << n;
        RestauraTextos();
    }
}

// The paths cover a library without GetStr, a missing file, a bare name the loader cannot find,
// and a text file named like a library. Each load must fail and leave every entry as built in.
TEST_F(TextosTest, UnusablePackReplacesNothing) {
    const auto texto = std::filesystem::temp_directory_path() / "app_nao_e_biblioteca.so";
    std::ofstream(texto) << "not a shared library";
    const std::filesystem::path caminhos[] = {PACOTE_SEM_GETSTR, "/nonexistent/libTEXTPACK_II.so",
                                              "libNoSuchPack_II.so", texto};
    for (const auto& caminho : caminhos) {
        EXPECT_FALSE(CarregaIdioma(caminho)) << caminho;
        for (int n = 0; n < NumeroTextos(); ++n)
            ASSERT_EQ(Texto(n), TextoOriginal(n)) << caminho;
    }
    std::filesystem::remove(texto);
}

// The executable's folder is read from /proc/self/exe. The last place is the bare name, which
// leaves the search to the dynamic loader.
TEST_F(TextosTest, PackIsLookedForBesideTheProgramThenInLibThenOnTheLibraryPath) {
    const auto programa = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const auto locais = LocaisPacoteIdioma();
    ASSERT_EQ(locais.size(), 4u);
    EXPECT_EQ(locais[0], programa / "libTEXTPACK_II.so");
    EXPECT_EQ(locais[1], (programa.parent_path() / "lib" / "libTEXTPACK_II.so"));
    // An installation keeps the program's libraries in a folder of their own.
    EXPECT_EQ(locais[2], (programa.parent_path() / "lib" / "dativa" / "libTEXTPACK_II.so"));
    EXPECT_EQ(locais[3], "libTEXTPACK_II.so");
}

}  // namespace
}  // namespace dativa
