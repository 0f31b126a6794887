#include "TFormPrinc.h"

#include <dlfcn.h>

#include <algorithm>

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "AboutBox.h"
#include "ArquivoDjn.h"
#include "ArquivoDtv.h"
#include "ArquivoIni.h"
#include "ArquivosRecentes.h"
#include "Atalhos.h"
#include "BarraEstado.h"
#include "Bibliotecas.h"
#include "Cp1252.h"
#include "Dialogos.h"
#include "DisposicaoJanelas.h"
#include "EsperaResposta.h"
#include "FalhaLogger.h"
#include "FormSplash.h"
#include "FormatoData.h"
#include "Geral.h"
#include "GravacaoSegura.h"
#include "Icones.h"
#include "JanelaAjuda.h"
#include "LocaisUsuario.h"
#include "Mensagem.h"
#include "MensagemQt.h"
#include "MontaDocumento.h"
#include "MontagemJuncao.h"
#include "RegrasMenu.h"
#include "Relatorio.h"
#include "TFormDados.h"
#include "TFormGrafico.h"
#include "TFormInform.h"
#include "TFormJuncao.h"
#include "TFrmConfigAquaval.h"
#include "TFrmConfigCounter.h"
#include "TFrmMonitor.h"
#include "Textos.h"
#include "TfrmComandos.h"
#include "TfrmFramesRecebidos.h"
#include "TfrmParametros.h"
#include "TraducaoQt.h"

namespace dativa {

namespace {

constexpr int kMemoriaInsuficiente = 242, kSufixoGrafico = 166, kFiltroDtv = 253,
              kTituloSalvar = 254;

QString TextoQ(int numero) {
    return QString::fromStdString(Texto(numero));
}

TipoFilho TipoDe(const QMdiSubWindow* janela) {
    const QVariant v =
        janela && janela->widget() ? janela->widget()->property(kPropriedadeTipoFilho) : QVariant();
    return v.isValid() ? static_cast<TipoFilho>(v.toInt()) : TipoFilho::Nenhum;
}

int Abertas(const QMdiArea* mdi, TipoFilho tipo) {
    const QList<QMdiSubWindow*> filhos = mdi->subWindowList();
    return static_cast<int>(
        std::count_if(filhos.begin(), filhos.end(), [tipo](auto* f) { return TipoDe(f) == tipo; }));
}

QRect RetanguloQt(const Retangulo& r) {
    return {r.x, r.y, r.largura, r.altura};
}

}  // namespace

TipoFilho TFormPrinc::TipoAtivo() const {
    return TipoDe(mdi_->activeSubWindow());
}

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
    frmProgress_ = new TFrmProgress(this);
    tProgressoAquisicao_ = new ProgressoAquisicao(*frmProgress_, *logger_, this);
    espera_ = new EsperaResposta(*logger_, mensagens_, this);
    frmFramesRecebidos_ = new TfrmFramesRecebidos(mensagens_, this);
    frmParametros_ = new TfrmParametros(mensagens_, this);
    frmComandos_ = new TfrmComandos(*logger_, *espera_, this);
    estado_ = new BarraEstado(statusBar());
    setAcceptDrops(true);

    timerSplash_ = new QTimer(this);
    timerSplash_->setObjectName(QStringLiteral("TimerSplash"));
    timerSplash_->setSingleShot(true);
    timerSplash_->setInterval(1000);
    connect(timerSplash_, &QTimer::timeout, this, &TFormPrinc::TimerSplashTimer);

    registro_ = new RegistroGraficos(mdi_, this);
    // A closed child leaves the MDI list only when it is deleted: the commands follow then.
    connect(registro_, &RegistroGraficos::janelaAdicionada, this, [this](QMdiSubWindow* janela) {
        connect(janela, &QObject::destroyed, this, &TFormPrinc::UpdateMenuItems,
                Qt::QueuedConnection);
    });
    connect(mdi_, &QMdiArea::subWindowActivated, this, &TFormPrinc::JanelaAtivada);
    // Back in the program, the active chart is drawn afresh, without a cross left behind.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState estado) {
                if (estado == Qt::ApplicationActive) AtualizaCruzMouse();
            });
    UpdateMenuItems();
    DesabilitaBotoesComunicacao();

    if (!RestauraJanela(*this)) {
        resize(800, 600);
        if (const QScreen* tela = QGuiApplication::primaryScreen())
            move(tela->availableGeometry().center() - rect().center());
    }
}

