/*
 * Shows one data document as a chart window with a status bar, and opens and drives its list and
 * information companion windows. Seta_Aquisicao takes the document, and MontaGrafico builds the
 * series, axes, limit marks and read-out widths from it. If memory runs out there, FalhaMontagem_
 * is set and most later commands return at once. Mouse handlers, zoom signals and dialogs change
 * the time and value axes. ReavaliaFaixa and the pointer handler keep an active formula's result
 * in the top axis title. All methods share the document, its saved flag and the open flags of the
 * companions, and closeEvent offers to save before closing the companions.
 */
#include "TFormGrafico.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <new>

#include "ArquivoDtv.h"
#include "BibliotecaFormulas.h"
#include "Dialogos.h"
#include "Exportacao.h"
#include "ExportacaoCsv.h"
#include "Geral.h"
#include "Grafico.h"
#include "JanelaFilha.h"
#include "LinhasResumo.h"
#include "MarcasLimites.h"
#include "Mensagem.h"
#include "MensagemQt.h"
#include "PontosLimites.h"
#include "RegistroGraficos.h"
#include "RegrasMenu.h"
#include "RelatorioPdf.h"
#include "TFormDados.h"
#include "TFormInform.h"
#include "TFrmFaixaZoom.h"
#include "TFrmFormula.h"
#include "TFrmImpressao.h"
#include "TFrmLimites.h"
#include "TamanhoFixo.h"
#include "Textos.h"

namespace dativa {

namespace {

// Indices passed to Texto and TextoQ for the window's strings. Only their names tie each one to
// its use.
constexpr int kSufixoGrafico = 166, kGrades = 167, kPrimeiraAquisicao = 168, kUltimaAquisicao = 169,
              kAquisicao = 170, kData = 171, kEscalaUnica = 172, kCruz = 173, kErroMontagem = 174,
              kSufixoLista = 175, kSufixoInform = 183, kCanal1 = 100, kCanal2 = 101,
              kFiltroDtv = 253, kTituloSalvar = 254, kDesejaSalvar = 260;
// Zoom Mais shows this much less time (Zoom Menos as much more), around the centre.
constexpr double kFatorZoomMais = 1.25;
// The format used for the bottom axis title and the date read-out in the status bar.
const char* const kFormatoDataHora = "dd/mm/yyyy hh:nn:ss";

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// "#," then as many "#" as decimals, "0." and as many "0": two decimals give "#,##0.00".
std::string MascaraCasas(int casas) {
    // The clamp keeps a bad count from a document within bounds. A count of -3 gives "#,0." and a
    // count of 20 gives fifteen of each character.
    casas = std::clamp(casas, 0, 15);
    return "#," + std::string(static_cast<size_t>(casas), '#') + "0." +
           std::string(static_cast<size_t>(casas), '0');
}

// The status read-outs at the size of the widest text they show for the document `c`, whose
// channel-1 values the chart draws are `valores`: no pointer move then lays the window out again.
void FixaRotulosEstado(QLabel* aquisicao, QLabel* data, QCheckBox* serie1, const COLETA& c,
                       const std::vector<double>& valores) {
    // There is one zero per digit of the reading count, with at least one. For example, 65536
    // readings give "00000", as wide as the largest acquisition number the read-out shows.
    const QString digitos(QString::number(std::max<size_t>(c.Leituras.size(), 1)).size(), u'0');
    FixaTamanhoParaTextos(aquisicao, {" " + TextoQ(kAquisicao) + digitos}, 110);
    FixaTamanhoParaTextos(
        data, {" " + TextoQ(kData) + Q(FormataDataHora(kFormatoDataHora, c.DataFinal))}, 170);
    QStringList leituras;
    // Only a one-channel document sizes the first box here. With two channels, MontaGrafico sizes
    // both boxes afterwards, with names, values and units.
    if (!valores.empty() && c.NumCanais == 1) {
        // The lowest and highest values are measured as the texts the box may show while the
        // pointer moves.
        const auto [menor, maior] = std::minmax_element(valores.begin(), valores.end());
        for (double v : {*menor, *maior})
            leituras << Q(c.NomeCanal1 + ": " + FormataNumero(v, c.CasasDecimais1));
    }
    FixaTamanhoParaTextos(serie1, leituras);
}

}  // namespace

TFormGrafico::TFormGrafico(RegistroGraficos& registro, QWidget* pai)
    : QWidget(pai), registro_(registro) {
    PreparaJanelaFilha(this, QStringLiteral("FormGrafico"), TipoFilho::Grafico);
    resize(622, 275);

    TheChart = new Grafico(this);
    TheChart->setObjectName(QStringLiteral("TheChart"));
    // The returned series indices address the series from then on. Canal2_ becomes -1 if
    // MontaGrafico removes the second series.
    Canal1_ = TheChart->adicionaSerie(TextoQ(kCanal1), Qt::red, Eixo::Esquerdo);
    Canal2_ = TheChart->adicionaSerie(TextoQ(kCanal2), Qt::blue, Eixo::Direito);
    TheChart->setaEixoVisivel(Eixo::Superior, false);
    TheChart->setaFormatoDataHora("dd/mm/yyyy hh:nn:ss");
    // The margins come from the margin fields, which AplicaSerie1 and AplicaSerie2 change with
    // each series' visibility.
    TheChart->setaMargens(margemEsquerda_, 1, margemDireita_, 1);
    TheChart->setaLegendaVisivel(true);
    QCustomPlot* plot = TheChart->plot();
    plot->legend->setBrush(QColor(192, 192, 192));
    plot->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    // The left and bottom walls.
    const QPen parede(QColor(128, 255, 255), 3);
    plot->yAxis->setBasePen(parede);
    plot->xAxis->setBasePen(parede);
    TheChart->setaZoomArrasto(true);
    TheChart->hide();
    // The limit marks are drawn on TheChart, which this widget owns for as long as marcas_ exists.
    marcas_ = std::make_unique<MarcasLimites>(*TheChart);
    // The timer is single-shot and restarts on every change of the time range. Range changes made
    // before control returns to the event loop therefore lead to a single AtualizaResumoFaixa
    // call.
    resumoFaixa_ = new QTimer(this);
    resumoFaixa_->setSingleShot(true);
    connect(resumoFaixa_, &QTimer::timeout, this, &TFormGrafico::AtualizaResumoFaixa);
    connect(plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), resumoFaixa_,
            qOverload<>(&QTimer::start));

