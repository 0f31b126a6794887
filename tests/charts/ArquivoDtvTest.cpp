/*
 * Tests for the chart text file: `TextoDtv` turns a COLETA into CRLF lines, and `LeDtvTexto` reads
 * such text back into a document, or into nothing plus exactly one message. `LeArquivoDtv` and
 * `GravaArquivoDtv` add the file system: only regular files of bounded size are read, and saves
 * must not damage an existing file. Most tests start from the example document's 40 lines, change
 * one line or cut the bytes, and check the result and the messages that the `ComFormato` fixture
 * collects. The program's global format object is shared state: tests change it, and the fixture
 * restores it after each test.
 */
#include "ArquivoDtv.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "Apoio.h"
#include "ArquivoTexto.h"
#include "MontaDocumento.h"

namespace dativa {
namespace {

namespace fs = std::filesystem;
using teste::ComCrLf;
using teste::Cortado;
using teste::DocumentoExemplo;
using teste::Em;
using teste::NaLinha;
using teste::PrimeirasLinhas;

// Every refusal message starts with one of these two texts. In the cases below, bad syntax in the
// head (through the reading count) draws the second one; problems in the readings and the trailing
// integers draw the first.
const char* const kFormatoInvalido = "Formato de arquivo inválido. Verifique sua configuração.";
const char* const kArquivoInexistente = "Esse arquivo não existe!";

// The example document's file under Brazilian settings, line by line.
std::vector<std::string> LinhasExemplo() {
    // Index 22 holds the reading count; each reading takes three lines: value 1, value 2, and the
    // date with the time. Indices 29 to 39 are the trailing integers: 1179700 is 18 << 16 | 52
    // (1179648 + 52), 201 is the format mark written on every save, and the last line is the scale
    // factor.
    return {"0",
            "80",
            "220",
            "-1",
            "16383",
            "0",
            "1",
            "60",
            "05/03/2004",
            "10:20:30",
            "01/03/2004",
            "08:00:00",
            "01/03/2004",
            "08:01:00",
            "1",
            "0",
            "0",
            "TANQUE 3",
            "",
            "",
            "\xBA"
            "C",
            "\xBA"
            "C",
            "2",
            "10,00",
            "0,00",
            "01/03/2004 08:00:00",
            "20,00",
            "0,00",
            "01/03/2004 08:01:00",
            "2",
            "8000",
            "1179700",
            "0",
            "105",
            "1",
            "1",
            "0",
            "0",
            "201",
            "1"};
}

// Compares every field except MarcaFormato, which tests check on their own. The ASSERT on sizes
// leaves only this helper, so the loop never indexes past the shorter list.
void EsperaIgual(const COLETA& a, const COLETA& b) {
    EXPECT_EQ(a.TipoCanal1, b.TipoCanal1);
    EXPECT_EQ(a.TipoCanal2, b.TipoCanal2);
    EXPECT_EQ(a.NumCanais, b.NumCanais);
    EXPECT_EQ(a.Intervalo, b.Intervalo);
    EXPECT_EQ(a.DivisorIntervalo, b.DivisorIntervalo);
    EXPECT_EQ(a.TipoAquisicao1, b.TipoAquisicao1);
    EXPECT_EQ(a.TipoAquisicao2, b.TipoAquisicao2);
    EXPECT_EQ(a.CasasDecimais1, b.CasasDecimais1);
    EXPECT_EQ(a.CasasDecimais2, b.CasasDecimais2);
    EXPECT_EQ(a.Offset1, b.Offset1);
    EXPECT_EQ(a.Offset2, b.Offset2);
    EXPECT_EQ(a.FatorEscala, b.FatorEscala);
    EXPECT_DOUBLE_EQ(a.DataInicial, b.DataInicial);
    EXPECT_DOUBLE_EQ(a.DataFinal, b.DataFinal);
    EXPECT_DOUBLE_EQ(a.MomentoColeta, b.MomentoColeta);
    EXPECT_EQ(a.MinBruto1, b.MinBruto1);
    EXPECT_EQ(a.MaxBruto1, b.MaxBruto1);
    EXPECT_EQ(a.MinBruto2, b.MinBruto2);
    EXPECT_EQ(a.MaxBruto2, b.MaxBruto2);
    EXPECT_EQ(a.TotalAquisicoes, b.TotalAquisicoes);
    EXPECT_EQ(a.CapacidadeMemoria, b.CapacidadeMemoria);
    EXPECT_EQ(a.NumLeituras, b.NumLeituras);
    EXPECT_EQ(a.NumeroSerie, b.NumeroSerie);
    EXPECT_EQ(a.Reservado, b.Reservado);
    EXPECT_EQ(a.VersaoFirmware, b.VersaoFirmware);
    EXPECT_EQ(a.Titulo, b.Titulo);
    EXPECT_EQ(a.NomeCanal1, b.NomeCanal1);
    EXPECT_EQ(a.NomeCanal2, b.NomeCanal2);
    EXPECT_EQ(a.Unidade1, b.Unidade1);
    EXPECT_EQ(a.Unidade2, b.Unidade2);
    ASSERT_EQ(a.Leituras.size(), b.Leituras.size());
    for (size_t i = 0; i < a.Leituras.size(); ++i) {
        EXPECT_DOUBLE_EQ(a.Leituras[i].Valor1, b.Leituras[i].Valor1) << i;
        EXPECT_DOUBLE_EQ(a.Leituras[i].Valor2, b.Leituras[i].Valor2) << i;
        EXPECT_DOUBLE_EQ(a.Leituras[i].Momento, b.Leituras[i].Momento) << i;
    }
}

// Gives each test its own temporary folder, so files from one test never meet another's.
class ArquivoDtvTest : public teste::ComFormato {
protected:
    void SetUp() override {
        ComFormato::SetUp();
        // The process id and test name make the folder unique between runs that share the
        // temporary directory.
        pasta_ = fs::temp_directory_path() /
                 ("dtv-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(pasta_);
    }
    void TearDown() override {
        // Removes the folder before the base class restores the format, which reverses the order
        // of SetUp.
        fs::remove_all(pasta_);
        ComFormato::TearDown();
    }
    std::string Caminho(const std::string& nome) const { return (pasta_ / nome).string(); }
    static std::string Conteudo(const std::string& caminho) {
        std::ifstream f(caminho, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    // Counts the entries in the folder; saves are expected to leave exactly one file there.
    size_t ArquivosNaPasta() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(pasta_), {}));
    }

