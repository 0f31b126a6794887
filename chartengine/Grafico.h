// The chart widget of the chart, junction and monitor windows: time-line series on a
// QCustomPlot, four axes with automatic or fixed limits, drag zoom with undo, a cross-hair
// that moves without redrawing the chart, mouse-wheel zoom of the time axis, bitmap copy and
// landscape printing.
//
// Horizontal values (bottom and top axes) are date-times, days since 30/12/1899; vertical
// values are engineering values. Pixel conversions are valid after the first replot.
#pragma once

#include <qcustomplot.h>

#include <QPen>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "FormatoData.h"
#include "PlotComCruz.h"

namespace dativa {

enum class Eixo { Esquerdo, Direito, Inferior, Superior };

class Grafico : public QWidget {
    Q_OBJECT

public:
    explicit Grafico(QWidget* parent = nullptr);

    // For styling beyond what is offered here (fonts, backgrounds, legend placement).
    QCustomPlot* plot() const { return plot_; }
    void redesenha();
    // The widget painted again from what is drawn, the cross-hair gone: nothing is redrawn.
    void repinta();

    // Series. An index stays valid until a series before it is removed.
    int adicionaSerie(const QString& titulo, const QColor& cor, Eixo eixoValores = Eixo::Esquerdo,
                      Eixo eixoTempo = Eixo::Inferior);
    void removeSerie(int serie);
    int numSeries() const { return static_cast<int>(series_.size()); }
    // False, and nothing changed, when the lengths differ or the index is not a series.
    bool setaDados(int serie, const std::vector<DataHora>& momentos,
                   const std::vector<double>& valores);
    int numPontos(int serie) const;
    void setaTituloSerie(int serie, const QString& titulo);
    void setaCorSerie(int serie, const QColor& cor);
    void setaSerieVisivel(int serie, bool visivel);
    bool serieVisivel(int serie) const;
    void setaSerieNaLegenda(int serie, bool naLegenda);
    void setaTracejada(int serie, bool tracejada);
    // The series' line breaks at each of these times, the middles of its gaps (ascending);
    // none draws every line.
    void setaLacunas(int serie, const std::vector<DataHora>& meios);
    // A highlighted series: a wider line, and a disc of `disco` pixels at each point (none for 0).
    void setaDestaque(int serie, double largura, double disco);

    // Bottom axis labels: date-times in a program format ("dd/mm/yyyy hh:nn:ss"), or times on
    // round steps chosen from the span in view, as many as fit the axis without touching, the
    // date shown where it changes; redone at every redraw and for every printed page.
    void setaFormatoDataHora(const std::string& formato);
    void setaRotulosTempo();

    // Axes. Limits of the bottom and top axes are date-times. A limit is refused (false,
    // nothing changed) when it would leave the minimum at or above the maximum.
    void setaAutomatico(Eixo eixo, bool automatico);
    bool automatico(Eixo eixo) const { return automatico_[indice(eixo)]; }
    bool setaLimites(Eixo eixo, double minimo, double maximo);
    bool setaMinimo(Eixo eixo, double minimo);
    bool setaMaximo(Eixo eixo, double maximo);
    double minimo(Eixo eixo) const;
    double maximo(Eixo eixo) const;
    // `casasPelaFaixa`: a range too narrow for the mask's decimals gets the decimals its steps
    // need, so that any range has labelled grid lines.
    void setaFormatoNumero(Eixo eixo, const std::string& mascara, bool casasPelaFaixa = false);
    void setaTituloEixo(Eixo eixo, const QString& titulo);
    void setaGrade(Eixo eixo, bool visivel);
    void setaEixoVisivel(Eixo eixo, bool visivel);
    bool eixoVisivel(Eixo eixo) const;
    // Automatic axes take their series' range now, without waiting for the next redraw.
    void ajustaAutomaticos();

    // Blank space around the chart, in percent of the widget's width (left, right) and height.
    void setaMargens(int esquerda, int topo, int direita, int base);
    void setaLegendaVisivel(bool visivel);
    // The legend in a row of its own above the plotting rectangle, so that it never covers a
    // curve, centred, its entries wrapping into as many rows as the width needs. `reserva`
    // stays free at both ends of the row (a control laid over the chart's corner).
    void setaLegendaAcima(QSize reserva);
    void setaTituloGrafico(const QString& titulo);

