/*
 * Tests the language pack: CarregaIdioma loads it, the language variables decide whether it
 * applies, and Texto is then compared with TextoOriginal and TextoIngles. The fixture saves the
 * four variables before each test and puts them back, with the built-in texts, afterwards, so a
 * test that loads English leaves nothing to the next. The checks cover which entries are replaced,
 * exact texts, format strings, blanks at joined ends, heading columns, file filter patterns,
 * unique access keys and the order in which the variables decide. A final test opens the pack with
 * dlopen and calls its exported C functions directly.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FormatoData.h"
#include "Textos.h"
#include "TextosIngles.h"

namespace dativa {
namespace {

// TheUsersLanguageDecides shows how these rank: DATIVA_IDIOMA beats LC_ALL, LC_ALL beats
// LC_MESSAGES, and LC_MESSAGES beats LANG.
const char* const kVariaveis[] = {"DATIVA_IDIOMA", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the language variables for one test and puts the caller's back afterwards, together
// with the built-in texts.
class PacoteIdiomaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only variables set at the start are saved; one that was unset has no entry, and TearDown
        // removes it again.
        for (const char* nome : kVariaveis)
            if (const char* valor = std::getenv(nome)) salvas_[nome] = valor;
    }
    void TearDown() override {
        for (const char* nome : kVariaveis) {
            const auto salva = salvas_.find(nome);
            if (salva == salvas_.end())
                unsetenv(nome);
            else
                setenv(nome, salva->second.c_str(), 1);
        }
        // Loading the pack replaced the built-in texts; without this the next test would start in
        // English.
        RestauraTextos();
    }

    // Only the given variables are set; the other language variables are removed.
    static void Ambiente(const std::vector<std::pair<const char*, const char*>>& valores) {
        // Everything is unset first, so a variable left over from the caller's shell cannot decide
        // the language.
        for (const char* nome : kVariaveis)
            unsetenv(nome);
        for (const auto& [nome, valor] : valores)
            setenv(nome, valor, 1);
    }

    static void CarregaIngles() {
        Ambiente({{"DATIVA_IDIOMA", "en"}});
        // Every test that needs English goes through this, with DATIVA_IDIOMA as the only language
        // variable.
        ASSERT_TRUE(CarregaIdioma(PACOTE_IDIOMA));
    }

private:
    std::map<std::string, std::string> salvas_;
};

// Entries whose English is the Portuguese text: units the configuration dialogs match against
// the logger's stored unit, names (ports, the logger), and words both languages share.
const std::set<int> kIguaisAoPortugues = {43,  47,  54,  55,  56,  57,  87,  112, 128, 131,
                                          132, 133, 134, 180, 181, 182, 185, 284, 290};

TEST_F(PacoteIdiomaTest, EnglishReplacesEveryTranslatableEntryAndNoConsoleEntry) {
    CarregaIngles();
    // Entries below kPrimeiroTextoTraduzivel belong to the console and must come out unchanged.
    for (int n = 0; n < kPrimeiroTextoTraduzivel; ++n)
        EXPECT_EQ(Texto(n), TextoOriginal(n)) << n;
    for (int n = kPrimeiroTextoTraduzivel; n < NumeroTextos(); ++n) {
        // Through Windows-1252 and back without a character lost to "?".
        EXPECT_EQ(Texto(n), TextoIngles(n)) << n;
        EXPECT_FALSE(Texto(n).empty()) << n;
        // The listed entries must equal the Portuguese; every other entry must differ from it, so
        // an entry the pack left untranslated fails here.
        if (kIguaisAoPortugues.contains(n))
            EXPECT_EQ(Texto(n), TextoOriginal(n)) << n;
        else
            EXPECT_NE(Texto(n), TextoOriginal(n)) << n;
    }
}

TEST_F(PacoteIdiomaTest, EnglishTextsAreExact) {
    CarregaIngles();
    const struct {
        int numero;
        const char* texto;
    } casos[] = {
        {27, "&File"},
        {45, "&General Parameters"},
        {88, "&Cancel"},
        {132, "m³/h"},
        {166, " - Chart"},
        {194, "dddd, mmmm d"},
        {242, "Not enough memory. Please restart Dativa II."},
        {251, "Dativa II files (*.dtv)|*.dtv|Dativa II junction files (*.djn)|*.djn"},
        {260, "Do you want to save the chart \""},
        {263, "Communication library start-up failed. Error: %4xh."},
        {264, "en"},
        {265, "Sunday"},
        {283, "December"},
        {316, "shows this help and exits"},
        {346, "unknown command: "},
        {380, " of "},
        {384, "No port open"},
        {393,
         "The Tessel's clock only holds dates from 01/01/2000 00:00:00 to 07/02/2136 06:28:15."},
    };
    // The expected texts are compared whole, blanks and access-key "&" included.
    for (const auto& c : casos)
        EXPECT_EQ(Texto(c.numero), c.texto) << c.numero;
    // The two-argument form addresses an entry by group and position: group 1, position 0 gives
    // the text of 27, and group 12, position 30 that of 242.
    EXPECT_EQ(Texto(1, 0), "&File");
    EXPECT_EQ(Texto(12, 30), Texto(242));
}

TEST_F(PacoteIdiomaTest, FormatTextsStillFormat) {
    CarregaIngles();

    char mensagem[200];
    // "%4x" pads to four characters, so 0x2F prints as two blanks followed by "2f", and the
    // message ends in "Error:   2fh.".
    std::snprintf(mensagem, sizeof mensagem, Texto(263).c_str(), 0x2Fu);
    EXPECT_STREQ(mensagem, "Communication library start-up failed. Error:   2fh.");

    // The information window's long form: 194, 195, the year, 196, the time.
    FormatoPrograma fp;
    fp.nomesDia = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    fp.nomesMes = {"January", "February", "March",     "April",   "May",      "June",
                   "July",    "August",   "September", "October", "November", "December"};
    const DataHora momento = CodificaData(2024, 3, 4) + CodificaHora(14, 30, 5);
    // The expected string shows how the English pieces fit: 194 gives the weekday, month and day,
    // 195 must be ", ", and 196 must be " at ".
    EXPECT_EQ(FormataDataHora(Texto(194), momento, fp) + Texto(195) +
                  FormataDataHora("yyyy", momento, fp) + Texto(196) +
                  FormataDataHora("hh:nn:ss", momento, fp),
              "Monday, March 4, 2024 at 14:30:05");
}

// The blanks (and the quote of 260) at the ends of a text the program joins with others.
std::pair<std::string, std::string> Pontas(const std::string& texto) {
    // Leading blanks only; a quote at the start does not count.
    const auto inicio = texto.find_first_not_of(' ');
    // Trailing blanks and quotes together, so the closing quote of 260 stays with its blank: the
    // English text gives {"", " \""}.
    const auto fim = texto.find_last_not_of(" \"");
    // A text made only of blanks or quotes is returned whole in both places.
    if (inicio == std::string::npos || fim == std::string::npos) return {texto, texto};
    // For " - Chart" the first non-blank is at index 1, giving {" ", ""}.
    return {texto.substr(0, inicio), texto.substr(fim + 1)};
}

TEST_F(PacoteIdiomaTest, JoinedTextsKeepTheirBlanks) {
    CarregaIngles();
    // 195 is left out: English puts the year after ", " (see FormatTextsStillFormat).
    const int juntados[] = {139, 160, 161, 162, 164, 165, 166, 168, 169, 170,
                            171, 175, 176, 183, 184, 185, 196, 197, 204, 205,
                            206, 209, 239, 260, 261, 302, 304, 305, 312, 313};
    // Matching the Portuguese ends keeps joined messages spaced as the program expects.
    for (const int n : juntados)
        EXPECT_EQ(Pontas(Texto(n)), Pontas(TextoOriginal(n))) << n;
}

// The column where each field of a heading starts; fields are parted by two blanks or more.
std::vector<std::size_t> Colunas(const std::string& cabecalho) {
    std::vector<std::size_t> colunas;
    for (std::size_t i = 0; i < cabecalho.size(); ++i) {
        // Index 1 never starts a field, because it needs either i == 0 or two blanks before it; a
        // single blank keeps a field together.
        const bool apos_espaco = i == 0 || (i >= 2 && cabecalho.compare(i - 2, 2, "  ") == 0);
        // For "Nome  Valor" the result is {0, 6}: 'N' at 0, then 'V' after the two blanks at 4 and
        // 5.
        if (cabecalho[i] != ' ' && apos_espaco) colunas.push_back(i);
    }
    return colunas;
}

// One byte per character, so that columns count characters as the program pads them.
std::string SemAcentos(const std::string& utf8) {
    std::string texto;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = utf8[i];
        // UTF-8 continuation bytes (10xxxxxx) are dropped and each multi-byte lead becomes 'x', so
        // a two-byte accented letter counts as one column, as in the padded output.
        if ((c & 0xC0) != 0x80) texto += c < 0x80 ? static_cast<char>(c) : 'x';
    }
    return texto;
}

TEST_F(PacoteIdiomaTest, ColumnHeadingsKeepTheirColumns) {
    CarregaIngles();
    // 230 and 231 are joined into one export heading, so their columns are compared across the
    // join.
    const std::string exportacao_pt = TextoOriginal(230) + std::string(TextoOriginal(231));
    EXPECT_EQ(Colunas(Texto(230) + Texto(231)), Colunas(SemAcentos(exportacao_pt)));
    EXPECT_EQ(Colunas(Texto(238)), Colunas(SemAcentos(TextoOriginal(238))));
    // Trailing blanks of 238 must match as well, since its columns alone ignore what follows the
    // last field.
    EXPECT_EQ(Pontas(Texto(238)).second, Pontas(TextoOriginal(238)).second);
}

TEST_F(PacoteIdiomaTest, FileFiltersKeepTheirPatterns) {
    CarregaIngles();
    const auto campos = [](const std::string& filtro) {
        std::vector<std::string> partes;
        std::size_t inicio = 0;
        // Splits on every '|': "a|b" gives {"a", "b"}, and a trailing '|' gives an empty last
        // part.
        for (std::size_t barra; (barra = filtro.find('|', inicio)) != std::string::npos;
             inicio = barra + 1)
            partes.push_back(filtro.substr(inicio, barra - inicio));
        partes.push_back(filtro.substr(inicio));
        return partes;
    };
    for (const int n : {251, 253, 255, 257}) {
        const auto ingles = campos(Texto(n));
        const auto portugues = campos(TextoOriginal(n));
        // Both texts must have as many parts before any pair is compared index by index.
        ASSERT_EQ(ingles.size(), portugues.size()) << n;
        // Odd-indexed parts are the patterns the file dialog matches and must stay untranslated.
        for (std::size_t i = 1; i < ingles.size(); i += 2)
            EXPECT_EQ(ingles[i], portugues[i]) << n;
        // Each even-indexed name must show its pattern in parentheses, as "Dativa II files
        // (*.dtv)" does.
        for (std::size_t i = 0; i < ingles.size(); i += 2)  // the pattern shown in the name
            EXPECT_NE(ingles[i].find("(" + ingles[i + 1] + ")"), std::string::npos) << n;
    }
}

// The access key of a caption: the character after its one "&".
std::optional<char> Tecla(const std::string& legenda) {
    const auto e = legenda.find('&');
    // No key when there is no "&", when "&" is the last character, or when a second "&" follows.
    if (e == std::string::npos || e + 1 >= legenda.size() ||
        legenda.find('&', e + 1) != legenda.npos)
        return std::nullopt;
    // Lowercased so that "&File" and "&file" count as the same key; "&Cancel" gives 'c'.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(legenda[e + 1])));
}

TEST_F(PacoteIdiomaTest, AccessKeysDoNotClashWithinAMenuOrDialog) {
    CarregaIngles();
    const struct {
        const char* onde;
        std::vector<int> legendas;
        std::set<char> outras;  // keys of captions that are not in the table
    } casos[] = {
        {"menu bar", {27, 34, 36, 47, 53, 58, 66}, {}},
        {"File", {28, 29, 30, 31, 32, 33}, {}},
        {"View", {37, 38, 44, 45, 46}, {}},
        {"Chart Properties", {39, 40, 41, 42, 43}, {}},
        {"Tessel", {48, 49, 50, 51, 52}, {}},
        {"Port", {54, 55, 56, 57}, {}},
        {"Window", {59, 60, 61, 62, 63, 64, 65}, {}},
        {"Help", {67, 68}, {}},
        {"configuration and zoom dialogs", {88, 89}, {'o'}},  // "&OK"
        {"formula dialog", {149, 150, 151, 89}, {}},
    };
    for (const auto& c : casos) {
        // Keys of captions outside the table are taken from the start, so "&OK" reserves 'o'
        // before 88 and 89 are checked.
        std::set<char> teclas = c.outras;
        for (const int n : c.legendas) {
            const auto tecla = Tecla(Texto(n));
            ASSERT_TRUE(tecla) << c.onde << ": " << Texto(n);
            // insert fails on a key already seen, which is the clash the test looks for.
            EXPECT_TRUE(teclas.insert(*tecla).second) << c.onde << ": " << Texto(n);
        }
    }
}

// The cases show the ranking plus two rules: an empty value is skipped, so LC_ALL="" or
// DATIVA_IDIOMA="" lets LANG decide; and only values starting with "en" select English, so C,
// POSIX, C.UTF-8 and "eng" stay Portuguese.
TEST_F(PacoteIdiomaTest, TheUsersLanguageDecides) {
    const struct {
        std::vector<std::pair<const char*, const char*>> ambiente;
        bool ingles;
    } casos[] = {
        {{}, false},
        {{{"LANG", "en_US.UTF-8"}}, true},
        {{{"LANG", "en"}}, true},
        {{{"LANG", "pt_BR.UTF-8"}}, false},
        {{{"LANG", "C"}}, false},
        {{{"LANG", "POSIX"}}, false},
        {{{"LANG", "C.UTF-8"}}, false},
        {{{"LANG", "eng"}}, false},
        {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "pt_BR.UTF-8"}}, true},
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "en_GB"}, {"LANG", "en_US.UTF-8"}}, false},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "pt_BR.UTF-8"}}, true},
        {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, true},
        {{{"DATIVA_IDIOMA", "en"}, {"LANG", "pt_BR.UTF-8"}}, true},
        {{{"DATIVA_IDIOMA", "en"}, {"LC_ALL", "C"}}, true},
        {{{"DATIVA_IDIOMA", "pt"}, {"LANG", "en_US.UTF-8"}}, false},
        {{{"DATIVA_IDIOMA", ""}, {"LANG", "en_US.UTF-8"}}, true},
    };
    for (const auto& c : casos) {
        std::string descricao;
        for (const auto& [nome, valor] : c.ambiente)
            descricao += std::string(nome) + "=" + valor + " ";
        Ambiente(c.ambiente);
        // Loading must succeed for Portuguese too; only the texts differ.
        ASSERT_TRUE(CarregaIdioma(PACOTE_IDIOMA)) << descricao;
        for (int n = 0; n < NumeroTextos(); ++n)
            EXPECT_EQ(Texto(n),
                      c.ingles && n >= kPrimeiroTextoTraduzivel ? TextoIngles(n) : TextoOriginal(n))
                << descricao << n;
        // Restoring between cases keeps English from one case out of the next.
        RestauraTextos();
    }
}

using FuncaoGetStr = const char* (*)(int, unsigned char);
using FuncaoGetStrExtra = const char* (*)(int);

TEST_F(PacoteIdiomaTest, PackAnswersOnlyForItsEntriesAndExportsNothingElse) {
    Ambiente({{"LANG", "pt_BR.UTF-8"}});
    // The pack is opened directly so its C entry points can be called without the program's
    // loader.
    void* pacote = dlopen(PACOTE_IDIOMA, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(pacote, nullptr) << dlerror();
    const auto getStr = reinterpret_cast<FuncaoGetStr>(dlsym(pacote, "GetStr"));
    ASSERT_NE(getStr, nullptr);

    // Group and position pairs outside the pack's table answer null rather than some other entry.
    const std::pair<int, int> fora[] = {{0, 1},  {13, 1}, {-1, 1},  {1, 0},
                                        {1, 43}, {4, 3},  {12, 53}, {12, 255}};
    for (const auto& [grupo, posicao] : fora)
        EXPECT_EQ(getStr(grupo, static_cast<unsigned char>(posicao)), nullptr)
            << grupo << "," << posicao;
    EXPECT_STREQ(getStr(1, 1), "&Arquivo");
    EXPECT_STREQ(getStr(12, 52),
                 "Falha na tentativa de inicializa\xE7\xE3o da Biblioteca de "
                 "Comunica\xE7\xE3o. Erro: %4xh.");
    // The same pointer on both calls shows the pack returns its own storage.
    EXPECT_EQ(getStr(1, 1), getStr(1, 1));  // the pack's own storage, not a copy per call

    // The program's own texts: nothing in Portuguese, where the program has them already.
    const auto getStrExtra = reinterpret_cast<FuncaoGetStrExtra>(dlsym(pacote, "GetStrExtra"));
    ASSERT_NE(getStrExtra, nullptr);
    EXPECT_EQ(getStrExtra(kPrimeiroTextoExtra), nullptr);

    // The pack is already open, yet it answers in English after this, so it does not read the
    // language only once at load.
    setenv("DATIVA_IDIOMA", "en", 1);
    EXPECT_STREQ(getStr(1, 1), "&File");
    EXPECT_STREQ(getStr(3, 43), "m\xB3/h");  // Windows-1252 in English too
    EXPECT_STREQ(getStrExtra(274), "March");
    // Indexes out of range, and ones below the extra entries, answer null.
    for (const int n : {-1, 0, 263, NumeroTextos(), 100000})
        EXPECT_EQ(getStrExtra(n), nullptr) << n;

    // The program's C++ text functions must not be visible through the pack.
    EXPECT_EQ(dlsym(pacote, "_ZN6dativa13TextoOriginalEi"), nullptr);
    EXPECT_EQ(dlsym(pacote, "_ZN6dativa11TextoInglesEi"), nullptr);
    EXPECT_EQ(dlsym(pacote, "_ZN6dativa12IdiomaInglesEv"), nullptr);
    dlclose(pacote);
}

}  // namespace
}  // namespace dativa
