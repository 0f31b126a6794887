/*
 * Builds and shows the start-up splash window and keeps it out of the way of message boxes. A
 * file-scope QPointer holds the one splash, so MostraSplash creates it only while none exists, and
 * a counter kept by CaixaAberta blocks creation while any box is open. The window centres itself
 * on the primary screen and paints the product picture as the background under white labels. It
 * hides itself after three seconds, but hiding leaves the pointer set, so it is not made again
 * until its parent takes it away.
 */
#include "FormSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "Arte.h"
#include "Identidade.h"
#include "Textos.h"

namespace dativa {

namespace {
constexpr int kLargura = 528, kAltura = 286;
constexpr int kTempoVisivelMs = 3000;
constexpr int kLinhaFabricante = 140;
// Cleared when its main window goes, and the splash with it.
QPointer<TFormSplash> splash;
// Count of message boxes now open: each open adds one and each close takes one away, so nested
// boxes keep it above zero until the last one closes.
int caixasAbertas = 0;
}  // namespace

TFormSplash::TFormSplash(QWidget* pai)
    : QWidget(pai, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("TFormSplash");
    setFixedSize(kLargura, kAltura);
    LblTitulo = new QLabel(QStringLiteral("Dativa II "), this);
    LblTitulo->setObjectName("LblTitulo");
    QFont titulo = LblTitulo->font();
    titulo.setPointSize(34);
    titulo.setBold(true);
    titulo.setItalic(true);
    LblTitulo->setFont(titulo);
    lblVersao = new QLabel(QString::fromStdString(TextoVersaoSplash()), this);
    lblVersao->setObjectName("lblVersao");
    lblEmpresa = new QLabel(QString::fromStdString(Texto(kLinhaFabricante)), this);
    lblEmpresa->setObjectName("lblEmpresa");
    for (QLabel* l : {LblTitulo, lblVersao, lblEmpresa})
        l->setStyleSheet("color: white;");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 24, 36, 24);
    layout->addWidget(LblTitulo);
    layout->addWidget(lblVersao);
    layout->addStretch();
    layout->addWidget(lblEmpresa);
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    // The timer is tied to this window, so it does not fire if the window is destroyed before the
    // three seconds pass.
    QTimer::singleShot(kTempoVisivelMs, this, &QWidget::hide);
}

void TFormSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, FiguraProduto(size()));
}

void MostraSplash(QWidget* pai) {
    if (splash) return;  // once per main window
    // Never over a message box the user has to answer.
    if (caixasAbertas > 0) return;
    splash = new TFormSplash(pai);
    splash->show();
}

void CaixaAberta(bool aberta) {
    caixasAbertas += aberta ? 1 : -1;
    // Closing a box does not bring the splash back.
    if (aberta && splash) splash->hide();
}

TFormSplash* SplashDaExecucao() {
    return splash;
}

}  // namespace dativa
