/*
 * Implements the chart widget over a PlotComCruz child. The plot owns the graphs, and series_
 * keeps their order so that an index names a series. automatico_ holds one flag per axis, and
 * antesDeRedesenhar uses those flags on every replot to rescale the axes that are still automatic.
 * Each zoom (factor, wheel or drag) first pushes the whole view, four ranges and four flags, onto
 * vistas_, and undo pops it back. Time axes hold the plot's keys, so every date-time crossing the
 * interface goes through ChaveDeData or DataDeChave.
 */
#include "Grafico.h"

#include <QPrinter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "Marcadores.h"
#include "SerieLacunas.h"

namespace dativa {

namespace {
// Smallest drag, in pixels each way, that counts as a zoom rectangle.
constexpr int kArrastoMinimo = 16;
// One notch of the mouse wheel (Qt's 120 eighths of a degree) zooms the time axis this much.
constexpr int kEntalheRoda = 120;
// Each notch scales the time span by 1/1.25. Two notches forward give a factor of 1.5625, so the
// span shrinks to 64%.
constexpr double kFatorRoda = 1.25;
}  // namespace

Grafico::Grafico(QWidget* parent) : QWidget(parent), plot_(new PlotComCruz(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plot_);

    plot_->setNoAntialiasingOnDrag(true);
    plot_->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new MarcadorDataHora("dd/mm/yyyy")));
    plot_->xAxis2->setTicker(QSharedPointer<QCPAxisTicker>(new MarcadorDataHora("dd/mm/yyyy")));
    plot_->yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new MarcadorNumerico("####0")));
    plot_->yAxis2->setTicker(QSharedPointer<QCPAxisTicker>(new MarcadorNumerico("####0")));
    // Until data or limits arrive, the bottom axis spans one day from date-time 0.
    plot_->xAxis->setRange(ChaveDeData(0.0), ChaveDeData(1.0));
    // The top axis carries a title only (a formula's result), never tick labels.
    plot_->xAxis2->setTicks(false);
    plot_->xAxis2->setTickLabels(false);

    // The top axis (a formula's result as its title) and the drag-zoom rectangle live on the
    // plot's overlay layer, which has a paint buffer of its own: retitling the axis or dragging
    // the rectangle repaints that layer only.
    camadaSuperior_ = plot_->layer("overlay");
    camadaSuperior_->setMode(QCPLayer::lmBuffered);
    plot_->xAxis2->setLayer(camadaSuperior_);
    setaCanetaCruz(QPen(QColor(255, 255, 0), 1, Qt::SolidLine));

    connect(plot_, &QCustomPlot::beforeReplot, this, &Grafico::antesDeRedesenhar);
    connect(plot_->selectionRect(), &QCPSelectionRect::started, this, &Grafico::inicioArrasto);
    connect(plot_->selectionRect(), &QCPSelectionRect::accepted, this, &Grafico::fimArrasto);
    connect(plot_, &QCustomPlot::mouseWheel, this, &Grafico::rodaRoda);
    connect(plot_, &QCustomPlot::mouseMove, this, &Grafico::desloca);
    // Any button release ends a pan, so a later move with the right button held does nothing until
    // a new press.
    connect(plot_, &QCustomPlot::mouseRelease, this, [this] { deslocando_ = false; });
    // srmCustom makes the selection rectangle report its start and end without zooming by itself;
    // fimArrasto decides what the drag means.
    setaZoomArrasto(true);
}

void Grafico::redesenha() {
    plot_->replot();
}

// update() paints the plot's existing buffers again. Hiding the cross first keeps its last
// position out of the repaint.
void Grafico::repinta() {
    plot_->escondeCruz();
    plot_->update();
}

QCPAxis* Grafico::eixo(Eixo e) const {
    switch (e) {
        case Eixo::Esquerdo:
            return plot_->yAxis;
        case Eixo::Direito:
            return plot_->yAxis2;
        case Eixo::Inferior:
            return plot_->xAxis;
        case Eixo::Superior:
            return plot_->xAxis2;
    }
    // Reached only for a value outside the four enumerators.
    return plot_->yAxis;
}

QCPGraph* Grafico::serie(int i) const {
    return i >= 0 && i < numSeries() ? series_[static_cast<size_t>(i)] : nullptr;
}

