/*
 * Hosts the program's MDI children, menus and toolbar, and routes the logger's work and messages.
 * Each menu action and button records its text-table number in textoDe_, so Language can retitle
 * them all. Each button forwards to its twin menu action, recorded in botaoDe_, so Habilita
 * enables both together. View commands follow RegrasMenu on every activation and child deletion,
 * while logger commands follow the count of running OperacaoLogger guards and the logger's busy
 * state. Library messages reach event() as EventoBiblioteca from sink_, and a close asked for
 * during an operation is held until the last guard ends.
 */
#include "TFormPrinc.h"

#include <dlfcn.h>

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "AboutBox.h"
#include "ArquivoIni.h"
#include "ArquivosRecentes.h"
#include "Atalhos.h"
#include "BarraEstado.h"
#include "Bibliotecas.h"
#include "EsperaResposta.h"
#include "FormSplash.h"
#include "FormatoData.h"
#include "Geral.h"
#include "Icones.h"
#include "JanelaAjuda.h"
#include "LocaisUsuario.h"
#include "Mensagem.h"
#include "MensagemQt.h"
#include "OperacaoVisivel.h"
#include "PortaInicial.h"
#include "RegrasMenu.h"
#include "TFormDados.h"
#include "TFormGrafico.h"
#include "TFormInform.h"
#include "TFormJuncao.h"
#include "Textos.h"
#include "TfrmComandos.h"
#include "TfrmFramesRecebidos.h"
#include "TfrmParametros.h"
#include "TraducaoQt.h"

namespace dativa {

TipoFilho TFormPrinc::TipoDe(const QMdiSubWindow* janela) {
    // A null window, a child without a widget, or a widget without the property counts as Nenhum.
    const QVariant v =
        janela && janela->widget() ? janela->widget()->property(kPropriedadeTipoFilho) : QVariant();
    return v.isValid() ? static_cast<TipoFilho>(v.toInt()) : TipoFilho::Nenhum;
}

TipoFilho TFormPrinc::TipoAtivo() const {
    return TipoDe(mdi_->activeSubWindow());
}

// mensagens_ takes *logger_, so it relies on logger_ being constructed first; sink_ gets this
// window as the receiver of every posted library message.
TFormPrinc::TFormPrinc(QWidget* pai)
    : QMainWindow(pai),
      sink_(this),
      logger_(std::make_unique<TDatalogger>()),
      mensagens_(*logger_) {
    setObjectName(QStringLiteral("FormPrinc"));
    setWindowTitle(QStringLiteral("Dativa II"));
    mdi_ = new QMdiArea(this);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    CriaMenus();
    CriaBarraFerramentas();
    // The progress window and its controller exist before the display is installed, because the
    // display captures the controller's pointer.
    frmProgress_ = new TFrmProgress(this);
    tProgressoAquisicao_ = new ProgressoAquisicao(*frmProgress_, *logger_, this);
    // Every logger operation, the dialogs' too, shows in the collection's progress window.
    InstalaMostraOperacao([p = tProgressoAquisicao_](int texto) {
        // Any nonzero text shows the operation; 0, sent by a guard's destructor, turns the
        // progress window off.
        if (texto != 0)
            p->MostraOperacao(texto);
        else
            p->Desliga();
    });
    espera_ = new EsperaResposta(*logger_, mensagens_, this);
    estado_ = new BarraEstado(statusBar());
    setAcceptDrops(true);

    timerSplash_ = new QTimer(this);
    timerSplash_->setObjectName(QStringLiteral("TimerSplash"));
    timerSplash_->setSingleShot(true);
    // Fires once, a second after FormShow starts it, and only outside debug mode.
    timerSplash_->setInterval(1000);
    connect(timerSplash_, &QTimer::timeout, this, &TFormPrinc::TimerSplashTimer);

    registro_ = new RegistroGraficos(mdi_, this);
    // A closed child leaves the MDI list only when it is deleted: the commands follow then.
    connect(registro_, &RegistroGraficos::janelaAdicionada, this, [this](QMdiSubWindow* janela) {
        // Queued, so the rules run from the event loop once the deletion has finished rather than
        // from inside it.
        connect(janela, &QObject::destroyed, this, &TFormPrinc::UpdateMenuItems,
                Qt::QueuedConnection);
    });
    connect(mdi_, &QMdiArea::subWindowActivated, this, &TFormPrinc::JanelaAtivada);
    // Filters every object of the application, so eventFilter sees any dialog being hidden.
    qApp->installEventFilter(this);
    // Back in the program, the active chart is drawn afresh, without a cross left behind.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState estado) {
                if (estado == Qt::ApplicationActive) AtualizaCruzMouse();
            });
    UpdateMenuItems();
    // Logger commands start disabled; AtualizaComandosLogger is what turns them on later.
    DesabilitaBotoesComunicacao();

    // Ctrl+W and Ctrl+F4 close the active child through its own close, so a chart or a
    // junction asks to save first.
    auto* fechaAtiva = new QAction(this);
    fechaAtiva->setObjectName(QStringLiteral("FechaJanelaAtiva"));
    fechaAtiva->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)});
    connect(fechaAtiva, &QAction::triggered, this, [this] {
        if (QMdiSubWindow* ativa = mdi_->activeSubWindow()) ativa->close();
    });
    addAction(fechaAtiva);

    // Without stored geometry the window opens at 800 by 600, centred in the primary screen's
    // available area when there is one.
    if (!RestauraJanela(*this)) {
        resize(800, 600);
        if (const QScreen* tela = QGuiApplication::primaryScreen())
            move(tela->availableGeometry().center() - rect().center());
    }
}

