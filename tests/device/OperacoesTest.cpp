// The logger operations against a scripted library: the commands they send, what they decode,
// how they fail, and one operation at a time.
#include <gtest/gtest.h>

#include <cstdlib>

#include <functional>

#include "FalhaLogger.h"
#include "FalsaComlinka.h"
#include "Geral.h"
#include "Textos.h"
#include "device/Logger.h"

namespace teste {
namespace {

using dativa::TDatalogger;

// Each test gets its own scripted library and a logger loaded from it, with COM1 opened and no
// window. TearDown clears any message pump a test installed, so it cannot run in a later test.
class Operacoes : public ::testing::Test {
protected:
    FalsaComlinka lib;
    // Declared after lib, which must already exist when the logger is built from its loader and
    // must outlive the logger.
    TDatalogger logger{lib.Carregador()};

    void SetUp() override { ASSERT_TRUE(logger.AbreComunicacao("COM1", nullptr)); }
    void TearDown() override { dativa::InstalaProcessaMensagens(nullptr); }

    // An answer that becomes ready after `ocupadas` polls reporting busy; the wait runs the
    // message pump once for each such poll.
    static Fim Pronta(Bytes resposta, int ocupadas = 0) {
        return {ANSWER_READY, std::move(resposta), ocupadas};
    }
    // An answer carrying only the command's letter: the bare confirmation of a write.
    static Fim Confirma(char comando) { return Pronta(Resposta(comando, {})); }
};

Palavras Configuracao(uint16_t primeira) {
    // Sixteen words counting up from primeira, so Configuracao(16) puts 16 to 31 in the upper half
    // and each word equals its index in the block.
    Palavras p(16);
    for (int i = 0; i < 16; ++i)
        p[i] = static_cast<uint16_t>(primeira + i);
    return p;
}

TEST_F(Operacoes, LeConfiguracaoReadsBothHalvesAndTheMemorySize) {
    Palavras baixa = Configuracao(0);
    baixa[1] = 0x0464;  // Aquaval, firmware 100
    baixa[6] = 60;
    Palavras alta = Configuracao(16);
    alta[0] = 3;   // scale, word 16
    alta[15] = 2;  // decimals, word 31
    // Three requests go out: words 0-15, words 16-31, then one word at 0xBE for the memory size.
    // The first answer comes after three busy polls.
    lib.Roteiro({Pronta(Resposta('P', baixa), 3), Pronta(Resposta('P', alta)),
                 Pronta(Resposta('R', {0x3FFF}))});
    ASSERT_TRUE(logger.LeConfiguracao());
    EXPECT_EQ(lib.quadros, (std::vector<Bytes>{{0, 0, 0, 0, 'P', 0, 0, 16},
                                               {0, 0, 0, 0, 'P', 0, 16, 16},
                                               {0, 0, 0, 0, 'R', 0, 0xBE, 1}}));
    // 0x0464 splits into model 0x0464 >> 10 = 1 and firmware 0x064 = 100. The size word 0x3FFF
    // yields 16383 + 1 = 16384.
    EXPECT_EQ(logger.Modelo, 1);
    EXPECT_EQ(logger.VersaoFirmware, 100);
    EXPECT_EQ(logger.Intervalo, 60);
    EXPECT_EQ(logger.FatorEscala, 3);
    EXPECT_EQ(logger.CasasDecimais, 2);
    EXPECT_EQ(logger.TamanhoMemoria, 16384u);
}

TEST_F(Operacoes, AFailedReadLeavesTheConfigurationAsItWas) {
    logger.Intervalo = 33;
    logger.TamanhoMemoria = 99;
    struct Caso {
        const char* nome;
        std::vector<Fim> roteiro;
    };
    // Each script fails at a different step. Every case except the bad answer lets the first half
    // arrive, yet the fields keep their values, so the first half is not applied on its own. One
    // logger serves every case, so each case also shows the previous failure left nothing behind.
    const Caso casos[] = {
        {"no answer", {Pronta(Resposta('P', Configuracao(0))), {ANSWER_NONE, {}, 2}}},
        {"bad answer", {Pronta(Resposta('P', Configuracao(0))), {ANSWER_ERROR, {}, 0}}},
        {"short half", {Pronta(Resposta('P', Configuracao(0))), Pronta(Resposta('P', {1, 2}))}},
        {"short size",
         {Pronta(Resposta('P', Configuracao(0))), Pronta(Resposta('P', Configuracao(16))),
          Pronta(Resposta('R', {}))}},
        {"size silent",
         {Pronta(Resposta('P', Configuracao(0))), Pronta(Resposta('P', Configuracao(16)))}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        lib.Roteiro(c.roteiro);
        EXPECT_FALSE(logger.LeConfiguracao());
        EXPECT_EQ(logger.Intervalo, 33);
        EXPECT_EQ(logger.TamanhoMemoria, 99u);
    }
}

// Only a logger that stayed silent gets the second line: what happened (the adapter gone, or
// the line silent at a download's block) and what to check; an answer that arrived damaged or
// short is no question of cable or port.
TEST_F(Operacoes, ASilentLoggerIsToldApartFromABadAnswer) {
    const std::string erro = dativa::Texto(212), erroColeta = dativa::Texto(244);
    const std::string verifique =
        "Verifique o cabo, a porta escolhida e se o Tessel está ligado e acordado.";
    const char* const ausente = "/nao-ha/ttyUSB0";
    const struct {
        const char* nome;
        std::vector<Fim> roteiro;
        const char* dispositivo;  // what COM1 stands for when the answer did not come
        uint32_t totalBlocos, blocosLidos;
        int entrada;
        std::string texto;
    } casos[] = {
        {"no answer", {{ANSWER_NONE, {}, 2}}, "/dev/null", 0, 0, 212, erro + "\n" + verifique},
        {"no answer, adapter gone",
         {{ANSWER_NONE, {}, 2}},
         ausente,
         0,
         0,
         212,
         erro + "\nO adaptador /nao-ha/ttyUSB0 foi desconectado."},
        {"silent in a download",
         {{ANSWER_NONE, {}, 2}},
         "/dev/null",
         5,
         2,
         244,
         erroColeta + "\nO Tessel parou de responder no bloco 3 de 5. " + verifique},
        {"adapter gone in a download",
         {{ANSWER_NONE, {}, 2}},
         ausente,
         5,
         4,
         244,
         erroColeta + "\nO adaptador /nao-ha/ttyUSB0 foi desconectado no bloco 5 de 5."},
        {"bad answer", {{ANSWER_ERROR, {}, 0}}, "/dev/null", 0, 0, 212, erro},
        // Asked for again each time, and short every time.
        {"short answer", std::vector<Fim>(5, Pronta(Resposta('P', {1, 2}))), ausente, 0, 0, 212,
         erro},
    };
    // COM1 was opened in SetUp. The variable set here is what the failure text consults: /dev/null
    // for a device still present, ausente for an adapter gone.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ::setenv("COMLINKA_COM1", c.dispositivo, 1);
        lib.Roteiro(c.roteiro);
        EXPECT_FALSE(logger.LeConfiguracao());
        // Where a download stood when the line went quiet.
        logger.TotalBlocos = c.totalBlocos;
        logger.BlocosLidos = c.blocosLidos;
        EXPECT_EQ(dativa::TextoFalhaLogger(c.entrada, logger), c.texto);
        ::unsetenv("COMLINKA_COM1");
    }
    // The line error of an adapter pulled out mid-download: a logger that stopped answering,
    // not one that answered wrongly, unlike the same error with the device still there.
    ::setenv("COMLINKA_COM1", ausente, 1);
    lib.Roteiro({{ANSWER_ERROR, {}, 0}});
    // An error answer with the device path gone counts as no answer. One block read of 5 then puts
    // the stop at block 2.
    EXPECT_FALSE(logger.LeConfiguracao());
    EXPECT_TRUE(logger.SemResposta());
    logger.TotalBlocos = 5;
    logger.BlocosLidos = 1;
    EXPECT_EQ(dativa::TextoFalhaLogger(244, logger),
              erroColeta + "\nO adaptador /nao-ha/ttyUSB0 foi desconectado no bloco 2 de 5.");
    ::unsetenv("COMLINKA_COM1");

    // Any answered operation clears SemResposta again.
    lib.Roteiro({Pronta(Resposta('R', {0, 1}))});
    ASSERT_TRUE(logger.LeRelogio());
    EXPECT_FALSE(logger.SemResposta());
}

TEST_F(Operacoes, EscreveConfiguracaoWritesThreeStretches) {
    std::array<uint16_t, 32> bloco{};
    for (int i = 0; i < 32; ++i)
        bloco[i] = 0x2020;
    bloco[6] = 120;
    bloco[16] = 7;
    logger.DecodificaConfiguracao(bloco);
    // The expected words come from the encoder itself, so this checks only how they are split into
    // frames.
    const auto esperadas = logger.CodificaConfiguracao();
    lib.Roteiro({Confirma('Q'), Confirma('Q'), Confirma('Q')});
    ASSERT_TRUE(logger.EscreveConfiguracao());
    ASSERT_EQ(lib.quadros.size(), 3u);
    // Words 0-13, 14-22 and 23-31, so 14 + 9 + 9 = 32. Each frame carries the start and count as
    // parameter bytes, then each word high byte first.
    const struct { uint8_t inicio, n; } trechos[] = {{0, 14}, {14, 9}, {23, 9}};
    for (int t = 0; t < 3; ++t) {
        Bytes q = {0, 0, 0, 0, 'Q', 0, trechos[t].inicio, trechos[t].n};
        for (int i = 0; i < trechos[t].n; ++i) {
            q.push_back(static_cast<uint8_t>(esperadas[trechos[t].inicio + i] >> 8));
            q.push_back(static_cast<uint8_t>(esperadas[trechos[t].inicio + i] & 0xFF));
        }
        EXPECT_EQ(lib.quadros[t], q);
    }
}

TEST_F(Operacoes, EscreveConfiguracaoStopsAtTheFirstFailure) {
    // The second stretch gets no answer, so the third is never sent.
    lib.Roteiro({Confirma('Q'), {ANSWER_NONE, {}, 0}, Confirma('Q')});
    EXPECT_FALSE(logger.EscreveConfiguracao());
    EXPECT_EQ(lib.quadros.size(), 2u);
}

TEST_F(Operacoes, ClockStopAndArm) {
    // Two words come back high word first: 0x1234 and 0x5678 give 0x12345678.
    lib.Roteiro({Pronta(Resposta('R', {0x1234, 0x5678}))});
    ASSERT_TRUE(logger.LeRelogio());
    EXPECT_EQ(logger.Relogio, 0x12345678u);

    // Two confirmations for the clock's halves, then one each for stop and arm.
    lib.Roteiro({Confirma('S'), Confirma('S'), Confirma('B'), Confirma('B')});
    ASSERT_TRUE(logger.EscreveRelogio(0xCAFEBABE));
    ASSERT_TRUE(logger.EncerraAquisicoes());
    ASSERT_TRUE(logger.AplicaConfiguracao());
    // The clock goes out in two one-word frames, high half first: 0xCAFE at 0xA0, then 0xBABE at
    // 0xA2.
    EXPECT_EQ(lib.quadros, (std::vector<Bytes>{{0, 0, 0, 0, 'R', 0, 0xA0, 2},
                                               {0, 0, 0, 0, 'S', 0, 0xA0, 1, 0xCA, 0xFE},
                                               {0, 0, 0, 0, 'S', 0, 0xA2, 1, 0xBA, 0xBE},
                                               {0, 0, 0, 0, 'B', 100, 2, 1, 0, 1},
                                               {0, 0, 0, 0, 'B', 0xAD, 8, 1, 0, 1}}));
}

TEST_F(Operacoes, TheClockIsNotTakenFromAShortAnswer) {
    logger.Relogio = 5;
    // One word comes where two are due, so the read fails and the field keeps 5.
    lib.Roteiro({Pronta(Resposta('R', {0x1234}))});
    EXPECT_FALSE(logger.LeRelogio());
    EXPECT_EQ(logger.Relogio, 5u);
}

TEST_F(Operacoes, EscreveRelogioStopsWhenTheHighHalfFails) {
    // Only the high half's frame goes out; the low half is never attempted after the error.
    lib.Roteiro({{ANSWER_ERROR, {}, 0}});
    EXPECT_FALSE(logger.EscreveRelogio(1));
    EXPECT_EQ(lib.quadros.size(), 1u);
}

TEST_F(Operacoes, LeMonitorCountsTwoLessThanTheLogger) {
    struct Caso {
        uint16_t contagem;
        uint32_t amostras;
    };
    // The logger's count minus two, never below zero: 0x0005 gives 3, 0 to 2 give 0, and 0xFFFF
    // gives 65533.
    const Caso casos[] = {{0x0000, 0}, {0x0005, 3}, {0x0002, 0}, {0x0001, 0}, {0xFFFF, 65533}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contagem);
        // RAM 0xA8..0xB1: channel 1, channel 2, 0xAC-0xAE, the count at 0xAF-0xB0, 0xB1.
        const Palavras ram = {0x0102,
                              0x0304,
                              0x0000,
                              static_cast<uint16_t>(0x0000 | (c.contagem >> 8)),
                              static_cast<uint16_t>((c.contagem & 0xFF) << 8),
                              0,
                              0,
                              0,
                              0,
                              0};
        // The 16-bit count straddles two words: its high byte is the low byte of the fourth word,
        // and its low byte is the high byte of the fifth. Frames are cleared each round, so only
        // this case's two reads are compared.
        lib.quadros.clear();
        // Ten words are read from 0xA8, then one word at 100, whose answer 0x1000 is the same in
        // every case.
        lib.Roteiro({Pronta(Resposta('R', ram)), Pronta(Resposta('R', {0x1000}))});
        ASSERT_TRUE(logger.LeMonitor());
        EXPECT_EQ(logger.NumeroAquisicoes, c.amostras);
        EXPECT_EQ(logger.LeituraCanal1, 0x0102);
        EXPECT_EQ(logger.LeituraCanal2, 0x0304);
        EXPECT_TRUE(logger.MemoriaVirou);
        EXPECT_EQ(lib.quadros, (std::vector<Bytes>{{0, 0, 0, 0, 'R', 0, 0xA8, 10},
                                                   {0, 0, 0, 0, 'R', 0, 100, 1}}));
    }
}

TEST_F(Operacoes, AFrameTheLibraryRefusedIsAFailureNotAWaitOnSomeoneElsesAnswer) {
    // A transaction of the console is running: its answer must not be taken for ours.
    lib.resultadoEnvio = COMLINKA_ERRO_EXECUCAO;
    // An answer is waiting and a send is recorded, yet the refused send must end the read with
    // Relogio still at its initial 0.
    lib.atual = Pronta(Resposta('R', {0x1111, 0x2222}));
    lib.houveEnvio = true;
    EXPECT_FALSE(logger.LeRelogio());
    EXPECT_EQ(logger.Relogio, 0u);
}

TEST_F(Operacoes, ALibraryThatIsNotStartedFailsEveryOperation) {
    logger.FechaComunicacao(false);
    // With the port closed and every send refused, each of the eight operations returns false.
    lib.resultadoEnvio = COMLINKA_BLOQUEADA;
    EXPECT_FALSE(logger.LeConfiguracao());
    EXPECT_FALSE(logger.EscreveConfiguracao());
    EXPECT_FALSE(logger.LeRelogio());
    EXPECT_FALSE(logger.EscreveRelogio(0));
    EXPECT_FALSE(logger.EncerraAquisicoes());
    EXPECT_FALSE(logger.AplicaConfiguracao());
    EXPECT_FALSE(logger.LeMonitor());
    EXPECT_FALSE(logger.ColetaAquisicoes());
}

TEST_F(Operacoes, WhileWaitingTheWindowsRunButNoSecondOperationStarts) {
    int bombeadas = 0;
    bool segunda = true;
    uint8_t comando = COMLINKA_OK;
    // The pump runs inside the clock read's wait. On its first run it tries a second operation and
    // a direct poll, and the busy logger must refuse both.
    dativa::InstalaProcessaMensagens([&] {
        if (bombeadas++ == 0) {
            EXPECT_TRUE(logger.Ocupado());
            segunda = logger.LeConfiguracao();
            comando = logger.bPolling(0);
        }
    });
    // Five busy polls come before the answer, so the pump runs five times.
    lib.Roteiro({Pronta(Resposta('R', {0x0001, 0x0002}), 5)});
    ASSERT_TRUE(logger.LeRelogio());
    EXPECT_EQ(bombeadas, 5);  // once per busy poll
    EXPECT_FALSE(segunda);
    // The refused poll sends nothing, so only one frame reaches the library.
    EXPECT_EQ(comando, COMLINKA_ERRO_EXECUCAO);
    EXPECT_EQ(lib.quadros.size(), 1u);  // only the clock read went out
    EXPECT_EQ(logger.Relogio, 0x00010002u);
    EXPECT_FALSE(logger.Ocupado());
}

TEST_F(Operacoes, ClosingThePortFromInsideAWaitEndsTheOperationAtItsAnswer) {
    int bombeadas = 0;
    dativa::InstalaProcessaMensagens([&] {
        ++bombeadas;
        // Closing from inside the wait, on every pump run, is held back while the transaction is
        // open.
        logger.FechaComunicacao(true);
        // Held: the library is neither ended nor unloaded under the transaction.
        EXPECT_EQ(lib.fins, 0);
        EXPECT_EQ(lib.liberacoes, 0);
    });
    // The second answer is scripted but never asked for, because the operation stops at the first
    // answer.
    lib.Roteiro({Pronta(Resposta('R', {1, 2}), 10), Pronta(Resposta('R', {1, 2}))});
    EXPECT_FALSE(logger.LeMonitor());
    EXPECT_EQ(bombeadas, 10);
    EXPECT_EQ(lib.quadros.size(), 1u);  // the operation went no further than that answer
    // Ten close requests end and release the library once each, after the answer.
    EXPECT_EQ(lib.fins, 1);
    EXPECT_EQ(lib.liberacoes, 1);
}

struct CasoResposta {
    const char* nome;
    Bytes resposta;
};

// A late answer to another request, or a cut one, is never taken for the clock's: it is asked
// for again, and only an answer of the request's own letter and length is used.
TEST_F(Operacoes, AnAnswerOfAnotherCommandOrLengthIsAskedForAgain) {
    // When a wrong answer is followed by the right one, the same request is sent again and its
    // answer used. With a wrong answer every time, the request goes out five times and then the
    // read fails. Six answers are scripted, so the limit is the logger's, not the script's.
    const CasoResposta casos[] = {
        {"another command of the same length", Resposta('P', {0x1111, 0x2222})},
        {"the same command, one word short", Resposta('R', {0x1111})},
        {"the same command, one word long", Resposta('R', {0x1111, 0x2222, 0x3333})},
        {"an odd byte more",
         [] {
             // The right answer with one extra byte appended.
             Bytes b = Resposta('R', {0x1111, 0x2222});
             b.push_back(0);
             return b;
         }()},
    };
    const Bytes certa = Resposta('R', {0x1234, 0x5678});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        logger.Relogio = 5;
        lib.quadros.clear();
        lib.Roteiro({Pronta(c.resposta), Pronta(certa)});
        ASSERT_TRUE(logger.LeRelogio());
        EXPECT_EQ(logger.Relogio, 0x12345678u);
        ASSERT_EQ(lib.quadros.size(), 2u);
        EXPECT_EQ(lib.quadros[1], lib.quadros[0]);  // the same request again

        // Always the wrong answer: asked for four more times, then a failure.
        lib.quadros.clear();
        lib.Roteiro(std::vector<Fim>(6, Pronta(c.resposta)));
        EXPECT_FALSE(logger.LeRelogio());
        EXPECT_EQ(logger.Relogio, 0x12345678u);
        EXPECT_EQ(lib.quadros.size(), 5u);
    }
}

