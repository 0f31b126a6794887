#include "TFrmMonitor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "Coleta.h"
#include "FalhaLogger.h"
#include "Geral.h"
#include "Grafico.h"
#include "Mensagem.h"
#include "MensagemQt.h"
#include "OperacaoVisivel.h"
#include "Textos.h"
#include "device/Logger.h"

namespace dativa {

namespace {

constexpr int kCanal1 = 100, kCanal2 = 101, kEscalaUnica = 172, kMonitorOnLine = 203,
              kAquisicoesRealizadas = 206, kErroAquisicao = 207, kErroRelogio = 208,
              kMemoriaOcupada = 209, kErroConfiguracao = 212, kLendoConfiguracao = 415,
              kLendoRelogio = 499;
// The count the logger reports for a wrapped circular memory.
constexpr uint32_t kContagemMemoriaVirou = 32766;
// Added to the count text while the readings fail.
constexpr int kTextoFalhaLeitura = 394;   // "Falha na leitura."
constexpr int kTextoUltimoValor = 395;    // "Último valor às %1."
constexpr int kTextoNovaTentativa = 502;  // "Nova tentativa em %1 s."
// A logger that stopped answering is asked again at growing intervals, up to half a minute,
// rather than woken with preambles and discoveries every second.
constexpr int kIntervaloLeituraMs = 1000;
constexpr int kIntervaloMaximoMs = 30000;
// Ten readings a second apart span nine seconds.
constexpr DataHora kJanelaTempo = 9.0 / 86400.0;

QString T(int n) {
    return QString::fromStdString(Texto(n));
}

// "#," then decimals + 1 "#", "0.", decimals + 1 "0": 2 decimals give "#,###0.000".
std::string MascaraValores(int casas) {
    return "#," + std::string(static_cast<size_t>(casas + 1), '#') + "0." +
           std::string(static_cast<size_t>(casas + 1), '0');
}

}  // namespace

TFrmMonitor::TFrmMonitor(TDatalogger& logger, QWidget* pai) : QDialog(pai), logger_(logger) {
    setObjectName("TFrmMonitor");
    setWindowTitle(T(kMonitorOnLine));

    grafico = new Grafico(this);
    grafico->setObjectName("grafico");
    grafico->setaZoomArrasto(false);
    grafico->setaLegendaVisivel(true);
    grafico->setaFormatoDataHora("hh:nn:ss");
    canais_[0].serie = grafico->adicionaSerie(T(kCanal1), Qt::red, Eixo::Esquerdo);
    canais_[1].serie = grafico->adicionaSerie(T(kCanal2), Qt::blue, Eixo::Direito);
    ckbEscalaUnica = new QCheckBox(T(kEscalaUnica), this);
    ckbEscalaUnica->setObjectName("ckbEscalaUnica");
    lblDataHora = new QLabel(this);
    lblDataHora->setObjectName("lblDataHora");
    lblCanal1 = new QLabel(this);
    lblCanal1->setObjectName("lblCanal1");
    lblCanal2 = new QLabel(this);
    lblCanal2->setObjectName("lblCanal2");
    canais_[0].rotulo = lblCanal1;
    canais_[1].rotulo = lblCanal2;
    tMonitor = new QTimer(this);
    tMonitor->setObjectName("tMonitor");
    tMonitor->setInterval(kIntervaloLeituraMs);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblDataHora, 2);
    rodape->addWidget(lblCanal1, 2);
    rodape->addWidget(lblCanal2, 2);
    rodape->addWidget(ckbEscalaUnica);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grafico, 1);
    layout->addLayout(rodape);
    resize(640, 380);

    connect(tMonitor, &QTimer::timeout, this, &TFrmMonitor::tMonitorTimer);
    connect(ckbEscalaUnica, &QCheckBox::clicked, this, &TFrmMonitor::ckbEscalaUnicaClick);

    if (!LeLogger()) {
        erro_ = true;
        return;
    }
    titulo_ = QString::fromStdString(Apara(logger_.Titulo));
    fatorEscala_ = logger_.FatorEscala;
    layout_ = logger_.Canal1Ativo == 1 ? 1 : 2;
    canais_[0].tipo = logger_.TipoSensor1;
    for (Canal& c : canais_) {
        c.casas = logger_.CasasDecimais;
        c.unidade = QString::fromStdString(Apara(logger_.Unidade));
    }
    TituloContagem(T(kAquisicoesRealizadas), logger_.NumeroAquisicoes);
    for (Eixo e : {Eixo::Esquerdo, Eixo::Direito}) {
        grafico->setaAutomatico(e, true);
        grafico->setaFormatoNumero(e, MascaraValores(logger_.CasasDecimais));
    }
}