    fs::path pasta_;
};

TEST_F(ArquivoDtvTest, ExampleIsWrittenByteForByte) {
    EXPECT_EQ(TextoDtv(DocumentoExemplo()), ComCrLf(LinhasExemplo()));
}

// The whole road: a logger memory becomes a document and the document the example file.
TEST_F(ArquivoDtvTest, CollectedExampleGivesTheSameFile) {
    // Builds the logger memory: 0x8000 joined with the high 16 bits of the start seconds, then the
    // low 16 bits, then the raw samples 100 and 200. With one decimal place these become 10,00 and
    // 20,00.
    const uint32_t s = DataParaSegundos(Em(2004, 3, 1, 8, 0, 0));
    const std::vector<uint16_t> memoria = {static_cast<uint16_t>(0x8000 | (s >> 16)),
                                           static_cast<uint16_t>(s & 0xFFFF), 100, 200};
    DadosColeta d;
    d.NumeroSerie = (18u << 16) | 52;
    d.VersaoFirmware = 105;
    d.Intervalo = 60;
    d.FatorEscala = 1;
    d.CasasDecimais = 1;
    d.Unidade = "ºC      ";
    d.Titulo = "TANQUE 3        ";
    d.Aquisicoes = memoria;
    d.NumeroAquisicoes = 4;
    d.TamanhoMemoria = 8003;
    d.NumeroCanais = 1;
    d.MomentoColeta = Em(2004, 3, 5, 10, 20, 30);
    EXPECT_EQ(TextoDtv(MontaDocumento(d)), ComCrLf(LinhasExemplo()));
}

// Every writer/reader separator pair is tried, so a file saved under '.' opens under ',' and the
// reverse.
TEST_F(ArquivoDtvTest, FileReadsBackUnderEitherSeparator) {
    for (char escrito : {',', '.'}) {
        Formato().separadorDecimal = escrito;
        const std::string bytes = TextoDtv(DocumentoExemplo());
        for (char lido : {',', '.'}) {
            Formato().separadorDecimal = lido;
            auto c = LeDtvTexto(bytes);
            ASSERT_TRUE(c) << escrito << lido;
            COLETA esperado = DocumentoExemplo();
            // The example document leaves the mark unset, but the file carries 201, so the
            // expected copy takes that value before the comparison.
            esperado.MarcaFormato = 201;
            EsperaIgual(*c, esperado);
            EXPECT_EQ(c->MarcaFormato, 201);
        }
    }
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(ArquivoDtvTest, ReadingDoesNotDependOnTheProgramDateFormat) {
    const std::string bytes = TextoDtv(DocumentoExemplo());
    // Under month-first settings, 05/03/2004 would read as 3 May; the check shows the reader keeps
    // the day-first format of the file.
    Formato().dataCurta = "mm/dd/yyyy";
    auto c = LeDtvTexto(bytes);
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->MomentoColeta, Em(2004, 3, 5, 10, 20, 30));
}

TEST_F(ArquivoDtvTest, WritingForcesTheProgramDateFormats) {
    // `TextoDtv` leaves the global format at day/month/year with '/', and this side effect is what
    // the test checks.
    Formato().dataCurta = "mm-dd-yyyy";
    Formato().separadorData = '-';
    TextoDtv(DocumentoExemplo());
    EXPECT_EQ(Formato().dataCurta, "dd/mm/yyyy");
    EXPECT_EQ(Formato().separadorData, '/');
}

TEST_F(ArquivoDtvTest, DocumentWithoutReadings) {
    COLETA c = DocumentoExemplo();
    c.Leituras.clear();
    c.NumLeituras = 0;
    std::vector<std::string> linhas = LinhasExemplo();
    // With no readings, the count becomes 0 and the six reading lines (indices 23 to 28) vanish. A
    // scale factor still read as 1 shows that the trailing integers did not shift.
    linhas[22] = "0";
    linhas.erase(linhas.begin() + 23, linhas.begin() + 29);
    const std::string bytes = TextoDtv(c);
    EXPECT_EQ(bytes, ComCrLf(linhas));
    auto lido = LeDtvTexto(bytes);
    ASSERT_TRUE(lido);
    EXPECT_TRUE(lido->Leituras.empty());
    EXPECT_EQ(lido->NumLeituras, 0);
    EXPECT_EQ(lido->FatorEscala, 1);
}

TEST_F(ArquivoDtvTest, FieldsThatChangeOnTheWay) {
    COLETA c = DocumentoExemplo();
    c.Leituras[0].Valor1 = 12.345;
    c.Leituras[1].Momento = Em(2004, 3, 2);  // midnight
    // A one-decimal value 12.345 is written with two decimals as 12,35. The interval 90.7 is
    // written as 90, truncated, not rounded to 91. A reading at midnight is written as its date
    // alone.
    c.Intervalo = 90.7;
    const std::string bytes = TextoDtv(c);
    std::vector<std::string> linhas = LinhasExemplo();
    linhas[7] = "90";
    linhas[23] = "12,35";
    linhas[28] = "02/03/2004";
    EXPECT_EQ(bytes, ComCrLf(linhas));

    auto lido = LeDtvTexto(bytes);
    ASSERT_TRUE(lido);
    EXPECT_DOUBLE_EQ(lido->Leituras[0].Valor1, 12.35);
    EXPECT_DOUBLE_EQ(lido->Leituras[1].Momento, Em(2004, 3, 2));
    EXPECT_EQ(lido->Intervalo, 90);
    EXPECT_EQ(lido->NumeroSerie, 1179700);
}

TEST_F(ArquivoDtvTest, LineBreakInATextIsWrittenAsABlank) {
    COLETA c = DocumentoExemplo();
    // Each line-break character becomes one blank, so "\r\n" gives two. The scale factor and the
    // reading count confirm that no extra line was inserted.
    c.Titulo = "TANQUE\r\n3";
    c.NomeCanal1 = "linha\nnova";
    const std::string bytes = TextoDtv(c);
    auto lido = LeDtvTexto(bytes);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->Titulo, "TANQUE  3");
    EXPECT_EQ(lido->NomeCanal1, "linha nova");
    EXPECT_EQ(lido->FatorEscala, 1);
    EXPECT_EQ(lido->Leituras.size(), 2u);
}

TEST_F(ArquivoDtvTest, TextsAreWindows1252InTheFile) {
    COLETA c = DocumentoExemplo();
    c.Titulo = "Câmara fria ✓";
    const std::string bytes = TextoDtv(c);
    // "â" becomes the single byte 0xE2, and "✓", which Windows-1252 cannot hold, becomes '?'. On
    // reading, the byte 0xBA of the unit comes back as "ºC".
    EXPECT_NE(bytes.find("C\xE2mara fria ?\r\n"), std::string::npos);
    auto lido = LeDtvTexto(bytes);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->Titulo, "Câmara fria ?");
    EXPECT_EQ(lido->Unidade1, "ºC");
}

