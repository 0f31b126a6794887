#include "Marcadores.h"

namespace dativa {

MarcadorNumerico::MarcadorNumerico(const std::string& mascara)
    : formato_(LeFormatoNumerico(mascara)) {}

QString MarcadorNumerico::getTickLabel(double tick, const QLocale&, QChar, int) {
    return QString::fromStdString(
        AplicaFormatoNumerico(tick, formato_, Formato().separadorDecimal));
}

MarcadorDataHora::MarcadorDataHora(const std::string& formato) : formato_(formato) {}

QString MarcadorDataHora::getTickLabel(double tick, const QLocale&, QChar, int) {
    return QString::fromStdString(FormataDataHora(formato_, DataDeChave(tick)));
}

QVector<double> MarcadorRotulos::createTickVector(double tickStep, const QCPRange& range) {
    QVector<double> todas = QCPAxisTickerText::createTickVector(tickStep, range);
    if (maximo_ <= 0 || todas.size() <= maximo_) return todas;
    const qsizetype passo = (todas.size() + maximo_ - 1) / maximo_;
    QVector<double> poucas;
    poucas.reserve(maximo_);
    for (qsizetype i = 0; i < todas.size(); i += passo)
        poucas.append(todas[i]);
    return poucas;
}

}  // namespace dativa