int Grafico::adicionaSerie(const QString& titulo, const QColor& cor, Eixo eixoValores,
                           Eixo eixoTempo) {
    // A value axis must be vertical and a time axis horizontal. A wrong choice falls back to the
    // left or the bottom axis.
    if (eixoDeTempo(eixoValores)) eixoValores = Eixo::Esquerdo;
    if (!eixoDeTempo(eixoTempo)) eixoTempo = Eixo::Inferior;
    QCPGraph* g = new SerieLacunas(eixo(eixoTempo), eixo(eixoValores));  // the plot owns it
    g->setName(titulo);
    g->setPen(QPen(cor, 1));
    g->setAdaptiveSampling(true);
    series_.push_back(g);
    // The index is the position in series_, so removing an earlier series shifts it down by one.
    return numSeries() - 1;
}

void Grafico::removeSerie(int i) {
    if (QCPGraph* g = serie(i)) {
        // removeGraph deletes the graph. Erasing the pointer afterwards keeps series_ in step with
        // the plot.
        plot_->removeGraph(g);
        series_.erase(series_.begin() + i);
    }
}

bool Grafico::setaDados(int i, const std::vector<DataHora>& momentos,
                        const std::vector<double>& valores) {
    QCPGraph* g = serie(i);
    if (!g || momentos.size() != valores.size()) return false;
    QVector<QCPGraphData> pontos(static_cast<qsizetype>(momentos.size()));
    for (size_t j = 0; j < momentos.size(); ++j)
        pontos[static_cast<qsizetype>(j)] = QCPGraphData(ChaveDeData(momentos[j]), valores[j]);
    // Tells the container whether it still has to sort the points. Equal times count as ordered.
    const bool ordenados = std::is_sorted(momentos.begin(), momentos.end());
    g->data()->set(pontos, ordenados);
    return true;
}

int Grafico::numPontos(int i) const {
    const QCPGraph* g = serie(i);
    return g ? g->dataCount() : 0;
}

void Grafico::setaTituloSerie(int i, const QString& titulo) {
    if (QCPGraph* g = serie(i)) g->setName(titulo);
}

void Grafico::setaCorSerie(int i, const QColor& cor) {
    if (QCPGraph* g = serie(i)) {
        // Only the colour changes; width and dash style stay as set.
        QPen caneta = g->pen();
        caneta.setColor(cor);
        g->setPen(caneta);
    }
}

void Grafico::setaSerieVisivel(int i, bool visivel) {
    if (QCPGraph* g = serie(i)) g->setVisible(visivel);
}

bool Grafico::serieVisivel(int i) const {
    const QCPGraph* g = serie(i);
    return g && g->visible();
}

void Grafico::setaSerieNaLegenda(int i, bool naLegenda) {
    if (QCPGraph* g = serie(i)) {
        if (naLegenda)
            g->addToLegend();
        else
            g->removeFromLegend();
    }
}

void Grafico::setaTracejada(int i, bool tracejada) {
    if (QCPGraph* g = serie(i)) {
        QPen caneta = g->pen();
        caneta.setStyle(tracejada ? Qt::DashLine : Qt::SolidLine);
        g->setPen(caneta);
    }
}

void Grafico::setaLacunas(int i, const std::vector<DataHora>& meios) {
    // Every series made by adicionaSerie is a SerieLacunas. The cast yields null for anything else
    // and for a bad index.
    if (auto* g = dynamic_cast<SerieLacunas*>(serie(i))) {
        std::vector<double> chaves(meios.size());
        std::transform(meios.begin(), meios.end(), chaves.begin(), ChaveDeData);
        g->setaMeiosLacunas(std::move(chaves));
    }
}

void Grafico::setaDestaque(int i, double largura, double disco) {
    if (QCPGraph* g = serie(i)) {
        QPen caneta = g->pen();
        caneta.setWidthF(largura);
        g->setPen(caneta);
        // A positive disc size adds a dot at every point; 0 or less removes the dots.
        g->setScatterStyle(disco > 0 ? QCPScatterStyle(QCPScatterStyle::ssDisc, disco)
                                     : QCPScatterStyle(QCPScatterStyle::ssNone));
    }
}

void Grafico::setaFormatoDataHora(const std::string& formato) {
    plot_->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new MarcadorDataHora(formato)));
}