TEST_F(ArquivoDtvTest, LinesMayEndInLfAlone) {
    std::string lf;
    for (const auto& l : LinhasExemplo())
        lf += l + "\n";
    auto lido = LeDtvTexto(lf);
    ASSERT_TRUE(lido);
    COLETA esperado = DocumentoExemplo();
    EsperaIgual(*lido, esperado);
    EXPECT_EQ(lido->Unidade1, "ºC");
}

TEST_F(ArquivoDtvTest, IntegerLinesToleratePaddingAndTrailingText) {
    std::vector<std::string> linhas = LinhasExemplo();
    // Integer lines skip leading blanks and ignore what follows the number. 65537 keeps its low 16
    // bits, 65537 & 0xFFFF = 1, and the format mark is taken as written.
    linhas[0] = "  0  resto";
    linhas[29] = "\t2";
    linhas[39] = "65537";  // the scale factor keeps its low 16 bits
    linhas[38] = "7";      // any format mark is accepted
    auto lido = LeDtvTexto(ComCrLf(linhas));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->TipoCanal1, 0);
    EXPECT_EQ(lido->TotalAquisicoes, 2);
    EXPECT_EQ(lido->FatorEscala, 1);
    EXPECT_EQ(lido->MarcaFormato, 7);
}

TEST_F(ArquivoDtvTest, DamagedFilesAreRefusedWithTheirMessage) {
    struct Caso {
        const char* nome;
        size_t linha;  // line to replace (from 0)
        const char* conteudo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"letters in line 1", 0, "abc", kArquivoInexistente},
        {"letters in line 3", 2, "2x0", kArquivoInexistente},
        {"integer too large", 1, "99999999999", kArquivoInexistente},
        {"invalid date", 8, "32/01/2004", kArquivoInexistente},
        {"year of two digits", 10, "01/03/04", kArquivoInexistente},
        {"invalid time", 11, "25:00:00", kArquivoInexistente},
        {"time without seconds", 13, "08:01", kArquivoInexistente},
        {"letters in the interval", 7, "sessenta", kArquivoInexistente},
        {"letters in the count", 22, "dois", kArquivoInexistente},
        {"negative count", 22, "-1", kFormatoInvalido},
        {"letters in a value", 23, "dez", kFormatoInvalido},
        {"invalid reading time", 25, "01/03/2004 08:00:99", kFormatoInvalido},
        {"reading year of three digits", 25, "01/03/200 08:00:00", kFormatoInvalido},
        {"reading time with milliseconds", 25, "01/03/2004 08:00:00.000", kFormatoInvalido},
        {"letters in a trailing integer", 31, "serie", kFormatoInvalido},
    };
    for (const auto& c : casos) {
        mensagens.clear();
        std::vector<std::string> linhas = LinhasExemplo();
        linhas[c.linha] = c.conteudo;
        EXPECT_FALSE(LeDtvTexto(ComCrLf(linhas))) << c.nome;
        EXPECT_EQ(mensagens, std::vector<std::string>{NaLinha(c.mensagem, c.linha + 1)}) << c.nome;
    }
}

