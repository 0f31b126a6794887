// The junction window under the offscreen platform: what MontaGrafico draws, the cross-hair
// read-out, zoom, printing and copying, saving and the question at closing.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPrinter>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <memory>

#include "Apoio.h"
#include "ArquivoDjn.h"
#include "Dialogos.h"
#include "Grafico.h"
#include "Marcadores.h"
#include "RegrasMenu.h"
#include "TFormJuncao.h"

namespace dativa::teste {
namespace {

constexpr double kSegundo = 1.0 / 86400.0;

// A temporary folder for the files a test writes, removed with everything in it.
class Pasta {
public:
    Pasta() {
        std::string modelo = (std::filesystem::temp_directory_path() / "juncaoXXXXXX").string();
        caminho_ = ::mkdtemp(modelo.data());
    }
    ~Pasta() { std::filesystem::remove_all(caminho_); }
    QString operator/(const char* nome) const {
        return QString::fromStdString((caminho_ / nome).string());
    }

private:
    std::filesystem::path caminho_;
};

// A one-channel entry in `unidade` with readings `valores`, one every `passo` from `inicio`.
Nodo_Juncao Nodo(const std::string& nome, const std::string& unidade, DataHora inicio, double passo,
                 const std::vector<double>& valores) {
    Nodo_Juncao n;
    n.NomeCanal1 = nome;
    n.Unidade1 = unidade;
    n.NumCanais = 1;
    n.TipoCanal1 = 0;
    n.Intervalo = passo * 86400;
    for (size_t i = 0; i < valores.size(); ++i)
        n.Leituras.push_back({valores[i], 0, inicio + static_cast<double>(i) * passo});
    n.DataInicial = n.Leituras.front().Momento;
    n.DataFinal = n.Leituras.back().Momento;
    return n;
}

class JanelaJuncao : public ComMensagens {
protected:
    void SetUp() override {
        ComMensagens::SetUp();
        InstalaMensagem([this](const std::string& texto, const std::string&, Icone i, Botoes) {
            mensagens.push_back(texto);
            icones.push_back(i);
            return resposta;
        });
    }
    void TearDown() override {
        janela.reset();
        InstalaDialogos({}, {});
        ComMensagens::TearDown();
    }

    TFormJuncao& Monta(std::vector<Nodo_Juncao> nodos, const std::string& esquerda,
                       const std::string& direita, bool salvo = false) {
        janela = std::make_unique<TFormJuncao>();
        janela->resize(900, 500);
        janela->show();
        janela->MontaGrafico(std::move(nodos), salvo, esquerda, direita);
        return *janela;
    }
    QCustomPlot* Plot() const { return janela->ChartJuncao->plot(); }
    QCPGraph* Serie(int i) const { return Plot()->graph(i); }
    // The pixel column whose time is `t` or less than a pixel after it.
    int Coluna(DataHora t) const {
        return static_cast<int>(std::ceil(janela->ChartJuncao->valorParaPixel(Eixo::Inferior, t)));
    }