void Grafico::setaRotulosTempo() {
    // The ticker gets the bottom axis itself, not a fixed format.
    plot_->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new MarcadorTempo(plot_->xAxis)));
}

void Grafico::setaAutomatico(Eixo e, bool automatico) {
    // Only the flag changes; the axis follows it at the next replot or ajustaAutomaticos.
    automatico_[indice(e)] = automatico;
}

bool Grafico::setaLimites(Eixo e, double minimo, double maximo) {
    // The !(minimo < maximo) test also rejects equal limits. Time limits are converted to keys
    // before QCPRange::validRange checks the span the plot can hold. Fixing limits turns the
    // axis's automatic mode off.
    if (!std::isfinite(minimo) || !std::isfinite(maximo) || !(minimo < maximo)) return false;
    if (eixoDeTempo(e)) {
        minimo = ChaveDeData(minimo);
        maximo = ChaveDeData(maximo);
    }
    if (!QCPRange::validRange(minimo, maximo)) return false;
    eixo(e)->setRange(minimo, maximo);
    automatico_[indice(e)] = false;
    return true;
}

bool Grafico::setaMinimo(Eixo e, double valor) {
    // Pairs the new value with the current maximum, so it is refused when it is not below it. On a
    // 0..100 axis, setaMinimo(150) returns false and changes nothing.
    return setaLimites(e, valor, maximo(e));
}

bool Grafico::setaMaximo(Eixo e, double valor) {
    return setaLimites(e, minimo(e), valor);
}

double Grafico::minimo(Eixo e) const {
    const double v = eixo(e)->range().lower;
    return eixoDeTempo(e) ? DataDeChave(v) : v;
}

double Grafico::maximo(Eixo e) const {
    const double v = eixo(e)->range().upper;
    return eixoDeTempo(e) ? DataDeChave(v) : v;
}

void Grafico::setaFormatoNumero(Eixo e, const std::string& mascara, bool casasPelaFaixa) {
    eixo(e)->setTicker(
        QSharedPointer<QCPAxisTicker>(new MarcadorNumerico(mascara, casasPelaFaixa)));
}

void Grafico::setaTituloEixo(Eixo e, const QString& titulo) {
    eixo(e)->setLabel(titulo);
}

void Grafico::setaGrade(Eixo e, bool visivel) {
    eixo(e)->grid()->setVisible(visivel);
}

void Grafico::setaEixoVisivel(Eixo e, bool visivel) {
    eixo(e)->setVisible(visivel);
}

bool Grafico::eixoVisivel(Eixo e) const {
    return eixo(e)->visible();
}

void Grafico::ajustaAutomaticos() {
    // rescale(true) fits each automatic axis to its visible plottables only.
    for (Eixo e : {Eixo::Esquerdo, Eixo::Direito, Eixo::Inferior, Eixo::Superior})
        if (automatico_[indice(e)]) eixo(e)->rescale(true);
}

void Grafico::setaMargens(int esquerda, int topo, int direita, int base) {
    // Each margin is kept between 0 and 45 percent, so left plus right never exceeds 90% of the
    // width. For example, 60 becomes 45.
    margens_ = {std::clamp(esquerda, 0, 45), std::clamp(topo, 0, 45), std::clamp(direita, 0, 45),
                std::clamp(base, 0, 45)};
}

void Grafico::setaLegendaVisivel(bool visivel) {
    plot_->legend->setVisible(visivel);
}

void Grafico::setaLegendaAcima(QSize reserva) {
    QCPLayoutGrid* layout = plot_->plotLayout();
    // The first call moves the legend out of the axis rectangle into a new row above it: blank,
    // legend, blank. Later calls only change the size reserved at each end.
    if (!linhaLegenda_) {
        plot_->axisRect()->insetLayout()->take(plot_->legend);
        int linha = 0;
        // Finds the axis rectangle's row, which is row 1 once a chart title sits in row 0.
        while (linha < layout->rowCount() && layout->element(linha, 0) != plot_->axisRect())
            ++linha;
        layout->insertRow(linha);
        linhaLegenda_ = new QCPLayoutGrid;
        layout->addElement(linha, 0, linhaLegenda_);
        layout->setRowStretchFactor(linha, 0.001);  // as tall as the legend, no more
        linhaLegenda_->addElement(0, 0, new QCPLayoutElement(plot_));
        linhaLegenda_->addElement(0, 1, plot_->legend);
        linhaLegenda_->addElement(0, 2, new QCPLayoutElement(plot_));
        // The legend column's tiny stretch leaves the extra width to the two blanks, which centres
        // the legend.
        linhaLegenda_->setColumnStretchFactor(1, 0.001);
    }
    for (int coluna : {0, 2})
        linhaLegenda_->element(0, coluna)->setMinimumSize(reserva);
}

