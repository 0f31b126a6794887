/*
 * Tests the settings-file reader and writer, and the functions built on them, against temporary
 * files. ArquivoIniTest makes a fresh temporary folder per test and points DATIVA_II_INI at a file
 * inside it. Afterwards it restores DATIVA_II_INI, XDG_CONFIG_HOME and HOME. Reads are checked for
 * case-blind names, trimming, quotes and the first of repeated sections. Writes are checked for
 * changing only one key's bytes, refusing names and values that would break lines or sections, and
 * leaving no stray files. AvisosIni hooks messages to check that unreadable or unwritable files
 * yield the defaults and a single warning.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "ArquivoColetas.h"
#include "ArquivoIni.h"
#include "Mensagem.h"

namespace dativa {
namespace {

namespace fs = std::filesystem;

// A settings file as people leave them: comments, blank lines, other programs' sections, mixed
// case, blanks around "=", quotes, a key before any section, a repeated section, a line with
// LF alone and Windows-1252 bytes.
const std::string kExemplo =
    "; settings of Dativa II\r\n"
    "SOLTA=fora de secao\r\n"
    "[Outra]\r\n"
    "PORTA=9\r\n"
    "\r\n"
    "[comunicacao]\r\n"
    "  Porta = 3  \r\n"
    "DEBUG=\"FALSE\"\n"
    "Titulo=Medi\xE7\xE3o \x80\r\n"
    "; PORTA=1\r\n"
    "\r\n"
    "[PORTAS]\r\n"
    "COM1=/dev/ttyUSB7\r\n"
    "COM2=\r\n"
    "COM3 = /dev/pts/4\r\n"
    "[COMUNICACAO]\r\n"
    "PORTA=4\r\n";

class ArquivoIniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the XXXXXX in place, so the string's own buffer is passed and
        // afterwards holds the new folder's name.
        std::string modelo = (fs::temp_directory_path() / "app_ini_XXXXXX").string();
        ASSERT_NE(mkdtemp(modelo.data()), nullptr);
        pasta_ = modelo;
        caminho_ = pasta_ / "DATIVA_II.INI";
        // Saves each variable, or its absence, so TearDown can set it back or unset it.
        for (const char* nome : {"DATIVA_II_INI", "XDG_CONFIG_HOME", "HOME"}) {
            const char* valor = getenv(nome);
            ambiente_.push_back({nome, valor ? std::optional<std::string>(valor) : std::nullopt});
        }
        // Every settings function that reads the environment now finds this test's file.
        setenv("DATIVA_II_INI", caminho_.c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [nome, valor] : ambiente_) {
            if (valor)
                setenv(nome.c_str(), valor->c_str(), 1);
            else
                unsetenv(nome.c_str());
        }
        fs::remove_all(pasta_);
    }

    void Escreve(const std::string& bytes) const {
        // Binary mode keeps CR LF and raw bytes exactly as given.
        std::ofstream(caminho_, std::ios::binary) << bytes;
    }
    std::string Conteudo() const {
        std::ifstream arquivo(caminho_, std::ios::binary);
        return {std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>()};
    }
    // Nothing but the settings file (and what the test put there) is left in the folder.
    int ArquivosNaPasta() const {
        // Counts entries directly in the folder; 1 means the settings file alone, so a write left
        // no temporary file behind.
        return static_cast<int>(std::distance(fs::directory_iterator(pasta_), {}));
    }

    fs::path pasta_;
    fs::path caminho_;
    std::vector<std::pair<std::string, std::optional<std::string>>> ambiente_;
};

TEST_F(ArquivoIniTest, ReadsKeysAsPrivateProfileFilesDo) {
    Escreve(kExemplo);
    // Values are compared as text: the Windows-1252 bytes of TITULO here, and of NOVA below, are
    // converted on reading and writing.
    const ArquivoIni ini(caminho_);
    const struct {
        const char* secao;
        const char* chave;
        std::optional<std::string> valor;
    } casos[] = {
        {"COMUNICACAO", "PORTA", "3"},      // blanks trimmed, first of two sections
        {"Comunicacao", "porta", "3"},      // names without regard to case
        {"COMUNICACAO", "DEBUG", "FALSE"},  // quotes removed, LF alone accepted
        {"COMUNICACAO", "TITULO", "Medição €"},
        {"OUTRA", "PORTA", "9"},
        {"PORTAS", "COM2", ""},
        {"PORTAS", "COM3", "/dev/pts/4"},
        {"PORTAS", "COM4", std::nullopt},
        {"COMUNICACAO", "SOLTA", std::nullopt},  // before any section: in none
        {"NENHUMA", "PORTA", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ini.Le(c.secao, c.chave), c.valor) << c.secao << "/" << c.chave;
    // The three-argument Le gives the default for a missing key, and also for a file that does not
    // exist.
    EXPECT_EQ(ini.Le("PORTAS", "COM4", "padrao"), "padrao");
    EXPECT_EQ(ArquivoIni(pasta_ / "missing.ini").Le("COMUNICACAO", "PORTA", "2"), "2");
}

TEST_F(ArquivoIniTest, WritingOneKeyKeepsEveryOtherByte) {
    // Each case writes its file fresh, does one Grava, then compares every byte.
    const struct {
        const char* caso;
        std::string antes;
        const char* secao;
        const char* chave;
        const char* valor;
        std::string depois;
    } casos[] = {
        {"existing key keeps its spelling, blanks and line end", kExemplo, "COMUNICACAO", "PORTA",
         "1",
         [] {
             std::string s = kExemplo;
             // 13 is the length of "  Porta = 3  ": the name's case, its leading blanks and "= "
             // stay, while the value and its trailing blanks are replaced.
             return s.replace(s.find("  Porta = 3  "), 13, "  Porta = 1");
         }()},
        {"key with LF alone", kExemplo, "comunicacao", "debug", "TRUE",
         [] {
             std::string s = kExemplo;
             // 14 bytes cover DEBUG="FALSE" and its LF: the quotes go, and the LF-only ending
             // stays.
             return s.replace(s.find("DEBUG=\"FALSE\"\n"), 14, "DEBUG=TRUE\n");
         }()},
        {"new key goes after the section's last line, before its blank lines", kExemplo,
         "Comunicacao", "NOVA", "ção",
         [] {
             std::string s = kExemplo;
             // 11 is the length of "; PORTA=1\r\n". The new key goes into the first [comunicacao],
             // not the repeated section at the end, right after its last non-blank line, which is
             // a comment here. It is written with CR LF.
             return s.insert(s.find("; PORTA=1\r\n") + 11, "NOVA=\xE7\xE3o\r\n");
         }()},
        {"new key in the last section of a file without a final line end",
         "[A]\r\nX=1\r\n[B]\r\nY=2", "B", "Z", "3", "[A]\r\nX=1\r\n[B]\r\nY=2\r\nZ=3\r\n"},
        {"new key in an empty section", "[A]\r\n[B]\r\n", "A", "X", "1", "[A]\r\nX=1\r\n[B]\r\n"},
        {"new section at the end, apart from the last one", "[A]\nX=1", "PORTAS", "COM1",
         "/dev/ttyS9", "[A]\nX=1\r\n\r\n[PORTAS]\r\nCOM1=/dev/ttyS9\r\n"},
        {"empty value", "[A]\r\nX=1\r\n", "A", "X", "", "[A]\r\nX=\r\n"},
    };
    for (const auto& c : casos) {
        Escreve(c.antes);
        EXPECT_TRUE(ArquivoIni(caminho_).Grava(c.secao, c.chave, c.valor)) << c.caso;
        EXPECT_EQ(Conteudo(), c.depois) << c.caso;
        // Still one entry in the folder after each write: no temporary or backup file stays.
        EXPECT_EQ(ArquivosNaPasta(), 1) << c.caso;
    }
}

TEST_F(ArquivoIniTest, WritingCreatesAMissingFileAndItsFolder) {
    const auto caminho = pasta_ / "novo" / "pasta" / "DATIVA_II.INI";
    // Missing folders along the path are created, and a new file holds just the section and key
    // with CR LF.
    ASSERT_TRUE(ArquivoIni(caminho).Grava("COMUNICACAO", "PORTA", "3"));
    std::ifstream arquivo(caminho, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(arquivo), {}),
              "[COMUNICACAO]\r\nPORTA=3\r\n");
}

TEST_F(ArquivoIniTest, NamesAndValuesThatWouldBreakTheFileAreRefused) {
    Escreve(kExemplo);
    const struct {
        const char* secao;
        const char* chave;
        const char* valor;
    } casos[] = {
        {"COMUNICACAO", "PORTA", "1\r\n[OUTRA]"}, {"COMUNICACAO", "PORTA", "1\n"},
        {"COMUNICACAO", "PO=RTA", "1"},           {"COMUNICACAO", "", "1"},
        {"COMUNICACAO", ";PORTA", "1"},           {"COMUNICACAO", " PORTA", "1"},
        {"COMUN]ICACAO", "PORTA", "1"},           {"", "PORTA", "1"},
        {"COMUNICACAO\n", "PORTA", "1"},          {"COMUNICACAO", "[PORTA]", "1"},
    };
    for (const auto& c : casos) {
        EXPECT_FALSE(ArquivoIni(caminho_).Grava(c.secao, c.chave, c.valor))
            << c.secao << "/" << c.chave << "/" << c.valor;
        // ASSERT stops the loop at the first change, so later cases never read an altered file.
        ASSERT_EQ(Conteudo(), kExemplo);
    }
}

TEST_F(ArquivoIniTest, AFailedWriteLeavesNothingBehind) {
    Escreve("x");
    const auto impossivel = caminho_ / "DATIVA_II.INI";  // beneath a file, not a folder
    // Making the folder fails because a file sits where it would go; the existing file and folder
    // stay as they were.
    EXPECT_FALSE(ArquivoIni(impossivel).Grava("COMUNICACAO", "PORTA", "1"));
    EXPECT_EQ(Conteudo(), "x");
    EXPECT_EQ(ArquivosNaPasta(), 1);
}

TEST_F(ArquivoIniTest, WritingThroughALinkChangesTheFileItPointsTo) {
    Escreve("[COMUNICACAO]\r\nPORTA=2\r\n");
    const auto link = pasta_ / "link.ini";
    // Writing changes the target rather than the link: the link stays a link, and the file it
    // points to gets the value.
    fs::create_symlink(caminho_, link);
    ASSERT_TRUE(ArquivoIni(link).Grava("COMUNICACAO", "PORTA", "4"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Conteudo(), "[COMUNICACAO]\r\nPORTA=4\r\n");
}

TEST_F(ArquivoIniTest, PathComesFromTheEnvironment) {
    // Lookup order is DATIVA_II_INI, then XDG_CONFIG_HOME, then HOME/.config; an empty
    // XDG_CONFIG_HOME counts as unset.
    setenv("XDG_CONFIG_HOME", "/xdg", 1);
    setenv("HOME", "/home/tecnico", 1);
    EXPECT_EQ(CaminhoIni(), caminho_);
    unsetenv("DATIVA_II_INI");
    EXPECT_EQ(CaminhoIni(), "/xdg/DATIVA_II.INI");
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(CaminhoIni(), "/home/tecnico/.config/DATIVA_II.INI");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(CaminhoIni(), "/home/tecnico/.config/DATIVA_II.INI");
}

TEST_F(ArquivoIniTest, PortAndDebugModeWithTheirDefaults) {
    // With no file, the port defaults to 2 and debug mode to off.
    EXPECT_EQ(LePortaIni(), 2);
    EXPECT_FALSE(LeModoDebugIni());
    // Debug is off only for FALSE exactly or a missing key; lowercase or empty mean on. PORTA must
    // be a whole number: 1 and 4 come back as written, while 5, 0, letters, trailing letters and
    // empty give 0. A file without the section keeps both defaults.
    const struct {
        const char* conteudo;
        int porta;
        bool debug;
    } casos[] = {
        {"[COMUNICACAO]\r\nPORTA=1\r\nDEBUG=FALSE\r\n", 1, false},
        {"[COMUNICACAO]\r\nPORTA= 4 \r\nDEBUG=false\r\n", 4, true},  // "FALSE" exactly
        {"[COMUNICACAO]\r\nPORTA=5\r\nDEBUG=TRUE\r\n", 0, true},
        {"[COMUNICACAO]\r\nPORTA=0\r\nDEBUG=\r\n", 0, true},
        {"[COMUNICACAO]\r\nPORTA=COM2\r\n", 0, false},  // not a number: no port
        {"[COMUNICACAO]\r\nPORTA=3x\r\n", 0, false},
        {"[COMUNICACAO]\r\nPORTA=\r\n", 0, false},
        {"[OUTRA]\r\nPORTA=3\r\nDEBUG=TRUE\r\n", 2, false},
    };
    for (const auto& c : casos) {
        Escreve(c.conteudo);
        EXPECT_EQ(LePortaIni(), c.porta) << c.conteudo;
        EXPECT_EQ(LeModoDebugIni(), c.debug) << c.conteudo;
    }
}

TEST_F(ArquivoIniTest, OpenedPortIsRemembered) {
    Escreve("; mine\r\n[COMUNICACAO]\r\nDEBUG=TRUE\r\nPORTA=2\r\n");
    // Only PORTA's value changes; the comment and the DEBUG line before it stay.
    ASSERT_TRUE(GravaPortaIni(3));
    EXPECT_EQ(LePortaIni(), 3);
    EXPECT_EQ(Conteudo(), "; mine\r\n[COMUNICACAO]\r\nDEBUG=TRUE\r\nPORTA=3\r\n");
}

TEST_F(ArquivoIniTest, PortDevicesGoToTheEnvironment) {
    Escreve(kExemplo);
    setenv("COMLINKA_COM2", "antes", 1);
    setenv("COMLINKA_COM4", "antes", 1);
    unsetenv("COMLINKA_COM1");
    unsetenv("COMLINKA_COM3");
    // Keys COM1 to COM4 become COMLINKA_COMn variables; an empty or missing key leaves an existing
    // variable alone.
    CopiaPortasParaAmbiente();
    EXPECT_STREQ(getenv("COMLINKA_COM1"), "/dev/ttyUSB7");
    EXPECT_STREQ(getenv("COMLINKA_COM2"), "antes");  // empty in the file
    EXPECT_STREQ(getenv("COMLINKA_COM3"), "/dev/pts/4");
    EXPECT_STREQ(getenv("COMLINKA_COM4"), "antes");  // missing in the file
    // TearDown restores only three variables, so these are removed here.
    for (const char* nome : {"COMLINKA_COM1", "COMLINKA_COM2", "COMLINKA_COM3", "COMLINKA_COM4"})
        unsetenv(nome);
}

// What the settings functions say through the program's message function.
class AvisosIni : public ArquivoIniTest {
protected:
    void SetUp() override {
        // The hook goes in after the base SetUp and comes out before its TearDown, so it never
        // outlives the fixture.
        ArquivoIniTest::SetUp();
        InstalaMensagem([this](const std::string& texto, const std::string&, Icone, Botoes) {
            avisos.push_back(texto);
            return Resposta::Ok;
        });
    }
    void TearDown() override {
        InstalaMensagem({});
        ArquivoIniTest::TearDown();
    }
    // Every settings function once, then once more.
    void UsaTudo() {
        // Two rounds of every function: the second shows a warning is not repeated.
        for (int vez = 0; vez < 2; ++vez) {
            EXPECT_EQ(LePortaIni(), 2);
            EXPECT_FALSE(LeModoDebugIni());
            CopiaPortasParaAmbiente();
            EXPECT_FALSE(GravaPortaIni(3));
        }
    }

    std::vector<std::string> avisos;
};

// A settings file the program cannot read gives the defaults and one warning, and stays as it
// was.
TEST_F(AvisosIni, UnreadableSettingsFileGivesTheDefaultsAndOneWarning) {
    // Two megabytes of comment bytes follow valid lines, and the file must still count as
    // unreadable.
    const std::string grande = "[COMUNICACAO]\r\nPORTA=3\r\n" + std::string(2 << 20, ';');
    struct Caso {
        const char* nome;
        std::function<void(const fs::path&)> prepara;
    } casos[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }},
        {"a file of megabytes",
         [&grande](const fs::path& p) { std::ofstream(p, std::ios::binary) << grande; }},
    };
    for (const auto& c : casos) {
        const fs::path ini = pasta_ / c.nome / "DATIVA_II.INI";
        fs::create_directories(ini.parent_path());
        c.prepara(ini);
        // The entry's kind is noted so the later check shows no folder, FIFO or file was replaced.
        const auto tipo = fs::status(ini).type();
        setenv("DATIVA_II_INI", ini.c_str(), 1);
        avisos.clear();
        UsaTudo();
        ASSERT_EQ(avisos.size(), 1u) << c.nome;
        EXPECT_EQ(avisos[0].rfind("Não foi possível ler o arquivo de configurações", 0), 0u)
            << c.nome;
        // The warning names the path it could not read.
        EXPECT_NE(avisos[0].find(ini.string()), std::string::npos) << c.nome;
        EXPECT_EQ(fs::status(ini).type(), tipo) << c.nome;
    }
    // The large file keeps its exact size, so the port write did not touch it.
    EXPECT_EQ(fs::file_size(pasta_ / "a file of megabytes" / "DATIVA_II.INI"), grande.size());
}

// A settings file that cannot be written: the program goes on and says once that this run's
// settings are not kept.
TEST_F(AvisosIni, UnwritableSettingsFileSaysOnceThatNothingIsKept) {
    Escreve("nao e uma pasta");
    // The path lies beneath a regular file, so its folder can never be made.
    setenv("DATIVA_II_INI", (caminho_ / "DATIVA_II.INI").c_str(), 1);
    UsaTudo();
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].rfind("Não foi possível gravar o arquivo de configurações", 0), 0u);
    EXPECT_EQ(Conteudo(), "nao e uma pasta");
}

TEST_F(ArquivoIniTest, ArchiveOfCollectionsWithItsDefaults) {
    const fs::path casa = pasta_ / "casa";
    setenv("HOME", casa.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (pasta_ / "xdg").c_str(), 1);
    ArquivoColetas a = LeArquivoColetasIni();
    EXPECT_TRUE(a.ativo);
    // With no [ARQUIVO] section and no user-dirs file, collections go under ~/Documents/Dativa and
    // the archive is on.
    EXPECT_EQ(a.Caminho(), (casa / "Documents/Dativa/{serie}/{coleta}_{titulo}.dtv").string());
    // The documents folder the desktop names, else ~/Documents.
    const struct {
        // A documents folder counts only when quoted and absolute after $HOME is expanded;
        // unquoted or relative values fall back to ~/Documents.
        const char* userDirs;
        fs::path documentos;
    } casos[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n", casa / "Documentos"},
        {"# xdg-user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Mesa\"\nXDG_DOCUMENTS_DIR=\"/dados/docs\"\n",
         "/dados/docs"},
        {"XDG_DOCUMENTS_DIR=$HOME/Documentos\n", casa / "Documents"},
        {"XDG_DOCUMENTS_DIR=\"relativo\"\n", casa / "Documents"},
    };
    fs::create_directories(pasta_ / "xdg");
    for (const auto& c : casos) {
        std::ofstream(pasta_ / "xdg/user-dirs.dirs") << c.userDirs;
        EXPECT_EQ(PastaDocumentosUsuario(), c.documentos.string()) << c.userDirs;
    }
    // PASTA and MODELO join into the path, and ATIVO=FALSE turns the archive off.
    Escreve("[ARQUIVO]\r\nPASTA=/srv/coletas\r\nMODELO={serie}.dtv\r\nATIVO=FALSE\r\n");
    a = LeArquivoColetasIni();
    EXPECT_FALSE(a.ativo);
    EXPECT_EQ(a.Caminho(), "/srv/coletas/{serie}.dtv");
    // An absolute MODELO stands alone with no PASTA, and a missing ATIVO means on.
    Escreve("[ARQUIVO]\r\nMODELO=/abs/{serie}.dtv\r\n");
    EXPECT_EQ(LeArquivoColetasIni().Caminho(), "/abs/{serie}.dtv");
    EXPECT_TRUE(LeArquivoColetasIni().ativo);
}

}  // namespace
}  // namespace dativa
