// Reading a chart: the pointer read-out, the zoom commands and drag zoom, the zoom range
// dialog and the formula shown on the top axis.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>

#include "Ambiente.h"
#include "Grafico.h"
#include "TFormGrafico.h"
#include "TFrmFaixaZoom.h"
#include "TFrmFormula.h"
#include "TFrmLimites.h"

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

// n days of readings an hour from 01/03/2004, 20 to 30 on channel 1 (one decimal).
dativa::COLETA DocumentoDias(int dias) {
    dativa::COLETA c = Documento(0);
    c.Intervalo = 3600;
    const DataHora inicio = dativa::CodificaData(2004, 3, 1);
    for (int i = 0; i <= dias * 24; ++i)
        c.Leituras.push_back({20.0 + i % 11, 0, inicio + i / 24.0});
    c.NumLeituras = static_cast<int32_t>(c.Leituras.size());
    c.DataInicial = c.Leituras.front().Momento;
    c.DataFinal = c.Leituras.back().Momento;
    c.MinBruto1 = 200;
    c.MaxBruto1 = 300;
    return c;
}

// Tick labels on round times, at least `minimo` of them, none touching the next: the widest
// line of each is centred on its tick.
void VerificaRotulosTempo(QCPAxis* eixo, int minimo) {
    const auto marcas = eixo->tickVector();
    const auto rotulos = eixo->tickVectorLabels();
    ASSERT_GE(marcas.size(), minimo);
    const double passo = marcas[1] - marcas[0];
    const QFontMetrics metricas(eixo->tickLabelFont());
    double direitaAnterior = -1e9;
    for (qsizetype i = 0; i < marcas.size(); ++i) {
        EXPECT_NEAR(std::remainder(marcas[i], passo), 0, 0.5) << rotulos[i].toStdString();
        if (i > 0) {
            EXPECT_NEAR(marcas[i] - marcas[i - 1], passo, 1e-3);
        }
        int largura = 0;
        for (const QString& linha : rotulos[i].split('\n'))
            largura = std::max(largura, metricas.horizontalAdvance(linha));
        const double x = eixo->coordToPixel(marcas[i]);
        EXPECT_LT(direitaAnterior, x - largura / 2.0) << rotulos[i].toStdString();
        direitaAnterior = x + largura / 2.0;
    }
}

// The words of a PDF matching `padrao`, left to right, as pdftotext places them.
struct PalavraPdf {
    QString texto;
    double esquerda, direita, topo;
};
std::vector<PalavraPdf> PalavrasPdf(const QString& pdf, const QRegularExpression& padrao) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-bbox", pdf, "-"});
    pdftotext.waitForFinished(30000);
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression palavra(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"[0-9.]+\">([^<]*)</word>");
    std::vector<PalavraPdf> palavras;
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (padrao.match(m.captured(4)).hasMatch())
            palavras.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(),
                                m.captured(2).toDouble()});
    }
    // The highest row that matches: the tick labels, above the axis title.
    double topo = 1e9;
    for (const PalavraPdf& p : palavras)
        topo = std::min(topo, p.topo);
    std::erase_if(palavras, [topo](const PalavraPdf& p) { return p.topo > topo + 2; });
    std::sort(palavras.begin(), palavras.end(),
              [](const PalavraPdf& a, const PalavraPdf& b) { return a.esquerda < b.esquerda; });
    return palavras;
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

// A chart opened is drawn once, at its size and with its readings: a second full draw is a
// visible wait on a year of readings.
TEST_F(InteracaoGrafico, AChartIsDrawnOnceWhenItOpens) {
    Abre();
    g = janela->NovoGrafico("T", Documento(600), true);
    QApplication::processEvents();
    EXPECT_EQ(g->TheChart->redesenhos(), 1);
}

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

