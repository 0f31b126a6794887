/*
 * The junction window: a Grafico over QCustomPlot with series 0 as an undrawn time base and series
 * 1 to 8 for channels. A grid check box sits on the chart, and a panel below shows the time under
 * the pointer and a cross-hair check box. MontaGrafico loads a Juncao: it sets the time range,
 * axis titles, series data and alarm marks, then DefineLimites fixes the value axes from ranges
 * gathered per axis. A mouse press and release record TempoInicial_ and TempoFinal_, which
 * ChartJuncaoZoom applies after a drag zoom and ChartJuncaoUndoZoom resets from the chart. CruzX_
 * is -1 when no cross is drawn, -2 when a redraw is owed after an undo, and the pointer's x
 * otherwise. Gravado_ decides whether closing asks to save.
 */
#include "TFormJuncao.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "ArquivoDjn.h"
#include "EixosJuncao.h"
#include "Grafico.h"
#include "MarcasLimites.h"
#include "Mensagem.h"
#include "MensagemQt.h"
#include "PontosLimites.h"
#include "RegrasMenu.h"
#include "Textos.h"

namespace dativa {

namespace {

// Indices of texts fetched through Texto and TextoQ.
constexpr int kTituloJanela = 81, kGrades = 167, kData = 171, kCruz = 173, kFiltroDjn = 255,
              kTituloSalvar = 256, kDesejaSalvar = 259, kCanal = 261;
// Zoom Mais shows this much less time (Zoom Menos as much more), around the centre.
constexpr double kFatorZoomMais = 1.25;
// Whole seconds, used both to show the pointer time and to read it back.
const char* const kFormatoDataHora = "dd/mm/yyyy hh:nn:ss";

// A graph's screen colour and the value axis it starts on.
struct SerieDeProjeto {
    QColor cor;
    Eixo eixo;
};
// The time base and the eight channel series, with their colours and axes.
const std::array<SerieDeProjeto, 1 + kMaxCanaisJuncao> kSeries = {{
    {Qt::white, Eixo::Esquerdo},
    {QColor(0, 0, 255), Eixo::Esquerdo},
    {QColor(255, 0, 0), Eixo::Esquerdo},
    {QColor(0, 128, 0), Eixo::Esquerdo},
    {QColor(255, 0, 255), Eixo::Direito},
    {QColor(128, 128, 128), Eixo::Esquerdo},
    {QColor(128, 0, 64), Eixo::Direito},
    {QColor(0, 0, 0), Eixo::Direito},
    {QColor(0, 255, 0), Eixo::Esquerdo},
}};

// Line styles on paper, by channel series: colours alone do not survive a grey printer.
struct EstiloImpressao {
    // Pen style and width swapped in only while printing.
    Qt::PenStyle estilo;
    int largura;
};
// Entry 0 belongs to the time base and is skipped by the print loop.
const std::array<EstiloImpressao, 1 + kMaxCanaisJuncao> kEstilosImpressao = {{
    {Qt::SolidLine, 1},
    {Qt::SolidLine, 1},
    {Qt::DashLine, 1},
    {Qt::DotLine, 2},
    {Qt::DashDotLine, 1},
    {Qt::DashDotDotLine, 1},
    {Qt::SolidLine, 1},
    {Qt::DashLine, 1},
    {Qt::DotLine, 2},
}};

}  // namespace

TFormJuncao::TFormJuncao(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("FormJuncao"));
    setProperty(kPropriedadeTipoFilho, static_cast<int>(TipoFilho::Juncao));
    setWindowTitle(TextoQ(kTituloJanela));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    resize(622, 330);

