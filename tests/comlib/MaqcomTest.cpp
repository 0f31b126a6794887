// The link engine tick by tick: connection set-up, its timing, retries and give-ups.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "Bancada.h"
#include "Crc16.h"
#include "Serial.h"

namespace teste {
namespace {

using comlinka::enlace::LinkState;
namespace enlace = comlinka::enlace;

class Enlace : public Bancada {
protected:
    void SetUp() override {
        Bancada::SetUp();
        ASSERT_EQ(Inicia(), COMLINKA_OK);
    }
    // One transaction from a fresh start, ended with the logger's answer.
    void Conecta() {
        ASSERT_EQ(Envia('E'), COMLINKA_OK);
        ASSERT_EQ(EsperaFim(), ANSWER_READY);
    }
};

TEST_F(Enlace, FirstFrameWakesDiscoversConnectsAndSettlesBeforeSending) {
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    std::vector<LinkState> estados{Estado()};
    uint8_t r[COMLINKA_MAX_FRAME];
    uint16_t n = 0;
    for (int i = 0; i < 1000 && bReceiveMessage(r, &n) == ANSWER_BUSY; ++i) {
        Tick();
        if (Estado() != estados.back()) estados.push_back(Estado());
    }
    // The accepted frame goes on in the tick that accepts it, straight to waking the logger.
    const std::vector<LinkState> esperados = {
        enlace::Connected,   enlace::WakeWait,    enlace::DiscoverySend, enlace::DiscoveryWait,
        enlace::ConnectSend, enlace::ConnectWait, enlace::SpeedChange,   enlace::SettleWait,
        enlace::FrameSend,   enlace::AnswerWait,  enlace::Connected};
    EXPECT_EQ(estados, esperados);

    // On the wire: preamble, Discovery slot 0, Connect offering 0x3E, then the frame.
    ASSERT_EQ(porta.escritas.size(), 4u);
    const Envio& preambulo = porta.escritas[0];
    EXPECT_EQ(preambulo.bytes, Bytes(1000, 0xFF));
    EXPECT_EQ(porta.escritas[1].bytes, ComCrc({0xFF, 0xFF, 0xFF, 0xFF, 0x44, 0x00, 0x00, 0x00}));
    EXPECT_EQ(porta.escritas[2].bytes, ComCrc({0x00, 0xA1, 0xB2, 0xC3, 0x43, 0x00, 0x3E, 0x00}));
    // The frame goes out with the discovered address and a CRC that covers it.
    EXPECT_EQ(porta.escritas[3].bytes, ComCrc({0x00, 0xA1, 0xB2, 0xC3, 'E', 0x00, 0x10, 0x02}));
    EXPECT_EQ(porta.escritas[3].baud, 115200u);

    EXPECT_GE(porta.escritas[1].instante - preambulo.instante, 600u);
    ASSERT_EQ(porta.velocidades.size(), 1u);
    EXPECT_EQ(porta.velocidades[0].baud, 115200u);
    EXPECT_GE(porta.escritas[3].instante - porta.velocidades[0].instante, 500u);

    // The preamble is never reported; the three frames are, in order.
    EXPECT_EQ(janela.Enviados(),
              (std::vector<Bytes>{porta.escritas[1].bytes, porta.escritas[2].bytes,
                                  porta.escritas[3].bytes}));
}

TEST_F(Enlace, AnswerIsCopiedWithItsCrcAndRepeatedUntilTheNextFrame) {
    porta.logger.dados = [](const Bytes&) { return Bytes{0x12, 0x34}; };
    Conecta();
    uint8_t r[COMLINKA_MAX_FRAME] = {};
    uint16_t n = 0;
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_EQ(bReceiveMessage(r, &n), ANSWER_READY);
        EXPECT_EQ(Bytes(r, r + n), ComCrc({0x00, 0xA1, 0xB2, 0xC3, 'E', 0x12, 0x34}));
    }
}

TEST_F(Enlace, LaterBytesDoNotReplaceTheAnswerOfTheTransaction) {
    porta.logger.dados = [](const Bytes&) { return Bytes{0x55}; };
    Conecta();
    porta.Chega(relogio + 10, {0x01, 0x02, 0x03});
    Tick(10);
    uint8_t r[COMLINKA_MAX_FRAME] = {};
    uint16_t n = 0;
    ASSERT_EQ(bReceiveMessage(r, &n), ANSWER_READY);
    EXPECT_EQ(Bytes(r, r + n), ComCrc({0x00, 0xA1, 0xB2, 0xC3, 'E', 0x55}));
}

TEST_F(Enlace, NextRequestLeavesOneTickAfterTheAnswersClosingSilence) {
    Conecta();
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_READY);  // the caller queues the next frame at once
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_READY);
    const auto e = EscritasDe('E');
    const uint32_t chegada = e[e.size() - 2].instante + porta.logger.atrasoMs;
    // The answer is read in the tick after it arrives, closed after three silent ticks and
    // taken in that tick; the next frame leaves in the tick that accepts it.
    EXPECT_EQ(e.back().instante - chegada, 45u);
}

