#include "MensagemQt.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include "FormSplash.h"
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
        case Botoes::NaoSim:
            return QMessageBox::Yes | QMessageBox::No;
        case Botoes::SimNaoCancela:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// A box never shows before the main window is on screen: one raised while the program starts
// waits, without taking user input, until the main window has been exposed (a second at most).
void PreparaCaixa() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(w) || !w->isVisible() || !w->windowHandle()) continue;
        QDeadlineTimer limite(1000);
        while (!w->windowHandle()->isExposed() && !limite.hasExpired())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
}

// The main window is on its way to the screen: its show event, where the start-up work runs,
// comes before the window is there, and a box opened now would stand alone on an empty screen
// with the window held back behind it.
bool JanelaPrincipalAChegar() {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<const QMainWindow*>(w) && w->isVisible() &&
            !(w->windowHandle() && w->windowHandle()->isVisible()))
            return true;
    return false;
}

Resposta CaixaMensagem(const std::string& texto, const std::string& titulo, Icone icone,
                       Botoes botoes) {
    // A box that only informs waits for the main window, shown over it once it is there.
    if (botoes == Botoes::Ok && JanelaPrincipalAChegar()) {
        QTimer::singleShot(0, qApp, [=] { CaixaMensagem(texto, titulo, icone, botoes); });
        return Resposta::Ok;
    }
    PreparaCaixa();
    QMessageBox caixa(IconeQt(icone),
                      titulo.empty() ? QStringLiteral("Dativa II") : QString::fromStdString(titulo),
                      QString::fromStdString(texto), BotoesQt(botoes),
                      QApplication::activeWindow());
    if (botoes == Botoes::NaoSim) caixa.setDefaultButton(QMessageBox::No);
    // An operation that warns while its progress window is up: the box goes above that window.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            caixa.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The busy cursor of a running command must not hide the arrow over the buttons.
    const bool ocupado = QApplication::overrideCursor() != nullptr;
    if (ocupado) QApplication::setOverrideCursor(Qt::ArrowCursor);
    CaixaAberta(true);
    const int escolha = caixa.exec();
    CaixaAberta(false);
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
    if (botoes == Botoes::SimNao || botoes == Botoes::NaoSim) return Resposta::Nao;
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
