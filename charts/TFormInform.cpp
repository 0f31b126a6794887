/*
 * Builds a chart's information window: a header label above a read-only, unwrapped text area that
 * takes one line per call. FixaTexto records how many text blocks exist so far, and SetaTextoFaixa
 * later deletes everything after those blocks before appending its own lines, so the fixed part
 * stays while the range summary is swapped. SetaTextoFaixa does nothing until FixaTexto has
 * recorded a count. Closing the window tells the chart found in the registry under the stored
 * index.
 */
#include "TFormInform.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include "JanelaFilha.h"
#include "RegistroGraficos.h"
#include "TFormGrafico.h"
#include "Textos.h"

namespace dativa {

TFormInform::TFormInform(RegistroGraficos& registro, int indiceGrafico, QWidget* pai)
    : QWidget(pai), registro_(registro), indiceGrafico_(indiceGrafico) {
    PreparaJanelaFilha(this, QStringLiteral("FormInform"), TipoFilho::Informacoes);

    PanelInform = PainelCabecalho(QString::fromStdString(Texto(184)), QColor(0, 128, 128), this);
    PanelInform->setObjectName(QStringLiteral("PanelInform"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelInform);
    layout->addWidget(Memo1);
}

void TFormInform::SetaInformacoes(const std::string& linha) {
    Memo1->appendPlainText(QString::fromStdString(linha));
}

void TFormInform::FixaTexto() {
    blocosFixos_ = Memo1->document()->blockCount();
}

void TFormInform::SetaTextoFaixa(const std::vector<std::string>& linhas) {
    if (blocosFixos_ <= 0) return;
    QTextCursor cursor(Memo1->document());
    cursor.movePosition(QTextCursor::Start);
    // Steps to the last fixed block. With 5 fixed blocks the cursor moves 4 blocks from the start
    // and then to that block's end, so the selection starts at the break after the fixed text and
    // those 5 blocks survive the removal.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, blocosFixos_ - 1);
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    for (const std::string& linha : linhas)
        SetaInformacoes(linha);
}

QStringList TFormInform::Linhas() const {
    return Memo1->toPlainText().split(u'\n');
}

void TFormInform::closeEvent(QCloseEvent* evento) {
    // When the registry gives no chart for the index, the window still closes, without notice.
    if (TFormGrafico* grafico = registro_.Grafico(indiceGrafico_)) grafico->InformFechado();
    evento->accept();
}

}  // namespace dativa
