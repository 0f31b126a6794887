// The configuration dialog's logger operations against a logger that has fallen silent: each
// shows what runs before its first frame is answered, and a cancel there leaves the dialog and
// the logger as they were.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "DialogoSimulado.h"
#include "Geral.h"
#include "OperacaoVisivel.h"
#include "TFrmConfigAquaval.h"

namespace teste {
namespace {

using dativa::TFrmConfigAquaval;

constexpr int kLendoRelogio = 499, kLendoEstado = 500, kGravando = 501;

// The display of the main window stood in for: what it was asked to show, in turn, and a
// cancel, as its Cancelar gives it, while the operation showing `cancelarEm` waits.
class ProgressoDialogo : public DialogoSimulado {
protected:
    std::vector<int> mostrados;
    int cancelarEm = -1;
    bool cancelou = false;
    QTimer vigia;

    void SetUp() override {
        DialogoSimulado::SetUp();
        dativa::InstalaProcessaMensagens([] { QCoreApplication::processEvents(); });
        dativa::InstalaMostraOperacao([this](int texto) { mostrados.push_back(texto); });
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            if (!cancelou && logger && logger->Ocupado() && !mostrados.empty() &&
                mostrados.back() == cancelarEm) {
                logger->CancelaColeta();
                cancelou = true;
            }
        });
        vigia.start(20);
    }
    void TearDown() override {
        vigia.stop();
        dativa::InstalaMostraOperacao({});
        dativa::InstalaProcessaMensagens(nullptr);
        if (sim) sim->Continua();
        DialogoSimulado::TearDown();
    }
    void Cancela(int texto) {
        mostrados.clear();
        cancelarEm = texto;
        cancelou = false;
    }
};

TEST_F(ProgressoDialogo, EachReadAndTheWriteShowAtOnceAndACancelLeavesEverythingAsItWas) {
    const json estado = {{"memory_words", 1003},
                         {"config", {{"model", 1}, {"title", "Bomba 3"}, {"interval", 900}}}};
    // The logger's whole state as the file implies it, before anything talks to it.
    std::ofstream(arquivo) << estado.dump();
    Simulador({"--state", arquivo}).Encerra();
    const json antes = json::parse(std::ifstream(arquivo));
    // The stop command ('B') is never answered nor carried out; the rest is.
    Inicia(estado, {"--fault-commands", "B", "--silent", "1000"});

    // The clock read of a dialog that opens, on a line gone silent: cancelled, the dialog never
    // shows and nothing is said.
    sim->Para();
    Cancela(kLendoRelogio);
    EXPECT_FALSE(Abre<TFrmConfigAquaval>()->Carregado());
    EXPECT_TRUE(cancelou);
    EXPECT_EQ(mostrados, (std::vector<int>{kLendoRelogio, 0}));
    EXPECT_TRUE(Textos().empty()) << Textos().front();
    sim->Continua();

    Cancela(-1);
    auto d = Abre<TFrmConfigAquaval>();
    ASSERT_TRUE(d->isVisible());
    d->tDataHorario->stop();  // the clock display's own reads stay out of the way
    d->edtTitulo->setText("Bomba 4");

    // OK on a silent line: the read of what the logger holds, cancelled, asks nothing.
    sim->Para();
    Cancela(kLendoEstado);
    d->OKBtnClick();
    EXPECT_TRUE(cancelou);
    EXPECT_EQ(mostrados, (std::vector<int>{kLendoEstado, 0}));
    EXPECT_TRUE(Textos().empty()) << Textos().front();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->tDataHorario->isActive());  // paused for the read only
    sim->Continua();

    // The write, its stop cancelled before the logger confirms it: no warning, the dialog
    // open with what was typed, the logger neither stopped nor written.
    d->tDataHorario->stop();
    Cancela(kGravando);
    d->OKBtnClick();
    EXPECT_TRUE(cancelou);
    EXPECT_EQ(mostrados, (std::vector<int>{kLendoEstado, 0, kGravando, 0}));
    EXPECT_EQ(Textos(), std::vector<std::string>{"Sobrescrever configuração do Tessel?"});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->edtTitulo->text(), "Bomba 4");
    d->CancelBtn->click();
    d.reset();
    const json depois = Encerra();
    EXPECT_EQ(depois["stop"], false);
    EXPECT_EQ(depois["e2prom"], antes["e2prom"]);
}

}  // namespace
}  // namespace teste