void TFormPrinc::CriaJanelasDepuracao() {
    // Creates the three debug windows together and only once: a second call finds
    // frmFramesRecebidos_ set and returns.
    if (frmFramesRecebidos_) return;
    frmFramesRecebidos_ = new TfrmFramesRecebidos(mensagens_, this);
    frmParametros_ = new TfrmParametros(mensagens_, this);
    frmComandos_ = new TfrmComandos(*logger_, *espera_, this);
}

TFormPrinc::~TFormPrinc() {
    qApp->removeEventFilter(this);
    // Emptying the display first means a guard that ends after this point shows nothing, instead
    // of reaching the progress controller that goes with this window.
    InstalaMostraOperacao({});
    // The children go after this object's members: their activation changes must not reach it.
    disconnect(mdi_, nullptr, this, nullptr);
    // The library's tick thread posts to this window: it stops before the window goes.
    logger_->FechaComunicacao(true);
}

QAction* TFormPrinc::Acao(QMenu* menu, const char* nome, int texto) {
    QAction* a = menu->addAction(TextoQ(texto));
    a->setObjectName(QString::fromLatin1(nome));
    // Records the text number so Language can retitle the action in another language.
    textoDe_.insert(a, texto);
    return a;
}

// The quality commands: the chart's limits and its PDF report.
constexpr int kItemLimites = 491, kItemRelatorioPdf = 492;

