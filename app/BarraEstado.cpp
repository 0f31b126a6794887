/*
 * Keeps two parts of the status text: porta_ for the port and operacao_ for the last operation.
 * Mostra joins them with a dash in one stretching label. Every public change sets its part and
 * then calls Mostra. Opening or closing a port clears the operation text and forgets the logger's
 * serial number. Arquivou and Acrescenta only append remarks to the operation text.
 */
#include "BarraEstado.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>

#include "FormatoData.h"
#include "Geral.h"
#include "NomePorta.h"
#include "Textos.h"

namespace dativa {

namespace {

// Ids passed to Texto; 385, 386 and 387 hold %1/%2 placeholders filled by arg below.
constexpr int kTextoSemPorta = 384;
constexpr int kTextoRespondeu = 385;
constexpr int kTextoRespondeuSemSerie = 386;
constexpr int kTextoFalhou = 387;
constexpr int kTextoEscolhaPorta = 417;
constexpr int kTextoArquivada = 430;
constexpr int kTextoNaoArquivada = 431;

QString HoraAgora() {
    return QString::fromStdString(FormataDataHora("hh:nn:ss", Agora()));
}

}  // namespace

BarraEstado::BarraEstado(QStatusBar* barra) : QObject(barra), rotulo_(new QLabel(barra)) {
    rotulo_->setObjectName(QStringLiteral("lblEstado"));
    // Stretch factor 1 lets the label take the status bar's spare width.
    barra->addWidget(rotulo_, 1);
    rotulo_->installEventFilter(this);
    // Starting in the closed state means the label is never blank.
    PortaFechada();
}

void BarraEstado::PortaAberta(int numero) {
    const std::string nome = "COM" + std::to_string(numero);
    char dispositivo[256];
    portaAberta_ = true;
    porta_ = QString::fromStdString(nome);
    // The device is appended only when the name resolves, for example "COM1 (/dev/ttyUSB0)";
    // otherwise "COM1" shows alone.
    if (comlinka::ResolveNomePorta(nome.c_str(), dispositivo, sizeof dispositivo))
        porta_ += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(dispositivo));
    operacao_.clear();
    numeroSerie_.reset();  // another port may have another logger
    Mostra();
}

void BarraEstado::PortaFechada() {
    portaAberta_ = false;
    porta_ = QString::fromStdString(dativa::Texto(kTextoSemPorta));
    operacao_.clear();
    numeroSerie_.reset();
    Mostra();
}

void BarraEstado::SemPortaSerial() {
    PortaFechada();
    // PortaFechada clears the operation text first; the hint set afterwards then stands after the
    // dash.
    operacao_ = QString::fromStdString(dativa::Texto(kTextoEscolhaPorta));
    Mostra();
}

bool BarraEstado::eventFilter(QObject* objeto, QEvent* evento) {
    // Only the closed state comes from the text table; an open port's "COMn" name needs no
    // rewording.
    if (objeto == rotulo_ && evento->type() == QEvent::LanguageChange && !portaAberta_) {
        porta_ = QString::fromStdString(dativa::Texto(kTextoSemPorta));
        Mostra();
    }
    return QObject::eventFilter(objeto, evento);
}

void BarraEstado::Respondeu(std::optional<uint32_t> numeroSerie) {
    // A call without a number keeps the last one. After a configuration read gives 00180052, a
    // later answer with nullopt still names that logger.
    if (numeroSerie) numeroSerie_ = numeroSerie;
    operacao_ =
        numeroSerie_
            ? QString::fromStdString(dativa::Texto(kTextoRespondeu))
                  .arg(QString::fromStdString(FormataNumeroSerie(*numeroSerie_)), HoraAgora())
            : QString::fromStdString(dativa::Texto(kTextoRespondeuSemSerie)).arg(HoraAgora());
    Mostra();
}

void BarraEstado::Falhou(const std::string& mensagem) {
    operacao_ = QString::fromStdString(dativa::Texto(kTextoFalhou))
                    .arg(HoraAgora(), QString::fromStdString(mensagem));
    Mostra();
}

void BarraEstado::Arquivou(const std::string& caminho) {
    Acrescenta(caminho.empty() ? dativa::Texto(kTextoNaoArquivada)
                               : dativa::TextoCom(kTextoArquivada, {caminho}));
}

void BarraEstado::Acrescenta(const std::string& observacao) {
    // Each call appends, so two remarks show as two dash-separated tails until Respondeu or Falhou
    // replace the operation text.
    operacao_ += QStringLiteral(" — ") + QString::fromStdString(observacao);
    Mostra();
}

QString BarraEstado::Texto() const {
    return rotulo_->text();
}

void BarraEstado::Mostra() {
    // With no operation only the port shows, with no dangling dash.
    rotulo_->setText(operacao_.isEmpty() ? porta_ : porta_ + QStringLiteral(" — ") + operacao_);
}

}  // namespace dativa