// As many legend entries side by side as the row holds beside its reserves.
void Grafico::quebraLegenda() {
    // Needs linhaLegenda_, which antesDeRedesenhar checks before calling. Entries are sized to the
    // widest visible one; the starting value of 1 keeps the divisor above zero.
    QCPLegend* legenda = plot_->legend;
    int entrada = 1;
    // Cells a wrapped legend leaves empty hold no item.
    for (int i = 0; i < legenda->itemCount(); ++i)
        if (const QCPAbstractLegendItem* item = legenda->item(i); item && item->visible())
            entrada = std::max(entrada, item->minimumOuterSizeHint().width());
    const QMargins margens = plot_->plotLayout()->margins();
    // Both reserves have the same width (setaLegendaAcima sets them together), so the first is
    // counted twice.
    const int livre = plot_->viewport().width() - margens.left() - margens.right() -
                      2 * linhaLegenda_->element(0, 0)->minimumSize().width() -
                      legenda->margins().left() - legenda->margins().right();
    // n columns need n widths plus n-1 spacings. With 500 pixels free, spacing 8 and entries of
    // 120: 508/128 gives 3 columns, since 4 would need 504.
    const int colunas =
        std::max(1, (livre + legenda->columnSpacing()) / (entrada + legenda->columnSpacing()));
    // Re-wraps only on a change. The fill order call with its second argument true lays the
    // existing items out again in the new columns.
    if (colunas != legenda->wrap()) {
        legenda->setWrap(colunas);
        legenda->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
    }
}

void Grafico::setaTituloGrafico(const QString& titulo) {
    if (titulo.isEmpty()) {
        if (titulo_) {
            plot_->plotLayout()->remove(titulo_);
            // simplify removes the row the title left empty.
            plot_->plotLayout()->simplify();
            titulo_ = nullptr;
        }
        return;
    }
    if (!titulo_) {
        plot_->plotLayout()->insertRow(0);
        titulo_ = new QCPTextElement(plot_, titulo);
        plot_->plotLayout()->addElement(0, 0, titulo_);
    }
    titulo_->setText(titulo);
}

// Runs before every full replot: automatic axes follow their visible series, the margins follow
// the widget size, and the cross-hair goes, as a repaint always wipes it.
void Grafico::antesDeRedesenhar() {
    ++redesenhos_;
    ajustaAutomaticos();

    // Percentages become pixels of the plot's current size, truncated. For example, 5% of 800
    // pixels gives 40.
    plot_->plotLayout()->setMargins(
        QMargins(plot_->width() * margens_[0] / 100, plot_->height() * margens_[1] / 100,
                 plot_->width() * margens_[2] / 100, plot_->height() * margens_[3] / 100));
    if (linhaLegenda_) quebraLegenda();
    plot_->escondeCruz();
}

void Grafico::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // The cross's pixel position no longer fits the resized plot, so it goes.
    plot_->escondeCruz();
}

Grafico::Vista Grafico::vistaAtual() const {
    Vista v;
    for (Eixo e : {Eixo::Esquerdo, Eixo::Direito, Eixo::Inferior, Eixo::Superior}) {
        // Ranges are stored as the axes hold them, in keys on the time axes, so restaura needs no
        // conversion.
        v.faixas[indice(e)] = eixo(e)->range();
        v.automaticos[indice(e)] = automatico_[indice(e)];
    }
    return v;
}

void Grafico::restaura(const Vista& v) {
    for (Eixo e : {Eixo::Esquerdo, Eixo::Direito, Eixo::Inferior, Eixo::Superior}) {
        // Sets ranges and flags only; each caller replots.
        eixo(e)->setRange(v.faixas[indice(e)]);
        automatico_[indice(e)] = v.automaticos[indice(e)];
    }
}

