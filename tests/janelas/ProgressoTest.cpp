// The collection's progress window following the device object's block counts, and a
// download cancelled from it against tessel-sim.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Ambiente.h"
#include "FormatoData.h"
#include "FrmProgress.h"
#include "Geral.h"
#include "TFormGrafico.h"
#include "TFrmConfigTessel.h"
#include "device/Logger.h"

namespace teste {
namespace {

TEST(Progresso, ShowsAtOnceFollowsTheBlocksOnceTheSizeIsKnownAndClosesAtTheLast) {
    dativa::TDatalogger logger;
    dativa::TFrmProgress janela;
    dativa::ProgressoAquisicao progresso(janela, logger);
    progresso.Liga();

    // Before the first frame: the configuration is being read, the size is not known.
    ASSERT_TRUE(janela.isVisible());
    progresso.tProgressoAquisicaoTimer();
    EXPECT_EQ(janela.windowTitle(), QString("Progresso"));
    EXPECT_EQ(janela.Label->text(), QString("Lendo a configuração do Tessel ..."));
    EXPECT_EQ(janela.Barra->maximum(), 0);  // busy, no fraction yet
    EXPECT_TRUE(janela.BotaoCancelar->isEnabled());
    EXPECT_EQ(progresso.Tag(), 0);

    logger.TotalBlocos = 3;
    logger.BlocosLidos = 1;
    progresso.tProgressoAquisicaoTimer();
    EXPECT_EQ(progresso.Tag(), 1);
    EXPECT_EQ(janela.Label->text(), QString("Coletando as aquisições ..."));
    EXPECT_EQ(janela.Barra->maximum(), 3);

    logger.BlocosLidos = 2;
    logger.LeiturasLidas = 498;
    progresso.tProgressoAquisicaoTimer();
    EXPECT_EQ(janela.Barra->value(), 2);
    EXPECT_EQ(janela.LabelBlocos->text(), QString("Bloco 2 de 3, 498 aquisições"));
    EXPECT_TRUE(janela.LabelTempo->text().startsWith("Tempo restante: "));
    EXPECT_TRUE(progresso.Ligado());

    logger.BlocosLidos = 3;
    progresso.tProgressoAquisicaoTimer();
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(progresso.Tag(), 0);
    EXPECT_FALSE(progresso.Ligado());
}

TEST(Progresso, AFailedCollectionClosesTheWindowAndStops) {
    dativa::TDatalogger logger;
    dativa::TFrmProgress janela;
    dativa::ProgressoAquisicao progresso(janela, logger);
    progresso.Liga();
    ASSERT_TRUE(janela.isVisible());
    progresso.Desliga();
    EXPECT_FALSE(janela.isVisible());
    EXPECT_FALSE(progresso.Ligado());
    EXPECT_EQ(progresso.Tag(), 0);
}

TEST(Progresso, CancelAndEscapeReachTheLoggerOnceAndClosingCancelsNothing) {
    dativa::TDatalogger logger;
    dativa::TFrmProgress janela;
    dativa::ProgressoAquisicao progresso(janela, logger);
    int cancelados = 0;
    QObject::connect(&janela, &dativa::TFrmProgress::Cancelado, [&cancelados] { ++cancelados; });
    progresso.Liga();
    logger.TotalBlocos = 5;
    progresso.tProgressoAquisicaoTimer();
    ASSERT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.BotaoCancelar->text(), QString("Cancelar"));

    janela.close();  // the timer's own close after the last block
    EXPECT_FALSE(janela.isVisible());
    EXPECT_FALSE(logger.ColetaCancelada());

