// TFormGrafico: the chart window of one acquisition document. It owns its copy of the document
// and the readings, draws them against time, opens the list and information windows beside
// it, saves the document, exports, prints and copies the chart, and asks to save an unsaved
// chart when it closes.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "BibliotecaFormulas.h"
#include "Coleta.h"
#include "FormEval.h"

class QCheckBox;
class QLabel;
class QPrinter;
class QTimer;

namespace dativa {

class Grafico;
class MarcasLimites;
class RegistroGraficos;
class TFormDados;
class TFormInform;

class TFormGrafico : public QWidget {
    Q_OBJECT

public:
    explicit TFormGrafico(RegistroGraficos& registro, QWidget* pai = nullptr);
    ~TFormGrafico() override;

    // Takes the document, readings included, and builds the chart.
    void Seta_Aquisicao(COLETA documento);
    // Marks the document as matching a file (or not).
    void Seta_Modo_Arq(bool salvo);
    // Registers the window and opens its list and information windows, named after `nome`.
    void AbreChildren(const QString& nome);
    void AbreDados(const QString& nome);
    void AbreInform(const QString& nome);

    // Writes the document to a chart file; the saved flag follows the result.
    bool Grava_Arquivo(const QString& caminho);
    // Writes the export of the readings in the visible time range: the text report, or CSV.
    enum class FormatoExportacao { Texto, Csv };
    bool Grava_Arquivo_Exportar(const QString& caminho,
                                FormatoExportacao formato = FormatoExportacao::Texto);
    // One landscape page; a second channel is drawn dashed on paper.
    bool PrintGrafico(QPrinter& impressora);
    // The list's readings and the information text as paged reports with a preview.
    bool PrintDados();
    bool PrintInform();
    void CopyToClipboard();
    // The limits dialog; true when the document took new limits.
    bool ConfiguraLimites();
    // The PDF report of the chart as shown (zoom included) and of its document.
    bool GravaRelatorio(const QString& caminho);

    // Zoom steps: the time axis around the centre of the view, 4/5 or 5/4 of its span, undone
    // like every zoom; the value axes stay.
    void ZoomIn();
    void ZoomOut();
    void UndoZoom();
    // Single scale of two-channel charts: both value axes on the common bounds when
    // `CheckBoxEscala` is checked, each channel's own bounds when not.
    void VerificaEscala();
    void DefineMaxMin();

    // The zoom range dialog over the current axes; applies what the user confirms.
    void ConfigFaixaZoom();

    // The formula command: the formula dialog, then the result on the top axis.
    struct EstadoFormula {
        bool ativa = false;
        bool bibliotecaAusente = false;
    };
    EstadoFormula FormulaAssociada();
    // Evaluates the formula and shows its result in the top axis title; `momento` is the time
    // under the pointer, used by formulas taken at one reading.
    void ApresentaCalculo(DataHora momento = 0);
    // The values handed to the formula library; updates the record's seconds, range start and
    // count as the evaluation needs.
    std::vector<VALOR_FORMULA> PreencheValores(DataHora momento);
    const FORMULA& RegistroFormula() const { return formula_; }
    // Where the formulas come from (tests point it elsewhere).
    void SetaBibliotecaFormulas(BibliotecaFormulas biblioteca) {
        biblioteca_ = std::move(biblioteca);
    }

    // Pointer and mouse buttons over the chart (pixel positions of the chart widget).
    void TheChartMouseMove(int x, int y);
    void TheChartMouseDown(int x);
    void TheChartMouseUp(int x);
    void TheChartZoom();
    void ZoomPorFator();
    void TheChartUndoZoom();

    // The window became active: repaint, no cross-hair.
    void FormActivate();
    // A companion window tells its chart that it has closed.
    void DadosFechado() { ListaAberta_ = false; }
    void InformFechado() { InformAberta_ = false; }