    ChartJuncao = new Grafico(this);
    // Made right after the chart, since it draws limit marks on that chart.
    marcas_ = std::make_unique<MarcasLimites>(*ChartJuncao);
    ChartJuncao->setObjectName(QStringLiteral("ChartJuncao"));
    // The nine graphs are added in table order, so graph index equals series index. These titles
    // are placeholders that MontaGrafico replaces.
    for (size_t i = 0; i < kSeries.size(); ++i) {
        const QString titulo =
            i == kSerieLinha ? QStringLiteral("Linha") : TextoQ(kCanal) + QString::number(i);
        ChartJuncao->adicionaSerie(titulo, kSeries[i].cor, kSeries[i].eixo);
    }
    // The time base never shows in the legend.
    ChartJuncao->setaSerieNaLegenda(kSerieLinha, false);
    // The time base only carries the bottom axis labels: drawn, even in white, it would wipe
    // the grid line it lies on.
    ChartJuncao->plot()->graph(kSerieLinha)->setPen(Qt::NoPen);
    // Only the bottom time axis is used.
    ChartJuncao->setaEixoVisivel(Eixo::Superior, false);
    // Values under one unit apart (0.2 to 0.6 m³/h) get the decimals their grid lines need.
    ChartJuncao->setaFormatoNumero(Eixo::Esquerdo, "####0", true);
    ChartJuncao->setaFormatoNumero(Eixo::Direito, "####0", true);
    ChartJuncao->setaMargens(1, 1, 1, 1);
    ChartJuncao->setaLegendaVisivel(true);
    QCustomPlot* plot = ChartJuncao->plot();
    plot->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    plot->legend->setIconSize(40, 14);
    ChartJuncao->setaZoomArrasto(true);
    // Hidden until MontaGrafico has loaded data and shows it.
    ChartJuncao->hide();

    // A child of the chart, so it floats over the plot's top left corner.
    CheckBoxGrid = new QCheckBox(TextoQ(kGrades), ChartJuncao);
    CheckBoxGrid->setObjectName(QStringLiteral("CheckBoxGrid"));
    CheckBoxGrid->setChecked(true);
    CheckBoxGrid->move(4, 4);
    // Pushes the legend down by the box's size plus a small margin, so the two do not overlap.
    ChartJuncao->setaLegendaAcima(CheckBoxGrid->sizeHint() + QSize(8, 4));
    ChartJuncao->setaGrade(Eixo::Esquerdo, true);
    ChartJuncao->setaGrade(Eixo::Direito, true);

    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setFixedHeight(30);
    Label1 = new QLabel(TextoQ(kData), painel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(200);
    CheckBoxCross = new QCheckBox(TextoQ(kCruz), painel);
    CheckBoxCross->setObjectName(QStringLiteral("CheckBoxCross"));
    CheckBoxCross->setChecked(true);
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(6, 0, 6, 0);
    linha->addWidget(Label1);
    linha->addStretch();
    linha->addWidget(CheckBoxCross);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ChartJuncao, 1);
    layout->addWidget(painel);

    // The grid box goes through its own handler; the cross box only toggles the flag that mouse
    // moves read.
    connect(CheckBoxGrid, &QCheckBox::clicked, this, &TFormJuncao::CheckBoxGridClick);
    connect(CheckBoxCross, &QCheckBox::clicked, this, [this](bool marcado) {
        CruzAtiva_ = marcado;
        // Hiding at once, so unchecking does not leave a stale cross on screen.
        if (!marcado) ChartJuncao->escondeCruz();
    });
    connect(plot, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent* e) { ChartJuncaoMouseMove(e->pos().x(), e->pos().y()); });
    // Press and release record the drag's start and end times, which ChartJuncaoZoom applies when
    // the chart reports a dragged zoom.
    connect(plot, &QCustomPlot::mousePress, this,
            [this](QMouseEvent* e) { ChartJuncaoMouseDown(e->pos().x()); });
    connect(plot, &QCustomPlot::mouseRelease, this,
            [this](QMouseEvent* e) { ChartJuncaoMouseUp(e->pos().x()); });
    // A double click repaints as activation does.
    connect(plot, &QCustomPlot::mouseDoubleClick, this, &TFormJuncao::FormActivate);
    // A full repaint wipes the cross-hair; only moving it keeps it.
    connect(plot, &QCustomPlot::afterReplot, this, [this] {
        if (!ChartJuncao->cruzVisivel()) CruzX_ = -1;
    });
    connect(ChartJuncao, &Grafico::zoomAplicado, this, [this](bool arrastado) {
        // Other zooms leave the recorded drag times untouched.
        if (arrastado) ChartJuncaoZoom();
    });
    connect(ChartJuncao, &Grafico::zoomDesfeito, this, &TFormJuncao::ChartJuncaoUndoZoom);
}

