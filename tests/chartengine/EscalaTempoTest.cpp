// Where the time axis puts its labels, without a window: round times, as many as fit the
// width of a window or of a printed page, the date where the day changes.
#include <gtest/gtest.h>

#include <cmath>

#include "EscalaTempo.h"

namespace dativa {
namespace {

constexpr double kDia = 86400;
// A label ("00/00/0000" in the axis font) and the blank kept beside it, in pixels.
constexpr double kRotulo = 75;
// The plotting width on an A4 landscape page at screen resolution: 297 mm less the value axes.
constexpr double kPaginaA4 = 297 / 25.4 * 96 - 120;

DataHora Em(int dia, int hora, int minuto, int segundo) {
    return CodificaData(2026, 11, dia) + CodificaHora(hora, minuto, segundo);
}

// Marks on multiples of the step, at least a label apart, and about as many as fit.
TEST(EscalaTempo, RoundMarksAsManyAsFitWithoutTouching) {
    struct Caso {
        const char* nome;
        DataHora inicio, fim;
    };
    const Caso casos[] = {
        {"90 s", Em(5, 10, 0, 7), Em(5, 10, 1, 37)},
        {"3 h from an odd second", Em(5, 21, 30, 1), Em(6, 0, 31, 1)},
        {"a day", Em(5, 0, 0, 0), Em(6, 0, 0, 0)},
        {"45 days", Em(1, 8, 0, 0), Em(1, 8, 0, 0) + 45},
        {"two years", Em(1, 0, 0, 0), Em(1, 0, 0, 0) + 730},
    };
    for (const Caso& c : casos)
        for (double largura : {600.0, 1000.0, 1400.0, kPaginaA4}) {
            SCOPED_TRACE(std::string(c.nome) + " at " + std::to_string(largura) + " px");
            const double segundos = (c.fim - c.inicio) * kDia;
            const double passo = PassoRotulosTempo(segundos, largura, kRotulo);
            EXPECT_GE(passo / segundos * largura, kRotulo);
            const auto marcas = MarcasTempo(c.inicio, c.fim, passo);
            ASSERT_GE(marcas.size(), 2u);
            EXPECT_LE(marcas.size(), largura / kRotulo + 1);
            // Round steps grow by at most 2.5 times: never far fewer labels than would fit.
            EXPECT_GE(marcas.size() + 1, largura / kRotulo / 2.5);
            EXPECT_GE(marcas.front(), c.inicio - 1e-9);
            EXPECT_LE(marcas.back(), c.fim + 1e-9);
            for (DataHora m : marcas) {
                const double emPassos = m * kDia / passo;
                EXPECT_NEAR(emPassos, std::round(emPassos), 1e-6);
            }
        }
}

TEST(EscalaTempo, StepsComeFromTheSpanAndTheWidth) {
    struct Caso {
        double segundos, largura, passo;
    };
    const Caso casos[] = {
        {60, 600, 10},          // 8 px a second: a label every 10 s
        {3 * 3600, 800, 1800},  // the chart of three hours has one every half hour
        {3 * 3600, 1440, 600},  // a wider window, more labels
        {45 * kDia, 1000, 5 * kDia},
        {NAN, 600, 1},
        {0, 600, 1},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(PassoRotulosTempo(c.segundos, c.largura, kRotulo), c.passo)
            << c.segundos << " s on " << c.largura << " px";
}

TEST(EscalaTempo, DateWhereTheDayChanges) {
    const auto marcas = MarcasTempo(Em(5, 21, 30, 1), Em(6, 3, 0, 0), 3 * 3600.0);
    ASSERT_EQ(marcas.size(), 2u);
    EXPECT_EQ(RotulosTempo(marcas, 3 * 3600.0),
              (std::vector<std::string>{"00:00\n06/11/2026", "03:00"}));
    EXPECT_EQ(
        RotulosTempo(MarcasTempo(Em(5, 23, 59, 50), Em(6, 0, 0, 10), 10), 10),
        (std::vector<std::string>{"23:59:50\n05/11/2026", "00:00:00\n06/11/2026", "00:00:10"}));
    EXPECT_EQ(RotulosTempo(MarcasTempo(Em(5, 12, 0, 0), Em(7, 12, 0, 0), kDia), kDia),
              (std::vector<std::string>{"06/11/2026", "07/11/2026"}));
    EXPECT_TRUE(MarcasTempo(Em(6, 0, 0, 0), Em(5, 0, 0, 0), 60).empty());
    EXPECT_TRUE(MarcasTempo(NAN, Em(5, 0, 0, 0), 60).empty());
}

}  // namespace
}  // namespace dativa