    // The grid box sits on the chart's own top-left corner.
    CheckBoxGrid = new QCheckBox(TextoQ(kGrades), TheChart);
    CheckBoxGrid->setObjectName(QStringLiteral("CheckBoxGrid"));
    CheckBoxGrid->setChecked(true);
    CheckBoxGrid->move(4, 4);
    // Room of the box's size plus padding is kept above the legend so the legend does not cover
    // the box.
    TheChart->setaLegendaAcima(CheckBoxGrid->sizeHint() + QSize(8, 4));

    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("BarraStatus"));
    barra->setFixedHeight(37);
    Lbl_Aquisicao = new QLabel(TextoQ(kAquisicao), barra);
    Lbl_Aquisicao->setObjectName(QStringLiteral("Lbl_Aquisicao"));
    Lbl_Aquisicao->setMinimumWidth(110);
    Lbl_data = new QLabel(TextoQ(kData), barra);
    Lbl_data->setObjectName(QStringLiteral("Lbl_data"));
    Lbl_data->setMinimumWidth(170);
    CheckBoxSerie1 = new QCheckBox(barra);
    CheckBoxSerie1->setObjectName(QStringLiteral("CheckBoxSerie1"));
    CheckBoxSerie2 = new QCheckBox(barra);
    CheckBoxSerie2->setObjectName(QStringLiteral("CheckBoxSerie2"));
    // The series boxes stay hidden until MontaGrafico knows which channels the document has.
    for (QCheckBox* caixa : {CheckBoxSerie1, CheckBoxSerie2})
        caixa->hide();
    CheckBoxEscala = new QCheckBox(TextoQ(kEscalaUnica), barra);
    CheckBoxEscala->setObjectName(QStringLiteral("CheckBoxEscala"));
    CheckBoxCross = new QCheckBox(TextoQ(kCruz), barra);
    CheckBoxCross->setObjectName(QStringLiteral("CheckBoxCross"));
    CheckBoxCross->setChecked(true);

    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(6, 0, 6, 0);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lbl_Aquisicao, Lbl_data, CheckBoxSerie1, CheckBoxSerie2})
        linha->addWidget(w);
    linha->addStretch();
    linha->addWidget(CheckBoxEscala);
    linha->addWidget(CheckBoxCross);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TheChart, 1);
    layout->addWidget(barra);

    connect(CheckBoxSerie1, &QCheckBox::clicked, this, &TFormGrafico::CheckBoxSerie1Click);
    connect(CheckBoxSerie2, &QCheckBox::clicked, this, &TFormGrafico::CheckBoxSerie2Click);
    connect(CheckBoxGrid, &QCheckBox::clicked, this, &TFormGrafico::CheckBoxGridClick);
    connect(CheckBoxEscala, &QCheckBox::clicked, this, &TFormGrafico::VerificaEscala);
    // Unchecking hides the cross at once. Checking draws nothing until the next pointer move.
    connect(CheckBoxCross, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!marcado) TheChart->escondeCruz();
    });

    // The right button pans the value axes: no cross-hair meanwhile.
    connect(plot, &QCustomPlot::mouseMove, this, [this](QMouseEvent* e) {
        if (!(e->buttons() & Qt::RightButton)) TheChartMouseMove(e->pos().x(), e->pos().y());
    });
    // A click clears the cross-hair; the left button starts and ends a drag zoom.
    connect(plot, &QCustomPlot::mousePress, this, [this](QMouseEvent* e) {
        TheChart->escondeCruz();
        if (e->button() == Qt::LeftButton) TheChartMouseDown(e->pos().x());
    });
    connect(plot, &QCustomPlot::mouseRelease, this, [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton) TheChartMouseUp(e->pos().x());
    });
    // A double-click makes this chart the registry's current one again and repaints it.
    connect(plot, &QCustomPlot::mouseDoubleClick, this, &TFormGrafico::FormActivate);
    // A drag zoom uses the seconds recorded on press and release. A step or wheel zoom has already
    // changed the axis, so only a range formula needs re-evaluating.
    connect(TheChart, &Grafico::zoomAplicado, this, [this](bool arrastado) {
        if (arrastado)
            TheChartZoom();
        else
            ZoomPorFator();
    });
    connect(TheChart, &Grafico::zoomDesfeito, this, &TFormGrafico::TheChartUndoZoom);
}

TFormGrafico::~TFormGrafico() = default;

// The document is taken by value and moved in. The flag is cleared first, so a new document can
// succeed after an earlier failure.
void TFormGrafico::Seta_Aquisicao(COLETA documento) {
    FalhaMontagem_ = false;
    try {
        coleta_ = std::move(documento);
        // The count field is made to agree with the vector, whatever the source put in it.
        coleta_.NumLeituras = static_cast<int32_t>(coleta_.Leituras.size());
        MontaGrafico();
    } catch (const std::bad_alloc&) {
        FalhaMontagem_ = true;
        coleta_ = COLETA{};
        Mensagem(Texto(kErroMontagem));
    }
}