TFormPrinc::~TFormPrinc() {
    // The children go after this object's members: their activation changes must not reach it.
    disconnect(mdi_, nullptr, this, nullptr);
    // The library's tick thread posts to this window: it stops before the window goes.
    logger_->FechaComunicacao(true);
}

QAction* TFormPrinc::Acao(QMenu* menu, const char* nome, int texto) {
    QAction* a = menu->addAction(TextoQ(texto));
    a->setObjectName(QString::fromLatin1(nome));
    textoDe_.insert(a, texto);
    return a;
}

void TFormPrinc::CriaMenus() {
    auto menu = [this](QMenu* pai, const char* nome, int texto) {
        QMenu* m = pai ? pai->addMenu(TextoQ(texto)) : menuBar()->addMenu(TextoQ(texto));
        m->setObjectName(QString::fromLatin1(nome));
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
    QAction* formula = Acao(propriedades, "ItemFormula", 40);
    formula->setCheckable(true);
    connect(formula, &QAction::triggered, this, &TFormPrinc::ItemFormulaClick);
    for (auto [nome, texto] :
         {std::pair{"ItemZoomMais", 41}, {"ItemZoomMenos", 42}, {"ItemZoom100", 43}}) {
        QAction* zoom = Acao(propriedades, nome, texto);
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
        portas_[i] = Acao(porta, nomesPorta[i], 54 + i);
        portas_[i]->setCheckable(true);
        connect(portas_[i], &QAction::triggered, this, [this, i] { SelecionaPorta(i + 1); });
    }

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
    QToolBar* barra = findChild<QToolBar*>(QStringLiteral("BarraFerramentas"));
    const QString nomeQ = QString::fromLatin1(nome);
    QAction* b = barra->addAction(IconeBotao(nomeQ), TextoQ(dica));
    b->setObjectName(nomeQ);
    b->setToolTip(TextoQ(dica));
    textoDe_.insert(b, dica);
    if (gemeo) {
        connect(b, &QAction::triggered, gemeo, &QAction::trigger);
        botaoDe_.insert(gemeo, b);
    }
    return b;
}

void TFormPrinc::CriaBarraFerramentas() {
    QToolBar* barra = addToolBar(QStringLiteral("Dativa II"));
    barra->setObjectName(QStringLiteral("BarraFerramentas"));
    barra->setMovable(false);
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
    int dica = 69;
    for (auto [botao, gemeo] : botoes)
        Botao(botao, dica++, item(gemeo));
    connect(Botao("spbDebug", dica, nullptr), &QAction::triggered, this,
            &TFormPrinc::spbDebugClick);
}

void TFormPrinc::Habilita(QAction* item, bool habilitado) {
    item->setEnabled(habilitado);
    if (QAction* botao = botaoDe_.value(item)) botao->setEnabled(habilitado);
}

void TFormPrinc::UpdateMenuItems() {
    SituacaoJanelas s;
    s.formulaDisponivel = formulaDisponivel_;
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
    Habilita(item("ItemGrafico"), c.grafico);
    Habilita(item("ItemDados"), c.dados);
    Habilita(item("ItemParametrosGerais"), c.parametrosGerais);
    Habilita(item("ItemFaixaZoom"), c.faixaZoom);
    Habilita(item("ItemPropriedadesGrafico"), c.propriedadesGrafico);
    Habilita(item("ItemCopiar"), c.copiar);
    Habilita(item("ItemFormula"), c.formula);
    Habilita(item("ItemJuncao"), c.juncao);
    for (const char* nome : {"ItemCascata", "ItemOrganizarIcones", "ItemVerticalmente",
                             "ItemHorizontalmente", "ItemRestaurar", "ItemMinimizar", "ItemFechar"})
        Habilita(item(nome), c.janelas);
}

void TFormPrinc::AtualizaComandosLogger() {
    const bool livre = operacoes_ == 0 && !logger_->Ocupado();
    const bool habilitado = PortaAberta() && livre;
    for (const char* nome : {"ItemConfigurar", "ItemParar", "ItemColetarDados", "ItemMonitorar"})
        Habilita(findChild<QAction*>(QString::fromLatin1(nome)), habilitado);
    findChild<QAction*>(QStringLiteral("ItemAjusteOffset"))->setEnabled(false);
    for (QAction* p : portas_)
        p->setEnabled(livre);
}

void TFormPrinc::HabilitaBotoesComunicacao() {
    AtualizaComandosLogger();
    GravaPortaIni(numeroPorta_);
}

void TFormPrinc::DesabilitaBotoesComunicacao() {
    for (const char* nome :
         {"ItemConfigurar", "ItemParar", "ItemColetarDados", "ItemMonitorar", "ItemAjusteOffset"})
        Habilita(findChild<QAction*>(QString::fromLatin1(nome)), false);
}

void TFormPrinc::DesabilitaPortas() {
    estadoPorta_ = -1;
    estado_->PortaFechada();
    for (QAction* p : portas_)
        p->setChecked(false);
    DesabilitaBotoesComunicacao();
}

void TFormPrinc::SelecionaPorta(int n) {
    if (n < 1 || n > 4) return;
    // A port change inside a running operation's wait would pull the line from under it.
    if (operacoes_ > 0 || logger_->Ocupado()) {
        for (int i = 0; i < 4; ++i)
            portas_[i]->setChecked(PortaAberta() && numeroPorta_ == i + 1);
        return;
    }
    if (PortaAberta()) {
        espera_->Para();  // the console's answer cannot come on another port
        logger_->FechaComunicacao(false);
    }
    numeroPorta_ = n;
    CopiaPortasParaAmbiente();
    if (!logger_->AbreComunicacao("COM" + std::to_string(n), &sink_)) {
        DesabilitaPortas();
        return;
    }
    estadoPorta_ = 0;
    estado_->PortaAberta(n);
    for (int i = 0; i < 4; ++i)
        portas_[i]->setChecked(i + 1 == n);
    HabilitaBotoesComunicacao();
}

// Stops the logger's acquisitions: once more on a fresh connection when the first try fails.
void TFormPrinc::ItemPararClick() {
    constexpr int kErroEncerramento = 246, kEncerradas = 247;
    if (!PortaAberta() || operacoes_ > 0) return;
    OperacaoLogger operacao(*this);
    bool encerrou = false;
    {
        QGuardaCursor cursor;
        encerrou = Logger().ComRepeticao(&TDatalogger::EncerraAquisicoes);
        if (encerrou) BipesConclusao();
    }  // the normal cursor is back before any box
    if (fechamentoPendente_) return;
    if (encerrou) {
        estado_->Respondeu();
        Mensagem(Texto(kEncerradas), Icone::Informacao);
    } else {
        estado_->Falhou(Texto(kErroEncerramento));
        Mensagem(TextoFalhaLogger(kErroEncerramento, Logger()));
    }
    AtualizaCruzMouse();
}

// Collects the logger's stored acquisitions into a new chart window.
void TFormPrinc::ItemColetarDadosClick() {
    constexpr int kErroConfiguracao = 212, kErroColeta = 244;
    if (!PortaAberta() || operacoes_ > 0) return;
    if (registro_->Cheio()) {
        Mensagem(Texto(kMemoriaInsuficiente));
        return;
    }
    OperacaoLogger operacao(*this);
    int erro = 0;
    COLETA documento;
    {
        QGuardaCursor cursor;
        TDatalogger& logger = Logger();
        if (!logger.ComRepeticao(&TDatalogger::LeConfiguracao) || !logger.LeRelogio()) {
            erro = kErroConfiguracao;
        } else {
            tProgressoAquisicao_->Liga();
            const DataHora momento = Agora();
            if (!logger.ColetaAquisicoes()) {
                tProgressoAquisicao_->Desliga();
                // Cancelled by the user: nothing to report, no chart.
                if (logger.ColetaCancelada()) return;
                erro = kErroColeta;
            } else {
                BipesConclusao();
                documento = MontaDocumento(DadosDoLogger(logger, momento));
            }
        }
    }  // the normal cursor is back before any box
    if (fechamentoPendente_) return;
    if (erro != 0) {
        estado_->Falhou(Texto(erro));
        Mensagem(TextoFalhaLogger(erro, Logger()));
        return;
    }
    estado_->Respondeu(Logger().NumeroSerie);
    const QString titulo = QString::fromStdString(documento.Titulo);
    NovoGrafico(titulo, std::move(documento), false);
    AtualizaCruzMouse();
}

// Reads the logger's configuration and opens the configuration dialog of its model.
void TFormPrinc::ItemConfigurarClick() {
    constexpr int kErroConfiguracao = 212, kModeloNaoSuportado = 243;
    if (!PortaAberta() || operacoes_ > 0) return;
    {
        OperacaoLogger operacao(*this);
        bool lido = false;
        {
            QGuardaCursor cursor;
            lido = Logger().ComRepeticao(&TDatalogger::LeConfiguracao);
        }
        if (lido)
            estado_->Respondeu(Logger().NumeroSerie);
        else
            estado_->Falhou(Texto(kErroConfiguracao));
        if (fechamentoPendente_) {
            // the window is closing: no box, no dialog
        } else if (!lido) {
            Mensagem(TextoFalhaLogger(kErroConfiguracao, Logger()));
        } else if (Logger().Modelo == 1) {
            TFrmConfigAquaval(Logger(), this).exec();
        } else if (Logger().Modelo == 2 || modoDebug_) {
            TFrmConfigCounter(Logger(), this).exec();
        } else {
            Mensagem(Texto(kModeloNaoSuportado));
        }
    }
    AtualizaCruzMouse();
}

// Live readings of the logger, once a second, until the user closes the monitor.
void TFormPrinc::ItemMonitorarClick() {
    if (!PortaAberta() || operacoes_ > 0) return;
    {
        OperacaoLogger operacao(*this);
        TFrmMonitor monitor(Logger(), this);
        if (!monitor.Erro()) monitor.exec();
        constexpr int kErroAquisicao = 207;
        if (monitor.Erro())
            estado_->Falhou(Texto(kErroAquisicao));
        else
            estado_->Respondeu(Logger().NumeroSerie);
    }
    AtualizaCruzMouse();
}

void TFormPrinc::spbDebugClick() {
    for (QWidget* janela : {frmFramesRecebidos_, frmParametros_, frmComandos_}) {
        janela->show();
        janela->raise();
    }
}

// The chart opens across the top of the work area with its list and information below it,
// each further chart cascaded (DispoeGrafico); shown before its document is set, the chart is
// drawn once, at that size.
TFormGrafico* TFormPrinc::NovoGrafico(const QString& titulo, COLETA documento, bool arquivo) {
    QGuardaCursor cursor;
    const QSize area = mdi_->viewport()->size();
    const DisposicaoGrafico lugar =
        DispoeGrafico(area.width(), area.height(), Abertas(mdi_, TipoFilho::Grafico));
    auto* grafico = new TFormGrafico(*registro_);
    QMdiSubWindow* janela = registro_->AdicionaJanela(grafico);  // the MDI area owns it now
    grafico->setWindowTitle(titulo + TextoQ(kSufixoGrafico));
    janela->setGeometry(RetanguloQt(lugar.grafico));
    janela->show();
    grafico->Seta_Aquisicao(std::move(documento));
    grafico->Seta_Modo_Arq(arquivo);
    grafico->AbreChildren(titulo);
    if (QWidget* dados = grafico->FormDados())
        dados->parentWidget()->setGeometry(RetanguloQt(lugar.lista));
    if (QWidget* inform = grafico->FormInform())
        inform->parentWidget()->setGeometry(RetanguloQt(lugar.informacoes));
    mdi_->setActiveSubWindow(janela);
    return grafico;
}

bool TFormPrinc::Abrir_Grafico(const QString& caminho) {
    if (registro_->Cheio()) {
        Mensagem(Texto(kMemoriaInsuficiente));
        return false;
    }
    std::optional<COLETA> documento;
    {
        QGuardaCursor cursor;
        documento = LeArquivoDtv(caminho.toStdString());
    }
    if (!documento) return false;
    NovoGrafico(QFileInfo(caminho).fileName(), std::move(*documento), true);
    recentes_->Adiciona(caminho);
    return true;
}

bool TFormPrinc::Abrir_Juncao(const QString& caminho) {
    std::optional<Juncao> juncao;
    {
        QGuardaCursor cursor;
        juncao = LeArquivoDjn(caminho.toStdString());
    }
    if (!juncao) return false;
    auto* janela = new TFormJuncao;
    janela->MontaGrafico(std::move(*juncao), true);
    MostraJuncao(janela);
    recentes_->Adiciona(caminho);
    return true;
}

bool TFormPrinc::AbreArquivo(const QString& caminho) {
    if (QFileInfo(caminho).suffix().compare(QLatin1String("djn"), Qt::CaseInsensitive) == 0)
        return Abrir_Juncao(caminho);
    return Abrir_Grafico(caminho);
}

void TFormPrinc::dragEnterEvent(QDragEnterEvent* e) {
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile()) {
            e->acceptProposedAction();
            return;
        }
}

