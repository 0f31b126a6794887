// Where the library takes its time and its port from. The shipped library uses the monotonic
// clock and the termios port; tests drive the engines tick by tick with a clock and a port of
// their own. Not exported from the shared library.
#pragma once

#include <cstdint>

namespace comlinka {

class Porta;

using RelogioMs = uint32_t (*)();

// Multimedia time: monotonic milliseconds, low 32 bits.
uint32_t AgoraMs();
Porta& PortaAtual();

// nullptr puts back the system's clock or port.
void InstalaAmbiente(RelogioMs relogio, Porta* porta);

// Runs on the starting thread right after the tick thread has been created: tests stall the
// start here, as a loaded machine may, to see that the new thread finds a clean session.
using Gancho = void (*)();
void AposIniciarTick();
void InstalaAposIniciarTick(Gancho gancho);  // nullptr: nothing

// Every engine and the exported state back to how they are when the library is loaded.
void ReiniciaBiblioteca();

}  // namespace comlinka
