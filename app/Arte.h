// The product's picture and icon, painted by the program itself.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace dativa {

// A logger's curve over a grid on a dark blue ground: the splash window's picture.
QPixmap FiguraProduto(const QSize& tamanho);
// The program's icon: a small chart with a rising curve.
QIcon IconePrograma();

}  // namespace dativa
