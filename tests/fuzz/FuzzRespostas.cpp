// The device layer's answer decoders fed with arbitrary answers: each frame the operations
// send gets the next piece of the input as its answer, or a failure. Nothing may read past an
// answer, and a collection that succeeds holds no more words than it says.
#include <cstdlib>
#include <vector>

#include "FalsaComlinka.h"
#include "Mensagem.h"
#include "device/Logger.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    static const bool silencio =
        (dativa::InstalaMensagem([](auto&&...) { return dativa::Resposta::Ok; }), true);
    (void)silencio;
    if (n < 2) return 0;
    teste::FalsaComlinka lib;
    std::size_t pos = 1;
    // Each answer: a length byte (0xFF: the logger stays silent), then four times that many
    // bytes, at most a frame.
    lib.responde = [&](const teste::Bytes&) {
        if (pos >= n) return teste::Fim{ANSWER_NONE, {}, 0};
        const uint8_t tamanho = dados[pos++];
        if (tamanho == 0xFF) return teste::Fim{ANSWER_NONE, {}, 0};
        const std::size_t k = std::min<std::size_t>({tamanho * 4u, n - pos, COMLINKA_MAX_FRAME});
        teste::Fim fim{ANSWER_READY, teste::Bytes(dados + pos, dados + pos + k), 0};
        pos += k;
        return fim;
    };
    dativa::TDatalogger logger(lib.Carregador());
    ComlinkaJanela janela{nullptr};
    if (!logger.AbreComunicacao("COM1", &janela)) std::abort();
    logger.LeConfiguracao();
    logger.LeRelogio();
    logger.LeMonitor();
    if (dados[0] & 1) logger.TamanhoMemoria = 1u + (dados[0] << 8);
    if (logger.ColetaAquisicoes() && logger.NumeroAquisicoes > logger.Aquisicoes.size())
        std::abort();
    return 0;
}
