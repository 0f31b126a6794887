// The logger operations: each sends its commands one at a time and waits for every answer.
// Fields change only when every command of the operation was answered.
#include <algorithm>
#include <chrono>
#include <thread>

#include "Geral.h"
#include "Logger.h"

namespace dativa {

namespace {

constexpr uint8_t kRamControle = 100;  // bit 2 stops acquisitions, bit 4 reads "wrapped"
constexpr uint8_t kRamRelogio = 0xA0;
constexpr uint8_t kRamLeituras = 0xA8;  // channel 1, channel 2, ..., samples taken + 2 at 0xAF
constexpr uint8_t kRamArma = 0xAD;      // bit position 8 arms the new configuration
constexpr uint8_t kRamTamanho = 0xBE;   // memory size in words, minus 1

}  // namespace

bool TDatalogger::Conclui(uint8_t envio) {
    semResposta_ = false;
    // A frame the library did not queue has no answer of its own to wait for.
    if (envio != COMLINKA_OK) return false;
    struct Espera {
        bool& aguardando;
        explicit Espera(bool& a) : aguardando(a) { aguardando = true; }
        ~Espera() { aguardando = false; }
    } espera(aguardando_);
    uint8_t status;
    for (;;) {
        tamanhoResposta_ = 0;
        status = Recebe(resposta_.data(), &tamanhoResposta_);
        if (status != ANSWER_BUSY) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ProcessaMensagens();
    }
    semResposta_ = status == ANSWER_NONE;
    return status == ANSWER_READY;
}

bool TDatalogger::RespostaTem(uint32_t palavras) const {
    return tamanhoResposta_ >= 7 + 2 * palavras;
}

uint16_t TDatalogger::PalavraResposta(uint32_t byte) const {
    return static_cast<uint16_t>(resposta_[byte] << 8 | resposta_[byte + 1]);
}

bool TDatalogger::LeConfiguracao() {
    if (aguardando_) return false;
    std::array<uint16_t, 32> palavras{};
    for (uint16_t inicio = 0; inicio < 32; inicio += 16) {
        if (!Conclui(bReadIntE2PROM(Endereco, inicio, 16)) || !RespostaTem(16)) return false;
        for (int i = 0; i < 16; ++i)
            palavras[inicio + i] = PalavraResposta(5 + 2 * i);
    }
    if (!Conclui(bReadRAM(Endereco, kRamTamanho, 1)) || !RespostaTem(1)) return false;
    DecodificaConfiguracao(palavras);
    TamanhoMemoria = static_cast<uint32_t>(PalavraResposta(5)) + 1;
    return true;
}

bool TDatalogger::EscreveConfiguracao() {
    if (aguardando_) return false;
    const auto palavras = CodificaConfiguracao();
    struct Trecho {
        uint16_t inicio;
        uint8_t n;
    };
    for (const Trecho t : {Trecho{0, 14}, Trecho{14, 9}, Trecho{23, 9}}) {
        TWordVector val{};
        std::copy_n(palavras.begin() + t.inicio, t.n, val.begin());
        if (!Conclui(bWriteIntE2PROM(Endereco, t.inicio, t.n, val))) return false;
    }
    return true;
}

bool TDatalogger::LeRelogio() {
    if (aguardando_) return false;
    if (!Conclui(bReadRAM(Endereco, kRamRelogio, 2)) || !RespostaTem(2)) return false;
    Relogio = static_cast<uint32_t>(PalavraResposta(5)) << 16 | PalavraResposta(7);
    return true;
}

bool TDatalogger::EscreveRelogio(uint32_t t) {
    if (aguardando_) return false;
    return Conclui(bWriteRAM(Endereco, kRamRelogio, static_cast<uint16_t>(t >> 16))) &&
           Conclui(bWriteRAM(Endereco, kRamRelogio + 2, static_cast<uint16_t>(t & 0xFFFF)));
}

bool TDatalogger::EncerraAquisicoes() {
    if (aguardando_) return false;
    return Conclui(bWriteBitRAM(Endereco, kRamControle, 2, true));
}

bool TDatalogger::AplicaConfiguracao() {
    if (aguardando_) return false;
    return Conclui(bWriteBitRAM(Endereco, kRamArma, 8, true));
}

bool TDatalogger::LeMonitor() {
    if (aguardando_) return false;
    if (!Conclui(bReadRAM(Endereco, kRamLeituras, 10)) || !RespostaTem(10)) return false;
    const uint16_t canal1 = PalavraResposta(5);
    const uint16_t canal2 = PalavraResposta(7);
    // The logger counts two more than the samples it took; a count below 2 means none yet.
    const uint16_t contagem = PalavraResposta(5 + 7);
    if (!Conclui(bReadRAM(Endereco, kRamControle, 1)) || !RespostaTem(1)) return false;
    LeituraCanal1 = canal1;
    LeituraCanal2 = canal2;
    NumeroAquisicoes = contagem >= 2 ? contagem - 2u : 0u;
    MemoriaVirou = (resposta_[5] >> 4) & 1;
    return true;
}

}  // namespace dativa
