// A diagnostic window that follows one of the library's logs: a read-only memo and a toggle
// button that freezes the log ("Congela Mensagens" up, "Mostra Mensagens" down). The frame
// window and the parameters window are two of these.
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

    JanelaLog(MensagensBiblioteca& mensagens, Log log, const QString& titulo, QWidget* pai);
    ~JanelaLog() override;

    // The toggle button's handler.
    void btnCongelaClick(bool congelado);
    int NumeroLinhas() const;

    QPlainTextEdit* Memo;
    QPushButton* btnCongela;

private:
    void Adiciona(const QString& linha, bool limpou);

    MensagensBiblioteca& mensagens_;
    Log log_;
};

}  // namespace dativa
