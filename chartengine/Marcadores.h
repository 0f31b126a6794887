// Tick label makers for the chart's axes: numbers in the program's formats, date-times with
// the program's date formatter, and per-point texts thinned to what fits the axis.
#pragma once

#include <qcustomplot.h>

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

// Draws at most `maximo` of the labels inside the visible range, every k-th one.
class MarcadorRotulos : public QCPAxisTickerText {
public:
    void setaMaximo(int maximo) { maximo_ = maximo; }

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;

private:
    int maximo_ = 0;
};

}  // namespace dativa
