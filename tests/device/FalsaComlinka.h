// A stand-in for the communication library: the six entry points the device layer binds,
// answering each frame as the test scripts it. The entry points are plain C functions, so one
// stand-in is in use at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Comlinka.h"
#include "device/Logger.h"

namespace teste {

using Bytes = std::vector<uint8_t>;
using Palavras = std::vector<uint16_t>;

// How the library ends one transaction: after `ocupadas` busy polls, this status, and the
// answer's bytes when the status is 3.
struct Fim {
    uint8_t status = ANSWER_READY;
    Bytes resposta;
    int ocupadas = 0;
};

// An answer as the logger sends it: address 0, the command letter, the words high byte first,
// two CRC bytes (the library checks them; the device layer never looks).
Bytes Resposta(char comando, const Palavras& palavras);
// The status answer: memory state, words written, then the first acquisition words.
Bytes RespostaStatus(uint16_t estado, uint16_t gravadas, const Palavras& palavras);

class FalsaComlinka {
public:
    FalsaComlinka();
    ~FalsaComlinka();
    FalsaComlinka(const FalsaComlinka&) = delete;
    FalsaComlinka& operator=(const FalsaComlinka&) = delete;

    dativa::CarregadorComlinka Carregador();
    // Answers the frames with `fins` in order, then with silence (status 2).
    void Roteiro(std::vector<Fim> fins);

    // Set by the test.
    bool falhaCarga = false;
    std::set<std::string> faltando;  // exports the loader does not find
    uint8_t resultadoInit = COMLINKA_OK;
    uint32_t erroDll = 0;
    uint8_t resultadoEnvio = COMLINKA_OK;
    int finsRecusados = 0;  // bEndNetwork calls that time out before one ends the session
    std::function<Fim(const Bytes& quadro)> responde;

    // Seen by the test.
    int cargas = 0;
    int liberacoes = 0;
    int fins = 0;
    std::vector<std::string> portas;
    std::vector<ComlinkaJanela*> janelas;
    Bytes parametrosInit;            // retries, tick of the last bInitNetwork
    std::vector<uint16_t> esperas;   // answer time-out of each bInitNetwork
    std::vector<uint32_t> mascaras;  // option mask of each bInitNetwork
    std::vector<Bytes> quadros;      // every frame queued, without its CRC
    std::vector<uint8_t> reconexoes;

    // The transaction under way.
    bool houveEnvio = false;
    Fim atual;
};

}  // namespace teste
