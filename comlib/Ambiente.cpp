/*
 * Holds the clock, port and post-start hook the library uses, in atomics that tests swap, and puts
 * the engines and shared state back to their load-time values. AgoraMs, PortaAtual and
 * AposIniciarTick read whatever InstalaAmbiente or InstalaAposIniciarTick last stored.
 */
#include "Ambiente.h"

#include <time.h>

#include <atomic>

#include "Estado.h"
#include "Maqcom.h"
#include "Porta.h"
#include "Serial.h"
#include "Timer.h"

namespace comlinka {
namespace {

uint32_t RelogioDoSistema() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // Truncating to 32 bits wraps after about 49.7 days; 5 s plus 2,500,000 ns gives 5002.
    return static_cast<uint32_t>(static_cast<uint64_t>(t.tv_sec) * 1000u +
                                 static_cast<uint64_t>(t.tv_nsec) / 1000000u);
}

std::atomic<RelogioMs> relogio{RelogioDoSistema};
std::atomic<Porta*> porta{nullptr};
std::atomic<Gancho> aposIniciarTick{nullptr};

}  // namespace

uint32_t AgoraMs() {
    return relogio.load(std::memory_order_relaxed)();
}

Porta& PortaAtual() {
    Porta* p = porta.load(std::memory_order_relaxed);
    return p ? *p : PortaDoSistema();
}

void InstalaAmbiente(RelogioMs novoRelogio, Porta* novaPorta) {
    // Storing the system clock for null keeps AgoraMs from ever calling a null pointer.
    relogio.store(novoRelogio ? novoRelogio : RelogioDoSistema);
    porta.store(novaPorta);
}

void AposIniciarTick() {
    if (const Gancho g = aposIniciarTick.load(std::memory_order_relaxed)) g();
}

void InstalaAposIniciarTick(Gancho gancho) {
    aposIniciarTick.store(gancho);
}

void ReiniciaBiblioteca() {
    timer::Reinicia();
    serial::FechaPorta();
    serial::Reinicia();
    enlace::Reinicia();
    // Fields are reset one by one because the atomics in EstadoBiblioteca cannot be copy-assigned.
    EstadoBiblioteca& g = g_estado;
    g.janela = nullptr;
    g.nomePorta[0] = '\0';
    g.tentativas = g.timeoutResposta = g.periodoTick = g.opcoes = 0;
    g.flagsMotor = 0;
    g.emSessao = false;
    g.erros = 0;
    g.controle = 0;
    g.statusResposta = ANSWER_IDLE;
    g.respostaPronta = 0;
    g.contadorTicks = 0;
    g.enderecoLogger = 0;
    g.tamanhoPendente = 0;
    g.reconectar = 0;
    g.tamanhoResposta = 0;
}

}  // namespace comlinka