TEST_F(Enlace, FrameWithinConnectionLifetimeGoesStraightAtTheRaisedSpeed) {
    Conecta();
    const std::size_t antes = porta.escritas.size();
    AvancaMs(5000);
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_READY);
    ASSERT_EQ(porta.escritas.size(), antes + 1);
    EXPECT_EQ(porta.escritas.back().bytes[4], 'E');
    EXPECT_EQ(porta.escritas.back().baud, 115200u);
    EXPECT_EQ(Preambulos(), 1);
}

TEST_F(Enlace, IdleLineFallsBackTo9600AndTheNextFrameReconnects) {
    Conecta();
    const uint32_t fimDaTroca = relogio;
    AvancaMs(12000);
    ASSERT_EQ(porta.velocidades.size(), 2u);
    EXPECT_EQ(porta.velocidades[1].baud, 9600u);
    EXPECT_GE(porta.velocidades[1].instante - fimDaTroca, 9900u - 20u);
    EXPECT_LE(porta.velocidades[1].instante - fimDaTroca, 9900u + 20u);

    porta.logger.acordado = false;  // the logger has gone back to sleep too
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_READY);
    EXPECT_EQ(Preambulos(), 2);
    EXPECT_EQ(EscritasDe('D').size(), 2u);
    EXPECT_EQ(porta.escritas.back().baud, 115200u);
}

// A session ended and started again within the connection's lifetime: the logger may still be
// awake at the raised speed, but a new session cannot know it, so its first frame wakes the
// logger from 9600 with a whole preamble.
TEST_F(Enlace, SessionStartedAgainWithinTheConnectionLifetimeWakesTheLoggerAgain) {
    Conecta();
    AvancaMs(1000);
    // Ended within a few ticks: each tick waits for the end request to be seen, so the clock
    // stays well inside the connection's lifetime.
    std::atomic<int> fim{-1};
    std::thread encerra([&] { fim = bEndNetwork(); });
    for (int i = 0; i < 100 && fim == -1; ++i) {
        Tick();
        const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (fim == -1 && std::chrono::steady_clock::now() < limite)
            std::this_thread::yield();
    }
    encerra.join();
    ASSERT_EQ(fim, COMLINKA_OK);
    ASSERT_EQ(Inicia(), COMLINKA_OK);
    const std::size_t antes = porta.escritas.size();
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_READY);
    ASSERT_GT(porta.escritas.size(), antes);
    EXPECT_EQ(porta.escritas[antes].bytes, Bytes(1000, 0xFF));
    EXPECT_EQ(porta.escritas[antes].baud, 9600u);
    EXPECT_LT(porta.escritas[antes].instante - porta.escritas[0].instante, 9900u);
    EXPECT_EQ(Preambulos(), 2);
    EXPECT_EQ(EscritasDe('D').size(), 2u);
    EXPECT_EQ(porta.escritas.back().bytes[4], 'E');
}

