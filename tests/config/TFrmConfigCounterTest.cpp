// The Counter's configuration dialog offscreen against tessel-sim: its own controls, the alarm
// values that follow the scale factor and decimal places, its checks and its writing.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "DialogoSimulado.h"
#include "Geral.h"
#include "TFrmConfigCounter.h"
#include "Textos.h"
#include "ValidaConfiguracao.h"

namespace teste {
namespace {

using dativa::TFrmConfigCounter;
using json = nlohmann::json;

using Counter = DialogoSimulado;

// Raw thresholds with the enable flag (0x4000) and the flag bit that shares their word (0x8000).
const json kCounter = {{"config",
                        {{"model", 2},
                         {"unit", "m3"},
                         {"interval", 300},
                         {"scale", 10},
                         {"decimals", 2},
                         {"lower_alarm", 0x4000 | 1234},
                         {"upper_alarm", 0x8000 | 3000},
                         {"start_mode", 1},
                         {"end_mode", 2}}}};

TEST_F(Counter, ShowsItsOwnControlsAndRescalesTheAlarms) {
    Inicia(kCounter);
    auto d = Abre<TFrmConfigCounter>();
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->lblModelo->text(), "Modelo: Counter");
    EXPECT_TRUE(d->cbbUnidade1->isEditable());
    EXPECT_EQ(d->cbbUnidade1->itemText(0), "Pulsos");
    EXPECT_EQ(d->cbbUnidade1->currentText(), "m3");
    EXPECT_EQ(d->medIntervalo->text(), "00:05:00");
    EXPECT_TRUE(d->medFatorEscala->isEnabled());
    EXPECT_FALSE(d->medFatorEscala->isReadOnly());
    EXPECT_EQ(d->medFatorEscala->text(), "10");
    EXPECT_TRUE(d->cbbPontoDec1->isEnabled());
    EXPECT_EQ(d->cbbPontoDec1->currentText(), "2");
    EXPECT_TRUE(d->rdbImediato->isChecked());
    EXPECT_TRUE(d->rdbMemoriaCircular->isChecked());
    EXPECT_TRUE(d->ckbAlarmeInferior->isChecked());
    EXPECT_TRUE(d->medAlarmeInferior->isEnabled());
    EXPECT_EQ(d->medAlarmeInferior->text(), "123,40");
    EXPECT_FALSE(d->ckbAlarmeSuperior->isChecked());
    EXPECT_FALSE(d->medAlarmeSuperior->isEnabled());
    EXPECT_EQ(d->medAlarmeSuperior->text(), "300,00");
    EXPECT_EQ(d->lblUnidadeAlarmeInferior->text(), "m3");
    d->ckbAlarmeSuperior->click();
    EXPECT_TRUE(d->medAlarmeSuperior->isEnabled());

    // The unit typed goes to the alarm labels.
    d->cbbUnidade1->setEditText("kWh");
    EXPECT_EQ(d->lblUnidadeAlarmeSuperior->text(), "kWh");

    // Typing a new scale factor, then new decimals, keeps the raw thresholds.
    d->medFatorEscala->selectAll();
    QTest::keyClicks(d->medFatorEscala, "20");
    EXPECT_EQ(d->medAlarmeInferior->text(), "246,80");
    EXPECT_EQ(d->medAlarmeSuperior->text(), "600,00");
    d->cbbPontoDec1->setCurrentIndex(1);
    d->cbbPontoDec1Change();
    EXPECT_EQ(d->medAlarmeInferior->text(), "2468,0");

