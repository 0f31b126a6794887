// The toolbar's pictures, small drawings of our own: nothing is read or decoded from files
// while the program starts.
#pragma once

#include <QIcon>
#include <QString>

namespace dativa {

// The icon of a toolbar button by its object name ("SpeedButtonAbrir", ...); a null icon for
// an unknown name.
QIcon IconeBotao(const QString& nomeBotao);

}  // namespace dativa
