// Loading the dialogs from the record, the Aquaval's derived values, the rescaling of the
// Counter's alarms, and what the dialogs store into the record.
#include <gtest/gtest.h>

#include "ConfiguracaoTessel.h"
#include "EnviaConfiguracao.h"

namespace {

using namespace dativa;

// A record as LeConfiguracao leaves it: texts padded to their length.
struct Registro : ::testing::Test {
    TDatalogger l;
    void SetUp() override {
        // Fixed date formats and a comma separator keep the formatted strings below the same on
        // every machine.
        ForcaFormatosData();
        Formato().separadorDecimal = ',';
        l.Modelo = 2;
        // Texts come padded, the title with NUL and the unit with spaces, and loading trims both.
        l.Titulo = std::string("Caldeira") + std::string(8, '\0');
        l.Unidade = "bar     ";
        l.FatorEscala = 10;
        l.CasasDecimais = 2;
        l.Intervalo = 300;
        l.ModoInicio = kInicioImediato;
        l.ModoFinal = kFimMemoriaCheia;
        l.TamanhoMemoria = 1003;
        l.NumeroCanais = 1;
    }
};

TEST_F(Registro, LoadsTheCounterAsStored) {
    l.AlarmeInferior = 1234;
    l.AlarmeInferiorAtivo = true;
    l.AlarmeSuperior = 2000;
    const ConfiguracaoTessel c = CarregaCounter(l);
    EXPECT_EQ(c.titulo, "Caldeira");
    EXPECT_EQ(c.unidade, "bar");
    EXPECT_EQ(c.fatorEscala, "10");
    EXPECT_EQ(c.casasDecimais, 2);
    // The interval is in seconds, shown as h:m:s: 300 gives 00:05:00 and 64800 gives 18:00:00.
    EXPECT_EQ(c.intervalo, "00:05:00");
    // An alarm is shown as raw × factor ÷ 10^decimals. With factor 10 and 2 decimals, 1234 gives
    // 123,40 and 2000 gives 200,00.
    EXPECT_EQ(c.alarmeInferior, "123,40");
    EXPECT_TRUE(c.alarmeInferiorAtivo);
    EXPECT_EQ(c.alarmeSuperior, "200,00");
    EXPECT_FALSE(c.alarmeSuperiorAtivo);
    EXPECT_EQ(c.modoInicio, kInicioImediato);
    EXPECT_EQ(c.modoFim, kFimMemoriaCheia);
    EXPECT_EQ(c.nrAquisicoes, "0");
    // For a TamanhoMemoria of 1003, CapacidadeMemoria reports 1000.
    EXPECT_EQ(CapacidadeMemoria(l), 1000u);

    l.Intervalo = 64800;
    EXPECT_EQ(CarregaCounter(l).intervalo, "18:00:00");
}

TEST_F(Registro, LoadsTheStartAndEndConditions) {
    l.ModoInicio = kInicioData;
    l.DataInicio = DataParaSegundos(CodificaData(2030, 5, 17) + CodificaHora(8, 1, 0));
    l.ModoFinal = kFimData;
    l.ValorFinal = DataParaSegundos(CodificaData(2030, 6, 1) + CodificaHora(23, 59, 59));
    ConfiguracaoTessel c = CarregaCounter(l);
    EXPECT_EQ(c.modoInicio, kInicioData);
    EXPECT_EQ(c.dataInicio + " " + c.horarioInicio, "17/05/2030 08:01:00");
    EXPECT_EQ(c.modoFim, kFimData);
    EXPECT_EQ(c.dataFinal + " " + c.horarioFinal, "01/06/2030 23:59:59");

    // A count is shown from the low 16 bits; conditions the dialog lacks show as the first.
    l.ModoInicio = 2;
    l.ModoFinal = kFimNumeroAquisicoes;
    // 0x10005 has 5 in its low 16 bits, so the count shown is 5.
    l.ValorFinal = 0x10005;
    c = CarregaCounter(l);
    EXPECT_EQ(c.modoInicio, kInicioImediato);
    EXPECT_EQ(c.modoFim, kFimNumeroAquisicoes);
    EXPECT_EQ(c.nrAquisicoes, "5");
    l.ModoFinal = 3;
    EXPECT_EQ(CarregaCounter(l).modoFim, kFimMemoriaCheia);
}

TEST_F(Registro, ChoosingAfterACountShowsTheStoredCountOnlyWhenOneIsStored) {
    ConfiguracaoTessel c = CarregaCounter(l);
    // The stored end is memory-full, so choosing a count shows 0. Once a count of 750 is stored,
    // the same choice shows 750.
    EscolheFim(c, kFimNumeroAquisicoes, l, Agora());
    EXPECT_EQ(c.nrAquisicoes, "0");
    l.ModoFinal = kFimNumeroAquisicoes;
    l.ValorFinal = 750;
    EscolheFim(c, kFimNumeroAquisicoes, l, Agora());
    EXPECT_EQ(c.nrAquisicoes, "750");
}

TEST_F(Registro, AquavalSelectsOnlyListedItems) {
    l.Modelo = 1;
    // The unit is in UTF-8 and padded with spaces. It matches a list item once trimmed.
    l.Unidade = "m\xC2\xB3/h    ";
    l.Intervalo = 900;
    ConfiguracaoTessel c = CarregaAquaval(l);
    EXPECT_EQ(c.unidade, "m\xC2\xB3/h");
    EXPECT_EQ(c.itemIntervalo, 5);  // "15"
    // The stored factor and decimals are shown, not derived.
    EXPECT_EQ(c.fatorEscala, "10");
    EXPECT_EQ(c.casasDecimais, 2);

    l.Unidade =
        "\xC2\xB0"
        "C      ";
    l.Intervalo = 90;  // 1.5 minutes is no item, although 90 div 60 is 1
    c = CarregaAquaval(l);
    // A unit that is in no list item loads as empty. Saving then keeps the stored unit, as a later
    // test shows.
    EXPECT_EQ(c.unidade, "");
    EXPECT_EQ(c.itemIntervalo, -1);
    l.Intervalo = 600;  // 10 minutes: not in the list
    EXPECT_EQ(CarregaAquaval(l).itemIntervalo, -1);
}

struct CasoDerivado {
    const char* unidade;
    int minutos;
    const char* fator;
    int casas;
};

class Derivado : public ::testing::TestWithParam<CasoDerivado> {};

TEST_P(Derivado, FactorAndDecimalsFollowUnitAndInterval) {
    const CasoDerivado caso = GetParam();
    ConfiguracaoTessel c;
    c.unidade = caso.unidade;
    // The item is the index of the minutes in kMinutosIntervalo. With no match, itemIntervalo
    // stays as the default.
    for (std::size_t i = 0; i < kMinutosIntervalo.size(); ++i)
        if (kMinutosIntervalo[i] == caso.minutos) c.itemIntervalo = static_cast<int>(i);
    DerivaFatorECasas(c);
    EXPECT_EQ(c.fatorEscala, caso.fator);
    EXPECT_EQ(c.casasDecimais, caso.casas);
}

// For l/h the factor is 6000 ÷ minutes with 0 decimals, so 15 minutes gives 400. For m³/h it is 6
// ÷ minutes with 0 decimals up to 3 minutes, then 60 ÷ minutes with 1 decimal, so 4 minutes gives
// 15.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Derivado,
    ::testing::Values(
        CasoDerivado{"l/h", 1, "6000", 0}, CasoDerivado{"l/h", 2, "3000", 0},
        CasoDerivado{"l/h", 3, "2000", 0}, CasoDerivado{"l/h", 4, "1500", 0},
        CasoDerivado{"l/h", 5, "1200", 0}, CasoDerivado{"l/h", 15, "400", 0},
        CasoDerivado{"l/h", 30, "200", 0}, CasoDerivado{"l/h", 60, "100", 0},
        CasoDerivado{"m\xC2\xB3/h", 1, "6", 0}, CasoDerivado{"m\xC2\xB3/h", 2, "3", 0},
        CasoDerivado{"m\xC2\xB3/h", 3, "2", 0}, CasoDerivado{"m\xC2\xB3/h", 4, "15", 1},
        CasoDerivado{"m\xC2\xB3/h", 5, "12", 1}, CasoDerivado{"m\xC2\xB3/h", 15, "4", 1},
        CasoDerivado{"m\xC2\xB3/h", 30, "2", 1}, CasoDerivado{"m\xC2\xB3/h", 60, "1", 1},
        CasoDerivado{"", 15, "4", 1}));  // no unit item: the m³/h rows

