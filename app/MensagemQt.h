// The windows' side of the program-wide hooks: message boxes on QMessageBox, the system beep,
// event processing while an operation waits, and the busy cursor.
#pragma once

#include <QString>

namespace dativa {

// The text table's entry `numero` in the program's language.
QString TextoQ(int numero);

// Installs the QMessageBox message function, QApplication::beep as the beep and
// QCoreApplication::processEvents as the pump of every wait. Needs a QApplication.
void InstalaHooksQt();

// Busy cursor for the life of the object: restored on every path out of a command.
class QGuardaCursor {
public:
    QGuardaCursor();
    ~QGuardaCursor();
    QGuardaCursor(const QGuardaCursor&) = delete;
    QGuardaCursor& operator=(const QGuardaCursor&) = delete;
};

}  // namespace dativa
