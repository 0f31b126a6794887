// The Aquaval's configuration dialog offscreen against tessel-sim: what it shows, the scale
// factor it derives, its checks through the fields and the OK button, and its writing.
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
#include "TFrmConfigAquaval.h"
#include "TFrmConfigCounter.h"
#include "Textos.h"
#include "ValidaConfiguracao.h"

namespace teste {
namespace {

using dativa::TFrmConfigAquaval;
using json = nlohmann::json;

// Fixed clock and start times in logger seconds: the clock starts at 04/03/2025 05:06:07 and the
// stored start is 06/05/2030 07:08:09, as the display checks below spell out.
const uint32_t kRelogio =
    dativa::DataParaSegundos(dativa::CodificaData(2025, 3, 4) + dativa::CodificaHora(5, 6, 7));
const uint32_t kInicio =
    dativa::DataParaSegundos(dativa::CodificaData(2030, 5, 6) + dativa::CodificaHora(7, 8, 9));

using Aquaval = DialogoSimulado;
using Dialogos = DialogoSimulado;

TEST_F(Aquaval, ShowsTheLoggersConfigurationIdentityAndClock) {
    // memory_words 1003 must read as a capacity of 1000 acquisitions, the limit the count checks
    // of the refusal test run against.
    Inicia({{"clock", kRelogio},
            {"memory_words", 1003},
            {"config",
             {{"model", 1},
              {"firmware", 201},
              {"serial", 7654321},
              {"title", "Bomba 3"},
              {"unit", "m³/h"},
              {"interval", 900},
              {"scale", 4},
              {"decimals", 1},
              {"sensor1", 2},
              {"start_mode", 8},
              {"start_date", kInicio},
              {"end_mode", 4},
              {"end_value", 500}}}});
    // Abre shows and activates the dialog only when it loaded, so visibility confirms every read
    // at opening succeeded.
    auto d = Abre<TFrmConfigAquaval>();
    ASSERT_TRUE(d->isVisible());
    EXPECT_TRUE(caixas.empty());
    EXPECT_EQ(d->windowTitle(), "Parâmetros de Configuração");
    EXPECT_EQ(d->lblModelo->text(), "Modelo: Aquaval");
    EXPECT_EQ(d->lblNumeroSerie->text(), "Número de Série: 7654321");
    // Firmware 201 is shown as version 2.01.
    EXPECT_EQ(d->lblFirmware->text(), "Versão do Firmware: 2.01");
    EXPECT_EQ(d->lblTamanhoMemoria->text(), "Capacidade da Memória: 1000 aquisições");
    // Only the prefix up to the tens of minutes is compared, since the simulated clock keeps
    // running from 05:06:07 while the test runs.
    EXPECT_TRUE(d->lblDataHorarioTS->text().startsWith("Data/Horário do Tessel: 04/03/2025 05:0"));
    EXPECT_TRUE(d->lblDataHorario->text().startsWith(
        QString::fromStdString("Data/Horário atual: " + Dia(0))));
    EXPECT_EQ(d->edtTitulo->text(), "Bomba 3");
    EXPECT_EQ(d->cbbSensor1->currentText(), "Contato Seco");
    EXPECT_EQ(d->cbbUnidade1->currentText(), "m³/h");
    EXPECT_EQ(d->medFatorEscala->text(), "4");
    // Factor and decimals are derived from unit and interval, so their edits stay disabled and
    // just show the stored 4 and 1.
    EXPECT_FALSE(d->medFatorEscala->isEnabled());
    EXPECT_EQ(d->cbbPontoDec1->currentText(), "1");
    EXPECT_FALSE(d->cbbPontoDec1->isEnabled());
    EXPECT_TRUE(d->rdbDataInicio->isChecked());
    EXPECT_EQ(d->medDataInicio->text(), "06/05/2030");
    EXPECT_EQ(d->medHorarioInicio->text(), "07:08:09");
    EXPECT_TRUE(d->medDataInicio->isEnabled());
    EXPECT_TRUE(d->rdbNrAquisicoes->isChecked());
    EXPECT_EQ(d->medNrAquisicoes->text(), "500");
    EXPECT_TRUE(d->medNrAquisicoes->isEnabled());
    EXPECT_FALSE(d->medDataFinal->isEnabled());
    // Interval 900 seconds selects the 15 item, labelled in minutes.
    EXPECT_EQ(d->cbbIntervalo->currentText(), "15");
    EXPECT_EQ(d->lblUnidadeIntervalo->text(), "minutos");
    EXPECT_EQ(d->lblUnidadeAlarmeInferior->text(), "m³/h");
    // Both alarm boxes stay disabled and unticked for this model.
    for (QCheckBox* c : {d->ckbAlarmeInferior, d->ckbAlarmeSuperior}) {
        EXPECT_FALSE(c->isEnabled());
        EXPECT_FALSE(c->isChecked());
    }
    EXPECT_EQ(d->CancelBtn->text(), "&Cancela");
    EXPECT_EQ(d->HelpBtn->text(), "&Ajuda");

    // The clock display runs while the dialog is shown and reads the logger each time.
    EXPECT_TRUE(d->tDataHorario->isActive());
    // Cleared so the next check proves the timer slot wrote the label again from a fresh logger
    // read.
    d->lblDataHorarioTS->clear();
    d->tDataHorarioTimer();
    EXPECT_TRUE(d->lblDataHorarioTS->text().startsWith("Data/Horário do Tessel: 04/03/2025 05:0"));
    EXPECT_TRUE(d->tDataHorario->isActive());

    // Picking the other radio buttons moves the enabled edits; a date is filled with today.
    d->rdbDataFinal->click();
    EXPECT_FALSE(d->medNrAquisicoes->isEnabled());
    EXPECT_TRUE(d->medDataFinal->isEnabled());
    // Picking the end-date radio fills the date with today, in the forced dd/mm/yyyy format.
    EXPECT_EQ(d->medDataFinal->text().toStdString(), Dia(0));
    d->rdbImediato->click();
    EXPECT_FALSE(d->medDataInicio->isEnabled());
    EXPECT_EQ(d->medDataInicio->text(), "06/05/2030");  // kept while disabled
    d->rdbNrAquisicoes->click();
    EXPECT_EQ(d->medNrAquisicoes->text(), "500");  // the logger's stored count

    // Cancel hides the dialog as rejected and stops the clock timer, so no further logger reads
    // happen.
    d->CancelBtn->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_FALSE(d->tDataHorario->isActive());
    EXPECT_TRUE(caixas.empty());
}

TEST_F(Aquaval, DerivesTheScaleFactorFromTheUnitAndTheInterval) {
    // 90 s is in no item: nothing selected, the stored factor and decimals shown.
    Inicia({{"config", {{"model", 1}, {"unit", "gal"}, {"interval", 90}, {"scale", 7}}}});
    auto d = Abre<TFrmConfigAquaval>();
    EXPECT_EQ(d->cbbIntervalo->currentIndex(), -1);
    EXPECT_EQ(d->cbbUnidade1->currentIndex(), -1);
    EXPECT_EQ(d->medFatorEscala->text(), "7");

    struct Caso {
        int unidade;  // -1 none
        int intervalo;
        const char* fator;
        const char* casas;
        const char* minutos;
    };
    // Unit item 0 with item 5 (15 minutes) gives factor 400 and 0 decimals, while unit item 1 with
    // the same item gives 4 and 1; item 0 is labelled with the singular minuto.
    const Caso casos[] = {
        {0, 5, "400", "0", "minutos"}, {1, 5, "4", "1", "minutos"}, {1, 1, "3", "0", "minutos"},
        {0, 0, "6000", "0", "minuto"}, {1, 7, "1", "1", "minutos"}, {1, 0, "6", "0", "minuto"},
        {-1, 3, "15", "1", "minutos"},  // no unit: the m³/h rule
    };
    // Each case sets unit then interval and calls both change slots, so factor, decimals and the
    // interval unit label are recomputed from the pair.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.unidade) + " " + std::to_string(c.intervalo));
        d->cbbUnidade1->setCurrentIndex(c.unidade);
        d->cbbUnidade1Change();
        d->cbbIntervalo->setCurrentIndex(c.intervalo);
        d->cbbIntervaloChange();
        EXPECT_EQ(d->medFatorEscala->text(), c.fator);
        EXPECT_EQ(d->cbbPontoDec1->currentText(), c.casas);
        EXPECT_EQ(d->lblUnidadeIntervalo->text(), c.minutos);
        // The alarm unit labels follow the selected unit, empty when none is selected.
        EXPECT_EQ(d->lblUnidadeAlarmeSuperior->text(), d->cbbUnidade1->currentText());
    }
}

// Every case opens a fresh dialog on the same simulator, applies its edits and presses OK; a
// refusal must show one warning and focus the faulty field, an accepted form only the overwrite
// question.
TEST_F(Aquaval, RefusesWithOneWarningAndFocusOrAsksBeforeWriting) {
    Inicia({{"memory_words", 1003},
            {"config", {{"model", 1}, {"unit", "l/h"}, {"interval", 900}, {"scale", 400}}}});
    const std::string amanha = Dia(1);
    struct Caso {
        const char* nome;
        std::function<void(TFrmConfigAquaval&)> prepara;
        std::string mensagem;
        const char* foco;  // empty: accepted, the question comes
    };
    // Start and end both tomorrow, start at 10:00 and end at the given time, with the chosen
    // interval item applied through its change slot.
    auto datas = [amanha](TFrmConfigAquaval& d, const char* fim, int intervalo) {
        d.rdbDataInicio->click();
        d.medDataInicio->setText(QString::fromStdString(amanha));
        d.medHorarioInicio->setText("10:00:00");
        d.rdbDataFinal->click();
        d.medDataFinal->setText(QString::fromStdString(amanha));
        d.medHorarioFinal->setText(fim);
        d.cbbIntervalo->setCurrentIndex(intervalo);
        d.cbbIntervaloChange();
    };
    // Builds a case that ends after a typed acquisition count.
    auto apos = [](const char* n) {
        return [n](TFrmConfigAquaval& d) {
            d.rdbNrAquisicoes->click();
            d.medNrAquisicoes->setText(n);
        };
    };
    // Zero counts as over capacity too, while an empty field has its own message; 1000 equals the
    // capacity read at opening and is accepted.
    const Caso casos[] = {
        {"count zero", apos("0"), "O número de aquisições excede a capacidade da memória!",
         "medNrAquisicoes"},
        {"count over capacity", apos("1001"),
         "O número de aquisições excede a capacidade da memória!", "medNrAquisicoes"},
        {"count empty", apos(""), "Número de aquisições inválido!", "medNrAquisicoes"},
        {"count at capacity", apos("1000"), "Sobrescrever configuração do Tessel?", ""},
        {"start yesterday",
         [](TFrmConfigAquaval& d) {
             d.rdbDataInicio->click();
             d.medDataInicio->setText(QString::fromStdString(Dia(-1)));
         },
         "Data do início ou final das aquisições não pode ser anterior à data atual.",
         "medDataInicio"},
        {"start date half typed",
         [](TFrmConfigAquaval& d) {
             // A date with a single digit typed is refused as invalid rather than compared with
             // today.
             d.rdbDataInicio->click();
             d.medDataInicio->setText("1");
         },
         "Data Inválida.", "medDataInicio"},
        {"start time",
         [](TFrmConfigAquaval& d) {
             d.rdbDataInicio->click();
             d.medHorarioInicio->setText("25:00:00");
         },
         "Horário Inválido.", "medHorarioInicio"},
        {"end time",
         [](TFrmConfigAquaval& d) {
             // Minute 61 is refused as an invalid end time.
             d.rdbDataFinal->click();
             d.medHorarioFinal->setText("10:61:00");
         },
         "Horário Inválido.", "medHorarioFinal"},
        {"end one interval after start", [&](TFrmConfigAquaval& d) { datas(d, "10:15:00", 5); },
         "Data/Horário do início das aquisições deve ser anterior à data/horário do final das "
         "aquisições.",
         "medHorarioInicio"},
        {"end three intervals after start", [&](TFrmConfigAquaval& d) { datas(d, "10:15:00", 4); },
         "Sobrescrever configuração do Tessel?", ""},
        {"no interval", [](TFrmConfigAquaval& d) { d.cbbIntervalo->setCurrentIndex(-1); },
         dativa::TextoOriginal(dativa::kSemIntervalo), "cbbIntervalo"},
    };
    // Answering No to the overwrite question stops accepted cases there, so nothing is written and
    // the logger is never stopped, as the final check confirms.
    resposta = dativa::Resposta::Nao;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only this case's boxes are compared.
        caixas.clear();
        auto d = Abre<TFrmConfigAquaval>();
        c.prepara(*d);
        d->OKBtn->click();
        EXPECT_EQ(Textos(), std::vector<std::string>{c.mensagem});
        // An empty focus name marks an accepted case, whose single box is the question rather than
        // a warning.
        if (*c.foco) {
            EXPECT_EQ(caixas.at(0).icone, dativa::Icone::Aviso);
            EXPECT_EQ(Foco(), c.foco);
        } else {
            EXPECT_EQ(caixas.at(0).icone, dativa::Icone::Pergunta);
        }
        // Refused or not confirmed: still open, the clock running, nothing written.
        EXPECT_TRUE(d->isVisible());
        // Neither a refusal nor a declined question stops the clock display.
        EXPECT_TRUE(d->tDataHorario->isActive());
    }
    EXPECT_EQ(Encerra()["stop"], false);
}