// Zoom Mais and Zoom Menos scale the time axis around the centre of the view, on a chart of
// any length, and leave the value axes; each step is undone like a drag zoom.
TEST_F(InteracaoGrafico, ZoomStepsScaleTheTimeOfALongChartAndLeaveTheValues) {
    Grafico(DocumentoDias(45));
    dativa::Grafico* c = g->TheChart;
    const auto largura = [c] { return c->maximo(Eixo::Inferior) - c->minimo(Eixo::Inferior); };
    const auto centro = [c] { return (c->maximo(Eixo::Inferior) + c->minimo(Eixo::Inferior)) / 2; };
    const double total = largura(), meio = centro();
    const double v0 = c->minimo(Eixo::Esquerdo), v1 = c->maximo(Eixo::Esquerdo);
    ASSERT_NEAR(total, 45, 1e-6);

    Acao("ItemZoomMais")->trigger();
    EXPECT_NEAR(largura(), total / 1.25, 1e-6);
    EXPECT_NEAR(centro(), meio, 1e-6);
    EXPECT_DOUBLE_EQ(c->minimo(Eixo::Esquerdo), v0);
    EXPECT_DOUBLE_EQ(c->maximo(Eixo::Esquerdo), v1);
    Acao("ItemZoomMais")->trigger();
    EXPECT_NEAR(largura(), total / 1.25 / 1.25, 1e-6);

    // One step back, as a drag toward the upper left does it.
    // Undone by the chart, the time axis shows the whole range again.
    EXPECT_TRUE(c->desfazZoom());
    EXPECT_NEAR(largura(), total, 1e-6);
    Acao("ItemZoomMenos")->trigger();
    Acao("ItemZoomMenos")->trigger();
    EXPECT_NEAR(largura(), total * 1.25 * 1.25, 1e-6);
    EXPECT_NEAR(centro(), meio, 1e-6);
    EXPECT_DOUBLE_EQ(c->minimo(Eixo::Esquerdo), v0);
    EXPECT_DOUBLE_EQ(c->maximo(Eixo::Esquerdo), v1);

    Acao("ItemZoom100")->trigger();
    EXPECT_TRUE(c->automatico(Eixo::Inferior));
    EXPECT_NEAR(largura(), total, 1e-6);
    EXPECT_TRUE(mensagens.empty());
}

// The wheel zooms the time axis around the pointer from its first notch: on a chart just
// opened, after "100%" and after a drag zoom; a formula over the visible range follows it.
TEST_F(InteracaoGrafico, WheelZoomsFromTheFirstNotchInEveryStateAndTheFormulaFollows) {
    Grafico(Documento(60));
    NoDialogo<dativa::TFrmFormula>([](dativa::TFrmFormula* d) {
        d->ListaFormulas->setCurrentRow(4);  // Número de leituras
        d->btnAtivar->click();
    });
    Acao("ItemFormula")->trigger();
    ASSERT_TRUE(g->FormulaAtiva());
    dativa::Grafico* c = g->TheChart;
    QWidget* plot = c->plot();
    const auto titulo = [c] { return c->plot()->xAxis2->label(); };
    const auto emVista = [this, c] {
        int n = 0;
        for (const auto& l : g->Coleta().Leituras)
            n += l.Momento >= c->minimo(Eixo::Inferior) - 1e-9 &&
                 l.Momento <= c->maximo(Eixo::Inferior) + 1e-9;
        return QString::fromStdString(dativa::FormataNumero(n, 2));
    };
    const auto largura = [c] { return c->maximo(Eixo::Inferior) - c->minimo(Eixo::Inferior); };
    const auto roda = [plot](QPoint onde) {
        QWheelEvent evento(onde, plot->mapToGlobal(onde), {}, {0, 120}, Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot, &evento);
    };
    const auto umEntalhe = [&](const char* estado) {
        SCOPED_TRACE(estado);
        const double antes = largura();
        const QPoint ponteiro(c->areaPlotagem().left() + c->areaPlotagem().width() / 3, Linha());
        const double sob = c->pixelParaValor(Eixo::Inferior, ponteiro.x());
        roda(ponteiro);
        EXPECT_NEAR(largura(), antes / 1.25, 1e-9);
        EXPECT_NEAR(c->pixelParaValor(Eixo::Inferior, ponteiro.x()), sob, largura() / 200);
        EXPECT_TRUE(titulo().contains(emVista())) << titulo().toStdString();
        EXPECT_FALSE(titulo().contains("60,00")) << titulo().toStdString();
    };
    EXPECT_TRUE(titulo().contains("60,00"));
    umEntalhe("a chart just opened");

    Acao("ItemZoom100")->trigger();
    EXPECT_TRUE(titulo().contains("60,00"));
    umEntalhe("after 100%");

    const QRect area = c->areaPlotagem();
    const QPoint inicio(Coluna(Em(8, 10, 0)), area.top() + 20);
    const QPoint fim(Coluna(Em(8, 40, 0)), area.bottom() - 20);
    QTest::mousePress(plot, Qt::LeftButton, {}, inicio);
    QTest::mouseMove(plot, fim);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, fim);
    umEntalhe("after a drag zoom");
}

