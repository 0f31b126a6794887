// The main window's Arquivo menu: charts and junctions opened, dropped, saved, printed,
// exported and copied, and the closing of them all.
#include <algorithm>

#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTimer>
#include <QUrl>

#include "ArquivoDjn.h"
#include "ArquivoDtv.h"
#include "ArquivosRecentes.h"
#include "Dialogos.h"
#include "DisposicaoJanelas.h"
#include "Mensagem.h"
#include "MensagemQt.h"
#include "MontagemJuncao.h"
#include "Relatorio.h"
#include "TFormDados.h"
#include "TFormGrafico.h"
#include "TFormInform.h"
#include "TFormJuncao.h"
#include "TFormPrinc.h"
#include "Textos.h"

namespace dativa {

namespace {

constexpr int kMemoriaInsuficiente = 242, kSufixoGrafico = 166, kFiltroDtv = 253,
              kTituloSalvar = 254;

QRect RetanguloQt(const Retangulo& r) {
    return {r.x, r.y, r.largura, r.altura};
}

}  // namespace

int TFormPrinc::Abertas(TipoFilho tipo) const {
    const QList<QMdiSubWindow*> filhos = mdi_->subWindowList();
    return static_cast<int>(
        std::count_if(filhos.begin(), filhos.end(), [tipo](auto* f) { return TipoDe(f) == tipo; }));
}

// The chart opens across the top of the work area with its list and information below it,
// each further chart cascaded (DispoeGrafico); shown before its document is set, the chart is
// drawn once, at that size.
TFormGrafico* TFormPrinc::NovoGrafico(const QString& titulo, COLETA documento, bool arquivo) {
    QGuardaCursor cursor;
    const QSize area = mdi_->viewport()->size();
    const DisposicaoGrafico lugar =
        DispoeGrafico(area.width(), area.height(), Abertas(TipoFilho::Grafico));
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
    const Retangulo lugar = DispoeJuncao(area.width(), area.height(), Abertas(TipoFilho::Juncao));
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
    // The chart's name proposed, as the save does, without the chart file's extension: the
    // export's comes with the filter, and must never replace the chart file.
    QString nome = QString::fromStdString(NomeParaSalvar(grafico->windowTitle().toStdString()));
    if (nome.endsWith(QLatin1String(".dtv"), Qt::CaseInsensitive)) nome.chop(4);
    const auto arquivo = PedeArquivo(
        this, PedidoArquivo{tituloExportar_, filtroExportar_ + QString::fromUtf8(kFiltroCsv),
                            QStringLiteral("txt"), nome, true});
    if (arquivo)
        grafico->Grava_Arquivo_Exportar(
            arquivo->caminho, arquivo->filtro == 2 ? TFormGrafico::FormatoExportacao::Csv
                                                   : TFormGrafico::FormatoExportacao::Texto);
}

// The chart's report as a PDF file, without the print dialog.
void TFormPrinc::ItemRelatorioPdfClick() {
    constexpr int kFiltroPdf = 493, kTituloPdf = 494;
    TFormGrafico* grafico = registro_->GraficoAtual();
    if (!grafico || grafico->FalhaMontagem()) return;
    const auto arquivo = PedeArquivo(
        this,
        PedidoArquivo{TextoQ(kTituloPdf), TextoQ(kFiltroPdf), QStringLiteral("pdf"),
                      QString::fromStdString(NomeParaSalvar(grafico->Nome().toStdString())), true});
    if (arquivo) grafico->GravaRelatorio(arquivo->caminho);
}

void TFormPrinc::ItemCopiarClick() {
    if (TipoAtivo() == TipoFilho::Juncao) {
        if (juncaoAtual_) juncaoAtual_->CopyToClipboard();
    } else if (TipoAtivo() == TipoFilho::Grafico) {
        if (TFormGrafico* grafico = registro_->GraficoAtual()) grafico->CopyToClipboard();
    }
}

bool TFormPrinc::FechaGraficos(bool ateOFim) {
    const QList<QMdiSubWindow*> filhos = mdi_->subWindowList();
    bool todos = true;
    for (auto i = filhos.size(); i-- > 0;) {
        const TipoFilho tipo = TipoDe(filhos[i]);
        if ((tipo == TipoFilho::Grafico || tipo == TipoFilho::Juncao) && !filhos[i]->close()) {
            todos = false;
            // A save that did not happen stops the walk too: the user meant to keep that one
            // and may want to see why before anything else closes.
            const QWidget* w = filhos[i]->widget();
            const auto* grafico = qobject_cast<const TFormGrafico*>(w);
            const auto* juncao = qobject_cast<const TFormJuncao*>(w);
            if (!ateOFim || (grafico && grafico->SalvamentoFalhou()) ||
                (juncao && juncao->SalvamentoFalhou()))
                break;
        }
    }
    return todos;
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

}  // namespace dativa
