// Tick label makers for the chart's axes: numbers in the program's formats on steps the format
// can show, date-times with the program's date formatter, and labels at a series' points.
#pragma once

#include <qcustomplot.h>

#include <functional>
#include <string>

#include "FormatoData.h"
#include "FormatoNumerico.h"

namespace dativa {

// Horizontal keys are seconds since 01/01/1970; date-times count days since 30/12/1899.
// Both are naive local times: no zone enters the conversion.
constexpr double ChaveDeData(DataHora d) {
    return (d - 25569.0) * 86400.0;
}
constexpr DataHora DataDeChave(double chave) {
    return chave / 86400.0 + 25569.0;
}

class MarcadorNumerico : public QCPAxisTicker {
public:
    explicit MarcadorNumerico(const std::string& mascara);

protected:
    // Steps of 1, 2 or 5 times a power of ten, never finer than the format's last decimal:
    // every label then names its own grid line.
    double getTickStep(const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;

private:
    FormatoNumerico formato_;
};

// Labels come from the key itself, never through the machine's zone; QCustomPlot places the
// steps on whole seconds since 1970, which are whole naive days and hours too.
class MarcadorDataHora : public QCPAxisTickerDateTime {
public:
    explicit MarcadorDataHora(const std::string& formato);

protected:
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;

private:
    std::string formato_;
};

// Labels the bottom axis at the points of one series, about one label per 100 pixels and never
// closer than a label's width: every k-th point in view, or, when too few points are in view
// for that, evenly spaced whole times between them. Each label is made when its tick is drawn,
// from the tick's time and the index of its point (-1 for a time between points): nothing is
// kept per point.
class MarcadorPontos : public QCPAxisTicker {
public:
    using Rotulo = std::function<QString(DataHora momento, qsizetype ponto)>;

    // `pontos` is the series' own data, shared, never copied.
    MarcadorPontos(QSharedPointer<QCPGraphDataContainer> pontos, Rotulo rotulo);
    // Width of the axis and of the widest label, in pixels.
    void setaLarguras(int eixo, int rotulo);

protected:
    int getSubTickCount(double tickStep) override;
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale,
                                       QChar formatChar, int precision) override;

private:
    // How many labels fit the axis.
    int Maximo() const;
    QVector<double> MarcasEntrePontos(const QCPRange& range) const;

    QSharedPointer<QCPGraphDataContainer> pontos_;
    Rotulo rotulo_;
    int larguraEixo_ = 600, larguraRotulo_ = 100;
};

}  // namespace dativa
