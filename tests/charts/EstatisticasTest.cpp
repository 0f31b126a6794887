#include "Estatisticas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Apoio.h"
#include "SerieTempo.h"

namespace dativa {
namespace {

using teste::Em;

// A one-channel document in ºC, interval 60 s, readings at the given seconds from 08:00:00.
COLETA Serie(std::vector<std::pair<int, double>> leituras, LimitesAlarme limites = {}) {
    COLETA c;
    c.NumCanais = 1;
    c.TipoCanal1 = 0;
    c.Intervalo = 60;
    c.Unidade1 = "ºC";
    const DataHora zero = Em(2026, 1, 5, 8, 0, 0);
    for (const auto& [segundo, valor] : leituras)
        c.Leituras.push_back({valor, 0, zero + segundo / 86400.0});
    c.NumLeituras = static_cast<int32_t>(c.Leituras.size());
    c.Complemento.limites[0] = limites;
    return c;
}

DataHora Aos(int segundo) {
    return Em(2026, 1, 5, 8, 0, 0) + segundo / 86400.0;
}

TEST(SerieTempo, LeituraValeAteAProximaSemLacunaSenaoUmIntervalo) {
    struct Caso {
        const char* nome;
        int proxima;  // seconds after the reading; -1 for none
        double intervalo;
        double segundos;
    } casos[] = {
        {"regular", 60, 60, 60},
        {"irregular, short step", 30, 60, 30},
        {"late, still within 1.5 intervals", 90, 60, 90},
        {"just past 1.5 intervals: a gap", 91, 60, 60},
        {"last reading", -1, 60, 60},
        {"no interval known: by reading", 60, 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto proxima = c.proxima < 0 ? std::nullopt : std::optional<DataHora>(Aos(c.proxima));
        EXPECT_NEAR(SegundosDaLeitura(Aos(0), proxima, c.intervalo), c.segundos, 1e-6);
    }
}

TEST(SerieTempo, TemperaturaCineticaTrabalhadaAMao) {
    // E/R = 83144 / 8.3144 = 10000 K.
    struct Caso {
        const char* nome;
        std::vector<std::pair<double, double>> leituras;  // ºC, seconds
        double energia;
        std::optional<double> esperado;
    } casos[] = {
        {"constant: its own value", {{25, 60}, {25, 600}}, kEnergiaAtivacaoPadrao, 25.0},
        // 10000 / -ln((e^(-10000/273.15) + e^(-10000/313.15)) / 2) - 273.15
        {"0 and 40 ºC, equal times", {{0, 60}, {40, 60}}, kEnergiaAtivacaoPadrao, 33.4343},
        // The hot hour weighs as much as the cold one, whatever the number of readings.
        {"0 ºC for 1 h in 60 readings, 40 ºC for 1 h in one",
         {{0, 3600}, {40, 3600}},
         kEnergiaAtivacaoPadrao,
         33.4343},
        // A weaker dependence on temperature draws the result toward the plain mean (20).
        {"0 and 40 ºC at 41.572 kJ/mol (E/R = 5000 K)", {{0, 1}, {40, 1}}, 41.572, 28.6400},
        // Very cold readings would underflow a plain sum of exp(-E/RT).
        {"-200 ºC for a second, 5 ºC the rest",
         {{-200, 1}, {5, 1e6}},
         kEnergiaAtivacaoPadrao,
         4.99999},
        {"at absolute zero", {{-273.15, 60}}, kEnergiaAtivacaoPadrao, std::nullopt},
        {"no readings", {}, kEnergiaAtivacaoPadrao, std::nullopt},
        {"energy zero", {{25, 60}}, 0, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TemperaturaCinetica t(c.energia);
        for (const auto& [celsius, segundos] : c.leituras)
            t.Soma(celsius, segundos);
        const auto r = t.Resultado();
        ASSERT_EQ(r.has_value(), c.esperado.has_value());
        if (r) {
            EXPECT_NEAR(*r, *c.esperado, 1e-4);
        }
    }
}

// 08:00:00 20 ºC, 08:01:00 30 ºC, 08:01:30 20 ºC (half an interval later), then nothing until
// 08:05:00 (a gap), 10 ºC at 08:05:00 and 08:06:00. Times the readings stand for: 60, 30, 60
// (one interval before the gap), 60, 60 (the last): 270 s.
COLETA IrregularComLacuna(LimitesAlarme limites = {}) {
    return Serie({{0, 20}, {60, 30}, {90, 20}, {300, 10}, {360, 10}}, limites);
}

TEST(Estatisticas, ResumoDeSerieIrregularComLacuna) {
    const auto r = ResumeCanal(IrregularComLacuna({25.0, 15.0}), 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->leituras, 5u);
    EXPECT_NEAR(r->segundos, 270, 1e-6);
    EXPECT_EQ(r->minimo, 10);
    EXPECT_NEAR(r->momentoMinimo, Aos(300), 1e-9);  // the first reading at the minimum
    EXPECT_EQ(r->maximo, 30);
    EXPECT_NEAR(r->momentoMaximo, Aos(60), 1e-9);
    // (20x60 + 30x30 + 20x60 + 10x60 + 10x60) / 270 = 4500 / 270
    EXPECT_NEAR(r->media, 16.6667, 1e-4);
    // sqrt((60x3.333² + 30x13.333² + 60x3.333² + 120x6.667²) / 270) = sqrt(12000 / 270)
    EXPECT_NEAR(r->desvioPadrao, 6.6667, 1e-4);
    // 10000 / -ln((120 e^(-10000/293.15) + 30 e^(-10000/303.15) + 120 e^(-10000/283.15)) / 270)
    // - 273.15; a plain mean of the five readings would give 18.6, filling the gap 19.6.
    ASSERT_TRUE(r->temperaturaCinetica);
    EXPECT_NEAR(*r->temperaturaCinetica, 19.2853, 1e-4);

    // Above 25: the reading at 08:01:00 until the next one, 30 s.
    EXPECT_EQ(r->acima.numero, 1);
    EXPECT_NEAR(r->acima.segundos, 30, 1e-6);
    ASSERT_TRUE(r->acima.primeira);
    EXPECT_NEAR(r->acima.primeira->inicio, Aos(60), 1e-9);
    EXPECT_NEAR(r->acima.primeira->fim, Aos(90), 1e-9);
    // Below 15: from 08:05:00 to one interval past the last reading.
    EXPECT_EQ(r->abaixo.numero, 1);
    EXPECT_NEAR(r->abaixo.segundos, 120, 1e-6);
    EXPECT_NEAR(r->abaixo.primeira->fim, Aos(420), 1e-9);
}

TEST(Estatisticas, Excursoes) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, double>> leituras;
        DataHora de, ate;
        int numero;
        double segundos;
        int inicioPrimeira, fimPrimeira;  // seconds
        int inicioMaisLonga;
        double naFaixaMaisLonga;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Caso casos[] = {
        {"two, the second longer",
         {{0, 5}, {60, 9}, {120, 5}, {180, 9}, {240, 9}, {300, 5}},
         -inf,
         inf,
         2,
         180,
         60,
         120,
         180,
         120},
        // From 08:01:00 to 08:05:00, seen from 08:02:00 to 08:03:00: counted once, its real
        // start and end kept, two readings' time within the range.
        {"starts before and ends after the range",
         {{0, 5}, {60, 9}, {120, 9}, {180, 9}, {240, 9}, {300, 5}},
         Aos(120),
         Aos(180),
         1,
         120,
         60,
         300,
         60,
         120},
        {"a gap ends an excursion",
         {{0, 9}, {60, 9}, {600, 9}, {660, 5}},
         -inf,
         inf,
         2,
         180,
         0,
         120,
         0,
         120},
        {"at the limit is within", {{0, 8}, {60, 8}}, -inf, inf, 0, 0, 0, 0, 0, 0},
        {"the last reading beyond stands for one interval",
         {{0, 5}, {60, 9}},
         -inf,
         inf,
         1,
         60,
         60,
         120,
         60,
         60},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = ResumeCanal(Serie(c.leituras, {8.0, std::nullopt}), 1, c.de, c.ate);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->acima.numero, c.numero);
        EXPECT_NEAR(r->acima.segundos, c.segundos, 1e-6);
        EXPECT_EQ(r->abaixo.numero, 0);  // no lower limit
        if (c.numero == 0) {
            EXPECT_FALSE(r->acima.primeira);
            continue;
        }
        ASSERT_TRUE(r->acima.primeira && r->acima.maisLonga);
        EXPECT_NEAR(r->acima.primeira->inicio, Aos(c.inicioPrimeira), 1e-9);
        EXPECT_NEAR(r->acima.primeira->fim, Aos(c.fimPrimeira), 1e-9);
        EXPECT_NEAR(r->acima.maisLonga->inicio, Aos(c.inicioMaisLonga), 1e-9);
        EXPECT_NEAR(r->acima.maisLonga->segundosNaFaixa, c.naFaixaMaisLonga, 1e-6);
    }
}

TEST(Estatisticas, FaixaVisivel) {
    const COLETA c = IrregularComLacuna();
    // 08:01:00 to 08:05:00 holds 30, 20, 10 standing for 30, 60, 60 s.
    const auto r = ResumeCanal(c, 1, Aos(60), Aos(300));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->leituras, 3u);
    EXPECT_NEAR(r->media, (30 * 30 + 20 * 60 + 10 * 60) / 150.0, 1e-9);
    EXPECT_EQ(r->maximo, 30);
    // A range between readings holds none.
    EXPECT_FALSE(ResumeCanal(c, 1, Aos(100), Aos(200)));
    EXPECT_FALSE(ResumeCanal(COLETA{}, 1));
}

TEST(Estatisticas, CanaisEUnidades) {
    COLETA c = Serie({{0, 20}, {60, 22}});
    c.Leituras[0].Valor2 = 7;
    c.Leituras[1].Valor2 = 9;
    EXPECT_EQ(CanaisDoDocumento(c), std::vector<int>{1});
    c.NumCanais = 2;
    EXPECT_EQ(CanaisDoDocumento(c), (std::vector<int>{1, 2}));
    c.Unidade2 = "%UR";
    const auto dois = ResumeCanal(c, 2);
    ASSERT_TRUE(dois);
    EXPECT_EQ(dois->media, 8);
    EXPECT_FALSE(dois->temperaturaCinetica);  // humidity has none
    c.NumCanais = 1;
    c.TipoCanal1 = -1;
    c.TipoCanal2 = 0;
    EXPECT_EQ(CanaisDoDocumento(c), std::vector<int>{2});
    c.NumCanais = 0;
    EXPECT_TRUE(CanaisDoDocumento(c).empty());
    for (const char* u : {"ºC", " °C ", "C", "oC"})
        EXPECT_TRUE(UnidadeCelsius(u)) << u;
    for (const char* u : {"ºF", "l/h", "", "%UR"})
        EXPECT_FALSE(UnidadeCelsius(u)) << u;
}

}  // namespace
}  // namespace dativa