    std::unique_ptr<TFormJuncao> janela;
    std::vector<Icone> icones;
    Resposta resposta = Resposta::Ok;
};

TEST_F(JanelaJuncao, TwoOneChannelChartsGoToTheAxesOfTheirUnits) {
    const DataHora t0 = Em(2005, 3, 1, 10);
    Monta({Nodo("Vazão ", "l/h", t0, 60 * kSegundo, {1, 2, 3}),
           Nodo("Contagem ", "Pulsos", t0, 60 * kSegundo, {100, 200, 300})},
          "l/h", "Pulsos");
    EXPECT_EQ(janela->windowTitle(), "Junção de gráficos");
    EXPECT_EQ(janela->property(kPropriedadeTipoFilho).toInt(), static_cast<int>(TipoFilho::Juncao));
    EXPECT_TRUE(janela->ChartJuncao->isVisible());
    // Entries read from a file carry no chart title: the legend numbers them.
    EXPECT_EQ(Serie(1)->name(), "Gráfico 1 - Vazão l/h");
    EXPECT_EQ(Serie(1)->valueAxis(), Plot()->yAxis);
    EXPECT_EQ(Serie(2)->name(), "Gráfico 2 - Contagem Pulsos");
    EXPECT_EQ(Serie(2)->valueAxis(), Plot()->yAxis2);
    EXPECT_EQ(Plot()->yAxis->label(), "l/h");
    EXPECT_EQ(Plot()->yAxis2->label(), "Pulsos");
    EXPECT_EQ(janela->ProximaSerie(), 3);
    for (int s = 3; s <= 8; ++s) {
        EXPECT_FALSE(Serie(s)->visible()) << s;
        EXPECT_EQ(Serie(s)->name(), QString("Canal %1").arg(s)) << s;
    }
    // The legend lists the two channels only: not the time base, not the idle series.
    ASSERT_EQ(Plot()->legend->itemCount(), 2);
    EXPECT_TRUE(Plot()->legend->hasItemWithPlottable(Serie(1)));
    EXPECT_TRUE(Plot()->legend->hasItemWithPlottable(Serie(2)));
    EXPECT_EQ(Serie(2)->dataCount(), 3);
    EXPECT_EQ(Serie(2)->data()->at(1)->value, 200);
}

// A right axis without a series is hidden; the value labels name their own grid lines, in
// whole numbers under the "####0" format (no "23" on a 22.5 line).
TEST_F(JanelaJuncao, AxesShowWhatIsDrawnAndLabelTheirGridLines) {
    const DataHora t0 = Em(2005, 3, 1, 10);
    Monta({Nodo("A ", "ºC", t0, 60 * kSegundo, {20, 21, 24}),
           Nodo("B ", "ºC", t0, 60 * kSegundo, {22, 23, 25})},
          "ºC", "");
    EXPECT_FALSE(Plot()->yAxis2->visible());
    EXPECT_TRUE(Plot()->yAxis->visible());
    const auto marcas = Plot()->yAxis->tickVector();
    const auto rotulos = Plot()->yAxis->tickVectorLabels();
    ASSERT_GE(marcas.size(), 2);
    for (qsizetype i = 0; i < marcas.size(); ++i)
        EXPECT_EQ(rotulos[i], QString::number(marcas[i], 'f', 0)) << marcas[i];

    Monta({Nodo("A ", "ºC", t0, 60 * kSegundo, {20, 21}),
           Nodo("B ", "l/h", t0, 60 * kSegundo, {1, 2})},
          "ºC", "l/h");
    EXPECT_TRUE(Plot()->yAxis2->visible());
}

// Flows under one unit apart (0.2 to 0.6 m³/h) still get grid lines, each labelled with the
// decimals that name it.
TEST_F(JanelaJuncao, SubUnitValuesGetLabelledGridLines) {
    const DataHora t0 = Em(2005, 3, 1, 10);
    Monta({Nodo("A ", "m³/h", t0, 60 * kSegundo, {0.2, 0.35, 0.6}),
           Nodo("B ", "m³/h", t0, 60 * kSegundo, {0.3, 0.5})},
          "m³/h", "");
    const auto marcas = Plot()->yAxis->tickVector();
    const auto rotulos = Plot()->yAxis->tickVectorLabels();
    ASSERT_GE(marcas.size(), 3);
    EXPECT_TRUE(Plot()->yAxis->grid()->visible());
    for (qsizetype i = 0; i < marcas.size(); ++i) {
        bool numero = false;
        EXPECT_NEAR(QString(rotulos[i]).replace(',', '.').toDouble(&numero), marcas[i], 1e-9)
            << rotulos[i].toStdString();
        EXPECT_TRUE(numero) << rotulos[i].toStdString();
        if (i > 0) {
            EXPECT_NE(rotulos[i], rotulos[i - 1]);
        }
    }
}

// An entry's limits are drawn as on its chart: a dashed labelled line on the entry's axis,
// inside the value range, and the readings beyond it marked; an entry without limits gets none.
TEST_F(JanelaJuncao, AnEntrysLimitsAreDrawnAndTheReadingsBeyondThemMarked) {
    const DataHora t0 = Em(2005, 3, 1, 10);
    Nodo_Juncao camara = Nodo("Câmara ", "ºC", t0, 60 * kSegundo, {5, 7, 9, 10, 6});
    camara.Limites[0] = {8.0, 2.0};
    Monta({camara, Nodo("Sala ", "ºC", t0, 60 * kSegundo, {20, 21, 22})}, "ºC", "");

    // The nine series of the junction, then the marks above and below the first entry's limits.
    ASSERT_EQ(Plot()->graphCount(), 11);
    QCPGraph* acima = Serie(9);
    ASSERT_EQ(acima->dataCount(), 2);
    EXPECT_EQ(acima->data()->at(0)->value, 9);
    EXPECT_EQ(acima->data()->at(1)->value, 10);
    EXPECT_EQ(acima->valueAxis(), Plot()->yAxis);
    EXPECT_EQ(Serie(10)->dataCount(), 0);
    EXPECT_FALSE(Plot()->legend->hasItemWithPlottable(acima));

    std::vector<double> linhas;
    QStringList rotulos;
    for (int i = 0; i < Plot()->itemCount(); ++i) {
        if (auto* linha = qobject_cast<QCPItemStraightLine*>(Plot()->item(i)))
            linhas.push_back(linha->point1->coords().y());
        if (auto* texto = qobject_cast<QCPItemText*>(Plot()->item(i))) rotulos << texto->text();
    }
    EXPECT_EQ(linhas, (std::vector<double>{8.0, 2.0}));
    EXPECT_TRUE(rotulos.contains("Lim. sup. 8,00 ºC")) << rotulos.join('|').toStdString();
    EXPECT_TRUE(rotulos.contains("Lim. inf. 2,00 ºC")) << rotulos.join('|').toStdString();
    EXPECT_LT(Plot()->yAxis->range().lower, 2.0);
}

// The legend sits in a row above the plotting rectangle: it covers no curve, and the "Grades"
// box on the chart's corner covers neither the legend nor an axis.
TEST_F(JanelaJuncao, LegendAndGridBoxStayOffThePlot) {
    const DataHora t0 = Em(2005, 3, 1, 10);
    std::vector<Nodo_Juncao> nodos;
    for (const char* nome : {"Entrada ", "Saída ", "Retorno "})
        nodos.push_back(Nodo(nome, "m³/h", t0, 60 * kSegundo, {0.2, 0.6, 0.4}));
    Monta(std::move(nodos), "m³/h", "");
    QApplication::processEvents();
    janela->ChartJuncao->redesenha();
    const QRect area = Plot()->axisRect()->rect();
    const QRect legenda = Plot()->legend->outerRect();
    EXPECT_FALSE(legenda.intersects(area));
    EXPECT_LE(legenda.bottom(), area.top());
    const QRect grades = janela->CheckBoxGrid->geometry();
    EXPECT_FALSE(grades.intersects(area.adjusted(-2, -2, 2, 2)));
    for (int i = 0; i < Plot()->legend->itemCount(); ++i)
        if (const auto* item = Plot()->legend->item(i)) {
            EXPECT_FALSE(grades.intersects(item->outerRect())) << i;
        }
    // A narrow window wraps the legend into more rows, still above the plot.
    janela->resize(300, 400);
    QApplication::processEvents();
    janela->ChartJuncao->redesenha();
    EXPECT_LE(Plot()->legend->outerRect().bottom(), Plot()->axisRect()->rect().top());
}

TEST_F(JanelaJuncao, ThreeChartsWithATwoChannelOneTakeFourSeries) {
    const DataHora t0 = Em(2005, 3, 1, 10);
    Nodo_Juncao dois = Nodo("Vazão ", "l/h", t0, kSegundo, {1, 2});
    dois.NumCanais = 2;
    dois.TipoCanal2 = 0;
    dois.NomeCanal2 = "Temp ";
    dois.Unidade2 = "ºC";
    dois.Leituras[0].Valor2 = 30;
    dois.Leituras[1].Valor2 = 40;
    Monta({Nodo("A ", "ºC", t0, kSegundo, {5, 6}), dois, Nodo("B ", "l/h", t0, kSegundo, {7, 8})},
          "ºC", "l/h");
    const struct {
        const char* titulo;
        QCPAxis* eixo;
        double segundoValor;
    } esperados[] = {{"Gráfico 1 - A ºC", Plot()->yAxis, 6},
                     {"Gráfico 2 - Vazão l/h", Plot()->yAxis2, 2},
                     {"Gráfico 2 - Temp ºC", Plot()->yAxis, 40},
                     {"Gráfico 3 - B l/h", Plot()->yAxis2, 8}};
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(Serie(s)->name(), esperados[s - 1].titulo) << s;
        EXPECT_EQ(Serie(s)->valueAxis(), esperados[s - 1].eixo) << s;
        EXPECT_EQ(Serie(s)->data()->at(1)->value, esperados[s - 1].segundoValor) << s;
    }
    EXPECT_EQ(janela->ProximaSerie(), 5);
    EXPECT_EQ(janela->MaxCanais(), 2);
    EXPECT_FALSE(Serie(5)->visible());
}

TEST_F(JanelaJuncao, TheTimeBaseStepsBySpanAndIsNotInTheLegend) {
    const DataHora t0 = Em(2005, 3, 1, 10);
    const struct {
        const char* nome;
        double dias;
        double passo;
        int pontos;
    } casos[] = {{"2 hours", 2.0 / 24, kSegundo, 7202},
                 {"10 days", 10, 1.0 / 24, 242},
                 {"40 days", 40, 1, 42}};
    for (const auto& c : casos) {
        // Two entries: the earliest start and the latest end make the range.
        Monta({Nodo("A", "l/h", t0 + c.dias / 2, c.dias / 2, {1, 2}),
               Nodo("B", "l/h", t0, c.dias / 4, {3, 4})},
              "l/h", "");
        QCPGraph* base = Serie(TFormJuncao::kSerieLinha);
        ASSERT_EQ(base->dataCount(), c.pontos) << c.nome;
        EXPECT_FALSE(Plot()->legend->hasItemWithPlottable(base)) << c.nome;
        const double primeiro = DataDeChave(base->data()->at(0)->key);
        const double ultimo = DataDeChave(base->data()->at(c.pontos - 1)->key);
        EXPECT_NEAR(primeiro, t0, 1e-9) << c.nome;
        EXPECT_NEAR(ultimo, t0 + c.dias + c.passo, 1e-9) << c.nome;
        EXPECT_EQ(base->data()->at(0)->value, 1) << c.nome;  // first value of the first entry
        EXPECT_NEAR(janela->TempoInicial(), t0, 1e-9) << c.nome;
        EXPECT_NEAR(janela->TempoFinal(), ultimo, 1e-9) << c.nome;
    }
}

TEST_F(JanelaJuncao, ValueAxesGetATenthAroundThePlottedValues) {
    const DataHora t0 = Em(2005, 3, 1, 10);
    Grafico* g;
    Monta({Nodo("A", "l/h", t0, kSegundo, {10, 15, 20}), Nodo("B", "l/h", t0, kSegundo, {12})},
          "l/h", "");
    g = janela->ChartJuncao;
    EXPECT_FALSE(g->automatico(Eixo::Esquerdo));
    EXPECT_DOUBLE_EQ(g->minimo(Eixo::Esquerdo), 9);
    EXPECT_DOUBLE_EQ(g->maximo(Eixo::Esquerdo), 22);

    // Negative values stay inside the axis.
    Monta({Nodo("A", "l/h", t0, kSegundo, {-10, 20}), Nodo("B", "l/h", t0, kSegundo, {0})}, "l/h",
          "");
    g = janela->ChartJuncao;
    EXPECT_DOUBLE_EQ(g->minimo(Eixo::Esquerdo), -11);
    EXPECT_DOUBLE_EQ(g->maximo(Eixo::Esquerdo), 22);

    // Nothing to scale around: both axes automatic, no message.
    Monta({Nodo("A", "l/h", t0, kSegundo, {0, 0}), Nodo("B", "l/h", t0, kSegundo, {0})}, "l/h", "");
    EXPECT_TRUE(janela->ChartJuncao->automatico(Eixo::Esquerdo));
    EXPECT_TRUE(janela->ChartJuncao->automatico(Eixo::Direito));
    EXPECT_TRUE(mensagens.empty());

    // A two-channel entry: each axis around its own channel, so channel 2 is not cut off.
    Nodo_Juncao dois = Nodo("A", "l/h", t0, kSegundo, {10, 20});
    dois.NumCanais = 2;
    dois.TipoCanal2 = 0;
    dois.Unidade2 = "ºC";
    dois.Leituras[0].Valor2 = 100;
    dois.Leituras[1].Valor2 = 200;
    Monta({dois, Nodo("B", "l/h", t0, kSegundo, {12})}, "l/h", "ºC");
    g = janela->ChartJuncao;
    EXPECT_DOUBLE_EQ(g->minimo(Eixo::Esquerdo), 9);
    EXPECT_DOUBLE_EQ(g->maximo(Eixo::Direito), 220);
    EXPECT_DOUBLE_EQ(g->minimo(Eixo::Direito), 90);
}

class JanelaCincoMinutos : public JanelaJuncao {
protected:
    // 09:58 to 10:07, a reading a minute: less than a second per pixel on the bottom axis.
    void SetUp() override {
        JanelaJuncao::SetUp();
        std::vector<double> valores;
        for (int i = 0; i < 10; ++i)
            valores.push_back(200 + 100 * i);
        Monta({Nodo("A", "l/h", Em(2005, 3, 1, 9, 58), 60 * kSegundo, valores),
               Nodo("B", "Pulsos", Em(2005, 3, 1, 9, 58), 60 * kSegundo, valores)},
              "l/h", "Pulsos");
        QApplication::processEvents();
    }
};

TEST_F(JanelaCincoMinutos, CrossHairFollowsThePointerAndReadsTheTime) {
    const QRect area = janela->ChartJuncao->areaPlotagem();
    const int x = Coluna(Em(2005, 3, 1, 10, 2, 30));
    const int y = area.center().y();
    janela->ChartJuncaoMouseMove(x, y);
    EXPECT_EQ(janela->Label1->text(), "Data: 01/03/2005 10:02:30");
    EXPECT_TRUE(janela->ChartJuncao->cruzVisivel());
    EXPECT_EQ(janela->CruzX(), x);
    EXPECT_EQ(janela->CruzY(), y);

    // Outside the plotting rectangle: no cross, the read-out keeps its last time.
    janela->ChartJuncaoMouseMove(area.left() - 5, y);
    EXPECT_FALSE(janela->ChartJuncao->cruzVisivel());
    EXPECT_EQ(janela->CruzX(), -1);
    EXPECT_EQ(janela->Label1->text(), "Data: 01/03/2005 10:02:30");

    // "Cruz" cleared: the read-out goes on, without a cross.
    janela->CheckBoxCross->click();
    janela->ChartJuncaoMouseMove(Coluna(Em(2005, 3, 1, 10, 4, 0)), y);
    EXPECT_FALSE(janela->ChartJuncao->cruzVisivel());
    EXPECT_EQ(janela->Label1->text(), "Data: 01/03/2005 10:04:00");

    // A full repaint wipes the cross and says so.
    janela->CheckBoxCross->click();
    janela->ChartJuncaoMouseMove(x, y);
    janela->FormActivate();
    EXPECT_FALSE(janela->ChartJuncao->cruzVisivel());
    EXPECT_EQ(janela->CruzX(), -1);
}

// Zoom Mais and Zoom Menos, and the wheel from its first notch, scale the time axis alone;
// every step is undone like a drag zoom.
TEST_F(JanelaCincoMinutos, ZoomStepsAndWheelScaleTheTimeAndLeaveTheValues) {
    Grafico* g = janela->ChartJuncao;
    const auto faixa = [g](Eixo e) { return std::make_pair(g->minimo(e), g->maximo(e)); };
    const auto largura = [g] { return g->maximo(Eixo::Inferior) - g->minimo(Eixo::Inferior); };
    const auto centro = [g] { return (g->maximo(Eixo::Inferior) + g->minimo(Eixo::Inferior)) / 2; };
    const auto inferior = faixa(Eixo::Inferior), esquerdo = faixa(Eixo::Esquerdo),
               direito = faixa(Eixo::Direito);
    const double total = inferior.second - inferior.first, meio = centro();

    // The wheel on the fresh junction, around the time under the pointer.
    const QRect area = g->areaPlotagem();
    const QPoint ponteiro(area.left() + area.width() / 4, area.center().y());
    const double sobPonteiro = g->pixelParaValor(Eixo::Inferior, ponteiro.x());
    QWheelEvent roda(ponteiro, Plot()->mapToGlobal(ponteiro), {}, {0, 120}, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Plot(), &roda);
    EXPECT_NEAR(largura(), total / 1.25, 1e-9);
    EXPECT_NEAR(g->pixelParaValor(Eixo::Inferior, ponteiro.x()), sobPonteiro, largura() / 100);
    janela->UndoZoom();
    EXPECT_NEAR(largura(), total, 1e-9);

    janela->ZoomIn();
    EXPECT_NEAR(largura(), total / 1.25, 1e-9);
    EXPECT_NEAR(centro(), meio, 1e-9);
    EXPECT_FALSE(g->automatico(Eixo::Inferior));
    janela->ZoomOut();
    janela->ZoomOut();
    EXPECT_NEAR(largura(), total * 1.25, 1e-9);
    EXPECT_NEAR(centro(), meio, 1e-9);
    EXPECT_EQ(faixa(Eixo::Esquerdo), esquerdo);
    EXPECT_EQ(faixa(Eixo::Direito), direito);
    // One step back, as a drag toward the upper left does.
    EXPECT_TRUE(g->desfazZoom());
    EXPECT_NEAR(largura(), total, 1e-9);

    janela->UndoZoom();
    EXPECT_TRUE(g->automatico(Eixo::Inferior));
    EXPECT_EQ(faixa(Eixo::Inferior), inferior);
    EXPECT_EQ(janela->CruzX(), -2);
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(JanelaCincoMinutos, DraggingZoomsToTheWholeSecondsUnderThePointer) {
    QWidget* plot = Plot();
    const QRect area = janela->ChartJuncao->areaPlotagem();
    const QPoint inicio(Coluna(Em(2005, 3, 1, 10, 0, 0)), area.top() + 20);
    const QPoint fim(Coluna(Em(2005, 3, 1, 10, 5, 0)), area.bottom() - 20);
    QTest::mousePress(plot, Qt::LeftButton, {}, inicio);
    QTest::mouseMove(plot, fim);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, fim);
    Grafico* g = janela->ChartJuncao;
    EXPECT_FALSE(g->automatico(Eixo::Inferior));
    EXPECT_NEAR(g->minimo(Eixo::Inferior), Em(2005, 3, 1, 10, 0, 0), 1e-9);
    EXPECT_NEAR(g->maximo(Eixo::Inferior), Em(2005, 3, 1, 10, 5, 0), 1e-9);

    // Dragging back toward the upper left undoes it: the bottom axis is automatic again.
    QTest::mousePress(plot, Qt::LeftButton, {}, fim);
    QTest::mouseMove(plot, inicio);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, inicio);
    EXPECT_TRUE(g->automatico(Eixo::Inferior));
    EXPECT_NEAR(janela->TempoInicial(), g->minimo(Eixo::Inferior), 1e-9);
    EXPECT_NEAR(janela->TempoFinal(), g->maximo(Eixo::Inferior), 1e-9);
    EXPECT_LT(g->minimo(Eixo::Inferior), Em(2005, 3, 1, 9, 58, 1));
}