void Grafico::setaZoomArrasto(bool ativo) {
    plot_->setSelectionRectMode(ativo ? QCP::srmCustom : QCP::srmNone);
}

bool Grafico::zoomPor(double fator) {
    if (!std::isfinite(fator) || fator <= 0.0) return false;
    const Vista antes = vistaAtual();
    // The top axis is left unscaled. A factor of 2 halves each span around its centre.
    for (Eixo e : {Eixo::Inferior, Eixo::Esquerdo, Eixo::Direito}) {
        QCPAxis* a = eixo(e);
        a->scaleRange(1.0 / fator, a->range().center());
        automatico_[indice(e)] = false;
    }
    vistas_.push_back(antes);
    plot_->replot();
    emit zoomAplicado(false);
    return true;
}

bool Grafico::zoomTempo(double fator) {
    return ampliaTempo(fator, plot_->xAxis->range().center());
}

bool Grafico::zoomTempoEm(double fator, double pixel) {
    return std::isfinite(pixel) && ampliaTempo(fator, plot_->xAxis->pixelToCoord(pixel));
}

bool Grafico::ampliaTempo(double fator, double chaveCentro) {
    if (!std::isfinite(fator) || fator <= 0.0 || !std::isfinite(chaveCentro)) return false;
    QCPRange faixa = plot_->xAxis->range();
    // The centre key keeps its place and the ends move toward it. The range 0..10 with centre 4
    // and factor 2 becomes 2..7.
    faixa.lower = chaveCentro + (faixa.lower - chaveCentro) / fator;
    faixa.upper = chaveCentro + (faixa.upper - chaveCentro) / fator;
    // A refused span pushes no view, so undo gets no empty step.
    if (!QCPRange::validRange(faixa)) return false;
    vistas_.push_back(vistaAtual());
    plot_->xAxis->setRange(faixa);
    automatico_[indice(Eixo::Inferior)] = false;
    plot_->replot();
    emit zoomAplicado(false);
    return true;
}

void Grafico::rodaRoda(QWheelEvent* evento) {
    if (!areaPlotagem().contains(evento->position().toPoint())) return;
    restoRoda_ += evento->angleDelta().y();
    // Integer division keeps any part short of a notch in restoRoda_. Touchpad steps of 40 give a
    // notch on the third one; -60 stays pending, and -120 zooms out by 0.8.
    const int entalhes = restoRoda_ / kEntalheRoda;
    if (entalhes == 0) return;
    restoRoda_ -= entalhes * kEntalheRoda;
    zoomTempoEm(std::pow(kFatorRoda, entalhes), evento->position().x());
}

bool Grafico::desfazZoom() {
    if (vistas_.empty()) return false;
    // Restores the most recent view; desfazTodoZoom goes to the oldest.
    restaura(vistas_.back());
    vistas_.pop_back();
    plot_->replot();
    emit zoomDesfeito();
    return true;
}

void Grafico::desfazTodoZoom() {
    if (vistas_.empty()) return;
    restaura(vistas_.front());
    vistas_.clear();
    plot_->replot();
    emit zoomDesfeito();
}

// The view is saved when the drag starts: by the time it ends the axes may have moved. Only
// the left button draws a zoom rectangle; the right one pans the value axes.
void Grafico::inicioArrasto(QMouseEvent* evento) {
    // Any other button cancels the rectangle. deslocando_ is set only here, so a pan starts only
    // from a press that the selection rectangle reports.
    if (evento->button() != Qt::LeftButton) {
        plot_->selectionRect()->cancel();
        deslocando_ = evento->button() == Qt::RightButton;
        deslocamento_ = evento->pos();
        return;
    }
    inicioArrasto_ = evento->pos();
    vistaArrasto_ = vistaAtual();
}

void Grafico::desloca(QMouseEvent* evento) {
    if (!deslocando_ || !(evento->buttons() & Qt::RightButton)) return;
    // Each move shifts by the distance since the previous move, not since the press.
    const int de = deslocamento_.y(), ate = evento->pos().y();
    deslocamento_ = evento->pos();
    if (de == ate) return;
    for (Eixo e : {Eixo::Esquerdo, Eixo::Direito}) {
        QCPAxis* a = eixo(e);
        // The coordinate difference between the old and new pixel, so the curves follow the mouse.
        // Dragging down raises both value ranges.
        a->moveRange(a->pixelToCoord(de) - a->pixelToCoord(ate));
        automatico_[indice(e)] = false;
    }
    // A queued replot merges a burst of mouse moves into one redraw.
    plot_->replot(QCustomPlot::rpQueuedReplot);
    emit deslocado();
}

