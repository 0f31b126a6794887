/*
 * Checks the helpers that mark a chart's out-of-limit readings and the check of limits typed by
 * the user. `PontosAlem` returns the moments and values beyond a limit, plus break points where
 * the marked run must not be joined. `MeiosLacunas` gives the midpoints of gaps in the readings,
 * and `IncluiAlarmes` widens an axis range to show the alarm lines. `EstadoLeitura` classifies one
 * reading against both channels' limits. `EntradaDoDocumento` turns a document's limits into text
 * fields, and `ValidaLimites` parses them back into a new complement or an error message.
 */
#include "PontosLimites.h"

#include <gtest/gtest.h>

#include "Apoio.h"
#include "ValidaLimites.h"

namespace dativa {
namespace {

using teste::Em;

// Returns a moment the given number of seconds after 08:00:00 on a fixed day, expressed as a
// fraction of a day.
DataHora Aos(int segundo) {
    return Em(2026, 1, 5, 8, 0, 0) + segundo / 86400.0;
}

// Each reading gets the value on the first channel and 0 on the second.
std::vector<LEITURA> Leituras(std::vector<std::pair<int, double>> pares) {
    std::vector<LEITURA> l;
    for (const auto& [segundo, valor] : pares)
        l.push_back({valor, 0, Aos(segundo)});
    return l;
}

TEST(PontosLimites, LeiturasAlemEmTrechosQuebradosEntreSi) {
    // Above 8: 08:01 and 08:02 together, then 08:04 alone, then 08:10 after a gap.
    const auto l = Leituras({{0, 5}, {60, 9}, {120, 9}, {180, 5}, {240, 9}, {600, 9}, {660, 5}});
    const PontosMarcados acima = PontosAlem(l, 60, 1, 8, true);
    EXPECT_EQ(acima.momentos, (std::vector<DataHora>{Aos(60), Aos(120), Aos(240), Aos(600)}));
    EXPECT_EQ(acima.valores, (std::vector<double>{9, 9, 9, 9}));
    ASSERT_EQ(acima.quebras.size(), 2u);
    // Readings at 120 s and 240 s are not one interval apart, so the break falls at their
    // midpoint, 180 s.
    EXPECT_NEAR(acima.quebras[0], Aos(180), 1e-9);  // between 08:02 and 08:04
    // The midpoint of 240 s and 600 s is 420 s.
    EXPECT_NEAR(acima.quebras[1], Aos(420), 1e-9);  // across the gap
    const PontosMarcados abaixo = PontosAlem(l, 60, 1, 8, false);
    // The three 5s at 0 s, 180 s and 660 s are below 8. No two of them are adjacent, so there are
    // two breaks, at 90 s and 420 s.
    EXPECT_EQ(abaixo.momentos.size(), 3u);
    EXPECT_EQ(abaixo.quebras.size(), 2u);
    // A value equal to the limit is not beyond it, so with a limit of 9 no reading is marked.
    EXPECT_TRUE(PontosAlem(l, 60, 1, 9, true).momentos.empty());  // at the limit is within
}

TEST(PontosLimites, MeiosDasLacunas) {
    const auto l = Leituras({{0, 1}, {60, 1}, {150, 1}, {151, 1}, {400, 1}});
    // The steps here are 60, 90, 1 and 249 s at a 60 s interval. Only the 249 s step counts as a
    // gap, and its midpoint lies at 275.5 s.
    EXPECT_EQ(MeiosLacunas(l, 60), std::vector<DataHora>{(Aos(151) + Aos(400)) / 2});
    EXPECT_TRUE(MeiosLacunas(l, 0).empty());  // no interval known: no gap
    EXPECT_TRUE(MeiosLacunas({}, 60).empty());
}

// Alarm lines inside the range leave it unchanged. Otherwise the range grows to take in the alarm,
// plus a margin of 5% of the new span. For example, 0 to 20 spans 20 and becomes 0 to 21, and -10
// to 30 spans 40 and becomes -12 to 32.
TEST(PontosLimites, FaixaDoEixoIncluiOsLimites) {
    struct Caso {
        const char* nome;
        LimitesAlarme alarmes;
        double minimo, maximo;
    } casos[] = {
        {"none", {}, 0, 10},
        {"inside", {8.0, 2.0}, 0, 10},
        {"upper above the range", {20.0, std::nullopt}, 0, 21},
        {"lower below the range", {std::nullopt, -10.0}, -11, 10},
        {"both outside", {30.0, -10.0}, -12, 32},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Limites f = IncluiAlarmes({0, 10}, c.alarmes);
        EXPECT_NEAR(f.minimo, c.minimo, 1e-9);
        EXPECT_NEAR(f.maximo, c.maximo, 1e-9);
    }
}

TEST(PontosLimites, EstadoDeCadaLeitura) {
    COLETA c;
    c.NumCanais = 2;
    c.TipoCanal1 = c.TipoCanal2 = 0;
    // Each reading is listed as the channel 1 value, the channel 2 value, then the moment.
    c.Leituras = {{5, 50, 0}, {9, 50, 1}, {5, 10, 2}, {1, 90, 3}};
    c.Complemento.limites[0] = {8.0, 2.0};
    c.Complemento.limites[1] = {80.0, 20.0};
    EXPECT_EQ(EstadoLeitura(c, 0), Alem::Dentro);
    EXPECT_EQ(EstadoLeitura(c, 1), Alem::Acima);
    EXPECT_EQ(EstadoLeitura(c, 2), Alem::Abaixo);  // channel 2 below
    // Reading 3 is below channel 1's lower limit and above channel 2's upper limit, and `Abaixo`
    // wins because channel 1 is checked first.
    EXPECT_EQ(EstadoLeitura(c, 3), Alem::Abaixo);  // channel 1 decides first
    EXPECT_EQ(EstadoLeitura(c, 4), Alem::Dentro);  // no such reading
    c.NumCanais = 1;
    c.TipoCanal1 = -1;  // only channel 2 is shown: channel 1's limits do not count
    // Reading 1 holds 9 on channel 1, above its limit of 8. It still counts as within because
    // channel 1 is not shown and channel 2's 50 is inside 20 to 80.
    EXPECT_EQ(EstadoLeitura(c, 1), Alem::Dentro);
}

class ValidaLimitesTest : public teste::ComFormato {};

// The shown text rounds to two decimals with a comma, so 8.125 appears as "8,13".
TEST_F(ValidaLimitesTest, CamposDigitados) {
    COLETA c = teste::DocumentoExemplo();
    c.Complemento.limites[0] = {8.125, std::nullopt};
    c.Complemento.origem = OrigemLimites::Logger;
    const EntradaLimites mostrado = EntradaDoDocumento(c);
    EXPECT_EQ(mostrado.superior[0], "8,13");
    EXPECT_EQ(mostrado.inferior[0], "");
    EXPECT_EQ(mostrado.energia, "83,144");

    struct Caso {
        const char* nome;
        std::string superior, inferior, energia;
        std::optional<LimitesAlarme> limites;  // nothing: refused
        OrigemLimites origem;
        std::string erro;
    } casos[] = {
        {"unchanged keeps every decimal and the origin", "8,13", "", "83,144",
         LimitesAlarme{8.125, std::nullopt}, OrigemLimites::Logger, ""},
        {"a new lower limit is the user's", "8,13", "2.5", "83,144", LimitesAlarme{8.125, 2.5},
         OrigemLimites::Usuario, ""},
        {"all cleared: no origin", "", " ", "83,144", LimitesAlarme{}, OrigemLimites::Nenhuma, ""},
        {"letters", "oito", "", "83,144", std::nullopt, {}, "Valor inválido: \"oito\"."},
        {"lower not below upper",
         "5",
         "5",
         "83,144",
         std::nullopt,
         {},
         "O limite inferior deve ser menor que o superior."},
        {"energy zero",
         "8,13",
         "",
         "0",
         std::nullopt,
         {},
         "A energia de ativação deve ser um número maior que zero."},
        {"energy empty",
         "8,13",
         "",
         "",
         std::nullopt,
         {},
         "A energia de ativação deve ser um número maior que zero."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        EntradaLimites e = mostrado;
        e.superior[0] = k.superior;
        e.inferior[0] = k.inferior;
        e.energia = k.energia;
        const ResultadoLimites r = ValidaLimites(e, c);
        // On a mismatch, stops the case and prints the error text returned.
        ASSERT_EQ(r.complemento.has_value(), k.limites.has_value()) << r.erro;
        EXPECT_EQ(r.erro, k.erro);
        if (!r.complemento) continue;
        EXPECT_EQ(r.complemento->limites[0], *k.limites);
        EXPECT_EQ(r.complemento->origem, k.origem);
        // The energy text is left as shown in each accepted case and must give back the default
        // value.
        EXPECT_EQ(r.complemento->energiaAtivacao, kEnergiaAtivacaoPadrao);
    }
}

}  // namespace
}  // namespace dativa
