/*
 * Builds the Aquaval dialog on top of the shared TFrmConfigTessel. Its constructor disables the
 * typed scale factor, the decimals and the alarm boxes, adds an interval list beside the shared
 * interval label, and then calls Inicia to load the record. The base class calls back into
 * Carrega, MostraModelo, LeModelo, Valida and Envia, which hand over to CarregaAquaval,
 * ValidaAquaval and EnviaAquaval. When the user picks a unit or an interval, the alarm unit labels
 * are refreshed and DerivaFatorECasas recomputes the factor and decimals shown.
 */
#include "TFrmConfigAquaval.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "EnviaConfiguracao.h"
#include "MensagemQt.h"
#include "Textos.h"

namespace dativa {

namespace {

// Text table entries for the plural and singular minutes label beside the interval list.
constexpr int kMinutos = 122, kMinuto = 285;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

TFrmConfigAquaval::TFrmConfigAquaval(TDatalogger& logger, QWidget* pai)
    : TFrmConfigTessel(logger, pai) {
    setObjectName(QStringLiteral("TFrmConfigAquaval"));
    // The items are exactly the texts UnidadesAquaval gives, so findText in MostraModelo and the
    // comparison in DerivaFatorECasas match against the same strings.
    for (const std::string& u : UnidadesAquaval())
        cbbUnidade1->addItem(Q(u));
    // Derived from the unit and the interval, never typed.
    medFatorEscala->setEnabled(false);
    medFatorEscala->setReadOnly(true);
    cbbPontoDec1->setEnabled(false);
    // This model's alarm thresholds are written back as they were read.
    ckbAlarmeInferior->setEnabled(false);
    ckbAlarmeSuperior->setEnabled(false);

    // Goes at row 0, columns 1 and 2 of the shared grid, beside the base dialog's interval label.
    // List index i stands for kMinutosIntervalo[i] minutes.
    cbbIntervalo = new QComboBox(grbAquisicoes);
    cbbIntervalo->setObjectName(QStringLiteral("cbbIntervalo"));
    for (int minutos : kMinutosIntervalo)
        cbbIntervalo->addItem(QString::number(minutos));
    lblUnidadeIntervalo = new QLabel(TextoQ(kMinutos), grbAquisicoes);
    lblUnidadeIntervalo->setObjectName(QStringLiteral("lblUnidadeIntervalo"));
    gradeAquisicoes_->addWidget(cbbIntervalo, 0, 1);
    gradeAquisicoes_->addWidget(lblUnidadeIntervalo, 0, 2);

    // Qt emits activated only for user picks, so the setCurrentIndex calls made while loading
    // leave the stored factor and decimals as they were read.
    connect(cbbUnidade1, &QComboBox::activated, this, &TFrmConfigAquaval::cbbUnidade1Change);
    connect(cbbIntervalo, &QComboBox::activated, this, &TFrmConfigAquaval::cbbIntervaloChange);
    // Called here and not in the base constructor: loading calls the overrides, and a base
    // constructor would only reach the base versions.
    Inicia();
}

ConfiguracaoTessel TFrmConfigAquaval::Carrega() const {
    return CarregaAquaval(logger_);
}

void TFrmConfigAquaval::MostraModelo(const ConfiguracaoTessel& c) {
    // With no unit, or a unit findText does not find, the combo shows no selection (-1).
    cbbUnidade1->setCurrentIndex(c.unidade.empty() ? -1 : cbbUnidade1->findText(Q(c.unidade)));
    cbbIntervalo->setCurrentIndex(c.itemIntervalo);
    MostraAlarmes(c);
    MostraUnidadeAlarmes();
    MostraUnidadeIntervalo();
}

void TFrmConfigAquaval::LeModelo(ConfiguracaoTessel& c) const {
    c.unidade =
        cbbUnidade1->currentIndex() < 0 ? std::string() : cbbUnidade1->currentText().toStdString();
    c.itemIntervalo = cbbIntervalo->currentIndex();
}

std::optional<Campo> TFrmConfigAquaval::Valida(const ConfiguracaoTessel& c, DataHora agora) const {
    return ValidaAquaval(c, logger_, agora);
}

bool TFrmConfigAquaval::Envia(const ConfiguracaoTessel& c) {
    return EnviaAquaval(c, logger_);
}

QWidget* TFrmConfigAquaval::CampoIntervalo() const {
    return cbbIntervalo;
}

void TFrmConfigAquaval::MostraUnidadeIntervalo() {
    // Index 0 is 1 minute, so it takes the singular label.
    lblUnidadeIntervalo->setText(cbbIntervalo->currentIndex() == 0 ? TextoQ(kMinuto)
                                                                   : TextoQ(kMinutos));
}

void TFrmConfigAquaval::AplicaFatorECasas() {
    // Works on the current fields so the unit and interval are the ones shown. With no interval
    // picked, the texts are written back unchanged.
    ConfiguracaoTessel c = Campos();
    DerivaFatorECasas(c);
    medFatorEscala->setText(Q(c.fatorEscala));
    cbbPontoDec1->setCurrentIndex(c.casasDecimais);
}

void TFrmConfigAquaval::cbbUnidade1Change() {
    MostraUnidadeAlarmes();
    AplicaFatorECasas();
}

void TFrmConfigAquaval::cbbIntervaloChange() {
    MostraUnidadeIntervalo();
    AplicaFatorECasas();
}

}  // namespace dativa
