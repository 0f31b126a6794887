// The toolbar's pictures: the style's standard icons where one fits, small drawings of our
// own for the others. Nothing is read from files.
#pragma once

#include <QIcon>
#include <QString>

namespace dativa {

// The icon of a toolbar button by its object name ("SpeedButtonAbrir", ...); a null icon for
// an unknown name.
QIcon IconeBotao(const QString& nomeBotao);

}  // namespace dativa