void TFormPrinc::dropEvent(QDropEvent* e) {
    QStringList arquivos;
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile()) arquivos << url.toLocalFile();
    if (arquivos.isEmpty()) return;
    e->acceptProposedAction();
    // Opened once the drop is over: a file's message box must not hold the drag source.
    QTimer::singleShot(0, this, [this, arquivos] {
        for (const QString& arquivo : arquivos)
            AbreArquivo(arquivo);
    });
}

void TFormPrinc::ItemJuncaoClick() {
    std::vector<const COLETA*> documentos;
    std::vector<std::string> nomes;
    for (QMdiSubWindow* janela : mdi_->subWindowList())
        if (auto* grafico = qobject_cast<TFormGrafico*>(janela->widget()))
            if (!grafico->FalhaMontagem()) {
                documentos.push_back(&grafico->Coleta());
                nomes.push_back(grafico->Nome().toStdString());
            }
    std::optional<Juncao> juncao = JuncaoDosGraficos(documentos);
    if (!juncao) return;
    // The legend names each series after its chart window.
    for (size_t i = 0; i < juncao->Nodos.size() && i < nomes.size(); ++i)
        juncao->Nodos[i].Titulo = nomes[i];
    QGuardaCursor cursor;
    auto* janela = new TFormJuncao;
    janela->MontaGrafico(std::move(*juncao), false);
    MostraJuncao(janela);
}

