// Read-outs that change on every pointer move. A widget of fixed size asks its window for no
// new layout when its text changes, so a new text repaints only the widget itself.
#pragma once

#include <QSize>
#include <QStringList>
#include <QWidget>

namespace dativa {

// Fixes `w` (a QLabel or a QAbstractButton) at the size that holds its current text and each
// of `textos`, at least `larguraMinima` wide. Its text is left as it was.
template <typename W>
void FixaTamanhoParaTextos(W* w, const QStringList& textos, int larguraMinima = 0) {
    const QString atual = w->text();
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize tamanho(larguraMinima, 0);
    for (const QString& texto : textos) {
        w->setText(texto);
        tamanho = tamanho.expandedTo(w->sizeHint());
    }
    w->setText(atual);
    w->setFixedSize(tamanho.expandedTo(w->sizeHint()));
}

}  // namespace dativa