// The default answer Yes confirms the overwrite, so the whole send runs and the dialog closes
// accepted.
TEST_F(Aquaval, AConfirmedWriteReachesTheLogger) {
    Inicia({{"config", {{"model", 1}, {"end_mode", 1}, {"unit", "x"}, {"title", "Velho"}}}});
    auto d = Abre<TFrmConfigAquaval>();
    d->edtTitulo->setText("Poço");
    d->cbbUnidade1->setCurrentIndex(0);
    d->cbbUnidade1Change();
    d->cbbIntervalo->setCurrentIndex(5);
    d->cbbIntervaloChange();
    d->cbbSensor1->setCurrentIndex(1);
    d->rdbMemoriaCircular->click();
    // Taken before OK: with the immediate start, both the stored start time and the logger clock
    // must be within 30 seconds of it.
    const uint32_t antes = dativa::DataParaSegundos(dativa::Agora());
    d->OKBtn->click();
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Sobrescrever configuração do Tessel?",
                                                  "Configuração realizada com sucesso!"}));
    EXPECT_EQ(caixas.back().icone, dativa::Icone::Informacao);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    d.reset();

    const json depois = Encerra();
    const json& p = depois["e2prom"];
    EXPECT_EQ(p[0], 1 << 10);  // NPN
    EXPECT_EQ(p[6], 900);
    EXPECT_EQ(p[16], 400);
    EXPECT_EQ(p[31], 0);
    // Only the low byte, holding the start and end modes, is compared.
    EXPECT_EQ(p[10].get<int>() & 0xFF, dativa::kFimMemoriaCircular << 4 | dativa::kInicioImediato);
    EXPECT_EQ(p[19], 0x6C2F);  // "l/"
    EXPECT_EQ(p[20], 0x6800);  // "h", NUL
    // The title is stored two characters per word, high byte first, ending with a zero word.
    EXPECT_EQ(p[23], 0x506F);  // "Po"
    EXPECT_EQ(p[24], 0xE76F);  // "ço" in Windows-1252
    EXPECT_EQ(p[25], 0);
    EXPECT_NEAR(Dupla(p, 4), antes, 30.0);
    EXPECT_EQ(depois["stop"], false);
    EXPECT_EQ(depois["acquisition"]["phase"], "running");
    EXPECT_NEAR(depois["clock"].get<double>(), antes, 30.0);
}

