// The communication library's window messages: the sink the library posts to from its tick
// thread, the event that carries each message to the user-interface thread, and `AppMessage`,
// which turns them into the lines of the frame log, the parameters log and the frame trace
// kept for "Frames.txt".
#pragma once

#include <QEvent>
#include <QStringList>
#include <cstdint>
#include <functional>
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

    // Adds to the parameters log unless it is frozen: cleared first when it already holds 500
    // lines.
    void AdicionaParametro(const QString& linha);
    // Appends to the parameters log whether frozen or full: the answers to the console's
    // commands, which the technician is waiting for. The next AdicionaParametro empties the log
    // once it holds 500 lines or more.
    void AnexaParametro(const QString& linha) {
        parametros_.append(linha);
        if (aoAdicionarParametro_) aoAdicionarParametro_(linha, false);
    }

    // The frame and parameters windows' freeze buttons: while frozen, their log takes no new
    // line (the trace list of debug mode still keeps every frame).
    void CongelaQuadros(bool congela) { quadrosCongelados_ = congela; }
    void CongelaParametros(bool congela) { parametrosCongelados_ = congela; }
    bool QuadrosCongelados() const { return quadrosCongelados_; }
    bool ParametrosCongelados() const { return parametrosCongelados_; }

    // Called after each line added to a log; `limpou` when the log was emptied first. The
    // windows that show the logs follow them through these.
    using AoAdicionar = std::function<void(const QString& linha, bool limpou)>;
    void AoAdicionarQuadro(AoAdicionar f) { aoAdicionarQuadro_ = std::move(f); }
    void AoAdicionarParametro(AoAdicionar f) { aoAdicionarParametro_ = std::move(f); }

private:
    void AdicionaQuadro(const QString& linha);
    static void Adiciona(QStringList& lista, int maximo, const QString& linha,
                         const AoAdicionar& aviso);

    TDatalogger& logger_;
    bool modoDebug_ = false;
    bool quadrosCongelados_ = false;
    bool parametrosCongelados_ = false;
    AoAdicionar aoAdicionarQuadro_;
    AoAdicionar aoAdicionarParametro_;
    QStringList quadros_;
    QStringList parametros_;
    QStringList trace_;
};

}  // namespace dativa
