#include "MensagensBiblioteca.h"

#include <QCoreApplication>
#include <array>

#include "Logger.h"

namespace dativa {

QEvent::Type EventoBiblioteca::Tipo() {
    static const auto tipo = static_cast<QEvent::Type>(QEvent::registerEventType());
    return tipo;
}

EventoBiblioteca::EventoBiblioteca(uint32_t m, uintptr_t w, std::vector<uint8_t> r)
    : QEvent(Tipo()), mensagem(m), wParam(w), registro(std::move(r)) {}

std::vector<uint8_t> CopiaRegistro(const uint8_t* registro) {
    if (!registro) return {};
    const unsigned total = (unsigned{registro[0]} << 8) | registro[1];
    if (total == 0 || total - 1 > FRAMELOG_MAX_BYTES) return {};
    // count, kind, the n frame bytes, the 4-byte time stamp
    return std::vector<uint8_t>(registro, registro + 3 + (total - 1) + 4);
}

SinkBiblioteca::SinkBiblioteca(QObject* destino)
    : ComlinkaJanela{&SinkBiblioteca::Posta}, destino_(destino) {}

void SinkBiblioteca::Posta(ComlinkaJanela* janela, uint32_t mensagem, uintptr_t wParam,
                           uintptr_t lParam) {
    auto* sink = static_cast<SinkBiblioteca*>(janela);
    std::vector<uint8_t> registro;
    if (mensagem == MSG_FRAME_SENT || mensagem == MSG_FRAME_RECEIVED)
        registro = CopiaRegistro(reinterpret_cast<const uint8_t*>(lParam));
    QCoreApplication::postEvent(sink->destino_,
                                new EventoBiblioteca(mensagem, wParam, std::move(registro)));
}

bool MensagensBiblioteca::AppMessage(const EventoBiblioteca& evento) {
    switch (evento.mensagem) {
        case MSG_FRAME_SENT:
        case MSG_FRAME_RECEIVED: {
            // A record that could not be copied is dropped: there is nothing true to show.
            if (evento.registro.empty()) return true;
            // Room for the rendering of the longest record the library writes.
            std::array<char, COMLINKA_TEXT_SIZE> texto{};
            uint8_t tipo = evento.registro[2];
            uint32_t instante = 0;
            const bool traduzido = logger_.TraduzRegistro(evento.registro.data(), &tipo,
                                                          texto.data(), &instante) == COMLINKA_OK;
            QString linha;
            if (tipo == FRAMELOG_SENT || tipo == FRAMELOG_RECEIVED) {
                // The library was let go before the message came in: no rendering to show.
                if (!traduzido) return true;
                linha = QString::asprintf(
                    "%s%s%u ms", tipo == FRAMELOG_SENT ? "pTS: " : "rTS: ", texto.data(), instante);
            } else if (tipo == FRAMELOG_ANSWER_ERROR) {
                linha = QStringLiteral("rTS: Resposta recebida com erro.");
            } else {
                linha = QStringLiteral("rTS: Time out na espera pela resposta.");
            }
            AdicionaQuadro(linha);
            if (modoDebug_) {
                if (trace_.size() >= kMaxLinhasTrace) trace_.removeFirst();
                trace_.append(linha);
            }
            return true;
        }
        case MSG_DEVICE_CONNECTED:
            AdicionaParametro(QStringLiteral("Tessel conectado à rede."));
            return true;
        case MSG_DEVICE_DISCONNECTED:
            AdicionaParametro(QStringLiteral("Tessel desconectado da rede."));
            return true;
        case MSG_STEP:
            AdicionaQuadro(QStringLiteral("Passo: ") + QString::number(evento.wParam));
            return true;
        default:
            return false;
    }
}

void MensagensBiblioteca::AdicionaQuadro(const QString& linha) {
    if (quadros_.size() >= kMaxLinhasQuadros) quadros_.clear();
    quadros_.append(linha);
}

void MensagensBiblioteca::AdicionaParametro(const QString& linha) {
    if (parametros_.size() >= kMaxLinhasParametros) parametros_.clear();
    parametros_.append(linha);
}

}  // namespace dativa
