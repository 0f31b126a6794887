#include "Atalhos.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace dativa {

void AplicaAtalhos(QWidget& janela) {
    const std::pair<const char*, QKeySequence> atalhos[] = {
        {"ItemAbrir", QKeySequence::Open},
        {"ItemSalvar", QKeySequence::Save},
        {"ItemImprimir", QKeySequence::Print},
        {"ItemSair", QKeySequence::Quit},
        {"ItemCopiar", QKeySequence::Copy},
        {"ItemZoomMais", QKeySequence::ZoomIn},
        {"ItemZoomMenos", QKeySequence::ZoomOut},
        {"ItemColetarDados", QKeySequence(Qt::Key_F5)},
        {"ItemConteudo", QKeySequence::HelpContents},
    };
    for (const auto& [nome, tecla] : atalhos)
        if (auto* item = janela.findChild<QAction*>(QString::fromLatin1(nome)))
            item->setShortcut(tecla);
}

}  // namespace dativa
