// Test bench for the engines: the library with its tick thread off, a scripted port and a
// clock that only the test moves. Each Tick() advances the clock by one period and runs Run().
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "Ambiente.h"
#include "Comlinka.h"
#include "Maqcom.h"
#include "PortaRoteiro.h"

namespace teste {

struct Mensagem {
    uint32_t numero;
    uint8_t tipo;
    Bytes bytes;
    uint32_t instante;
    const uint8_t* registro;
};

// Keeps a copy of every posted record, as the program's sink would render it at once.
struct JanelaGravadora : ComlinkaJanela {
    std::vector<Mensagem> mensagens;
    JanelaGravadora();
    std::vector<Bytes> Enviados() const;
    std::vector<Bytes> Recebidos() const;
};

class Bancada : public ::testing::Test {
protected:
    static inline std::atomic<uint32_t> relogioAtomico{0};
    uint32_t relogio = 100000;  // mirrored into relogioAtomico before every tick
    PortaRoteiro porta{relogio};
    JanelaGravadora janela;

    void SetUp() override;
    void TearDown() override;

    uint8_t Inicia(uint32_t opcoes = 0, uint16_t timeoutMs = 250, uint8_t tickMs = 0);
    void Tick(int n = 1);
    void AvancaMs(uint32_t ms) { Tick(static_cast<int>(ms / 10)); }
    // Ticks until the transaction ends (or the limit); returns the final status.
    uint8_t EsperaFim(int limiteTicks = 100000);
    // Queues a command frame with address 00 00 00 00 and returns bSendMessage's code.
    uint8_t Envia(uint8_t comando, uint8_t reconectar = 0);
    std::vector<Envio> EscritasDe(uint8_t comando) const;
    // bEndNetwork waits for the engine, so it runs on a thread of its own while this one ticks.
    uint8_t EncerraTicando();
    int Preambulos() const;
    comlinka::enlace::LinkState Estado() const { return comlinka::enlace::Estado(); }

    uint8_t quadro[COMLINKA_MAX_FRAME] = {};
};

}  // namespace teste