void TFormPrinc::MostraJuncao(TFormJuncao* juncao) {
    const QSize area = mdi_->viewport()->size();
    const Retangulo lugar =
        DispoeJuncao(area.width(), area.height(), Abertas(mdi_, TipoFilho::Juncao));
    QMdiSubWindow* janela = registro_->AdicionaJanela(juncao);
    janela->setGeometry(RetanguloQt(lugar));
    janela->show();
    mdi_->setActiveSubWindow(janela);
}

TFormJuncao* TFormPrinc::JuncaoAtual() const {
    return juncaoAtual_;
}

void TFormPrinc::ItemAbrirClick() {
    const auto arquivo =
        PedeArquivo(this, PedidoArquivo{tituloAbrir_, filtroAbrir_, QStringLiteral("dtv"), {}});
    if (!arquivo) return;
    // The filter chosen in the dialog, not the extension, says what the file is.
    if (arquivo->filtro == 2)
        Abrir_Juncao(arquivo->caminho);
    else
        Abrir_Grafico(arquivo->caminho);
}

void TFormPrinc::ItemSalvarClick() {
    if (TipoAtivo() == TipoFilho::Juncao) {
        if (juncaoAtual_) juncaoAtual_->Salva();
        return;
    }
    TFormGrafico* grafico = registro_->GraficoAtual();
    if (!grafico || grafico->FalhaMontagem()) return;
    const PedidoArquivo pedido{
        TextoQ(kTituloSalvar), TextoQ(kFiltroDtv), QStringLiteral("dtv"),
        QString::fromStdString(NomeParaSalvar(grafico->windowTitle().toStdString())), true};
    const auto arquivo = PedeArquivo(this, pedido);
    if (!arquivo || !grafico->Grava_Arquivo(arquivo->caminho)) return;
    recentes_->Adiciona(arquivo->caminho);
    // The windows now show the file they match.
    const QString nome = QFileInfo(arquivo->caminho).fileName();
    grafico->setWindowTitle(nome);
    if (QWidget* dados = grafico->FormDados()) dados->setWindowTitle(nome);
    if (QWidget* inform = grafico->FormInform()) inform->setWindowTitle(nome);
}