TEST_F(ArquivoDtvTest, TruncatedFiles) {
    const std::string inteiro = ComCrLf(LinhasExemplo());
    // Returns the first `linhas` lines with their CRLF ends. For example, ate(34) keeps indices 0
    // to 33, which end at the firmware version.
    auto ate = [&](size_t linhas) {
        size_t pos = 0;
        for (size_t i = 0; i < linhas; ++i)
            pos = inteiro.find("\r\n", pos) + 2;
        return inteiro.substr(0, pos);
    };
    // Inside the trailing integers: what is missing reads as 0.
    auto lido = LeDtvTexto(ate(34));
    ASSERT_TRUE(lido);
    // Firmware at index 33 survives. The cut drops the decimals and the scale factor, which then
    // read as 0 instead of failing.
    EXPECT_EQ(lido->VersaoFirmware, 105);
    EXPECT_EQ(lido->CasasDecimais1, 0);
    EXPECT_EQ(lido->FatorEscala, 0);
    EXPECT_EQ(lido->Leituras.size(), 2u);
    EXPECT_TRUE(mensagens.empty());

    // A file ending at the count line (23 lines) or after part of the readings must end with the
    // format message; the head cuts that follow draw the other message.
    for (size_t linhas : {23u, 25u, 27u, 28u}) {
        mensagens.clear();
        EXPECT_FALSE(LeDtvTexto(ate(linhas))) << linhas;
        EXPECT_EQ(mensagens, std::vector<std::string>{Cortado(kFormatoInvalido, linhas)}) << linhas;
    }
    for (size_t linhas : {5u, 9u, 13u}) {
        mensagens.clear();
        EXPECT_FALSE(LeDtvTexto(ate(linhas))) << linhas;
        EXPECT_EQ(mensagens, std::vector<std::string>{Cortado(kArquivoInexistente, linhas)})
            << linhas;
    }
}

