/*
 * Builds the Counter dialog on top of the shared TFrmConfigTessel: an editable unit combo, a
 * masked hh:nn:ss interval edit, and the shared scale factor, decimals and alarm controls. Inicia
 * then loads the record. The overrides hand loading, validation and writing to CarregaCounter,
 * ValidaCounter and EnviaCounter. Typing a scale factor rescales the alarm texts through
 * MudaFatorEscala, carrying fatorAnterior_ from one keystroke to the next. An alarm edit the user
 * empties is filled with zero at once.
 */
#include "TFrmConfigCounter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "EnviaConfiguracao.h"

namespace dativa {

TFrmConfigCounter::TFrmConfigCounter(TDatalogger& logger, QWidget* pai)
    : TFrmConfigTessel(logger, pai) {
    setObjectName(QStringLiteral("TFrmConfigCounter"));
    cbbUnidade1->setEditable(true);
    // Typed units are not added to the list; the single item is only a suggestion. The length
    // limit counts QString characters, and TextoLogger cuts again on write.
    cbbUnidade1->setInsertPolicy(QComboBox::NoInsert);
    cbbUnidade1->addItem(QString::fromStdString(UnidadeCounter()));
    cbbUnidade1->lineEdit()->setMaxLength(kCaracteresUnidade);

    medIntervalo = new QLineEdit(grbAquisicoes);
    medIntervalo->setObjectName(QStringLiteral("medIntervalo"));
    // LeModelo reads displayText, so unfilled places reach the checks as '_'.
    medIntervalo->setInputMask(QStringLiteral("00:00:00;_"));
    medIntervalo->setFixedWidth(medIntervalo->fontMetrics().horizontalAdvance("00:00:000") + 14);
    gradeAquisicoes_->addWidget(medIntervalo, 0, 1, Qt::AlignLeft);

    // editTextChanged also fires on programmatic changes, so loading updates the alarm unit labels
    // too.
    connect(cbbUnidade1, &QComboBox::editTextChanged, this, &TFrmConfigCounter::cbbUnidade1Change);
    // textEdited fires only for user edits, so the setText calls in MostraAlarmes do not loop back
    // into these handlers.
    connect(medFatorEscala, &QLineEdit::textEdited, this, &TFrmConfigCounter::medFatorEscalaChange);
    connect(medAlarmeInferior, &QLineEdit::textEdited, this,
            &TFrmConfigCounter::medAlarmeInferiorChange);
    connect(medAlarmeSuperior, &QLineEdit::textEdited, this,
            &TFrmConfigCounter::medAlarmeSuperiorChange);
    Inicia();
}

void TFrmConfigCounter::LimpaCampos() {
    TFrmConfigTessel::LimpaCampos();
    // The interval edit goes back to zero along with the shared fields.
    medIntervalo->setText(QStringLiteral("00:00:00"));
}

ConfiguracaoTessel TFrmConfigCounter::Carrega() const {
    return CarregaCounter(logger_);
}

void TFrmConfigCounter::MostraModelo(const ConfiguracaoTessel& c) {
    cbbUnidade1->setEditText(QString::fromStdString(c.unidade));
    medIntervalo->setText(QString::fromStdString(c.intervalo));
    MostraAlarmes(c);
    MostraUnidadeAlarmes();
}

void TFrmConfigCounter::LeModelo(ConfiguracaoTessel& c) const {
    c.unidade = cbbUnidade1->currentText().toStdString();
    c.intervalo = medIntervalo->displayText().toStdString();
}

std::optional<Campo> TFrmConfigCounter::Valida(const ConfiguracaoTessel& c, DataHora agora) const {
    return ValidaCounter(c, logger_, agora);
}

bool TFrmConfigCounter::Envia(const ConfiguracaoTessel& c) {
    return EnviaCounter(c, logger_);
}

QWidget* TFrmConfigCounter::CampoIntervalo() const {
    return medIntervalo;
}

void TFrmConfigCounter::cbbUnidade1Change() {
    MostraUnidadeAlarmes();
}

void TFrmConfigCounter::medFatorEscalaChange() {
    // Runs on each keystroke. Starting from "10", deleting the 0 gives "1" (ratio 0.1), and typing
    // 5 then gives "15" (ratio 15), a net change of 1.5. An emptied edit rescales nothing and
    // keeps the last factor as the base.
    ConfiguracaoTessel c = Campos();
    MudaFatorEscala(c, c.fatorEscala);
    MostraAlarmes(c);
    // Takes the value as MudaFatorEscala left it, so it moves only when the text was accepted.
    fatorAnterior_ = c.fatorAnterior;
}

void TFrmConfigCounter::CompletaAlarme(QLineEdit* alarme) {
    // Example: with 2 decimals selected, an emptied edit reads 0 written with two decimals.
    if (alarme->text().isEmpty()) alarme->setText(QString::fromStdString(AlarmeVazio(Campos())));
}

void TFrmConfigCounter::medAlarmeInferiorChange() {
    CompletaAlarme(medAlarmeInferior);
}

void TFrmConfigCounter::medAlarmeSuperiorChange() {
    CompletaAlarme(medAlarmeSuperior);
}

}  // namespace dativa
