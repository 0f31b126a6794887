#include "Serial.h"

#include <cstring>

#include "Ambiente.h"
#include "Estado.h"
#include "NomePorta.h"
#include "Porta.h"

namespace comlinka::serial {
namespace {

constexpr uint8_t TIMEOUT_SILENCIO = 3;  // ticks without bytes that end an answer
constexpr uint32_t TABELA_BAUD[] = {9600, 19200, 38400, 57600, 115200};

struct EstadoSerial {
    bool aberta;
    bool falhou;
    // The device the session opened. Reopening after a failure opens this one again, never
    // what the port name would resolve to now (an on-board UART while the adapter is away).
    char caminho[sizeof(g_estado.nomePorta) + 16];
    PortState estado;
    uint8_t recepcao[COMLINKA_MAX_FRAME];
    uint16_t recebidos;
    bool esperaPrimeiro;
    uint8_t contPrimeiro;
    uint8_t timeoutPrimeiro;
    bool esperaSilencio;
    uint8_t contSilencio;
    bool escritaFeita;
    bool evento;
    Resultado resultado;
    const uint8_t* ultimoRecebido;
    Anel anelRecebidos;
    Anel anelEnviados;
};

EstadoSerial s;

void Posta(uint32_t mensagem, const uint8_t* registro) {
    ComlinkaJanela* janela = g_estado.janela;
    if (janela && janela->Posta)
        janela->Posta(janela, mensagem, 0, reinterpret_cast<uintptr_t>(registro));
}

// A platform call failed in a tick: the port is dead until it is opened again.
void Falha() {
    RegistraErro(DLLERR_IO);
    s.estado = Closed;
    s.falhou = true;
}

// Countdowns tolerate a zero reload: they expire instead of wrapping round.
bool Expira(uint8_t& contador) {
    if (contador > 0) --contador;
    return contador == 0;
}

// Listens for the next byte run. After a write the first-byte time-out runs; otherwise the
// port listens without one, so that late bytes still start a frame.
void Escuta(bool comTimeout) {
    s.recebidos = 0;
    s.esperaPrimeiro = comTimeout;
    s.contPrimeiro = s.timeoutPrimeiro;
    s.esperaSilencio = true;
    s.contSilencio = TIMEOUT_SILENCIO;
    s.estado = AwaitFirstByte;
}

// The write is complete: its bytes have left the output queue, so there is nothing to purge
// there. (Purging it on Linux would drop bytes still in flight: those a pseudo-terminal's peer
// has not read yet, or those in a USB adapter's buffer.) Stale input goes, the answer's
// time-outs start.
void ConcluiEscrita() {
    Porta& porta = PortaAtual();
    if (!porta.LimpaRecepcao()) RegistraErro(DLLERR_IO);
    porta.ErrosLinha();  // errors from before the answer are not its errors
    s.escritaFeita = true;
    Escuta(true);
}

// Reads what has arrived into the receive buffer; false when the port failed.
bool LeChegados(bool& chegou) {
    const uint16_t espaco = static_cast<uint16_t>(COMLINKA_MAX_FRAME - s.recebidos);
    const int n = PortaAtual().Le(s.recepcao + s.recebidos, espaco);
    if (n < 0) {
        Falha();
        return false;
    }
    s.recebidos = static_cast<uint16_t>(s.recebidos + n);
    chegou = n > 0;
    return true;
}

void FechaQuadro() {
    if (PortaAtual().ErrosLinha() != 0) {
        RegistraErro(DLLERR_IO);
        s.resultado = RECEBIDO_COM_ERRO;
    } else {
        s.resultado = RECEBIDO;
    }
    s.evento = true;
    s.ultimoRecebido = GravaAnel(s.anelRecebidos, FRAMELOG_RECEIVED, s.recepcao, s.recebidos);
    Posta(MSG_FRAME_RECEIVED, s.ultimoRecebido);
    Escuta(false);
}

// Opens the session's device, the one AbrePorta resolved.
uint8_t AbreDispositivo() {
    Porta& porta = PortaAtual();
    if (!porta.Abre(s.caminho)) return 1;
    s.aberta = true;
    s.falhou = false;
    if (!porta.ConfiguraLinha()) {
        FechaPorta();
        return 3;
    }
    s.timeoutPrimeiro = g_estado.timeoutResposta;
    s.escritaFeita = false;
    s.evento = false;
    s.resultado = PENDENTE;
    Escuta(false);
    if (!porta.LevantaLinhasModem()) {
        RegistraErro(DLLERR_MODEM_RAISE);
        FechaPorta();
        return 5;
    }
    if (g_estado.opcoes & COMLINKA_SEM_SERIAL) g_estado.flagsMotor.fetch_or(MOTOR_SERIAL);
    return 0;
}

}  // namespace

uint32_t BaudDaMascara(uint8_t mascara) {
    for (int k = 6; k >= 0; --k) {
        if (mascara & (1u << k)) {
            // Bits 1 to 5 are the table; bit 0 and bit 6 have no rate of their own and
            // fall back to the speed every logger starts at.
            return (k >= 1 && k <= 5) ? TABELA_BAUD[k - 1] : TABELA_BAUD[0];
        }
    }
    return TABELA_BAUD[0];
}

uint8_t AbrePorta() {
    if (g_estado.nomePorta[0] == '\0') std::strcpy(g_estado.nomePorta, "COM2");
    if (g_estado.timeoutResposta < 20) g_estado.timeoutResposta = 20;

    if (!ResolveNomePorta(g_estado.nomePorta, s.caminho, sizeof s.caminho)) return 1;
    return AbreDispositivo();
}

void FechaPorta() {
    if (!s.aberta) return;
    Porta& porta = PortaAtual();
    s.estado = Closed;
    // Best effort: a device that has gone away has no settings to put back nor lines to drop.
    porta.RestauraConfiguracao();
    if (!porta.BaixaLinhasModem()) RegistraErro(DLLERR_MODEM_DROP);
    porta.Fecha();
    s.aberta = false;
}

bool ReabrePorta() {
    FechaPorta();
    return AbreDispositivo() == 0;
}

uint8_t MudaVelocidade(uint8_t mascara) {
    Porta& porta = PortaAtual();
    if (!s.aberta || !porta.MudaVelocidade(BaudDaMascara(mascara))) return 3;
    if (!porta.LevantaLinhasModem()) {
        RegistraErro(DLLERR_MODEM_RAISE);
        return 5;
    }
    return 0;
}

uint8_t IniciaEscrita(const uint8_t* dados, uint16_t n) {
    if (s.estado == WritePending) {
        RegistraErro(DLLERR_OVERLAP);
        return 10;
    }
    s.escritaFeita = false;
    s.evento = false;
    s.resultado = PENDENTE;
    // A port that failed stays failed: nothing is written until it is opened again.
    if (!s.aberta || s.falhou) {
        RegistraErro(DLLERR_IO);
        return 7;
    }
    Porta& porta = PortaAtual();
    if (!porta.LimpaRecepcao()) {
        Falha();
        return 7;
    }
    switch (porta.IniciaEscrita(dados, n)) {
        case Porta::Escrita::Completa:
            ConcluiEscrita();
            return 0;
        case Porta::Escrita::Pendente:
            s.estado = WritePending;
            return 0;
        case Porta::Escrita::Falha:
            break;
    }
    Falha();
    return 7;
}

void Tick() {
    switch (s.estado) {
        case Closed:
            return;
        case WritePending:
            switch (PortaAtual().TestaEscrita()) {
                case Porta::Escrita::Completa:
                    ConcluiEscrita();
                    return;
                case Porta::Escrita::Pendente:
                    return;
                case Porta::Escrita::Falha:
                    Falha();
                    return;
            }
            return;
        case AwaitFirstByte: {
            bool chegou = false;
            if (!LeChegados(chegou)) return;
            if (chegou) {
                s.estado = Receiving;
            } else if (s.esperaPrimeiro && Expira(s.contPrimeiro)) {
                s.resultado = SEM_RESPOSTA;
                s.evento = true;
                s.esperaPrimeiro = false;  // late bytes still start a frame
            }
            return;
        }
        case Receiving: {
            bool chegou = false;
            if (!LeChegados(chegou)) {
                // What arrived before the failure is still delivered; the port stays dead.
                FechaQuadro();
                s.estado = Closed;
                return;
            }
            if (chegou) {
                s.contSilencio = TIMEOUT_SILENCIO;
            } else if (s.esperaSilencio && Expira(s.contSilencio)) {
                FechaQuadro();
            }
            return;
        }
    }
}

const uint8_t* GravaAnel(Anel& anel, uint8_t tipo, const uint8_t* bytes, uint16_t n) {
    if (n > FRAMELOG_MAX_BYTES) n = FRAMELOG_MAX_BYTES;
    uint8_t* slot = anel.slots[anel.indice];
    const uint16_t total = static_cast<uint16_t>(n + 1);
    slot[0] = static_cast<uint8_t>(total >> 8);
    slot[1] = static_cast<uint8_t>(total & 0xFF);
    slot[2] = tipo;
    std::memcpy(slot + 3, bytes, n);
    const uint32_t agora = AgoraMs();
    for (int i = 0; i < 4; ++i)
        slot[3 + n + i] = static_cast<uint8_t>(agora >> (8 * i));
    if (++anel.indice == FRAMELOG_RING_SLOTS) anel.indice = 0;
    return slot;
}

void RegistraEnviado(const uint8_t* bytes, uint16_t n) {
    Posta(MSG_FRAME_SENT, GravaAnel(s.anelEnviados, FRAMELOG_SENT, bytes, n));
}

PortState Estado() {
    return s.estado;
}
bool PortaFalhou() {
    return s.falhou;
}
bool EscritaFeita() {
    return s.escritaFeita;
}
const uint8_t* UltimoRecebido() {
    return s.ultimoRecebido;
}
void DefineTimeoutPrimeiroByte(uint8_t ticks) {
    s.timeoutPrimeiro = ticks;
}

bool TemEvento() {
    return s.evento;
}

bool TomaEvento(Resultado& resultado) {
    if (!s.evento) return false;
    s.evento = false;
    resultado = s.resultado;
    return true;
}

void Reinicia() {
    std::memset(&s, 0, sizeof s);
    s.estado = Closed;
    s.resultado = PENDENTE;
}

}  // namespace comlinka::serial
