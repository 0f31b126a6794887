// The program's main window: an MDI frame with the main menu, the toolbar and the status bar.
// It keeps the serial port in use, owns the one device object through which every logger
// operation runs, and enables the file, view and window commands from what its children are.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "Coleta.h"
#include "FrmProgress.h"
#include "MensagensBiblioteca.h"
#include "RegistroGraficos.h"
#include "RegrasMenu.h"
#include "device/Logger.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QTimer;

namespace dativa {

class ArquivosRecentes;
class BarraEstado;
class EsperaResposta;
class TFormGrafico;
class TFormJuncao;

class TFormPrinc : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormPrinc(QWidget* pai = nullptr);
    ~TFormPrinc() override;

    TDatalogger& Logger() { return *logger_; }
    // The collection's progress window and its 200 ms timer, created with the main window.
    TFrmProgress& FrmProgress() { return *frmProgress_; }
    ProgressoAquisicao& tProgressoAquisicao() { return *tProgressoAquisicao_; }
    // The diagnostic windows, shown by `spbDebug`. They are made when first wanted: the logs
    // they show are kept from the start, so they show the whole of them.
    QWidget* FrmFramesRecebidos() { return CriaJanelasDepuracao(), frmFramesRecebidos_; }
    QWidget* FrmParametros() { return CriaJanelasDepuracao(), frmParametros_; }
    QWidget* FrmComandos() { return CriaJanelasDepuracao(), frmComandos_; }
    QMdiArea* AreaMdi() const { return mdi_; }
    RegistroGraficos& Graficos() { return *registro_; }
    bool PortaAberta() const { return estadoPorta_ == 0; }
    int NumeroPorta() const { return numeroPorta_; }
    bool ModoDebug() const { return modoDebug_; }
    bool FormulaDisponivel() const { return formulaDisponivel_; }

    // The frame log, the parameters log and the frame trace saved to "Frames.txt" in debug
    // mode, as the diagnostic windows will show them.
    const QStringList& LinhasQuadros() const { return mensagens_.LinhasQuadros(); }
    const QStringList& LinhasParametros() const { return mensagens_.LinhasParametros(); }
    const QStringList& ListaTrace() const { return mensagens_.ListaTrace(); }

    // The open and export dialogs' filter and title, from the text table.
    QString FiltroAbrir() const { return filtroAbrir_; }
    QString TituloAbrir() const { return tituloAbrir_; }
    QString FiltroExportar() const { return filtroExportar_; }
    QString TituloExportar() const { return tituloExportar_; }

    // Holds the logger commands and the port items disabled while a logger operation runs:
    // the operation's wait processes events, and a second operation or a port change must not
    // start inside it. Every path out re-enables them as the port stands.
    class OperacaoLogger {
    public:
        explicit OperacaoLogger(TFormPrinc& janela);
        ~OperacaoLogger();
        OperacaoLogger(const OperacaoLogger&) = delete;
        OperacaoLogger& operator=(const OperacaoLogger&) = delete;

    private:
        TFormPrinc& janela_;
    };

    // Opens a chart window for a document; its title, " - Gráfico" added, is the caption.
    TFormGrafico* NovoGrafico(const QString& titulo, COLETA documento, bool arquivo);
    // Reads a chart file into a new chart window; false, with the reader's message, when the
    // file is refused or no more chart windows may open.
    bool Abrir_Grafico(const QString& caminho);
    // Reads a junction file into a new junction window; false, with the reader's message, when
    // the file is refused.
    bool Abrir_Juncao(const QString& caminho);
    // Opens a file given by the user outside the open dialog (command line, drop, recent
    // list): a ".djn" file as a junction, any other as a chart.
    bool AbreArquivo(const QString& caminho);
    const ArquivosRecentes& Recentes() const { return *recentes_; }
    const BarraEstado& Estado() const { return *estado_; }
    TFormJuncao* JuncaoAtual() const;

public slots:
    void UpdateMenuItems();
    void AtualizaCruzMouse();
    void HabilitaBotoesComunicacao();
    void DesabilitaBotoesComunicacao();
    void DesabilitaPortas();
    void SelecionaPorta(int n);  // 1..4: the port items' handler

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private slots:
    // Logger and file commands whose work comes with the collection, configuration, monitor,
    // chart and junction windows.
    void ItemAbrirClick();
    void ItemSalvarClick();
    void ItemImprimirClick();
    void ItemExportarClick();
    void ItemRelatorioPdfClick();
    void ItemCopiarClick();
    void ItemGraficoClick();
    void ItemFaixaZoomClick();
    void ItemLimitesClick();
    void ItemFormulaClick();
    void ItemZoomClick(QAction* item);
    void ItemDadosClick();
    void ItemParametrosGeraisClick();
    void ItemJuncaoClick();
    void ItemColetarDadosClick();
    void ItemConfigurarClick();
    void ItemMonitorarClick();
    void ItemPararClick();
    void spbDebugClick();

