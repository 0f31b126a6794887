/*
 * Carries the communication library's messages from its tick thread to the user-interface thread
 * and turns them into log lines. SinkBiblioteca::Posta copies any frame record and posts an
 * EventoBiblioteca. The window's event handler passes it to AppMessage, which appends to the frame
 * or parameters log through Adiciona and, in debug mode, to the bounded trace list.
 */
#include "MensagensBiblioteca.h"

#include <QCoreApplication>

#include "RegistroQuadro.h"
#include "device/Logger.h"

namespace dativa {

QEvent::Type EventoBiblioteca::Tipo() {
    // A function-local static registers the type once, and its initialisation is thread-safe. That
    // matters because Posta builds events on the tick thread.
    static const auto tipo = static_cast<QEvent::Type>(QEvent::registerEventType());
    return tipo;
}

EventoBiblioteca::EventoBiblioteca(uint32_t m, uintptr_t w, std::vector<uint8_t> r)
    : QEvent(Tipo()), mensagem(m), wParam(w), registro(std::move(r)) {}

SinkBiblioteca::SinkBiblioteca(QObject* destino)
    : ComlinkaJanela{&SinkBiblioteca::Posta}, destino_(destino) {}

void SinkBiblioteca::Posta(ComlinkaJanela* janela, uint32_t mensagem, uintptr_t wParam,
                           uintptr_t lParam) {
    auto* sink = static_cast<SinkBiblioteca*>(janela);
    std::vector<uint8_t> registro;
    // Only the two frame messages carry a record address in lParam; every other message posts an
    // empty record.
    if (mensagem == MSG_FRAME_SENT || mensagem == MSG_FRAME_RECEIVED)
        registro = CopiaRegistro(reinterpret_cast<const uint8_t*>(lParam));
    // postEvent takes ownership of the event, which Qt deletes once it has been handled.
    QCoreApplication::postEvent(sink->destino_,
                                new EventoBiblioteca(mensagem, wParam, std::move(registro)));
}

bool MensagensBiblioteca::AppMessage(const EventoBiblioteca& evento) {
    switch (evento.mensagem) {
        case MSG_FRAME_SENT:
        case MSG_FRAME_RECEIVED: {
            // A record that could not be copied or rendered is dropped: nothing true to show.
            const QString linha = QString::fromStdString(LinhaTrace(logger_, evento.registro));
            if (linha.isEmpty()) return true;
            AdicionaQuadro(linha);
            if (modoDebug_) {
                // Drops the oldest line before appending, so the trace holds at most 3000 lines.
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

void MensagensBiblioteca::Adiciona(QStringList& lista, int maximo, const QString& linha,
                                   const AoAdicionar& aviso) {
    // A full log is emptied rather than trimmed: with maximo 1000 and 1000 lines held, the next
    // line leaves a list of one, and the callback gets limpou true.
    const bool limpa = lista.size() >= maximo;
    if (limpa) lista.clear();
    lista.append(linha);
    if (aviso) aviso(linha, limpa);
}

void MensagensBiblioteca::AdicionaQuadro(const QString& linha) {
    if (!quadrosCongelados_) Adiciona(quadros_, kMaxLinhasQuadros, linha, aoAdicionarQuadro_);
}

void MensagensBiblioteca::AdicionaParametro(const QString& linha) {
    if (!parametrosCongelados_)
        Adiciona(parametros_, kMaxLinhasParametros, linha, aoAdicionarParametro_);
}

}  // namespace dativa