// The bottom axis labels round times, as many as fit without touching, whatever the width of
// the window, and again on the printed page.
TEST_F(InteracaoGrafico, TimeLabelsFallOnRoundTimesAndNeverTouch) {
    // Three hours from an odd second, a reading a minute.
    dativa::COLETA doc = Documento(0);
    for (int i = 0; i <= 180; ++i)
        doc.Leituras.push_back({20.0 + i % 10, 0, Em(21, 30, 1) + i * 60 * kSegundo});
    doc.NumLeituras = static_cast<int32_t>(doc.Leituras.size());
    doc.DataInicial = doc.Leituras.front().Momento;
    doc.DataFinal = doc.Leituras.back().Momento;
    Grafico(std::move(doc));
    QCPAxis* eixo = g->TheChart->plot()->xAxis;
    for (int largura : {600, 1000, 1400}) {
        SCOPED_TRACE(largura);
        g->parentWidget()->resize(largura, 500);
        QApplication::processEvents();
        g->TheChart->redesenha();
        VerificaRotulosTempo(eixo, largura / 200);
    }

    // An A4 landscape page, read back from the PDF: each label's words on the bottom row.
    QTemporaryDir pasta;
    QPrinter pdf(QPrinter::ScreenResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pasta.filePath("grafico.pdf"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(g->PrintGrafico(pdf));
    const auto horas =
        PalavrasPdf(pasta.filePath("grafico.pdf"), QRegularExpression("^\\d\\d:\\d\\d(:\\d\\d)?$"));
    ASSERT_GE(horas.size(), 6u);
    for (size_t i = 0; i < horas.size(); ++i) {
        const QTime t =
            QTime::fromString(horas[i].texto, horas[i].texto.size() == 5 ? "hh:mm" : "hh:mm:ss");
        EXPECT_EQ(t.second(), 0) << horas[i].texto.toStdString();
        EXPECT_EQ(t.minute() % 5, 0) << horas[i].texto.toStdString();
        if (i > 0) {
            EXPECT_LT(horas[i - 1].direita, horas[i].esquerda) << horas[i].texto.toStdString();
        }
    }
}

// A two-channel chart names each channel after the document, and the read-out shows the value
// of each channel shown, with its unit.
TEST_F(InteracaoGrafico, TwoChannelReadOutShowsEachChannelWithItsNameAndUnit) {
    dativa::COLETA c = Documento(20);
    c.NumCanais = 2;
    c.TipoCanal2 = 0;
    c.NomeCanal1 = "Temperatura";
    c.NomeCanal2 = "Pressao";
    c.Unidade1 = "ºC";
    c.Unidade2 = "bar";
    c.CasasDecimais2 = 2;
    c.MinBruto2 = 0;
    c.MaxBruto2 = 600;
    for (size_t i = 0; i < c.Leituras.size(); ++i)
        c.Leituras[i].Valor2 = 1.5 + i / 100.0;
    Grafico(std::move(c));
    QStringList legenda;
    for (int i = 0; i < g->TheChart->plot()->legend->itemCount(); ++i)
        if (auto* item =
                qobject_cast<QCPPlottableLegendItem*>(g->TheChart->plot()->legend->item(i)))
            legenda << item->plottable()->name();
    EXPECT_EQ(legenda, (QStringList{"Temperatura", "Pressao"}));
    EXPECT_EQ(g->CheckBoxSerie1->text(), "Temperatura: ");
    EXPECT_EQ(g->CheckBoxSerie2->text(), "Pressao: ");

    g->TheChartMouseMove(Coluna(Em(8, 9, 30)), Linha());
    EXPECT_EQ(g->Lbl_Aquisicao->text(), " Aquisição: 10");
    EXPECT_EQ(g->CheckBoxSerie1->text(), "Temperatura: 19,0 ºC");
    EXPECT_EQ(g->CheckBoxSerie2->text(), "Pressao: 1,59 bar");

    // A hidden channel shows its name alone; the other goes on.
    g->CheckBoxSerie2->click();
    g->TheChartMouseMove(Coluna(Em(8, 4, 30)), Linha());
    EXPECT_EQ(g->CheckBoxSerie1->text(), "Temperatura: 14,0 ºC");
    EXPECT_EQ(g->CheckBoxSerie2->text(), "Pressao: ");

    // The zoom range dialog names the value row of each channel.
    QString linha1, linha2;
    NoDialogo<dativa::TFrmFaixaZoom>([&](dativa::TFrmFaixaZoom* d) {
        linha1 = d->LabelValorDe->text();
        linha2 = d->LabelValor2De->text();
        d->CancelBtn->click();
    });
    Acao("ItemFaixaZoom")->trigger();
    EXPECT_TRUE(linha1.startsWith("Temperatura")) << linha1.toStdString();
    EXPECT_TRUE(linha2.startsWith("Pressao")) << linha2.toStdString();
}

// Channels without a name in the document are "Canal 1" and "Canal 2", never " :".
TEST_F(InteracaoGrafico, UnnamedChannelsOfATwoChannelChartAreNumbered) {
    dativa::COLETA c = Documento(5);
    c.NumCanais = 2;
    c.TipoCanal2 = 0;
    c.MaxBruto2 = 600;
    Grafico(std::move(c));
    EXPECT_EQ(g->CheckBoxSerie1->text(), "Canal 1: ");
    EXPECT_EQ(g->CheckBoxSerie2->text(), "Canal 2: ");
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

// Visualizar > Limites: a wrong field is said and the dialog stays with what was typed; OK
// draws the limits as dashed lines inside the value range, marks the readings beyond them and
// leaves the chart unsaved; Cancel changes nothing.
TEST_F(InteracaoGrafico, LimitsDialogDrawsWhatTheUserConfirms) {
    Grafico(Documento(60));  // 10,0 to 69,0 l/h
    bool ficou = false;
    NoDialogo<dativa::TFrmLimites>([this, &ficou](dativa::TFrmLimites* d) {
        ASSERT_NE(d->edtSuperior[0], nullptr);
        EXPECT_EQ(d->edtSuperior[1], nullptr);  // the chart shows one channel
        d->edtSuperior[0]->setText("50");
        d->edtInferior[0]->setText("cinco");
        d->OKBtnClick();
        ficou = d->isVisible() && d->edtSuperior[0]->text() == "50";
        EXPECT_EQ(mensagens, std::vector<std::string>{"Valor inválido: \"cinco\"."});
        d->edtInferior[0]->setText("5,5");
        d->OKBtnClick();
    });
    Acao("ItemLimites")->trigger();
    EXPECT_TRUE(ficou);
    const dativa::ComplementoColeta& complemento = g->Coleta().Complemento;
    EXPECT_EQ(complemento.limites[0], (dativa::LimitesAlarme{50.0, 5.5}));
    EXPECT_EQ(complemento.origem, dativa::OrigemLimites::Usuario);
    EXPECT_FALSE(g->GraficoSalvo());

    QCustomPlot* plot = g->TheChart->plot();
    std::vector<double> linhas;
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto* linha = qobject_cast<QCPItemStraightLine*>(plot->item(i)))
            linhas.push_back(linha->point1->coords().y());
    EXPECT_EQ(linhas, (std::vector<double>{50.0, 5.5}));
    EXPECT_LT(g->TheChart->minimo(Eixo::Esquerdo), 5.5);
    // 51,0 to 69,0 lie above the upper limit, marked on a series of their own.
    int marcadas = 0;
    for (int i = 0; i < plot->graphCount(); ++i)
        if (plot->graph(i)->dataCount() == 19 && plot->graph(i)->data()->at(0)->value == 51)
            ++marcadas;
    EXPECT_EQ(marcadas, 1);

    NoDialogo<dativa::TFrmLimites>([](dativa::TFrmLimites* d) {
        d->edtSuperior[0]->setText("60");
        d->reject();
    });
    Acao("ItemLimites")->trigger();
    EXPECT_EQ(g->Coleta().Complemento.limites[0], (dativa::LimitesAlarme{50.0, 5.5}));
}

// A limit above every reading sits at the top of the value range, with little room above it:
// its label goes under the line rather than be cut by the plotting area's edge. A limit with
// room above keeps its label there.
TEST_F(InteracaoGrafico, LimitLabelsStayWholeInsideThePlottingArea) {
    dativa::COLETA c = Documento(60);  // 10,0 to 69,0 l/h
    c.Complemento.limites[0] = {90.0, 0.0};
    Grafico(std::move(c));
    qobject_cast<QMdiSubWindow*>(g->parentWidget())->resize(1000, 420);
    QApplication::processEvents();
    g->TheChart->redesenha();

    QCustomPlot* plot = g->TheChart->plot();
    const QRectF area = plot->axisRect()->rect();
    std::map<double, QRectF> rotulos;  // by the value of the limit
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto* texto = qobject_cast<QCPItemText*>(plot->item(i));
            texto && texto->text().startsWith("Lim."))
            rotulos[texto->position->coords().y()] =
                QRectF(texto->topLeft->pixelPosition(), texto->bottomRight->pixelPosition());
    ASSERT_EQ(rotulos.size(), 2u);
    for (const auto& [limite, caixa] : rotulos)
        EXPECT_TRUE(area.contains(caixa)) << limite;
    const auto pixel = [plot](double v) { return plot->yAxis->coordToPixel(v); };
    EXPECT_GE(rotulos[90.0].top(), pixel(90.0) - 1);
    EXPECT_LE(rotulos[0.0].bottom(), pixel(0.0) + 1);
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