void TFormPrinc::CriaMenus() {
    auto menu = [this](QMenu* pai, const char* nome, int texto) {
        QMenu* m = pai ? pai->addMenu(TextoQ(texto)) : menuBar()->addMenu(TextoQ(texto));
        m->setObjectName(QString::fromLatin1(nome));
        // The submenu's action gets the same name, so findChild<QAction*> finds it when
        // UpdateMenuItems enables ItemPropriedadesGrafico.
        m->menuAction()->setObjectName(QString::fromLatin1(nome));
        textoDe_.insert(m->menuAction(), texto);
        return m;
    };

    QMenu* arquivo = menu(nullptr, "WindowArquivo", 27);
    connect(Acao(arquivo, "ItemAbrir", 28), &QAction::triggered, this, &TFormPrinc::ItemAbrirClick);
    connect(Acao(arquivo, "ItemSalvar", 29), &QAction::triggered, this,
            &TFormPrinc::ItemSalvarClick);
    connect(Acao(arquivo, "ItemConfigImp", 30), &QAction::triggered, this,
            &TFormPrinc::ItemConfigImpClick);
    connect(Acao(arquivo, "ItemImprimir", 31), &QAction::triggered, this,
            &TFormPrinc::ItemImprimirClick);
    connect(Acao(arquivo, "ItemExportar", 32), &QAction::triggered, this,
            &TFormPrinc::ItemExportarClick);
    connect(Acao(arquivo, "ItemRelatorioPdf", kItemRelatorioPdf), &QAction::triggered, this,
            &TFormPrinc::ItemRelatorioPdfClick);
    connect(Acao(arquivo, "ItemSair", 33), &QAction::triggered, this, &QWidget::close);
    recentes_ = new ArquivosRecentes(arquivo, this);
    connect(recentes_, &ArquivosRecentes::escolhido, this, [this](const QString& caminho) {
        // A file gone since is dropped from the list once its message has been shown.
        if (!AbreArquivo(caminho) && !QFileInfo::exists(caminho)) recentes_->Remove(caminho);
    });

    QMenu* editar = menu(nullptr, "WindowEditar", 34);
    connect(Acao(editar, "ItemCopiar", 35), &QAction::triggered, this,
            &TFormPrinc::ItemCopiarClick);

    QMenu* visualizar = menu(nullptr, "WindowVisualizar", 36);
    connect(Acao(visualizar, "ItemGrafico", 37), &QAction::triggered, this,
            &TFormPrinc::ItemGraficoClick);
    QMenu* propriedades = menu(visualizar, "ItemPropriedadesGrafico", 38);
    connect(Acao(propriedades, "ItemFaixaZoom", 39), &QAction::triggered, this,
            &TFormPrinc::ItemFaixaZoomClick);
    connect(Acao(propriedades, "ItemLimites", kItemLimites), &QAction::triggered, this,
            &TFormPrinc::ItemLimitesClick);
    QAction* formula = Acao(propriedades, "ItemFormula", 40);
    formula->setCheckable(true);
    connect(formula, &QAction::triggered, this, &TFormPrinc::ItemFormulaClick);
    for (auto [nome, texto] :
         {std::pair{"ItemZoomMais", 41}, {"ItemZoomMenos", 42}, {"ItemZoom100", 43}}) {
        QAction* zoom = Acao(propriedades, nome, texto);
        // The three zoom actions share ItemZoomClick, which receives the triggering action to tell
        // them apart.
        connect(zoom, &QAction::triggered, this, [this, zoom] { ItemZoomClick(zoom); });
    }
    connect(Acao(visualizar, "ItemDados", 44), &QAction::triggered, this,
            &TFormPrinc::ItemDadosClick);
    connect(Acao(visualizar, "ItemParametrosGerais", 45), &QAction::triggered, this,
            &TFormPrinc::ItemParametrosGeraisClick);
    connect(Acao(visualizar, "ItemJuncao", 46), &QAction::triggered, this,
            &TFormPrinc::ItemJuncaoClick);

    QMenu* tessel = menu(nullptr, "WindowsTessel", 47);
    connect(Acao(tessel, "ItemColetarDados", 48), &QAction::triggered, this,
            &TFormPrinc::ItemColetarDadosClick);
    connect(Acao(tessel, "ItemConfigurar", 49), &QAction::triggered, this,
            &TFormPrinc::ItemConfigurarClick);
    connect(Acao(tessel, "ItemMonitorar", 50), &QAction::triggered, this,
            &TFormPrinc::ItemMonitorarClick);
    connect(Acao(tessel, "ItemParar", 51), &QAction::triggered, this, &TFormPrinc::ItemPararClick);
    Acao(tessel, "ItemAjusteOffset", 52);  // never enabled

    QMenu* porta = menu(nullptr, "ItemPorta", 53);
    const char* nomesPorta[4] = {"ItemCom1", "ItemCOM2", "ItemCOM3", "ItemCOM4"};
    for (int i = 0; i < 4; ++i) {
        // Port actions use texts 54 to 57 and select port i + 1, so the first entry selects port
        // 1.
        portas_[i] = Acao(porta, nomesPorta[i], 54 + i);
        portas_[i]->setCheckable(true);
        connect(portas_[i], &QAction::triggered, this, [this, i] { SelecionaPorta(i + 1); });
    }
    // The settings may have been edited and adapters plugged since the menu was last shown.
    connect(porta, &QMenu::aboutToShow, this, &TFormPrinc::MostraDispositivosPortas);

    menuJanela_ = menu(nullptr, "WindowJanela", 58);
    itemCascata_ = Acao(menuJanela_, "ItemCascata", 59);
    QAction* icones = Acao(menuJanela_, "ItemOrganizarIcones", 60);
    itemVertical_ = Acao(menuJanela_, "ItemVerticalmente", 61);
    itemHorizontal_ = Acao(menuJanela_, "ItemHorizontalmente", 62);
    QAction* restaurar = Acao(menuJanela_, "ItemRestaurar", 63);
    QAction* minimizar = Acao(menuJanela_, "ItemMinimizar", 64);
    QAction* fechar = Acao(menuJanela_, "ItemFechar", 65);
    for (QAction* a : {itemCascata_, itemVertical_, itemHorizontal_})
        a->setCheckable(true);
    // Cascade, vertical and horizontal are the checkable arrangements, with cascade checked at the
    // start. Arranja's marca then checks the chosen one and unchecks the other two.
    itemCascata_->setChecked(true);
    for (QAction* a :
         {itemCascata_, icones, itemVertical_, itemHorizontal_, restaurar, minimizar, fechar})
        connect(a, &QAction::triggered, this, [this, a] { Arranja(a); });
    connect(menuJanela_, &QMenu::aboutToShow, this, &TFormPrinc::AtualizaListaJanelas);

    QMenu* ajuda = menu(nullptr, "WindowAjuda", 66);
    connect(Acao(ajuda, "ItemConteudo", 67), &QAction::triggered, this,
            [this] { AbreAjuda(this, QString()); });
    connect(Acao(ajuda, "ItemSobre", 68), &QAction::triggered, this, [this] {
        MostraSobre(this);
        AtualizaCruzMouse();
    });
    AplicaAtalhos(*this);
}