TEST(DerivadoSemIntervalo, ChangesNothing) {
    ConfiguracaoTessel c;
    c.unidade = "l/h";
    c.fatorEscala = "7";
    c.casasDecimais = 3;
    // With no interval item chosen, there is no row to derive from, so the values already set
    // stay.
    DerivaFatorECasas(c);
    EXPECT_EQ(c.fatorEscala, "7");
    EXPECT_EQ(c.casasDecimais, 3);
}

TEST_F(Registro, AlarmValuesKeepTheirRawThresholdsAcrossFactorAndDecimals) {
    l.AlarmeInferior = 1234;
    ConfiguracaoTessel c = CarregaCounter(l);
    ASSERT_EQ(c.alarmeInferior, "123,40");
    MudaFatorEscala(c, "20");
    // The raw 1234 is kept: 1234 × 20 ÷ 100 = 246,80. With 1 decimal this becomes 1234 × 20 ÷ 10 =
    // 2468,0.
    EXPECT_EQ(c.alarmeInferior, "246,80");
    MudaCasasDecimais(c, 1);
    EXPECT_EQ(c.alarmeInferior, "2468,0");
    EXPECT_EQ(c.alarmeSuperior, "0,0");

    // An empty or zero factor while typing rescales nothing and is not remembered.
    MudaFatorEscala(c, "");
    MudaFatorEscala(c, "0");
    MudaFatorEscala(c, "40");
    // Rescaling starts from the last accepted factor, 20, not from the empty or zero entries: 1234
    // × 40 ÷ 10 = 4936,0.
    EXPECT_EQ(c.alarmeInferior, "4936,0");
    EXPECT_EQ(c.fatorAnterior, "40");
    // A value that is not a number is left for the checks to refuse.
    c.alarmeSuperior = "abc";
    MudaCasasDecimais(c, 0);
    EXPECT_EQ(c.alarmeSuperior, "abc");
    EXPECT_EQ(c.alarmeInferior, "49360");
    // An empty alarm is zero written with the current number of decimals.
    EXPECT_EQ(AlarmeVazio(c), "0");
    MudaCasasDecimais(c, 2);
    EXPECT_EQ(AlarmeVazio(c), "0,00");
}