    janela.show();
    janela.BotaoCancelar->click();
    EXPECT_TRUE(logger.ColetaCancelada());
    EXPECT_FALSE(janela.BotaoCancelar->isEnabled());
    EXPECT_EQ(janela.Label->text(), QString("Cancelando ..."));
    janela.reject();  // Escape after the button: already taken
    EXPECT_EQ(cancelados, 1);
    EXPECT_TRUE(janela.isVisible());  // until the collection ends
}

// A collection after a finished one: the window says the configuration is being read until
// the new download's size is known, not the last one's counts (which would close it at once).
TEST(Progresso, ANewCollectionDoesNotTakeTheLastOnesCounts) {
    dativa::TDatalogger logger;
    dativa::TFrmProgress janela;
    dativa::ProgressoAquisicao progresso(janela, logger);
    logger.TotalBlocos = 4;
    logger.BlocosLidos = 4;
    progresso.Liga();
    progresso.tProgressoAquisicaoTimer();
    progresso.tProgressoAquisicaoTimer();
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(progresso.Ligado());
    EXPECT_EQ(janela.Label->text(), QString("Lendo a configuração do Tessel ..."));
    EXPECT_EQ(janela.Barra->maximum(), 0);
}

// Another operation shows what runs and its Cancelar, without counts or time left; a
// collection afterwards has them again.
TEST(Progresso, OtherOperationsShowWhatRunsWithoutCounts) {
    dativa::TDatalogger logger;
    dativa::TFrmProgress janela;
    dativa::ProgressoAquisicao progresso(janela, logger);
    progresso.MostraOperacao(498);
    ASSERT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.Label->text(), QString("Encerrando as aquisições do Tessel ..."));
    EXPECT_FALSE(janela.LabelTempo->isVisible());
    EXPECT_FALSE(janela.LabelBlocos->isVisible());
    EXPECT_FALSE(progresso.Ligado());
    progresso.MostraOperacao(499);  // the next step of the same operation
    EXPECT_EQ(janela.Label->text(), QString("Lendo o relógio do Tessel ..."));
    janela.BotaoCancelar->click();
    EXPECT_TRUE(logger.ColetaCancelada());
    progresso.MostraOperacao(415);  // a cancel under way is not hidden by the next step
    EXPECT_EQ(janela.Label->text(), QString("Cancelando ..."));
    progresso.Desliga();
    EXPECT_FALSE(janela.isVisible());

    progresso.Liga();
    EXPECT_TRUE(janela.LabelTempo->isVisible());
    EXPECT_EQ(janela.Label->text(), QString("Lendo a configuração do Tessel ..."));
    progresso.Desliga();
}

std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The main window on tessel-sim, with the program's event pump, so that the progress timer and
// the button work while the collection waits for the logger.
class ColetaCancelada : public JanelaPrincipal {
protected:
    std::unique_ptr<Simulador> sim;

    void SetUp() override {
        JanelaPrincipal::SetUp();
        dativa::ForcaFormatosData();
        dativa::InstalaProcessaMensagens([] { QCoreApplication::processEvents(); });
    }
    void TearDown() override {
        dativa::InstalaProcessaMensagens(nullptr);
        JanelaPrincipal::TearDown();
        sim.reset();
    }
    // A logger that answers nothing, on COM1 of a main window opened on it.
    void AbreSemResposta() {
        sim = std::make_unique<Simulador>(
            std::vector<std::string>{"--state", pasta / "logger.json", "--silent", "100000"});
        Ini("PORTAS", "COM1", sim->Caminho());
        Ini("COMUNICACAO", "PORTA", "1");
        Abre();
    }
    // Runs the command and clicks Cancelar as soon as the progress window shows while the
    // logger is waiting; what the window said then, empty when it never showed.
    QString CancelaAoMostrar(const char* comando) {
        QString rotulo;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            dativa::TFrmProgress& progresso = janela->FrmProgress();
            if (rotulo.isEmpty() && progresso.isVisible() && janela->Logger().Ocupado()) {
                rotulo = progresso.Label->text();
                progresso.BotaoCancelar->click();
            }
        });
        vigia.start(20);
        Acao(comando)->trigger();
        return rotulo;
    }
    std::vector<dativa::TFormGrafico*> Graficos() const {
        std::vector<dativa::TFormGrafico*> g;
        for (QMdiSubWindow* s : janela->AreaMdi()->subWindowList())
            if (auto* w = qobject_cast<dativa::TFormGrafico*>(s->widget())) g.push_back(w);
        return g;
    }
};