TEST_F(JanelaCincoMinutos, GridsPrintingAndCopying) {
    EXPECT_TRUE(Plot()->yAxis->grid()->visible());
    EXPECT_TRUE(Plot()->yAxis2->grid()->visible());
    janela->CheckBoxGrid->click();
    EXPECT_FALSE(Plot()->yAxis->grid()->visible());
    EXPECT_FALSE(Plot()->yAxis2->grid()->visible());
    janela->CheckBoxGrid->click();
    EXPECT_TRUE(Plot()->yAxis->grid()->visible());

    Pasta pasta;
    QPrinter impressora(QPrinter::ScreenResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pasta / "juncao.pdf");
    EXPECT_TRUE(janela->PrintGrafico(impressora));
    EXPECT_GT(std::filesystem::file_size((pasta / "juncao.pdf").toStdString()), 0u);
    EXPECT_EQ(impressora.pageLayout().orientation(), QPageLayout::Portrait);
    // On screen the lines are solid and thin again.
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(Serie(s)->pen().style(), Qt::SolidLine) << s;
        EXPECT_EQ(Serie(s)->pen().width(), 1) << s;
    }

    QGuiApplication::clipboard()->clear();
    janela->CopyToClipboard();
    EXPECT_FALSE(QGuiApplication::clipboard()->pixmap().isNull());
}

