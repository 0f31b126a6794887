// The main window as a desktop program: files opened by name and by drop, the recent files,
// the shortcuts, what it remembers across a restart and its status bar.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "Ambiente.h"
#include "ArquivoDjn.h"
#include "ArquivoDtv.h"
#include "ArquivosRecentes.h"
#include "BarraEstado.h"
#include "Dialogos.h"
#include "Grafico.h"
#include "LocaisUsuario.h"
#include "MontagemJuncao.h"
#include "TFormGrafico.h"
#include "TFormJuncao.h"

namespace teste {
namespace {

// A chart of three readings a minute apart, titled as given.
dativa::COLETA Documento(const std::string& titulo) {
    dativa::COLETA c;
    c.TipoCanal1 = 0;
    c.TipoCanal2 = -1;
    c.NumCanais = 1;
    c.Intervalo = 60;
    c.Unidade1 = "ºC";
    c.Titulo = titulo;
    const dativa::DataHora inicio = dativa::CodificaData(2004, 3, 1);
    // DataHora counts in days, so i / 1440.0 adds i minutes: readings at 0, 1 and 2 minutes past
    // the start, with values 20, 21 and 22, which is why DataFinal is inicio + 2 / 1440.0.
    for (int i = 0; i < 3; ++i)
        c.Leituras.push_back({20.0 + i, 0.0, inicio + i / 1440.0});
    c.NumLeituras = c.TotalAquisicoes = 3;
    c.DataInicial = inicio;
    c.DataFinal = inicio + 2 / 1440.0;
    return c;
}

// Every file dialog is answered from escolhas and its request recorded in pedidos; message boxes
// are recorded by the base fixture.
class Escritorio : public JanelaPrincipal {
protected:
    std::vector<dativa::PedidoArquivo> pedidos;
    std::vector<QString> escolhas;  // what the file dialogs answer, in turn

    void SetUp() override {
        JanelaPrincipal::SetUp();
        // Written before any Abre, since the window reads the settings only at start-up.
        Ini("COMUNICACAO", "PORTA", "0");
        dativa::ForcaFormatosData();
        // Each request is recorded, then answered with the front of escolhas, which is removed,
        // always with filter 1; with the queue empty the dialog yields no file. The printer hook
        // is left empty.
        dativa::InstalaDialogos(
            [this](const dativa::PedidoArquivo& p) -> std::optional<dativa::ArquivoEscolhido> {
                pedidos.push_back(p);
                if (escolhas.empty()) return std::nullopt;
                const QString e = escolhas.front();
                escolhas.erase(escolhas.begin());
                return dativa::ArquivoEscolhido{e, 1};
            },
            {});
    }
    void TearDown() override {
        // The window is closed before the base resets it and before the dialog hooks go, so
        // whatever it does on closing still meets the test's message and dialog hooks.
        if (janela) janela->close();
        JanelaPrincipal::TearDown();
        dativa::InstalaDialogos({}, {});
    }

