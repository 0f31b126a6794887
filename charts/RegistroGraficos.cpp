#include "RegistroGraficos.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "TFormGrafico.h"

namespace dativa {

RegistroGraficos::RegistroGraficos(QMdiArea* mdi, QObject* pai) : QObject(pai), mdi_(mdi) {}

QMdiSubWindow* RegistroGraficos::AdicionaJanela(QWidget* janela) {
    QMdiSubWindow* moldura = mdi_->addSubWindow(janela);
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