bool TFrmMonitor::LeLogger() {
    int erro = 0;
    {
        QGuardaCursor cursor;
        QGuardaOperacao progresso(logger_, kLendoConfiguracao);
        if (!logger_.ComRepeticao(&TDatalogger::LeConfiguracao)) {
            erro = kErroConfiguracao;
        } else if (!progresso.Cancelada()) {
            progresso.Mostra(kLendoRelogio);
            if (!logger_.LeRelogio()) erro = kErroRelogio;
        }
        cancelado_ = progresso.Cancelada();
    }  // the progress window is gone before any box
    if (cancelado_) return false;
    if (erro != 0) {
        Mensagem(TextoFalhaLogger(erro, logger_), Icone::Aviso);
        return false;
    }
    BipesConclusao();
    return true;
}

void TFrmMonitor::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (erro_ || tMonitor->isActive()) return;
    fechado_ = false;
    for (QLabel* l : {lblDataHora, lblCanal1, lblCanal2})
        l->setText(QStringLiteral(" "));
    MontaGrafico();
    tMonitor->start();
}

void TFrmMonitor::done(int resultado) {
    // A reading in progress sees this when its wait returns and does not start the timer again.
    fechado_ = true;
    tMonitor->stop();
    QDialog::done(resultado);
}

void TFrmMonitor::MontaGrafico() {
    for (Canal& c : canais_) {
        c.pontos.clear();
        grafico->setaDados(c.serie, {}, {});
    }
    grafico->setaTituloGrafico(titulo_);
    grafico->setaSerieVisivel(canais_[1].serie, layout_ >= 2);
    grafico->setaSerieNaLegenda(canais_[1].serie, layout_ >= 2);
    grafico->setaTituloEixo(Eixo::Esquerdo, canais_[0].nome + canais_[0].unidade);
    if (layout_ >= 2) grafico->setaTituloEixo(Eixo::Direito, canais_[1].unidade);
    grafico->setaEixoVisivel(Eixo::Direito, layout_ >= 2);
    AjustaLimites();
}

double TFrmMonitor::Engenharia(int bruto, const Canal& canal) const {
    return ValorEngenharia(bruto, fatorEscala_, canal.casas);
}

void TFrmMonitor::AjustaLimites() {
    const bool unica = layout_ >= 2 && ckbEscalaUnica->isChecked() && canais_[0].presente() &&
                       canais_[1].presente();
    const int minComum = std::min(canais_[0].minBruto, canais_[1].minBruto);
    const int maxComum = std::max(canais_[0].maxBruto, canais_[1].maxBruto);
    for (size_t i = 0; i < canais_.size(); ++i) {
        const Canal& c = canais_[i];
        if (!c.presente()) continue;
        const Eixo eixo = layout_ >= 2 && i == 1 ? Eixo::Direito : Eixo::Esquerdo;
        const int minBruto = unica ? minComum : c.minBruto;
        const int maxBruto = unica ? maxComum : c.maxBruto;
        const double maximo = Engenharia(maxBruto, c) * 1.1;
        double minimo = minBruto == 16383 ? 0.0 : Engenharia(minBruto, c) * 0.9;
        // Readings that are all 0, or a scale factor of 0, would leave no range to draw in.
        if (minimo >= maximo) minimo = maximo - 1.0;
        grafico->setaAutomatico(eixo, false);
        grafico->setaLimites(eixo, minimo, maximo);
    }
    grafico->redesenha();
}

void TFrmMonitor::ckbEscalaUnicaClick() {
    AjustaLimites();
}

void TFrmMonitor::TituloContagem(const QString& prefixo, uint32_t contagem) {
    contagem_ = prefixo + QString::number(contagem);
    grafico->setaTituloEixo(Eixo::Inferior, contagem_);
}