// A file cut at any byte of its last reading, its line ends included, ends inside a reading:
// the format message, naming the line where the file ends. Only a cut after the reading's line
// end keeps the rule of the trailing integers (the missing ones read as 0). A reading at
// midnight is written as its date alone, so a cut after its date must not pass for it.
TEST_F(ArquivoDtvTest, FileCutInsideItsLastReadingIsRefusedAtEveryByte) {
    for (const bool meiaNoite : {false, true}) {
        std::vector<std::string> linhas = LinhasExemplo();
        if (meiaNoite) linhas[28] = "02/03/2004";
        const std::string inteiro = ComCrLf(linhas);
        size_t inicio = 0;  // the last reading's first byte (line 27)
        for (int i = 0; i < 26; ++i)
            inicio = inteiro.find("\r\n", inicio) + 2;
        size_t fim = inicio;  // after its third line end
        for (int i = 0; i < 3; ++i)
            fim = inteiro.find("\r\n", fim) + 2;
        // Every byte boundary inside the last reading is tried, including a cut between the CR and
        // the LF of a line end.
        for (size_t corte = inicio; corte < fim; ++corte) {
            SCOPED_TRACE(testing::Message() << "midnight " << meiaNoite << ", cut at " << corte);
            const std::string cortado = inteiro.substr(0, corte);
            mensagens.clear();
            EXPECT_FALSE(LeDtvTexto(cortado));
            const size_t ultimaLinha =
                std::count(cortado.begin(), cortado.end(), '\n') + (cortado.back() == '\n' ? 0 : 1);
            EXPECT_EQ(mensagens, std::vector<std::string>{Cortado(kFormatoInvalido, ultimaLinha)});
        }
        mensagens.clear();
        const auto lido = LeDtvTexto(inteiro.substr(0, fim));
        ASSERT_TRUE(lido);
        EXPECT_EQ(lido->Leituras.size(), 2u);
        EXPECT_EQ(lido->Leituras[1].Momento, meiaNoite ? Em(2004, 3, 2) : Em(2004, 3, 1, 8, 1, 0));
        // The complete reading is kept, and the missing trailing integers, the scale factor among
        // them, read as 0.
        EXPECT_EQ(lido->FatorEscala, 0);
        EXPECT_TRUE(mensagens.empty());
    }
}