void TFormPrinc::ItemImprimirClick() {
    TFormGrafico* grafico = registro_->GraficoAtual();
    const TipoFilho tipo = TipoAtivo();
    if (tipo == TipoFilho::Juncao ? !juncaoAtual_ : !grafico) return;
    // Held back while the dialog or the preview is up.
    Habilita(findChild<QAction*>(QStringLiteral("ItemImprimir")), false);
    if (tipo == TipoFilho::Grafico || tipo == TipoFilho::Juncao) {
        QPrinter& impressora = Impressora();
        const QString legenda =
            tipo == TipoFilho::Juncao ? juncaoAtual_->windowTitle() : grafico->windowTitle();
        if (PedeImpressora(this, impressora, legenda)) {
            if (tipo == TipoFilho::Juncao)
                juncaoAtual_->PrintGrafico(impressora);
            else
                grafico->PrintGrafico(impressora);
        }
    } else if (tipo == TipoFilho::Lista) {
        grafico->PrintDados();
    } else if (tipo == TipoFilho::Informacoes) {
        grafico->PrintInform();
    }
    UpdateMenuItems();
}

void TFormPrinc::ItemExportarClick() {
    TFormGrafico* grafico = registro_->GraficoAtual();
    if (!grafico || grafico->FalhaMontagem()) return;
    // The text report first, as always; CSV for spreadsheets second.
    constexpr const char* kFiltroCsv = "|CSV (*.csv)|*.csv";
    const auto arquivo =
        PedeArquivo(this, PedidoArquivo{tituloExportar_,
                                        filtroExportar_ + QString::fromUtf8(kFiltroCsv),
                                        QStringLiteral("txt"),
                                        {},
                                        true});
    if (arquivo)
        grafico->Grava_Arquivo_Exportar(
            arquivo->caminho, arquivo->filtro == 2 ? TFormGrafico::FormatoExportacao::Csv
                                                   : TFormGrafico::FormatoExportacao::Texto);
}

