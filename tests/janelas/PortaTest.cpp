// Port selection on the simulator, a port with no device, and the frame trace of a real
// exchange.
#include <unistd.h>

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Ambiente.h"
#include "BarraEstado.h"
#include "DiagnosticoPorta.h"
#include "Geral.h"

namespace teste {
namespace {

class PortaSimulada : public JanelaPrincipal {
protected:
    std::unique_ptr<Simulador> sim;

    void Liga(std::vector<std::string> opcoes = {}) {
        std::vector<std::string> args = {"--state", pasta / "logger.json"};
        args.insert(args.end(), opcoes.begin(), opcoes.end());
        sim = std::make_unique<Simulador>(args);
        Ini("PORTAS", "COM1", sim->Caminho());
    }
    void TearDown() override {
        JanelaPrincipal::TearDown();
        sim.reset();
    }
};

TEST_F(PortaSimulada, PortOneAtStartUpOpensTheLibraryAndEnablesTheLoggerCommands) {
    Liga();
    Ini("COMUNICACAO", "PORTA", "1");
    Abre();
    ASSERT_TRUE(janela->PortaAberta()) << (mensagens.empty() ? "" : mensagens.back());
    EXPECT_TRUE(Marcado("ItemCom1"));
    for (const char* nome : {"ItemCOM2", "ItemCOM3", "ItemCOM4"})
        EXPECT_FALSE(Marcado(nome));
    for (const char* nome : kComandosLogger)
        EXPECT_TRUE(Habilitado(nome)) << nome;
    EXPECT_FALSE(Habilitado("ItemAjusteOffset"));
    EXPECT_EQ(dativa::LePortaIni(), 1);
}

// A first start (no port in the settings yet) where no port stands for a device present: no
// port opened, no message box, and the status bar says how to choose one.
TEST_F(PortaSimulada, FirstStartWithoutASerialDeviceOpensNothingAndSaysHowToChoose) {
    for (const char* porta : {"COM1", "COM2", "COM3", "COM4"})
        Ini("PORTAS", porta, pasta / "nenhum-dispositivo");
    Abre();
    EXPECT_FALSE(janela->PortaAberta());
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();
    for (const char* nome : kPortas)
        EXPECT_FALSE(Marcado(nome)) << nome;
    for (const char* nome : kComandosLogger)
        EXPECT_FALSE(Habilitado(nome)) << nome;
    EXPECT_EQ(janela->Estado().Texto(),
              QStringLiteral("Nenhuma porta aberta — Nenhuma porta serial encontrada: ligue o "
                             "adaptador e escolha a porta no menu Porta."));
    EXPECT_FALSE(dativa::PortaIniGravada());
}

// A port given any path in the settings, a stable by-id name included, shows that name in the
// port menu and, once open, in the status bar; the menu follows the settings each time it opens.
TEST_F(PortaSimulada, APortGivenByAnyPathShowsThatNameInTheMenuAndTheStatusBar) {
    const std::string porId = pasta / "serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    std::filesystem::create_directories(pasta / "serial/by-id");
    Liga({"--link", porId});
    Ini("PORTAS", "COM1", porId);
    Ini("COMUNICACAO", "PORTA", "1");
    Abre();
    ASSERT_TRUE(janela->PortaAberta()) << (mensagens.empty() ? "" : mensagens.back());
    const auto legenda = [this](const char* item) { return Acao(item)->text().toStdString(); };
    EXPECT_EQ(legenda("ItemCom1"), "COM&1 (" + porId + ")");
    EXPECT_EQ(legenda("ItemCOM2"), "COM&2 (" + dativa::DispositivoDaPorta("COM2") + ")");
    EXPECT_EQ(janela->Estado().Texto().toStdString().substr(0, porId.size() + 7),
              "COM1 (" + porId + ")");

    Ini("PORTAS", "COM3", "/dev/serial/by-id/usb-Prolific_Technology_Inc.-if00-port0");
    QMenu* menu = janela->findChild<QMenu*>(QStringLiteral("ItemPorta"));
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    EXPECT_EQ(legenda("ItemCOM3"),
              "COM&3 (/dev/serial/by-id/usb-Prolific_Technology_Inc.-if00-port0)");
    EXPECT_EQ(legenda("ItemCom1"), "COM&1 (" + porId + ")");
}

TEST_F(PortaSimulada, ARunningOperationHoldsBackLoggerCommandsAndPortsOnEveryPath) {
    Liga();
    Ini("COMUNICACAO", "PORTA", "1");
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    try {
        dativa::TFormPrinc::OperacaoLogger operacao(*janela);
        for (const char* nome : kComandosLogger)
            EXPECT_FALSE(Habilitado(nome)) << nome;
        EXPECT_FALSE(Habilitado("ItemCOM2"));
        // A port chosen meanwhile changes nothing.
        janela->SelecionaPorta(2);
        EXPECT_TRUE(janela->PortaAberta());
        EXPECT_EQ(janela->NumeroPorta(), 1);
        throw std::runtime_error("operation failed");
    } catch (const std::runtime_error&) {
    }
    for (const char* nome : kComandosLogger)
        EXPECT_TRUE(Habilitado(nome)) << nome;
    EXPECT_TRUE(Habilitado("ItemCOM2"));
    EXPECT_TRUE(Marcado("ItemCom1"));
}

TEST_F(PortaSimulada, APortWithNoDeviceLeavesEveryPortUncheckedAndCommandsDisabled) {
    Liga();
    Ini("PORTAS", "COM2", pasta / "nenhum-dispositivo");
    Ini("COMUNICACAO", "PORTA", "1");
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    mensagens.clear();
    Acao("ItemCOM2")->trigger();
    EXPECT_FALSE(janela->PortaAberta());
    for (const char* nome : kPortas)
        EXPECT_FALSE(Marcado(nome)) << nome;
    for (const char* nome : kComandosLogger)
        EXPECT_FALSE(Habilitado(nome)) << nome;
    EXPECT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(dativa::LePortaIni(), 1);  // only a port that opened is remembered

    // The first port opens again afterwards.
    Acao("ItemCom1")->trigger();
    EXPECT_TRUE(janela->PortaAberta());
    EXPECT_TRUE(Marcado("ItemCom1"));
}

TEST_F(PortaSimulada, StopSetsTheLoggersStopBitAndSaysSo) {
    Liga();
    Ini("COMUNICACAO", "PORTA", "1");
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    const std::size_t antes = mensagens.size();  // the start-up may have warned already
    Acao("ItemParar")->trigger();
    ASSERT_EQ(mensagens.size(), antes + 2);
    EXPECT_EQ(mensagens.back(), "Aquisições encerradas.");
    EXPECT_TRUE(Habilitado("ItemParar"));
    sim->Encerra();
    std::ifstream estado(pasta / "logger.json");
    std::stringstream texto;
    texto << estado.rdbuf();
    EXPECT_NE(texto.str().find("\"stop\": true"), std::string::npos);
}

// Quitting while a collection waits for the logger: the window stays, with the busy cursor,
// until the operation has ended; the library is never unloaded under it and no failure box is
// left behind.
TEST_F(PortaSimulada, CloseWhileACollectionWaitsIsHeldUntilItEnds) {
    Liga();
    Ini("COMUNICACAO", "PORTA", "1");
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    dativa::InstalaProcessaMensagens([] { QCoreApplication::processEvents(); });
    bool tentou = false;
    QTimer::singleShot(300, janela.get(), [&] {
        tentou = true;
        EXPECT_TRUE(janela->Logger().Ocupado());
        janela->close();
        EXPECT_TRUE(janela->isVisible());  // held
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    });
    Acao("ItemColetarDados")->trigger();
    dativa::InstalaProcessaMensagens(nullptr);
    ASSERT_TRUE(tentou);
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();
    QTRY_VERIFY_WITH_TIMEOUT(!janela->isVisible(), 5000);
    EXPECT_FALSE(janela->PortaAberta());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PortaSimulada, StopThatFailsTwiceShowsItsWarning) {
    Liga({"--silent", "1000"});
    Ini("COMUNICACAO", "PORTA", "1");
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    const std::size_t antes = mensagens.size();
    Acao("ItemParar")->trigger();
    ASSERT_EQ(mensagens.size(), antes + 2);
    EXPECT_EQ(mensagens.back(),
              "Erro no encerramento das aquisições.\nVerifique o cabo, a porta escolhida e se o "
              "Tessel está ligado e acordado.");
    EXPECT_TRUE(Habilitado("ItemParar"));  // commands back as the port stands
}

// Discovery frames ("D") sent so far, as the frame trace shows them: each one starts a new
// connection from 9600.
qsizetype Descobertas(const QStringList& linhas) {
    qsizetype n = 0;
    for (const QString& l : linhas) {
        const QStringList campos = l.mid(5).split(u' ', Qt::SkipEmptyParts);
        if (l.startsWith(QStringLiteral("pTS: ")) && campos.size() > 5 &&
            campos[5] == QStringLiteral("44"))
            ++n;
    }
    return n;
}

// Collect, configure and stop each run once more when the first try gets no answer: the retry
// asks for a fresh connection (the line goes back to 9600 and wakes the logger again), and only
// a second failure is reported.
TEST_F(PortaSimulada, AFirstTryWithoutAnswerIsRetriedOnceOnAFreshConnection) {
    // A silent logger's message says what to check on a second line.
    const std::string verifique =
        "\nVerifique o cabo, a porta escolhida e se o Tessel está ligado e acordado.";
    struct Caso {
        const char* acao;
        std::string erro;
    };
    const Caso casos[] = {
        {"ItemColetarDados", "Erro na leitura dos parâmetros de configuração." + verifique},
        {"ItemConfigurar", "Erro na leitura dos parâmetros de configuração." + verifique},
        {"ItemParar", "Erro no encerramento das aquisições." + verifique},
    };
    // The dialog a successful configure opens is closed as soon as it shows.
    QTimer fechaDialogos;
    QObject::connect(&fechaDialogos, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    fechaDialogos.start(50);
    for (const Caso& c : casos) {
        // The first try's frame and its four repeats go unanswered; with 10, the retry's too.
        for (const char* silencio : {"5", "10"}) {
            SCOPED_TRACE(std::string(c.acao) + " silent " + silencio);
            janela.reset();
            sim.reset();
            mensagens.clear();
            Liga({"--silent", silencio});
            Ini("COMUNICACAO", "PORTA", "1");
            Ini("COMUNICACAO", "DEBUG", "TRUE");
            Abre();
            ASSERT_TRUE(janela->PortaAberta());
            Acao(c.acao)->trigger();
            QApplication::processEvents();
            EXPECT_EQ(Descobertas(janela->LinhasQuadros()), 2)
                << janela->LinhasQuadros().join(u'\n').toStdString();
            const bool falhou = std::string(silencio) == "10";
            // The one failure box is the last message; a success may add its own.
            EXPECT_EQ(std::count(mensagens.begin(), mensagens.end(), c.erro), falhou ? 1 : 0);
            EXPECT_EQ(falhou, !mensagens.empty() && mensagens.back() == c.erro);
        }
    }
}

TEST_F(PortaSimulada, AClockReadLeavesItsFramesInOrderInTheTrace) {
    Liga();
    Ini("COMUNICACAO", "PORTA", "1");
    Ini("COMUNICACAO", "DEBUG", "TRUE");
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    ASSERT_TRUE(janela->Logger().LeRelogio());
    // The answer's record is posted as the transaction closes: let it arrive.
    for (int i = 0; i < 200 && !janela->LinhasQuadros().filter(QStringLiteral("rTS: ")).size();
         ++i) {
        QApplication::processEvents();
        ::usleep(10000);
    }
    const QStringList& linhas = janela->LinhasQuadros();
    ASSERT_GE(linhas.size(), 2) << linhas.join(u'\n').toStdString();
    // discovery goes out first; every frame line ends with its time stamp
    EXPECT_TRUE(linhas.front().startsWith(QStringLiteral("pTS: "))) << linhas.front().toStdString();
    qsizetype enviados = 0, recebidos = 0;
    for (const QString& l : linhas) {
        if (l.startsWith(QStringLiteral("pTS: "))) ++enviados;
        if (l.startsWith(QStringLiteral("rTS: "))) {
            ++recebidos;
            EXPECT_GT(enviados, 0);
        }
        EXPECT_TRUE(l.endsWith(QStringLiteral(" ms"))) << l.toStdString();
    }
    EXPECT_GT(recebidos, 0);
    EXPECT_EQ(janela->ListaTrace(), linhas);  // debug mode keeps the same lines

    // Closing in debug mode writes them, CR LF, to "Frames.txt" in the user's data folder,
    // whatever folder the program runs in.
    janela->close();
    std::ifstream f(pasta / "dados/dativa/Frames.txt", std::ios::binary);
    std::stringstream conteudo;
    conteudo << f.rdbuf();
    std::string esperado;
    for (const QString& l : linhas)
        esperado += l.toStdString() + "\r\n";
    EXPECT_EQ(conteudo.str(), esperado);
    EXPECT_FALSE(janela->PortaAberta());
}

}  // namespace
}  // namespace teste
