// The toolbar's pictures, small drawings of our own (DesenhoIcones) made when the program was
// built: nothing is drawn, read or decoded while it starts.
#pragma once

#include <QIcon>
#include <QString>

namespace dativa {

// The icon of a toolbar button by its object name ("SpeedButtonAbrir", ...); a null icon for
// an unknown name.
QIcon IconeBotao(const QString& nomeBotao);

}  // namespace dativa
