#include "JanelaLog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dativa {

JanelaLog::JanelaLog(MensagensBiblioteca& mensagens, Log log, const QString& titulo, QWidget* pai)
    : QWidget(pai, Qt::Window), mensagens_(mensagens), log_(log) {
    setWindowTitle(titulo);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setFont(QFont(QStringLiteral("Monospace")));
    btnCongela = new QPushButton(QStringLiteral("Congela Mensagens"), this);
    btnCongela->setObjectName("btnCongela");
    btnCongela->setCheckable(true);
    connect(btnCongela, &QPushButton::toggled, this, &JanelaLog::btnCongelaClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo);
    layout->addWidget(btnCongela, 0, Qt::AlignLeft);
    resize(520, 360);

    const bool quadros = log_ == Log::Quadros;
    const QStringList& linhas =
        quadros ? mensagens_.LinhasQuadros() : mensagens_.LinhasParametros();
    if (!linhas.isEmpty()) Memo->setPlainText(linhas.join(u'\n'));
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

void JanelaLog::btnCongelaClick(bool congelado) {
    btnCongela->setText(congelado ? QStringLiteral("Mostra Mensagens")
                                  : QStringLiteral("Congela Mensagens"));
    if (log_ == Log::Quadros)
        mensagens_.CongelaQuadros(congelado);
    else
        mensagens_.CongelaParametros(congelado);
}

int JanelaLog::NumeroLinhas() const {
    return Memo->document()->isEmpty() ? 0 : Memo->document()->blockCount();
}

void JanelaLog::Adiciona(const QString& linha, bool limpou) {
    if (limpou) Memo->clear();
    Memo->appendPlainText(linha);
}

}  // namespace dativa