QAction* TFormPrinc::Botao(const char* nome, int dica, QAction* gemeo) {
    // Finds the toolbar by object name, so CriaBarraFerramentas must name it before the first
    // button is added.
    QToolBar* barra = findChild<QToolBar*>(QStringLiteral("BarraFerramentas"));
    const QString nomeQ = QString::fromLatin1(nome);
    QAction* b = barra->addAction(IconeBotao(nomeQ), TextoQ(dica));
    b->setObjectName(nomeQ);
    b->setToolTip(TextoQ(dica));
    textoDe_.insert(b, dica);
    if (gemeo) {
        // A click on the button triggers the menu action, so both paths reach the same slot;
        // botaoDe_ lets Habilita keep the button's state in step with it.
        connect(b, &QAction::triggered, gemeo, &QAction::trigger);
        botaoDe_.insert(gemeo, b);
    }
    return b;
}

void TFormPrinc::CriaBarraFerramentas() {
    QToolBar* barra = addToolBar(QStringLiteral("Dativa II"));
    barra->setObjectName(QStringLiteral("BarraFerramentas"));
    barra->setMovable(false);
    // Twins are found by name, so CriaMenus must run before this, as the constructor does.
    auto item = [this](const char* nome) { return findChild<QAction*>(QString::fromLatin1(nome)); };
    const std::pair<const char*, const char*> botoes[] = {
        {"SpeedButtonAbrir", "ItemAbrir"},
        {"SpeedButtonSalvar", "ItemSalvar"},
        {"SpeedButtonImprimir", "ItemImprimir"},
        {"SpeedButtonExportar", "ItemExportar"},
        {"SpeedButtonCopiar", "ItemCopiar"},
        {"SpeedButtonInformacoes", "ItemParametrosGerais"},
        {"SpeedButtonGrafico", "ItemGrafico"},
        {"SpeedButtonDados", "ItemDados"},
        {"SpeedButtonFaixaZoom", "ItemFaixaZoom"},
        {"SpeedButtonZoomMais", "ItemZoomMais"},
        {"SpeedButtonZoomMenos", "ItemZoomMenos"},
        {"SpeedButtonZoom100", "ItemZoom100"},
        {"SpeedButtonSobreporGraficos", "ItemJuncao"},
        {"SpeedButtonConectar", "ItemConfigurar"},
        {"SpeedButtonParar", "ItemParar"},
        {"SpeedButtonColetar", "ItemColetarDados"},
        {"SpeedButtonMonitorar", "ItemMonitorar"},
        {"SpeedButtonHelp", "ItemConteudo"},
    };
    // Hint numbers follow the list order: the 18 buttons take 69 to 86 and spbDebug takes 87, the
    // range Language treats as toolbar hints.
    int dica = 69;
    for (auto [botao, gemeo] : botoes)
        Botao(botao, dica++, item(gemeo));
    // spbDebug has no twin menu action and connects to its own slot.
    connect(Botao("spbDebug", dica, nullptr), &QAction::triggered, this,
            &TFormPrinc::spbDebugClick);
}

