// A QCustomPlot with a cross-hair painted over its buffers when the widget paints. Moving the
// cross repaints the strips under the old and the new lines only: no layer is redrawn, and no
// buffer of the plot's size is cleared or blended whole. It is drawn once when first shown.
#pragma once

#include <qcustomplot.h>

#include <QPen>
#include <QPoint>
#include <QRect>
#include <QRegion>

namespace dativa {

class PlotComCruz : public QCustomPlot {
public:
    explicit PlotComCruz(QWidget* parent = nullptr);

    // The pen's lines are drawn over outlines of `contorno`, so that the cross shows on white
    // and on the series alike.
    void setaCanetas(const QPen& caneta, const QPen& contorno);
    // The cross through `ponto`, spanning `area` and clipped to it.
    void moveCruz(QPoint ponto, const QRect& area);
    void escondeCruz();
    bool cruzVisivel() const { return visivel_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QRegion regiaoCruz() const;

    QPen caneta_, contorno_;
    QPoint ponto_;
    QRect area_;
    bool visivel_ = false;
};

}  // namespace dativa
