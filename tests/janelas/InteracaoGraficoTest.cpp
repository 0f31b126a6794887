// Reading a chart: the pointer read-out, the zoom commands and drag zoom, the zoom range
// dialog and the formula shown on the top axis.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Ambiente.h"
#include "Grafico.h"
#include "TFormGrafico.h"
#include "TFrmFaixaZoom.h"
#include "TFrmFormula.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << s.toStdString();
}
QT_END_NAMESPACE

namespace teste {
namespace {

using dativa::DataHora;
using dativa::Eixo;
using dativa::TFormGrafico;

constexpr double kSegundo = 1.0 / 86400.0;

DataHora Em(int hora, int minuto, int segundo) {
    return dativa::CodificaData(2004, 3, 1) + dativa::CodificaHora(hora, minuto, segundo);
}

// n readings a minute apart from 08:00:00, value 10 + i on channel 1 (one decimal).
dativa::COLETA Documento(int n, int maximoBruto = 220) {
    dativa::COLETA c;
    c.TipoCanal1 = 0;
    c.NumCanais = 1;
    c.Intervalo = 60;
    c.CasasDecimais1 = 1;
    c.Unidade1 = "l/h";
    for (int i = 0; i < n; ++i)
        c.Leituras.push_back({10.0 + i, 0, Em(8, i, 0)});
    c.NumLeituras = n;
    c.DataInicial = Em(8, 0, 0);
    c.DataFinal = Em(8, n - 1, 0);
    c.MinBruto1 = 80;
    c.MaxBruto1 = maximoBruto;
    return c;
}

class InteracaoGrafico : public JanelaPrincipal {
protected:
    TFormGrafico* g = nullptr;