void TFormPrinc::Habilita(QAction* item, bool habilitado) {
    item->setEnabled(habilitado);
    // An action without a button finds null in botaoDe_, and only the action changes.
    if (QAction* botao = botaoDe_.value(item)) botao->setEnabled(habilitado);
}

void TFormPrinc::UpdateMenuItems() {
    SituacaoJanelas s;
    s.formulaDisponivel = formulaDisponivel_;
    // Counts every child and the charts among them; the active child's kind comes from TipoAtivo.
    for (QMdiSubWindow* janela : mdi_->subWindowList()) {
        ++s.filhos;
        if (TipoDe(janela) == TipoFilho::Grafico) ++s.graficos;
    }
    s.ativo = TipoAtivo();
    const ComandosHabilitados c = RegrasMenu(s);

    auto item = [this](const char* nome) { return findChild<QAction*>(QString::fromLatin1(nome)); };
    Habilita(item("ItemSalvar"), c.salvar);
    Habilita(item("ItemImprimir"), c.imprimir);
    for (const char* nome : {"ItemZoomMais", "ItemZoomMenos", "ItemZoom100"})
        Habilita(item(nome), c.zoom);
    Habilita(item("ItemExportar"), c.exportar);
    // The PDF report shares the export rule.
    Habilita(item("ItemRelatorioPdf"), c.exportar);
    Habilita(item("ItemGrafico"), c.grafico);
    Habilita(item("ItemDados"), c.dados);
    Habilita(item("ItemParametrosGerais"), c.parametrosGerais);
    Habilita(item("ItemFaixaZoom"), c.faixaZoom);
    // The limits item shares the zoom range's rule.
    Habilita(item("ItemLimites"), c.faixaZoom);
    Habilita(item("ItemPropriedadesGrafico"), c.propriedadesGrafico);
    Habilita(item("ItemCopiar"), c.copiar);
    Habilita(item("ItemFormula"), c.formula);
    Habilita(item("ItemJuncao"), c.juncao);
    for (const char* nome : {"ItemCascata", "ItemOrganizarIcones", "ItemVerticalmente",
                             "ItemHorizontalmente", "ItemRestaurar", "ItemMinimizar", "ItemFechar"})
        Habilita(item(nome), c.janelas);
}

void TFormPrinc::AtualizaComandosLogger() {
    // Free means no guard is running and the logger is not busy. The logger commands also need an
    // open port, while the port items need only free.
    const bool livre = operacoes_ == 0 && !logger_->Ocupado();
    const bool habilitado = PortaAberta() && livre;
    for (const char* nome : {"ItemConfigurar", "ItemParar", "ItemColetarDados", "ItemMonitorar"})
        Habilita(findChild<QAction*>(QString::fromLatin1(nome)), habilitado);
    // Offset adjustment stays disabled whatever the state.
    findChild<QAction*>(QStringLiteral("ItemAjusteOffset"))->setEnabled(false);
    for (QAction* p : portas_)
        p->setEnabled(livre);
}