    // An emptied alarm value is 0 at once.
    d->medAlarmeInferior->selectAll();
    QTest::keyClick(d->medAlarmeInferior, Qt::Key_Delete);
    EXPECT_EQ(d->medAlarmeInferior->text(), "0,0");
    EXPECT_TRUE(caixas.empty());
}

TEST_F(Counter, RefusesWithOneWarningAndFocusOrAsksBeforeWriting) {
    Inicia(kCounter);
    struct Caso {
        const char* nome;
        std::function<void(TFrmConfigCounter&)> prepara;
        std::string mensagem;
        const char* foco;  // empty: accepted, the question comes
    };
    auto campo = [](QLineEdit* TFrmConfigCounter::*membro, const char* texto) {
        return [membro, texto](TFrmConfigCounter& d) { (d.*membro)->setText(texto); };
    };
    auto alarme = [](bool superior, const char* texto) {
        return [superior, texto](TFrmConfigCounter& d) {
            QCheckBox* c = superior ? d.ckbAlarmeSuperior : d.ckbAlarmeInferior;
            if (!c->isChecked()) c->click();
            (superior ? d.medAlarmeSuperior : d.medAlarmeInferior)->setText(texto);
        };
    };
    const Caso casos[] = {
        {"factor empty", campo(&TFrmConfigCounter::medFatorEscala, ""), "Valor inválido.",
         "medFatorEscala"},
        {"factor zero", campo(&TFrmConfigCounter::medFatorEscala, "0"), "Valor fora da faixa.",
         "medFatorEscala"},
        {"interval zero", campo(&TFrmConfigCounter::medIntervalo, "00:00:00"),
         "Intervalo de tempo inválido.", "medIntervalo"},
        {"interval not a time", campo(&TFrmConfigCounter::medIntervalo, "00:75:00"),
         "Horário Inválido.", "medIntervalo"},
        {"interval longer than the logger keeps",
         campo(&TFrmConfigCounter::medIntervalo, "18:00:01"),
         dativa::TextoOriginal(dativa::kIntervaloLongo), "medIntervalo"},
        {"lower alarm not a number", alarme(false, "abc"), "Valor inválido.", "medAlarmeInferior"},
        {"lower alarm raw 16384", alarme(false, "1638,40"), "Valor fora da faixa.",
         "medAlarmeInferior"},
        {"upper alarm negative", alarme(true, "-1,00"), "Valor fora da faixa.",
         "medAlarmeSuperior"},
        {"lower alarm raw 16383", alarme(false, "1638,30"), "Sobrescrever configuração do Tessel?",
         ""},
        {"alarm not ticked is not checked",
         [](TFrmConfigCounter& d) { d.medAlarmeSuperior->setText("abc"); },
         "Sobrescrever configuração do Tessel?", ""},
        {"end before now",
         [](TFrmConfigCounter& d) {
             d.rdbDataFinal->click();
             d.medHorarioFinal->setText("00:00:00");
         },
         "Data/Horário do final das aquisições deve ser posterior à data/horário atual.",
         "medDataFinal"},
    };
    resposta = dativa::Resposta::Nao;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.clear();
        auto d = Abre<TFrmConfigCounter>();
        c.prepara(*d);
        d->OKBtn->click();
        EXPECT_EQ(Textos(), std::vector<std::string>{c.mensagem});
        if (*c.foco) {
            EXPECT_EQ(Foco(), c.foco);
        }
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->tDataHorario->isActive());
    }
    EXPECT_EQ(Encerra()["stop"], false);
}

// The question before writing reads the logger; the clock display pauses meanwhile instead of
// asking for the clock and being refused. Answered No, the clock goes on; closed during the
// read, nothing is asked and nothing written.
TEST_F(Counter, TheClockPausesWhileTheQuestionReadsTheLogger) {
    struct Caso {
        const char* nome;
        bool fechaDuranteLeitura;
        std::vector<std::string> mensagens;
    };
    const Caso casos[] = {
        {"answered No", false, {"Sobrescrever configuração do Tessel?"}},
        {"closed while the logger answers", true, {}},
    };
    Inicia(kCounter);
    resposta = dativa::Resposta::Nao;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.clear();
        auto d = Abre<TFrmConfigCounter>();
        bool leu = false, relogioAtivo = false;
        dativa::InstalaProcessaMensagens([&] {
            if (!logger->Ocupado()) return;
            leu = true;
            relogioAtivo = relogioAtivo || d->tDataHorario->isActive();
            if (c.fechaDuranteLeitura) d->CancelBtn->click();
        });
        d->OKBtn->click();
        dativa::InstalaProcessaMensagens({});
        EXPECT_TRUE(leu);
        EXPECT_FALSE(relogioAtivo);
        EXPECT_EQ(Textos(), c.mensagens);
        EXPECT_EQ(d->isVisible(), !c.fechaDuranteLeitura);
        EXPECT_EQ(d->tDataHorario->isActive(), !c.fechaDuranteLeitura);
    }
    EXPECT_EQ(Encerra()["stop"], false);  // the write sequence starts by stopping the logger
}