void TFormGrafico::MontaGrafico() {
    QGuardaCursor cursor;
    const COLETA& c = coleta_;
    // The left axis is set back to automatic here; DefineLimitesEixos fixes its limits again after
    // the data is in.
    TheChart->setaAutomatico(Eixo::Esquerdo, true);
    TheChart->setaFormatoNumero(Eixo::Esquerdo, MascaraCasas(c.CasasDecimais1));
    TheChart->setaFormatoNumero(Eixo::Direito, MascaraCasas(c.CasasDecimais2));
    TheChart->setaRotulosTempo();

    // A one-channel document removes the second series and the right axis. Canal2_ = -1 then makes
    // every later test on Canal2_ >= 0 skip the right axis.
    if (c.NumCanais == 1 && Canal2_ >= 0) {
        TheChart->removeSerie(Canal2_);
        Canal2_ = -1;
        TheChart->setaEixoVisivel(Eixo::Direito, false);
    }

    // The check boxes of the channels the chart shows; checking one applies it at once.
    if (c.NumCanais >= 2 || (c.NumCanais == 1 && Canal1Presente())) {
        if (!c.NomeCanal1.empty()) TheChart->setaTituloSerie(Canal1_, Q(c.NomeCanal1));
        TheChart->setaTituloEixo(Eixo::Esquerdo, Q(c.NomeCanal1 + c.Unidade1));
        CheckBoxSerie1->setChecked(true);
        CheckBoxSerie1->show();
        AplicaSerie1();
    } else if (c.NumCanais == 1 && Canal2Presente()) {
        TheChart->setaTituloSerie(Canal1_,
                                  c.NomeCanal2.empty() ? TextoQ(kCanal2) : Q(c.NomeCanal2));
        TheChart->setaTituloEixo(Eixo::Esquerdo, Q(c.NomeCanal2 + c.Unidade2));
        CheckBoxSerie2->setChecked(true);
        CheckBoxSerie2->show();
        AplicaSerie2();
    } else {
        TheChart->setaSerieVisivel(Canal1_, false);  // no channel: nothing is drawn
    }
    // A one-channel document removed Canal2_ above, so the else branch is reached only when the
    // document has no channels.
    if (Canal2_ >= 0) {
        TheChart->setaTituloEixo(Eixo::Direito, Q(c.NomeCanal2 + c.Unidade2));
        if (c.NumCanais >= 2) {
            TheChart->setaTituloSerie(Canal2_, NomeCanal(2));
            TheChart->setaEixoVisivel(Eixo::Direito, true);
            CheckBoxSerie2->setChecked(true);
            CheckBoxSerie2->show();
            AplicaSerie2();
        } else {
            TheChart->setaSerieVisivel(Canal2_, false);
            TheChart->setaEixoVisivel(Eixo::Direito, false);
        }
    }

    // Points, with their time labels on the bottom axis.
    const size_t n = c.Leituras.size();
    std::vector<DataHora> momentos(n);
    std::vector<double> valores1(n), valores2(n);
    // The first series carries Valor1, unless the document has one channel without channel 1. In
    // that case it carries Valor2, the same rule ValorCanal1 follows.
    const bool valor1 = c.NumCanais > 1 || Canal1Presente();
    for (size_t j = 0; j < n; ++j) {
        const LEITURA& l = c.Leituras[j];
        momentos[j] = l.Momento;
        valores1[j] = valor1 ? l.Valor1 : l.Valor2;
        valores2[j] = l.Valor2;
    }
    TheChart->setaDados(Canal1_, momentos, valores1);
    // The right series gets data only from a two-channel document.
    if (Canal2_ >= 0 && c.NumCanais > 1) TheChart->setaDados(Canal2_, momentos, valores2);
    AplicaLimites();
    // With no readings, the axis title falls back to the document's DataInicial.
    const DataHora primeira = n > 0 ? c.Leituras.front().Momento : c.DataInicial;
    TheChart->setaTituloEixo(
        Eixo::Inferior,
        Q(Texto(kPrimeiraAquisicao) + FormataDataHora(kFormatoDataHora, primeira) + "   " +
          Texto(kUltimaAquisicao) + FormataDataHora(kFormatoDataHora, c.DataFinal)));

    // The value limits are set after the data, and ajustaAutomaticos then fits only the axes that
    // are still automatic.
    DefineLimitesEixos();
    TheChart->setaTituloGrafico(Q(c.Titulo));
    TheChart->ajustaAutomaticos();
    // The drag start and end begin as the full time range, and TheChartUndoZoom puts them back to
    // it.
    InicioTempo_ = TheChart->minimo(Eixo::Inferior);
    FimTempo_ = TheChart->maximo(Eixo::Inferior);

    FixaRotulosEstado(Lbl_Aquisicao, Lbl_data, CheckBoxSerie1, c, valores1);
    // The n > 0 test keeps the offsets from minmax_element pointing at real readings.
    if (c.NumCanais > 1 && n > 0) {
        // Each channel's read-out holds its name, the document's widest values and the unit.
        for (int canal : {1, 2}) {
            // Each box is measured with the texts for that channel's lowest and highest reading,
            // at those readings' indices.
            const std::vector<double>& v = canal == 1 ? valores1 : valores2;
            const auto [menor, maior] = std::minmax_element(v.begin(), v.end());
            FixaTamanhoParaTextos(
                canal == 1 ? CheckBoxSerie1 : CheckBoxSerie2,
                {LeituraCanal(canal, menor - v.begin()), LeituraCanal(canal, maior - v.begin())});
        }
    }

    // One full redraw: showing the chart in a visible window draws it at its size.
    const int redesenhos = TheChart->redesenhos();
    TheChart->show();
    layout()->activate();  // the chart takes its size now, not when the layout's event comes
    if (TheChart->redesenhos() == redesenhos) TheChart->redesenha();
}

void TFormGrafico::DefineLimitesEixos() {
    // A pair the axis refuses (a minimum above its maximum) gives both value axes back to
    // automatic scaling.
    bool aceito = true;
    // After the first refused pair, the remaining calls do nothing.
    const auto limites = [this, &aceito](Eixo eixo, Limites l) {
        if (!aceito) return;
        TheChart->setaAutomatico(eixo, false);
        aceito = TheChart->setaLimites(eixo, l.minimo, l.maximo);
    };
    // The limits stay in view.
    const auto& alarmes = coleta_.Complemento.limites;
    // With one channel, only the left axis is set, from whichever channel the document has.
    if (coleta_.NumCanais < 2) {
        if (Canal1Presente())
            limites(Eixo::Esquerdo, IncluiAlarmes(LimitesCanal1(coleta_), alarmes[0]));
        if (Canal2Presente())
            limites(Eixo::Esquerdo, IncluiAlarmes(LimitesCanal2(coleta_), alarmes[1]));
    } else {
        limites(Eixo::Esquerdo, IncluiAlarmes(LimitesCanal1(coleta_), alarmes[0]));
        limites(Eixo::Direito, IncluiAlarmes(LimitesCanal2(coleta_), alarmes[1]));
    }
    if (!aceito) {
        TheChart->setaAutomatico(Eixo::Esquerdo, true);
        TheChart->setaAutomatico(Eixo::Direito, true);
    }
}

