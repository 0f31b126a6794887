// What the chart window and its companions share as MDI children of the main window.
#pragma once

#include <QLabel>

#include "RegrasMenu.h"

namespace dativa {

// Names the window, tells the main window's menu rules what it is, and paints it white.
inline void PreparaJanelaFilha(QWidget* janela, const QString& nome, TipoFilho tipo) {
    janela->setObjectName(nome);
    janela->setProperty(kPropriedadeTipoFilho, static_cast<int>(tipo));
    janela->setAutoFillBackground(true);
    QPalette paleta = janela->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    janela->setPalette(paleta);
}

// The header panel of the list and information windows: 41 pixels, coloured, bold white text.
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