    void SetUp() override {
        JanelaPrincipal::SetUp();
        Ini("COMUNICACAO", "PORTA", "0");
        dativa::ForcaFormatosData();
        dativa::Formato().separadorDecimal = ',';
    }
    void TearDown() override {
        g = nullptr;
        JanelaPrincipal::TearDown();
    }
    void Grafico(dativa::COLETA c) {
        Abre();
        janela->resize(1200, 800);
        g = janela->NovoGrafico("T", std::move(c), true);
        auto* moldura = qobject_cast<QMdiSubWindow*>(g->parentWidget());
        moldura->resize(1000, 500);
        janela->AreaMdi()->setActiveSubWindow(moldura);
        QApplication::processEvents();  // the layouts take the new sizes
        g->TheChart->redesenha();
        mensagens.clear();
    }
    int Coluna(DataHora t) const {
        return static_cast<int>(g->TheChart->valorParaPixel(Eixo::Inferior, t));
    }
    int Linha() const { return g->TheChart->areaPlotagem().center().y(); }
    // Runs `acao` on the modal dialog of type T as soon as it shows.
    template <typename T>
    void NoDialogo(std::function<void(T*)> acao) {
        auto* vigia = new QTimer(g);
        QObject::connect(vigia, &QTimer::timeout, [vigia, acao] {
            if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
                vigia->stop();
                vigia->deleteLater();
                acao(d);
            }
        });
        vigia->start(5);
    }
};

TEST_F(InteracaoGrafico, PointerReadOutNamesTheReadingAtOrBeforeIt) {
    Grafico(Documento(20));
    // Half a minute after the 10th reading.
    g->TheChartMouseMove(Coluna(Em(8, 9, 30)), Linha());
    EXPECT_EQ(g->Lbl_Aquisicao->text(), " Aquisição: 10");
    EXPECT_EQ(g->CheckBoxSerie1->text(), ": 19,0");
    EXPECT_TRUE(g->Lbl_data->text().startsWith(" Data: 01/03/2004 08:09:"))
        << g->Lbl_data->text().toStdString();
    EXPECT_TRUE(g->TheChart->cruzVisivel());

    // Left of the second reading: the first.
    g->TheChartMouseMove(Coluna(Em(8, 0, 20)), Linha());
    EXPECT_EQ(g->Lbl_Aquisicao->text(), " Aquisição: 1");

    // Right of the last reading (the time axis reaches past it): no number and no date.
    g->TheChart->setaAutomatico(Eixo::Inferior, false);
    ASSERT_TRUE(g->TheChart->setaLimites(Eixo::Inferior, Em(8, 0, 0), Em(8, 25, 0)));
    g->TheChart->redesenha();
    const QRect area = g->TheChart->areaPlotagem();
    g->TheChartMouseMove(Coluna(Em(8, 22, 0)), Linha());
    EXPECT_EQ(g->Lbl_Aquisicao->text(), " Aquisição: ");
    EXPECT_EQ(g->Lbl_data->text(), "Data: ");
    EXPECT_EQ(g->CheckBoxSerie1->text(), ": ");

    // Outside the plotting rectangle nothing changes, and the cross goes.
    g->TheChartMouseMove(area.left() - 5, Linha());
    EXPECT_EQ(g->Lbl_Aquisicao->text(), " Aquisição: ");
    EXPECT_FALSE(g->TheChart->cruzVisivel());

    // Without the cross box the read-out goes on, with no cross.
    g->CheckBoxCross->click();
    g->TheChartMouseMove(Coluna(Em(8, 4, 30)), Linha());
    EXPECT_EQ(g->Lbl_Aquisicao->text(), " Aquisição: 5");
    EXPECT_FALSE(g->TheChart->cruzVisivel());
}

TEST_F(InteracaoGrafico, ZoomStepsMoveEachLimitAndStopWhereAnAxisWouldTurnOver) {
    Grafico(Documento(20, 20000));  // value axis 8 to 2000: room for steps of 50
    dativa::Grafico* c = g->TheChart;
    const double t0 = c->minimo(Eixo::Inferior), t1 = c->maximo(Eixo::Inferior);
    g->ZoomIn();
    EXPECT_NEAR(c->minimo(Eixo::Inferior), t0 + kSegundo, 1e-9);
    EXPECT_NEAR(c->maximo(Eixo::Inferior), t1 - kSegundo, 1e-9);
    EXPECT_DOUBLE_EQ(c->minimo(Eixo::Esquerdo), 58);
    EXPECT_DOUBLE_EQ(c->maximo(Eixo::Esquerdo), 1950);
    g->ZoomOut();
    g->ZoomOut();
    EXPECT_NEAR(c->minimo(Eixo::Inferior), t0 - kSegundo, 1e-9);
    EXPECT_DOUBLE_EQ(c->minimo(Eixo::Esquerdo), -42);

    // A time range under two seconds: the start moves, nothing else does.
    ASSERT_TRUE(c->setaLimites(Eixo::Inferior, Em(8, 5, 0), Em(8, 5, 0) + 1.5 * kSegundo));
    const double esquerdo = c->minimo(Eixo::Esquerdo);
    g->ZoomIn();
    EXPECT_NEAR(c->minimo(Eixo::Inferior), Em(8, 5, 1), 1e-9);
    EXPECT_NEAR(c->maximo(Eixo::Inferior), Em(8, 5, 0) + 1.5 * kSegundo, 1e-9);
    EXPECT_DOUBLE_EQ(c->minimo(Eixo::Esquerdo), esquerdo);

    // Undo puts back the chart as it was set up.
    g->UndoZoom();
    EXPECT_TRUE(c->automatico(Eixo::Inferior));
    EXPECT_NEAR(c->minimo(Eixo::Inferior), t0, 1e-9);
    EXPECT_DOUBLE_EQ(c->minimo(Eixo::Esquerdo), 8);
    EXPECT_DOUBLE_EQ(c->maximo(Eixo::Esquerdo), 2000);
}

TEST_F(InteracaoGrafico, DragZoomLeavesExactlyTheDraggedSeconds) {
    Grafico(Documento(60));
    QWidget* plot = g->TheChart->plot();
    const QRect area = g->TheChart->areaPlotagem();
    const QPoint inicio(Coluna(Em(8, 10, 0)), area.top() + 20);
    const QPoint fim(Coluna(Em(8, 20, 0)), area.bottom() - 20);
    QTest::mousePress(plot, Qt::LeftButton, {}, inicio);
    QTest::mouseMove(plot, fim);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, fim);
    dativa::Grafico* c = g->TheChart;
    EXPECT_FALSE(c->automatico(Eixo::Inferior));
    // Whole seconds under the press and the release: a pixel spans a few seconds here.
    EXPECT_NEAR(c->minimo(Eixo::Inferior), Em(8, 10, 0), 10 * kSegundo);
    EXPECT_NEAR(c->maximo(Eixo::Inferior), Em(8, 20, 0), 10 * kSegundo);
    EXPECT_NEAR(c->minimo(Eixo::Inferior), g->InicioTempo(), 1e-9);
    EXPECT_NEAR(c->maximo(Eixo::Inferior), g->FimTempo(), 1e-9);
    const double segundos = c->minimo(Eixo::Inferior) * 86400.0;
    EXPECT_NEAR(segundos, std::round(segundos), 1e-3);

    // Dragging back toward the upper left undoes it.
    QTest::mousePress(plot, Qt::LeftButton, {}, fim);
    QTest::mouseMove(plot, inicio);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, inicio);
    EXPECT_TRUE(c->automatico(Eixo::Inferior));
    EXPECT_NEAR(g->InicioTempo(), Em(8, 0, 0), 1e-9);
    EXPECT_NEAR(g->FimTempo(), Em(8, 59, 0), 1e-9);
}