TEST_F(Operacoes, EveryCommandExpectsItsOwnAnswerLength) {
    struct Caso {
        const char* nome;
        std::function<bool(TDatalogger&)> operacao;
        Bytes certa, errada;
    };
    const Caso casos[] = {
        {"memory size", [](TDatalogger& l) { return l.ColetaAquisicoes(); },
         RespostaStatus(0, 2, {0x8000, 7}), Resposta('I', {0})},
    };
    // Five wrong answers exhaust the repeats and fail the operation. After that, the same logger
    // succeeds when a wrong answer is followed by the right one.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        lib.Roteiro(std::vector<Fim>(5, Pronta(c.errada)));
        EXPECT_FALSE(c.operacao(logger));
        lib.Roteiro({Pronta(c.errada), Pronta(c.certa)});
        EXPECT_TRUE(c.operacao(logger));
    }
}

// A logger may confirm a write with the three parameter bytes of its request or without them;
// each is taken at once. Shorter than address, letter and CRC, or of another letter, is asked
// for again.
TEST_F(Operacoes, WritesAreConfirmedWithOrWithoutTheirParameterBytes) {
    // A confirmation with `bytes` zero bytes inserted before the two CRC bytes at its end.
    const auto confirmacao = [](char letra, std::size_t bytes) {
        Bytes b = Resposta(letra, {});
        b.insert(b.end() - 2, bytes, 0x00);
        return b;
    };
    const struct {
        const char* nome;
        std::function<bool(TDatalogger&)> operacao;
        char letra;
        std::size_t comandos;
    } casos[] = {
        {"stop", [](TDatalogger& l) { return l.EncerraAquisicoes(); }, 'B', 1},
        {"arm", [](TDatalogger& l) { return l.AplicaConfiguracao(); }, 'B', 1},
        {"clock", [](TDatalogger& l) { return l.EscreveRelogio(5403); }, 'S', 2},
        {"configuration", [](TDatalogger& l) { return l.EscreveConfiguracao(); }, 'Q', 3},
    };
    for (const auto& c : casos) {
        // Both forms are taken at once: one frame per command and never a repeat.
        for (const std::size_t dados : {0u, 3u}) {
            SCOPED_TRACE(std::string(c.nome) + " with " + std::to_string(dados) + " bytes");
            lib.quadros.clear();
            lib.Roteiro(std::vector<Fim>(c.comandos, Pronta(confirmacao(c.letra, dados))));
            EXPECT_TRUE(c.operacao(logger));
            EXPECT_EQ(lib.quadros.size(), c.comandos);  // nothing was asked twice
        }
        SCOPED_TRACE(c.nome);
        Bytes curta = Resposta(c.letra, {});
        // Removing the first byte makes the bare confirmation too short. It and the 'E'
        // confirmation each cost one repeat, hence comandos + 2 frames.
        curta.erase(curta.begin());
        lib.Roteiro({Pronta(curta), Pronta(confirmacao('E', 3)), Confirma(c.letra),
                     Confirma(c.letra), Confirma(c.letra)});
        lib.quadros.clear();
        EXPECT_TRUE(c.operacao(logger));
        EXPECT_EQ(lib.quadros.size(), c.comandos + 2);
    }
}

}  // namespace
}  // namespace teste
