// The main window's keyboard shortcuts: the desktop's standard keys for open, save, print,
// copy, quit, help contents and zoom in and out, and F5 for collecting a logger's data. They
// sit on the menu items, which show them; the toolbar twins run the same items.
#pragma once

class QWidget;

namespace dativa {

// Gives each menu item of the window, found by its name, its shortcut.
void AplicaAtalhos(QWidget& janela);

}  // namespace dativa
