#include "RegistroGraficos.h"

#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>

#include "TFormGrafico.h"

namespace dativa {

RegistroGraficos::RegistroGraficos(QMdiArea* mdi, QObject* pai) : QObject(pai), mdi_(mdi) {}

QMdiSubWindow* RegistroGraficos::AdicionaJanela(QWidget* janela) {
    QMdiSubWindow* moldura = mdi_->addSubWindow(janela);
    // The frame's own menu closes it on the platform's Close keys, which the main window
    // already gives to the active child: a key with two owners is ignored by both.
    if (QMenu* menu = moldura->systemMenu())
        for (QAction* acao : menu->actions())
            acao->setShortcuts({});
    emit janelaAdicionada(moldura);
    return moldura;
}

int RegistroGraficos::Registra(TFormGrafico* grafico) {
    const int indice = contador_;
    VetorGrafico[static_cast<size_t>(indice)] = grafico;
    if (contador_ < kLimiteGraficos) ++contador_;
    return indice;
}

TFormGrafico* RegistroGraficos::Grafico(int indice) const {
    if (indice < 0 || indice > kLimiteGraficos) return nullptr;
    return VetorGrafico[static_cast<size_t>(indice)];
}

TFormGrafico* RegistroGraficos::GraficoAtual() const {
    return atual_;
}

void RegistroGraficos::SetaGraficoAtual(TFormGrafico* grafico) {
    atual_ = grafico;
}

}  // namespace dativa