TEST_F(Enlace, ReconnectFlagAtHighSpeedReturnsTo9600SettlesThenWakes) {
    Conecta();
    AvancaMs(1000);
    ASSERT_EQ(Envia('E', 1), COMLINKA_OK);
    Tick();
    EXPECT_EQ(Estado(), enlace::SettleWait);
    ASSERT_EQ(porta.velocidades.back().baud, 9600u);
    const uint32_t mudou = porta.velocidades.back().instante;
    ASSERT_EQ(EsperaFim(), ANSWER_READY);
    EXPECT_EQ(Preambulos(), 2);
    const Envio& preambulo = porta.escritas[porta.escritas.size() - 4];
    ASSERT_EQ(preambulo.bytes.size(), 1000u);
    EXPECT_EQ(preambulo.baud, 9600u);
    EXPECT_GE(preambulo.instante - mudou, 500u);
}

TEST_F(Enlace, ReconnectFlagAt9600IsIgnored) {
    porta.logger.velocidade = 0x02;
    Conecta();
    ASSERT_EQ(Envia('E', 1), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_READY);
    EXPECT_EQ(Preambulos(), 1);
}

TEST_F(Enlace, NoLoggerGivesNoAnswerAfterFiveWakeAttemptsOfSixSlots) {
    porta.logger.slot = 9;  // never answers discovery
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_NONE);
    EXPECT_EQ(Preambulos(), 5);
    const auto descobertas = EscritasDe('D');
    ASSERT_EQ(descobertas.size(), 30u);
    for (std::size_t i = 0; i < descobertas.size(); ++i)
        EXPECT_EQ(descobertas[i].bytes[6], i % 6);
    EXPECT_TRUE(EscritasDe('E').empty());  // the frame is never sent
    EXPECT_EQ(Estado(), enlace::Connected);
}

TEST_F(Enlace, LoggerInALaterSlotIsFound) {
    porta.logger.slot = 4;
    Conecta();
    EXPECT_EQ(EscritasDe('D').size(), 5u);
}

TEST_F(Enlace, BadCrcFiveTimesGivesAnswerErrorThenNextTransactionGivesUpAtOnce) {
    Conecta();
    porta.logger.crcsRuins = 5;
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_ERROR);
    EXPECT_EQ(EscritasDe('E').size(), 1u + 5u);

    // The bad-answer budget is spent: the next bad answer ends the transaction.
    porta.logger.crcsRuins = 1;
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_ERROR);
    EXPECT_EQ(EscritasDe('E').size(), 7u);

    // A good answer reloads it.
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_READY);
    porta.logger.crcsRuins = 4;
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    EXPECT_EQ(EsperaFim(), ANSWER_READY);
}

TEST_F(Enlace, SilenceThroughEveryRetryGivesNoAnswer) {
    Conecta();
    const std::size_t antes = EscritasDe('E').size();
    porta.logger.silencios = 5;
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    const uint32_t inicio = relogio;
    ASSERT_EQ(EsperaFim(), ANSWER_NONE);
    EXPECT_EQ(EscritasDe('E').size() - antes, 5u);
    // Each try waits the answer time-out: 25 ticks of 10 ms.
    EXPECT_GE(relogio - inicio, 5u * 250u);
    // The no-answer budget is reloaded on giving up: four silences are survived again.
    porta.logger.silencios = 4;
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    EXPECT_EQ(EsperaFim(), ANSWER_READY);
}

struct CasoCurto {
    const char* nome;
    Bytes bytes;
    uint8_t status;
};

TEST_F(Enlace, AnswerShorterThanAFrameIsABadAnswer) {
    const CasoCurto casos[] = {
        {"FF FF, the CRC of no bytes", {0xFF, 0xFF}, ANSWER_ERROR},
        {"five bytes with their CRC", ComCrc({0x00, 0xA1, 0xB2}), ANSWER_ERROR},
        {"address, command and CRC", ComCrc({0x00, 0xA1, 0xB2, 0xC3, 'E'}), ANSWER_READY},
    };
    Conecta();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        porta.logger.bruta = [&](const Bytes&) { return c.bytes; };
        const std::size_t antes = EscritasDe('E').size();
        ASSERT_EQ(Envia('E'), COMLINKA_OK);
        EXPECT_EQ(EsperaFim(), c.status);
        // A refused answer is retried like one with a bad CRC, through the whole budget.
        EXPECT_EQ(EscritasDe('E').size() - antes, c.status == ANSWER_READY ? 1u : 5u);
        porta.logger.bruta = nullptr;
        ASSERT_EQ(Envia('E'), COMLINKA_OK);  // a good answer reloads the budget
        ASSERT_EQ(EsperaFim(), ANSWER_READY);
    }
}