TFormJuncao::~TFormJuncao() = default;

// Takes the junction by value so its entries can be moved rather than copied.
void TFormJuncao::MontaGrafico(Juncao juncao, bool salvo) {
    MontaGrafico(std::move(juncao.Nodos), salvo, juncao.UnidadeEsquerda, juncao.UnidadeDireita);
}

void TFormJuncao::MontaGrafico(std::vector<Nodo_Juncao> nodos, bool salvo,
                               const std::string& unidadeEsquerda,
                               const std::string& unidadeDireita) {
    QGuardaCursor cursor;
    juncao_.UnidadeEsquerda = unidadeEsquerda;
    juncao_.UnidadeDireita = unidadeDireita;
    juncao_.Nodos = std::move(nodos);
    const std::vector<Nodo_Juncao>& Nodos = juncao_.Nodos;

    // The first entry seeds the range and the channel maximum, so no earlier value takes part. The
    // others widen them.
    for (size_t i = 0; i < Nodos.size(); ++i) {
        const Nodo_Juncao& n = Nodos[i];
        if (i == 0 || n.DataInicial < TempoInicial_) TempoInicial_ = n.DataInicial;
        if (i == 0 || n.DataFinal > TempoFinal_) TempoFinal_ = n.DataFinal;
        if (i == 0 || n.NumCanais > MaxCanais_) MaxCanais_ = n.NumCanais;
    }

    // The time base sits at the first value of the first entry, on that channel's axis.
    double y0 = 0;
    if (!Nodos.empty()) {
        const Nodo_Juncao& n = Nodos.front();
        // Channel 1 leads when it is present or the entry has two channels, matching the series
        // SeriesJuncao makes first.
        const bool canal1 = n.TipoCanal1 != -1 || n.NumCanais > 1;
        const std::string& unidade = canal1 ? n.Unidade1 : n.Unidade2;
        if (!n.Leituras.empty())
            y0 = canal1 ? n.Leituras.front().Valor1 : n.Leituras.front().Valor2;
        // A unit matching neither axis leaves the time base on whatever axis it already has.
        if (unidade == unidadeEsquerda)
            ChartJuncao->plot()->graph(kSerieLinha)->setValueAxis(ChartJuncao->plot()->yAxis);
        else if (unidade == unidadeDireita)
            ChartJuncao->plot()->graph(kSerieLinha)->setValueAxis(ChartJuncao->plot()->yAxis2);
    }
    // Must come after the loop above, as it reads TempoInicial_ and TempoFinal_.
    LinhaDoTempo(y0);

    ChartJuncao->setaTituloEixo(Eixo::Esquerdo, QString::fromStdString(unidadeEsquerda));
    ChartJuncao->setaTituloEixo(Eixo::Direito, QString::fromStdString(unidadeDireita));
    // Automatic first; DefineLimites may fix both axes once every series is in.
    ChartJuncao->setaAutomatico(Eixo::Esquerdo, true);
    ChartJuncao->setaAutomatico(Eixo::Direito, true);

    const std::vector<SerieJuncao> series = SeriesJuncao(Nodos, unidadeEsquerda, unidadeDireita);
    QCustomPlot* plot = ChartJuncao->plot();
    // Drops the marks of any earlier build before new ones are added.
    marcas_->Limpa();
    for (size_t s = 0; s < series.size(); ++s) {
        const SerieJuncao& serie = series[s];
        // Series s goes to graph s + 1, since graph 0 is the time base.
        const int indice = static_cast<int>(s) + 1;
        const Nodo_Juncao& n = Nodos[serie.nodo];
        ChartJuncao->setaTituloSerie(indice, QString::fromStdString(LegendaSerie(Nodos, serie)));
        plot->graph(indice)->setValueAxis(serie.lado == LadoEixo::Direito ? plot->yAxis2
                                                                          : plot->yAxis);
        std::vector<DataHora> momentos(n.Leituras.size());
        std::vector<double> valores(n.Leituras.size());
        // References to the left or right accumulators, so one path serves either axis. The first
        // series on an axis sets its range and later ones widen it.
        double& menor = serie.lado == LadoEixo::Direito ? MenorDireita_ : MenorEsquerda_;
        double& maior = serie.lado == LadoEixo::Direito ? MaiorDireita_ : MaiorEsquerda_;
        bool& temValores = serie.lado == LadoEixo::Direito ? ValoresDireita_ : ValoresEsquerda_;
        for (size_t j = 0; j < n.Leituras.size(); ++j) {
            const LEITURA& l = n.Leituras[j];
            momentos[j] = l.Momento;
            valores[j] = serie.canal == 1 ? l.Valor1 : l.Valor2;
        }
        // Alarm limits are stored by index 0 for channel 1 and 1 for channel 2.
        const LimitesAlarme& limites = n.Limites[serie.canal == 2 ? 1 : 0];
        if (!valores.empty()) {
            // The value range holds the limits drawn on it, with the room the chart window
            // gives them.
            const auto [menorSerie, maiorSerie] =
                std::minmax_element(valores.begin(), valores.end());
            const Limites faixa = IncluiAlarmes({*menorSerie, *maiorSerie}, limites);
            menor = temValores ? std::min(menor, faixa.minimo) : faixa.minimo;
            maior = temValores ? std::max(maior, faixa.maximo) : faixa.maximo;
            temValores = true;
        }
        ChartJuncao->setaDados(indice, momentos, valores);
        marcas_->Aplica({n.Leituras, n.Intervalo, serie.canal, limites,
                         serie.canal == 2 ? n.CasasDecimais2 : n.CasasDecimais1,
                         serie.canal == 2 ? n.Unidade2 : n.Unidade1},
                        indice, serie.lado == LadoEixo::Direito ? Eixo::Direito : Eixo::Esquerdo);
    }
    // The first graph left without data.
    ProximaSerie_ = static_cast<int>(series.size()) + 1;
    // The right axis shows only when a series is drawn against it.
    ChartJuncao->setaEixoVisivel(
        Eixo::Direito, std::any_of(series.begin(), series.end(), [](const SerieJuncao& serie) {
            return serie.lado == LadoEixo::Direito;
        }));
    // Unused graphs are hidden and kept out of the legend. With eight series the loop does
    // nothing.
    for (int s = ProximaSerie_; s <= kMaxCanaisJuncao; ++s) {
        ChartJuncao->setaSerieVisivel(s, false);
        ChartJuncao->setaSerieNaLegenda(s, false);
    }

    // Keeps the flag in step with the box, whatever it was before.
    CruzAtiva_ = CheckBoxCross->isChecked();
    // False for a junction built from charts, so closing asks to save it.
    Gravado_ = salvo;
    // Runs only after every series has fed the per-axis ranges it reads.
    DefineLimites();
    ChartJuncao->show();
    ChartJuncao->redesenha();
    // From here on these hold the bottom axis range as drawn, not the entries' data range. Drag
    // zoom and undo start from them.
    TempoInicial_ = ChartJuncao->minimo(Eixo::Inferior);
    TempoFinal_ = ChartJuncao->maximo(Eixo::Inferior);
}

