// The exported functions. They run on the caller's thread, never wait on the line, and meet
// the engines only through the flags of EstadoBiblioteca.
#include <cstdio>
#include <cstring>
#include <thread>

#include "Ambiente.h"
#include "Comlinka.h"
#include "Crc16.h"
#include "Estado.h"
#include "Maqcom.h"
#include "Serial.h"
#include "Timer.h"

namespace comlinka {

EstadoBiblioteca g_estado;

namespace {

constexpr uint16_t VERSAO = 100;  // 1.00
constexpr uint32_t ESPERA_FIM_MS = 1000;

bool Inicializada() {
    return g_estado.flagsMotor.load(std::memory_order_relaxed) & MOTOR_INICIALIZADA;
}

// After the session's end no engine is left to answer a frame.
bool EmSessao() {
    return g_estado.emSessao.load(std::memory_order_acquire);
}

char* HexByte(char* p, uint8_t b) {
    static constexpr char digitos[] = "0123456789ABCDEF";
    *p++ = digitos[b >> 4];
    *p++ = digitos[b & 0x0F];
    return p;
}

}  // namespace
}  // namespace comlinka

using namespace comlinka;

extern "C" {

uint8_t bInitNetwork(ComlinkaJanela* window, const char* portName, uint8_t retries,
                     uint16_t answerTimeoutMs, uint8_t tickMs, uint32_t optionMask) {
    // A second start would take the port and the tick away from the running session.
    if (g_estado.emSessao.load(std::memory_order_acquire)) {
        RegistraErro(DLLERR_PORT_OPEN);
        return COMLINKA_SEM_RECURSO;
    }
    timer::Junta();

    EstadoBiblioteca& g = g_estado;
    // A name the library cannot hold whole is never cut: its first bytes may name another
    // device. Such a port cannot be opened.
    if (portName && std::strlen(portName) >= sizeof g.nomePorta) {
        RegistraErro(DLLERR_PORT_OPEN);
        return COMLINKA_SEM_RECURSO;
    }
    if (tickMs < 10) tickMs = 10;
    g.janela = window;
    std::snprintf(g.nomePorta, sizeof g.nomePorta, "%s", portName ? portName : "");
    g.tentativas = retries;
    g.timeoutResposta = static_cast<uint8_t>(answerTimeoutMs / tickMs);
    g.periodoTick = tickMs;
    g.opcoes = static_cast<uint8_t>(~optionMask);
    g.flagsMotor.store(0);

    if (const uint8_t passo = serial::AbrePorta(); passo != 0) {
        RegistraErro(1u << passo);
        return COMLINKA_SEM_RECURSO;
    }
    if (enlace::Prepara() != 0) {
        RegistraErro(DLLERR_NO_WINDOW);
        serial::FechaPorta();
        return COMLINKA_SEM_RECURSO;
    }
    if (timer::Prepara() != 0) {
        RegistraErro(DLLERR_TIMER);
        serial::FechaPorta();
        enlace::Para();
        return COMLINKA_SEM_RECURSO;
    }
    if (g.opcoes & COMLINKA_BLOQUEIA) g.flagsMotor.fetch_or(MOTOR_INICIALIZADA);
    g.emSessao.store(true, std::memory_order_release);
    return COMLINKA_OK;
}

uint8_t bEndNetwork(void) {
    EstadoBiblioteca& g = g_estado;
    if (g.controle.load(std::memory_order_acquire) & CONTROLE_FIM_PEDIDO)
        return COMLINKA_NAO_LIBEROU;
    g.controle.fetch_or(CONTROLE_FIM_PEDIDO, std::memory_order_release);
    const uint32_t inicio = AgoraMs();
    while (!(g.controle.load(std::memory_order_acquire) & CONTROLE_ENCERRADA)) {
        if (AgoraMs() - inicio > ESPERA_FIM_MS) {
            g.controle.fetch_and(static_cast<uint8_t>(~CONTROLE_FIM_PEDIDO));
            return COMLINKA_NAO_LIBEROU;
        }
        std::this_thread::yield();
    }
    timer::Junta();
    return COMLINKA_OK;
}

uint8_t bSendMessage(uint8_t* frame, uint16_t length, uint8_t reconnect) {
    EstadoBiblioteca& g = g_estado;
    if (!Inicializada() || !EmSessao()) return COMLINKA_BLOQUEADA;
    if (!frame) return COMLINKA_PARAMETRO;
    // The pending frame holds the message and its CRC; anything longer cannot be carried.
    if (length + 2u > COMLINKA_MAX_FRAME) return COMLINKA_PARAMETRO;
    if (length >= 4 && frame[0] == 0 && frame[1] == 0 && frame[2] == 0 && frame[3] == 0) {
        const uint32_t endereco = g.enderecoLogger.load(std::memory_order_relaxed);
        for (int i = 0; i < 4; ++i)
            frame[i] = static_cast<uint8_t>(endereco >> (24 - 8 * i));
    }
    AnexaCrc(frame, length);
    if (g.statusResposta.load(std::memory_order_acquire) == ANSWER_BUSY) {
        RegistraErro(DLLERR_OVERLAP);
        return COMLINKA_ERRO_EXECUCAO;
    }
    g.reconectar.store(reconnect, std::memory_order_relaxed);
    g.respostaPronta.store(0, std::memory_order_relaxed);
    g.statusResposta.store(ANSWER_BUSY, std::memory_order_relaxed);
    std::memcpy(g.quadroPendente, frame, length + 2u);
    g.tamanhoPendente = static_cast<uint16_t>(length + 2u);
    g.controle.fetch_or(CONTROLE_QUADRO_PENDENTE, std::memory_order_release);
    return COMLINKA_OK;
}

uint8_t bReceiveMessage(uint8_t* buffer, uint16_t* lengthOut) {
    EstadoBiblioteca& g = g_estado;
    if (!Inicializada()) return COMLINKA_BLOQUEADA;
    if (!buffer || !lengthOut) return COMLINKA_PARAMETRO;
    const uint8_t status = g.statusResposta.load(std::memory_order_acquire);
    // A frame the ended session never took will not be answered: the caller must not poll on.
    if (status == ANSWER_BUSY && !EmSessao()) return ANSWER_ERROR;
    if (status == ANSWER_READY && g.respostaPronta.load(std::memory_order_relaxed) == 1) {
        std::memcpy(buffer, g.resposta, g.tamanhoResposta);
        *lengthOut = g.tamanhoResposta;
    }
    return status;
}

uint8_t bBufferToMessage(const uint8_t* record, uint8_t* kindOut, char* text, uint32_t* timeOut) {
    if (!record || !kindOut || !text || !timeOut) return COMLINKA_PARAMETRO;
    const uint8_t tipo = record[2];
    if (tipo > FRAMELOG_TIMEOUT) return COMLINKA_TIPO_INVALIDO;
    const uint16_t total = static_cast<uint16_t>((record[0] << 8) | record[1]);
    // No record the library writes holds more than a frame; a count beyond is not a record.
    if (total == 0 || total - 1u > FRAMELOG_MAX_BYTES) return COMLINKA_PARAMETRO;
    const uint16_t n = static_cast<uint16_t>(total - 1);

    *kindOut = tipo;
    char* p = text + std::sprintf(text, "%3u ", unsigned{n});
    for (uint16_t i = 0; i < n; ++i) {
        p = HexByte(p, record[3 + i]);
        *p++ = ' ';
    }
    // The caller's buffer holds 4 + 3n + 1 characters; a four-digit count takes the room of
    // the last blank.
    if (n >= 1000) --p;
    *p = '\0';
    const uint8_t* marca = record + 3 + n;
    *timeOut = uint32_t{marca[0]} | (uint32_t{marca[1]} << 8) | (uint32_t{marca[2]} << 16) |
               (uint32_t{marca[3]} << 24);
    return COMLINKA_OK;
}

uint8_t bGetDllError(uint32_t* errorOut) {
    if (!errorOut) return COMLINKA_PARAMETRO;
    *errorOut = g_estado.erros.exchange(0);
    return COMLINKA_OK;
}

uint8_t bGetDllVersion(uint16_t* versionOut, char* text, char* maker) {
    if (!versionOut || !text) return COMLINKA_PARAMETRO;
    *versionOut = VERSAO;
    std::strcpy(text, "1.00");
    if (maker) std::strcpy(maker, "Dativa");
    return COMLINKA_OK;
}

uint8_t bReadTick(uint16_t* tickOut) {
    if (!tickOut) return COMLINKA_PARAMETRO;
    *tickOut = static_cast<uint16_t>(g_estado.contadorTicks.load(std::memory_order_relaxed));
    return COMLINKA_OK;
}

void Run(void) {
    g_estado.contadorTicks.fetch_add(1, std::memory_order_relaxed);
    const uint8_t flags = g_estado.flagsMotor.load(std::memory_order_relaxed);
    if (flags & MOTOR_ENLACE) enlace::Tick();
    if (flags & MOTOR_SERIAL) serial::Tick();
    if ((flags & MOTOR_ENLACE) && (flags & MOTOR_SERIAL)) enlace::TomaRespostaDoTick();
}

}  // extern "C"
