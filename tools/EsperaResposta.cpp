/*
 * Polls the library every 100 ms once Inicia starts the timer, until the console's transaction has
 * an outcome. It then stops, counts the answer and appends one numbered line to the parameters log
 * through MensagensBiblioteca. The timer is a child of this object, so it is deleted along with
 * it.
 */
#include "EsperaResposta.h"

#include <QTimer>
#include <array>

#include "MensagensBiblioteca.h"
#include "device/Logger.h"

namespace dativa {

EsperaResposta::EsperaResposta(TDatalogger& logger, MensagensBiblioteca& mensagens, QObject* pai)
    : QObject(pai), tEsperaResposta(new QTimer(this)), logger_(logger), mensagens_(mensagens) {
    tEsperaResposta->setObjectName("tEsperaResposta");
    tEsperaResposta->setInterval(100);
    connect(tEsperaResposta, &QTimer::timeout, this, &EsperaResposta::tEsperaRespostaTimer);
}

void EsperaResposta::Inicia() {
    tEsperaResposta->start();
}

void EsperaResposta::Para() {
    tEsperaResposta->stop();
}

bool EsperaResposta::Aguardando() const {
    return tEsperaResposta->isActive();
}

void EsperaResposta::tEsperaRespostaTimer() {
    // A timeout already queued when Para stopped the timer is dropped here.
    if (!Aguardando()) return;
    // While a logger operation waits, the library's transaction is that operation's: its
    // status says nothing about the console's command.
    if (logger_.Ocupado()) return;
    std::array<uint8_t, COMLINKA_MAX_FRAME> resposta;
    uint16_t tamanho = 0;
    const char* formato;
    switch (logger_.Recebe(resposta.data(), &tamanho)) {
        case ANSWER_NONE:
            formato = "%5u - O Tessel não respondeu ao comando.";
            break;
        case ANSWER_READY:
            formato = "%5u - O Tessel respondeu ao comando.";
            break;
        case ANSWER_ERROR:
            formato = "%5u - Erro na resposta do Tessel.";
            break;
        default:
            return;  // idle or still running: keep waiting
    }
    // Stopping before writing gives one line per transaction.
    tEsperaResposta->stop();
    ++contador_;
    // "%5u" pads the counter to five columns. The third answer gives "    3 - O Tessel respondeu
    // ao comando.".
    linhaLog_ = QString::asprintf(formato, static_cast<unsigned>(contador_));
    mensagens_.AnexaParametro(linhaLog_);
}

}  // namespace dativa