// Series 0, never drawn, spans the junction's whole time range at even steps; the bottom axis
// labels round times of the span in view.
void TFormJuncao::LinhaDoTempo(double y0) {
    // Qualified so that the free function is called, not this member of the same name.
    const std::vector<DataHora> momentos = dativa::LinhaDoTempo(TempoInicial_, TempoFinal_);
    // Every point sits at y0, a value already plotted on that axis, so the hidden base does not
    // stretch the automatic value range.
    ChartJuncao->setaDados(kSerieLinha, momentos, std::vector<double>(momentos.size(), y0));
    ChartJuncao->setaRotulosTempo();
}

// Each value axis gets fixed limits around the values plotted on it; the right one only when
// an entry has two channels. A pair the chart refuses leaves both axes automatic.
void TFormJuncao::DefineLimites() {
    // Shared across both calls: after one axis is refused, the other is not tried.
    bool aceito = true;
    const auto limites = [this, &aceito](Eixo eixo, bool temValores, double menor, double maior) {
        if (!aceito || !temValores) return;
        const auto faixa = LimitesValores(menor, maior);
        // A collapsed range, such as all values 0, counts as refused just like a pair the chart
        // rejects.
        aceito = faixa && ChartJuncao->setaLimites(eixo, faixa->first, faixa->second);
    };
    limites(Eixo::Esquerdo, ValoresEsquerda_, MenorEsquerda_, MaiorEsquerda_);
    // The right axis gets fixed limits only when some entry has two channels.
    if (MaxCanais_ >= 2) limites(Eixo::Direito, ValoresDireita_, MenorDireita_, MaiorDireita_);
    if (!aceito) {
        ChartJuncao->setaAutomatico(Eixo::Esquerdo, true);
        ChartJuncao->setaAutomatico(Eixo::Direito, true);
    }
}

