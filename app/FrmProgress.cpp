#include "FrmProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "Textos.h"
#include "device/Logger.h"

namespace dativa {

namespace {
constexpr int kTitulo = 210, kColetando = 211, kLendoConfiguracao = 415, kCancelando = 416;
constexpr int kPeriodoMs = 200;
constexpr int kTextoCancelar = 383;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

TFrmProgress::TFrmProgress(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint),
      texto_(kLendoConfiguracao) {
    setObjectName("TFrmProgress");
    Label = new QLabel(this);
    Barra = new QProgressBar(this);
    LabelBlocos = new QLabel(this);
    LabelBlocos->setObjectName("LabelBlocos");
    LabelTempo = new QLabel(this);
    LabelTempo->setObjectName("LabelTempo");
    auto* botoes = new QDialogButtonBox(this);
    BotaoCancelar = botoes->addButton(QString::fromStdString(Texto(kTextoCancelar)),
                                      QDialogButtonBox::RejectRole);
    BotaoCancelar->setObjectName("BotaoCancelar");
    connect(botoes, &QDialogButtonBox::rejected, this, &TFrmProgress::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label);
    layout->addWidget(Barra);
    layout->addWidget(LabelBlocos);
    layout->addWidget(LabelTempo);
    layout->addWidget(botoes);
    setMinimumWidth(320);
}

void TFrmProgress::Abre(int texto, bool contagens) {
    texto_ = texto;
    contagens_ = contagens;
    if (!isVisible()) {
        // Over a modal dialog (the configuration's write) the window must take input for its
        // Cancelar, so it is modal itself then; over the main window it leaves it live.
        setWindowModality(QApplication::activeModalWidget() ? Qt::ApplicationModal : Qt::NonModal);
        show();
    } else if (BotaoCancelar->isEnabled())
        Label->setText(Q(Texto(texto_)));
}

void TFrmProgress::reject() {
    if (!BotaoCancelar->isEnabled()) return;
    BotaoCancelar->setEnabled(false);  // taken: the download ends at the next block
    Label->setText(Q(Texto(kCancelando)));
    emit Cancelado();
}

void TFrmProgress::showEvent(QShowEvent* e) {
    setWindowTitle(Q(Texto(kTitulo)));
    // Until a download's size is known the bar only shows that something runs.
    Label->setText(Q(Texto(texto_)));
    Barra->setRange(0, 0);
    LabelBlocos->clear();
    LabelBlocos->setVisible(contagens_);
    LabelTempo->setText(Q(TextoTempoRestante(std::nullopt)));
    LabelTempo->setVisible(contagens_);
    adjustSize();
    BotaoCancelar->setEnabled(true);
    QDialog::showEvent(e);
}

// Made before the language pack loads: the button takes its text again when it arrives.
void TFrmProgress::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) BotaoCancelar->setText(Q(Texto(kTextoCancelar)));
    QDialog::changeEvent(e);
}

void TFrmProgress::closeEvent(QCloseEvent* e) {
    e->accept();
}

ProgressoAquisicao::ProgressoAquisicao(TFrmProgress& janela, TDatalogger& logger, QObject* pai)
    : QObject(pai), janela_(janela), logger_(logger) {
    timer_.setInterval(kPeriodoMs);
    connect(&timer_, &QTimer::timeout, this, &ProgressoAquisicao::tProgressoAquisicaoTimer);
    connect(&janela_, &TFrmProgress::Cancelado, this, [this] { logger_.CancelaColeta(); });
}

void ProgressoAquisicao::Liga() {
    estimativa_.Reinicia();
    tag_ = 0;
    // The counts of the last collection are not this one's: its size is not known yet.
    logger_.TotalBlocos = 0;
    logger_.BlocosLidos = 0;
    janela_.Abre(kLendoConfiguracao, true);
    timer_.start();
}

void ProgressoAquisicao::MostraOperacao(int texto) {
    tag_ = 0;
    timer_.stop();
    janela_.Abre(texto);
}

void ProgressoAquisicao::Desliga() {
    janela_.close();
    tag_ = 0;
    timer_.stop();
}

void ProgressoAquisicao::MostraContagens() {
    janela_.Barra->setValue(static_cast<int>(logger_.BlocosLidos));
    janela_.LabelBlocos->setText(
        Q(TextoBlocosLidos(logger_.BlocosLidos, logger_.TotalBlocos, logger_.LeiturasLidas)));
    janela_.LabelTempo->setText(Q(TextoTempoRestante(estimativa_.Restante(
        logger_.BlocosLidos, logger_.TotalBlocos, std::chrono::steady_clock::now()))));
}

void ProgressoAquisicao::tProgressoAquisicaoTimer() {
    if (logger_.TotalBlocos == 0) return;  // the download's size is not known yet
    if (tag_ != 1) {
        janela_.Barra->setRange(0, static_cast<int>(logger_.TotalBlocos));
        if (janela_.BotaoCancelar->isEnabled()) janela_.Label->setText(Q(Texto(kColetando)));
        tag_ = 1;
        return;
    }
    MostraContagens();
    if (logger_.BlocosLidos == logger_.TotalBlocos) {
        janela_.close();
        tag_ = 0;
        timer_.stop();
    }
}

}  // namespace dativa