TEST_F(Registro, CounterStoresTextsPaddedWithNulAndTheInterval) {
    ConfiguracaoTessel c = CarregaCounter(l);
    // Saving trims spaces and pads with NUL, the title to 16 bytes and the unit to 8. 01:30:00
    // becomes 5400 seconds and " 500 " becomes 500.
    c.titulo = "  abc ";
    c.unidade = "m3";
    c.intervalo = "01:30:00";
    c.fatorEscala = "25";
    c.casasDecimais = 1;
    c.tipoSensor = 2;
    c.modoFim = kFimNumeroAquisicoes;
    c.nrAquisicoes = " 500 ";
    const DataHora agora = CodificaData(2026, 3, 4) + CodificaHora(5, 6, 7);
    GuardaCounter(c, l, agora);
    EXPECT_EQ(l.Titulo, std::string("abc") + std::string(13, '\0'));
    EXPECT_EQ(l.Unidade, std::string("m3") + std::string(6, '\0'));
    EXPECT_EQ(l.Intervalo, 5400);
    EXPECT_EQ(l.FatorEscala, 25);
    EXPECT_EQ(l.CasasDecimais, 1);
    EXPECT_EQ(l.TipoSensor1, 2);
    EXPECT_EQ(l.ModoInicio, kInicioImediato);
    // An immediate start stores the save time as DataInicio.
    EXPECT_EQ(l.DataInicio, DataParaSegundos(agora));
    EXPECT_EQ(l.ModoFinal, kFimNumeroAquisicoes);
    EXPECT_EQ(l.ValorFinal, 500u);

    const auto palavras = l.CodificaConfiguracao();
    // Two characters fit in each word, first byte high. The unit starts at word 19 and the title
    // at word 23 ("ab"), so "c" falls in word 24.
    EXPECT_EQ(palavras[19], 0x6D33);  // "m3"
    EXPECT_EQ(palavras[20], 0x0000);
    EXPECT_EQ(palavras[24], 0x6300);  // "c", then NUL
    EXPECT_EQ(palavras[30], 0x0000);
}