TEST_F(InteracaoGrafico, ZoomRangeDialogAppliesWhatTheUserConfirms) {
    Grafico(Documento(60));
    NoDialogo<dativa::TFrmFaixaZoom>([](dativa::TFrmFaixaZoom* d) {
        d->MEHoraInicial->setText("08:10:00");
        d->MEHoraFinal->setText("08:30:00");
        d->MEValorDe->setText("15");
        d->MEValorAte->setText("40");
        d->OKBtn->click();
    });
    Acao("ItemFaixaZoom")->trigger();
    dativa::Grafico* c = g->TheChart;
    EXPECT_NEAR(c->minimo(Eixo::Inferior), Em(8, 10, 0), 1e-9);
    EXPECT_NEAR(c->maximo(Eixo::Inferior), Em(8, 30, 0), 1e-9);
    EXPECT_DOUBLE_EQ(c->minimo(Eixo::Esquerdo), 15);
    EXPECT_DOUBLE_EQ(c->maximo(Eixo::Esquerdo), 40);

    // A cancelled dialog changes nothing.
    NoDialogo<dativa::TFrmFaixaZoom>([](dativa::TFrmFaixaZoom* d) { d->CancelBtn->click(); });
    Acao("ItemFaixaZoom")->trigger();
    EXPECT_NEAR(c->minimo(Eixo::Inferior), Em(8, 10, 0), 1e-9);
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(InteracaoGrafico, FormulaOverAZoomedRangeShowsItsResultOnTheTopAxis) {
    Grafico(Documento(60));
    ASSERT_TRUE(Habilitado("ItemFormula"));
    // The mean of readings 11 to 21 (values 20 to 30) is 25.
    ASSERT_TRUE(g->TheChart->setaLimites(Eixo::Inferior, Em(8, 10, 0), Em(8, 20, 0)));
    g->TheChart->setaAutomatico(Eixo::Inferior, false);

    // Activation needs the channel the formula asks for.
    NoDialogo<dativa::TFrmFormula>([](dativa::TFrmFormula* d) {
        d->ListaFormulas->setCurrentRow(0);  // Média
        d->btnAtivar->click();               // no channel: refused, the dialog stays
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->ckbCanal2->isEnabled());  // the document has no channel 2
        d->ckbCanal1->setChecked(true);
        d->btnAtivar->click();
    });
    Acao("ItemFormula")->trigger();
    EXPECT_TRUE(g->FormulaAtiva());
    EXPECT_TRUE(Marcado("ItemFormula"));
    QCustomPlot* plot = g->TheChart->plot();
    EXPECT_TRUE(plot->xAxis2->visible());
    EXPECT_EQ(plot->xAxis2->label(), "Média:    25,00 ");
    EXPECT_EQ(g->RegistroFormula().Intervalo, 11);
    EXPECT_EQ(mensagens.back(), "Fórmula Média associada ao gráfico.");

    // Zooming in drops the first and last reading of the range: 21 to 29 remain.
    g->ZoomIn();
    EXPECT_EQ(plot->xAxis2->label(), "Média:    25,00 ");
    EXPECT_EQ(g->RegistroFormula().Intervalo, 9);

    NoDialogo<dativa::TFrmFormula>([](dativa::TFrmFormula* d) { d->btnDesativar->click(); });
    Acao("ItemFormula")->trigger();
    EXPECT_FALSE(g->FormulaAtiva());
    EXPECT_FALSE(plot->xAxis2->visible());
    EXPECT_FALSE(Marcado("ItemFormula"));
}