    void ItemConfigImpClick();
    void TimerSplashTimer();
    void Arranja(QAction* item);
    void JanelaAtivada(QMdiSubWindow* janela);
    void AtualizaListaJanelas();

private:
    QAction* Acao(QMenu* menu, const char* nome, int texto);
    QAction* Botao(const char* nome, int dica, QAction* gemeo);
    void CriaMenus();
    void CriaBarraFerramentas();
    void CriaJanelasDepuracao();
    void FormShow();
    void Language();
    // Each port item with the device its port stands for now (section PORTAS, else the
    // library's default), so that a stable name given there shows where the port is chosen.
    void MostraDispositivosPortas();
    void Habilita(QAction* item, bool habilitado);
    void AtualizaComandosLogger();
    void DevolveFoco();
    void SalvaTrace();
    // An operation read the logger's configuration: the status bar and the stop question name
    // it from now on.
    void LoggerIdentificado();
    std::string PerguntaParar() const;
    TipoFilho TipoAtivo() const;
    static TipoFilho TipoDe(const QMdiSubWindow* janela);
    int Abertas(TipoFilho tipo) const;  // open children of that kind
    void MostraJuncao(TFormJuncao* juncao);
    // Closes the chart windows (each may ask to save) and junction windows, last first; false
    // when the user kept one open. With `ateOFim` a window kept by Cancel does not stop the
    // walk; one kept because its save did not happen always does.
    bool FechaGraficos(bool ateOFim = false);
    // The printer of every chart print of the run, with what the set-up and print dialogs chose.
    QPrinter& Impressora();

    // Declared before the device object so that the link ends before the sink goes.
    SinkBiblioteca sink_;
    std::unique_ptr<TDatalogger> logger_;
    TFrmProgress* frmProgress_ = nullptr;
    ProgressoAquisicao* tProgressoAquisicao_ = nullptr;
    MensagensBiblioteca mensagens_;
    EsperaResposta* espera_ = nullptr;  // tEsperaResposta, started by the console
    QWidget* frmFramesRecebidos_ = nullptr;
    QWidget* frmParametros_ = nullptr;
    QWidget* frmComandos_ = nullptr;
    RegistroGraficos* registro_ = nullptr;
    ArquivosRecentes* recentes_ = nullptr;
    BarraEstado* estado_ = nullptr;
    QPointer<TFormJuncao> juncaoAtual_;
    std::unique_ptr<QPrinter> impressora_;

    QMdiArea* mdi_ = nullptr;
    QTimer* timerSplash_ = nullptr;
    QMenu* menuJanela_ = nullptr;
    QList<QAction*> listaJanelas_;
    QHash<QAction*, QAction*> botaoDe_;  // menu item -> its toolbar twin
    QHash<QAction*, int> textoDe_;       // item or button -> text-table entry
    QAction* portas_[4] = {};
    QAction *itemCascata_ = nullptr, *itemVertical_ = nullptr, *itemHorizontal_ = nullptr;

    int estadoPorta_ = -1;  // 0 while port `numeroPorta_` is open
    int numeroPorta_ = 0;
    int operacoes_ = 0;  // logger operations in progress
    // The window was asked to close while an operation ran: it closes once that ends, and the
    // operation's failure is not reported to a window on its way out.
    bool fechamentoPendente_ = false;
    bool modoDebug_ = false;
    bool loggerIdentificado_ = false;  // since the port opened
    bool formulaDisponivel_ = false;
    bool mostrada_ = false;
    QString filtroAbrir_, tituloAbrir_, filtroExportar_, tituloExportar_;
};

}  // namespace dativa