void TFormGrafico::DefineMaxMin() {
    // The common minimum and maximum go into fields that AplicaEscala reads next.
    const Limites comuns = LimitesComuns(coleta_);
    MinComum_ = comuns.minimo;
    MaxComum_ = comuns.maximo;
}

void TFormGrafico::VerificaEscala() {
    // A one-channel document has no second axis to bring in line.
    if (FalhaMontagem_ || coleta_.NumCanais <= 1) return;
    QGuardaCursor cursor;
    AplicaEscala();
    TheChart->redesenha();
}

void TFormGrafico::AplicaEscala() {
    if (coleta_.NumCanais <= 1) return;
    DefineMaxMin();
    const bool unica = CheckBoxEscala->isChecked();
    const auto& alarmes = coleta_.Complemento.limites;
    const Limites comuns =
        IncluiAlarmes(IncluiAlarmes({MinComum_, MaxComum_}, alarmes[0]), alarmes[1]);
    // With a single scale, both axes get the same range, widened by the alarm limits of both
    // channels. Otherwise each axis gets its own channel's range and alarms.
    const Limites esquerdo = unica ? comuns : IncluiAlarmes(LimitesCanal1(coleta_), alarmes[0]);
    const Limites direito = unica ? comuns : IncluiAlarmes(LimitesCanal2(coleta_), alarmes[1]);
    TheChart->setaAutomatico(Eixo::Esquerdo, false);
    TheChart->setaAutomatico(Eixo::Direito, false);
    TheChart->setaLimites(Eixo::Esquerdo, esquerdo.minimo, esquerdo.maximo);
    TheChart->setaLimites(Eixo::Direito, direito.minimo, direito.maximo);
}

QString TFormGrafico::NomeCanal(int canal) const {
    const std::string& nome = canal == 1 ? coleta_.NomeCanal1 : coleta_.NomeCanal2;
    // An empty name falls back to the default text for that channel.
    return nome.empty() ? TextoQ(canal == 1 ? kCanal1 : kCanal2) : Q(nome);
}

// A hidden channel's box keeps its name alone.
QString TFormGrafico::LeituraCanal(int canal, long indice) const {
    QString texto = NomeCanal(canal) + QStringLiteral(": ");
    // An index of -1, or a hidden series, gives the name followed by ": " and no value.
    if (indice < 0 || !TheChart->serieVisivel(canal == 1 ? Canal1_ : Canal2_)) return texto;
    const LEITURA& l = coleta_.Leituras[static_cast<size_t>(indice)];
    const std::string& unidade = canal == 1 ? coleta_.Unidade1 : coleta_.Unidade2;
    texto += Q(FormataNumero(canal == 1 ? l.Valor1 : l.Valor2,
                             canal == 1 ? coleta_.CasasDecimais1 : coleta_.CasasDecimais2));
    // A unit is added after a space only when the document has one, as in "name: value unit".
    if (!unidade.empty()) texto += " " + Q(unidade);
    return texto;
}

const std::string& TFormGrafico::NomeCanalUnico() const {
    // In a one-channel document, this is the name of whichever channel is present.
    return Canal1Presente() ? coleta_.NomeCanal1 : coleta_.NomeCanal2;
}

void TFormGrafico::CheckBoxSerie1Click() {
    AplicaSerie1();
    TheChart->redesenha();
}

void TFormGrafico::AplicaSerie1() {
    const bool marcado = CheckBoxSerie1->isChecked();
    TheChart->setaSerieVisivel(Canal1_, marcado);
    // The text ends in ": " so that pointer moves can append the reading.
    CheckBoxSerie1->setText(coleta_.NumCanais == 1 ? Q(NomeCanalUnico() + ": ")
                                                   : NomeCanal(1) + QStringLiteral(": "));
    // The limit marks follow the series' visibility.
    marcas_->AcompanhaSeries();
    // The left margin depends on this series' visibility. It is kept in the field so AplicaSerie2
    // can pass it on unchanged.
    margemEsquerda_ = marcado ? 4 : 8;
    TheChart->setaMargens(margemEsquerda_, 1, margemDireita_, 1);
}

void TFormGrafico::CheckBoxSerie2Click() {
    AplicaSerie2();
    TheChart->redesenha();
}

void TFormGrafico::AplicaSerie2() {
    const bool marcado = CheckBoxSerie2->isChecked();
    // With two channels, box 2 controls the right series. Otherwise it controls Canal1_, which
    // draws the document's only channel when that channel is channel 2.
    if (coleta_.NumCanais > 1 && Canal2_ >= 0) {
        TheChart->setaSerieVisivel(Canal2_, marcado);
        CheckBoxSerie2->setText(NomeCanal(2) + QStringLiteral(": "));
    } else {
        TheChart->setaSerieVisivel(Canal1_, marcado);
        CheckBoxSerie2->setText(Q(NomeCanalUnico() + ": "));
    }
    marcas_->AcompanhaSeries();
    margemDireita_ = marcado ? 3 : 5;
    TheChart->setaMargens(margemEsquerda_, 1, margemDireita_, 1);
}

void TFormGrafico::CheckBoxGridClick() {
    const bool marcado = CheckBoxGrid->isChecked();
    TheChart->setaGrade(Eixo::Esquerdo, marcado);
    TheChart->setaGrade(Eixo::Direito, marcado);
    TheChart->redesenha();
}

