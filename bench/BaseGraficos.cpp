/*
 * Builds bare Qt and QCustomPlot counterparts of the chart window. AbreGraficoBase puts the
 * readings into one graph with a UTC date ticker, adds a cross-hair (four line items on the
 * overlay layer, or a PlotComCruz that paints its own), and sizes its MDI sub-window until the
 * plot matches the chart. AbreJanelasBase adds a list view over ListaBase and a read-only text
 * window. MoveCruzBase needs the GraficoBase that either opener returns, as it reaches the plot
 * and cross-hair through it.
 */
#include "BaseGraficos.h"

#include <qcustomplot.h>
#include <QAbstractListModel>
#include <QCoreApplication>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include "Exportacao.h"

namespace dativa::bancada {
namespace {

// Days since 30/12/1899 as QCustomPlot's seconds since 1970.
double Chave(double dia) {
    // 25569 days separate 30/12/1899 from 1970: 25570.5 becomes 129600 s.
    return (dia - 25569.0) * 86400.0;
}

// Holds a reference, so the COLETA must outlive the model and its list view.
class ListaBase : public QAbstractListModel {
public:
    explicit ListaBase(const COLETA& c) : c_(c) {}
    int rowCount(const QModelIndex& pai) const override {
        // A flat list: a valid parent has no rows.
        return pai.isValid() ? 0 : static_cast<int>(c_.Leituras.size());
    }
    QVariant data(const QModelIndex& i, int papel) const override {
        if (papel != Qt::DisplayRole) return {};
        // Each row's text is built from the readings only when the view asks for it.
        return QString::fromStdString(LinhaLeitura(c_, static_cast<size_t>(i.row())));
    }

private:
    const COLETA& c_;
};

// The cross-hair as line items on the plot's overlay layer, which is buffered already.
void CruzNaCamada(GraficoBase& g) {
    // Absolute positions make the coordinates pixels of the widget, which is what MoveCruzBase
    // passes.
    for (QCPItemLine*& linha : g.cruz) {
        linha = new QCPItemLine(g.plot);
        linha->setLayer(QStringLiteral("overlay"));
        linha->start->setType(QCPItemPosition::ptAbsolute);
        linha->end->setType(QCPItemPosition::ptAbsolute);
    }
    g.cruz[0]->setPen(QPen(QColor(85, 85, 0), 3));
    g.cruz[1]->setPen(QPen(QColor(85, 85, 0), 3));
    g.cruz[2]->setPen(QPen(QColor(255, 255, 0), 1));
    g.cruz[3]->setPen(QPen(QColor(255, 255, 0), 1));
}

}  // namespace

GraficoBase AbreGraficoBase(QMdiArea& mdi, const COLETA& c, QSize tamanho, bool cruzPintada) {
    GraficoBase g;
    if (cruzPintada) {
        g.cruzPintada = new PlotComCruz;  // the sub-window owns it
        g.cruzPintada->setaCanetas(QPen(QColor(255, 255, 0), 1), QPen(QColor(85, 85, 0), 3));
        g.plot = g.cruzPintada;
    } else {
        g.plot = new QCustomPlot;
    }
    QCPGraph* serie = g.plot->addGraph();
    serie->setPen(QPen(Qt::red, 1));
    // Lets QCustomPlot thin the 65536 points to what the pixels can show.
    serie->setAdaptiveSampling(true);
    QVector<QCPGraphData> pontos(static_cast<qsizetype>(c.Leituras.size()));
    for (size_t i = 0; i < c.Leituras.size(); ++i)
        pontos[static_cast<qsizetype>(i)] =
            QCPGraphData(Chave(c.Leituras[i].Momento), c.Leituras[i].Valor1);
    // The true tells QCustomPlot the keys already ascend, which holds because the moments are
    // taken in order.
    serie->data()->set(pontos, true);
    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    // UTC keeps the ticks on the stored dates, with no local offset added to Chave's seconds.
    ticker->setDateTimeSpec(Qt::UTC);
    ticker->setDateTimeFormat(QStringLiteral("dd/MM/yyyy"));
    g.plot->xAxis->setTicker(ticker);
    g.plot->rescaleAxes();
    if (!cruzPintada) CruzNaCamada(g);
    QMdiSubWindow* janela = mdi.addSubWindow(g.plot);
    janela->show();
    // The frame's margins are known once it is laid out: the plot gets the chart's own size,
    // so that both draw the same pixels.
    for (int i = 0; i < 3 && g.plot->size() != tamanho; ++i) {
        janela->resize(janela->size() - g.plot->size() + tamanho);
        // Delivers the pending resize so the loop's next size check sees it; three tries at most.
        QCoreApplication::sendPostedEvents();
    }
    return g;
}

GraficoBase AbreJanelasBase(QMdiArea& mdi, const COLETA& c, QSize tamanho) {
    GraficoBase g = AbreGraficoBase(mdi, c, tamanho);
    auto* lista = new QListView;
    lista->setUniformItemSizes(true);
    lista->setModel(new ListaBase(c));
    mdi.addSubWindow(lista)->show();
    auto* texto = new QPlainTextEdit;
    texto->setReadOnly(true);
    QString informacao;
    for (const std::string& linha : LinhasInformacao(c))
        informacao += QString::fromStdString(linha) + u'\n';
    texto->setPlainText(informacao);
    mdi.addSubWindow(texto)->show();
    return g;
}

void MoveCruzBase(GraficoBase& g, QPointF ponto) {
    const QRect area = g.plot->axisRect()->rect();
    if (g.cruzPintada) {
        g.cruzPintada->moveCruz(ponto.toPoint(), area);
        return;
    }
    // Each pair spans the axis rect: vertical at x, horizontal at y, outline and thin line sharing
    // the same coordinates.
    g.cruz[0]->start->setCoords(ponto.x(), area.top());
    g.cruz[0]->end->setCoords(ponto.x(), area.bottom());
    g.cruz[1]->start->setCoords(area.left(), ponto.y());
    g.cruz[1]->end->setCoords(area.right(), ponto.y());
    g.cruz[2]->start->setCoords(ponto.x(), area.top());
    g.cruz[2]->end->setCoords(ponto.x(), area.bottom());
    g.cruz[3]->start->setCoords(area.left(), ponto.y());
    g.cruz[3]->end->setCoords(area.right(), ponto.y());
    // Only the overlay layer is drawn again, so the graph's own buffer is not repainted.
    g.cruz[0]->layer()->replot();
}

}  // namespace dativa::bancada
