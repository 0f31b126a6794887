// The logger operations: each sends its commands one at a time and waits for every answer.
// Fields change only when every command of the operation was answered.
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "FalhaLogger.h"
#include "Geral.h"
#include "Logger.h"

namespace dativa {

namespace {

constexpr uint8_t kRamControle = 100;  // bit 2 stops acquisitions, bit 4 reads "wrapped"
constexpr uint8_t kRamRelogio = 0xA0;
constexpr uint8_t kRamLeituras = 0xA8;  // channel 1, channel 2, ..., samples taken + 2 at 0xAF
constexpr uint8_t kRamArma = 0xAD;      // bit position 8 arms the new configuration
constexpr uint8_t kRamTamanho = 0xBE;   // memory size in words, minus 1

// Answers refused for another command's letter or length are asked for again this many times,
// as the library retries a bad CRC.
constexpr int kRepeticoesResposta = 4;

// An answer is checked for what the operations read of it, no more: the exact length where the
// request fixes one; for the writes, 'D' and 'E' the address, command and CRC at least, since a
// logger may confirm them with the three parameter bytes too; 'C' also its byte 5.
struct Comprimentos {
    uint16_t menor, maior, passo;
};
Comprimentos RespostaDe(const uint8_t* pedido) {
    const auto palavras = static_cast<uint16_t>(7 + 2 * pedido[7]);
    switch (pedido[4]) {
        case 'I':
            return {11, 511, 2};  // two status words, then up to 500 bytes of memory in words
        case 'J':
        case 'R':
        case 'P':
            return {palavras, palavras, 1};
        case 'C':
            return {8, COMLINKA_MAX_FRAME, 1};
        default:
            return {7, COMLINKA_MAX_FRAME, 1};
    }
}

// The answer belongs to the request: its command letter, and a length the request allows. A
// late answer to another request is not taken for this one's.
bool RespostaConfere(const uint8_t* pedido, const uint8_t* resposta, uint16_t n) {
    const Comprimentos c = RespostaDe(pedido);
    return n >= c.menor && n <= c.maior && (n - c.menor) % c.passo == 0 && resposta[4] == pedido[4];
}

}  // namespace

uint8_t TDatalogger::AguardaFim() {
    for (;;) {
        tamanhoResposta_ = 0;
        const uint8_t status = Recebe(resposta_.data(), &tamanhoResposta_);
        if (status != ANSWER_BUSY) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ProcessaMensagens();
    }
}

bool TDatalogger::Conclui(uint8_t envio) {
    semResposta_ = false;
    // A frame the library did not queue has no answer of its own to wait for.
    if (envio != COMLINKA_OK) return false;
    bool concluido = false;
    {
        struct Espera {
            bool& aguardando;
            explicit Espera(bool& a) : aguardando(a) { aguardando = true; }
            ~Espera() { aguardando = false; }
        } espera(aguardando_);
        for (int repeticao = 0;; ++repeticao) {
            // A close asked for meanwhile ends the operation here, at this answer or time-out.
            const uint8_t status = AguardaFim();
            if (status != ANSWER_READY || fechamentoPendente_ != 0) {
                // The line error of an adapter pulled out is a logger that can no longer
                // answer, not one that answered wrongly.
                semResposta_ = status == ANSWER_NONE ||
                               (status == ANSWER_ERROR && !AdaptadorSumido(*this).empty());
                break;
            }
            if (RespostaConfere(QuadroComando.data(), resposta_.data(), tamanhoResposta_)) {
                concluido = true;
                break;
            }
            if (repeticao == kRepeticoesResposta ||
                entradas_.bSendMessage(QuadroComando.data(), tamanhoEnviado_, 0) != COMLINKA_OK)
                break;
        }
    }
    if (const int pendente = std::exchange(fechamentoPendente_, 0); pendente != 0)
        FechaComunicacao(pendente == 2);
    return concluido;
}

uint16_t TDatalogger::PalavraResposta(uint32_t byte) const {
    return static_cast<uint16_t>(resposta_[byte] << 8 | resposta_[byte + 1]);
}

bool TDatalogger::LeConfiguracao() {
    if (aguardando_) return false;
    std::array<uint16_t, 32> palavras{};
    // A cancel takes effect between frames: the one on its way is the library's to finish.
    for (uint16_t inicio = 0; inicio < 32; inicio += 16) {
        if (cancelada_ || !Conclui(bReadIntE2PROM(Endereco, inicio, 16))) return false;
        for (int i = 0; i < 16; ++i)
            palavras[inicio + i] = PalavraResposta(5 + 2 * i);
    }
    if (cancelada_ || !Conclui(bReadRAM(Endereco, kRamTamanho, 1))) return false;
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
    if (!Conclui(bReadRAM(Endereco, kRamRelogio, 2))) return false;
    Relogio = static_cast<uint32_t>(PalavraResposta(5)) << 16 | PalavraResposta(7);
    return true;
}

bool TDatalogger::EscreveRelogio(uint32_t t) {
    if (aguardando_) return false;
    const auto inicio = std::chrono::steady_clock::now();
    const auto alta = static_cast<uint16_t>(t >> 16);
    if (!Conclui(bWriteRAM(Endereco, kRamRelogio, alta))) return false;
    // The low word carries the time as it is when it goes out: a high word that took retries
    // and late answers (seconds) would otherwise leave the clock that far behind.
    const auto passou =
        std::chrono::round<std::chrono::seconds>(std::chrono::steady_clock::now() - inicio);
    const uint32_t agora = t + static_cast<uint32_t>(passou.count());
    // The high word changes every 18 hours: the write may have straddled the change.
    if (agora >> 16 != alta && !Conclui(bWriteRAM(Endereco, kRamRelogio, agora >> 16)))
        return false;
    return Conclui(bWriteRAM(Endereco, kRamRelogio + 2, static_cast<uint16_t>(agora & 0xFFFF)));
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
    if (!Conclui(bReadRAM(Endereco, kRamLeituras, 10))) return false;
    const uint16_t canal1 = PalavraResposta(5);
    const uint16_t canal2 = PalavraResposta(7);
    // The logger counts two more than the samples it took; a count below 2 means none yet.
    const uint16_t contagem = PalavraResposta(5 + 7);
    if (!Conclui(bReadRAM(Endereco, kRamControle, 1))) return false;
    LeituraCanal1 = canal1;
    LeituraCanal2 = canal2;
    NumeroAquisicoes = contagem >= 2 ? contagem - 2u : 0u;
    MemoriaVirou = (resposta_[5] >> 4) & 1;
    return true;
}

}  // namespace dativa
