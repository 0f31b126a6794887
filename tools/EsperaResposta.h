// tEsperaResposta: the wait for the answer to a command sent from the diagnostic console.
// The main window owns one; the console starts it after a command has been queued. Every
// 100 ms it asks the library how the transaction stands and, once it has ended, writes one
// numbered line to the end of the parameters log.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

class QTimer;

namespace dativa {

class MensagensBiblioteca;
class TDatalogger;

class EsperaResposta : public QObject {
    Q_OBJECT

public:
    EsperaResposta(TDatalogger& logger, MensagensBiblioteca& mensagens, QObject* pai = nullptr);

    // Starts (or goes on) waiting for the current transaction.
    void Inicia();
    // Stops without a line: the link the command went out on has ended (port closed or changed).
    void Para();
    bool Aguardando() const;

    // The 100 ms timer's handler: one look at the transaction.
    void tEsperaRespostaTimer();

    // Answers reported so far, 16 bits, wrapping from 65535 to 0.
    uint16_t Contador() const { return contador_; }
    // The last line written.
    const QString& LinhaLog() const { return linhaLog_; }

    QTimer* tEsperaResposta;

private:
    TDatalogger& logger_;
    MensagensBiblioteca& mensagens_;
    uint16_t contador_ = 0;
    QString linhaLog_;
};

}  // namespace dativa