TEST_F(JanelaJuncao, SavedFileReadsBackAsTheSameJunction) {
    const DataHora t0 = Em(2005, 3, 1, 10);
    Nodo_Juncao dois = Nodo("Vazão ", "m³/h", t0, 300 * kSegundo, {12, 15.5, -3.25});
    dois.NumCanais = 2;
    dois.TipoCanal2 = 0;
    dois.NomeCanal2 = "Temp ";
    dois.Unidade2 = "ºC";
    dois.Leituras[2].Valor2 = 21.75;
    dois.ValorMinimo = -3.25;
    dois.ValorMaximo = 21.75;
    const std::vector<Nodo_Juncao> nodos = {dois, Nodo("B ", "m³/h", t0, kSegundo, {1, 2})};
    Monta(nodos, "m³/h", "ºC");
    Pasta pasta;
    ASSERT_TRUE(janela->Grava_Arquivo(pasta / "j.djn"));
    EXPECT_TRUE(janela->Gravado());
    const auto lida = LeArquivoDjn((pasta / "j.djn").toStdString());
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->UnidadeEsquerda, "m³/h");
    EXPECT_EQ(lida->UnidadeDireita, "ºC");
    ASSERT_EQ(lida->Nodos.size(), nodos.size());
    for (size_t i = 0; i < nodos.size(); ++i) {
        const Nodo_Juncao &a = nodos[i], &b = lida->Nodos[i];
        EXPECT_EQ(b.NomeCanal1, a.NomeCanal1);
        EXPECT_EQ(b.NomeCanal2, a.NomeCanal2);
        EXPECT_EQ(b.Unidade1, a.Unidade1);
        EXPECT_EQ(b.Unidade2, a.Unidade2);
        EXPECT_EQ(b.NumCanais, a.NumCanais);
        EXPECT_EQ(b.Intervalo, std::trunc(a.Intervalo));
        EXPECT_NEAR(b.DataInicial, a.DataInicial, 1e-9);
        EXPECT_NEAR(b.DataFinal, a.DataFinal, 1e-9);
        EXPECT_DOUBLE_EQ(b.ValorMinimo, a.ValorMinimo);
        ASSERT_EQ(b.Leituras.size(), a.Leituras.size());
        for (size_t j = 0; j < a.Leituras.size(); ++j) {
            EXPECT_DOUBLE_EQ(b.Leituras[j].Valor1, a.Leituras[j].Valor1);
            EXPECT_DOUBLE_EQ(b.Leituras[j].Valor2, a.Leituras[j].Valor2);
            EXPECT_NEAR(b.Leituras[j].Momento, a.Leituras[j].Momento, 1e-9);
        }
    }

    // A reopened junction built from what was read saves to the same bytes.
    Monta(std::move(lida->Nodos), lida->UnidadeEsquerda, lida->UnidadeDireita, true);
    ASSERT_TRUE(janela->Grava_Arquivo(pasta / "k.djn"));
    EXPECT_EQ(TextoDjn(*LeArquivoDjn((pasta / "k.djn").toStdString())),
              TextoDjn(*LeArquivoDjn((pasta / "j.djn").toStdString())));

    // A file that cannot be written: the warning, and the junction counts as unsaved.
    EXPECT_FALSE(janela->Grava_Arquivo(pasta / "nao/existe.djn"));
    EXPECT_FALSE(janela->Gravado());
    EXPECT_EQ(mensagens, std::vector<std::string>{"Erro na gravação do arquivo"});
}