// The values on show are the last ones read: the count text says they are not current, and
// the next reading starts on a fresh connection (the logger may have been restarted, or its
// adapter unplugged and plugged back).
void TFrmMonitor::MarcaFalha() {
    const bool primeira = !erro_;
    erro_ = true;
    const std::string aviso = TextoFalhaLogger(kErroAquisicao, logger_);
    logger_.ForcaReconexao();
    QString texto = contagem_ + QStringLiteral(" \u2014 ") + T(kTextoFalhaLeitura);
    const Canal& c = canais_[0].presente() ? canais_[0] : canais_[1];
    if (!c.pontos.empty())
        texto +=
            QStringLiteral(" ") +
            T(kTextoUltimoValor)
                .arg(QString::fromStdString(FormataDataHora("hh:nn:ss", c.pontos.back().first)));
    const int espera =
        primeira ? kIntervaloLeituraMs : std::min(tMonitor->interval() * 2, kIntervaloMaximoMs);
    tMonitor->setInterval(espera);
    texto += QStringLiteral(" ") + T(kTextoNovaTentativa).arg(espera / 1000);
    grafico->setaTituloEixo(Eixo::Inferior, texto);
    grafico->redesenha();
    if (primeira) Mensagem(aviso, Icone::Aviso);
    if (!fechado_) tMonitor->start();
}

QString TFrmMonitor::TituloEixoInferior() const {
    return grafico->plot()->xAxis->label();
}

int TFrmMonitor::NumeroPontos(int canal) const {
    return grafico->numPontos(canais_[static_cast<size_t>(canal)].serie);
}

void TFrmMonitor::AdicionaPonto(Canal& canal, DataHora x, uint16_t bruto) {
    const double valor = Engenharia(bruto, canal);
    if (canal.pontos.size() >= kMaxPontos) canal.pontos.pop_front();
    canal.pontos.emplace_back(x, valor);
    std::vector<DataHora> momentos;
    std::vector<double> valores;
    for (const auto& [m, v] : canal.pontos) {
        momentos.push_back(m);
        valores.push_back(v);
    }
    grafico->setaDados(canal.serie, momentos, valores);
    canal.rotulo->setText(grafico->plot()->graph(canal.serie)->name() + QStringLiteral(": ") +
                          QString::fromStdString(FormataNumero(valor, canal.casas)));
    const int minAntes = canal.minBruto, maxAntes = canal.maxBruto;
    canal.minBruto = std::min<int>(canal.minBruto, bruto);
    canal.maxBruto = std::max<int>(canal.maxBruto, bruto);
    if (canal.minBruto != minAntes || canal.maxBruto != maxAntes) AjustaLimites();
}

void TFrmMonitor::AjustaTempo() {
    const Canal& c = canais_[0].presente() ? canais_[0] : canais_[1];
    if (c.pontos.empty()) return;
    // The strip spans at least the ten seconds it will hold: the first readings do not stretch
    // over the whole width with a label every fraction of a second.
    const DataHora inicio = c.pontos.front().first;
    grafico->setaLimites(Eixo::Inferior, inicio,
                         std::max(c.pontos.back().first, inicio + kJanelaTempo));
}

void TFrmMonitor::tMonitorTimer() {
    tMonitor->stop();
    const bool lido = logger_.LeMonitor();
    if (fechado_) return;
    if (!lido) {
        MarcaFalha();
        return;
    }
    erro_ = false;
    tMonitor->setInterval(kIntervaloLeituraMs);
    const TDatalogger& l = logger_;
    if (l.ModoInicio == 2 || l.ModoInicio == 4) {
        // The logger does not start acquiring on its own in these modes: the monitor stops.
        TituloContagem(T(kMemoriaOcupada), l.NumeroAquisicoes);
        grafico->redesenha();
        return;
    }
    if (l.ModoInicio == 8 && l.ModoFinal == 8 && l.FlagModo)
        TituloContagem(T(kMemoriaOcupada), l.NumeroAquisicoes);
    else if (l.ModoFinal == 2 && l.MemoriaVirou)
        TituloContagem(T(kAquisicoesRealizadas), kContagemMemoriaVirou);
    else
        TituloContagem(T(kAquisicoesRealizadas), l.NumeroAquisicoes);

    // The whole date-time, shown as hh:nn:ss: a strip that crosses midnight stays in order.
    const DataHora agora = Agora();
    lblDataHora->setText(QString::fromStdString(FormataDataHora("dd/mm/yyyy hh:nn:ss", agora)));
    if (canais_[0].presente()) AdicionaPonto(canais_[0], agora, l.LeituraCanal1);
    if (canais_[1].presente()) AdicionaPonto(canais_[1], agora, l.LeituraCanal2);
    AjustaTempo();
    grafico->redesenha();
    tMonitor->start();
}

}  // namespace dativa
