#include "Timer.h"

#include <time.h>

#include <atomic>
#include <system_error>
#include <thread>

#include "Ambiente.h"
#include "Comlinka.h"
#include "Estado.h"
#include "Serial.h"

namespace comlinka::timer {
namespace {

struct Linha {
    std::thread thread;
    std::atomic<bool> parar{false};
    uint32_t ultimoAceito = 0;  // time of the last callback that ran a tick
};

Linha linha;

// A library unloaded (or a program leaving) with a session running must not leave a thread
// behind that ticks into unloaded code, nor keep the port. Defined after `linha`, so it is
// destroyed first.
struct FimDaBiblioteca {
    ~FimDaBiblioteca() {
        Encerra();
        serial::FechaPorta();
    }
} fimDaBiblioteca;

void Callback(uint8_t periodo) {
    const uint32_t agora = AgoraMs();
    // Callbacks that come early (after a late one) are dropped.
    if (agora - linha.ultimoAceito >= static_cast<uint32_t>(periodo - 2)) {
        Run();
        linha.ultimoAceito = agora;
    }
}

void Laco(uint8_t periodo) {
    const long passo = static_cast<long>(periodo) * 1000000L;
    timespec prazo{};
    clock_gettime(CLOCK_MONOTONIC, &prazo);
    while (!linha.parar.load(std::memory_order_acquire)) {
        prazo.tv_nsec += passo;
        while (prazo.tv_nsec >= 1000000000L) {
            prazo.tv_nsec -= 1000000000L;
            ++prazo.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &prazo, nullptr) == EINTR) {
        }
        Callback(periodo);
        // After a long stall start afresh rather than firing a burst of catch-up ticks.
        timespec agora{};
        clock_gettime(CLOCK_MONOTONIC, &agora);
        if (agora.tv_sec > prazo.tv_sec + 1) prazo = agora;
    }
}

}  // namespace

uint8_t Prepara() {
    // The session starts clean before its first tick can run: a tick that still saw the last
    // session's end request would close the new port at once.
    g_estado.contadorTicks.store(0);
    g_estado.erros.store(0);
    g_estado.controle.store(0, std::memory_order_release);
    if (g_estado.opcoes & COMLINKA_SEM_TIMER) g_estado.flagsMotor.fetch_or(MOTOR_TIMER);
    if (g_estado.flagsMotor.load() & MOTOR_TIMER) {
        Junta();
        linha.parar.store(false);
        linha.ultimoAceito = AgoraMs() - g_estado.periodoTick;
        try {
            linha.thread = std::thread(Laco, g_estado.periodoTick);
        } catch (const std::system_error&) {
            return 9;
        }
        AposIniciarTick();
    }
    return 0;
}

void Para() {
    linha.parar.store(true, std::memory_order_release);
}

void Junta() {
    if (linha.thread.joinable() && linha.thread.get_id() != std::this_thread::get_id())
        linha.thread.join();
}

void Encerra() {
    Para();
    Junta();
}

void Reinicia() {
    Encerra();
    linha.parar.store(false);
    linha.ultimoAceito = 0;
}

}  // namespace comlinka::timer
