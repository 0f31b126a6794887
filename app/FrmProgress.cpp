#include "FrmProgress.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "Textos.h"
#include "device/Logger.h"

namespace dativa {

namespace {
constexpr int kTitulo = 210, kColetando = 211;
constexpr int kPeriodoMs = 200;
}  // namespace

TFrmProgress::TFrmProgress(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint) {
    setObjectName("TFrmProgress");
    Label = new QLabel(this);
    Barra = new QProgressBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label);
    layout->addWidget(Barra);
    setMinimumWidth(320);
}

void TFrmProgress::showEvent(QShowEvent* e) {
    setWindowTitle(QString::fromStdString(Texto(kTitulo)));
    Label->setText(QString::fromStdString(Texto(kColetando)));
    Barra->setValue(0);
    QDialog::showEvent(e);
}

ProgressoAquisicao::ProgressoAquisicao(TFrmProgress& janela, const TDatalogger& logger,
                                       QObject* pai)
    : QObject(pai), janela_(janela), logger_(logger) {
    timer_.setInterval(kPeriodoMs);
    connect(&timer_, &QTimer::timeout, this, &ProgressoAquisicao::tProgressoAquisicaoTimer);
}

void ProgressoAquisicao::Liga() {
    timer_.start();
}

void ProgressoAquisicao::Desliga() {
    if (logger_.TotalBlocos != 0) janela_.close();
    tag_ = 0;
    timer_.stop();
}

void ProgressoAquisicao::tProgressoAquisicaoTimer() {
    if (logger_.TotalBlocos == 0) return;  // the download's size is not known yet
    if (tag_ != 1) {
        janela_.Barra->setMaximum(static_cast<int>(logger_.TotalBlocos));
        janela_.show();
        tag_ = 1;
        return;
    }
    janela_.Barra->setValue(static_cast<int>(logger_.BlocosLidos));
    if (logger_.BlocosLidos == logger_.TotalBlocos) {
        janela_.close();
        tag_ = 0;
        timer_.stop();
    }
}

}  // namespace dativa
