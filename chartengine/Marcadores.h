// Tick label makers for the chart's axes: numbers in the program's formats on steps the format
// can show, date-times with the program's date formatter, and time labels on round times.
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
    // `casasPelaFaixa`: a range too narrow for the mask's decimals gets finer steps and the
    // decimals they need.
    explicit MarcadorNumerico(const std::string& mascara, bool casasPelaFaixa = false);

protected:
    // Steps of 1, 2 or 5 times a power of ten, never finer than the last decimal the labels
    // show: every label then names its own grid line.
    double getTickStep(const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;

private:
    double Passo(double passo);

    FormatoNumerico formato_;
    bool casasPelaFaixa_;
    FormatoNumerico formatoPasso_;  // the mask's, with the decimals the current step needs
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

// Labels the time axis on round times (EscalaTempo): the step follows the span in view and
// the axis width, so a wider window, a zoom or a printed page each get as many labels as fit
// without touching. The width is worked out from the plot's viewport when the ticks are made,
// which happens before the new layout exists: on screen and on paper alike.
class MarcadorTempo : public QCPAxisTicker {
public:
    explicit MarcadorTempo(QCPAxis* eixo);

protected:
    int getSubTickCount(double tickStep) override;
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale,
                                       QChar formatChar, int precision) override;

private:
    double LarguraEixo() const;

    QCPAxis* eixo_;
    double passo_ = 1;  // seconds between the marks made last
};

}  // namespace dativa