    // Zoom. A drag toward the lower right over more than 16 pixels each way zooms into the
    // rectangle; a drag toward the upper left undoes one step. Every zoom saves the view.
    void setaZoomArrasto(bool ativo);
    bool zoomPor(double fator);  // > 1 closer, < 1 farther, around the centre
    // The time axis alone, around the centre of the view or the time under a pixel of it; the
    // mouse wheel over the plotting area does the latter, one step a notch, in any state.
    bool zoomTempo(double fator);
    bool zoomTempoEm(double fator, double pixel);
    bool desfazZoom();      // one step back; false when there is none
    void desfazTodoZoom();  // back to the view before the first zoom
    bool temZoom() const { return !vistas_.empty(); }

    double pixelParaValor(Eixo eixo, double pixel) const;
    double valorParaPixel(Eixo eixo, double valor) const;
    QRect areaPlotagem() const;

    // Cross-hair over the plotting rectangle; hidden outside it and by every full replot. Its
    // pen is drawn over a darker outline, so that it shows on white and on the series alike.
    // Moving it repaints the strips under its lines and redraws nothing of the chart; it is
    // never in a bitmap or on paper.
    void setaCanetaCruz(const QPen& caneta);
    void moveCruz(const QPointF& ponto);
    void escondeCruz();
    bool cruzVisivel() const;
    // The top axis title; its layer alone is redrawn when `redesenhar`.
    void setaTituloSuperior(const QString& titulo, bool redesenhar);

    QPixmap paraBitmap();
    // At another size, in pixels, drawn `escala` times finer; the widget keeps its own size.
    QPixmap paraBitmap(const QSize& tamanho, double escala);
    // One landscape page; the printer's orientation is restored. False when the printer
    // cannot be opened.
    bool imprime(QPrinter& impressora);

    // Full redraws since the widget was made (benchmarks and tests follow the cost with it).
    int redesenhos() const { return redesenhos_; }

signals:
    // `arrastado`: a zoom rectangle was dragged; otherwise a zoom by a factor (wheel, steps).
    void zoomAplicado(bool arrastado);
    void zoomDesfeito();
    // The value axes were dragged with the right button (panning is vertical only).
    void deslocado();

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    struct Vista {
        std::array<QCPRange, 4> faixas;
        std::array<bool, 4> automaticos;
    };
    static int indice(Eixo eixo) { return static_cast<int>(eixo); }
    static bool eixoDeTempo(Eixo eixo) { return eixo == Eixo::Inferior || eixo == Eixo::Superior; }
    QCPAxis* eixo(Eixo e) const;
    QCPGraph* serie(int indice) const;
    Vista vistaAtual() const;
    void restaura(const Vista& vista);
    void antesDeRedesenhar();
    void quebraLegenda();
    bool ampliaTempo(double fator, double chaveCentro);
    void rodaRoda(QWheelEvent* evento);
    void inicioArrasto(QMouseEvent* evento);
    void fimArrasto(const QRect& retangulo, QMouseEvent* evento);
    void desloca(QMouseEvent* evento);

    PlotComCruz* plot_;
    QCPLayer* camadaSuperior_;
    QCPTextElement* titulo_ = nullptr;
    QCPLayoutGrid* linhaLegenda_ = nullptr;  // the legend between two blanks, once above the plot
    std::vector<QCPGraph*> series_;
    std::array<bool, 4> automatico_{true, true, true, true};
    std::array<int, 4> margens_{0, 0, 0, 0};
    std::vector<Vista> vistas_;
    QPoint inicioArrasto_;
    Vista vistaArrasto_;
    int restoRoda_ = 0;  // wheel turn short of a notch (touchpads send small steps)
    // Right-button drag: where it was last, and whether one is under way.
    QPoint deslocamento_;
    bool deslocando_ = false;
    int redesenhos_ = 0;
};

}  // namespace dativa
