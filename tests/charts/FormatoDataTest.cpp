/*
 * Checks the date, time and number routines the charts use: day counts from 1899-12-30, the
 * logger's seconds from 2000-01-01, token-based formatting, strict parsing of dates, times and
 * numbers, and the reading of numbers from files. Formatting and parsing read the shared object
 * returned by Formato, so tests change its fields to steer separators, names and field order, or
 * pass a copy explicitly. LocaleTest clears the locale variables around each test so that
 * IniciaFormatoDoLocale sees only what a case sets. Replaced texts reach the names after
 * NomesDoIdioma, and RestauraTextos undoes them.
 */
#include "FormatoData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>

#include "Apoio.h"
#include "Textos.h"

namespace dativa {
namespace {

using teste::Em;

class FormatoDataTest : public teste::ComFormato {};

TEST_F(FormatoDataTest, DayCountsHaveTheirFixedOrigin) {
    // Day 0 is 1899-12-30. 2000-01-01 is 36526 days later, and earlier dates go negative.
    EXPECT_EQ(CodificaData(1899, 12, 30), 0);
    EXPECT_EQ(CodificaData(2000, 1, 1), 36526);
    EXPECT_EQ(CodificaData(1899, 12, 29), -1);
    // Weekdays run from 1 for Sunday to 7 for Saturday; day 0 was a Saturday.
    EXPECT_EQ(DiaDaSemana(CodificaData(2004, 3, 5)), 6);  // a Friday
    EXPECT_EQ(DiaDaSemana(CodificaData(1899, 12, 30)), 7);
    int a, m, d;
    DecodificaData(CodificaData(2000, 2, 29), a, m, d);
    EXPECT_EQ((std::vector{a, m, d}), (std::vector{2000, 2, 29}));
}

TEST_F(FormatoDataTest, DataValidaKnowsMonthLengthsAndLeapYears) {
    EXPECT_TRUE(DataValida(2004, 2, 29));
    EXPECT_TRUE(DataValida(2000, 2, 29));
    // 1900 is divisible by 100 but not 400, so it has no 29 February; 2000 is divisible by 400 and
    // has one.
    EXPECT_FALSE(DataValida(1900, 2, 29));
    EXPECT_FALSE(DataValida(2003, 2, 29));
    EXPECT_FALSE(DataValida(2004, 4, 31));
    EXPECT_FALSE(DataValida(2004, 13, 1));
    EXPECT_FALSE(DataValida(2004, 0, 1));
    EXPECT_FALSE(DataValida(0, 1, 1));
}

// Whole seconds survive any sum of day fractions: the logger's times are built that way.
TEST_F(FormatoDataTest, EverySecondOfADayComesBackAsItself) {
    // The logger seconds of midnight, so each s is tried both as whole seconds and as a day
    // fraction.
    const uint32_t meiaNoite = DataParaSegundos(CodificaData(2004, 3, 1));
    for (uint32_t s = 0; s < 86400; ++s) {
        char esperado[16];
        std::snprintf(esperado, sizeof esperado, "%02u:%02u:%02u", s / 3600, s / 60 % 60, s % 60);
        ASSERT_EQ(FormataDataHora("hh:nn:ss", SegundosParaData(meiaNoite + s)), esperado);
        // Most values of s / 86400.0 are inexact in binary, so a time just below a whole second
        // must still print as that second.
        ASSERT_EQ(FormataDataHora("hh:nn:ss", CodificaData(2004, 3, 1) + s / 86400.0), esperado);
    }
    EXPECT_EQ(FormataDataHora("dd/mm/yyyy hh:nn:ss", Em(2004, 3, 1) + 8 / 24.0 + 60 / 86400.0),
              "01/03/2004 08:01:00");
}

TEST_F(FormatoDataTest, LoggerSecondsConvertBothWays) {
    // Logger second 0 is midnight on 2000-01-01; one day and one second later is 86401.
    EXPECT_EQ(SegundosParaData(0), CodificaData(2000, 1, 1));
    EXPECT_EQ(DataParaSegundos(Em(2000, 1, 2, 0, 0, 1)), 86401u);
    EXPECT_EQ(DataParaSegundos(SegundosParaData(4000000000u)), 4000000000u);
    // Times out of range clamp: before the epoch to 0, and beyond 32 bits to UINT32_MAX.
    EXPECT_EQ(DataParaSegundos(Em(1999, 12, 31)), 0u);  // before the logger's epoch
    EXPECT_EQ(DataParaSegundos(Em(2200, 1, 1)), UINT32_MAX);
}

TEST_F(FormatoDataTest, LoggerTimeConversionForcesTheProgramFormats) {
    Formato().dataCurta = "mm-dd-yyyy";
    Formato().separadorData = '-';
    // Called only for its effect on the format object.
    SegundosParaData(0);
    EXPECT_EQ(Formato().dataCurta, "dd/mm/yyyy");
    EXPECT_EQ(Formato().horaLonga, "hh:nn:ss");
    EXPECT_EQ(Formato().separadorData, '/');
}

TEST_F(FormatoDataTest, FormataDataHoraRendersEachToken) {
    // 250 ms are added so that the zzz token has something to show.
    const DataHora sexta = Em(2004, 3, 5, 10, 20, 30) + CodificaHora(0, 0, 0, 250);
    const DataHora noite = Em(2004, 3, 5, 22, 7, 9);
    struct Caso {
        const char* formato;
        DataHora d;
        const char* esperado;
    };
    // Doubled letters pad to two digits and single letters do not. tt and t are the long and short
    // times, ddddd and dddddd the short and long dates, and c is date plus time, with a zero time
    // left out. Quoted text is copied as is, and an unclosed quote copies the rest of the format.
    const Caso casos[] = {
        {"dd/mm/yyyy", sexta, "05/03/2004"},
        {"d/m/yy", sexta, "5/3/04"},
        {"hh:nn:ss", sexta, "10:20:30"},
        {"h:n:s", noite, "22:7:9"},
        {"tt", sexta, "10:20:30"},
        {"t", sexta, "10:20"},
        {"dddd", sexta, "sexta-feira"},
        {"ddd", sexta, "sex"},
        {"mmmm", sexta, "março"},
        {"mmm", sexta, "mar"},
        {"yyyy", sexta, "2004"},
        {"zzz", sexta, "250"},
        {"hh:mm", sexta, "10:20"},  // m right after h is minutes
        {"dd/MM/yy hh:nn:ss", sexta, "05/03/04 10:20:30"},
        {"dddd, d \"de\" mmmm", sexta, "sexta-feira, 5 de março"},
        {"'dia' d", sexta, "dia 5"},
        {"ddddd", sexta, "05/03/2004"},
        {"dddddd", sexta, "sexta-feira, 5 de março de 2004"},
        {"c", sexta, "05/03/2004 10:20:30"},
        {"c", Em(2004, 3, 5), "05/03/2004"},
        {"h:nn am/pm", sexta, "10:20 am"},
        {"h:nn AM/PM", noite, "10:07 PM"},
        {"hh a/p", Em(2004, 3, 5, 0, 0, 0), "12 a"},
        {"\"unclosed", sexta, "unclosed"},
    };
    // An am/pm marker switches to a 12-hour clock, with midnight as 12, and the marker keeps the
    // case written in the format: 22:07 gives "10:07 PM".
    for (const auto& c : casos)
        EXPECT_EQ(FormataDataHora(c.formato, c.d), c.esperado) << c.formato;
}

TEST_F(FormatoDataTest, SeparatorsAndNamesComeFromTheFormatObject) {
    // A copy with its own separators and names, passed explicitly. "/" in the format becomes the
    // date separator and ":" the time separator.
    FormatoPrograma f = Formato();
    f.separadorData = '-';
    f.separadorHora = '.';
    f.nomesMes[2] = "March";
    EXPECT_EQ(FormataDataHora("dd/mm hh:nn mmmm", Em(2004, 3, 5, 10, 20), f), "05-03 10.20 March");
}

TEST_F(FormatoDataTest, ASelfReferringFormatDoesNotLoop) {
    // ddddd expands to the short date format, which here is itself; the result is empty instead of
    // an endless expansion.
    Formato().dataCurta = "ddddd";
    EXPECT_EQ(FormataDataHora("ddddd", Em(2004, 3, 5)), "");
}

TEST_F(FormatoDataTest, DatesParseStrictly) {
    struct Caso {
        const char* texto;
        std::optional<DataHora> esperado;
    };
    // Spaces around the date are allowed, as are one-digit days and months, and 04 is read as
    // 2004. Extra characters, a three-digit day, a five-digit year, another separator, a time or
    // the blank input mask all fail.
    const Caso casos[] = {
        {"01/03/2004", Em(2004, 3, 1)},
        {" 1/3/2004 ", Em(2004, 3, 1)},
        {"29/02/2004", Em(2004, 2, 29)},
        {"31/12/9999", Em(9999, 12, 31)},
        {"05/03/04", Em(2004, 3, 5)},
        {"32/01/2004", std::nullopt},
        {"29/02/2003", std::nullopt},
        {"00/01/2004", std::nullopt},
        {"01/13/2004", std::nullopt},
        {"__/__/____", std::nullopt},
        {"", std::nullopt},
        {"01/03", std::nullopt},
        {"01/03/2004x", std::nullopt},
        {"01-03-2004", std::nullopt},
        {"1/1/12345", std::nullopt},
        {"001/03/2004", std::nullopt},
        {"01/03/2004 10:00:00", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoParaData(c.texto), c.esperado) << c.texto;
}

TEST_F(FormatoDataTest, DatesFollowTheOrderOfTheShortDateFormat) {
    // The field order comes from the short date format; the separator comes from separadorData and
    // has to change along with it.
    Formato().dataCurta = "mm/dd/yyyy";
    EXPECT_EQ(TextoParaData("03/01/2004"), Em(2004, 3, 1));
    Formato().dataCurta = "yyyy-mm-dd";
    Formato().separadorData = '-';
    EXPECT_EQ(TextoParaData("2004-03-01"), Em(2004, 3, 1));
}

TEST_F(FormatoDataTest, TimesParseStrictly) {
    struct Caso {
        const char* texto;
        std::optional<DataHora> esperado;
    };
    // Seconds may be left out, and AM/PM in either case converts to 24 hours: 10 PM becomes 22 and
    // 12 am becomes 0. An hour of 24, minutes or seconds of 60, an hour over 12 with a marker, a
    // trailing separator or text after the time all fail.
    const Caso casos[] = {
        {"10:20:30", CodificaHora(10, 20, 30)},
        {"00:00:00", 0.0},
        {"23:59:59", CodificaHora(23, 59, 59)},
        {"10:20", CodificaHora(10, 20, 0)},
        {" 1:2:3 ", CodificaHora(1, 2, 3)},
        {"10:20:30 PM", CodificaHora(22, 20, 30)},
        {"12:00:00 am", 0.0},
        {"25:00:00", std::nullopt},
        {"24:00:00", std::nullopt},
        {"10:60:00", std::nullopt},
        {"10:00:60", std::nullopt},
        {"__:__:__", std::nullopt},
        {"10", std::nullopt},
        {"", std::nullopt},
        {"13:00 PM", std::nullopt},
        {"10:20:30 x", std::nullopt},
        {"10:20:", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoParaHora(c.texto), c.esperado) << c.texto;
}

TEST_F(FormatoDataTest, DateAndTimeParseTogether) {
    EXPECT_EQ(TextoParaDataHora("01/03/2004 08:01:00"), Em(2004, 3, 1, 8, 1, 0));
    EXPECT_EQ(TextoParaDataHora("01/03/2004"), Em(2004, 3, 1));
    // Any run of spaces separates date and time, and a date alone means midnight. A bad time, or a
    // time without a date, fails the whole text.
    EXPECT_EQ(TextoParaDataHora("01/03/2004   08:01:00"), Em(2004, 3, 1, 8, 1, 0));
    EXPECT_EQ(TextoParaDataHora("01/03/2004 25:00:00"), std::nullopt);
    EXPECT_EQ(TextoParaDataHora("01/03/2004T08:00:00"), std::nullopt);
    EXPECT_EQ(TextoParaDataHora("08:00:00"), std::nullopt);
}

TEST_F(FormatoDataTest, NumbersRoundHalfAwayFromZeroAtFifteenDigits) {
    struct Caso {
        double valor;
        int casas;
        char separador;
        const char* esperado;
    };
    // Values round at 15 significant digits, half away from zero. -1.005 is stored slightly off,
    // but at 15 digits it is exactly half and goes to -1.01. 999.995 carries to 1000.00, -0.001
    // loses its sign, negative places count as 0 and large values are written without an exponent.
    const Caso casos[] = {
        {12.345, 2, ',', "12,35"},  {10, 2, ',', "10,00"},
        {-1.005, 2, '.', "-1.01"},  {0.005, 2, '.', "0.01"},
        {-0.001, 2, '.', "0.00"},   {999.995, 2, '.', "1000.00"},
        {2.5, 0, '.', "3"},         {0.4, 0, '.', "0"},
        {123.456, 1, '.', "123.5"}, {1234567.891, 3, '.', "1234567.891"},
        {37.02, 2, ',', "37,02"},   {1e20, 0, '.', "100000000000000000000"},
        {0, 3, ',', "0,000"},       {5, -1, ',', "5"},
        {NAN, 2, ',', "NAN"},       {-INFINITY, 2, ',', "-INF"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormataNumero(c.valor, c.casas, c.separador), c.esperado) << c.valor;
    Formato().separadorDecimal = '.';
    // Without a separator argument, the format object's decimal separator is used.
    EXPECT_EQ(FormataNumero(1.5, 2), "1.50");
}

TEST_F(FormatoDataTest, NumbersParseWithTheGivenSeparatorOnly) {
    struct Caso {
        const char* texto;
        char separador;
        std::optional<double> esperado;
    };
    // Only the given separator counts as the decimal point. A sign, an exponent, a missing integer
    // part and surrounding spaces are accepted; NaN, infinity, overflow, a bare exponent and inner
    // spaces are refused.
    const Caso casos[] = {
        {"12,35", ',', 12.35},      {" -3,5 ", ',', -3.5},      {"+7", ',', 7.0},
        {"1e3", '.', 1000.0},       {",5", ',', 0.5},           {"12.35", ',', std::nullopt},
        {"", ',', std::nullopt},    {"abc", '.', std::nullopt}, {"1,2,3", ',', std::nullopt},
        {"nan", '.', std::nullopt}, {"inf", '.', std::nullopt}, {"1e999", '.', std::nullopt},
        {"1e", '.', std::nullopt},  {"-", '.', std::nullopt},   {"1 2", '.', std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoParaNumero(c.texto, c.separador), c.esperado) << c.texto;
}

// Values as files write them are read without the general parser: each must be the double the
// general parser gives, to the last bit.
TEST_F(FormatoDataTest, FileValuesReadToTheSameDoubleAsTheGeneralParser) {
    // A fixed seed, so a failing text comes back on every run.
    std::mt19937_64 gerador(1234);
    for (int n = 0; n < 20000; ++n) {
        const int casas = static_cast<int>(gerador() % 8);
        // Up to 14 digits, then shifted right by 0 to 47 bits so that short numbers come up too.
        const int64_t inteiro =
            static_cast<int64_t>(gerador() % 100000000000000ull) >> (gerador() % 48);
        std::string texto = std::to_string(inteiro);
        // A point or a comma goes before the last casas digits only when the number has more
        // digits than that; NumeroArquivo takes either.
        if (casas > 0 && texto.size() > static_cast<size_t>(casas))
            texto.insert(texto.size() - static_cast<size_t>(casas), 1, gerador() % 2 ? '.' : ',');
        if (gerador() % 2) texto.insert(0, 1, '-');
        std::string ponto = texto;
        std::replace(ponto.begin(), ponto.end(), ',', '.');
        double esperado = 0;
        std::from_chars(ponto.data(), ponto.data() + ponto.size(), esperado);
        const auto lido = NumeroArquivo(texto);
        ASSERT_TRUE(lido) << texto;
        // Compared bit for bit, so a difference in the last bit or in the sign of zero fails.
        ASSERT_EQ(std::bit_cast<uint64_t>(*lido), std::bit_cast<uint64_t>(esperado)) << texto;
    }
    // Past fifteen digits, or with an exponent, the general parser reads them.
    EXPECT_EQ(NumeroArquivo("1234567890123456.7"), 1234567890123456.7);
    EXPECT_EQ(NumeroArquivo("-1.5e2"), -150.0);
    EXPECT_EQ(NumeroArquivo("-0,00").value_or(1.0), 0.0);
    // Negative zero compares equal to 0.0, so its sign is checked separately.
    EXPECT_TRUE(std::signbit(*NumeroArquivo("-0,00")));
}

class LocaleTest : public teste::ComFormato {
protected:
    void SetUp() override {
        ComFormato::SetUp();
        // Each variable's value, or its absence, is saved, and the variable is cleared.
        for (const char* var : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"}) {
            const char* v = std::getenv(var);
            ambiente_.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(var);
        }
    }
    void TearDown() override {
        // Saved values are set back and variables that were absent are removed again; the base
        // teardown runs last, the reverse of SetUp.
        for (const auto& [var, valor] : ambiente_) {
            if (valor)
                setenv(var.c_str(), valor->c_str(), 1);
            else
                unsetenv(var.c_str());
        }
        ComFormato::TearDown();
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> ambiente_;
};

// The decimal separator follows the locale; day and month names follow the program's texts,
// never LC_TIME: an English desktop with the Portuguese program reads Portuguese dates.
TEST_F(LocaleTest, SeparatorFollowsTheLocaleAndNamesFollowTheTexts) {
    const struct {
        const char* variavel;
        const char* locale;
        char separador;
    } casos[] = {
        {"LANG", "pt_BR.UTF-8", ','},
        {"LC_ALL", "en_US.UTF-8", '.'},
        {"LC_ALL", "C", '.'},
        {"LC_TIME", "en_US.UTF-8", '.'},
    };
    // Only LANG or LC_ALL changes the separator here; LC_TIME alone leaves a point.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.locale);
        setenv(c.variavel, c.locale, 1);
        IniciaFormatoDoLocale();
        EXPECT_EQ(Formato().separadorDecimal, c.separador);
        EXPECT_EQ(FormataDataHora("dddd mmmm", Em(2004, 3, 5)), "sexta-feira março");
        // Cleared again so the next case starts with no variable set.
        unsetenv(c.variavel);
    }
}

TEST_F(LocaleTest, NamesAndLongDateComeFromTheTextsInUse) {
    // The output puts the seven days, then the twelve months, in texts 265 to 283: Friday is 270
    // and March 274. Short names are the first three characters, "N27".
    for (int n = 265; n <= 283; ++n)
        SubstituiTexto(n, "N" + std::to_string(n));
    // Text 194 is the long date without its year, and text 195 goes before the year.
    SubstituiTexto(194, "dddd, mmmm d");
    SubstituiTexto(195, ", ");
    NomesDoIdioma();
    EXPECT_EQ(FormataDataHora("dddd mmmm ddd mmm", Em(2004, 3, 5)), "N270 N274 N27 N27");
    EXPECT_EQ(FormataDataHora("dddddd", Em(2004, 3, 5)), "N270, N274 5, 2004");
    // The original texts and the locale's format are brought back, so the Portuguese long date
    // returns.
    RestauraTextos();
    IniciaFormatoDoLocale();
    EXPECT_EQ(FormataDataHora("dddddd", Em(2004, 3, 5)), "sexta-feira, 5 de março de 2004");
}

// The thousands separator is the language's, and none where it would be read as the decimal
// separator.
TEST_F(LocaleTest, ThousandsSeparatorIsTheLanguagesOrNone) {
    const struct {
        const char* idioma;
        char decimal;
        char milhar;
    } casos[] = {{"pt_BR", ',', '.'}, {"pt_BR", '.', '\0'}, {"en", '.', ','}, {"en", ',', '\0'}};
    for (const auto& c : casos) {
        SubstituiTexto(kIdiomaTextos, c.idioma);
        EXPECT_EQ(SeparadorMilhar(c.decimal), c.milhar) << c.idioma << " " << c.decimal;
    }
    RestauraTextos();
}

}  // namespace
}  // namespace dativa