    const COLETA& Coleta() const { return coleta_; }
    bool GraficoSalvo() const { return GraficoSalvo_; }
    // The last close was refused because the save its Yes asked for did not happen.
    bool SalvamentoFalhou() const { return SalvamentoFalhou_; }
    bool FalhaMontagem() const { return FalhaMontagem_; }
    bool FormulaAtiva() const { return FormulaAtiva_; }
    int IndiceGrafico() const { return IndiceGrafico_; }
    bool ListaAberta() const { return ListaAberta_; }
    bool InformAberta() const { return InformAberta_; }
    TFormDados* FormDados() const;
    TFormInform* FormInform() const;
    DataHora InicioTempo() const { return InicioTempo_; }
    DataHora FimTempo() const { return FimTempo_; }
    double MinComum() const { return MinComum_; }
    double MaxComum() const { return MaxComum_; }
    // The caption without the chart suffix: the name the save question shows.
    QString Nome() const;

    Grafico* TheChart;
    QLabel* Lbl_Aquisicao;
    QLabel* Lbl_data;
    QCheckBox* CheckBoxSerie1;
    QCheckBox* CheckBoxSerie2;
    QCheckBox* CheckBoxEscala;
    QCheckBox* CheckBoxCross;
    QCheckBox* CheckBoxGrid;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void MontaGrafico();
    // The limits' lines and marks and the gaps of the channels' lines.
    void AplicaLimites();
    // The information window's text: the document, its summary and, under a zoom, the visible
    // range's.
    void PreencheInformacoes(TFormInform& inform);
    void AtualizaResumoFaixa();
    // The time axis shows less than all the readings.
    bool Ampliado() const;
    void DefineLimitesEixos();
    void CheckBoxSerie1Click();
    void CheckBoxSerie2Click();
    // What the channel boxes and the single scale change, without redrawing.
    void AplicaSerie1();
    void AplicaSerie2();
    void AplicaEscala();
    void CheckBoxGridClick();
    bool Canal1Presente() const { return coleta_.TipoCanal1 != -1; }
    bool Canal2Presente() const { return coleta_.TipoCanal2 != -1; }
    // The name of the channel that series `Canal1` draws on a one-channel chart.
    const std::string& NomeCanalUnico() const;
    // A channel's name in a two-channel chart: the document's, else "Canal 1" or "Canal 2".
    QString NomeCanal(int canal) const;
    // "Name: value unit" of a two-channel chart's box at a reading (-1: the name alone).
    QString LeituraCanal(int canal, long indice) const;
    QWidget* JanelaMdi(QWidget* filho) const;
    // The time under a pixel column, cut to the whole second.
    DataHora SegundoSob(int x) const;
    // A formula over the visible range follows every change of that range; the caller redraws.
    void ReavaliaFaixa();
    // The top axis title of the formula evaluated now (`momento`: the time at the pointer).
    std::string TituloCalculo(DataHora momento = 0);
    double ValorCanal1(size_t j) const;

    RegistroGraficos& registro_;
    COLETA coleta_;
    bool GraficoSalvo_ = false;
    bool SalvamentoFalhou_ = false;
    bool FalhaMontagem_ = false;
    bool FormulaAtiva_ = false;
    bool ListaAberta_ = false;
    bool InformAberta_ = false;
    int IndiceGrafico_ = -1;
    double MinComum_ = 0, MaxComum_ = 0;
    DataHora InicioTempo_ = 0, FimTempo_ = 0;
    int Canal1_ = -1, Canal2_ = -1;  // series indices; Canal2 is removed for one channel
    int margemEsquerda_ = 3, margemDireita_ = 1;
    FORMULA formula_{};
    BibliotecaFormulas biblioteca_;
    QPointer<TFormDados> FormDados_;
    QPointer<TFormInform> FormInform_;
    std::unique_ptr<MarcasLimites> marcas_;
    QTimer* resumoFaixa_;  // gathers the time axis' changes into one summary update
};

}  // namespace dativa