struct CasoControle {
    const char* nome;
    uint8_t comando;  // the control frame the logger answers with these bytes
    Bytes resposta;
    bool conecta;
};

class RespostaControle : public Enlace, public ::testing::WithParamInterface<CasoControle> {};

// Discovery and Connect answers are checked for their letter and for the bytes the engine reads
// of them, no more: a logger may confirm them with or without the three parameter bytes.
TEST_P(RespostaControle, IsTakenForWhatTheEngineReadsOfIt) {
    const CasoControle& c = GetParam();
    porta.logger.bruta = [&](const Bytes& p) { return p[4] == c.comando ? c.resposta : Bytes{}; };
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    const uint8_t status = EsperaFim();
    if (c.conecta) {
        EXPECT_EQ(status, ANSWER_READY);
        EXPECT_EQ(EscritasDe('E').back().baud, 115200u);
    } else if (c.comando == 'D') {
        EXPECT_EQ(status, ANSWER_NONE);
        EXPECT_TRUE(EscritasDe('C').empty());  // no address was taken from it
    } else {
        // The connect step gave up; the frame still goes, at the speed the line had.
        EXPECT_EQ(status, ANSWER_ERROR);
        Tick(30);
        ASSERT_EQ(EscritasDe('E').size(), 1u);
        EXPECT_EQ(EscritasDe('E')[0].baud, 9600u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Enlace, RespostaControle,
    ::testing::Values(CasoControle{"DiscoveryWithoutItsThreeBytes", 'D',
                                   ComCrc({0x00, 0xA1, 0xB2, 0xC3, 'D'}), true},
                      CasoControle{"DiscoveryTheCrcOfNoBytes", 'D', {0xFF, 0xFF}, false},
                      CasoControle{"DiscoveryAnsweredWithAnotherLetter", 'D',
                                   ComCrc({0x00, 0xA1, 0xB2, 0xC3, 'P', 0x00, 0x00, 0x00}), false},
                      CasoControle{"ConnectWithTwoBytesAfterItsSpeed", 'C',
                                   ComCrc({0x00, 0xA1, 0xB2, 0xC3, 'C', 0x20, 0x3E, 0x00}), true},
                      CasoControle{"ConnectWithoutTheSpeedItChose", 'C',
                                   ComCrc({0x00, 0xA1, 0xB2, 0xC3, 'C'}), false},
                      CasoControle{"ConnectAnsweredWithAnotherLetter", 'C',
                                   ComCrc({0x00, 0xA1, 0xB2, 0xC3, 'E', 0x20}), false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Enlace, LateAnswerToAnUnansweredFrameIsDrainedNotDelivered) {
    // The logger answers each request with its byte 5, so the test tells the answers apart.
    porta.logger.dados = [](const Bytes& pedido) { return Bytes{pedido[5]}; };
    Conecta();
    const auto envia = [&](uint8_t marca) {
        const uint8_t pedido[8] = {0, 0, 0, 0, 'E', marca, 0, 0};
        std::copy(std::begin(pedido), std::end(pedido), quadro);
        return bSendMessage(quadro, 8, 0);
    };
    // Every answer to the first request comes 300 ms late, after its 250 ms time-out.
    porta.logger.atrasoMs = 300;
    ASSERT_EQ(envia(0x11), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_NONE);
    const auto tentativas = EscritasDe('E');
    ASSERT_EQ(tentativas.size(), 1u + 5u);
    // Each retry waited for the late answer and then for one quiet time-out after it.
    for (std::size_t i = 2; i < tentativas.size(); ++i)
        EXPECT_GE(tentativas[i].instante - tentativas[i - 1].instante, 300u + 250u);

    // The next request is answered in time, but later than the last late answer arrives.
    porta.logger.atrasoMs = 200;
    ASSERT_EQ(envia(0x22), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_READY);
    uint8_t r[COMLINKA_MAX_FRAME];
    uint16_t n = 0;
    ASSERT_EQ(bReceiveMessage(r, &n), ANSWER_READY);
    EXPECT_EQ(Bytes(r, r + n), ComCrc({0x00, 0xA1, 0xB2, 0xC3, 'E', 0x22}));
    // The late answer was still received and reported.
    EXPECT_EQ(janela.Recebidos()[janela.Recebidos().size() - 2],
              ComCrc({0x00, 0xA1, 0xB2, 0xC3, 'E', 0x11}));
}

// The logger answers each request with its byte 5, so a test tells the answers apart.
class Marcadas : public Enlace {
protected:
    void SetUp() override {
        Enlace::SetUp();
        porta.logger.dados = [](const Bytes& pedido) { return Bytes{pedido[5]}; };
        Conecta();
    }
    uint8_t Pede(uint8_t marca) {
        const uint8_t pedido[8] = {0, 0, 0, 0, 'E', marca, 0, 0};
        std::copy(std::begin(pedido), std::end(pedido), quadro);
        return bSendMessage(quadro, 8, 0);
    }
    // The marker of the answer delivered, or -1 when the transaction did not end with one.
    int Marca() {
        if (EsperaFim() != ANSWER_READY) return -1;
        uint8_t r[COMLINKA_MAX_FRAME];
        uint16_t n = 0;
        bReceiveMessage(r, &n);
        return n == 8 ? r[5] : -2;
    }
    static Bytes Resposta(uint8_t marca) { return ComCrc({0x00, 0xA1, 0xB2, 0xC3, 'E', marca}); }
};

class Atraso : public Marcadas, public ::testing::WithParamInterface<uint32_t> {};

// Every answer to one request comes this late; the next request is answered at once. Each
// request ends with its own answer or none, never with the other's.
TEST_P(Atraso, NoAnswerIsTakenForAnotherRequestUpToTheBound) {
    porta.logger.atrasoMs = GetParam();
    ASSERT_EQ(Pede(0x11), COMLINKA_OK);
    const int primeira = Marca();
    EXPECT_TRUE(primeira == 0x11 || primeira == -1) << primeira;
    porta.logger.atrasoMs = 5;
    ASSERT_EQ(Pede(0x22), COMLINKA_OK);
    EXPECT_EQ(Marca(), 0x22);
    ASSERT_EQ(Pede(0x33), COMLINKA_OK);
    EXPECT_EQ(Marca(), 0x33);
}

INSTANTIATE_TEST_SUITE_P(Enlace, Atraso,
                         ::testing::Values(300u, 550u, 600u, 650u, 700u, 1000u, 1500u, 2000u,
                                           2400u));

TEST_F(Marcadas, AHealthyLinePaysNoWaitBetweenRequests) {
    ASSERT_EQ(Pede(0x11), COMLINKA_OK);
    ASSERT_EQ(Marca(), 0x11);
    const uint32_t fim = relogio;
    ASSERT_EQ(Pede(0x22), COMLINKA_OK);
    Tick();
    ASSERT_EQ(EscritasDe('E').back().bytes[5], 0x22);
    EXPECT_LE(EscritasDe('E').back().instante - fim, 10u);
}

// A busy adapter pauses 50 ms inside an answer: the end-of-frame silence splits it. The retry
// waits until the tail has come and the line has been quiet, instead of meeting it on the line.
TEST_F(Marcadas, AfterASplitAnswerTheRetryWaitsForTheLineToBeQuiet) {
    uint32_t cauda = 0;
    porta.logger.bruta = [&](const Bytes& p) -> Bytes {
        if (cauda != 0) return {};
        const Bytes inteira = Resposta(p[5]);
        cauda = relogio + porta.logger.atrasoMs + 50;
        porta.Chega(cauda, Bytes(inteira.begin() + 4, inteira.end()));
        return Bytes(inteira.begin(), inteira.begin() + 4);
    };
    const std::size_t antes = EscritasDe('E').size();
    ASSERT_EQ(Pede(0x44), COMLINKA_OK);
    EXPECT_EQ(Marca(), 0x44);
    const auto copias = EscritasDe('E');
    ASSERT_EQ(copias.size() - antes, 2u);
    EXPECT_GE(copias.back().instante, cauda + 250u);
}

// While a retry is out, two different answers come for one request: neither is taken, and the
// request is asked again.
TEST_F(Marcadas, TwoDifferentAnswersToOneRequestAreBothRefused) {
    porta.logger.silencios = 1;  // the first copy goes unanswered
    porta.logger.atrasoMs = 100;
    int vez = 0;
    porta.logger.bruta = [&](const Bytes& p) -> Bytes {
        if (++vez != 2) return {};
        porta.Chega(relogio + 5, Resposta(0x99));  // first comes another request's answer
        return Resposta(p[5]);
    };
    const std::size_t antes = EscritasDe('E').size();
    ASSERT_EQ(Pede(0x55), COMLINKA_OK);
    EXPECT_EQ(Marca(), 0x55);
    EXPECT_EQ(EscritasDe('E').size() - antes, 3u);
}

TEST_F(Enlace, LineErrorCountsAsABadAnswer) {
    Conecta();
    porta.errosProximoQuadro = comlinka::ERRO_ENQUADRAMENTO;
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_READY);  // retried once, then good
    EXPECT_EQ(EscritasDe('E').size(), 3u);
    uint32_t erros = 0;
    bGetDllError(&erros);
    EXPECT_TRUE(erros & DLLERR_IO);
}

TEST_F(Enlace, AddressZeroBeforeDiscoveryIsReplacedAndItsCrcRecomputed) {
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    // bSendMessage put the CRC of the frame as given (no address learnt yet) in the caller's
    // buffer.
    EXPECT_EQ(Bytes(quadro, quadro + 10), ComCrc({0, 0, 0, 0, 'E', 0x00, 0x10, 0x02}));
    ASSERT_EQ(EsperaFim(), ANSWER_READY);
    const Bytes enviado = EscritasDe('E').back().bytes;
    EXPECT_EQ(enviado, ComCrc({0x00, 0xA1, 0xB2, 0xC3, 'E', 0x00, 0x10, 0x02}));
    // Later frames take the learnt address in bSendMessage itself.
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    EXPECT_EQ(Bytes(quadro, quadro + 10), enviado);
}

TEST_F(Enlace, FailedConnectStillSendsTheFrameAndItsAnswerCounts) {
    porta.logger.responderConexao = false;
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_NONE);
    EXPECT_EQ(EscritasDe('C').size(), 5u);
    // The frame follows at the current speed and its answer makes the status 3.
    Tick(30);
    ASSERT_EQ(EscritasDe('E').size(), 1u);
    EXPECT_EQ(EscritasDe('E')[0].baud, 9600u);
    uint8_t r[COMLINKA_MAX_FRAME];
    uint16_t n = 0;
    EXPECT_EQ(bReceiveMessage(r, &n), ANSWER_READY);
}

TEST_F(Enlace, FrameQueuedAfterAFailedConnectIsNotAnsweredByTheOldOne) {
    porta.logger.responderConexao = false;
    porta.logger.dados = [](const Bytes& pedido) { return Bytes{pedido[5]}; };
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_NONE);
    // The caller retries at once with another frame while the first is still on its way.
    const uint8_t segundo[8] = {0, 0, 0, 0, 'E', 0x77, 0, 0};
    std::copy(std::begin(segundo), std::end(segundo), quadro);
    ASSERT_EQ(bSendMessage(quadro, 8, 0), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_READY);
    uint8_t r[COMLINKA_MAX_FRAME];
    uint16_t n = 0;
    ASSERT_EQ(bReceiveMessage(r, &n), ANSWER_READY);
    EXPECT_EQ(r[5], 0x77);
}

TEST_F(Enlace, PortFailureDuringATransactionEndsItWithAnswerError) {
    Conecta();
    porta.logger.atrasoMs = 200;
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    Tick(3);
    porta.falhaLeitura = true;
    EXPECT_EQ(EsperaFim(50), ANSWER_ERROR);
    // The port stays dead: the next transaction ends the same way instead of hanging.
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    EXPECT_EQ(EsperaFim(50), ANSWER_ERROR);
}

TEST_F(Enlace, DeviceThatCameBackIsOpenedAgainByTheNextFrame) {
    Conecta();
    const std::string caminho = porta.caminhoAberto;
    porta.falhaLeitura = true;  // unplugged
    Tick(2);
    porta.falhaAbre = true;  // and not back yet: each frame fails at once
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Envia('E'), COMLINKA_OK);
        EXPECT_EQ(EsperaFim(3), ANSWER_ERROR);
    }
    // Plugged back under the same name: the next frame reopens it, at 9600, and starts a whole
    // new connection there, since the logger cannot be assumed awake at the old speed. It is
    // the device opened first, whatever the port name would resolve to now.
    setenv("COMLINKA_COM1", "/dev/ttyUSB7", 1);
    porta.falhaAbre = porta.falhaLeitura = false;
    porta.aberta = false;
    const int preambulos = Preambulos();
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    EXPECT_EQ(EsperaFim(), ANSWER_READY);
    EXPECT_TRUE(porta.aberta);
    EXPECT_EQ(porta.caminhoAberto, caminho);
    unsetenv("COMLINKA_COM1");
    EXPECT_EQ(Preambulos(), preambulos + 1);
    EXPECT_EQ(porta.escritas[porta.escritas.size() - 4].baud, 9600u);
}

