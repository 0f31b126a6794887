#include "Marcadores.h"

#include <algorithm>
#include <cmath>

#include "EscalaTempo.h"

namespace dativa {

namespace {

// Blank space kept between two time labels, in pixels.
constexpr int kEspacoRotulos = 15;
// Decimals a value axis gives itself at most when its range is narrow.
constexpr double kMaxCasasPelaFaixa = 9;

}  // namespace

MarcadorNumerico::MarcadorNumerico(const std::string& mascara, bool casasPelaFaixa)
    : formato_(LeFormatoNumerico(mascara)),
      casasPelaFaixa_(casasPelaFaixa),
      formatoPasso_(formato_) {}

double MarcadorNumerico::getTickStep(const QCPRange& range) {
    formatoPasso_ = formato_;
    const double exato = range.size() / (tickCount() + 1e-10);
    double menor = std::pow(10.0, -formato_.casasMaximas);
    if (casasPelaFaixa_ && std::isfinite(exato) && exato > 0 && exato < menor)
        menor = std::pow(10.0, std::max(std::floor(std::log10(exato)), -kMaxCasasPelaFaixa));
    if (!std::isfinite(exato) || exato <= menor) return Passo(menor);
    const double potencia = std::pow(10.0, std::floor(std::log10(exato)));
    const double mantissa = exato / potencia;
    const double escolhida = mantissa < 1.5 ? 1 : mantissa < 3.5 ? 2 : mantissa < 7.5 ? 5 : 10;
    return Passo(std::max(escolhida * potencia, menor));
}

// The labels show the step's last decimal, whatever the mask asks.
double MarcadorNumerico::Passo(double passo) {
    const int casas = static_cast<int>(std::ceil(-std::log10(passo) - 1e-9));
    if (casas > formatoPasso_.casasMaximas)
        formatoPasso_.casasMaximas = formatoPasso_.casasMinimas = casas;
    return passo;
}

QString MarcadorNumerico::getTickLabel(double tick, const QLocale&, QChar, int) {
    return QString::fromStdString(
        AplicaFormatoNumerico(tick, formatoPasso_, Formato().separadorDecimal));
}

MarcadorDataHora::MarcadorDataHora(const std::string& formato) : formato_(formato) {}

QString MarcadorDataHora::getTickLabel(double tick, const QLocale&, QChar, int) {
    return QString::fromStdString(FormataDataHora(formato_, DataDeChave(tick)));
}

MarcadorTempo::MarcadorTempo(QCPAxis* eixo) : eixo_(eixo) {}

int MarcadorTempo::getSubTickCount(double) {
    return 0;
}

// The ticks are made before the layout of the new size: the axis takes the viewport's width
// less what the last layout kept beside the plotting rectangle (value axes, margins).
double MarcadorTempo::LarguraEixo() const {
    const QCustomPlot* plot = eixo_->parentPlot();
    const QCPAxisRect* area = eixo_->axisRect();
    const QMargins margens = plot->plotLayout()->margins();
    const int lados = area->outerRect().width() - area->rect().width();
    return std::max(1, plot->viewport().width() - margens.left() - margens.right() - lados);
}

QVector<double> MarcadorTempo::createTickVector(double, const QCPRange& range) {
    const QFontMetrics metricas(eixo_->tickLabelFont());
    // A label is at most a date line: "00/00/0000" is wider than "00:00:00".
    const int rotulo = std::max(metricas.horizontalAdvance(QStringLiteral("00/00/0000")),
                                metricas.horizontalAdvance(QStringLiteral("00:00:00")));
    passo_ = PassoRotulosTempo(range.size(), LarguraEixo(), rotulo + kEspacoRotulos);
    QVector<double> marcas;
    for (DataHora m : MarcasTempo(DataDeChave(range.lower), DataDeChave(range.upper), passo_))
        marcas.append(ChaveDeData(m));
    return marcas;
}

QVector<QString> MarcadorTempo::createLabelVector(const QVector<double>& ticks, const QLocale&,
                                                  QChar, int) {
    std::vector<DataHora> marcas;
    marcas.reserve(static_cast<size_t>(ticks.size()));
    for (double t : ticks)
        marcas.push_back(DataDeChave(t));
    QVector<QString> rotulos;
    rotulos.reserve(ticks.size());
    for (const std::string& r : RotulosTempo(marcas, passo_))
        rotulos.append(QString::fromStdString(r));
    return rotulos;
}

}  // namespace dativa
