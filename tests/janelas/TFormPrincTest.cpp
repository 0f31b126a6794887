// The main window's commands: enabling from its children, start-up settings, captions.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <set>

#include "Ambiente.h"
#include "DesenhoIcones.h"
#include "MensagemQt.h"
#include "RegrasMenu.h"

namespace teste {
namespace {

using dativa::TipoFilho;

// Every command whose enabling depends on the open children; each enabling case expects a name
// here enabled exactly when its set lists it, so a command left out of this table goes unchecked.
const char* const kTabela[] = {"ItemSalvar",
                               "ItemImprimir",
                               "ItemZoomMais",
                               "ItemZoomMenos",
                               "ItemZoom100",
                               "ItemExportar",
                               "ItemGrafico",
                               "ItemDados",
                               "ItemParametrosGerais",
                               "ItemFaixaZoom",
                               "ItemPropriedadesGrafico",
                               "ItemCopiar",
                               "ItemFormula",
                               "ItemJuncao",
                               "ItemCascata",
                               "ItemOrganizarIcones",
                               "ItemVerticalmente",
                               "ItemHorizontalmente",
                               "ItemRestaurar",
                               "ItemMinimizar",
                               "ItemFechar",
                               "SpeedButtonSalvar",
                               "SpeedButtonImprimir",
                               "SpeedButtonZoomMais",
                               "SpeedButtonZoomMenos",
                               "SpeedButtonZoom100",
                               "SpeedButtonExportar",
                               "SpeedButtonGrafico",
                               "SpeedButtonDados",
                               "SpeedButtonInformacoes",
                               "SpeedButtonFaixaZoom",
                               "SpeedButtonCopiar",
                               "SpeedButtonSobreporGraficos"};

// The window-arrangement commands: the cases expect them enabled as soon as any child is open,
// whatever its kind, so every non-empty case adds this set.
const std::set<std::string> kJanelas = {
    "ItemCascata",   "ItemOrganizarIcones", "ItemVerticalmente", "ItemHorizontalmente",
    "ItemRestaurar", "ItemMinimizar",       "ItemFechar"};

// One enabling scenario: the kinds of the children opened in order and the kTabela names expected
// enabled afterwards; any other kTabela name must be disabled.
struct CasoHabilitacao {
    const char* nome;
    std::vector<TipoFilho> filhos;  // the last one is active
    std::set<std::string> habilitados;
};

// Union of two sets; a is taken by value so the caller's set is untouched. Com(juncao, kJanelas)
// gives the 12 junction commands plus the 7 window commands, 19 names, since the sets share none.
std::set<std::string> Com(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// One window serves every case: each starts from an empty MDI area, opens plain widgets tagged
// with a child kind, activates the last, refreshes the enabling and compares the whole table.
TEST_F(JanelaPrincipal, EnablingFollowsTheChildrenOfEachKind) {
    // What one active chart enables; ItemJuncao and SpeedButtonSobreporGraficos are left out
    // because only the two-chart case expects them.
    const std::set<std::string> grafico = {"ItemSalvar",
                                           "ItemImprimir",
                                           "ItemZoomMais",
                                           "ItemZoomMenos",
                                           "ItemZoom100",
                                           "ItemExportar",
                                           "ItemGrafico",
                                           "ItemDados",
                                           "ItemParametrosGerais",
                                           "ItemFaixaZoom",
                                           "ItemPropriedadesGrafico",
                                           "ItemCopiar",
                                           "ItemFormula",  // the formula library is built
                                           "SpeedButtonSalvar",
                                           "SpeedButtonImprimir",
                                           "SpeedButtonZoomMais",
                                           "SpeedButtonZoomMenos",
                                           "SpeedButtonZoom100",
                                           "SpeedButtonExportar",
                                           "SpeedButtonGrafico",
                                           "SpeedButtonDados",
                                           "SpeedButtonInformacoes",
                                           "SpeedButtonFaixaZoom",
                                           "SpeedButtonCopiar"};
    // A junction enables saving, printing, the three zoom commands and copying, but none of the
    // export, data, parameters or formula commands.
    const std::set<std::string> juncao = {
        "ItemSalvar",          "ItemImprimir",         "ItemZoomMais",       "ItemZoomMenos",
        "ItemZoom100",         "ItemCopiar",           "SpeedButtonSalvar",  "SpeedButtonImprimir",
        "SpeedButtonZoomMais", "SpeedButtonZoomMenos", "SpeedButtonZoom100", "SpeedButtonCopiar"};
    // A chart's active list enables what the chart does minus the two copy commands.
    std::set<std::string> lista = grafico;
    lista.erase("ItemCopiar");
    lista.erase("SpeedButtonCopiar");
    // "no child" expects every table name disabled, window commands included; an untagged child
    // enables the window commands and nothing else.
    const std::vector<CasoHabilitacao> casos = {
        {"no child", {}, {}},
        {"a child of no kind", {TipoFilho::Nenhum}, kJanelas},
        {"one chart", {TipoFilho::Grafico}, Com(grafico, kJanelas)},
        {"two charts",
         {TipoFilho::Grafico, TipoFilho::Grafico},
         Com(Com(grafico, kJanelas), {"ItemJuncao", "SpeedButtonSobreporGraficos"})},
        {"a junction alone", {TipoFilho::Juncao}, Com(juncao, kJanelas)},
        {"a chart's list active", {TipoFilho::Grafico, TipoFilho::Lista}, Com(lista, kJanelas)},
    };
    Abre();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Clears the previous case's children; otherwise "two charts" would follow "one chart" and
        // end with three, and later cases would inherit charts.
        janela->AreaMdi()->closeAllSubWindows();
        for (TipoFilho tipo : caso.filhos) {
            auto* w = new QWidget;
            // A Nenhum child gets no property at all, so the case covers a child lacking it.
            if (tipo != TipoFilho::Nenhum)
                w->setProperty(dativa::kPropriedadeTipoFilho, static_cast<int>(tipo));
            janela->AreaMdi()->addSubWindow(w)->show();
        }
        // The last child is made active, as CasoHabilitacao requires; with no child the list is
        // empty and back() must not be called.
        if (!caso.filhos.empty())
            janela->AreaMdi()->setActiveSubWindow(janela->AreaMdi()->subWindowList().back());
        janela->UpdateMenuItems();
        for (const char* nome : kTabela)
            EXPECT_EQ(Habilitado(nome), caso.habilitados.count(nome) == 1) << nome;
        for (const char* nome : {"ItemAbrir", "ItemConfigImp", "ItemSair", "ItemCom1",
                                 "ItemConteudo", "ItemSobre", "SpeedButtonHelp"})
            EXPECT_TRUE(Habilitado(nome)) << nome;
    }
}

TEST_F(JanelaPrincipal, ArrangementChecksOneLayoutAndCloseAllLeavesNoChart) {
    Abre();
    for (int i = 0; i < 3; ++i) {
        auto* w = new QWidget;
        w->setProperty(dativa::kPropriedadeTipoFilho, static_cast<int>(TipoFilho::Grafico));
        janela->AreaMdi()->addSubWindow(w)->show();
    }
    // Cascade is the checked layout before any arrangement command is triggered.
    EXPECT_TRUE(Marcado("ItemCascata"));
    // Triggering a layout checks it and unchecks the other layouts read here.
    Acao("ItemVerticalmente")->trigger();
    EXPECT_TRUE(Marcado("ItemVerticalmente"));
    EXPECT_FALSE(Marcado("ItemCascata"));
    EXPECT_FALSE(Marcado("ItemHorizontalmente"));
    Acao("ItemHorizontalmente")->trigger();
    EXPECT_TRUE(Marcado("ItemHorizontalmente"));
    EXPECT_FALSE(Marcado("ItemVerticalmente"));
    EXPECT_TRUE(Habilitado("ItemJuncao"));

    // ItemFechar closes every child; processEvents lets queued events run before the emptied area
    // and its enabling are checked.
    Acao("ItemFechar")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(janela->AreaMdi()->subWindowList().isEmpty());
    EXPECT_FALSE(Habilitado("ItemJuncao"));
    EXPECT_FALSE(Habilitado("ItemFechar"));
}

// The pictures are compiled in as pixels made when the program was built: each button shows
// exactly its drawing, in its colours, and none is left without one.
TEST_F(JanelaPrincipal, EveryToolbarButtonShowsItsDrawing) {
    Abre();
    const auto* barra = janela->findChild<QToolBar*>(QStringLiteral("BarraFerramentas"));
    ASSERT_NE(barra, nullptr);
    int botoes = 0;
    for (QAction* botao : barra->actions()) {
        if (botao->isSeparator()) continue;
        ++botoes;
        const std::string nome = botao->objectName().toStdString();
        const QImage desenho = dativa::DesenhaIcone(nome);
        ASSERT_FALSE(desenho.isNull()) << nome;
        // The icon is rendered at the drawing's own size and converted to premultiplied ARGB32
        // before the pixel comparison.
        const QImage mostrado = botao->icon()
                                    .pixmap(desenho.size())
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(mostrado, desenho) << nome;
    }
    EXPECT_EQ(botoes, static_cast<int>(dativa::kBotoesComIcone.size()));
}

TEST_F(JanelaPrincipal, LoggerCommandsStartDisabledAndOffsetNeverEnables) {
    // Port 0 lies outside the accepted range, so no port opens and every logger command and port
    // item must start off.
    Ini("COMUNICACAO", "PORTA", "0");
    Abre();
    for (const char* nome : kComandosLogger)
        EXPECT_FALSE(Habilitado(nome)) << nome;
    EXPECT_FALSE(Habilitado("ItemAjusteOffset"));
    for (const char* nome : kPortas)
        EXPECT_FALSE(Marcado(nome)) << nome;
}

struct CasoDebug {
    const char* valor;  // nullptr: the key is missing
    bool debug;
};

// Only a missing key and the exact text FALSE leave debug off; false, TRUE and an empty value turn
// it on. Debug shows spbDebug and leaves the splash timer stopped; otherwise the timer runs.
TEST_F(JanelaPrincipal, DebugSettingDecidesSplashAndDebugButton) {
    for (const CasoDebug caso : {CasoDebug{nullptr, false},
                                 {"FALSE", false},
                                 {"false", true},
                                 {"TRUE", true},
                                 {"", true}}) {
        SCOPED_TRACE(caso.valor ? caso.valor : "(missing)");
        // Nothing in the loop removes DEBUG once written, so the missing-key case must stay first.
        if (caso.valor) Ini("COMUNICACAO", "DEBUG", caso.valor);
        Ini("COMUNICACAO", "PORTA", "0");
        Abre();
        EXPECT_EQ(janela->ModoDebug(), caso.debug);
        EXPECT_EQ(Acao("spbDebug")->isVisible(), caso.debug);
        EXPECT_EQ(janela->findChild<QTimer*>(QStringLiteral("TimerSplash"))->isActive(),
                  !caso.debug);
        // Destroys the window so the next Abre builds a new one that reads the settings again.
        janela.reset();
    }
}

TEST_F(JanelaPrincipal, PortSettingOutsideOneToFourOpensNothing) {
    // Above the range, not a number, zero and negative: each must leave the port closed, no port
    // checked and the logger commands off.
    for (const char* valor : {"7", "x", "0", "-1"}) {
        SCOPED_TRACE(valor);
        Ini("COMUNICACAO", "PORTA", valor);
        mensagens.clear();
        Abre();
        EXPECT_FALSE(janela->PortaAberta());
        for (const char* nome : kPortas)
            EXPECT_FALSE(Marcado(nome)) << nome;
        for (const char* nome : kComandosLogger)
            EXPECT_FALSE(Habilitado(nome)) << nome;
        // Only the formula-library probe may have spoken; no port was tried.
        for (const auto& m : mensagens)
            EXPECT_EQ(m, dativa::TextoOriginal(163));
        janela.reset();
    }
}

TEST_F(JanelaPrincipal, CaptionsAndHintsComeFromTheTextTable) {
    Ini("COMUNICACAO", "PORTA", "0");
    Abre();
    EXPECT_EQ(Acao("ItemGrafico")->text(), QStringLiteral("G&ráfico"));
    EXPECT_EQ(Acao("ItemParametrosGerais")->text(), QStringLiteral("&Parâmetros &Gerais"));
    EXPECT_EQ(Acao("WindowArquivo")->text(), QStringLiteral("&Arquivo"));
    EXPECT_EQ(Acao("SpeedButtonAbrir")->toolTip(), QStringLiteral("Abrir arquivo"));
    EXPECT_EQ(Acao("spbDebug")->toolTip(), QString::fromStdString(dativa::Texto(87)));
    EXPECT_EQ(janela->TituloAbrir(), QString::fromStdString(dativa::Texto(252)));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Dativa II"));
}

TEST_F(JanelaPrincipal, LanguagePackReplacesCaptionsButNotTheFormulaWarning) {
    ::setenv("DATIVA_IDIOMA", "en", 1);
    Ini("COMUNICACAO", "PORTA", "0");
    Abre();
    EXPECT_EQ(Acao("WindowArquivo")->text(), QStringLiteral("&File"));
    EXPECT_EQ(Acao("ItemGrafico")->text(), QStringLiteral("&Chart"));
    EXPECT_NE(Acao("SpeedButtonAbrir")->toolTip(), QStringLiteral("Abrir arquivo"));
    // Shown before the pack is read: always in the built-in wording.
    if (!janela->FormulaDisponivel()) {
        // With the formula library unavailable a warning must have been recorded, and the first
        // must match TextoOriginal, the built-in wording, not the translated table.
        ASSERT_FALSE(mensagens.empty());
        EXPECT_EQ(mensagens.front(), dativa::TextoOriginal(163));
    }
}

// A warning raised while the window starts (the saved port's device is gone) shows over the
// window once it is on screen, never alone on an empty screen with the window held behind it.
TEST_F(JanelaPrincipal, AStartUpWarningShowsOverTheWindowOnScreen) {
    // COM1 maps to a missing path in the test folder and port 1 is chosen, so start-up tries that
    // device and warns.
    Ini("PORTAS", "COM1", pasta / "nenhum-adaptador");
    Ini("COMUNICACAO", "PORTA", "1");
    dativa::InstalaHooksQt();  // the real boxes, closed as soon as they show
    QString texto;
    bool janelaNaTela = false;
    // Polls every 10 ms; the first modal QMessageBox found has its text kept and is accepted so
    // start-up can go on, and later boxes are ignored once texto is set.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa || !texto.isEmpty()) return;
        texto = caixa->text();
        // Either janela or its native handle may not exist yet when the box appears; janelaNaTela
        // then stays false and the check below fails.
        janelaNaTela = janela && janela->windowHandle() && janela->windowHandle()->isVisible();
        caixa->accept();
    });
    vigia.start(10);
    Abre();
    // qWaitFor runs the event loop for up to 5000 ms until a box's text is captured.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !texto.isEmpty(); }, 5000));
    vigia.stop();
    EXPECT_TRUE(texto.contains(QString::fromStdString(pasta / "nenhum-adaptador")))
        << texto.toStdString();
    EXPECT_TRUE(janelaNaTela);
    EXPECT_FALSE(janela->PortaAberta());
}

}  // namespace
}  // namespace teste
