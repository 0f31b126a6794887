/*
 * Paints the two header-band pictures with plain QPainter shapes in the largest square that fits
 * the area, so they keep their proportions in any band. Both functions save and restore the
 * painter.
 */
#include "FigurasRelatorio.h"

#include <QPainter>
#include <algorithm>

namespace dativa {
namespace {

const QColor kMarrom(128, 0, 0);
const QColor kAzulPetroleo(0, 128, 128);

// The largest square centred in the area.
QRectF Quadrado(const QRectF& area) {
    const double lado = std::min(area.width(), area.height());
    QRectF q(0, 0, lado, lado);
    q.moveCenter(area.center());
    return q;
}

}  // namespace

void DesenhaFiguraDados(QPainter& p, const QRectF& area) {
    const QRectF q = Quadrado(area);
    // Pen and rows scale with the square: a 48-pixel square gets a 2-pixel pen and five rows of
    // 9.6 pixels.
    const double traco = q.width() / 24;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kMarrom, traco));
    p.setBrush(Qt::white);
    p.drawRect(q);
    const int linhas = 5;
    const double altura = q.height() / linhas;
    p.fillRect(QRectF(q.left(), q.top(), q.width(), altura), kMarrom);
    // Row 0 is the filled header, whose bottom edge is already the first row border, so the
    // separators start at row 2.
    for (int i = 2; i < linhas; ++i)
        p.drawLine(QPointF(q.left(), q.top() + i * altura),
                   QPointF(q.right(), q.top() + i * altura));
    for (double x : {q.left() + q.width() * 0.35, q.left() + q.width() * 0.68})
        p.drawLine(QPointF(x, q.top() + altura), QPointF(x, q.bottom()));
    p.restore();
}

void DesenhaFiguraInform(QPainter& p, const QRectF& area) {
    const QRectF q = Quadrado(area);
    // Sizes are in twelfths of the disc: the dot is centred 3 units down and the bar spans units 5
    // to 10.
    const double u = q.width() / 12;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kAzulPetroleo);
    p.drawEllipse(q);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(q.center().x(), q.top() + 3 * u), 1.1 * u, 1.1 * u);
    p.drawRoundedRect(QRectF(q.center().x() - u, q.top() + 5 * u, 2 * u, 5 * u), 0.4 * u, 0.4 * u);
    p.restore();
}

}  // namespace dativa
