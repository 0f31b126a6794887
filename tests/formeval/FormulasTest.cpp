// The formula library through its three exports, as any program would load it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "BibliotecaFormulas.h"
#include "FormEval.h"

namespace {

class Formulas : public ::testing::Test {
protected:
    void* h = nullptr;
    NroTotalDeFormulasFn total = nullptr;
    InformaDadosFn informa = nullptr;
    CalculaFn calcula = nullptr;

    void SetUp() override {
        h = ::dlopen(BIBLIOTECA_FORMULAS, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(h, nullptr) << ::dlerror();
        total = reinterpret_cast<NroTotalDeFormulasFn>(::dlsym(h, "NroTotalDeFormulas"));
        informa = reinterpret_cast<InformaDadosFn>(::dlsym(h, "InformaDados"));
        calcula = reinterpret_cast<CalculaFn>(::dlsym(h, "Calcula"));
        ASSERT_TRUE(total && informa && calcula);
    }
    void TearDown() override {
        if (h) ::dlclose(h);
    }

    FORMULA Registro(int32_t indice, int32_t canais) const {
        FORMULA f;
        informa(indice, &f);
        f.Canais = canais;
        return f;
    }
    long double Calcula(int32_t indice, int32_t canais, const std::vector<VALOR_FORMULA>& v) const {
        const FORMULA f = Registro(indice, canais);
        const LISTA_VALORES lista{static_cast<int32_t>(v.size()), v.data()};
        return calcula(&f, &lista);
    }
};

// Positions in the library's list.
enum {
    kMedia,
    kMinimo,
    kMaximo,
    kDesvio,
    kLeituras,
    kVolumeLitros,
    kVolumeMetros,
    kDiferenca,
    kMediaNoTempo,
    kCinetica
};

constexpr double kHora = 1.0 / 24;
constexpr double kT0 = 38000.25;  // 14/01/2004 06:00

// Channel 1: mean 5, sample variance 32/7. Channel 2 is channel 1 times 10 minus 3, so every
// statistic of channel 2 is known from channel 1's.
std::vector<VALOR_FORMULA> Leituras() {
    const double c1[] = {2, 4, 4, 4, 5, 5, 7, 9};
    std::vector<VALOR_FORMULA> v;
    for (int i = 0; i < 8; ++i)
        v.push_back({c1[i], c1[i] * 10 - 3, kT0 + i * kHora});
    return v;
}

TEST_F(Formulas, EachFormulaDescribesItselfInWindows1252) {
    struct Esperado {
        int32_t indice;
        const char* nome;
        const char* unidade;
        int32_t canais;
        int32_t intervalo;
    };
    const Esperado casos[] = {
        {kMedia, "Média", "", 1, 0},
        {kMinimo, "Mínimo", "", 1, 0},
        {kMaximo, "Máximo", "", 1, 0},
        {kDesvio, "Desvio padrão", "", 1, 0},
        {kLeituras, "Número de leituras", "", 0, 0},
        {kVolumeLitros, "Volume (vazão em l/h)", "l", 1, 0},
        {kVolumeMetros, "Volume (vazão em m³/h)", "m³", 1, 0},
        {kDiferenca, "Diferença entre canais", "", 2, -1},
        {kMediaNoTempo, "Média no tempo", "", 1, 0},
        {kCinetica, "Temperatura cinética média", "ºC", 1, 0},
    };
    ASSERT_EQ(total(), static_cast<int32_t>(std::size(casos)));
    for (const auto& c : casos) {
        FORMULA f;
        std::memset(&f, 0xAA, sizeof f);
        informa(c.indice, &f);
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(dativa::TextoFormula(f.Nome), c.nome);
        EXPECT_EQ(dativa::TextoFormula(f.Unidade), c.unidade);
        EXPECT_EQ(f.Canais, c.canais);
        EXPECT_EQ(f.Intervalo, c.intervalo);
        EXPECT_EQ(f.Indice, c.indice);
        EXPECT_EQ(f.Segundos, 0);
        EXPECT_EQ(f.InicioFaixa, 0);
        EXPECT_GT(f.Simbolos.Tamanho, 0);
        EXPECT_GT(f.Descricao.Tamanho, 0);
        EXPECT_GT(f.NomeApresentado.Tamanho, 0);
    }
    // The bytes themselves are Windows-1252: "é" is one byte, 0xE9; "³" is 0xB3.
    const FORMULA media = Registro(kMedia, 1);
    EXPECT_EQ(std::string(media.Nome.Texto, media.Nome.Tamanho),
              "M\xE9"
              "dia");
    const FORMULA volume = Registro(kVolumeMetros, 1);
    EXPECT_EQ(std::string(volume.Unidade.Texto, volume.Unidade.Tamanho), "m\xB3");
}

// The formulas speak the program's language: English while the program's language pack is
// loaded and gives English; the program's own Portuguese otherwise. Units stay.
TEST_F(Formulas, TextsFollowTheProgramsLanguage) {
    const auto texto = [](const TEXTO_CURTO& t) { return dativa::TextoFormula(t); };
    ::setenv("DATIVA_IDIOMA", "en", 1);
    EXPECT_EQ(texto(Registro(kMedia, 1).Nome), "Média");  // no pack loaded
    void* pacote = ::dlopen(PACOTE_IDIOMA, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(pacote, nullptr) << ::dlerror();
    const FORMULA media = Registro(kMedia, 1);
    EXPECT_EQ(texto(media.Nome), "Mean");
    EXPECT_EQ(texto(media.NomeApresentado), "Mean");
    EXPECT_EQ(texto(Registro(kLeituras, 0).Descricao).rfind("Number of readings", 0), 0u);
    EXPECT_EQ(texto(Registro(kVolumeMetros, 1).Unidade), "m³");
    ::setenv("DATIVA_IDIOMA", "pt", 1);
    EXPECT_EQ(texto(Registro(kMedia, 1).Nome), "Média");
    ::dlclose(pacote);
}

TEST_F(Formulas, AnIndexOutOfTheListGivesAnEmptyRecord) {
    for (int32_t indice : {-1, total(), 1000}) {
        FORMULA f;
        std::memset(&f, 0xAA, sizeof f);
        informa(indice, &f);
        const FORMULA zero{};
        EXPECT_EQ(std::memcmp(&f, &zero, sizeof f), 0) << indice;
    }
    informa(0, nullptr);  // no crash
}

TEST_F(Formulas, StatisticsOfEitherChannelMatchHandComputedValues) {
    const double desvio = std::sqrt(32.0 / 7);
    struct Caso {
        int32_t indice;
        double canal1, canal2;
    };
    const Caso casos[] = {
        {kMedia, 5, 47},   {kMinimo, 2, 17}, {kMaximo, 9, 87}, {kDesvio, desvio, desvio * 10},
        {kLeituras, 8, 8},
    };
    const auto v = Leituras();
    for (const auto& c : casos) {
        EXPECT_NEAR(double(Calcula(c.indice, 1, v)), c.canal1, 1e-12) << c.indice;
        EXPECT_NEAR(double(Calcula(c.indice, 2, v)), c.canal2, 1e-11) << c.indice;
    }
    // Counting readings needs no channel.
    EXPECT_EQ(Calcula(kLeituras, 0, v), 8);
}

TEST_F(Formulas, VolumeIntegratesTheRateOverHoursByTrapezoids) {
    // Date-times near 38000 days resolve about a microsecond: the total is good to 1e-6.
    // 100 l/h rising to 200 l/h in half an hour (75 l), then 200 l/h for an hour (200 l).
    const std::vector<VALOR_FORMULA> vazao = {
        {100, 0, kT0}, {200, 0, kT0 + 0.5 * kHora}, {200, 0, kT0 + 1.5 * kHora}};
    EXPECT_NEAR(double(Calcula(kVolumeLitros, 1, vazao)), 275, 1e-6);
    EXPECT_NEAR(double(Calcula(kVolumeMetros, 1, vazao)), 275, 1e-6);
    // The same flow on channel 2.
    std::vector<VALOR_FORMULA> canal2 = vazao;
    for (auto& e : canal2)
        std::swap(e.Valor1, e.Valor2);
    EXPECT_NEAR(double(Calcula(kVolumeLitros, 2, canal2)), 275, 1e-6);
    // One reading spans no time; a step back in time adds nothing.
    EXPECT_EQ(Calcula(kVolumeLitros, 1, {vazao[0]}), 0);
    const std::vector<VALOR_FORMULA> fora = {vazao[0], vazao[1], {500, 0, kT0}, vazao[2]};
    EXPECT_NEAR(double(Calcula(kVolumeLitros, 1, fora)), 75 + (500 + 200) / 2.0 * 1.5, 1e-6);
}

// Each reading weighs the time until the next one, one interval before a gap and at the end, as
// the program's summaries count it.
TEST_F(Formulas, TimeWeightedFormulasCountGapsAndIrregularSteps) {
    constexpr double kMinuto = 1.0 / 1440;
    // 20 ºC at 0 min, 30 ºC at 1 min, 20 ºC at 1.5 min, a gap, 10 ºC at 5 and 6 min: they stand
    // for 60, 30, 60, 60 and 60 s of an interval of 60 s.
    const std::vector<VALOR_FORMULA> v = {{20, 0, kT0},
                                          {30, 0, kT0 + kMinuto},
                                          {20, 0, kT0 + 1.5 * kMinuto},
                                          {10, 0, kT0 + 5 * kMinuto},
                                          {10, 0, kT0 + 6 * kMinuto}};
    const auto calcula = [&](int32_t indice, int32_t segundos) {
        FORMULA f = Registro(indice, 1);
        f.Segundos = segundos;
        const LISTA_VALORES lista{static_cast<int32_t>(v.size()), v.data()};
        return double(this->calcula(&f, &lista));
    };
    EXPECT_NEAR(calcula(kMediaNoTempo, 60), 4500.0 / 270, 1e-6);
    // 10000 / -ln((120 e^(-10000/293.15) + 30 e^(-10000/303.15) + 120 e^(-10000/283.15)) / 270)
    // - 273.15
    EXPECT_NEAR(calcula(kCinetica, 60), 19.2853, 1e-4);
    // With no interval every reading counts once.
    EXPECT_NEAR(calcula(kMediaNoTempo, 0), 18, 1e-9);
}

TEST_F(Formulas, DifferenceIsTakenAtTheOneReading) {
    EXPECT_EQ(Calcula(kDiferenca, 3, {{5.5, 3.25, kT0}}), 2.25L);
}

TEST_F(Formulas, NothingToEvaluateGivesZero) {
    const FORMULA media = Registro(kMedia, 1);
    const auto v = Leituras();
    const LISTA_VALORES vazia{0, nullptr};
    const LISTA_VALORES negativa{-5, v.data()};
    const LISTA_VALORES semValores{3, nullptr};
    for (int32_t indice = 0; indice < total(); ++indice) {
        const FORMULA f = Registro(indice, 1);
        EXPECT_EQ(calcula(&f, &vazia), 0) << indice;
    }
    EXPECT_EQ(calcula(&media, &negativa), 0);
    EXPECT_EQ(calcula(&media, &semValores), 0);
    EXPECT_EQ(calcula(nullptr, &vazia), 0);
    EXPECT_EQ(calcula(&media, nullptr), 0);
    FORMULA desconhecida = media;
    desconhecida.Indice = 99;
    const LISTA_VALORES lista{8, v.data()};
    EXPECT_EQ(calcula(&desconhecida, &lista), 0);
    // Fewer than two readings have no spread.
    EXPECT_EQ(Calcula(kDesvio, 1, {v[0]}), 0);
}

TEST_F(Formulas, OnlyTheThreeCallsAreExported) {
    // The library carries the program's Windows-1252 conversion; it stays inside.
    EXPECT_EQ(::dlsym(h,
                      "_ZN6dativa12utf8ToCp1252ERKNSt7__cxx1112basic_stringIcSt11char_"
                      "traitsIcESaIcEEE"),
              nullptr);
    Dl_info info{};
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(calcula), &info), 0);
    EXPECT_STREQ(info.dli_sname, "Calcula");
}

}  // namespace
