// State shared by the exported functions and the two engines. One instance per loaded library.
// The exported functions run on the caller's thread and the engines on the tick thread; they
// meet only through the atomics below, each bit or field with one writer per direction.
#pragma once

#include <atomic>
#include <cstdint>

#include "Comlinka.h"

namespace comlinka {

// Engine flags.
enum : uint8_t {
    MOTOR_SERIAL = 0x01,
    MOTOR_ENLACE = 0x02,
    MOTOR_TIMER = 0x04,
    MOTOR_INICIALIZADA = 0x08,
};

// ControlFlags.
enum : uint8_t {
    CONTROLE_FIM_PEDIDO = 0x01,
    CONTROLE_ENCERRADA = 0x02,
    CONTROLE_QUADRO_PENDENTE = 0x08,
};

struct EstadoBiblioteca {
    ComlinkaJanela* janela = nullptr;
    char nomePorta[256] = {};     // "COM1".."COM4" or a device path
    uint8_t tentativas = 0;       // retry budget per failure class
    uint8_t timeoutResposta = 0;  // answer time-out, ticks
    uint8_t periodoTick = 0;      // ms
    uint8_t opcoes = 0;           // complement of the option mask
    std::atomic<uint8_t> flagsMotor{0};
    std::atomic<bool> emSessao{false};  // from a successful start until the engine has ended
    std::atomic<uint32_t> erros{0};     // DllErrorWord
    std::atomic<uint8_t> controle{0};
    std::atomic<uint8_t> statusResposta{ANSWER_IDLE};
    std::atomic<uint32_t> respostaPronta{0};
    std::atomic<uint32_t> contadorTicks{0};
    std::atomic<uint32_t> enderecoLogger{0};  // learnt by discovery

    // Written by bSendMessage before it sets CONTROLE_QUADRO_PENDENTE, read by the engine after.
    uint8_t quadroPendente[COMLINKA_MAX_FRAME] = {};
    uint16_t tamanhoPendente = 0;  // CRC included
    std::atomic<uint8_t> reconectar{0};

    // The answer that ended the current transaction with ANSWER_READY; written by the engine
    // before it publishes the status, read by bReceiveMessage after.
    uint8_t resposta[COMLINKA_MAX_FRAME] = {};
    uint16_t tamanhoResposta = 0;
};

extern EstadoBiblioteca g_estado;

inline void RegistraErro(uint32_t bits) {
    g_estado.erros.fetch_or(bits, std::memory_order_relaxed);
}

}  // namespace comlinka