void TFormPrinc::HabilitaBotoesComunicacao() {
    AtualizaComandosLogger();
    // Also stores the current port number in the settings file.
    GravaPortaIni(numeroPorta_);
}

void TFormPrinc::DesabilitaBotoesComunicacao() {
    for (const char* nome :
         {"ItemConfigurar", "ItemParar", "ItemColetarDados", "ItemMonitorar", "ItemAjusteOffset"})
        Habilita(findChild<QAction*>(QString::fromLatin1(nome)), false);
}

void TFormPrinc::JanelaAtivada(QMdiSubWindow* janela) {
    // A chart is told it is active, and the formula item mirrors its formula state. A data or
    // information window makes the chart at its index the current one in registro_. A junction
    // becomes juncaoAtual_.
    QWidget* filho = janela ? janela->widget() : nullptr;
    if (auto* grafico = qobject_cast<TFormGrafico*>(filho)) {
        grafico->FormActivate();
        findChild<QAction*>(QStringLiteral("ItemFormula"))->setChecked(grafico->FormulaAtiva());
    } else if (auto* dados = qobject_cast<TFormDados*>(filho)) {
        registro_->SetaGraficoAtual(registro_->Grafico(dados->IndiceGrafico()));
    } else if (auto* inform = qobject_cast<TFormInform*>(filho)) {
        registro_->SetaGraficoAtual(registro_->Grafico(inform->IndiceGrafico()));
    } else if (auto* juncao = qobject_cast<TFormJuncao*>(filho)) {
        juncaoAtual_ = juncao;
        juncao->FormActivate();
    }
    UpdateMenuItems();
}

void TFormPrinc::AtualizaCruzMouse() {
    const TipoFilho tipo = TipoAtivo();
    // Rerunning the activation path redraws a chart or junction; other kinds only get the focus
    // back.
    if (tipo == TipoFilho::Grafico || tipo == TipoFilho::Juncao)
        JanelaAtivada(mdi_->activeSubWindow());
    DevolveFoco();
}

// Back from a dialog the keys reach the program again: the active child, else the window.
void TFormPrinc::DevolveFoco() {
    // A box over a dialog closed: the dialog keeps the keys.
    if (QApplication::activeModalWidget() || !isVisible()) return;
    // Activating the main window first and then focusing the active child's widget hands the keys
    // to the child.
    activateWindow();
    if (QMdiSubWindow* ativa = mdi_->activeSubWindow())
        ativa->widget()->setFocus();
    else
        setFocus();
}

bool TFormPrinc::eventFilter(QObject* objeto, QEvent* e) {
    // Whatever dialog closes (a box, a file, print, zoom, limits or configuration dialog, the
    // progress window), the window manager may leave the keys nowhere: they come back here
    // once it is gone.
    if (e->type() == QEvent::Hide && objeto->isWidgetType()) {
        const auto* w = static_cast<QWidget*>(objeto);
        // Only top-level windows other than this one count, and only modal ones or the progress
        // window. The focus is restored on a zero-delay timer, after the hide has been processed.
        if (w->isWindow() && w != this && (w->isModal() || w == frmProgress_))
            QTimer::singleShot(0, this, &TFormPrinc::DevolveFoco);
    }
    // The event always passes on: the filter only watches.
    return QMainWindow::eventFilter(objeto, e);
}

TFormPrinc::OperacaoLogger::OperacaoLogger(TFormPrinc& janela) : janela_(janela) {
    // Each guard starts a fresh logger operation and raises the count, which disables the logger
    // and port commands until the count is zero again and the logger is free.
    janela_.logger_->NovaOperacao();
    ++janela_.operacoes_;
    janela_.AtualizaComandosLogger();
}

