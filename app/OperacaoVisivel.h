// A logger operation on show while it runs. From before its first frame until it ends, the
// main window's progress window says what runs, its bar busy, and offers Cancelar. The cancel
// reaches the device object (TDatalogger::CancelaColeta): the operation ends once the frame on
// its way is answered or times out (the library cannot take back a frame it is sending), and
// without the second try on a fresh connection. The caller then drops what it was doing,
// without a message.
//
// The main window installs the display; without one (a dialog tested on its own) nothing shows
// but the busy cursor. One operation shows at a time: guards are not nested.
#pragma once

#include <functional>

namespace dativa {

class TDatalogger;

// Shows an operation, with the text-table entry `texto` saying what runs (again with another
// entry when the operation moves on); 0 ends the show.
using MostraOperacao = std::function<void(int texto)>;
// Replaces the display; an empty function shows nothing.
void InstalaMostraOperacao(MostraOperacao mostra);

class QGuardaOperacao {
public:
    // A user command starts: the cancel of an earlier one is forgotten.
    QGuardaOperacao(TDatalogger& logger, int texto);
    ~QGuardaOperacao();
    QGuardaOperacao(const QGuardaOperacao&) = delete;
    QGuardaOperacao& operator=(const QGuardaOperacao&) = delete;

    // The operation moves on to another step.
    void Mostra(int texto);
    // The user cancelled: whatever the operation returned, the command goes no further.
    bool Cancelada() const;

private:
    TDatalogger& logger_;
};

}  // namespace dativa
