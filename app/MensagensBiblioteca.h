// The communication library's window messages: the sink the library posts to from its tick
// thread, the event that carries each message to the user-interface thread, and `AppMessage`,
// which turns them into the lines of the frame log, the parameters log and the frame trace
// kept for "Frames.txt".
#pragma once

#include <QEvent>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "Comlinka.h"

class QObject;

namespace dativa {

class TDatalogger;

// One posted message, with its own copy of the frame-log record: the library reuses the
// record's ring slot, so the address it posted may hold another record by the time the event
// is handled.
class EventoBiblioteca : public QEvent {
public:
    static QEvent::Type Tipo();
    EventoBiblioteca(uint32_t mensagem, uintptr_t wParam, std::vector<uint8_t> registro);

    uint32_t mensagem;
    uintptr_t wParam;
    std::vector<uint8_t> registro;  // empty when the message carried none
};

// The sink handed to the library. Posta runs on the library's tick thread: it copies and
// queues, never blocks. The receiver must outlive the library's run (the window ends the link
// before it goes).
class SinkBiblioteca : public ComlinkaJanela {
public:
    explicit SinkBiblioteca(QObject* destino);

private:
    static void Posta(ComlinkaJanela* janela, uint32_t mensagem, uintptr_t wParam,
                      uintptr_t lParam);
    QObject* destino_;
};

class MensagensBiblioteca {
public:
    static constexpr int kMaxLinhasQuadros = 1000;
    static constexpr int kMaxLinhasParametros = 500;
    static constexpr int kMaxLinhasTrace = 3000;

    explicit MensagensBiblioteca(TDatalogger& logger) : logger_(logger) {}

    // Handles messages 3024, 3025, 3027, 3028 and 3029; false for any other.
    bool AppMessage(const EventoBiblioteca& evento);

    // Debug mode also keeps every frame line in the trace list.
    void DefineModoDebug(bool debug) { modoDebug_ = debug; }

    const QStringList& LinhasQuadros() const { return quadros_; }
    const QStringList& LinhasParametros() const { return parametros_; }
    const QStringList& ListaTrace() const { return trace_; }

    // Adds to the parameters log: cleared first when it already holds 500 lines.
    void AdicionaParametro(const QString& linha);

private:
    void AdicionaQuadro(const QString& linha);

    TDatalogger& logger_;
    bool modoDebug_ = false;
    QStringList quadros_;
    QStringList parametros_;
    QStringList trace_;
};

}  // namespace dativa
