// The dialogs' checks, case by case: the message shown and the field that gets the focus.
#include <gtest/gtest.h>

#include <functional>

#include "GravadorMensagens.h"
#include "Textos.h"
#include "ValidaConfiguracao.h"

namespace {

using namespace dativa;

// Agora() counts in days, since one second is added elsewhere in this file as 1.0/86400, so
// deslocamento is a whole number of days from now. Dia(-1) is yesterday and Dia(1) tomorrow, each
// as dd/mm/yyyy.
std::string Dia(int deslocamento) {
    return FormataDataHora("dd/mm/yyyy", Agora() + deslocamento);
}

// One row of a check table. muda turns the valid configuration into the case, and nome also names
// the generated test. A null mensagem means the check must accept, and then campo is ignored.
struct CasoValidacao {
    const char* nome;
    std::function<void(ConfiguracaoTessel&)> muda;
    const char* mensagem;  // nullptr: accepted
    Campo campo;
};

// A Counter with a 1000-acquisition memory whose dialog holds valid values.
class Validacao : public ::testing::TestWithParam<CasoValidacao> {
protected:
    // Collects every warning the checks raise. Confere reads them back from vistas.
    teste::GravadorMensagens mensagens;
    // Its memory size and channel count bound the number of acquisitions the checks allow.
    TDatalogger l;
    ConfiguracaoTessel c;

    // Date formats are forced and the decimal separator is set to a comma so that strings such as
    // "0,00" and "1638,3" parse the same on any machine. With 1003 words and one channel, up to
    // 1000 acquisitions pass and 1001 is refused, as the contagemCheia and contagemAcima rows
    // show.
    void SetUp() override {
        ForcaFormatosData();
        Formato().separadorDecimal = ',';
        l.TamanhoMemoria = 1003;
        l.NumeroCanais = 1;
        c.fatorEscala = "10";
        c.casasDecimais = 2;  // raw = value × 10
        c.intervalo = "00:15:00";
        c.itemIntervalo = 5;  // 15 minutes
        // Both thresholds are valid, so a row that only ticks an alarm still passes unless it also
        // changes the value.
        c.alarmeInferior = c.alarmeSuperior = "0,00";
    }