TEST_F(Enlace, AnswerThatArrivedBeforeTheHangUpStillCounts) {
    Conecta();
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    while (EscritasDe('E').size() < 2)
        Tick();
    Tick(2);  // the answer is being read
    porta.falhaLeitura = true;
    EXPECT_EQ(EsperaFim(50), ANSWER_READY);
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    EXPECT_EQ(EsperaFim(50), ANSWER_ERROR);
}

TEST_F(Enlace, SessionEndsEvenWhenTheModemLinesCannotBeDropped) {
    porta.falhaBaixaModem = true;
    EXPECT_EQ(EncerraTicando(), COMLINKA_OK);
    EXPECT_FALSE(porta.aberta);
    uint32_t erros = 0;
    bGetDllError(&erros);
    EXPECT_EQ(erros, static_cast<uint32_t>(DLLERR_MODEM_DROP));
}

TEST_F(Enlace, WriteFailureWhileWakingEndsTheTransaction) {
    porta.falhaEscrita = true;
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    EXPECT_EQ(EsperaFim(50), ANSWER_ERROR);
}

TEST_F(Enlace, PauseAfterPreambleCountsFromTheEndOfASlowWrite) {
    porta.ticksEscrita = 100;  // a second at 9600 baud
    Conecta();
    const auto& d = EscritasDe('D');
    ASSERT_FALSE(d.empty());
    EXPECT_GE(d[0].instante - porta.escritas[0].instante, 1000u + 600u);
}

TEST_F(Enlace, EndIsServedOnlyInConnected) {
    Conecta();
    porta.logger.atrasoMs = 200;
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    Tick(3);
    ASSERT_EQ(Estado(), enlace::AnswerWait);
    // The transaction runs to its end first; then the engine closes the port.
    EXPECT_EQ(EncerraTicando(), COMLINKA_OK);
    uint8_t r[COMLINKA_MAX_FRAME];
    uint16_t n;
    EXPECT_EQ(bReceiveMessage(r, &n), ANSWER_READY);
    EXPECT_EQ(Estado(), enlace::Stopped);
    EXPECT_FALSE(porta.aberta);
    EXPECT_EQ(bEndNetwork(), COMLINKA_NAO_LIBEROU);  // already ended
}

}  // namespace
}  // namespace teste