void TFormGrafico::Seta_Modo_Arq(bool salvo) {
    // A window whose build failed never changes its saved state.
    if (!FalhaMontagem_) GraficoSalvo_ = salvo;
}

void TFormGrafico::AbreChildren(const QString& nome) {
    if (FalhaMontagem_) return;
    // The index from Registra is how the companions find this chart again. AbreDados and
    // AbreInform return early while it is still negative, so Registra must run first.
    registro_.SetaGraficoAtual(this);
    IndiceGrafico_ = registro_.Registra(this);
    AbreDados(nome);
    AbreInform(nome);
}

void TFormGrafico::AbreDados(const QString& nome) {
    if (FalhaMontagem_ || IndiceGrafico_ < 0) return;
    // The list window is created without a parent. AdicionaJanela places it in the MDI area and
    // returns the subwindow that is then shown.
    auto* dados = new TFormDados(registro_, IndiceGrafico_);
    dados->setWindowTitle(nome + TextoQ(kSufixoLista));
    FormDados_ = dados;
    // ListaAberta_ is what lets FormDados() return the window.
    ListaAberta_ = true;
    registro_.AdicionaJanela(dados)->show();
}

void TFormGrafico::AbreInform(const QString& nome) {
    if (FalhaMontagem_ || IndiceGrafico_ < 0) return;
    auto* inform = new TFormInform(registro_, IndiceGrafico_);
    inform->setWindowTitle(nome + TextoQ(kSufixoInform));
    FormInform_ = inform;
    InformAberta_ = true;
    // The memo is filled while hidden and shown once it holds every line.
    inform->Memo1->hide();
    PreencheInformacoes(*inform);
    inform->Memo1->show();
    QMdiSubWindow* janela = registro_.AdicionaJanela(inform);
    janela->resize(360, 335);
    janela->show();
}

void TFormGrafico::AplicaLimites() {
    // The marks are cleared first, so calling this again from ConfiguraLimites does not add a
    // second set.
    marcas_->Limpa();
    const COLETA& c = coleta_;
    // The channel choice matches MontaGrafico's, including a one-channel document with only
    // channel 2 drawn by Canal1_ on the left axis.
    if (c.NumCanais >= 2 || (c.NumCanais == 1 && Canal1Presente()))
        marcas_->Aplica(c, 1, Canal1_, Eixo::Esquerdo);
    else if (c.NumCanais == 1 && Canal2Presente())
        marcas_->Aplica(c, 2, Canal1_, Eixo::Esquerdo);
    if (c.NumCanais >= 2 && Canal2_ >= 0) marcas_->Aplica(c, 2, Canal2_, Eixo::Direito);
}

void TFormGrafico::PreencheInformacoes(TFormInform& inform) {
    // Clearing first lets a refill after a limits change replace the text instead of adding to it.
    inform.Memo1->clear();
    for (const std::string& linha : LinhasInformacao(coleta_))
        inform.SetaInformacoes(linha);
    for (const std::string& linha : LinhasResumo(coleta_))
        inform.SetaInformacoes(linha);
    inform.FixaTexto();
    // The range summary follows the current zoom.
    AtualizaResumoFaixa();
    inform.Memo1->moveCursor(QTextCursor::Start);  // read from the first line
}

bool TFormGrafico::Ampliado() const {
    if (coleta_.Leituras.empty()) return false;
    // DataHora counts days, so half a second is 0.5/86400. With a first reading at 10:00:00, an
    // axis minimum of 10:00:00.4 is not a zoom, but 10:00:01 is.
    constexpr double kMeioSegundo = 0.5 / 86400.0;
    return TheChart->minimo(Eixo::Inferior) > coleta_.Leituras.front().Momento + kMeioSegundo ||
           TheChart->maximo(Eixo::Inferior) < coleta_.Leituras.back().Momento - kMeioSegundo;
}

void TFormGrafico::AtualizaResumoFaixa() {
    TFormInform* inform = FormInform();
    if (FalhaMontagem_ || !inform) return;
    // An empty vector clears the range text when the whole document is in view.
    inform->SetaTextoFaixa(Ampliado() ? LinhasResumo(coleta_, TheChart->minimo(Eixo::Inferior),
                                                     TheChart->maximo(Eixo::Inferior))
                                      : std::vector<std::string>{});
}

bool TFormGrafico::ConfiguraLimites() {
    if (FalhaMontagem_) return false;
    TFrmLimites dialogo(coleta_, this);
    // A cancelled dialog, or one without a result, changes nothing.
    if (dialogo.exec() != QDialog::Accepted || !dialogo.Resultado()) return false;
    // Identical limits return false without marking the document unsaved or redrawing.
    if (*dialogo.Resultado() == coleta_.Complemento) return false;
    QGuardaCursor cursor;
    coleta_.Complemento = *dialogo.Resultado();
    GraficoSalvo_ = false;
    AplicaLimites();
    // While a zoom is active, the axes keep the user's view, and only the marks, the information
    // text and the list change.
    if (!TheChart->temZoom()) {
        DefineLimitesEixos();
        AplicaEscala();
    }
    if (TFormInform* inform = FormInform()) PreencheInformacoes(*inform);
    // The list repaints so that row colours from CorLeitura follow the new limits.
    if (TFormDados* dados = FormDados()) dados->ListBoxDados->viewport()->update();
    TheChart->redesenha();
    return true;
}

bool TFormGrafico::GravaRelatorio(const QString& caminho) {
    if (FalhaMontagem_) return false;
    QGuardaCursor cursor;
    std::optional<std::pair<DataHora, DataHora>> faixa;
    // The report gets a time range only when the view is zoomed.
    if (Ampliado())
        faixa = std::pair{TheChart->minimo(Eixo::Inferior), TheChart->maximo(Eixo::Inferior)};
    return GravaRelatorioPdf(
        coleta_, [this](const QSize& tamanho) { return TheChart->paraBitmap(tamanho, 2.0); }, faixa,
        caminho);
}