void TFormPrinc::ItemCopiarClick() {
    if (TipoAtivo() == TipoFilho::Juncao) {
        if (juncaoAtual_) juncaoAtual_->CopyToClipboard();
    } else if (TipoAtivo() == TipoFilho::Grafico) {
        if (TFormGrafico* grafico = registro_->GraficoAtual()) grafico->CopyToClipboard();
    }
}

void TFormPrinc::ItemGraficoClick() {
    if (TFormGrafico* grafico = registro_->GraficoAtual())
        if (auto* janela = qobject_cast<QMdiSubWindow*>(grafico->parentWidget()))
            mdi_->setActiveSubWindow(janela);
}

void TFormPrinc::ItemDadosClick() {
    TFormGrafico* grafico = registro_->GraficoAtual();
    if (!grafico) return;
    if (!grafico->ListaAberta()) grafico->AbreDados(grafico->Nome());
    if (auto* janela = qobject_cast<QMdiSubWindow*>(grafico->FormDados()->parentWidget()))
        mdi_->setActiveSubWindow(janela);
}

void TFormPrinc::ItemParametrosGeraisClick() {
    TFormGrafico* grafico = registro_->GraficoAtual();
    if (!grafico) return;
    if (!grafico->InformAberta()) grafico->AbreInform(grafico->Nome());
    if (auto* janela = qobject_cast<QMdiSubWindow*>(grafico->FormInform()->parentWidget()))
        mdi_->setActiveSubWindow(janela);
}

void TFormPrinc::ItemZoomClick(QAction* item) {
    const QString nome = item->objectName();
    const auto aplica = [&nome](auto* janela) {
        QGuardaCursor cursor;
        if (nome == u"ItemZoomMais")
            janela->ZoomIn();
        else if (nome == u"ItemZoomMenos")
            janela->ZoomOut();
        else
            janela->UndoZoom();
    };
    if (TipoAtivo() == TipoFilho::Juncao && juncaoAtual_)
        aplica(juncaoAtual_.data());
    else if (TipoAtivo() == TipoFilho::Grafico && registro_->GraficoAtual())
        aplica(registro_->GraficoAtual());
}

void TFormPrinc::ItemFaixaZoomClick() {
    if (TFormGrafico* grafico = registro_->GraficoAtual()) grafico->ConfigFaixaZoom();
}

void TFormPrinc::ItemFormulaClick() {
    QAction* item = findChild<QAction*>(QStringLiteral("ItemFormula"));
    TFormGrafico* grafico = registro_->GraficoAtual();
    if (!grafico) {
        item->setChecked(false);
        return;
    }
    const TFormGrafico::EstadoFormula estado = grafico->FormulaAssociada();
    // A missing library turns the command off.
    formulaDisponivel_ = !estado.bibliotecaAusente;
    item->setChecked(estado.ativa);
    UpdateMenuItems();
    AtualizaCruzMouse();
}

void TFormPrinc::JanelaAtivada(QMdiSubWindow* janela) {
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
    if (tipo == TipoFilho::Grafico || tipo == TipoFilho::Juncao)
        JanelaAtivada(mdi_->activeSubWindow());
}