void Grafico::fimArrasto(const QRect& retangulo, QMouseEvent* evento) {
    const QPoint deslocamento = evento->pos() - inicioArrasto_;
    // Both offsets must be positive and over the minimum, meaning a drag toward the lower right.
    // The view saved at the press, not the current one, becomes the undo step.
    if (deslocamento.x() > kArrastoMinimo && deslocamento.y() > kArrastoMinimo) {
        vistas_.push_back(vistaArrasto_);
        // The top axis is left out of the rectangle zoom.
        plot_->axisRect()->zoom(QRectF(retangulo), {plot_->xAxis, plot_->yAxis, plot_->yAxis2});
        for (Eixo e : {Eixo::Inferior, Eixo::Esquerdo, Eixo::Direito})
            automatico_[indice(e)] = false;
        plot_->replot();
        emit zoomAplicado(true);
    } else if (deslocamento.x() < 0 && deslocamento.y() < 0) {
        desfazZoom();
    }
}

double Grafico::pixelParaValor(Eixo e, double pixel) const {
    const double v = eixo(e)->pixelToCoord(pixel);
    return eixoDeTempo(e) ? DataDeChave(v) : v;
}

double Grafico::valorParaPixel(Eixo e, double valor) const {
    return eixo(e)->coordToPixel(eixoDeTempo(e) ? ChaveDeData(valor) : valor);
}

QRect Grafico::areaPlotagem() const {
    return plot_->axisRect()->rect();
}

void Grafico::setaCanetaCruz(const QPen& caneta) {
    QPen contorno = caneta;
    // The outline is darker and 2 pixels wider, so a 1-pixel cross gets one pixel of outline on
    // each side.
    contorno.setColor(caneta.color().darker(300));
    contorno.setWidth(caneta.width() + 2);
    plot_->setaCanetas(caneta, contorno);
}

void Grafico::moveCruz(const QPointF& ponto) {
    const QRect area = areaPlotagem();
    // Outside the plotting rectangle the cross hides instead of moving.
    if (!area.contains(ponto.toPoint()))
        plot_->escondeCruz();
    else
        plot_->moveCruz(ponto.toPoint(), area);
}

void Grafico::escondeCruz() {
    plot_->escondeCruz();
}

bool Grafico::cruzVisivel() const {
    return plot_->cruzVisivel();
}

void Grafico::setaTituloSuperior(const QString& titulo, bool redesenhar) {
    plot_->xAxis2->setLabel(titulo);
    // Only the buffered overlay layer is redrawn, so a retitle costs no full replot.
    if (redesenhar) camadaSuperior_->replot();
}

QPixmap Grafico::paraBitmap() {
    return plot_->toPixmap();
}

QPixmap Grafico::paraBitmap(const QSize& tamanho, double escala) {
    return plot_->toPixmap(tamanho.width(), tamanho.height(), escala);
}

bool Grafico::imprime(QPrinter& impressora) {
    const QPageLayout::Orientation antes = impressora.pageLayout().orientation();
    // Forced to landscape for this page. The old orientation is put back afterwards, whether or
    // not painting succeeded.
    impressora.setPageOrientation(QPageLayout::Landscape);
    QCPPainter pintor;
    bool impresso = pintor.begin(&impressora);
    if (impresso) {
        // Each setMode call adds one flag, giving vector output without cached pixmaps and with
        // pens scaled to the page.
        pintor.setMode(QCPPainter::pmVectorized);
        pintor.setMode(QCPPainter::pmNoCaching);
        pintor.setMode(QCPPainter::pmNonCosmetic);
        const QRect pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
        plot_->toPainter(&pintor, pagina.width(), pagina.height());
        // The result of ending the painter becomes the return value, so a failure while finishing
        // also reports false.
        impresso = pintor.end();
    }
    impressora.setPageOrientation(antes);
    return impresso;
}

}  // namespace dativa