bool TFormGrafico::Grava_Arquivo(const QString& caminho) {
    QGuardaCursor cursor;
    // The saved flag follows the write's result, so a failed write leaves the window marked
    // unsaved.
    GraficoSalvo_ = GravaArquivoDtv(coleta_, caminho.toStdString());
    return GraficoSalvo_;
}

bool TFormGrafico::Grava_Arquivo_Exportar(const QString& caminho, FormatoExportacao formato) {
    if (FalhaMontagem_) return false;
    QGuardaCursor cursor;
    // Both export formats cover only the readings inside the visible time range.
    const FaixaLeituras faixa =
        FaixaVisivel(coleta_, TheChart->minimo(Eixo::Inferior), TheChart->maximo(Eixo::Inferior));
    const auto grava = formato == FormatoExportacao::Csv ? GravaArquivoCsv : GravaArquivoExportar;
    return grava(coleta_, caminho.toStdString(), faixa.primeira, faixa.ultima);
}

bool TFormGrafico::PrintGrafico(QPrinter& impressora) {
    if (FalhaMontagem_) return false;
    QGuardaCursor cursor;
    const bool tracejar = Canal2_ >= 0;
    // The second series is dashed only for printing and goes back to solid whatever the print
    // returns.
    if (tracejar) TheChart->setaTracejada(Canal2_, true);
    const bool impresso = TheChart->imprime(impressora);
    if (tracejar) TheChart->setaTracejada(Canal2_, false);
    return impresso;
}

bool TFormGrafico::PrintDados() {
    TFormDados* dados = FormDados();
    if (FalhaMontagem_ || !dados) return false;
    QStringList linhas = dados->Itens();
    // Row 0 of the list is its own column header.
    if (!linhas.isEmpty()) linhas.removeFirst();  // the report has its own column header
    return Print(ModoRelatorio::Lista, linhas, dados->PanelDados->text(), this,
                 Q(CabecalhoImpressaoLista(coleta_)));
}

bool TFormGrafico::PrintInform() {
    TFormInform* inform = FormInform();
    if (FalhaMontagem_ || !inform) return false;
    return Print(ModoRelatorio::Informacao, inform->Linhas(), inform->PanelInform->text(), this);
}

void TFormGrafico::CopyToClipboard() {
    if (FalhaMontagem_) return;
    QGuardaCursor cursor;
    QGuiApplication::clipboard()->setPixmap(TheChart->paraBitmap());
}

void TFormGrafico::ZoomIn() {
    // ZoomOut passes the reciprocal, 0.8.
    if (!FalhaMontagem_) TheChart->zoomTempo(kFatorZoomMais);
}

void TFormGrafico::ZoomOut() {
    if (!FalhaMontagem_) TheChart->zoomTempo(1 / kFatorZoomMais);
}

// Zoom steps and the wheel change the time axis only; a formula over the visible range
// follows.
void TFormGrafico::ZoomPorFator() {
    // A pointer formula (Intervalo -1) is recomputed by pointer moves instead.
    if (FalhaMontagem_ || !FormulaAtiva_ || formula_.Intervalo == -1) return;
    ReavaliaFaixa();
    TheChart->redesenha();
}

void TFormGrafico::UndoZoom() {
    if (FalhaMontagem_) return;
    // Back to the chart as it was set up, whatever mix of drag and step zooms led here.
    TheChart->desfazTodoZoom();
    TheChart->setaAutomatico(Eixo::Inferior, true);
    DefineLimitesEixos();
    AplicaEscala();
    ReavaliaFaixa();
    TheChart->redesenha();
}

void TFormGrafico::ConfigFaixaZoom() {
    if (FalhaMontagem_) return;
    // Limits for the right axis are asked for only with two channels, and 0 is passed otherwise.
    const bool dois = coleta_.NumCanais > 1;
    const auto valores =
        PedeFaixaZoom(this, coleta_.NumCanais, TheChart->minimo(Eixo::Inferior),
                      TheChart->maximo(Eixo::Inferior), TheChart->minimo(Eixo::Esquerdo),
                      TheChart->maximo(Eixo::Esquerdo), dois ? TheChart->minimo(Eixo::Direito) : 0,
                      dois ? TheChart->maximo(Eixo::Direito) : 0, NomeCanal(1), NomeCanal(2));
    // A ZoomCancelado of 0 means the dialog was accepted. The chart is redrawn either way.
    if (valores && valores->ZoomCancelado == 0) {
        QGuardaCursor cursor;
        TheChart->setaAutomatico(Eixo::Esquerdo, false);
        TheChart->setaLimites(Eixo::Esquerdo, valores->MinZoom1, valores->MaxZoom1);
        if (dois) {
            TheChart->setaAutomatico(Eixo::Direito, false);
            TheChart->setaLimites(Eixo::Direito, valores->MinZoom2, valores->MaxZoom2);
        }
        TheChart->setaAutomatico(Eixo::Inferior, false);
        TheChart->setaLimites(Eixo::Inferior, valores->Inicio(), valores->Fim());
        ReavaliaFaixa();
    }
    TheChart->redesenha();
    // With a single scale checked, VerificaEscala replaces the value limits just set with the
    // common scale. The dialog's value limits therefore stand only with separate scales.
    if (CheckBoxEscala->isChecked()) VerificaEscala();
}