TEST_F(ColetaCancelada, CancelOpensNoChartLeavesTheLoggerAsItWasAndTheNextCollectionWorks) {
    // 1200 samples at 9600 baud: the status answer and four blocks of half a second each.
    const uint32_t marca = 200000000;
    std::vector<int> palavras = {static_cast<int>(0x8000 | (marca >> 16)),
                                 static_cast<int>(marca & 0xFFFF)};
    for (int i = 0; i < 1200; ++i)
        palavras.push_back(100 + i % 50);
    const nlohmann::json estado = {
        {"memory_words", 4096},
        {"config", {{"interval", 60}, {"decimals", 1}, {"scale", 1}}},
        {"memory", {{"data", palavras}, {"write_position", palavras.size()}}}};
    std::ofstream(pasta / "logger.json") << estado.dump(2);
    sim = std::make_unique<Simulador>(
        std::vector<std::string>{"--state", pasta / "logger.json", "--max-speed-bit", "1"});
    Ini("PORTAS", "COM1", sim->Caminho());
    Ini("COMUNICACAO", "PORTA", "1");
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    mensagens.clear();
    const std::string antes = Le(pasta / "logger.json");

    dativa::TDatalogger& logger = janela->Logger();
    bool clicado = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!clicado && janela->FrmProgress().isVisible() && logger.BlocosLidos >= 2) {
            janela->FrmProgress().BotaoCancelar->click();
            clicado = true;
        }
    });
    vigia.start(20);
    Acao("ItemColetarDados")->trigger();
    vigia.stop();

    ASSERT_TRUE(clicado);
    EXPECT_TRUE(logger.ColetaCancelada());
    EXPECT_LT(logger.BlocosLidos, logger.TotalBlocos);
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();
    EXPECT_TRUE(Graficos().empty());
    EXPECT_FALSE(janela->FrmProgress().isVisible());
    EXPECT_FALSE(janela->tProgressoAquisicao().Ligado());
    EXPECT_EQ(Le(pasta / "logger.json"), antes);  // nothing was written to the logger
    EXPECT_TRUE(Habilitado("ItemColetarDados"));

    Acao("ItemColetarDados")->trigger();
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();
    ASSERT_EQ(Graficos().size(), 1u);
    EXPECT_EQ(Graficos()[0]->Coleta().Leituras.size(), 1200u);
}

// Against a logger that answers nothing, the progress window is up while the configuration is
// still being read, and its Cancelar ends the collection there: no second try, no message, no
// chart, and the logger commands back.
TEST_F(ColetaCancelada, ProgressShowsFromTheFirstFrameAndCancelEndsASilentRead) {
    AbreSemResposta();
    ASSERT_TRUE(janela->PortaAberta());
    mensagens.clear();
    EXPECT_EQ(CancelaAoMostrar("ItemColetarDados"), QString("Lendo a configuração do Tessel ..."));
    EXPECT_EQ(janela->Logger().TotalBlocos, 0u);  // the download never started
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();
    EXPECT_TRUE(Graficos().empty());
    EXPECT_FALSE(janela->FrmProgress().isVisible());
    EXPECT_FALSE(janela->tProgressoAquisicao().Ligado());
    EXPECT_TRUE(Habilitado("ItemColetarDados"));
}

