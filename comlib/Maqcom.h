// Link protocol engine: turns "send this frame and get its answer" into the dialogue a Tessel
// logger needs (preamble, discovery, connect, speed change, frame, answer, retries), one step
// per tick.
#pragma once

#include <cstdint>

namespace comlinka::enlace {

enum LinkState : uint8_t {
    Stopped = 0,
    WakeWait = 1,
    DiscoverySend = 2,
    DiscoveryWait = 3,
    ConnectSend = 4,
    ConnectWait = 5,
    SpeedChange = 6,
    SettleWait = 7,
    Connected = 8,
    FrameSend = 9,
    AnswerWait = 10,
};

constexpr uint32_t PAUSA_PREAMBULO_MS = 600;
constexpr uint8_t TIMEOUT_DESCOBERTA_TICKS = 10;
constexpr uint8_t SLOTS_DESCOBERTA = 6;
constexpr uint8_t TENTATIVAS_DESPERTAR = 5;
constexpr uint32_t ACOMODACAO_MS = 500;
constexpr uint32_t VIDA_CONEXAO_MS = 9900;
constexpr uint8_t OFERTA_VELOCIDADE = 0x3E;
constexpr uint8_t VELOCIDADE_9600 = 0x02;
constexpr uint16_t TAMANHO_PREAMBULO = 1000;
// Address, command and CRC: nothing shorter is an answer.
constexpr uint16_t MENOR_QUADRO = 7;
// A Connect answer carries the chosen speed in byte 5.
constexpr uint16_t MENOR_CONEXAO = 8;
// The latest answer the engine waits out: after a fault, a request goes out only once the line
// has been quiet this long, so no answer up to this late is taken for another request's.
constexpr uint32_t ATRASO_MAXIMO_MS = 2500;

// Set-up: 0, or 8 when there is no window to post to.
uint8_t Prepara();
void Tick();
// After the serial tick: an answer the serial engine closed in this tick is taken now, not a
// tick later.
void TomaRespostaDoTick();
void Para();

LinkState Estado();

void Reinicia();

}  // namespace comlinka::enlace