TEST_F(Counter, AConfirmedWriteReachesTheLoggerWhateverIsPressedMeanwhile) {
    Inicia(kCounter);
    auto d = Abre<TFrmConfigCounter>();
    d->edtTitulo->setText("Caldeira 2");
    d->cbbUnidade1->setEditText("kWh");
    d->medIntervalo->setText("01:30:00");
    d->rdbDataInicio->click();
    const std::string amanha = Dia(1);
    d->medDataInicio->setText(QString::fromStdString(amanha));
    d->medHorarioInicio->setText("10:00:00");
    d->rdbNrAquisicoes->click();
    d->medNrAquisicoes->setText("500");
    d->ckbAlarmeInferior->click();  // off: the stored threshold stays, its flag goes
    d->ckbAlarmeSuperior->click();
    d->medAlarmeSuperior->setText("250,00");
    // Cancel pressed while the write sequence waits for the logger does not cut it short.
    bool cancelado = false, aberto = false;
    dativa::InstalaProcessaMensagens([&] {
        if (!cancelado && logger->Ocupado() && !caixas.empty()) {
            cancelado = true;
            d->CancelBtn->click();
            aberto = d->isVisible();
        }
    });
    d->OKBtn->click();
    dativa::InstalaProcessaMensagens({});
    EXPECT_TRUE(cancelado);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Sobrescrever configuração do Tessel?",
                                                  "Configuração realizada com sucesso!"}));
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    d.reset();

    const json depois = Encerra();
    const json& p = depois["e2prom"];
    EXPECT_EQ(Dupla(p, 4),
              dativa::DataParaSegundos(*dativa::TextoParaDataHora(amanha + " 10:00:00")));
    EXPECT_EQ(p[6], 5400);
    EXPECT_EQ(Dupla(p, 7), 500u);
    EXPECT_EQ(p[10].get<int>() & 0xFF, dativa::kFimNumeroAquisicoes << 4 | dativa::kInicioData);
    EXPECT_EQ(p[11], 0x8000 | 0x4000 | 2500);  // ticked: 250,00 at factor 10, 2 decimals
    EXPECT_EQ(p[12], 1234);                    // not ticked: threshold kept, flag off
    EXPECT_EQ(p[16], 10);
    EXPECT_EQ(p[31], 2);
    EXPECT_EQ(p[19], 0x6B57);  // "kW"
    EXPECT_EQ(p[20], 0x6800);  // "h", NUL
    EXPECT_EQ(p[21], 0);
    EXPECT_EQ(p[23], 0x4361);  // "Ca"
    EXPECT_EQ(p[27], 0x2032);  // " 2"
    EXPECT_EQ(p[28], 0);
    EXPECT_EQ(depois["stop"], false);
    EXPECT_EQ(depois["acquisition"]["phase"], "waiting");
    EXPECT_EQ(depois["acquisition"]["interval"], 5400);
}

}  // namespace
}  // namespace teste

namespace teste {
namespace {

// The write sequence failing at its clock step or at its last command: each gives its warning
// after the question, and the dialog closes after it.
TEST_F(Counter, AWriteThatFailsAtTheClockOrTheCommandClosesTheDialogAfterItsWarning) {
    struct Caso {
        const char* nome;
        std::vector<std::string> opcoes;
        const char* erro;
    };
    const Caso casos[] = {
        // Every clock write ('S') is lost: a silent logger, whose message says what to check.
        {"clock",
         {"--fault-commands", "S", "--silent", "1000"},
         "Erro na programação do horário do Tessel.\nVerifique o cabo, a porta escolhida e se o "
         "Tessel está ligado e acordado."},
        // Unplugged right after the stop, the three configuration writes and the two clock
        // writes: the command that arms the new configuration finds the adapter gone.
        {"command",
         {"--fault-commands", "BQS", "--replug", "6:5000"},
         "Erro no envio do comando.\nO adaptador "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.clear();
        Inicia(kCounter, c.opcoes);
        auto d = Abre<TFrmConfigCounter>();
        ASSERT_TRUE(d->isVisible());
        d->edtTitulo->setText("Caldeira 2");
        d->OKBtn->click();
        const std::vector<std::string> textos = Textos();
        ASSERT_EQ(textos.size(), 2u);
        EXPECT_EQ(textos[0], "Sobrescrever configuração do Tessel?");
        EXPECT_EQ(textos[1].rfind(c.erro, 0), 0u) << textos[1];
        EXPECT_EQ(caixas.back().icone, dativa::Icone::Aviso);
        EXPECT_FALSE(d->isVisible());
        EXPECT_FALSE(d->tDataHorario->isActive());
    }
}

}  // namespace
}  // namespace teste