// A file that cannot describe an acquisition is refused, never read as an empty document or
// with numbers its fields cannot hold.
TEST_F(ArquivoDtvTest, FilesThatDescribeNoAcquisitionAreRefused) {
    const std::string inteiro = ComCrLf(LinhasExemplo());
    struct Caso {
        std::string nome;
        std::string bytes;
    };
    std::vector<Caso> casos;
    // Cut anywhere after the head's dates and before the reading count.
    for (size_t linhas = 14; linhas <= 22; ++linhas) {
        size_t pos = 0;
        for (size_t i = 0; i < linhas; ++i)
            pos = inteiro.find("\r\n", pos) + 2;
        casos.push_back({"cut after line " + std::to_string(linhas), inteiro.substr(0, pos)});
        casos.push_back({"cut inside line " + std::to_string(linhas + 1),
                         inteiro.substr(0, pos + (linhas >= 17 && linhas <= 21 ? 1 : 0))});
    }
    // A negative interval, or one that is no number, describes no acquisition.
    for (const char* intervalo : {"-1", "-0.5", "inf", "nan", "1e400"}) {
        std::vector<std::string> linhas = LinhasExemplo();
        linhas[7] = intervalo;
        casos.push_back({std::string("interval ") + intervalo, ComCrLf(linhas)});
    }
    {
        std::vector<std::string> linhas = LinhasExemplo();
        // After the count line there are 17 lines, indices 23 to 39, but six readings at three
        // lines each need 18.
        linhas[22] = "6";  // six readings need 18 lines; 17 follow
        casos.push_back({"count beyond the lines", ComCrLf(linhas)});
    }
    for (const auto& c : casos) {
        mensagens.clear();
        EXPECT_FALSE(LeDtvTexto(c.bytes)) << c.nome;
        // Only the first line is compared, because the second line varies with where each case
        // breaks.
        EXPECT_EQ(PrimeirasLinhas(mensagens), std::vector<std::string>{kFormatoInvalido}) << c.nome;
    }
    // Any finite interval that is not negative opens, a week or an absurd one too.
    for (const char* intervalo : {"0", "86400", "0.5", "86401", "604800", "1e300"}) {
        std::vector<std::string> linhas = LinhasExemplo();
        linhas[7] = intervalo;
        mensagens.clear();
        const auto lido = LeDtvTexto(ComCrLf(linhas));
        ASSERT_TRUE(lido) << intervalo;
        EXPECT_DOUBLE_EQ(lido->Intervalo, std::stod(intervalo));
        EXPECT_TRUE(mensagens.empty()) << intervalo;
    }
}

// Values keep the decimals of their channel, at least two, through a save and a reopen.
TEST_F(ArquivoDtvTest, ValuesKeepTheirChannelsDecimals) {
    // `escrito` is the text expected in the file and `lido` the value read back. Zero or negative
    // decimal counts still write two decimals: 7 with -3 gives "7,00".
    struct Caso {
        int casas;
        double valor;
        const char* escrito;
        double lido;
    } casos[] = {
        {0, 12.0, "12,00", 12.0},
        {1, 1.5, "1,50", 1.5},
        {2, 12.345, "12,35", 12.35},
        {3, 1.234, "1,234", 1.234},
        {5, -0.00012, "-0,00012", -0.00012},
        {7, 1234.5678901, "1234,5678901", 1234.5678901},
        {-3, 7.0, "7,00", 7.0},
    };
    for (const auto& c : casos) {
        COLETA doc = DocumentoExemplo();
        doc.CasasDecimais1 = doc.CasasDecimais2 = c.casas;
        doc.Leituras[0].Valor1 = doc.Leituras[0].Valor2 = c.valor;
        const std::string bytes = TextoDtv(doc);
        // Searches for the count line "2" followed by the first reading's two values, so the check
        // looks only at those two lines.
        EXPECT_NE(bytes.find(std::string("\r\n2\r\n") + c.escrito + "\r\n" + c.escrito + "\r\n"),
                  std::string::npos)
            << c.casas;
        auto lido = LeDtvTexto(bytes);
        ASSERT_TRUE(lido) << c.casas;
        EXPECT_EQ(lido->Leituras[0].Valor1, c.lido) << c.casas;
        EXPECT_EQ(lido->Leituras[0].Valor2, c.lido) << c.casas;
        // Writing the reopened document must give the same bytes, so the rounding happens once, on
        // the first save.
        EXPECT_EQ(TextoDtv(*lido), bytes) << c.casas;
    }
}

