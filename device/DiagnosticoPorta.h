// Why a serial port could not be opened, in words a user can act on. The communication library
// reports only its error word; this looks at the device the port name stands for, the way the
// library resolves it, and asks the system what stands in the way.
#pragma once

#include <sys/types.h>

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
    Brltty,        // brltty, the Braille display service, has taken the adapter
    Desapareceu,   // the link that named it is left, the device is gone (unplugged)
};

struct DiagnosticoPorta {
    std::string dispositivo;
    MotivoPorta motivo = MotivoPorta::Nenhum;
    std::string grupo;       // SemPermissao: the group the device belongs to, read from it
    bool grupoAbre = false;  // SemPermissao: that group may read and write it
    int erro = 0;            // Outro: the system's error number
};

// What the system says of a device, gathered in one go; the diagnosis is made from this alone.
struct FatosDispositivo {
    bool existe = true;
    bool ligacaoOrfa = false;  // a symbolic link to a device that is gone
    int erroAbertura = 0;      // errno of the open; 0 when it opened
    bool terminal = false;
    bool travado = false;  // another instance holds its lock
    gid_t grupo = 0;
    mode_t modo = 0;
    bool brltty = false;  // brltty runs on this computer
};

// Opens the device for a moment (without becoming its controlling terminal) to learn why it
// cannot be used; nothing is left open.
DiagnosticoPorta DiagnosticaPorta(const std::string& porta);
DiagnosticoPorta Diagnostica(const std::string& dispositivo, const FatosDispositivo& fatos);

// Whether a process of this name runs, by the command names under `raizProc`.
bool ProcessoAtivo(const std::string& nome, const std::string& raizProc = "/proc");

// One line for the user: the device's path and, when there is one, the reason with what to
// do, from the text table.
std::string TextoDiagnosticoPorta(const DiagnosticoPorta& d);

}  // namespace dativa