// The OK click is injected from the message-processing hook, which runs while the logger is busy
// with the clock read the timer slot started.
TEST_F(Aquaval, OkPressedWhileTheClockIsBeingReadWritesOnceTheReadIsDone) {
    Inicia({{"config", {{"model", 1}, {"unit", "l/h"}, {"interval", 60}}}});
    auto d = Abre<TFrmConfigAquaval>();
    // The user's click arrives while the clock display waits for the logger's answer.
    bool clicado = false;
    dativa::InstalaProcessaMensagens([&] {
        // clicado limits the injection to one click, though the hook keeps running through the
        // rest of the read and the write.
        if (!clicado && logger->Ocupado()) {
            clicado = true;
            d->OKBtn->click();
        }
    });
    // Calling the slot directly starts a clock read, during which the hook fires.
    d->tDataHorarioTimer();
    dativa::InstalaProcessaMensagens({});
    EXPECT_TRUE(clicado);
    // The write ran after the read finished: the question and the success box appear once each, in
    // order.
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Sobrescrever configuração do Tessel?",
                                                  "Configuração realizada com sucesso!"}));
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

// A failed write: the Aquaval stays open for another try with its clock stopped; the Counter
// closes after the message.
TEST_F(Dialogos, AFailedWriteShowsItsMessageAndOnlyTheCounterCloses) {
    struct Caso {
        int modelo;
        const char* comandos;
        const char* mensagem;
    };
    // In each case the named command is never answered: 'Q' loses the configuration write, 'B' the
    // stop.
    const Caso casos[] = {
        {1, "Q", "Erro na escrita dos parâmetros de configuração."},
        {2, "Q", "Erro na escrita dos parâmetros de configuração."},
        {1, "B", "Erro no encerramento das aquisições."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + c.comandos);
        caixas.clear();
        // A new simulator per case replaces the previous one inside Inicia.
        Inicia({{"config", {{"model", c.modelo}, {"interval", 60}}}},
               {"--fault-commands", c.comandos, "--silent", "1000"});
        std::unique_ptr<dativa::TFrmConfigTessel> d;
        if (c.modelo == 1)
            d = Abre<TFrmConfigAquaval>();
        else
            d = Abre<dativa::TFrmConfigCounter>();
        d->OKBtn->click();
        // The logger went silent: the second line says what to check.
        EXPECT_EQ(Textos(), (std::vector<std::string>{"Sobrescrever configuração do Tessel?",
                                                      std::string(c.mensagem) +
                                                          "\nVerifique o cabo, a porta escolhida e "
                                                          "se o Tessel está ligado e acordado."}));
        EXPECT_EQ(caixas.back().icone, dativa::Icone::Aviso);
        EXPECT_EQ(d->isVisible(), c.modelo == 1);
        EXPECT_FALSE(d->tDataHorario->isActive());
        if (c.modelo == 2) {
            // Only the Counter's result is checked, since the Aquaval stays open without a result.
            EXPECT_EQ(d->result(), QDialog::Rejected);
        }
        d.reset();
    }
}