void TFormJuncao::CheckBoxGridClick() {
    // Reads the box's state rather than a signal argument, so any caller gets the current choice.
    const bool marcado = CheckBoxGrid->isChecked();
    ChartJuncao->setaGrade(Eixo::Esquerdo, marcado);
    ChartJuncao->setaGrade(Eixo::Direito, marcado);
    ChartJuncao->redesenha();
}

bool TFormJuncao::Grava_Arquivo(const QString& caminho) {
    QGuardaCursor cursor;
    // Stores the result, so a failed write keeps the close prompt.
    Gravado_ = GravaArquivoDjn(juncao_, caminho.toStdString());
    return Gravado_;
}

PedidoArquivo TFormJuncao::SaveDialogJuncao() const {
    // The dialog title, the ".djn" filter, the "djn" extension and the window title as the
    // suggested name.
    return {TextoQ(kTituloSalvar), TextoQ(kFiltroDjn), QStringLiteral("djn"), windowTitle(), true};
}

bool TFormJuncao::Salva() {
    const auto arquivo = PedeArquivo(this, SaveDialogJuncao());
    // A cancelled dialog gives false without writing.
    return arquivo && Grava_Arquivo(arquivo->caminho);
}

void TFormJuncao::ZoomIn() {
    // A factor of 1.25 shows 80% of the current time span; ZoomOut's 0.8 shows 125%.
    ChartJuncao->zoomTempo(kFatorZoomMais);
}

void TFormJuncao::ZoomOut() {
    ChartJuncao->zoomTempo(1 / kFatorZoomMais);
}

// Back to the view the junction was built with, whatever mix of zooms led here.
void TFormJuncao::UndoZoom() {
    QGuardaCursor cursor;
    // Clears the chart's zoom history, then returns every axis to automatic before the value axes
    // are fixed again.
    ChartJuncao->desfazTodoZoom();
    for (Eixo e : {Eixo::Inferior, Eixo::Esquerdo, Eixo::Direito})
        ChartJuncao->setaAutomatico(e, true);
    DefineLimites();
    // Resets the bottom axis and the recorded times as a chart-driven undo does.
    ChartJuncaoUndoZoom();
}

bool TFormJuncao::PrintGrafico(QPrinter& impressora) {
    QGuardaCursor cursor;
    QCustomPlot* plot = ChartJuncao->plot();
    std::array<QPen, kEstilosImpressao.size()> canetas;
    // Starts at 1: the time base has no pen to restyle.
    for (size_t i = 1; i < kEstilosImpressao.size(); ++i) {
        QCPGraph* g = plot->graph(static_cast<int>(i));
        // Screen pens are saved so they can be put back after printing.
        canetas[i] = g->pen();
        QPen caneta = g->pen();
        caneta.setStyle(kEstilosImpressao[i].estilo);
        caneta.setWidth(kEstilosImpressao[i].largura);
        g->setPen(caneta);
    }
    const bool impresso = ChartJuncao->imprime(impressora);
    for (size_t i = 1; i < kEstilosImpressao.size(); ++i)
        plot->graph(static_cast<int>(i))->setPen(canetas[i]);
    // Redrawn with the screen pens restored.
    ChartJuncao->redesenha();
    return impresso;
}