// Only a regular file of a chart's size is read: a device or a FIFO would never end, and a
// huge file is no chart.
TEST_F(ArquivoDtvTest, OnlyARegularFileOfAChartsSizeIsRead) {
    // A FIFO would block a reader that waits for its end; the reader must refuse it before
    // reading.
    ASSERT_EQ(::mkfifo(Caminho("fila.dtv").c_str(), 0666), 0);
    {
        std::ofstream(Caminho("enorme.dtv"), std::ios::binary) << ComCrLf(LinhasExemplo());
        // The file is extended to one byte past kMaxArquivo, so its size alone must make the
        // reader refuse it.
        fs::resize_file(Caminho("enorme.dtv"), kMaxArquivo + 1);
    }
    const std::string naoComum =
        ": não é um arquivo comum (é uma pasta, um dispositivo ou uma fila).";
    struct Caso {
        std::string caminho;
        std::string mensagem;
    } casos[] = {
        {"/dev/zero", kArquivoInexistente + ("\nzero" + naoComum)},
        {Caminho("fila.dtv"), kArquivoInexistente + ("\nfila.dtv" + naoComum)},
        {pasta_.string(), kArquivoInexistente + ("\n" + pasta_.filename().string() + naoComum)},
        {Caminho("enorme.dtv"),
         kFormatoInvalido +
             std::string("\nenorme.dtv: grande demais para um arquivo do Dativa II.")},
    };
    for (const auto& c : casos) {
        mensagens.clear();
        EXPECT_FALSE(LeArquivoDtv(c.caminho)) << c.caminho;
        EXPECT_EQ(mensagens, std::vector<std::string>{c.mensagem}) << c.caminho;
    }
}

// A file that opens but is no chart: the first line as always, then its name and what it is.
TEST_F(ArquivoDtvTest, AFileThatIsNoChartSaysWhatItIs) {
    // A chart junction file: it opens as text but has a different layout, and the reader must
    // recognise it and point to the junction file type.
    const std::string juncao = ComCrLf({"l/h", "", "1", "1", "", "", "l/h", "l/h", "300", "12,00",
                                        "15,50", "01/03/2005", "10:00:00", "01/03/2005", "10:05:00",
                                        "1", "12,00", "0,00", "01/03/2005 10:00:00"});
    const struct {
        const char* nome;
        std::string bytes;
        std::string porque;
    } casos[] = {
        {"vazio.dtv", "", "o arquivo está vazio."},
        {"foto.dtv", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "não é um arquivo de texto."},
        {"juncao.dtv", juncao,
         "é uma junção de gráficos (.djn); para abri-la, escolha o tipo de arquivo de junção."},
        {"exportado.txt",
         ComCrLf({"Tabela de Aquisições", "TANQUE 3", "01/03/2004 08:00:00  10,00"}),
         "a linha 1 não está no formato esperado."},
    };
    for (const auto& c : casos) {
        std::ofstream(Caminho(c.nome), std::ios::binary) << c.bytes;
        mensagens.clear();
        EXPECT_FALSE(LeArquivoDtv(Caminho(c.nome))) << c.nome;
        EXPECT_EQ(mensagens, std::vector<std::string>{std::string(kArquivoInexistente) + "\n" +
                                                      c.nome + ": " + c.porque});
    }
}

// A damaged count must fail at the end of the file, not try to hold two billion readings.
TEST_F(ArquivoDtvTest, HugeCountInAShortFileFailsCheaply) {
    std::vector<std::string> linhas = LinhasExemplo();
    // The count is 2147483647, the largest 32-bit int. The reader must fail when the file ends,
    // not by reserving room for that many readings.
    linhas[22] = "2147483647";
    EXPECT_FALSE(LeDtvTexto(ComCrLf(linhas)));
    EXPECT_EQ(PrimeirasLinhas(mensagens), std::vector<std::string>{kFormatoInvalido});
}

