// A serial port scripted by the test, with a logger of its own behind it. The test drives the
// clock; bytes the logger "sends" become readable once the clock reaches their time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ComCrc.h"
#include "Porta.h"

namespace teste {

using Bytes = std::vector<uint8_t>;

struct Envio {
    uint32_t instante;  // clock when the write started
    uint32_t baud;      // line speed at that moment
    Bytes bytes;
};

// The logger on the other end of the scripted line.
struct LoggerRoteiro {
    uint32_t endereco = 0x00A1B2C3;
    uint8_t slot = 0;           // discovery slot it answers in
    uint8_t velocidade = 0x20;  // speed bit it chooses on Connect
    uint32_t atrasoMs = 5;      // from the end of the request to its answer
    bool acordado = false;
    int silencios = 0;  // next frames left unanswered
    int crcsRuins = 0;  // next answers sent with a damaged CRC
    bool responderConexao = true;
    // Answer data for a command frame (the bytes after address and command); default: none.
    std::function<Bytes(const Bytes& pedido)> dados;
    // Raw bytes sent instead of the answer to a request (no address, command or CRC added);
    // an empty result lets the logger answer as usual.
    std::function<Bytes(const Bytes& pedido)> bruta;
};

class PortaRoteiro final : public comlinka::Porta {
public:
    explicit PortaRoteiro(const uint32_t& relogio) : relogio_(relogio) {}

    // Failures to inject.
    bool falhaAbre = false, falhaConfigura = false, falhaModem = false, falhaLeitura = false,
         falhaEscrita = false, falhaBaixaModem = false;
    int ticksEscrita = 0;  // TestaEscrita calls before a write completes
    uint32_t errosProximoQuadro = 0;

    LoggerRoteiro logger;
    std::vector<Envio> escritas;
    struct Velocidade {
        uint32_t instante;
        uint32_t baud;
    };
    std::vector<Velocidade> velocidades;  // every speed change, in order
    std::string caminhoAberto;
    bool aberta = false;
    uint32_t baud = 0;

    // Bytes that arrive at a given clock time, outside any logger answer.
    void Chega(uint32_t instante, Bytes bytes, uint32_t erros = 0) {
        chegadas_.push_back({instante, std::move(bytes), erros});
    }

    bool Abre(const char* caminho) override;
    bool ConfiguraLinha() override;
    bool LevantaLinhasModem() override { return !falhaModem; }
    bool BaixaLinhasModem() override { return !falhaBaixaModem; }
    bool MudaVelocidade(uint32_t b) override;
    bool LimpaRecepcao() override;
    Escrita IniciaEscrita(const uint8_t* dados, uint16_t n) override;
    Escrita TestaEscrita() override;
    int Le(uint8_t* destino, uint16_t maximo) override;
    uint32_t ErrosLinha() override;
    bool RestauraConfiguracao() override { return true; }
    void Fecha() override { aberta = false; }

private:
    struct Chegada {
        uint32_t instante;
        Bytes bytes;
        uint32_t erros = 0;  // line errors the driver reports once these bytes are read
    };
    void Responde(const Bytes& pedido);
    void Agenda(Bytes resposta, bool estragaCrc);

    const uint32_t& relogio_;
    std::deque<Chegada> chegadas_;
    int faltamTicks_ = 0;
    Bytes emEscrita_;
    uint32_t errosPendentes_ = 0;
};

}  // namespace teste