void TFormJuncao::CopyToClipboard() {
    QGuardaCursor cursor;
    QGuiApplication::clipboard()->setPixmap(ChartJuncao->paraBitmap());
}

void TFormJuncao::FormActivate() {
    ChartJuncao->repinta();
    // After a full repaint no cross is on screen.
    CruzX_ = -1;
}

void TFormJuncao::FormDeactivate() {
    // Losing focus repaints and forgets the cross, just as activation does.
    FormActivate();
}

void TFormJuncao::ChartJuncaoMouseMove(int x, int y) {
    // Set by undo zoom: a redraw is owed before any cross is drawn again.
    if (CruzX_ == -2) {
        ChartJuncao->redesenha();
        CruzX_ = -1;
    }
    // A cross is drawn at the old position; it is removed before the new one.
    if (CruzX_ != -1) {
        ChartJuncao->escondeCruz();
        CruzX_ = -1;
    }
    // Outside the plot area the cross stays hidden, the label keeps its last time, and CruzX_
    // stays -1.
    if (!ChartJuncao->areaPlotagem().contains(x, y)) return;
    if (CruzAtiva_) ChartJuncao->moveCruz(QPointF(x, y));
    // Recorded even with the cross off, so the next move still hides whatever is drawn.
    CruzX_ = x;
    CruzY_ = y;
    Label1->setText(
        TextoQ(kData) +
        QString::fromStdString(FormataDataHora(
            kFormatoDataHora, ChartJuncao->pixelParaValor(Eixo::Inferior, x), FormatoArquivo())));
}

// The time under the pointer as the bottom axis writes it, so in whole seconds; `atual` when
// it cannot be read.
DataHora TFormJuncao::TempoNoPixel(int x, DataHora atual) const {
    const FormatoPrograma formato = FormatoArquivo();
    const std::string texto =
        FormataDataHora(kFormatoDataHora, ChartJuncao->pixelParaValor(Eixo::Inferior, x), formato);
    // Reading back the shown text makes a drag's start and end match the times the label displays.
    // Unreadable text keeps the previous value.
    return TextoParaDataHora(texto, formato).value_or(atual);
}

void TFormJuncao::ChartJuncaoMouseDown(int x) {
    TempoInicial_ = TempoNoPixel(x, TempoInicial_);
}

void TFormJuncao::ChartJuncaoMouseUp(int x) {
    TempoFinal_ = TempoNoPixel(x, TempoFinal_);
}

void TFormJuncao::ChartJuncaoZoom() {
    CruzX_ = -1;
    // Applies the times recorded at press and release as the bottom axis limits.
    ChartJuncao->setaLimites(Eixo::Inferior, TempoInicial_, TempoFinal_);
    ChartJuncao->redesenha();
}

void TFormJuncao::ChartJuncaoUndoZoom() {
    ChartJuncao->setaAutomatico(Eixo::Inferior, true);
    ChartJuncao->redesenha();
    TempoInicial_ = ChartJuncao->minimo(Eixo::Inferior);
    TempoFinal_ = ChartJuncao->maximo(Eixo::Inferior);
    // Tells the next mouse move to redraw once before showing the cross.
    CruzX_ = -2;
}

void TFormJuncao::closeEvent(QCloseEvent* evento) {
    if (!Gravado_) {
        const Resposta resposta =
            Mensagem(Texto(kDesejaSalvar), Icone::Pergunta, Botoes::SimNaoCancela);
        // Cancel keeps the window open and unsaved.
        if (resposta == Resposta::Cancela) {
            evento->ignore();
            return;
        }
        // Yes keeps the junction until it is in a file: a cancelled dialog or a failed write
        // leaves the window open and unsaved.
        SalvamentoFalhou_ = resposta == Resposta::Sim && !Salva();
        // No leaves the window to close unsaved; a failed Yes ignores the close.
        if (SalvamentoFalhou_) {
            evento->ignore();
            return;
        }
    }
    evento->accept();
}

void TFormJuncao::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // A resize moves the plot area, so the old cross position no longer matches.
    ChartJuncao->escondeCruz();
    CruzX_ = -1;
}

}  // namespace dativa
