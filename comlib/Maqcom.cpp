#include "Maqcom.h"

#include <cstring>

#include "Ambiente.h"
#include "Crc16.h"
#include "Estado.h"
#include "Serial.h"
#include "Timer.h"

namespace comlinka::enlace {
namespace {

enum class Desfecho { Espera, Sucesso, Repete, Desiste };

struct EstadoEnlace {
    LinkState estado;
    uint8_t preambulo[TAMANHO_PREAMBULO];
    uint8_t speedCode;
    uint32_t ultimaTroca;  // LastExchangeTime
    uint32_t referencia;   // start of the current wait in WakeWait or SettleWait
    uint8_t slot;
    uint8_t despertares;
    uint8_t semResposta;  // no-answer budget
    uint8_t maResposta;   // bad-answer budget
    uint8_t controle[10];
    // The frame of the transaction under way. Taken from the pending frame when the engine
    // accepts it, so that a caller queueing the next frame cannot change bytes on their way out.
    uint8_t quadro[COMLINKA_MAX_FRAME];
    uint16_t tamanho;
    // What AnswerStatus holds while this frame is on its way: 1 while the caller waits for
    // it, or the failure already reported when the connect step gave up and the frame went
    // out anyway; 0 when no frame is under way.
    uint8_t statusEmCurso;
    // Copies of the frame under way that went out, and the good answers that came back for
    // them. An answer that came while a retry was out is held (`retida`) until the line has
    // been quiet, so that a second, different answer can still refuse it.
    uint8_t copias;
    uint8_t respostas;
    bool retida;
    uint16_t tamanhoRetida;
    uint8_t retidaBytes[COMLINKA_MAX_FRAME];
    // Something sent may still be answered: a copy that went unanswered, a spoilt answer whose
    // good one may follow, an answer for another command. The next request waits until the
    // line has been quiet for ATRASO_MAXIMO_MS, counted from `silencioDesde` (the end of the
    // last frame written or of the last byte run received).
    bool suspeita;
    uint32_t silencioDesde;
};

EstadoEnlace e;

// Ends the caller's transaction. After the connect step has given up, the caller has been
// told already: a late good answer may still turn that into success, but only while the
// caller has not queued another frame, whose status it must never see overwritten.
void Encerra(uint8_t status) {
    const uint8_t esperado = e.statusEmCurso;
    e.statusEmCurso = 0;
    if (esperado == ANSWER_BUSY) {
        g_estado.respostaPronta.store(1, std::memory_order_relaxed);
        g_estado.statusResposta.store(status, std::memory_order_release);
    } else if (esperado != 0 && status == ANSWER_READY) {
        uint8_t atual = esperado;
        g_estado.statusResposta.compare_exchange_strong(atual, status, std::memory_order_acq_rel);
        // answer-ready is already 1 from the earlier failure (or the next frame clears it).
    }
}

// The connect step gave up: the caller learns it now; the frame is still sent.
void EncerraCedo(uint8_t status) {
    if (e.statusEmCurso != ANSWER_BUSY) return;
    g_estado.respostaPronta.store(1, std::memory_order_relaxed);
    g_estado.statusResposta.store(status, std::memory_order_release);
    e.statusEmCurso = status;
}

uint16_t TamanhoRegistro(const uint8_t* registro) {
    return static_cast<uint16_t>(((registro[0] << 8) | registro[1]) - 1);
}

// A byte run with a good CRC, at least `minimo` bytes long and for command `letra`. Shorter
// runs are noise even when their CRC checks (FF FF is the CRC of no bytes at all); a run for
// another letter is a late answer to an earlier frame.
bool Valida(serial::Resultado resultado, const uint8_t* registro, uint16_t minimo, uint8_t letra) {
    return resultado == serial::RECEBIDO && registro && TamanhoRegistro(registro) >= minimo &&
           registro[3 + 4] == letra && CrcConfere(registro + 3, TamanhoRegistro(registro));
}

// When the record of a byte run was written: the end of the run's closing silence.
uint32_t InstanteRegistro(const uint8_t* registro) {
    const uint8_t* t = registro + 3 + TamanhoRegistro(registro);
    return uint32_t{t[0]} | uint32_t{t[1]} << 8 | uint32_t{t[2]} << 16 | uint32_t{t[3]} << 24;
}

// A byte run arrived: the line's quiet counts again from its end.
void Ouvido() {
    if (const uint8_t* r = serial::UltimoRecebido()) {
        const uint32_t fim = InstanteRegistro(r);
        if (static_cast<int32_t>(fim - e.silencioDesde) > 0) e.silencioDesde = fim;
    }
}

uint32_t TimeoutRespostaMs() {
    return uint32_t{g_estado.timeoutResposta} * g_estado.periodoTick;
}

// A bad, short or foreign answer, or two different ones: the bad-answer budget decides.
Desfecho Recusa(uint8_t& status) {
    e.semResposta = g_estado.tentativas;
    if (e.maResposta == 0) {
        status = ANSWER_ERROR;
        return Desfecho::Desiste;
    }
    --e.maResposta;
    return Desfecho::Repete;
}

// Takes the receive event and applies the retry budgets to it (ConnectWait and AnswerWait).
Desfecho TrataResposta(uint8_t& status, uint16_t minimo, uint8_t letra) {
    serial::Resultado resultado;
    if (!serial::TomaEvento(resultado)) return Desfecho::Espera;
    switch (resultado) {
        case serial::RECEBIDO:
            if (Valida(resultado, serial::UltimoRecebido(), minimo, letra)) {
                e.semResposta = g_estado.tentativas;
                e.maResposta = g_estado.tentativas;
                return Desfecho::Sucesso;
            }
            [[fallthrough]];
        case serial::RECEBIDO_COM_ERRO:
            Ouvido();
            return Recusa(status);
        case serial::SEM_RESPOSTA:
            // A retry waits one more answer time-out from here, the late answer's chance.
            e.silencioDesde = AgoraMs();
            if (e.semResposta == 0) {
                e.semResposta = g_estado.tentativas;
                status = ANSWER_NONE;
                return Desfecho::Desiste;
            }
            --e.semResposta;
            return Desfecho::Repete;
        default:
            return Desfecho::Espera;
    }
}

void EnviaControle(uint32_t endereco, uint8_t comando, uint8_t parametro) {
    uint8_t* c = e.controle;
    c[0] = static_cast<uint8_t>(endereco >> 24);
    c[1] = static_cast<uint8_t>(endereco >> 16);
    c[2] = static_cast<uint8_t>(endereco >> 8);
    c[3] = static_cast<uint8_t>(endereco);
    c[4] = comando;
    c[5] = 0x00;
    c[6] = parametro;
    c[7] = 0x00;
    AnexaCrc(c, 8);
    serial::IniciaEscrita(c, sizeof e.controle);
    serial::RegistraEnviado(c, sizeof e.controle);
}

// The pause after the preamble counts from the end of its write; a port that takes the whole
// preamble at once (a pseudo-terminal, a deep driver queue) has finished writing it now.
void Desperta(uint32_t agora) {
    serial::IniciaEscrita(e.preambulo, TAMANHO_PREAMBULO);  // not reported
    e.referencia = agora;
    e.estado = WakeWait;
}

void VoltaA9600(uint32_t agora) {
    e.speedCode = VELOCIDADE_9600;
    serial::MudaVelocidade(VELOCIDADE_9600);
    e.referencia = agora;
    e.estado = SettleWait;
}

void TomaQuadro() {
    std::memcpy(e.quadro, g_estado.quadroPendente, g_estado.tamanhoPendente);
    e.tamanho = g_estado.tamanhoPendente;
    e.statusEmCurso = ANSWER_BUSY;
    e.copias = 0;
    e.respostas = 0;
    e.retida = false;
    g_estado.controle.fetch_and(static_cast<uint8_t>(~CONTROLE_QUADRO_PENDENTE),
                                std::memory_order_acq_rel);
}

void Conectado(uint32_t agora) {
    const uint8_t controle = g_estado.controle.load(std::memory_order_acquire);
    if (controle & CONTROLE_FIM_PEDIDO) {
        e.estado = Stopped;
        serial::FechaPorta();
        timer::Para();
        g_estado.emSessao.store(false, std::memory_order_release);
        g_estado.controle.fetch_or(CONTROLE_ENCERRADA, std::memory_order_release);
    } else if (controle & CONTROLE_QUADRO_PENDENTE) {
        if (serial::PortaFalhou()) {
            // The device went away under an earlier transaction. When it is back, the frame
            // starts a whole new connection on it; while it is absent the frame fails at once.
            TomaQuadro();
            if (!serial::ReabrePorta()) {
                Encerra(ANSWER_ERROR);
                return;
            }
            e.speedCode = VELOCIDADE_9600;
            e.ultimaTroca = agora - VIDA_CONEXAO_MS;
            e.suspeita = false;  // a fresh device owes no answers
            e.estado = FrameSend;
        } else if (e.speedCode == VELOCIDADE_9600 || g_estado.reconectar.load() != 1) {
            TomaQuadro();
            e.estado = FrameSend;
        } else {
            // A new connection is asked for while the line runs fast: back to 9600 first.
            g_estado.reconectar.store(0);
            e.ultimaTroca = agora - VIDA_CONEXAO_MS;
            VoltaA9600(agora);
        }
    } else if (e.speedCode != VELOCIDADE_9600 && agora - e.ultimaTroca >= VIDA_CONEXAO_MS) {
        VoltaA9600(agora);  // the logger has gone back to sleep and to 9600 by now
    }
}

void AguardaDescoberta(uint32_t agora) {
    serial::Resultado resultado;
    if (!serial::TomaEvento(resultado)) return;
    const uint8_t* registro = serial::UltimoRecebido();
    if (Valida(resultado, registro, MENOR_QUADRO, 'D')) {
        const uint8_t* resposta = registro + 3;
        const uint32_t endereco = (uint32_t{resposta[0]} << 24) | (uint32_t{resposta[1]} << 16) |
                                  (uint32_t{resposta[2]} << 8) | resposta[3];
        g_estado.enderecoLogger.store(endereco, std::memory_order_relaxed);
        std::memcpy(e.quadro, resposta, 4);
        if (e.tamanho >= 2) AnexaCrc(e.quadro, e.tamanho - 2u);
        serial::DefineTimeoutPrimeiroByte(g_estado.timeoutResposta);
        e.ultimaTroca = agora;
        e.estado = ConnectSend;
        return;
    }
    if (resultado != serial::SEM_RESPOSTA) Ouvido();
    if (e.slot < SLOTS_DESCOBERTA) {
        e.estado = DiscoverySend;
    } else if (--e.despertares == 0) {
        Encerra(ANSWER_NONE);
        e.estado = Connected;
    } else {
        Desperta(agora);
    }
}

void AguardaConexao(uint32_t agora) {
    uint8_t status = 0;
    switch (TrataResposta(status, MENOR_CONEXAO, 'C')) {
        case Desfecho::Sucesso: {
            e.speedCode = serial::UltimoRecebido()[3 + 5];
            e.ultimaTroca = agora;
            e.estado = SpeedChange;
            break;
        }
        case Desfecho::Repete:
            e.estado = ConnectSend;
            break;
        case Desfecho::Desiste:
            EncerraCedo(status);
            e.estado = FrameSend;
            break;
        case Desfecho::Espera:
            break;
    }
}

// Hands the caller its answer and ends the transaction. Copies left unanswered may still
// answer: the next request then waits for the line to be quiet first.
void Entrega(const uint8_t* bytes, uint16_t n, uint32_t agora) {
    g_estado.tamanhoResposta = n;
    std::memcpy(g_estado.resposta, bytes, n);
    Encerra(ANSWER_READY);
    e.suspeita = e.respostas < e.copias;
    e.retida = false;
    e.ultimaTroca = agora;
    e.estado = Connected;
}

void AguardaResposta(uint32_t agora) {
    if (!serial::EscritaFeita()) e.silencioDesde = agora;
    if (e.retida && !serial::TemEvento()) {
        if (serial::Estado() == serial::Receiving) {
            e.silencioDesde = agora;
        } else if (agora - e.silencioDesde >= TimeoutRespostaMs()) {
            Entrega(e.retidaBytes, e.tamanhoRetida, agora);
        }
        return;
    }
    uint8_t status = 0;
    Desfecho desfecho = TrataResposta(status, MENOR_QUADRO, e.quadro[4]);
    if (desfecho == Desfecho::Sucesso) {
        const uint8_t* registro = serial::UltimoRecebido();
        const uint16_t n = TamanhoRegistro(registro);
        Ouvido();
        ++e.respostas;
        if (e.copias <= 1) {
            Entrega(registro + 3, n, agora);
            return;
        }
        // A retry is out, so this may be any copy's answer: held until the line is quiet.
        if (!e.retida) {
            e.retida = true;
            e.tamanhoRetida = n;
            std::memcpy(e.retidaBytes, registro + 3, n);
            return;
        }
        if (n == e.tamanhoRetida && std::memcmp(e.retidaBytes, registro + 3, n) == 0) return;
        // Two different answers to one request: neither is taken.
        e.retida = false;
        desfecho = Recusa(status);
    }
    // A spoilt or missing answer may still be followed by the good one.
    if (desfecho == Desfecho::Repete || desfecho == Desfecho::Desiste) e.suspeita = true;
    switch (desfecho) {
        case Desfecho::Repete:
            e.estado = FrameSend;
            break;
        case Desfecho::Desiste:
            Encerra(status);
            e.retida = false;
            e.estado = Connected;
            break;
        case Desfecho::Sucesso:
        case Desfecho::Espera:
            break;
    }
}

// Before a frame leaves: after a fault, true once the line has been quiet long enough for any
// answer still owed to have come. Late answers that come meanwhile are received and reported,
// never delivered, and the quiet counts again from their end. A retry waits one answer
// time-out; the first copy of a request waits ATRASO_MAXIMO_MS, since what it waits out may be
// another request's answer. On a healthy line nothing waits.
bool Quieta(uint32_t agora) {
    const bool repeticao = e.copias > 0;
    if (!repeticao && !e.suspeita) return true;
    serial::Resultado descartado;
    if (serial::TomaEvento(descartado) && descartado != serial::SEM_RESPOSTA) Ouvido();
    if (serial::Estado() == serial::Receiving) e.silencioDesde = agora;
    const uint32_t exigido = repeticao ? TimeoutRespostaMs() : ATRASO_MAXIMO_MS;
    if (agora - e.silencioDesde < exigido) return false;
    if (!repeticao) e.suspeita = false;
    return true;
}

// One step of the state machine.
void Passo(uint32_t agora) {
    switch (e.estado) {
        case Stopped:
            break;
        case WakeWait:
            if (!serial::EscritaFeita()) {
                e.referencia = agora;
            } else if (agora - e.referencia >= PAUSA_PREAMBULO_MS) {
                e.slot = 0;
                serial::DefineTimeoutPrimeiroByte(TIMEOUT_DESCOBERTA_TICKS);
                e.estado = DiscoverySend;
            }
            break;
        case DiscoverySend:
            EnviaControle(0xFFFFFFFFu, 'D', e.slot++);
            e.estado = DiscoveryWait;
            break;
        case DiscoveryWait:
            AguardaDescoberta(agora);
            break;
        case ConnectSend:
            EnviaControle(g_estado.enderecoLogger.load(std::memory_order_relaxed), 'C',
                          OFERTA_VELOCIDADE);
            e.estado = ConnectWait;
            break;
        case ConnectWait:
            AguardaConexao(agora);
            break;
        case SpeedChange:
            serial::MudaVelocidade(e.speedCode);
            e.referencia = agora;
            e.estado = SettleWait;
            break;
        case SettleWait:
            if (agora - e.referencia >= ACOMODACAO_MS)
                e.estado = (agora - e.ultimaTroca < VIDA_CONEXAO_MS) ? FrameSend : Connected;
            break;
        case Connected:
            Conectado(agora);
            // An accepted frame leaves in the same tick.
            if (e.estado == FrameSend) Passo(agora);
            break;
        case FrameSend:
            if (agora - e.ultimaTroca >= VIDA_CONEXAO_MS) {
                e.despertares = TENTATIVAS_DESPERTAR;
                Desperta(agora);
            } else if (Quieta(agora)) {
                serial::IniciaEscrita(e.quadro, e.tamanho);
                serial::RegistraEnviado(e.quadro, e.tamanho);
                ++e.copias;
                e.silencioDesde = agora;
                e.estado = AnswerWait;
            }
            break;
        case AnswerWait:
            AguardaResposta(agora);
            break;
    }
}

}  // namespace

uint8_t Prepara() {
    std::memset(e.preambulo, 0xFF, sizeof e.preambulo);
    if (g_estado.janela == nullptr) return 8;
    // Every session starts at 9600 with an expired connection, so its first frame wakes the
    // logger whatever the previous session on another port left behind.
    e.speedCode = VELOCIDADE_9600;
    e.ultimaTroca = AgoraMs() - VIDA_CONEXAO_MS;
    e.statusEmCurso = 0;
    e.suspeita = false;
    e.retida = false;
    e.estado = Connected;
    e.semResposta = g_estado.tentativas;
    e.maResposta = g_estado.tentativas;
    g_estado.statusResposta.store(ANSWER_IDLE);
    g_estado.respostaPronta.store(0);
    if (g_estado.opcoes & COMLINKA_SEM_ENLACE) g_estado.flagsMotor.fetch_or(MOTOR_ENLACE);
    return 0;
}

void Para() {
    e.estado = Stopped;
}

void Tick() {
    const uint32_t agora = AgoraMs();
    Passo(agora);
    // A port that failed under a transaction would leave its caller waiting for ever. An
    // answer that arrived whole before the failure has been taken by the step above.
    if (serial::PortaFalhou() && e.statusEmCurso != 0 && e.estado != Stopped) {
        Encerra(ANSWER_ERROR);
        e.estado = Connected;
    }
}

void TomaRespostaDoTick() {
    if (serial::TemEvento() &&
        (e.estado == DiscoveryWait || e.estado == ConnectWait || e.estado == AnswerWait))
        Tick();
}

LinkState Estado() {
    return e.estado;
}
void Reinicia() {
    std::memset(&e, 0, sizeof e);
    e.estado = Stopped;
    e.speedCode = VELOCIDADE_9600;
}

}  // namespace comlinka::enlace
