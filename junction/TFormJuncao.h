// TFormJuncao: the junction window. It overlays the readings of several documents on one chart
// with a common time axis, one channel series per channel (eight at most) over two value axes,
// and offers zoom, a cross-hair with a date read-out, grids, printing, copying and saving as a
// ".djn" file. It owns copies of the entries it was built from; they never change.
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "Dialogos.h"
#include "NodoJuncao.h"

class QCheckBox;
class QLabel;
class QPrinter;

namespace dativa {

class Grafico;
class MarcasLimites;

class TFormJuncao : public QWidget {
    Q_OBJECT

public:
    // Index of the time base among the chart's series; channel series are 1 to 8.
    static constexpr int kSerieLinha = 0;

    explicit TFormJuncao(QWidget* pai = nullptr);
    ~TFormJuncao() override;

    // Builds the chart once, right after creation, from the entries it takes over. `salvo`
    // tells whether the junction matches a file (then closing asks nothing).
    void MontaGrafico(std::vector<Nodo_Juncao> nodos, bool salvo,
                      const std::string& unidadeEsquerda, const std::string& unidadeDireita);
    void MontaGrafico(Juncao juncao, bool salvo);

    // Writes the ".djn" file; the saved flag follows the result (a failure is reported).
    bool Grava_Arquivo(const QString& caminho);
    // The save dialog of the junction, proposing the window caption as the file name.
    PedidoArquivo SaveDialogJuncao() const;
    // Runs the save dialog and writes the chosen file; false when cancelled or failed.
    bool Salva();

    // Zoom commands: the time axis around the centre of the view, 4/5 or 5/4 of its span,
    // undone like every zoom. UndoZoom returns to the view the junction was built with.
    void ZoomIn();
    void ZoomOut();
    void UndoZoom();
    // One landscape page; the channels are told apart by their line styles on paper.
    bool PrintGrafico(QPrinter& impressora);
    void CopyToClipboard();

    // The window became (or stopped being) the active one: repaint, no cross-hair.
    void FormActivate();
    void FormDeactivate();

    // The chart's mouse, in the chart's pixels.
    void ChartJuncaoMouseMove(int x, int y);
    void ChartJuncaoMouseDown(int x);
    void ChartJuncaoMouseUp(int x);
    // The chart zoomed to a dragged rectangle, or undid a zoom.
    void ChartJuncaoZoom();
    void ChartJuncaoUndoZoom();

    const Juncao& Dados() const { return juncao_; }
    bool Gravado() const { return Gravado_; }
    // The last close was refused because the save its Yes asked for did not happen.
    bool SalvamentoFalhou() const { return SalvamentoFalhou_; }
    DataHora TempoInicial() const { return TempoInicial_; }
    DataHora TempoFinal() const { return TempoFinal_; }
    int MaxCanais() const { return MaxCanais_; }
    int ProximaSerie() const { return ProximaSerie_; }
    int CruzX() const { return CruzX_; }
    int CruzY() const { return CruzY_; }

    Grafico* ChartJuncao;
    QLabel* Label1;
    QCheckBox* CheckBoxCross;
    QCheckBox* CheckBoxGrid;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void LinhaDoTempo(double y0);
    void DefineLimites();
    void CheckBoxGridClick();
    DataHora TempoNoPixel(int x, DataHora atual) const;

    Juncao juncao_;  // the window's own entries and the units of its value axes
    std::unique_ptr<MarcasLimites> marcas_;  // the entries' limits and gaps
    DataHora TempoInicial_ = 0, TempoFinal_ = 0;
    // Bounds of the values plotted on each value axis; empty while none is.
    double MenorEsquerda_ = 0, MaiorEsquerda_ = 0, MenorDireita_ = 0, MaiorDireita_ = 0;
    bool ValoresEsquerda_ = false, ValoresDireita_ = false;
    int MaxCanais_ = 0;
    int ProximaSerie_ = 1;
    bool Gravado_ = false;
    bool SalvamentoFalhou_ = false;
    int CruzX_ = -1, CruzY_ = -1;
    bool CruzAtiva_ = true;
};

}  // namespace dativa
