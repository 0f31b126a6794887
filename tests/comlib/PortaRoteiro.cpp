/*
 * Implements a scripted serial port whose far end is a simulated logger. Each write is recorded
 * with the clock and baud, then handed to Responde, either at once or after ticksEscrita calls to
 * TestaEscrita. Responde turns a valid request into an answer that Agenda queues in chegadas_ with
 * a due time. Le hands out only arrivals whose time the shared clock has reached, and gathers
 * their line errors for ErrosLinha to return once. The falha* flags make the matching calls fail
 * before they touch any state.
 */
#include "PortaRoteiro.h"

#include <algorithm>

#include "Crc16.h"

namespace teste {

bool PortaRoteiro::Abre(const char* caminho) {
    if (falhaAbre) return false;
    caminhoAberto = caminho;
    aberta = true;
    return true;
}

bool PortaRoteiro::ConfiguraLinha() {
    if (falhaConfigura) return false;
    baud = 9600;
    return true;
}

bool PortaRoteiro::MudaVelocidade(uint32_t b) {
    baud = b;
    // Each change is logged with the clock, so a test can check when the speed switched as well as
    // the order of changes.
    velocidades.push_back({relogio_, b});
    return true;
}

bool PortaRoteiro::LimpaRecepcao() {
    // Whatever arrived before the purge is gone; what comes later stays scheduled.
    std::erase_if(chegadas_, [&](const Chegada& c) { return c.instante <= relogio_; });
    return true;
}

comlinka::Porta::Escrita PortaRoteiro::IniciaEscrita(const uint8_t* dados, uint16_t n) {
    if (falhaEscrita) return Escrita::Falha;
    // The write is logged before any delay, with the baud in force now. emEscrita_ keeps a copy to
    // answer once the write completes.
    escritas.push_back({relogio_, baud, Bytes(dados, dados + n)});
    emEscrita_ = escritas.back().bytes;
    faltamTicks_ = ticksEscrita;
    if (faltamTicks_ > 0) return Escrita::Pendente;
    Responde(emEscrita_);
    return Escrita::Completa;
}

comlinka::Porta::Escrita PortaRoteiro::TestaEscrita() {
    if (falhaEscrita) return Escrita::Falha;
    // Pre-decrement: with ticksEscrita 2, IniciaEscrita returns Pendente, the first TestaEscrita
    // takes it to 1 (Pendente) and the second to 0, which completes and answers.
    if (--faltamTicks_ > 0) return Escrita::Pendente;
    Responde(emEscrita_);
    return Escrita::Completa;
}

int PortaRoteiro::Le(uint8_t* destino, uint16_t maximo) {
    if (falhaLeitura) return -1;
    int n = 0;
    // Only the front arrival is checked for its time. One that is not yet due holds back those
    // queued after it, so bytes come out in queue order.
    while (!chegadas_.empty() && chegadas_.front().instante <= relogio_ && n < maximo) {
        Bytes& b = chegadas_.front().bytes;
        // An arrival's errors are reported as soon as any of its bytes are read, even if part of
        // it stays queued.
        errosPendentes_ |= chegadas_.front().erros;
        // A partial read leaves the rest at the front. For example, 1200 bytes read with maximo
        // 1000 yields 1000 now and leaves 200.
        const std::size_t k = std::min<std::size_t>(b.size(), maximo - n);
        std::copy_n(b.begin(), k, destino + n);
        n += static_cast<int>(k);
        b.erase(b.begin(), b.begin() + static_cast<long>(k));
        if (b.empty()) chegadas_.pop_front();
    }
    return n;
}

uint32_t PortaRoteiro::ErrosLinha() {
    // Read-and-clear, so each batch of errors is reported only once.
    const uint32_t e = errosPendentes_;
    errosPendentes_ = 0;
    return e;
}

void PortaRoteiro::Agenda(Bytes resposta, bool estragaCrc) {
    resposta = ComCrc(std::move(resposta));
    // The XOR changes the last CRC byte, so CrcConfere fails on the driver side.
    if (estragaCrc) resposta.back() ^= 0x5A;
    chegadas_.push_back({relogio_ + logger.atrasoMs, std::move(resposta), errosProximoQuadro});
    // errosProximoQuadro applies to a single answer only.
    errosProximoQuadro = 0;
}

void PortaRoteiro::Responde(const Bytes& pedido) {
    LoggerRoteiro& l = logger;
    // A wake-up burst of 100 or more bytes, all 0xFF, sets acordado and gets no answer.
    if (pedido.size() >= 100 &&
        std::all_of(pedido.begin(), pedido.end(), [](uint8_t b) { return b == 0xFF; })) {
        l.acordado = true;
        return;
    }
    // Seven bytes is the minimum: a 4-byte address, the command and the 2-byte CRC.
    if (!l.acordado || pedido.size() < 7 || !comlinka::CrcConfere(pedido.data(), pedido.size()))
        return;
    // The raw hook runs before any address or command check, so it sees every valid frame once the
    // logger is awake.
    if (l.bruta) {
        Bytes b = l.bruta(pedido);
        if (!b.empty()) {
            chegadas_.push_back({relogio_ + l.atrasoMs, std::move(b)});
            return;
        }
    }
    const uint32_t destino = (uint32_t{pedido[0]} << 24) | (uint32_t{pedido[1]} << 16) |
                             (uint32_t{pedido[2]} << 8) | pedido[3];
    const uint8_t comando = pedido[4];
    const Bytes endereco = {
        static_cast<uint8_t>(l.endereco >> 24), static_cast<uint8_t>(l.endereco >> 16),
        static_cast<uint8_t>(l.endereco >> 8), static_cast<uint8_t>(l.endereco)};
    Bytes resposta = endereco;
    resposta.push_back(comando);
    if (comando == 'D') {
        // Discovery is answered only when broadcast to 0xFFFFFFFF and when pedido[6] matches the
        // logger's slot.
        if (destino != 0xFFFFFFFFu || pedido[6] != l.slot) return;
        resposta.insert(resposta.end(), {0x00, l.slot, 0x00});  // as long as the request
        Agenda(resposta, false);
        return;
    }
    if (destino != l.endereco) return;
    // Connect is answered before silencios and crcsRuins are checked, so it never consumes either
    // of them.
    if (comando == 'C') {
        if (!l.responderConexao) return;
        resposta.push_back(l.velocidade);
        Agenda(resposta, false);
        return;
    }
    // Each silenced frame uses up one count. The crcsRuins count below works the same way.
    if (l.silencios > 0) {
        --l.silencios;
        return;
    }
    if (l.dados) {
        const Bytes d = l.dados(pedido);
        resposta.insert(resposta.end(), d.begin(), d.end());
    }
    const bool estraga = l.crcsRuins > 0;
    if (estraga) --l.crcsRuins;
    Agenda(resposta, estraga);
}

}  // namespace teste