TEST_F(Registro, CounterAlarmsWriteOnlyTheTickedThresholdAndItsFlag) {
    l.AlarmeInferior = 1000;
    l.AlarmeInferiorAtivo = true;
    l.AlarmeInferiorBit15 = true;
    l.AlarmeSuperior = 3000;
    l.AlarmeSuperiorAtivo = true;
    l.AlarmeSuperiorBit15 = true;
    ConfiguracaoTessel c = CarregaCounter(l);
    c.alarmeInferior = "123,40";  // raw 1234
    c.alarmeSuperiorAtivo = false;
    c.alarmeSuperior = "not a number";
    GuardaCounter(c, l, Agora());
    EXPECT_EQ(l.AlarmeInferior, 1234);
    EXPECT_TRUE(l.AlarmeInferiorAtivo);
    EXPECT_EQ(l.AlarmeSuperior, 3000);  // not ticked: the stored threshold stays
    EXPECT_FALSE(l.AlarmeSuperiorAtivo);
    const auto palavras = l.CodificaConfiguracao();
    // Word 11 holds the upper alarm and word 12 the lower. Bit 15 keeps its stored flag, bit 14 is
    // set only for a ticked alarm, and the threshold is in the low bits.
    EXPECT_EQ(palavras[11], 0x8000 | 3000);
    EXPECT_EQ(palavras[12], 0x8000 | 0x4000 | 1234);
}

TEST_F(Registro, AquavalKeepsTheStoredUnitWhenNoItemMatchesAndLeavesTheAlarms) {
    l.Modelo = 1;
    l.Unidade =
        "\xC2\xB0"
        "C      ";
    l.AlarmeSuperior = 77;
    l.AlarmeSuperiorAtivo = true;
    l.Intervalo = 900;
    ConfiguracaoTessel c = CarregaAquaval(l);
    c.alarmeSuperiorAtivo = false;
    // Saving an Aquaval leaves the alarm fields untouched, so unticking the upper alarm changes
    // nothing in the record.
    GuardaAquaval(c, l, Agora());
    EXPECT_EQ(l.Unidade,
              "\xC2\xB0"
              "C      ");
    EXPECT_EQ(l.AlarmeSuperior, 77);
    EXPECT_TRUE(l.AlarmeSuperiorAtivo);

    c.unidade = "l/h";
    c.itemIntervalo = 7;
    DerivaFatorECasas(c);
    GuardaAquaval(c, l, Agora());
    EXPECT_EQ(l.Unidade, std::string("l/h") + std::string(5, '\0'));
    // Item 7 is 60 minutes, stored as 3600 seconds. Deriving for l/h at 60 minutes gives factor
    // 100 with 0 decimals.
    EXPECT_EQ(l.Intervalo, 3600);
    EXPECT_EQ(l.FatorEscala, 100);
    EXPECT_EQ(l.CasasDecimais, 0);
}

TEST_F(Registro, EnteredStartAndEndAreStoredAsLoggerTime) {
    ConfiguracaoTessel c = CarregaCounter(l);
    c.modoInicio = kInicioData;
    c.dataInicio = "02/01/2000";
    c.horarioInicio = "00:00:01";
    c.modoFim = kFimData;
    c.dataFinal = "03/01/2000";
    c.horarioFinal = "00:00:00";
    GuardaCounter(c, l, Agora());
    // Dates are entered as dd/mm/yyyy and stored as seconds from 01/01/2000 00:00:00. One day plus
    // one second gives 86401, and two days give 172800.
    EXPECT_EQ(l.DataInicio, 86401u);
    EXPECT_EQ(l.ValorFinal, 172800u);
}

}  // namespace
