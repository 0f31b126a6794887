#include "MensagemQt.h"

#include <QApplication>
#include <QMessageBox>

#include "Geral.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {

QString TextoQ(int numero) {
    return QString::fromStdString(Texto(numero));
}

namespace {

QMessageBox::Icon IconeQt(Icone icone) {
    switch (icone) {
        case Icone::Aviso:
            return QMessageBox::Warning;
        case Icone::Erro:
            return QMessageBox::Critical;
        case Icone::Informacao:
            return QMessageBox::Information;
        case Icone::Pergunta:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BotoesQt(Botoes botoes) {
    switch (botoes) {
        case Botoes::Ok:
            return QMessageBox::Ok;
        case Botoes::SimNao:
            return QMessageBox::Yes | QMessageBox::No;
        case Botoes::SimNaoCancela:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Resposta CaixaMensagem(const std::string& texto, const std::string& titulo, Icone icone,
                       Botoes botoes) {
    QMessageBox caixa(IconeQt(icone),
                      titulo.empty() ? QStringLiteral("Dativa II") : QString::fromStdString(titulo),
                      QString::fromStdString(texto), BotoesQt(botoes),
                      QApplication::activeWindow());
    // The busy cursor of a running command must not hide the arrow over the buttons.
    const bool ocupado = QApplication::overrideCursor() != nullptr;
    if (ocupado) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int escolha = caixa.exec();
    if (ocupado) QApplication::restoreOverrideCursor();
    switch (escolha) {
        case QMessageBox::Yes:
            return Resposta::Sim;
        case QMessageBox::No:
            return Resposta::Nao;
        case QMessageBox::Cancel:
            return Resposta::Cancela;
        default:
            break;
    }
    // Closing a question box by its frame is no consent.
    if (botoes == Botoes::SimNaoCancela) return Resposta::Cancela;
    if (botoes == Botoes::SimNao) return Resposta::Nao;
    return Resposta::Ok;
}

}  // namespace

void InstalaHooksQt() {
    InstalaMensagem(CaixaMensagem);
    InstalaBipe([] { QApplication::beep(); });
    InstalaProcessaMensagens([] { QCoreApplication::processEvents(); });
}

QGuardaCursor::QGuardaCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

QGuardaCursor::~QGuardaCursor() {
    QApplication::restoreOverrideCursor();
}

}  // namespace dativa