TFormPrinc::OperacaoLogger::~OperacaoLogger() {
    --janela_.operacoes_;
    janela_.AtualizaComandosLogger();
    // Only the last guard acts on a held close: with two guards running, the first to end leaves
    // the count at 1 and does nothing.
    if (janela_.operacoes_ == 0 && janela_.fechamentoPendente_) {
        // The handler that ran the operation returns first; then the held close goes on.
        QTimer::singleShot(0, &janela_, [j = &janela_] {
            // Undoes the single wait cursor that closeEvent pushed when it held the close.
            QGuiApplication::restoreOverrideCursor();
            j->fechamentoPendente_ = false;
            j->close();
        });
    }
}

void TFormPrinc::Arranja(QAction* item) {
    const auto marca = [this](QAction* escolhido) {
        for (QAction* a : {itemCascata_, itemVertical_, itemHorizontal_})
            a->setChecked(a == escolhido);
    };
    // The list is taken once, so every branch works on the children present when the item was
    // chosen.
    const QList<QMdiSubWindow*> filhos = mdi_->subWindowList();
    const QString nome = item->objectName();
    if (item == itemCascata_) {
        mdi_->cascadeSubWindows();
        marca(item);
    } else if (item == itemVertical_ || item == itemHorizontal_) {
        // Side by side: one column each; one above the other: one row each.
        const QRect area = mdi_->viewport()->rect();
        // Each child gets the span from i*W/n to (i+1)*W/n, so rounding never leaves a gap. With W
        // 1000 and 3 children, the columns start at 0, 333 and 666 and are 333, 333 and 334 wide.
        // With no children the loop does not run, so n never divides.
        const int n = static_cast<int>(filhos.size());
        for (int i = 0; i < n; ++i) {
            filhos[i]->showNormal();
            if (item == itemVertical_)
                filhos[i]->setGeometry(area.width() * i / n, 0,
                                       area.width() * (i + 1) / n - area.width() * i / n,
                                       area.height());
            else
                filhos[i]->setGeometry(0, area.height() * i / n, area.width(),
                                       area.height() * (i + 1) / n - area.height() * i / n);
        }
        marca(item);
    } else if (nome == u"ItemOrganizarIcones") {
        // Minimised children line up along the bottom edge.
        int x = 0;
        for (QMdiSubWindow* f : filhos)
            if (f->isMinimized()) {
                // Each minimised child sits on the viewport's bottom edge, starting where the
                // previous one ended.
                f->move(x, mdi_->viewport()->height() - f->height());
                x += f->width();
            }
    } else if (nome == u"ItemRestaurar") {
        for (QMdiSubWindow* f : filhos)
            f->showNormal();
    } else if (nome == u"ItemMinimizar") {
        for (QMdiSubWindow* f : filhos)
            f->showMinimized();
    } else if (nome == u"ItemFechar") {
        FechaGraficos(true);  // Cancel keeps that chart; the others are still asked
    }
    // Closing charts may change the child count, so the rules run again.
    UpdateMenuItems();
}

void TFormPrinc::AtualizaListaJanelas() {
    // Entries from the last time the menu opened are deleted before the list is rebuilt, so the
    // menu never shows a child twice.
    qDeleteAll(listaJanelas_);
    listaJanelas_.clear();
    const QList<QMdiSubWindow*> filhos = mdi_->subWindowList();
    if (filhos.isEmpty()) return;
    listaJanelas_.append(menuJanela_->addSeparator());
    int i = 1;
    for (QMdiSubWindow* f : filhos) {
        QAction* a =
            menuJanela_->addAction(QStringLiteral("&%1 %2").arg(i++).arg(f->windowTitle()));
        a->setCheckable(true);
        a->setChecked(f == mdi_->activeSubWindow());
        // Choosing an entry activates its child, which runs JanelaAtivada through
        // subWindowActivated.
        connect(a, &QAction::triggered, mdi_, [this, f] { mdi_->setActiveSubWindow(f); });
        listaJanelas_.append(a);
    }
}

void TFormPrinc::TimerSplashTimer() {
    timerSplash_->stop();
    MostraSplash(this);
}