TEST_F(JanelaJuncao, ClosingAsksToSaveAJunctionMadeFromCharts) {
    const DataHora t0 = Em(2005, 3, 1, 10);
    const auto nodos = [t0] {
        return std::vector<Nodo_Juncao>{Nodo("A", "l/h", t0, kSegundo, {1, 2}),
                                        Nodo("B", "l/h", t0, kSegundo, {3})};
    };
    Pasta pasta;
    std::vector<PedidoArquivo> pedidos;
    InstalaDialogos(
        [&](const PedidoArquivo& p) -> std::optional<ArquivoEscolhido> {
            pedidos.push_back(p);
            return ArquivoEscolhido{pasta / "fechada.djn", 1};
        },
        {});

    resposta = Resposta::Cancela;
    Monta(nodos(), "l/h", "");
    EXPECT_FALSE(janela->close());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(mensagens, std::vector<std::string>{"Deseja salvar a junção de gráficos?"});
    EXPECT_EQ(icones, std::vector<Icone>{Icone::Pergunta});

    resposta = Resposta::Nao;
    EXPECT_TRUE(janela->close());
    EXPECT_TRUE(pedidos.empty());

    mensagens.clear();
    resposta = Resposta::Sim;
    Monta(nodos(), "l/h", "");
    EXPECT_TRUE(janela->close());
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].titulo, "Salvar Arquivo Junção Dativa II");
    EXPECT_EQ(pedidos[0].filtro, "Arquivos Junção Dativa II (*.djn)|*.djn");
    EXPECT_EQ(pedidos[0].extensao, "djn");
    EXPECT_TRUE(pedidos[0].salvar);
    EXPECT_TRUE(std::filesystem::exists((pasta / "fechada.djn").toStdString()));

    // One read from a file closes without a question.
    mensagens.clear();
    Monta(nodos(), "l/h", "", true);
    EXPECT_TRUE(janela->close());
    EXPECT_TRUE(mensagens.empty());
}

}  // namespace
}  // namespace dativa::teste
