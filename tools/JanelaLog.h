// A diagnostic window that follows one of the library's logs: a read-only memo and a toggle
// button that freezes the log ("Congela Mensagens" up, "Mostra Mensagens" down). The frame
// window and the parameters window are two of these. Created before the language pack is
// loaded, it takes its texts from the table again when the language changes.
#pragma once

#include <QWidget>

#include "MensagensBiblioteca.h"

class QPlainTextEdit;
class QPushButton;

namespace dativa {

class JanelaLog : public QWidget {
    Q_OBJECT

public:
    enum class Log { Quadros, Parametros };

    // `titulo`: the caption's entry of the text table.
    JanelaLog(MensagensBiblioteca& mensagens, Log log, int titulo, QWidget* pai);
    ~JanelaLog() override;

    // The toggle button's handler.
    void btnCongelaClick(bool congelado);
    int NumeroLinhas() const;

    QPlainTextEdit* Memo;
    QPushButton* btnCongela;

protected:
    void changeEvent(QEvent* evento) override;

private:
    void Adiciona(const QString& linha, bool limpou);
    void AplicaTextos();

    MensagensBiblioteca& mensagens_;
    Log log_;
    int titulo_;
};

}  // namespace dativa