TFormGrafico::EstadoFormula TFormGrafico::FormulaAssociada() {
    if (FalhaMontagem_) return {};
    TFrmFormula dialogo(this, biblioteca_);
    // A missing library leaves the formula's state as it was and reports the absence in the second
    // field.
    if (dialogo.BibliotecaAusente()) return {FormulaAtiva_, true};
    const FaixaLeituras faixa =
        FaixaVisivel(coleta_, TheChart->minimo(Eixo::Inferior), TheChart->maximo(Eixo::Inferior));
    // The dialog is offered the readings inside the visible time range.
    dialogo.DefineFaixa(static_cast<int>(faixa.primeira), static_cast<int>(faixa.ultima));
    if (FormulaAtiva_) dialogo.SetaParametros(formula_);
    dialogo.ckbCanal1->setEnabled(Canal1Presente());
    dialogo.ckbCanal2->setEnabled(Canal2Presente());
    // Desativar hides the top axis. Ativar copies the chosen formula and shows its result. Any
    // other return leaves everything as it was.
    switch (dialogo.exec()) {
        case TFrmFormula::Desativar:
            FormulaAtiva_ = false;
            TheChart->setaEixoVisivel(Eixo::Superior, false);
            TheChart->redesenha();
            break;
        case TFrmFormula::Ativar:
            if (const FORMULA* escolhida = dialogo.Formula()) {
                FormulaAtiva_ = true;
                formula_ = *escolhida;
                ApresentaCalculo();
            }
            break;
        default:
            break;
    }
    return {FormulaAtiva_, false};
}

void TFormGrafico::ReavaliaFaixa() {
    // Only a range formula depends on the visible range.
    if (!FormulaAtiva_ || formula_.Intervalo == -1) return;
    TheChart->ajustaAutomaticos();
    TheChart->setaEixoVisivel(Eixo::Superior, true);
    TheChart->setaTituloSuperior(Q(TituloCalculo()), false);
}

double TFormGrafico::ValorCanal1(size_t j) const {
    const LEITURA& l = coleta_.Leituras[j];
    return coleta_.NumCanais > 1 || Canal1Presente() ? l.Valor1 : l.Valor2;
}

std::vector<VALOR_FORMULA> TFormGrafico::PreencheValores(DataHora momento) {
    std::vector<VALOR_FORMULA> valores;
    const auto& leituras = coleta_.Leituras;
    // Whole seconds, held by the record's 32-bit field whatever interval a file gave.
    formula_.Segundos = static_cast<int32_t>(
        std::clamp(std::trunc(coleta_.Intervalo), 0.0, static_cast<double>(INT32_MAX)));
    if (leituras.empty()) return valores;
    const auto entrada = [this](size_t j) {
        VALOR_FORMULA v{0, 0, coleta_.Leituras[j].Momento};
        const bool um = coleta_.NumCanais <= 1;
        // Canais selects the inputs: 1 fills Valor1, 2 fills Valor2, and 3 fills both.
        if (formula_.Canais == 1 || formula_.Canais == 3) v.Valor1 = ValorCanal1(j);
        if (formula_.Canais == 2 || formula_.Canais == 3)
            v.Valor2 = um ? ValorCanal1(j) : coleta_.Leituras[j].Valor2;
        return v;
    };
    const auto porMomento = [](const LEITURA& l, DataHora t) { return l.Momento < t; };
    if (formula_.Intervalo == -1) {
        // The reading at the pointer's second, else the last one.
        const auto perto =
            std::lower_bound(leituras.begin(), leituras.end(), momento - 0.5 / 86400, porMomento);
        const bool achou =
            perto != leituras.end() && std::fabs(perto->Momento - momento) * 86400.0 < 0.5;
        valores.push_back(
            entrada(achou ? static_cast<size_t>(perto - leituras.begin()) : leituras.size() - 1));
        return valores;
    }
    const DataHora minimo = TheChart->minimo(Eixo::Inferior);
    const DataHora maximo = TheChart->maximo(Eixo::Inferior);
    // The formula's record keeps the left edge of the visible range.
    formula_.InicioFaixa = minimo;
    // To the second, as the export takes it: a zoom step may leave a limit a hair off a reading.
    const FaixaLeituras faixa = FaixaVisivel(coleta_, minimo, maximo);
    for (size_t j = faixa.primeira; j <= faixa.ultima; ++j)
        valores.push_back(entrada(j - 1));
    // Intervalo is overwritten with the count of values. A visible range with no readings gives 0,
    // not -1, so the formula stays a range formula.
    formula_.Intervalo = static_cast<int32_t>(valores.size());
    return valores;
}

void TFormGrafico::ApresentaCalculo(DataHora momento) {
    TheChart->ajustaAutomaticos();
    TheChart->setaEixoVisivel(Eixo::Superior, true);
    TheChart->setaTituloSuperior(Q(TituloCalculo(momento)), false);
    TheChart->redesenha();
}

std::string TFormGrafico::TituloCalculo(DataHora momento) {
    const std::vector<VALOR_FORMULA> valores = PreencheValores(momento);
    return TituloResultado(formula_, biblioteca_.Calcula(formula_, valores));
}

DataHora TFormGrafico::SegundoSob(int x) const {
    const DataHora t = TheChart->pixelParaValor(Eixo::Inferior, x);
    // For example, 12:00:05.7 is 43205.7 s and floors to 12:00:05. The 1e-6 keeps a time computed
    // as 43205.9999999 s from dropping to the previous second.
    return std::floor(t * 86400.0 + 1e-6) / 86400.0;
}

