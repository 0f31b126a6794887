/*
 * Tests general helpers: version text, decimal-mark rewriting, padding to a width, time-label
 * width, input validators that warn through the message hook, and waits and beeps that go through
 * the window hooks. The separator, date and time masks live in the shared Formato(), and messages,
 * beeps and message processing go through hooks installed with InstalaMensagem, InstalaBipe and
 * InstalaProcessaMensagens. Each fixture copies or installs that state in SetUp and puts it back
 * in TearDown, so one test's settings never reach the next. The free tests that change Formato()
 * restore it themselves.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <vector>

#include "Geral.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

// The value is read as hundredths: the quotient by 100 comes before the point and the remainder
// after it in two digits, so 5 gives "0.05" and 65535 gives "655.35".
TEST(FormataVersao, HundredthsAfterThePoint) {
    const struct {
        uint16_t v;
        const char* texto;
    } casos[] = {{201, "2.01"}, {1234, "12.34"}, {5, "0.05"},      {110, "1.10"},
                 {0, "0.00"},   {100, "1.00"},   {65535, "655.35"}};
    for (const auto& c : casos)
        EXPECT_EQ(FormataVersao(c.v), c.texto) << c.v;
}

// Both '.' and ',' become the current separator, so "1.234,5" with ',' gives "1,234,5". With ';'
// as the separator the rows expect the text unchanged. The global separator is saved first because
// Formato() is shared.
TEST(AjustaSeparadorDecimal, BothMarksBecomeTheProgramsSeparator) {
    const char antes = Formato().separadorDecimal;
    const struct {
        char separador;
        const char* antes;
        const char* depois;
    } casos[] = {
        {',', "1.234,5", "1,234,5"},
        {'.', "1.234,5", "1.234.5"},
        {',', "-3.5e2 x", "-3,5e2 x"},
        {';', "1.234,5", "1.234,5"},
        {',', "", ""},
    };
    for (const auto& c : casos) {
        Formato().separadorDecimal = c.separador;
        std::string s = c.antes;
        AjustaSeparadorDecimal(s);
        EXPECT_EQ(s, c.depois) << c.separador << " " << c.antes;
    }
    // This line is reached even when a row fails, because only EXPECT is used in the loop.
    Formato().separadorDecimal = antes;
}

// Width counts characters, not bytes. "Mínimo" is seven UTF-8 bytes but six characters, so two
// blanks reach 8. A width of zero or less, or a text already that wide, changes nothing.
TEST(CompletaComBrancos, FillsToTheWidthInCharacters) {
    const struct {
        const char* antes;
        int largura;
        const char* depois;
    } casos[] =
        {
            {"abc", 5, "abc  "},       {"", 3, "   "},    {"0123456789", 8, "0123456789"},
            {"abc", 3, "abc"},         {"abc", 0, "abc"}, {"abc", -4, "abc"},
            {"Mínimo", 8, "Mínimo  "},  // six characters, seven bytes
        };
    for (const auto& c : casos) {
        std::string s = c.antes;
        CompletaComBrancos(s, c.largura);
        EXPECT_EQ(s, c.depois) << c.antes << " " << c.largura;
    }
}

// The width steps from 8 to 11, 14 and 19 only once the span is more than a day, thirty days or
// 365 days. A span of exactly one day stays 8, and a negative span also gives 8.
TEST(LarguraRotuloTempo, GrowsPastADayAMonthAndAYear) {
    // DataHora counts in days, so one second is 1/86400 of a unit.
    constexpr double kSegundo = 1.0 / 86400;
    const DataHora inicio = 45000.75;  // an afternoon, to carry milliseconds across midnight
    const struct {
        double dias;
        int largura;
    } casos[] = {
        {0, 8},
        {1, 8},
        {1 + kSegundo, 11},
        {1 + 0.9 * kSegundo, 8},  // the part of a second is dropped
        {30, 11},
        {30 + kSegundo, 14},
        {365, 14},
        {365 + kSegundo, 19},
        {-400, 8},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LarguraRotuloTempo(inicio + c.dias, inicio), c.largura) << c.dias;
}

// Records every message instead of showing it.
class ValidadoresTest : public ::testing::Test {
protected:
    // Fixed separators and masks let the typed texts such as "15/03/2024" parse the same on any
    // machine. The hook checks that every warning is an Aviso with only an Ok button, records its
    // text and answers Ok.
    void SetUp() override {
        formato_ = Formato();
        Formato().separadorData = '/';
        Formato().separadorHora = ':';
        Formato().dataCurta = "dd/mm/yyyy";
        Formato().horaLonga = "hh:nn:ss";
        InstalaMensagem(
            [this](const std::string& texto, const std::string&, Icone icone, Botoes botoes) {
                EXPECT_EQ(icone, Icone::Aviso);
                EXPECT_EQ(botoes, Botoes::Ok);
                mensagens_.push_back(texto);
                return Resposta::Ok;
            });
    }
    // The hook is removed before the format is put back, so nothing later reaches a lambda bound
    // to this destroyed fixture.
    void TearDown() override {
        InstalaMensagem(nullptr);
        Formato() = formato_;
    }

    // The texts the table holds for these entries.
    static std::vector<std::string> Textos(std::initializer_list<int> numeros) {
        std::vector<std::string> textos;
        for (const int n : numeros)
            textos.push_back(Texto(n));
        return textos;
    }

    // Today plus some days, as typed: "dd/mm/yyyy".
    static std::string Dia(int deslocamento) {
        // Adding days to tm_mday can leave the month's range, and mktime normalises that into a
        // real date, for example the 31st plus 1 becomes the 1st of the next month. Setting the
        // hour to noon keeps a one-hour daylight-saving shift from moving the date.
        std::time_t agora = std::time(nullptr);
        std::tm dia{};
        localtime_r(&agora, &dia);
        dia.tm_mday += deslocamento;
        dia.tm_hour = 12;
        std::mktime(&dia);
        // Sixteen bytes hold the ten characters of "dd/mm/yyyy" and the terminator.
        char texto[16];
        std::strftime(texto, sizeof texto, "%d/%m/%Y", &dia);
        return texto;
    }

    FormatoPrograma formato_;
    std::vector<std::string> mensagens_;
};

// ValidaDataFutura warns with 221 for a text that is no date before it ever checks the future
// (222), and accepts today. ValidaIntervalo gives a single 223 for a zero interval and 224 for a
// time that does not exist.
TEST_F(ValidadoresTest, EachValidatorWarnsWithItsOwnText) {
    using Validador = bool (*)(const std::string&);
    const struct {
        Validador valida;
        std::string texto;
        bool valido;
        std::vector<std::string> mensagens;
    } casos[] = {
        {ValidaData, "15/03/2024", true, {}},
        {ValidaData, "29/02/2024", true, {}},
        {ValidaData, "__/__/____", false, Textos({221})},  // a masked field left empty
        {ValidaData, "1_/03/2024", false, Textos({221})},
        {ValidaData, "31/02/2024", false, Textos({221})},  // digits, but no such day
        {ValidaData, "15/13/2024", false, Textos({221})},
        {ValidaData, "", false, Textos({221})},
        {ValidaData, "15/03", false, Textos({221})},
        {ValidaDataFutura, Dia(0), true, {}},  // today passes
        {ValidaDataFutura, Dia(1), true, {}},
        {ValidaDataFutura, Dia(-1), false, Textos({222})},
        {ValidaDataFutura, "01/01/2000", false, Textos({222})},
        {ValidaDataFutura, "__/__/____", false, Textos({221})},
        {ValidaDataFutura, "30/02/2099", false, Textos({221})},
        {ValidaHorario, "12:34:56", true, {}},
        {ValidaHorario, "00:00:00", true, {}},
        {ValidaHorario, "23:59:59", true, {}},
        {ValidaHorario, "__:__:__", false, Textos({224})},
        {ValidaHorario, "25:00:00", false, Textos({224})},
        {ValidaHorario, "12:60:00", false, Textos({224})},
        {ValidaHorario, "", false, Textos({224})},
        {ValidaIntervalo, "00:00:01", true, {}},
        {ValidaIntervalo, "01:30:00", true, {}},
        {ValidaIntervalo, "00:00:00", false, Textos({223})},  // one warning only
        {ValidaIntervalo, "25:00:00", false, Textos({224})},  // digits pass, the time fails
        {ValidaIntervalo, "__:__:__", false, Textos({224})},
    };
    for (const auto& c : casos) {
        // Cleared for each row, so every row's expected list covers only its own call.
        mensagens_.clear();
        EXPECT_EQ(c.valida(c.texto), c.valido) << c.texto;
        EXPECT_EQ(mensagens_, c.mensagens) << c.texto;
    }
}

// The warning's text is read from the table when it is shown, so replacing entry 221 changes what
// the user sees. The table is restored before the comparison so later tests get the built-in
// texts.
TEST_F(ValidadoresTest, WarningsFollowTheLanguagePack) {
    ASSERT_TRUE(SubstituiTexto(221, "Invalid date."));
    EXPECT_FALSE(ValidaData("__/__/____"));
    RestauraTextos();
    EXPECT_EQ(mensagens_, std::vector<std::string>{"Invalid date."});
}

// Counts beeps and message processing through the windows' hooks.
class EsperaTest : public ::testing::Test {
protected:
    // Counters let the tests see how many times each hook ran.
    void SetUp() override {
        InstalaBipe([this] { ++bipes_; });
        InstalaProcessaMensagens([this] { ++processamentos_; });
    }
    void TearDown() override {
        InstalaBipe(nullptr);
        InstalaProcessaMensagens(nullptr);
    }
    int bipes_ = 0;
    int processamentos_ = 0;
};

// The wait is measured with the steady clock, which never goes back. The processing hook must run
// at least once, so the window keeps answering while it waits.
TEST_F(EsperaTest, WaitsAtLeastTheTimeWhileProcessingMessages) {
    const auto inicio = std::chrono::steady_clock::now();
    Espera(20);
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(20));
    EXPECT_GE(processamentos_, 1);
}

// A zero or negative wait returns without calling the processing hook even once.
TEST_F(EsperaTest, NothingToWaitReturnsAtOnce) {
    Espera(0);
    Espera(-5);
    EXPECT_EQ(processamentos_, 0);
}

// BipesConclusao beeps eight times with waits between them, which call the processing hook at
// least three times. The beep counter is reset before BipeDuplo, which adds exactly two.
TEST_F(EsperaTest, CompletionBeepsAreEightWithWaitsBetween) {
    BipesConclusao();
    EXPECT_EQ(bipes_, 8);
    EXPECT_GE(processamentos_, 3);
    bipes_ = 0;
    BipeDuplo();
    EXPECT_EQ(bipes_, 2);
}

// No hooks are installed here, and the test passes if these calls simply return.
TEST(Ganchos, WithoutHooksBeepsAndWaitsDoNothingHarmful) {
    BipeDuplo();
    ProcessaMensagens();
    Espera(3);
}

}  // namespace
}  // namespace dativa