bool TFormPrinc::FechaGraficos(bool ateOFim) {
    const QList<QMdiSubWindow*> filhos = mdi_->subWindowList();
    bool todos = true;
    for (auto i = filhos.size(); i-- > 0;) {
        const TipoFilho tipo = TipoDe(filhos[i]);
        if ((tipo == TipoFilho::Grafico || tipo == TipoFilho::Juncao) && !filhos[i]->close()) {
            todos = false;
            if (!ateOFim) break;
        }
    }
    return todos;
}

TFormPrinc::OperacaoLogger::OperacaoLogger(TFormPrinc& janela) : janela_(janela) {
    ++janela_.operacoes_;
    janela_.AtualizaComandosLogger();
}

TFormPrinc::OperacaoLogger::~OperacaoLogger() {
    --janela_.operacoes_;
    janela_.AtualizaComandosLogger();
    if (janela_.operacoes_ == 0 && janela_.fechamentoPendente_) {
        // The handler that ran the operation returns first; then the held close goes on.
        QTimer::singleShot(0, &janela_, [j = &janela_] {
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
    const QList<QMdiSubWindow*> filhos = mdi_->subWindowList();
    const QString nome = item->objectName();
    if (item == itemCascata_) {
        mdi_->cascadeSubWindows();
        marca(item);
    } else if (item == itemVertical_ || item == itemHorizontal_) {
        // Side by side: one column each; one above the other: one row each.
        const QRect area = mdi_->viewport()->rect();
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
    UpdateMenuItems();
}

void TFormPrinc::AtualizaListaJanelas() {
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
        connect(a, &QAction::triggered, mdi_, [this, f] { mdi_->setActiveSubWindow(f); });
        listaJanelas_.append(a);
    }
}

QPrinter& TFormPrinc::Impressora() {
    // Screen resolution: the chart's point-size fonts keep their size on paper.
    if (!impressora_) impressora_ = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    return *impressora_;
}

void TFormPrinc::ItemConfigImpClick() {
    QPageSetupDialog dialogo(&Impressora(), this);
    if (dialogo.exec() == QDialog::Accepted) DefineImpressoraRelatorios(Impressora().printerName());
}

void TFormPrinc::TimerSplashTimer() {
    timerSplash_->stop();
    MostraSplash(this);
}

void TFormPrinc::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TFormPrinc::FormShow() {
    // The formula library is only probed: its calls are bound when a formula is used.
    void* formula = CarregaBiblioteca("libFORMEVAL_II.so");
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
    if (!modoDebug_) timerSplash_->start();

    const int porta = LePortaIni();
    if (porta >= 1 && porta <= 4) SelecionaPorta(porta);
}

void TFormPrinc::Language() {
    CarregaIdioma();
    NomesDoIdioma();  // day and month names in the language just loaded
    InstalaTraducoesQt();
    for (auto i = textoDe_.cbegin(); i != textoDe_.cend(); ++i) {
        QAction* a = i.key();
        const QString texto = TextoQ(i.value());
        a->setText(texto);
        if (i.value() >= 69) a->setToolTip(texto);  // toolbar hints
    }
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
        e->ignore();
        return;
    }
    if (PortaAberta()) {
        espera_->Para();
        logger_->FechaComunicacao(true);
        estadoPorta_ = -1;
    }
    if (modoDebug_) SalvaTrace();
    GuardaJanela(*this);
    QMainWindow::closeEvent(e);
}

void TFormPrinc::SalvaTrace() {
    constexpr int kFalhaFrames = 301;  // "Não foi possível gravar o arquivo %1."
    std::string bytes;
    for (const QString& linha : ListaTrace())
        bytes += utf8ToCp1252(linha.toStdString()) + "\r\n";
    // The trace goes to the user's data folder, whatever folder the program was started from.
    const QString caminho = CaminhoFrames();
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    if (!GravaArquivoSeguro(caminho.toStdString(), bytes))
        Mensagem(QString::fromStdString(Texto(kFalhaFrames)).arg(caminho).toStdString(),
                 Icone::Erro);
}

bool TFormPrinc::event(QEvent* e) {
    if (e->type() == EventoBiblioteca::Tipo())
        return mensagens_.AppMessage(*static_cast<EventoBiblioteca*>(e));
    return QMainWindow::event(e);
}

}  // namespace dativa