// Whatever the bytes, the reader answers with a document or a message.
TEST_F(ArquivoDtvTest, MangledBytesNeverBreakTheReader) {
    const std::string base = ComCrLf(LinhasExemplo());
    // The fixed seed makes the 3000 rounds repeat exactly, so a failure can be reproduced.
    std::mt19937 gerador(20040305);
    for (int rodada = 0; rodada < 3000; ++rodada) {
        std::string bytes = base;
        // Each round makes 1 to 8 changes: overwrite a byte, erase 1 to 12 bytes, or insert one of
        // the 17 digit and separator characters.
        const int mudancas = 1 + static_cast<int>(gerador() % 8);
        for (int m = 0; m < mudancas; ++m) {
            const size_t pos = gerador() % bytes.size();
            switch (gerador() % 3) {
                case 0:
                    bytes[pos] = static_cast<char>(gerador());
                    break;
                case 1:
                    bytes.erase(pos, 1 + gerador() % 12);
                    break;
                default:
                    bytes.insert(pos, 1, "0123456789,.-\r\n/:"[gerador() % 17]);
                    break;
            }
            // Keeps the text from becoming empty, which would make the position modulo divide by
            // zero.
            if (bytes.empty()) bytes = "x";
        }
        mensagens.clear();
        auto lido = LeDtvTexto(bytes);
        // The reader must either return a document whose count matches its readings and shows no
        // message, or return nothing and show exactly one message.
        if (lido) {
            EXPECT_TRUE(mensagens.empty());
            EXPECT_EQ(static_cast<size_t>(lido->NumLeituras), lido->Leituras.size());
        } else {
            EXPECT_EQ(mensagens.size(), 1u);
        }
    }
}

TEST_F(ArquivoDtvTest, SavedFileOpensAgain) {
    const std::string caminho = Caminho("tanque.dtv");
    // The saved bytes must equal the example lines, and the reopened document must equal the one
    // saved.
    ASSERT_TRUE(GravaArquivoDtv(DocumentoExemplo(), caminho));
    EXPECT_EQ(Conteudo(caminho), ComCrLf(LinhasExemplo()));
    auto lido = LeArquivoDtv(caminho);
    ASSERT_TRUE(lido);
    EsperaIgual(*lido, DocumentoExemplo());
    EXPECT_EQ(ArquivosNaPasta(), 1u);
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(ArquivoDtvTest, MissingFileIsReported) {
    EXPECT_FALSE(LeArquivoDtv(Caminho("nao-ha.dtv")));
    // A folder draws the "not a regular file" message instead of the "does not exist" one.
    EXPECT_FALSE(LeArquivoDtv(pasta_.string()));
    EXPECT_EQ(mensagens,
              (std::vector<std::string>{
                  std::string(kArquivoInexistente) + "\nnao-ha.dtv: o arquivo não existe.",
                  std::string(kArquivoInexistente) + "\n" + pasta_.filename().string() +
                      ": não é um arquivo comum (é uma pasta, um dispositivo ou uma fila)."}));
}

TEST_F(ArquivoDtvTest, SaveIntoAMissingFolderIsReported) {
    EXPECT_FALSE(GravaArquivoDtv(DocumentoExemplo(), Caminho("nao-ha/tanque.dtv")));
    EXPECT_EQ(mensagens, std::vector<std::string>{"Erro na gravação do arquivo"});
}

// The disk fills up in the middle of a save: the previous file must survive whole.
TEST_F(ArquivoDtvTest, FailedSaveLeavesThePreviousFileIntact) {
    const std::string caminho = Caminho("tanque.dtv");
    ASSERT_TRUE(GravaArquivoDtv(DocumentoExemplo(), caminho));
    const std::string anterior = Conteudo(caminho);

    COLETA grande = DocumentoExemplo();
    // 5000 readings take far more than the 4096-byte limit set below, so the save must fail
    // partway through.
    grande.Leituras.assign(5000, LEITURA{1.5, 0, grande.DataInicial});
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    // Ignoring SIGXFSZ turns writing past the size limit into a write error instead of killing the
    // test process.
    const auto sinalAnterior = std::signal(SIGXFSZ, SIG_IGN);
    rlimit pequeno = original;
    pequeno.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &pequeno);
    const bool gravou = GravaArquivoDtv(grande, caminho);
    // The limit and the signal are restored before any check, so later tests are not affected.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, sinalAnterior);

    EXPECT_FALSE(gravou);
    EXPECT_EQ(mensagens, std::vector<std::string>{"Erro na gravação do arquivo"});
    // The earlier file must survive byte for byte, and the folder must still hold only that file.
    EXPECT_EQ(Conteudo(caminho), anterior);
    EXPECT_EQ(ArquivosNaPasta(), 1u);  // no temporary file left behind
}

}  // namespace
}  // namespace dativa
