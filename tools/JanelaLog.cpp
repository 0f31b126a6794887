/*
 * A window that mirrors one of MensagensBiblioteca's logs. The constructor fills the memo with the
 * lines logged so far. It then registers a callback so that each new line is appended, clearing
 * the memo first when the log itself was cleared. The destructor registers an empty callback, so
 * the library stops calling into the destroyed window. The toggle button only forwards the frozen
 * state to MensagensBiblioteca and relabels itself.
 */
#include "JanelaLog.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Textos.h"

namespace dativa {

namespace {
// Text-table entries for the button's label: kCongela while up, kMostra while down.
constexpr int kCongela = 292, kMostra = 293;
}

JanelaLog::JanelaLog(MensagensBiblioteca& mensagens, Log log, int titulo, QWidget* pai)
    : QWidget(pai, Qt::Window), mensagens_(mensagens), log_(log), titulo_(titulo) {
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setFont(QFont(QStringLiteral("Monospace")));
    btnCongela = new QPushButton(this);
    btnCongela->setObjectName("btnCongela");
    btnCongela->setCheckable(true);
    AplicaTextos();
    connect(btnCongela, &QPushButton::toggled, this, &JanelaLog::btnCongelaClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo);
    layout->addWidget(btnCongela, 0, Qt::AlignLeft);
    resize(520, 360);

    const bool quadros = log_ == Log::Quadros;
    const QStringList& linhas =
        quadros ? mensagens_.LinhasQuadros() : mensagens_.LinhasParametros();
    if (!linhas.isEmpty()) Memo->setPlainText(linhas.join(u'\n'));
    // limpou comes from the log and clears the memo first, so memo and log stay alike after a
    // clear.
    auto aviso = [this](const QString& linha, bool limpou) { Adiciona(linha, limpou); };
    if (quadros)
        mensagens_.AoAdicionarQuadro(aviso);
    else
        mensagens_.AoAdicionarParametro(aviso);
}

JanelaLog::~JanelaLog() {
    if (log_ == Log::Quadros)
        mensagens_.AoAdicionarQuadro({});
    else
        mensagens_.AoAdicionarParametro({});
}

void JanelaLog::AplicaTextos() {
    setWindowTitle(QString::fromStdString(Texto(titulo_)));
    // The label follows the checked state, so calling this after a toggle shows the new state.
    btnCongela->setText(
        QString::fromStdString(Texto(btnCongela->isChecked() ? kMostra : kCongela)));
}

void JanelaLog::changeEvent(QEvent* evento) {
    // Texts are retaken from the table whenever the language changes after construction.
    if (evento->type() == QEvent::LanguageChange) AplicaTextos();
    QWidget::changeEvent(evento);
}

void JanelaLog::btnCongelaClick(bool congelado) {
    AplicaTextos();
    if (log_ == Log::Quadros)
        mensagens_.CongelaQuadros(congelado);
    else
        mensagens_.CongelaParametros(congelado);
}

int JanelaLog::NumeroLinhas() const {
    // An empty QTextDocument still holds one block, so blockCount alone would report 1.
    return Memo->document()->isEmpty() ? 0 : Memo->document()->blockCount();
}

void JanelaLog::Adiciona(const QString& linha, bool limpou) {
    if (limpou) Memo->clear();
    Memo->appendPlainText(linha);
}

}  // namespace dativa
