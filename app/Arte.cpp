/*
 * Paints the product picture and the program icon with QPainter. Both use Curva, a 201-point
 * polyline made of two summed sines and scaled into a given rectangle. FiguraProduto fills a
 * gradient, draws an 8 × 4 grid and then the curve. IconePrograma paints the same curve on a
 * rounded square at 16, 32 and 64 pixels and puts all three sizes into one QIcon.
 */
#include "Arte.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace dativa {

namespace {

// A day of readings as a logger would see them: a slow wave with a little ripple.
QPainterPath Curva(const QRectF& area) {
    QPainterPath p;
    for (int i = 0; i <= 200; ++i) {
        const double x = i / 200.0;
        // y stays within 0.5 ± (0.28 + 0.05), that is 0.17 to 0.83, so the curve never touches the
        // area's edges.
        const double y =
            0.5 + 0.28 * std::sin(x * 2 * M_PI * 1.3 + 0.6) + 0.05 * std::sin(x * 2 * M_PI * 9);
        // The area's bottom minus y·height puts y = 0 at the bottom, because screen y grows
        // downward.
        const QPointF ponto(area.left() + x * area.width(), area.bottom() - y * area.height());
        if (i == 0)
            p.moveTo(ponto);
        else
            p.lineTo(ponto);
    }
    return p;
}

}  // namespace

QPixmap FiguraProduto(const QSize& tamanho) {
    QPixmap figura(tamanho);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, tamanho.width(), tamanho.height());
    fundo.setColorAt(0, QColor(10, 38, 82));
    fundo.setColorAt(1, QColor(18, 92, 130));
    // A new QPixmap's contents are undefined; the gradient covers the whole rectangle, so every
    // pixel is set.
    p.fillRect(figura.rect(), fundo);
    const QRectF area(tamanho.width() * 0.08, tamanho.height() * 0.42, tamanho.width() * 0.84,
                      tamanho.height() * 0.38);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    // Nine vertical lines at multiples of width/8 bound eight columns; the five horizontal lines
    // below bound four rows.
    for (int i = 0; i <= 8; ++i) {
        const double x = area.left() + i * area.width() / 8;
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (int i = 0; i <= 4; ++i) {
        const double y = area.top() + i * area.height() / 4;
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    p.setPen(QPen(QColor(255, 196, 60), 3));
    p.drawPath(Curva(area));
    return figura;
}

QIcon IconePrograma() {
    QIcon icone;
    for (int lado : {16, 32, 64}) {
        QPixmap pm(lado, lado);
        // A transparent fill lets the background show through at the rounded corners.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(18, 70, 120));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
        // lado/12 is 1.33 at 16 pixels, so the 1.5 floor applies there; at 64 pixels the pen is
        // 5.33 wide.
        p.setPen(QPen(QColor(255, 196, 60), std::max(1.5, lado / 12.0)));
        p.drawPath(Curva(QRectF(lado * 0.12, lado * 0.15, lado * 0.76, lado * 0.7)));
        icone.addPixmap(pm);
    }
    return icone;
}

}  // namespace dativa
