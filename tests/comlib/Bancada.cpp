/*
 * Test bench for the link library. A recording window decodes every posted frame-log record, and a
 * fixture resets the library, installs a clock read from an atomic along with the scripted port,
 * and drives the engine by hand. After SetUp a test calls Inicia, which starts the library with
 * its tick thread off. Time then moves only through Tick, which adds 10 ms to relogio, mirrors it
 * into relogioAtomico and runs one engine step. EsperaFim and EncerraTicando keep ticking until
 * the library reports an end, and TearDown resets the library and removes the environment.
 */
#include "Bancada.h"

#include <algorithm>
#include <thread>

namespace teste {

namespace {
void Grava(ComlinkaJanela* j, uint32_t numero, uintptr_t, uintptr_t lParam) {
    auto* janela = static_cast<JanelaGravadora*>(j);
    const auto* r = reinterpret_cast<const uint8_t*>(lParam);
    // A record is a big-endian count of the frame bytes plus one, a kind byte, the frame, then a
    // little-endian 4-byte time. A count of 0x000B gives n = 10, with the frame at r+3 and the
    // time at r+13.
    const uint16_t n = static_cast<uint16_t>(((r[0] << 8) | r[1]) - 1);
    const uint8_t* t = r + 3 + n;
    const uint32_t instante = t[0] | (t[1] << 8) | (t[2] << 16) | (uint32_t{t[3]} << 24);
    // The raw record pointer is kept beside the copy, so a test can pass it back to the library.
    janela->mensagens.push_back({numero, r[2], Bytes(r + 3, r + 3 + n), instante, r});
}

std::vector<Bytes> Filtra(const std::vector<Mensagem>& ms, uint32_t numero) {
    std::vector<Bytes> r;
    for (const auto& m : ms)
        if (m.numero == numero) r.push_back(m.bytes);
    return r;
}
}  // namespace

JanelaGravadora::JanelaGravadora() {
    Posta = Grava;
}
std::vector<Bytes> JanelaGravadora::Enviados() const {
    return Filtra(mensagens, MSG_FRAME_SENT);
}
std::vector<Bytes> JanelaGravadora::Recebidos() const {
    return Filtra(mensagens, MSG_FRAME_RECEIVED);
}

void Bancada::SetUp() {
    comlinka::ReiniciaBiblioteca();
    // The installed clock is a captureless lambda, so it reads the static atomic, which is set
    // before installation so the first read sees the fixture's starting time.
    relogioAtomico = relogio;
    comlinka::InstalaAmbiente([] { return relogioAtomico.load(); }, &porta);
}

void Bancada::TearDown() {
    comlinka::ReiniciaBiblioteca();
    comlinka::InstalaAmbiente(nullptr, nullptr);
}

uint8_t Bancada::Inicia(uint32_t opcoes, uint16_t timeoutMs, uint8_t tickMs) {
    // COMLINKA_SEM_TIMER is always added, so no thread runs the engine and only Tick does.
    return bInitNetwork(&janela, "COM1", 4, timeoutMs, tickMs, COMLINKA_SEM_TIMER | opcoes);
}

void Bancada::Tick(int n) {
    for (int i = 0; i < n; ++i) {
        relogio += 10;
        relogioAtomico = relogio;
        ::Run();
    }
}

uint8_t Bancada::EsperaFim(int limiteTicks) {
    uint8_t resposta[COMLINKA_MAX_FRAME];
    uint16_t n = 0;
    for (int i = 0; i < limiteTicks; ++i) {
        const uint8_t s = bReceiveMessage(resposta, &n);
        if (s != ANSWER_BUSY) return s;
        Tick();
    }
    return ANSWER_BUSY;
}

uint8_t Bancada::Envia(uint8_t comando, uint8_t reconectar) {
    // Address zero, command at byte 4, three data bytes; it is copied into the larger quadro
    // because bSendMessage writes the CRC after the 8 bytes in the caller's buffer.
    const uint8_t pedido[8] = {0, 0, 0, 0, comando, 0x00, 0x10, 0x02};
    std::copy(std::begin(pedido), std::end(pedido), quadro);
    return bSendMessage(quadro, 8, reconectar);
}

std::vector<Envio> Bancada::EscritasDe(uint8_t comando) const {
    std::vector<Envio> r;
    for (const auto& e : porta.escritas)
        if (e.bytes.size() > 4 && e.bytes.size() < 100 && e.bytes[4] == comando) r.push_back(e);
    return r;
}

uint8_t Bancada::EncerraTicando() {
    std::atomic<int> resultado{-1};
    // bEndNetwork blocks until the engine, run only by Tick, answers it; -1 can be no uint8_t
    // result, so it marks "not yet returned".
    std::thread fim([&] { resultado = bEndNetwork(); });
    while (resultado == -1) {
        Tick();
        std::this_thread::yield();
    }
    fim.join();
    return static_cast<uint8_t>(resultado.load());
}

int Bancada::Preambulos() const {
    // Preambles are the only writes counted by their length of 1000 bytes.
    return static_cast<int>(std::count_if(porta.escritas.begin(), porta.escritas.end(),
                                          [](const Envio& e) { return e.bytes.size() == 1000; }));
}

}  // namespace teste
