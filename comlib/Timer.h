// Timer unit: one thread per started library that calls Run every tick period, on absolute
// monotonic deadlines.
#pragma once

#include <cstdint>

namespace comlinka::timer {

// Starts the tick when the timer is in use; clears the tick counter, the error word and the
// control flags. 0, or 9 when the thread could not be started.
uint8_t Prepara();
// Called from inside a tick: the thread ends after the tick that asked.
void Para();
// Waits for a thread that was asked to stop (not from the tick thread itself).
void Junta();
// Stops and joins a running thread from outside it (library unload).
void Encerra();

void Reinicia();

}  // namespace comlinka::timer
