// Why a serial port could not be opened, in words a user can act on. The communication library
// reports only its error word; this looks at the device the port name stands for, the way the
// library resolves it, and asks the system what stands in the way.
#pragma once

#include <string>

namespace dativa {

// The device of a port name, as the library resolves it: "COMn" is the environment variable
// COMLINKA_COMn when it is set, else /dev/ttyUSB(n-1) when that exists, else /dev/ttyS(n-1);
// any other name is a device path.
std::string DispositivoDaPorta(const std::string& porta);

enum class MotivoPorta {
    Nenhum,        // the device opens now: nothing to tell but its name
    Inexistente,   // no such device
    SemPermissao,  // the user may not open it
    Ocupado,       // another program holds it
    NaoSerial,     // it is not a terminal device
    Outro,         // any other refusal of the system
    NomeLongo,     // longer than the library or the system takes
};

struct DiagnosticoPorta {
    std::string dispositivo;
    MotivoPorta motivo = MotivoPorta::Nenhum;
    std::string grupo;  // SemPermissao: the device's group ("dialout")
    int erro = 0;       // Outro: the system's error number
};

// Opens the device for a moment (without becoming its controlling terminal) to learn why it
// cannot be used; nothing is left open.
DiagnosticoPorta DiagnosticaPorta(const std::string& porta);

// One line for the user: the device's path and, when there is one, the reason with what to
// do, from the text table.
std::string TextoDiagnosticoPorta(const DiagnosticoPorta& d);

}  // namespace dativa
