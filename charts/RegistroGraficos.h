// The registry of chart windows kept by the main window: `VetorGrafico` with its counter, and
// the current chart that chart commands act on. A chart window takes the next index when it
// opens its companions; the counter never goes back, so at most 200 chart windows can be
// opened in one run. The list and information windows find their chart through it.
#pragma once

#include <QObject>
#include <QPointer>
#include <array>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace dativa {

class TFormGrafico;

class RegistroGraficos : public QObject {
    Q_OBJECT

public:
    static constexpr int kLimiteGraficos = 200;

    explicit RegistroGraficos(QMdiArea* mdi, QObject* pai = nullptr);

    // The MDI area the chart windows and their companions open in.
    QMdiArea* Mdi() const { return mdi_; }
    // Puts a window into the MDI area (not shown yet) and returns its frame.
    QMdiSubWindow* AdicionaJanela(QWidget* janela);

    int ContadorGraficos() const { return contador_; }
    bool Cheio() const { return contador_ >= kLimiteGraficos; }
    // Stores the chart at the counter's index and returns that index; the counter grows while
    // it is below the limit.
    int Registra(TFormGrafico* grafico);
    // The chart at an index; null once it has closed.
    TFormGrafico* Grafico(int indice) const;

    TFormGrafico* GraficoAtual() const;
    void SetaGraficoAtual(TFormGrafico* grafico);

signals:
    void janelaAdicionada(QMdiSubWindow* janela);

private:
    QMdiArea* mdi_;
    std::array<QPointer<TFormGrafico>, kLimiteGraficos + 1> VetorGrafico;
    int contador_ = 0;
    QPointer<TFormGrafico> atual_;
};

}  // namespace dativa
