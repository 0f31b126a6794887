#include "Marcadores.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dativa {

namespace {

// Pixels per label the bottom axis aims at, and the blank space kept between two labels.
constexpr int kPixelsPorRotulo = 100;
constexpr int kEspacoRotulos = 15;

// Steps between labels placed on whole times, in seconds.
constexpr std::array<double, 22> kPassosTempo = {
    1,    2,    5,    10,    15,    30,    60,     120,    300,    600,     900,
    1800, 3600, 7200, 10800, 21600, 43200, 86400., 172800, 604800, 2592000, 31536000};

}  // namespace

MarcadorNumerico::MarcadorNumerico(const std::string& mascara)
    : formato_(LeFormatoNumerico(mascara)) {}

double MarcadorNumerico::getTickStep(const QCPRange& range) {
    const double menor = std::pow(10.0, -formato_.casasMaximas);
    const double exato = range.size() / (tickCount() + 1e-10);
    if (!std::isfinite(exato) || exato <= menor) return menor;
    const double potencia = std::pow(10.0, std::floor(std::log10(exato)));
    const double mantissa = exato / potencia;
    const double escolhida = mantissa < 1.5 ? 1 : mantissa < 3.5 ? 2 : mantissa < 7.5 ? 5 : 10;
    return std::max(escolhida * potencia, menor);
}

QString MarcadorNumerico::getTickLabel(double tick, const QLocale&, QChar, int) {
    return QString::fromStdString(
        AplicaFormatoNumerico(tick, formato_, Formato().separadorDecimal));
}

MarcadorDataHora::MarcadorDataHora(const std::string& formato) : formato_(formato) {}

QString MarcadorDataHora::getTickLabel(double tick, const QLocale&, QChar, int) {
    return QString::fromStdString(FormataDataHora(formato_, DataDeChave(tick)));
}

MarcadorPontos::MarcadorPontos(QSharedPointer<QCPGraphDataContainer> pontos, Rotulo rotulo)
    : pontos_(std::move(pontos)), rotulo_(std::move(rotulo)) {}

int MarcadorPontos::getSubTickCount(double) {
    return 0;
}

void MarcadorPontos::setaLarguras(int eixo, int rotulo) {
    larguraEixo_ = std::max(eixo, 1);
    larguraRotulo_ = std::max(rotulo, 1);
}

int MarcadorPontos::Maximo() const {
    return std::max(1, larguraEixo_ / std::max(kPixelsPorRotulo, larguraRotulo_ + kEspacoRotulos));
}

QVector<double> MarcadorPontos::createTickVector(double, const QCPRange& range) {
    const int maximo = Maximo();
    // Two labels closer than a label's width would overlap.
    const double distanciaMinima =
        range.size() * (larguraRotulo_ + kEspacoRotulos / 2) / larguraEixo_;
    const auto inicio = pontos_->findBegin(range.lower, false);
    const auto fim = pontos_->findEnd(range.upper, false);
    const qsizetype emVista = fim - inicio;
    if (emVista < std::max(3, (maximo + 1) / 2)) return MarcasEntrePontos(range);

    // Every k-th point counted from the first of the series, so labels stay put while panning.
    const qsizetype k = (emVista + maximo - 1) / maximo;
    const qsizetype primeiro = inicio - pontos_->constBegin();
    QVector<double> marcas;
    marcas.reserve(maximo + 1);
    for (qsizetype i = (primeiro + k - 1) / k * k; i < primeiro + emVista; i += k) {
        const double chave = (pontos_->constBegin() + i)->key;
        if (marcas.isEmpty() || chave - marcas.back() >= distanciaMinima) marcas.append(chave);
    }
    return marcas;
}

QVector<double> MarcadorPontos::MarcasEntrePontos(const QCPRange& range) const {
    const int maximo = Maximo();
    double passo = kPassosTempo.back();
    for (double p : kPassosTempo)
        if (range.size() / p <= maximo) {
            passo = p;
            break;
        }
    QVector<double> marcas;
    // Keys on whole seconds come back from the day count a little off them.
    for (double t = std::ceil(range.lower / passo - 1e-6) * passo; t <= range.upper + 1e-3;
         t += passo)
        marcas.append(t);
    return marcas;
}

QVector<QString> MarcadorPontos::createLabelVector(const QVector<double>& ticks, const QLocale&,
                                                   QChar, int) {
    QVector<QString> rotulos;
    rotulos.reserve(ticks.size());
    for (double t : ticks) {
        const auto ponto = pontos_->findBegin(t, false);
        const bool noPonto = ponto != pontos_->constEnd() && std::fabs(ponto->key - t) < 1e-3;
        rotulos.append(rotulo_(DataDeChave(t), noPonto ? ponto - pontos_->constBegin() : -1));
    }
    return rotulos;
}

}  // namespace dativa
