/*
 * Imitates the communication library with plain functions that are handed out by name through
 * `Entrada`. All of them read and write the one `FalsaComlinka` that `g_atual` points to; the
 * constructor sets it and the destructor clears it. `Carregador` gives the logger load, lookup and
 * free steps that count their calls and can fail on demand. `Send` records each frame and its
 * reconnect flag and picks how the transaction ends through `responde`. `Receive` then plays that
 * end back: idle before any send, one busy answer per `ocupadas`, then the status and the bytes.
 */
#include "FalsaComlinka.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>

namespace teste {

namespace {

// Every entry point dereferences this without a check, so a `FalsaComlinka` must be alive whenever
// the logger calls into it.
FalsaComlinka* g_atual = nullptr;

uint8_t Init(ComlinkaJanela* janela, const char* porta, uint8_t tentativas, uint16_t espera,
             uint8_t tick, uint32_t mascara) {
    g_atual->janelas.push_back(janela);
    g_atual->portas.emplace_back(porta);
    // Overwritten on each call, so it holds only the last start's values.
    g_atual->parametrosInit = {tentativas, tick};
    g_atual->esperas.push_back(espera);
    g_atual->mascaras.push_back(mascara);
    return g_atual->resultadoInit;
}

uint8_t End() {
    ++g_atual->fins;
    // With 3 refusals, calls 1 to 3 return NAO_LIBEROU, call 4 returns OK, and `fins` ends at 4.
    if (g_atual->finsRecusados > 0) {
        --g_atual->finsRecusados;
        return COMLINKA_NAO_LIBEROU;
    }
    return COMLINKA_OK;
}

uint8_t Send(uint8_t* quadro, uint16_t tamanho, uint8_t reconecta) {
    auto& f = *g_atual;
    f.quadros.emplace_back(quadro, quadro + tamanho);
    f.reconexoes.push_back(reconecta);
    // A failed send still records the frame and the flag, but leaves `houveEnvio` and `atual` as
    // they were.
    if (f.resultadoEnvio != COMLINKA_OK) return f.resultadoEnvio;
    f.houveEnvio = true;
    // With no `responde`, each transaction ends with ANSWER_NONE and no bytes.
    f.atual = f.responde ? f.responde(f.quadros.back()) : Fim{ANSWER_NONE, {}, 0};
    return COMLINKA_OK;
}

uint8_t Receive(uint8_t* buffer, uint16_t* tamanho) {
    auto& f = *g_atual;
    if (!f.houveEnvio) return ANSWER_IDLE;
    // Each poll while `ocupadas` is above zero uses one up and answers busy.
    if (f.atual.ocupadas > 0) {
        --f.atual.ocupadas;
        return ANSWER_BUSY;
    }
    // The bytes and `tamanho` are written only for a READY status.
    if (f.atual.status == ANSWER_READY) {
        std::copy(f.atual.resposta.begin(), f.atual.resposta.end(), buffer);
        *tamanho = static_cast<uint16_t>(f.atual.resposta.size());
    }
    return f.atual.status;
}

// Ignores the frame and reports every frame as sent, with a fixed text and time 0.
uint8_t Render(const uint8_t*, uint8_t* tipo, char* texto, uint32_t* instante) {
    *tipo = FRAMELOG_SENT;
    std::strcpy(texto, "  0 ");
    *instante = 0;
    return COMLINKA_OK;
}

uint8_t Error(uint32_t* erro) {
    *erro = std::exchange(g_atual->erroDll, 0);
    return COMLINKA_OK;
}

// Unknown names give nullptr, as a missing export would.
void* Entrada(const std::string& nome) {
    if (nome == "bEndNetwork") return reinterpret_cast<void*>(&End);
    if (nome == "bGetDllError") return reinterpret_cast<void*>(&Error);
    if (nome == "bInitNetwork") return reinterpret_cast<void*>(&Init);
    if (nome == "bReceiveMessage") return reinterpret_cast<void*>(&Receive);
    if (nome == "bSendMessage") return reinterpret_cast<void*>(&Send);
    if (nome == "bBufferToMessage") return reinterpret_cast<void*>(&Render);
    return nullptr;
}

void PoePalavras(Bytes& b, const Palavras& palavras) {
    for (const uint16_t w : palavras) {
        b.push_back(static_cast<uint8_t>(w >> 8));
        b.push_back(static_cast<uint8_t>(w & 0xFF));
    }
}

}  // namespace

Bytes Resposta(char comando, const Palavras& palavras) {
    Bytes b = {0x00, 0x12, 0xD6, 0x87, static_cast<uint8_t>(comando)};
    PoePalavras(b, palavras);
    b.insert(b.end(), {0xC3, 0x3C});
    return b;
}

// The state and the count come before the words: RespostaStatus(1, 2, {3}) is Resposta('I', {1, 2,
// 3}).
Bytes RespostaStatus(uint16_t estado, uint16_t gravadas, const Palavras& palavras) {
    Palavras todas = {estado, gravadas};
    todas.insert(todas.end(), palavras.begin(), palavras.end());
    return Resposta('I', todas);
}

FalsaComlinka::FalsaComlinka() {
    g_atual = this;
}

FalsaComlinka::~FalsaComlinka() {
    g_atual = nullptr;
}

// `handle` is static, so its address stays valid across loads. The free step ignores it.
dativa::CarregadorComlinka FalsaComlinka::Carregador() {
    static int handle;
    return {[this]() -> void* {
                ++cargas;
                return falhaCarga ? nullptr : &handle;
            },
            [this](void*, const char* nome) -> void* {
                // A name listed in `faltando` is refused before `Entrada` is asked.
                return faltando.count(nome) ? nullptr : Entrada(nome);
            },
            [this](void*) { ++liberacoes; }};
}

void FalsaComlinka::Roteiro(std::vector<Fim> fins) {
    // The queue is held by a shared pointer, so every copy of `responde` pops from the same queue
    // and keeps it alive.
    auto fila = std::make_shared<std::deque<Fim>>(fins.begin(), fins.end());
    responde = [fila](const Bytes&) {
        if (fila->empty()) return Fim{ANSWER_NONE, {}, 0};
        Fim f = fila->front();
        fila->pop_front();
        return f;
    };
}

}  // namespace teste
