#include "PlotComCruz.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>

namespace dativa {

PlotComCruz::PlotComCruz(QWidget* parent) : QCustomPlot(parent) {
    // QCustomPlot queues a replot when it is made, which would come after the chart has been
    // drawn at its size and with its data, and draw it all a second time.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

void PlotComCruz::setaCanetas(const QPen& caneta, const QPen& contorno) {
    const QRegion antes = visivel_ ? regiaoCruz() : QRegion();  // wider pens may be narrowed
    caneta_ = caneta;
    contorno_ = contorno;
    if (visivel_) update(antes | regiaoCruz());
}

void PlotComCruz::moveCruz(QPoint ponto, const QRect& area) {
    QRegion sujo = visivel_ ? regiaoCruz() : QRegion();
    ponto_ = ponto;
    area_ = area;
    visivel_ = true;
    update(sujo | regiaoCruz());
}

void PlotComCruz::escondeCruz() {
    if (!visivel_) return;
    visivel_ = false;
    update(regiaoCruz());
}

// The two strips the lines and their outlines cover, with a pixel to spare each side.
QRegion PlotComCruz::regiaoCruz() const {
    const int meia = std::max(caneta_.width(), contorno_.width()) / 2 + 1;
    QRegion r(QRect(ponto_.x() - meia, area_.top(), 2 * meia + 1, area_.height()));
    r |= QRect(area_.left(), ponto_.y() - meia, area_.width(), 2 * meia + 1);
    return r & area_;
}

void PlotComCruz::paintEvent(QPaintEvent* evento) {
    QCustomPlot::paintEvent(evento);
    if (!visivel_) return;
    QPainter pintor(this);
    pintor.setClipRect(area_);
    const QLine vertical(ponto_.x(), area_.top(), ponto_.x(), area_.bottom());
    const QLine horizontal(area_.left(), ponto_.y(), area_.right(), ponto_.y());
    for (const QPen& caneta : {contorno_, caneta_}) {
        pintor.setPen(caneta);
        pintor.drawLine(vertical);
        pintor.drawLine(horizontal);
    }
}

}  // namespace dativa