// One redraw of the cross's layer per move, whatever changes: the cross, the title of a formula
// taken at the pointer, or both.
void TFormGrafico::TheChartMouseMove(int x, int y) {
    if (FalhaMontagem_) return;
    const QRect area = TheChart->areaPlotagem();
    // Outside the plot area, the cross is hidden and the read-outs keep their last text.
    if (!area.contains(x, y)) {
        TheChart->escondeCruz();
        return;
    }
    const DataHora t = TheChart->pixelParaValor(Eixo::Inferior, x);
    const bool cruz = CheckBoxCross->isChecked();
    // A pointer formula is evaluated at the whole second under the pointer.
    if (FormulaAtiva_ && formula_.Intervalo == -1)
        TheChart->setaTituloSuperior(Q(TituloCalculo(SegundoSob(x))), true);
    if (cruz) TheChart->moveCruz(QPointF(x, y));
    const bool doisCanais = coleta_.NumCanais > 1 && Canal2_ >= 0;
    // With no visible series there is nothing to read out.
    if (!TheChart->serieVisivel(Canal1_) && !(doisCanais && TheChart->serieVisivel(Canal2_)))
        return;

    // The reading at or before the pointer: none at or right of the last one.
    const auto& leituras = coleta_.Leituras;
    long indice = -1;
    if (leituras.size() >= 2) {
        // The search starts at the second reading. With readings at :00, :01 and :02 and the
        // pointer at :01.5, it returns :02, so indice is 1. A pointer before :01 gives reading 0.
        const auto depois =
            std::upper_bound(leituras.begin() + 1, leituras.end(), t,
                             [](DataHora tempo, const LEITURA& l) { return tempo < l.Momento; });
        if (depois != leituras.end()) indice = depois - leituras.begin() - 1;
    }
    const bool umCanal = coleta_.NumCanais == 1;
    // Without a reading, the boxes keep their names and the labels lose their values.
    if (indice < 0) {
        if (umCanal) CheckBoxSerie1->setText(Q(NomeCanalUnico() + ": "));
        if (doisCanais) {
            CheckBoxSerie1->setText(LeituraCanal(1, -1));
            CheckBoxSerie2->setText(LeituraCanal(2, -1));
        }
        Lbl_Aquisicao->setText(" " + TextoQ(kAquisicao));
        Lbl_data->setText(TextoQ(kData));
        return;
    }
    if (x < area.right())
        Lbl_data->setText(" " + TextoQ(kData) + Q(FormataDataHora(kFormatoDataHora, t)));
    if (umCanal)
        CheckBoxSerie1->setText(
            Q(coleta_.NomeCanal1 + ": " +
              FormataNumero(ValorCanal1(static_cast<size_t>(indice)), coleta_.CasasDecimais1)));
    if (doisCanais) {
        CheckBoxSerie1->setText(LeituraCanal(1, indice));
        CheckBoxSerie2->setText(LeituraCanal(2, indice));
    }
    // The acquisition number shown counts from 1.
    Lbl_Aquisicao->setText(" " + TextoQ(kAquisicao) + QString::number(indice + 1));
}

void TFormGrafico::TheChartMouseDown(int x) {
    // Press and release record whole seconds, and TheChartZoom uses them as the new time limits.
    if (!FalhaMontagem_) InicioTempo_ = SegundoSob(x);
}

void TFormGrafico::TheChartMouseUp(int x) {
    if (!FalhaMontagem_) FimTempo_ = SegundoSob(x);
}

// A drag zoom keeps the whole seconds under the press and the release.
void TFormGrafico::TheChartZoom() {
    // A right-to-left drag, or a press and release in the same second, leaves the time axis as it
    // is.
    if (FalhaMontagem_ || !(InicioTempo_ < FimTempo_)) return;
    TheChart->setaAutomatico(Eixo::Inferior, false);
    TheChart->setaLimites(Eixo::Inferior, InicioTempo_, FimTempo_);
    ReavaliaFaixa();
    TheChart->redesenha();
}

// The chart has put back the view before the zoom; the time axis shows the whole range again.
void TFormGrafico::TheChartUndoZoom() {
    if (FalhaMontagem_) return;
    TheChart->setaAutomatico(Eixo::Inferior, true);
    TheChart->ajustaAutomaticos();
    InicioTempo_ = TheChart->minimo(Eixo::Inferior);
    FimTempo_ = TheChart->maximo(Eixo::Inferior);
    ReavaliaFaixa();
    TheChart->redesenha();
}

void TFormGrafico::FormActivate() {
    if (FalhaMontagem_) return;
    registro_.SetaGraficoAtual(this);
    TheChart->repinta();
}

TFormDados* TFormGrafico::FormDados() const {
    // A companion marked closed is reported as absent even if the pointer is still set.
    return ListaAberta_ ? FormDados_.data() : nullptr;
}

TFormInform* TFormGrafico::FormInform() const {
    return InformAberta_ ? FormInform_.data() : nullptr;
}

QString TFormGrafico::Nome() const {
    QString nome = windowTitle();
    const QString sufixo = TextoQ(kSufixoGrafico);
    // The chart's suffix is removed from the window title to give the document's name.
    if (nome.endsWith(sufixo)) nome.chop(sufixo.size());
    return nome;
}

QWidget* TFormGrafico::JanelaMdi(QWidget* filho) const {
    QWidget* pai = filho->parentWidget();
    // Inside an MDI area, the subwindow frame is closed rather than only the widget.
    return qobject_cast<QMdiSubWindow*>(pai) ? pai : filho;
}

void TFormGrafico::closeEvent(QCloseEvent* evento) {
    // The flag is reset on each close attempt and set only when the Yes path fails to save.
    SalvamentoFalhou_ = false;
    if (!FalhaMontagem_ && !GraficoSalvo_) {
        const Resposta resposta = Mensagem(Texto(kDesejaSalvar) + Nome().toStdString() + "\" ?",
                                           Icone::Pergunta, Botoes::SimNaoCancela);
        // Cancel keeps the window open. No goes straight on to close without saving.
        if (resposta == Resposta::Cancela) {
            evento->ignore();
            return;
        }
        // Yes keeps the readings until they are in a file: a cancelled dialog or a failed write
        // leaves the window open and unsaved.
        if (resposta == Resposta::Sim) {
            PedidoArquivo pedido{TextoQ(kTituloSalvar), TextoQ(kFiltroDtv), QStringLiteral("dtv"),
                                 Q(NomeParaSalvar(windowTitle().toStdString())), true};
            const auto arquivo = PedeArquivo(this, pedido);
            if (!arquivo || !Grava_Arquivo(arquivo->caminho)) {
                SalvamentoFalhou_ = true;
                evento->ignore();
                return;
            }
        }
    }
    // The companions go with their chart.
    if (FormDados_ && ListaAberta_) JanelaMdi(FormDados_)->close();
    if (FormInform_ && InformAberta_) JanelaMdi(FormInform_)->close();
    evento->accept();
}

void TFormGrafico::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // A cross drawn at the old pixel position would no longer lie over the same data after a
    // resize.
    TheChart->escondeCruz();
}

}  // namespace dativa
