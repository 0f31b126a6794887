// The library's receive path fed with arbitrary bytes: line noise at arbitrary moments around
// a transaction, or an arbitrary answer from a logger that otherwise behaves. Whatever arrives,
// the transaction must end (never busy for ever) and no record may be misrendered.
#include <cstdlib>
#include <vector>

#include "Ambiente.h"
#include "Comlinka.h"
#include "PortaRoteiro.h"

namespace {

uint32_t relogio = 0;
uint32_t Agora() { return relogio; }

void Renderiza(ComlinkaJanela*, uint32_t, uintptr_t, uintptr_t lParam) {
    static char texto[COMLINKA_TEXT_SIZE];
    uint8_t tipo;
    uint32_t t;
    if (bBufferToMessage(reinterpret_cast<const uint8_t*>(lParam), &tipo, texto, &t) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    if (n < 2) return 0;
    relogio = 100000;
    teste::PortaRoteiro porta(relogio);
    comlinka::ReiniciaBiblioteca();
    comlinka::InstalaAmbiente(Agora, &porta);
    ComlinkaJanela janela{Renderiza};
    if (bInitNetwork(&janela, "COM1", 4, 250, 0, COMLINKA_SEM_TIMER) != 0) std::abort();

    const std::vector<uint8_t> resto(dados + 1, dados + n);
    if (dados[0] & 1) {
        // An answer of arbitrary bytes (its CRC appended, or not).
        const bool comCrc = dados[0] & 2;
        porta.logger.dados = [&](const teste::Bytes&) { return resto; };
        if (!comCrc) porta.logger.crcsRuins = 1000;
    } else {
        // Noise: chunks of the input arrive at moments the input chooses.
        uint32_t quando = relogio;
        for (std::size_t i = 0; i + 1 < resto.size();) {
            quando += resto[i] * 3u;
            const std::size_t k = std::min<std::size_t>(1 + resto[i + 1] % 64, resto.size() - i);
            porta.Chega(quando, teste::Bytes(resto.begin() + static_cast<long>(i),
                                             resto.begin() + static_cast<long>(i + k)));
            i += k;
        }
    }
    uint8_t quadro[COMLINKA_MAX_FRAME] = {0, 0, 0, 0, 'J', 0, 0, 250};
    if (bSendMessage(quadro, 8, 0) != 0) std::abort();
    uint8_t resposta[COMLINKA_MAX_FRAME];
    uint16_t tamanho = 0;
    uint8_t status = ANSWER_BUSY;
    // The longest a transaction can take: five wake-ups of six discovery slots, then retries.
    for (int tick = 0; tick < 20000 && status == ANSWER_BUSY; ++tick) {
        relogio += 10;
        Run();
        status = bReceiveMessage(resposta, &tamanho);
    }
    if (status == ANSWER_BUSY || status == ANSWER_IDLE) std::abort();
    if (status == ANSWER_READY && tamanho > COMLINKA_MAX_FRAME) std::abort();
    comlinka::ReiniciaBiblioteca();
    comlinka::InstalaAmbiente(nullptr, nullptr);
    return 0;
}