void TFormPrinc::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // mostrada_ limits FormShow to the first show; later shows only run the base handler.
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TFormPrinc::FormShow() {
    // The formula library is only probed: its calls are bound when a formula is used.
    void* formula = CarregaBiblioteca("libFORMEVAL_II.so");
    // formulaDisponivel_ feeds the formula rule in UpdateMenuItems, which runs again right away.
    formulaDisponivel_ = formula != nullptr;
    if (formula)
        dlclose(formula);
    else
        Mensagem(TextoOriginal(163));
    UpdateMenuItems();

    Language();

    modoDebug_ = LeModoDebugIni();
    mensagens_.DefineModoDebug(modoDebug_);
    findChild<QAction*>(QStringLiteral("spbDebug"))->setVisible(modoDebug_);
    // Debug mode shows the debug button and has mensagens_ keep the frame trace; only outside it
    // does the splash timer start.
    if (!modoDebug_) timerSplash_->start();

    // A first start opens a port only for a serial device that is there: a port nobody chose
    // must not greet the user with an error. Without one, the status bar says how to choose.
    int porta = LePortaIni();
    // Only a first start, with no port written to the settings yet, looks for a present serial
    // port; a result of 0 leaves the port closed.
    if (!PortaIniGravada()) {
        CopiaPortasParaAmbiente();
        porta = PrimeiraPortaPresente(ListaPortasSeriais());
        if (porta == 0) estado_->SemPortaSerial();
    }
    // Only ports 1 to 4 have menu items, so any other number selects nothing.
    if (porta >= 1 && porta <= 4) SelecionaPorta(porta);
}

void TFormPrinc::Language() {
    CarregaIdioma();
    NomesDoIdioma();  // day and month names in the language just loaded
    InstalaTraducoesQt();
    // Each recorded action gets its text in the newly loaded language. Text numbers from 69 up are
    // toolbar buttons, which also get the text as their tooltip.
    for (auto i = textoDe_.cbegin(); i != textoDe_.cend(); ++i) {
        QAction* a = i.key();
        const QString texto = TextoQ(i.value());
        a->setText(texto);
        if (i.value() >= 69) a->setToolTip(texto);  // toolbar hints
    }
    MostraDispositivosPortas();
    filtroAbrir_ = TextoQ(251);
    tituloAbrir_ = TextoQ(252);
    filtroExportar_ = TextoQ(257);
    tituloExportar_ = TextoQ(258);
}

void TFormPrinc::closeEvent(QCloseEvent* e) {
    // Never under a running logger operation: its wait would go on with the library unloaded
    // and its failure box on an empty screen. The close is held, with the busy cursor, until
    // the operation ends, which a pending close makes happen at its next answer or time-out.
    if (operacoes_ > 0 || logger_->Ocupado()) {
        // While the close is held, only the first attempt sets fechamentoPendente_ and pushes a
        // wait cursor. Later attempts just ignore the close, so only one cursor is ever pushed.
        e->ignore();
        if (!fechamentoPendente_) {
            fechamentoPendente_ = true;
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            if (logger_->Ocupado()) logger_->FechaComunicacao(true);
        }
        return;
    }
    // An unsaved chart asks first; keeping one open keeps the program running.
    if (!FechaGraficos()) {
        // A refused close leaves everything as it was: the port, the trace and the stored window
        // geometry are untouched.
        e->ignore();
        return;
    }
    if (PortaAberta()) {
        // The wait is stopped before the communication closes.
        espera_->Para();
        logger_->FechaComunicacao(true);
        estadoPorta_ = -1;
    }
    // The trace list is written only in debug mode, the only mode in which it fills.
    if (modoDebug_) SalvaTrace();
    GuardaJanela(*this);
    QMainWindow::closeEvent(e);
}

bool TFormPrinc::event(QEvent* e) {
    // Library events go to AppMessage and never to the base class, so an unhandled library message
    // returns false.
    if (e->type() == EventoBiblioteca::Tipo())
        return mensagens_.AppMessage(*static_cast<EventoBiblioteca*>(e));
    return QMainWindow::event(e);
}

}  // namespace dativa