    // An accepted case must give no field and no message. A refused one must give exactly the
    // expected field and one warning with its text. The streamed front() is evaluated only when
    // the expectation fails, that is, only when vistas is not empty.
    void Confere(std::optional<Campo> campo, const CasoValidacao& caso) {
        if (!caso.mensagem) {
            EXPECT_FALSE(campo) << caso.nome;
            EXPECT_TRUE(mensagens.vistas.empty()) << mensagens.vistas.front().texto;
            return;
        }
        // ASSERT returns from Confere here, so *campo below is never read from an empty optional.
        ASSERT_TRUE(campo) << caso.nome;
        EXPECT_EQ(*campo, caso.campo) << caso.nome;
        ASSERT_EQ(mensagens.vistas.size(), 1u) << caso.nome;
        EXPECT_EQ(mensagens.vistas[0].texto, caso.mensagem);
        EXPECT_EQ(mensagens.vistas[0].icone, Icone::Aviso);
    }
};

// Sets the start mode along with its date and time. Otherwise the check ignores those fields.
void InicioEm(ConfiguracaoTessel& c, const std::string& data, const std::string& horario) {
    c.modoInicio = kInicioData;
    c.dataInicio = data;
    c.horarioInicio = horario;
}
// As InicioEm, for the end at a date and time.
void FimEm(ConfiguracaoTessel& c, const std::string& data, const std::string& horario) {
    c.modoFim = kFimData;
    c.dataFinal = data;
    c.horarioFinal = horario;
}
// The count is passed as text, so rows can try blanks, letters, signs and overflowing digits.
void FimApos(ConfiguracaoTessel& c, const std::string& n) {
    c.modoFim = kFimNumeroAquisicoes;
    c.nrAquisicoes = n;
}

// The exact texts the checks show. Rows compare them character for character, accents included.
constexpr const char *INVALIDO = "Valor inválido.", *FORA = "Valor fora da faixa.",
                     *DATA = "Data Inválida.",
                     *ANTERIOR =
                         "Data do início ou final das aquisições não pode ser anterior à data "
                         "atual.",
                     *HORARIO = "Horário Inválido.",
                     *NR_INVALIDO = "Número de aquisições inválido!",
                     *EXCEDE = "O número de aquisições excede a capacidade da memória!";

// Checks both models run alike.
const CasoValidacao kComuns[] = {
    {"valido", [](auto&) {}, nullptr, Campo::FatorEscala},
    {"fatorTexto", [](auto& c) { c.fatorEscala = "1a"; }, INVALIDO, Campo::FatorEscala},
    {"fatorVazio", [](auto& c) { c.fatorEscala = "     "; }, INVALIDO, Campo::FatorEscala},
    {"fatorZero", [](auto& c) { c.fatorEscala = "0"; }, FORA, Campo::FatorEscala},
    {"fatorGrande", [](auto& c) { c.fatorEscala = "65536"; }, FORA, Campo::FatorEscala},
    {"fatorMaximo", [](auto& c) { c.fatorEscala = "65535"; }, nullptr, Campo::FatorEscala},
    {"inicioOntem", [](auto& c) { InicioEm(c, Dia(-1), "12:00:00"); }, ANTERIOR, Campo::DataInicio},
    {"inicioMascara", [](auto& c) { InicioEm(c, "__/__/____", "12:00:00"); }, DATA,
     Campo::DataInicio},
    {"inicioHorario", [](auto& c) { InicioEm(c, Dia(1), "25:00:00"); }, HORARIO,
     Campo::HorarioInicio},
    {"inicioHojeJaPassou", [](auto& c) { InicioEm(c, Dia(0), "00:00:00"); },
     "Data/Horário do início das aquisições deve ser posterior à data/horário atual.",
     Campo::DataInicio},
    {"contagemVazia", [](auto& c) { FimApos(c, " "); }, NR_INVALIDO, Campo::NrAquisicoes},
    {"contagemTexto", [](auto& c) { FimApos(c, "12x"); }, NR_INVALIDO, Campo::NrAquisicoes},
    {"contagemZero", [](auto& c) { FimApos(c, "0"); }, EXCEDE, Campo::NrAquisicoes},
    {"contagemNegativa", [](auto& c) { FimApos(c, "-5"); }, EXCEDE, Campo::NrAquisicoes},
    {"contagemAcima", [](auto& c) { FimApos(c, "1001"); }, EXCEDE, Campo::NrAquisicoes},
    {"contagemEnorme", [](auto& c) { FimApos(c, "99999999999999999999"); }, EXCEDE,
     Campo::NrAquisicoes},
    {"contagemCheia", [](auto& c) { FimApos(c, " 1000 "); }, nullptr, Campo::NrAquisicoes},
    {"fimOntem", [](auto& c) { FimEm(c, Dia(-1), "12:00:00"); }, ANTERIOR, Campo::DataFinal},
    {"fimHorario", [](auto& c) { FimEm(c, Dia(1), "12:6_:00"); }, HORARIO, Campo::HorarioFinal},
    {"fimHojeJaPassou", [](auto& c) { FimEm(c, Dia(0), "00:00:00"); },
     "Data/Horário do final das aquisições deve ser posterior à data/horário atual.",
     Campo::DataFinal},
    {"umIntervaloSoNaoBasta",
     [](auto& c) {
         // With the 15-minute interval, an end exactly one interval after the start is refused and
         // reported on the start time. The maisDeUmIntervalo row shows that one second more is
         // accepted.
         InicioEm(c, Dia(1), "10:00:00");
         FimEm(c, Dia(1), "10:15:00");
     },
     "Data/Horário do início das aquisições deve ser anterior à data/horário do final das "
     "aquisições.",
     Campo::HorarioInicio},
    {"fimAntesDoInicio",
     [](auto& c) {
         // The end falls a whole day before the start. The refusal and the focused field are the
         // same as when the span is too short.
         InicioEm(c, Dia(2), "10:00:00");
         FimEm(c, Dia(1), "10:00:00");
     },
     "Data/Horário do início das aquisições deve ser anterior à data/horário do final das "
     "aquisições.",
     Campo::HorarioInicio},
    // The logger's clock holds 2^32 - 1 seconds from 01/01/2000 00:00:00.
    {"inicioNoUltimoSegundoDoRelogio", [](auto& c) { InicioEm(c, "07/02/2136", "06:28:15"); },
     nullptr, Campo::DataInicio},
    {"inicioAlemDoRelogio", [](auto& c) { InicioEm(c, "07/02/2136", "06:28:16"); },
     TextoOriginal(kDataForaDoRelogio), Campo::DataInicio},
    {"inicioEm2200", [](auto& c) { InicioEm(c, "01/01/2200", "00:00:00"); },
     TextoOriginal(kDataForaDoRelogio), Campo::DataInicio},
    {"fimNoUltimoSegundoDoRelogio", [](auto& c) { FimEm(c, "07/02/2136", "06:28:15"); }, nullptr,
     Campo::DataFinal},
    {"fimAlemDoRelogio", [](auto& c) { FimEm(c, "31/12/9999", "23:59:59"); },
     TextoOriginal(kDataForaDoRelogio), Campo::DataFinal},
    {"maisDeUmIntervalo",
     [](auto& c) {
         // One second past a single interval is enough, so the rule is that the end must come
         // strictly more than one interval after the start.
         InicioEm(c, Dia(1), "10:00:00");
         FimEm(c, Dia(1), "10:15:01");
     },
     nullptr, Campo::HorarioInicio},
};

// Applies the row's change to the valid configuration, then checks it at the present moment. The
// checker's returned field and the recorded warnings decide the result.
TEST_P(Validacao, Counter) {
    GetParam().muda(c);
    Confere(ValidaCounter(c, l, Agora()), GetParam());
}

// The same common rows run through the Aquaval checker. Each row therefore has to give the same
// outcome for both models.
TEST_P(Validacao, Aquaval) {
    GetParam().muda(c);
    Confere(ValidaAquaval(c, l, Agora()), GetParam());
}

// Each generated test is named after nome, which is why the names hold no spaces or accents.
INSTANTIATE_TEST_SUITE_P(Tabela, Validacao, ::testing::ValuesIn(kComuns),
                         [](const auto& info) { return std::string(info.param.nome); });

// Checks of the Counter only: the typed interval and the alarms.
class ValidacaoCounter : public Validacao {};

// These rows are checked only with ValidaCounter.
TEST_P(ValidacaoCounter, Counter) {
    GetParam().muda(c);
    Confere(ValidaCounter(c, l, Agora()), GetParam());
}

// The interval may be at most 18:00:00. A masked digit ("0_") and 75 minutes both fail as an
// invalid time, before the length is checked.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ValidacaoCounter,
    ::testing::Values(CasoValidacao{"intervaloZero", [](auto& c) { c.intervalo = "00:00:00"; },
                                    "Intervalo de tempo inválido.", Campo::Intervalo},
                      CasoValidacao{"intervaloMinutos75", [](auto& c) { c.intervalo = "00:75:00"; },
                                    HORARIO, Campo::Intervalo},
                      CasoValidacao{"intervaloMascara", [](auto& c) { c.intervalo = "0_:00:00"; },
                                    HORARIO, Campo::Intervalo},
                      CasoValidacao{"intervaloMaximo", [](auto& c) { c.intervalo = "18:00:00"; },
                                    nullptr, Campo::Intervalo},
                      CasoValidacao{"intervaloAcimaDe18h",
                                    [](auto& c) { c.intervalo = "18:00:01"; },
                                    TextoOriginal(kIntervaloLongo), Campo::Intervalo},
                      CasoValidacao{"intervaloDe23h", [](auto& c) { c.intervalo = "23:59:59"; },
                                    TextoOriginal(kIntervaloLongo), Campo::Intervalo},
                      CasoValidacao{"inferiorTexto",
                                    [](auto& c) {
                                        c.alarmeInferiorAtivo = true;
                                        c.alarmeInferior = "abc";
                                    },
                                    INVALIDO, Campo::AlarmeInferior},
                      CasoValidacao{"inferiorAcima",
                                    [](auto& c) {
                                        c.alarmeInferiorAtivo = true;
                                        // With factor 10 and two decimals, 1638,4 becomes raw
                                        // 16384, which is refused. 1638,3 becomes 16383, which
                                        // passes, so raw thresholds must stay within 0 to 16383.
                                        c.alarmeInferior = "1638,4";  // raw 16384
                                    },
                                    FORA, Campo::AlarmeInferior},
                      CasoValidacao{"inferiorNegativo",
                                    [](auto& c) {
                                        c.alarmeInferiorAtivo = true;
                                        c.alarmeInferior = "-0,1";
                                    },
                                    FORA, Campo::AlarmeInferior},
                      CasoValidacao{"inferiorNoLimite",
                                    [](auto& c) {
                                        c.alarmeInferiorAtivo = true;
                                        c.alarmeInferior = "1638,3";
                                    },
                                    nullptr, Campo::AlarmeInferior},
                      CasoValidacao{"superiorTexto",
                                    [](auto& c) {
                                        c.alarmeSuperiorAtivo = true;
                                        c.alarmeSuperior = "1,2,3";
                                    },
                                    INVALIDO, Campo::AlarmeSuperior},
                      CasoValidacao{"naoMarcadoNaoEConferido",
                                    [](auto& c) {
                                        // Neither alarm is ticked, so text that would fail either
                                        // check is accepted.
                                        c.alarmeInferior = "abc";
                                        c.alarmeSuperior = "99999";
                                    },
                                    nullptr, Campo::AlarmeInferior},
                      // The factor is checked before the interval, the interval before the alarms.
                      CasoValidacao{"ordem",
                                    [](auto& c) {
                                        // Both fields are wrong, but only the factor's warning
                                        // appears. The checks stop at the first failure.
                                        c.fatorEscala = "0";
                                        c.intervalo = "00:00:00";
                                    },
                                    FORA, Campo::FatorEscala}),
    [](const auto& info) { return std::string(info.param.nome); });

