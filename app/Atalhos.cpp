#include "Atalhos.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace dativa {

void AplicaAtalhos(QWidget& janela) {
    struct Atalho {
        const char* item;
        QKeySequence::StandardKey padrao;
        const char* semPadrao;  // when the platform has no key for it (Quit on some)
    };
    static constexpr Atalho atalhos[] = {
        {"ItemAbrir", QKeySequence::Open, "Ctrl+O"},
        {"ItemSalvar", QKeySequence::Save, "Ctrl+S"},
        {"ItemImprimir", QKeySequence::Print, "Ctrl+P"},
        {"ItemSair", QKeySequence::Quit, "Ctrl+Q"},
        {"ItemCopiar", QKeySequence::Copy, "Ctrl+C"},
        {"ItemZoomMais", QKeySequence::ZoomIn, "Ctrl++"},
        {"ItemZoomMenos", QKeySequence::ZoomOut, "Ctrl+-"},
        {"ItemColetarDados", QKeySequence::UnknownKey, "F5"},
        {"ItemConteudo", QKeySequence::HelpContents, "F1"},
    };
    for (const Atalho& a : atalhos) {
        auto* item = janela.findChild<QAction*>(QString::fromLatin1(a.item));
        if (!item) continue;
        QList<QKeySequence> teclas = QKeySequence::keyBindings(a.padrao);
        if (teclas.isEmpty()) teclas = {QKeySequence(QString::fromLatin1(a.semPadrao))};
        item->setShortcuts(teclas);
        // On the window too: the zoom items sit in a submenu that is disabled while only a
        // junction is open, and their keys must still reach them.
        janela.addAction(item);
    }
}

}  // namespace dativa