// Every change of the visible time range evaluates the formula again over the new range.
TEST_F(InteracaoGrafico, FormulaFollowsEveryKindOfViewChange) {
    Grafico(Documento(60));  // values 10 to 69: the whole range's mean is 39.5
    NoDialogo<dativa::TFrmFormula>([](dativa::TFrmFormula* d) {
        d->ListaFormulas->setCurrentRow(0);  // Média
        d->ckbCanal1->setChecked(true);
        d->btnAtivar->click();
    });
    Acao("ItemFormula")->trigger();
    ASSERT_TRUE(g->FormulaAtiva());
    dativa::Grafico* c = g->TheChart;
    const auto titulo = [c] { return c->plot()->xAxis2->label().toStdString(); };
    const auto media = [](double v) {
        std::string texto = "Média: " + dativa::FormataNumero(v, 2) + " ";
        return texto.insert(7, 8 - dativa::FormataNumero(v, 2).size(), ' ');
    };
    // The mean of the readings inside the time axis now.
    const auto mediaEmVista = [this, c] {
        double soma = 0;
        int n = 0;
        for (const auto& l : g->Coleta().Leituras)
            if (l.Momento >= c->minimo(Eixo::Inferior) - 1e-9 &&
                l.Momento <= c->maximo(Eixo::Inferior) + 1e-9) {
                soma += l.Valor1;
                ++n;
            }
        return soma / n;
    };
    EXPECT_EQ(titulo(), media(39.5));

    // A step in, then "100%": the whole range again.
    ASSERT_TRUE(c->setaLimites(Eixo::Inferior, Em(8, 10, 0), Em(8, 20, 0)));
    g->ZoomIn();
    EXPECT_EQ(titulo(), media(25));
    Acao("ItemZoom100")->trigger();
    EXPECT_TRUE(c->automatico(Eixo::Inferior));
    EXPECT_EQ(titulo(), media(39.5));

    // A drag zoom, then a reverse drag back to the whole range.
    QWidget* plot = c->plot();
    const QRect area = c->areaPlotagem();
    const QPoint inicio(Coluna(Em(8, 10, 0)), area.top() + 20);
    const QPoint fim(Coluna(Em(8, 20, 0)), area.bottom() - 20);
    QTest::mousePress(plot, Qt::LeftButton, {}, inicio);
    QTest::mouseMove(plot, fim);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, fim);
    EXPECT_EQ(titulo(), media(mediaEmVista()));
    EXPECT_NE(titulo(), media(39.5));
    QTest::mousePress(plot, Qt::LeftButton, {}, fim);
    QTest::mouseMove(plot, inicio);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, inicio);
    EXPECT_TRUE(c->automatico(Eixo::Inferior));
    EXPECT_EQ(titulo(), media(39.5));

    // The zoom range dialog, a step out, and "100%" again.
    NoDialogo<dativa::TFrmFaixaZoom>([](dativa::TFrmFaixaZoom* d) {
        d->MEHoraInicial->setText("08:10:00");
        d->MEHoraFinal->setText("08:30:00");
        d->OKBtn->click();
    });
    Acao("ItemFaixaZoom")->trigger();
    EXPECT_EQ(titulo(), media(30));
    g->ZoomOut();
    EXPECT_EQ(titulo(), media(30));
    Acao("ItemZoom100")->trigger();
    EXPECT_EQ(titulo(), media(39.5));
}

// A formula taken at the pointer retitles the top axis as the pointer moves, with the cross,
// and no full redraw.
TEST_F(InteracaoGrafico, FormulaAtThePointerFollowsItWithoutAFullRedraw) {
    dativa::COLETA c = Documento(60);
    c.NumCanais = 2;
    c.TipoCanal2 = 0;
    c.MinBruto2 = 0;
    c.MaxBruto2 = 600;
    for (size_t i = 0; i < c.Leituras.size(); ++i)
        c.Leituras[i].Valor2 = static_cast<double>(i);  // channel 1 less channel 2: always 10
    Grafico(std::move(c));
    NoDialogo<dativa::TFrmFormula>([](dativa::TFrmFormula* d) {
        for (int i = 0; i < d->ListaFormulas->count(); ++i)
            if (d->ListaFormulas->item(i)->text().startsWith(QString::fromUtf8("Diferença")))
                d->ListaFormulas->setCurrentRow(i);
        d->ckbCanal1->setChecked(true);
        d->ckbCanal2->setChecked(true);
        d->btnAtivar->click();
    });
    Acao("ItemFormula")->trigger();
    ASSERT_TRUE(g->FormulaAtiva());
    ASSERT_EQ(g->RegistroFormula().Intervalo, -1);
    g->TheChart->setaTituloSuperior("", false);
    const int redesenhos = g->TheChart->redesenhos();
    g->TheChartMouseMove(Coluna(Em(8, 30, 0)) + 1, Linha());
    EXPECT_EQ(g->TheChart->plot()->xAxis2->label(), "Diferença:    10,00 ");
    EXPECT_TRUE(g->TheChart->cruzVisivel());
    EXPECT_EQ(g->TheChart->redesenhos(), redesenhos);
}

TEST_F(InteracaoGrafico, MissingFormulaLibraryDisablesTheCommand) {
    Grafico(Documento(5));
    g->SetaBibliotecaFormulas(dativa::BibliotecaFormulas(pasta / "nao-ha.so"));
    Acao("ItemFormula")->trigger();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back(), "Não foi possível localizar FORMEVAL.DLL. Por favor, verifique.");
    EXPECT_FALSE(Habilitado("ItemFormula"));
    EXPECT_FALSE(g->FormulaAtiva());
}

}  // namespace
}  // namespace teste
