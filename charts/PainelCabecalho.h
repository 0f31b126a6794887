// The header panel of the list and information windows: 41 pixels, coloured, bold white text.
#pragma once

#include <QLabel>

namespace dativa {

inline QLabel* PainelCabecalho(const QString& texto, const QColor& cor, QWidget* pai) {
    auto* painel = new QLabel(texto, pai);
    painel->setFixedHeight(41);
    painel->setAutoFillBackground(true);
    QPalette paleta = painel->palette();
    paleta.setColor(QPalette::Window, cor);
    paleta.setColor(QPalette::WindowText, Qt::white);
    painel->setPalette(paleta);
    QFont fonte = painel->font();
    fonte.setBold(true);
    painel->setFont(fonte);
    return painel;
}

}  // namespace dativa