// itemIntervalo -1 means no interval was picked. The factor is valid, so the refusal lands on the
// interval with the text from kSemIntervalo.
TEST_F(Validacao, AquavalWithoutAnIntervalIsRefusedAfterTheFactor) {
    c.itemIntervalo = -1;
    EXPECT_EQ(ValidaAquaval(c, l, Agora()), Campo::Intervalo);
    ASSERT_EQ(mensagens.vistas.size(), 1u);
    EXPECT_EQ(mensagens.vistas[0].texto, TextoOriginal(kSemIntervalo));
}

// Passing the start instant itself as the present shows that equality is accepted. With
// kFimMemoriaCheia only the start is checked, and the end fields that FimEm set are ignored.
TEST_F(Validacao, AStartOrEndEqualToTheClockPasses) {
    const std::string amanha = Dia(1);
    InicioEm(c, amanha, "10:00:00");
    FimEm(c, amanha, "10:00:00");
    c.modoFim = kFimMemoriaCheia;
    const DataHora inicio = *TextoParaDataHora(amanha + " 10:00:00");
    EXPECT_FALSE(ValidaCounter(c, l, inicio));
    // Now only the end is checked, against a present equal to it, which passes. One second later
    // it is refused.
    c.modoInicio = kInicioImediato;
    c.modoFim = kFimData;
    EXPECT_FALSE(ValidaCounter(c, l, inicio));
    EXPECT_TRUE(ValidaCounter(c, l, inicio + 1.0 / 86400));
}

// Results follow value × 10^decimals ÷ factor, with halves rounded to even: 0,5 gives 0, 2,5 gives
// 2 and 3,5 gives 4. A factor of "0" yields no value instead of dividing.
TEST(AlarmeBruto, RoundsHalvesToEven) {
    Formato().separadorDecimal = ',';
    EXPECT_EQ(AlarmeBruto("0,5", "1", 0), 0);
    EXPECT_EQ(AlarmeBruto("2,5", "1", 0), 2);
    EXPECT_EQ(AlarmeBruto("3,5", "1", 0), 4);
    EXPECT_EQ(AlarmeBruto("123,40", "10", 2), 1234);
    EXPECT_EQ(AlarmeBruto("1,0", "0", 1), std::nullopt);
}

}  // namespace