// The dialog is built directly rather than through Abre, so nothing shows it; its loading must
// fail on the clock read and leave it unshowable.
TEST_F(Dialogos, AClockThatCannotBeReadAtOpeningShowsOnlyTheWarning) {
    for (int modelo : {1, 2}) {
        SCOPED_TRACE(modelo);
        caixas.clear();
        // The line goes dead after the memory size, the last RAM read of the configuration.
        Inicia({{"config", {{"model", modelo}}}}, {"--fault-commands", "R", "--hangup-after", "1"});
        std::unique_ptr<dativa::TFrmConfigTessel> d;
        if (modelo == 1)
            d = std::make_unique<TFrmConfigAquaval>(*logger);
        else
            d = std::make_unique<dativa::TFrmConfigCounter>(*logger);
        // Carregado is false because the clock read after the configuration failed once the line
        // hung up.
        EXPECT_FALSE(d->Carregado());
        // The hang-up took the terminal away: the message says the adapter went.
        const std::vector<std::string> textos = Textos();
        ASSERT_EQ(textos.size(), 1u);
        // rfind at position 0 checks the text starts with the clock error and the adapter line;
        // the device path after /dev/ varies, so it is left out.
        EXPECT_EQ(textos[0].rfind("Erro na leitura do horário do Tessel.\nO adaptador /dev/", 0),
                  0u)
            << textos[0];
        // A dialog that did not load rejects exec at once and refuses to show, and no override
        // cursor is left behind.
        EXPECT_EQ(d->exec(), QDialog::Rejected);
        d->show();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

}  // namespace
}  // namespace teste