// Every other logger command shows in the same window before its first frame is answered, and
// its Cancelar ends the command there against a logger that answers nothing: no second try, no
// message beyond the stop's own question, no dialog, and the logger commands back.
TEST_F(ColetaCancelada, EveryLoggerCommandShowsFromTheFirstFrameAndCancelEndsItQuietly) {
    const struct {
        const char* item;
        QString rotulo;
        std::size_t mensagens;  // the stop asks first
    } casos[] = {
        {"ItemConfigurar", "Lendo a configuração do Tessel ...", 0},
        {"ItemMonitorar", "Lendo a configuração do Tessel ...", 0},
        {"ItemParar", "Encerrando as aquisições do Tessel ...", 1},
    };
    AbreSemResposta();
    ASSERT_TRUE(janela->PortaAberta());
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.item);
        mensagens.clear();
        EXPECT_EQ(CancelaAoMostrar(caso.item), caso.rotulo);
        EXPECT_EQ(mensagens.size(), caso.mensagens) << (mensagens.empty() ? "" : mensagens.back());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(janela->FrmProgress().isVisible());
        EXPECT_TRUE(Habilitado(caso.item));
    }
}

// Over the configuration dialog the write's progress window takes the click on its Cancelar:
// with the stop not yet confirmed, nothing is written, nothing is said beyond the question, and
// the dialog stays open as it was.
TEST_F(ColetaCancelada, TheConfigurationWriteIsCancelledFromOverItsDialog) {
    std::ofstream(pasta / "logger.json")
        << nlohmann::json{{"config", {{"model", 2}, {"title", "TANQUE 3"}}}}.dump();
    // The stop command ('B') is never answered nor carried out; the rest is.
    sim = std::make_unique<Simulador>(std::vector<std::string>{
        "--state", pasta / "logger.json", "--fault-commands", "B", "--silent", "1000"});
    Ini("PORTAS", "COM1", sim->Caminho());
    Ini("COMUNICACAO", "PORTA", "1");
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    dativa::InstalaMensagem(
        [this](const std::string& texto, const std::string&, dativa::Icone, dativa::Botoes) {
            mensagens.push_back(texto);
            return dativa::Resposta::Sim;
        });
    mensagens.clear();
    QPointer<dativa::TFrmConfigTessel> dialogo;
    bool cancelado = false, porCima = false, abertoDepois = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* d = qobject_cast<dativa::TFrmConfigTessel*>(QApplication::activeModalWidget());
        if (d && !dialogo) {
            dialogo = d;
            d->tDataHorario->stop();
            d->edtTitulo->setText("OUTRO");
            QTimer::singleShot(0, d, [d] { d->OKBtn->click(); });
        }
        dativa::TFrmProgress& progresso = janela->FrmProgress();
        if (!cancelado && progresso.isVisible() &&
            progresso.Label->text() == QString("Gravando a configuração do Tessel ...")) {
            // The window that takes input, not the dialog under it.
            porCima = QApplication::activeModalWidget() == &progresso;
            QTest::mouseClick(progresso.BotaoCancelar, Qt::LeftButton);
            cancelado = progresso.Label->text() == QString("Cancelando ...");
        }
        if (cancelado && dialogo && !progresso.isVisible() &&
            QApplication::activeModalWidget() == dialogo) {
            abertoDepois = dialogo->edtTitulo->text() == QString("OUTRO");
            dialogo->CancelBtn->click();
        }
    });
    vigia.start(20);
    Acao("ItemConfigurar")->trigger();
    vigia.stop();

    EXPECT_TRUE(cancelado);
    EXPECT_TRUE(porCima);
    EXPECT_TRUE(abertoDepois);
    EXPECT_EQ(mensagens, std::vector<std::string>{"Sobrescrever configuração do Tessel?"});
    EXPECT_TRUE(Habilitado("ItemConfigurar"));
    janela.reset();
    EXPECT_EQ(sim->Encerra(), 0);
    const auto depois = nlohmann::json::parse(std::ifstream(pasta / "logger.json"));
    EXPECT_EQ(depois["stop"], false);
}

}  // namespace
}  // namespace teste