    QString Grafico(const std::string& nome, const std::string& titulo = "TANQUE") {
        // Missing folders in the name, as in medicoes/tanque.dtv, are created first.
        std::filesystem::create_directories(std::filesystem::path(pasta / nome).parent_path());
        std::ofstream(pasta / nome, std::ios::binary) << dativa::TextoDtv(Documento(titulo));
        return QString::fromStdString(pasta / nome);
    }
    QString Juncao(const std::string& nome) {
        const auto a = Documento("A"), b = Documento("B");
        // Two three-reading charts titled A and B; a junction that cannot be made or written fails
        // the test without stopping it, and the path is returned either way.
        const auto juncao = dativa::JuncaoDosGraficos({&a, &b});
        EXPECT_TRUE(juncao && dativa::GravaArquivoDjn(*juncao, pasta / nome));
        return QString::fromStdString(pasta / nome);
    }
    // The titles of the open charts and the number of junction windows.
    std::pair<QStringList, int> Abertas() const {
        // Closed windows are deleted only by posted DeferredDelete events; flushing them first
        // keeps closed charts out of the count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList graficos;
        int juncoes = 0;
        for (QMdiSubWindow* s : janela->AreaMdi()->subWindowList(QMdiArea::CreationOrder)) {
            if (auto* g = qobject_cast<dativa::TFormGrafico*>(s->widget()))
                graficos << g->windowTitle();
            if (qobject_cast<dativa::TFormJuncao*>(s->widget())) ++juncoes;
        }
        return {graficos, juncoes};
    }
    // Closes and opens the window again: a restart as far as the settings go.
    void Reinicia() {
        // Closing before destroying runs the window's close handling as at a real exit, so what
        // the tests expect to persist has been written before the fresh window reads it back.
        janela->close();
        janela.reset();
        Abre();
    }
    // The items at the end of the Arquivo menu, after "Sair".
    QStringList ItensRecentes() const {
        QStringList itens;
        bool depois = false;
        // Recent files are listed after ItemSair; each non-separator action there carries its full
        // path as status tip, collected in menu order.
        for (QAction* a : janela->findChild<QMenu*>(QStringLiteral("WindowArquivo"))->actions()) {
            if (depois && !a->isSeparator()) itens << a->statusTip();
            if (a->objectName() == u"ItemSair") depois = true;
        }
        return itens;
    }
};

TEST_F(Escritorio, FilesByNameOpenByTheirExtensionWithTheReadersMessages) {
    const QString dtv = Grafico("tanque.dtv"), djn = Juncao("par.djn");
    const QString ruim = Grafico("ruim.dtv");
    // Overwritten after Grafico wrote it: a .dtv name with contents the chart reader refuses.
    std::ofstream(ruim.toStdString(), std::ios::binary) << "lixo";
    Abre();
    mensagens.clear();
    EXPECT_TRUE(janela->AbreArquivo(dtv));
    EXPECT_TRUE(janela->AbreArquivo(djn));
    // The streamed front() is evaluated only when the check fails, that is when the vector is not
    // empty.
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();
    EXPECT_EQ(Abertas(), std::make_pair(QStringList{"tanque.dtv - Gráfico"}, 1));

    // A junction by its extension whatever its case; anything else is read as a chart.
    EXPECT_TRUE(janela->AbreArquivo(Juncao("PAR2.DJN")));
    EXPECT_EQ(Abertas().second, 2);
    // A file with bad contents and a missing one are each refused with exactly one message, and
    // the one chart opened earlier stays the only one.
    for (const QString& recusado : {ruim, QString::fromStdString(pasta / "falta.dtv")}) {
        SCOPED_TRACE(recusado.toStdString());
        mensagens.clear();
        EXPECT_FALSE(janela->AbreArquivo(recusado));
        EXPECT_EQ(mensagens.size(), 1u);
    }
    EXPECT_EQ(Abertas().first.size(), 1);
}

TEST_F(Escritorio, DroppedFilesOpenOnceTheDropIsOver) {
    const QString dtv = Grafico("arrastado.dtv"), djn = Juncao("arrastada.djn");
    Abre();
    mensagens.clear();
    QMimeData dados;
    dados.setUrls({QUrl::fromLocalFile(dtv), QUrl::fromLocalFile(djn),
                   QUrl(QStringLiteral("https://exemplo.com/x.dtv"))});
    // Drag enter must be accepted for the drop to be taken; the list mixes two local files with a
    // remote URL.
    QDragEnterEvent entrada(QPoint(50, 50), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(janela.get(), &entrada);
    EXPECT_TRUE(entrada.isAccepted());
    QDropEvent soltura(QPointF(50, 50), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(janela.get(), &soltura);
    EXPECT_TRUE(soltura.isAccepted());
    // Right after the drop nothing is open yet: opening waits for the event loop, which
    // processEvents then runs, and the remote URL is skipped without a message.
    EXPECT_TRUE(Abertas().first.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(Abertas(), std::make_pair(QStringList{"arrastado.dtv - Gráfico"}, 1));
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();

    // Nothing that is no local file is taken.
    QMimeData texto;
    texto.setText(QStringLiteral("tanque.dtv"));
    // Text naming a file carries no file URL, so drag enter is refused.
    QDragEnterEvent outra(QPoint(50, 50), Qt::CopyAction, &texto, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(janela.get(), &outra);
    EXPECT_FALSE(outra.isAccepted());
}

TEST_F(Escritorio, RecentListKeepsTheLastEightAcrossARestart) {
    std::vector<QString> arquivos;
    for (int i = 1; i <= 9; ++i)
        arquivos.push_back(Grafico("g" + std::to_string(i) + ".dtv"));
    const QString juncao = Juncao("j.djn");
    Abre();
    EXPECT_TRUE(ItensRecentes().isEmpty());
    for (const QString& a : arquivos)
        ASSERT_TRUE(janela->AbreArquivo(a));
    ASSERT_TRUE(janela->AbreArquivo(juncao));
    ASSERT_TRUE(janela->AbreArquivo(arquivos[5]));  // again: moves to the top, once
    // Nine charts then the junction leave j, g9, g8, g7, g6, g5, g4, g3 (g1 and g2 pushed out);
    // reopening g6 moves it to the top without a duplicate, giving the list below.
    const QStringList esperada = {arquivos[5], juncao,      arquivos[8], arquivos[7],
                                  arquivos[6], arquivos[4], arquivos[3], arquivos[2]};
    EXPECT_EQ(janela->Recentes().Lista(), esperada);
    EXPECT_EQ(ItensRecentes(), esperada);
    // A failed open is no recent file.
    janela->AbreArquivo(QString::fromStdString(pasta / "falta.dtv"));
    EXPECT_EQ(janela->Recentes().Lista(), esperada);

    Reinicia();
    EXPECT_EQ(ItensRecentes(), esperada);
    EXPECT_EQ(Acao("ItemRecente1")->text(),
              QStringLiteral("&1 g6.dtv  (%1)").arg(QFileInfo(arquivos[5]).absolutePath()));
    // After the restart nothing is open; the third item is g9, which opens alone and moves to the
    // front.
    Acao("ItemRecente3")->trigger();
    EXPECT_EQ(Abertas().first, QStringList{"g9.dtv - Gráfico"});
    EXPECT_EQ(janela->Recentes().Lista().front(), arquivos[8]);

    // A file gone since shows the reader's message and leaves the list.
    std::filesystem::remove(arquivos[7].toStdString());
    mensagens.clear();
    // The order is now g9, g6, j, g8, so the fourth item is g8, just deleted: one message, the
    // entry leaves, and seven remain after the next restart.
    Acao("ItemRecente4")->trigger();
    EXPECT_EQ(mensagens.size(), 1u);
    EXPECT_FALSE(janela->Recentes().Lista().contains(arquivos[7]));
    Reinicia();
    EXPECT_EQ(ItensRecentes().size(), 7);
}

TEST_F(Escritorio, GeometryAndEachDialogsLastFolderComeBackAfterARestart) {
    const QString dentro = Grafico("medicoes/tanque.dtv");
    Abre();
    janela->setGeometry(40, 50, 640, 420);
    escolhas = {dentro};
    Acao("ItemAbrir")->trigger();
    ASSERT_EQ(pedidos.size(), 1u);
    // Nothing is remembered yet, so the first open dialog starts in the documents folder.
    EXPECT_EQ(pedidos[0].pasta, dativa::PastaDocumentos());
    ASSERT_EQ(Abertas().first.size(), 1);

    Reinicia();
    EXPECT_EQ(janela->size(), QSize(640, 420));
    Acao("ItemAbrir")->trigger();
    ASSERT_EQ(pedidos.size(), 2u);
    // After the restart the open dialog starts in the folder of the last file chosen there.
    EXPECT_EQ(pedidos[1].pasta, QFileInfo(dentro).absolutePath());
    // Another kind of dialog keeps a folder of its own.
    ASSERT_TRUE(janela->AbreArquivo(dentro));
    Acao("ItemExportar")->trigger();
    ASSERT_EQ(pedidos.size(), 3u);
    // The export dialog has its own remembered folder, still unset, so it starts in the documents
    // folder.
    EXPECT_EQ(pedidos[2].pasta, dativa::PastaDocumentos());

    // A remembered folder that is gone falls back to the documents folder.
    std::filesystem::remove_all(pasta / "medicoes");
    Acao("ItemAbrir")->trigger();
    EXPECT_EQ(pedidos.back().pasta, dativa::PastaDocumentos());
    // The settings of the port stay as they were.
    EXPECT_EQ(dativa::ArquivoIni(dativa::CaminhoIni()).Le("COMUNICACAO", "PORTA"), "0");
}

TEST_F(Escritorio, PlacesKeepAnyFileNameInTheSettingsFile) {
    // Spaces, non-Latin letters, a newline and characters with meaning in INI syntax (%, [, ], =,
    // ;) must all come back unchanged.
    for (const char* nome : {"/tmp/a b/ç ü€.dtv", "/tmp/漢字/x.djn", "/tmp/linha\nnova.dtv",
                             "/tmp/100%/[x]=y;z.dtv"}) {
        SCOPED_TRACE(nome);
        const QString caminho = QString::fromUtf8(nome);
        ASSERT_TRUE(dativa::GravaCaminhoIni("RECENTES", QStringLiteral("Arquivo1"), caminho));
        EXPECT_EQ(dativa::LeCaminhoIni("RECENTES", QStringLiteral("Arquivo1")), caminho);
    }
    // A raw value not written by GravaCaminhoIni reads back as empty, not as that text.
    Ini("RECENTES", "Arquivo2", "não é um endereço");
    EXPECT_TRUE(dativa::LeCaminhoIni("RECENTES", QStringLiteral("Arquivo2")).isEmpty());
}

TEST_F(Escritorio, ShortcutsAreTheDesktopsStandardKeys) {
    Abre();
    const std::pair<const char*, QKeySequence::StandardKey> padrao[] = {
        {"ItemAbrir", QKeySequence::Open},           {"ItemSalvar", QKeySequence::Save},
        {"ItemImprimir", QKeySequence::Print},       {"ItemCopiar", QKeySequence::Copy},
        {"ItemZoomMais", QKeySequence::ZoomIn},      {"ItemZoomMenos", QKeySequence::ZoomOut},
        {"ItemConteudo", QKeySequence::HelpContents}};
    for (const auto& [nome, tecla] : padrao) {
        EXPECT_FALSE(Acao(nome)->shortcut().isEmpty()) << nome;
        // Each command takes every platform binding of its standard key, not only the first.
        EXPECT_EQ(Acao(nome)->shortcuts(), QKeySequence::keyBindings(tecla)) << nome;
    }
    EXPECT_EQ(Acao("ItemColetarDados")->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_FALSE(Acao("ItemSair")->shortcut().isEmpty());
    // A key reaches its command.
    QApplication::setActiveWindow(janela.get());
    QTest::keyClick(janela.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(pedidos.size(), 1u);

    // Zoom keys reach a junction while the chart properties submenu is disabled.
    ASSERT_TRUE(janela->AbreArquivo(Juncao("j.djn")));
    ASSERT_FALSE(Habilitado("ItemPropriedadesGrafico"));
    auto* grafico = janela->JuncaoAtual()->findChild<dativa::Grafico*>();
    ASSERT_NE(grafico, nullptr);
    const double inicio = grafico->minimo(dativa::Eixo::Inferior);
    // Zooming in raises the junction chart's lower axis minimum, which is what the check measures.
    QTest::keyClick(janela.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(grafico->minimo(dativa::Eixo::Inferior), inicio);
}

TEST_F(Escritorio, PrintToFileProposesTheTitleInTheDocumentsFolder) {
    const QString documentos = dativa::PastaDocumentos();
    // A trailing " - Gráfico" is dropped, as is the file extension, and / and : become _:
    // "a/b:c.dtv" gives a_b_c.pdf; an empty title gives "Dativa II.pdf".
    EXPECT_EQ(dativa::ArquivoImpressao(QStringLiteral("TANQUE 3 - Gráfico")),
              documentos + "/TANQUE 3.pdf");
    EXPECT_EQ(dativa::ArquivoImpressao(QStringLiteral("a/b:c.dtv")), documentos + "/a_b_c.pdf");
    EXPECT_EQ(dativa::ArquivoImpressao(QString()), documentos + "/Dativa II.pdf");

    // The printer dialog itself shows that name.
    QString proposto;
    // The timer polls every 10 ms inside the modal dialog's loop, reads the proposed name and
    // closes the dialog, so PedeImpressora returns false.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&proposto] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* nome = modal->findChild<QLineEdit*>(QStringLiteral("filename")))
                proposto = nome->text();
            modal->close();
        }
    });
    vigia.start(10);
    QPrinter impressora(QPrinter::ScreenResolution);
    EXPECT_FALSE(dativa::PedeImpressora(nullptr, impressora, QStringLiteral("TANQUE 3 - Gráfico")));
    EXPECT_EQ(proposto, documentos + "/TANQUE 3.pdf");
    EXPECT_EQ(impressora.docName(), QStringLiteral("TANQUE 3"));

    // After a print to another folder, the next chart is proposed in that folder under its own
    // name, never under the last file's.
    impressora.setOutputFileName(QStringLiteral("/tmp/relatorios/Junção de gráficos.pdf"));
    EXPECT_FALSE(
        dativa::PedeImpressora(nullptr, impressora, QStringLiteral("camara.dtv - Gráfico")));
    // The folder comes from the last output file and the name from the new title, "camara.dtv -
    // Gráfico" giving camara.pdf.
    EXPECT_EQ(proposto, QStringLiteral("/tmp/relatorios/camara.pdf"));
}

TEST_F(Escritorio, StatusBarNamesTheSerialNumberTheLoggerGave) {
    QStatusBar barra;
    dativa::BarraEstado estado(&barra);
    EXPECT_EQ(estado.Texto(), QStringLiteral("Nenhuma porta aberta"));
    ::setenv("COMLINKA_COM3", "/dev/ttyACM7", 1);
    estado.PortaAberta(3);
    EXPECT_EQ(estado.Texto(), QStringLiteral("COM3 (/dev/ttyACM7)"));
    const QRegularExpression hora(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    // The serial number shows as the two 16-bit halves in decimal, four digits each: 0x0012 is 18
    // and 0x0034 is 52, so 00180052; the clock time is replaced by H as it varies.
    estado.Respondeu(0x00120034);
    EXPECT_EQ(QString(estado.Texto()).replace(hora, "H"),
              QStringLiteral("COM3 (/dev/ttyACM7) — Tessel 00180052 respondeu às H"));
    estado.Respondeu();  // the same logger, known from before
    EXPECT_TRUE(estado.Texto().contains(QStringLiteral("Tessel 00180052 respondeu")));
    // Reopening the port forgets the serial number, so the next answer names none.
    estado.PortaAberta(3);
    estado.Respondeu();
    EXPECT_EQ(QString(estado.Texto()).replace(hora, "H"),
              QStringLiteral("COM3 (/dev/ttyACM7) — Tessel respondeu às H"));
    ::unsetenv("COMLINKA_COM3");
}

TEST_F(Escritorio, FrameTraceGoesToTheDataFolderOrSaysWhereItFailed) {
    // With DEBUG on, closing the window writes the frame trace under the data folder's dativa
    // subfolder.
    Ini("COMUNICACAO", "DEBUG", "TRUE");
    Abre();
    janela->close();
    EXPECT_TRUE(std::filesystem::is_regular_file(pasta / "dados/dativa/Frames.txt"));

    // A data folder that is a file.
    std::ofstream(pasta / "arquivo") << "x";
    ::setenv("XDG_DATA_HOME", (pasta / "arquivo").c_str(), 1);
    Abre();
    mensagens.clear();
    janela->close();
    // The message's closing full stop sits inside the path literal, after Frames.txt.
    EXPECT_EQ(mensagens, std::vector<std::string>{"Não foi possível gravar o arquivo " +
                                                  pasta / "arquivo/dativa/Frames.txt."});
}

class EscritorioSimulado : public Escritorio {
protected:
    std::unique_ptr<Simulador> sim;
    // The window closes in the base TearDown before the simulator goes, so it never outlives the
    // device it talks to.
    void TearDown() override {
        Escritorio::TearDown();
        sim.reset();
    }
};

TEST_F(EscritorioSimulado, StatusBarShowsThePortAndHowTheLastOperationEnded) {
    const QRegularExpression hora(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    // One pass with a logger that answers, one with it silent, so both endings of a stop reach the
    // status bar.
    for (const bool silencioso : {false, true}) {
        SCOPED_TRACE(silencioso ? "silent logger" : "answering logger");
        std::vector<std::string> args = {"--state", pasta / "logger.json"};
        if (silencioso) args.insert(args.end(), {"--silent", "1000"});
        sim = std::make_unique<Simulador>(args);
        // COM1 is mapped to the simulator's device and port 1 chosen, so the window opens it at
        // start-up.
        Ini("PORTAS", "COM1", sim->Caminho());
        Ini("COMUNICACAO", "PORTA", "1");
        Abre();
        ASSERT_TRUE(janela->PortaAberta());
        const QString porta =
            QStringLiteral("COM1 (%1)").arg(QString::fromStdString(sim->Caminho()));
        EXPECT_EQ(janela->Estado().Texto(), porta);
        auto* rotulo = janela->statusBar()->findChild<QLabel*>(QStringLiteral("lblEstado"));
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->text(), porta);

        // The base fixture answers the stop's question Yes, so the stop reaches the logger; the
        // bar then adds the time and either the answer or the failure's message.
        Acao("ItemParar")->trigger();
        EXPECT_EQ(QString(janela->Estado().Texto()).replace(hora, "H"),
                  porta + (silencioso ? QStringLiteral(
                                            " — falhou às H: Erro no encerramento das aquisições.")
                                      : QStringLiteral(" — Tessel respondeu às H")));
        // Port 4 points at a path with no device, so choosing it leaves no port open.
        Ini("PORTAS", "COM4", pasta / "nenhum-dispositivo");
        janela->SelecionaPorta(4);
        EXPECT_EQ(janela->Estado().Texto(), QStringLiteral("Nenhuma porta aberta"));
        // Window and simulator are released inside the loop, so the next pass starts fresh on the
        // same state file.
        janela.reset();
        sim.reset();
    }
}

}  // namespace
}  // namespace teste
