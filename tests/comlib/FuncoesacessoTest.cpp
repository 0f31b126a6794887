// The exported functions: arguments, result codes, error bits and the library's lifecycle.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "Bancada.h"
#include "NomePorta.h"

namespace teste {
namespace {

using Api = Bancada;

// Send and receive both answer COMLINKA_BLOQUEADA before any start, and again after a start with
// COMLINKA_BLOQUEIA.
TEST_F(Api, CallsBeforeStartOrWhileBlockedAnswerFour) {
    uint8_t b[COMLINKA_MAX_FRAME];
    uint16_t n;
    EXPECT_EQ(bSendMessage(b, 8, 0), COMLINKA_BLOQUEADA);
    EXPECT_EQ(bReceiveMessage(b, &n), COMLINKA_BLOQUEADA);
    ASSERT_EQ(Inicia(COMLINKA_BLOQUEIA), COMLINKA_OK);
    EXPECT_EQ(bSendMessage(b, 8, 0), COMLINKA_BLOQUEADA);
    EXPECT_EQ(bReceiveMessage(b, &n), COMLINKA_BLOQUEADA);
}

// Every null argument answers COMLINKA_PARAMETRO. The final receive returning ANSWER_IDLE shows
// that none of these calls queued a frame.
TEST_F(Api, NullPointersAnswerOneAndChangeNothing) {
    ASSERT_EQ(Inicia(), COMLINKA_OK);
    uint8_t b[COMLINKA_MAX_FRAME] = {};
    uint16_t n = 0;
    uint8_t tipo = 0;
    uint32_t t = 0;
    char texto[COMLINKA_TEXT_SIZE];
    EXPECT_EQ(bSendMessage(nullptr, 8, 0), COMLINKA_PARAMETRO);
    EXPECT_EQ(bReceiveMessage(nullptr, &n), COMLINKA_PARAMETRO);
    EXPECT_EQ(bReceiveMessage(b, nullptr), COMLINKA_PARAMETRO);
    EXPECT_EQ(bBufferToMessage(nullptr, &tipo, texto, &t), COMLINKA_PARAMETRO);
    EXPECT_EQ(bBufferToMessage(b, &tipo, nullptr, &t), COMLINKA_PARAMETRO);
    EXPECT_EQ(bBufferToMessage(b, &tipo, texto, nullptr), COMLINKA_PARAMETRO);
    EXPECT_EQ(bBufferToMessage(b, nullptr, texto, &t), COMLINKA_PARAMETRO);
    EXPECT_EQ(bGetDllError(nullptr), COMLINKA_PARAMETRO);
    EXPECT_EQ(bGetDllVersion(nullptr, texto, nullptr), COMLINKA_PARAMETRO);
    uint16_t v;
    EXPECT_EQ(bGetDllVersion(&v, nullptr, nullptr), COMLINKA_PARAMETRO);
    EXPECT_EQ(bReadTick(nullptr), COMLINKA_PARAMETRO);
    EXPECT_EQ(bReceiveMessage(b, &n), ANSWER_IDLE);  // nothing was queued
}

// The 0xEE fill and n = 77 are sentinels: an idle library and a transaction that ended with no
// answer both report their status without writing either.
TEST_F(Api, ReceiveLeavesTheBufferAloneUnlessAnAnswerIsReady) {
    ASSERT_EQ(Inicia(), COMLINKA_OK);
    uint8_t b[COMLINKA_MAX_FRAME];
    std::memset(b, 0xEE, sizeof b);
    uint16_t n = 77;
    EXPECT_EQ(bReceiveMessage(b, &n), ANSWER_IDLE);
    porta.logger.slot = 7;  // nobody answers
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    ASSERT_EQ(EsperaFim(), ANSWER_NONE);
    EXPECT_EQ(bReceiveMessage(b, &n), ANSWER_NONE);
    EXPECT_EQ(n, 77);
    EXPECT_EQ(b[0], 0xEE);
}

// The second frame is refused with COMLINKA_ERRO_EXECUCAO and the DLLERR_OVERLAP bit, and it never
// reaches the port.
TEST_F(Api, SecondFrameWhileBusyIsRefusedAndTheFirstGoesOn) {
    ASSERT_EQ(Inicia(), COMLINKA_OK);
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    uint8_t outro[10] = {0, 0, 0, 0, 'R'};
    EXPECT_EQ(bSendMessage(outro, 8, 0), COMLINKA_ERRO_EXECUCAO);
    uint32_t erros = 0;
    bGetDllError(&erros);
    EXPECT_EQ(erros, static_cast<uint32_t>(DLLERR_OVERLAP));
    ASSERT_EQ(EsperaFim(), ANSWER_READY);
    EXPECT_TRUE(EscritasDe('R').empty());
    EXPECT_EQ(EscritasDe('E').size(), 1u);
}

// bSendMessage appends a 2-byte CRC to the caller's buffer, so 998 given bytes make the 1000-byte
// largest frame and 999 exceed it. The 1100-byte buffer leaves room for that CRC.
TEST_F(Api, FrameLongerThanTheLibraryCarriesIsRefused) {
    ASSERT_EQ(Inicia(), COMLINKA_OK);
    std::vector<uint8_t> grande(1100, 0);
    EXPECT_EQ(bSendMessage(grande.data(), 999, 0), COMLINKA_PARAMETRO);
    EXPECT_EQ(bSendMessage(grande.data(), 998, 0), COMLINKA_OK);
}

// A failed open sets DLLERR_PORT_OPEN; the first read returns it and the second returns 0.
TEST_F(Api, ErrorWordIsClearedByReadingIt) {
    porta.falhaAbre = true;
    ASSERT_EQ(Inicia(), COMLINKA_SEM_RECURSO);
    uint32_t e = 0;
    ASSERT_EQ(bGetDllError(&e), COMLINKA_OK);
    EXPECT_EQ(e, static_cast<uint32_t>(DLLERR_PORT_OPEN));
    ASSERT_EQ(bGetDllError(&e), COMLINKA_OK);
    EXPECT_EQ(e, 0u);
}

// prepara breaks one start step, either by setting a port failure flag or by nulling the window
// pointer it receives by reference; erro is the error word that step must leave behind.
struct CasoFalhaInicio {
    const char* nome;
    void (*prepara)(PortaRoteiro&, ComlinkaJanela*&);
    uint32_t erro;
};

class FalhaInicio : public Bancada, public ::testing::WithParamInterface<CasoFalhaInicio> {};

// The window goes through a local pointer so the "janela" case can null it, which is why
// bInitNetwork is called directly here rather than through Inicia.
TEST_P(FalhaInicio, FailedStartNamesTheStepAndLeavesThePortClosed) {
    ComlinkaJanela* j = &janela;
    GetParam().prepara(porta, j);
    EXPECT_EQ(bInitNetwork(j, "COM1", 4, 250, 0, COMLINKA_SEM_TIMER), COMLINKA_SEM_RECURSO);
    uint32_t e = 0;
    bGetDllError(&e);
    EXPECT_EQ(e, GetParam().erro);
    EXPECT_FALSE(porta.aberta);
    uint8_t b[COMLINKA_MAX_FRAME];
    EXPECT_EQ(bSendMessage(b, 8, 0), COMLINKA_BLOQUEADA);
    // Once the cause is gone a new start works.
    porta.falhaAbre = porta.falhaConfigura = porta.falhaModem = false;
    // Inicia passes &janela, not j, so the nulled-window case recovers too.
    EXPECT_EQ(Inicia(), COMLINKA_OK);
}

// The name generator turns each case's nome into the instance suffix, for example
// Passos/FalhaInicio.FailedStartNamesTheStepAndLeavesThePortClosed/abrir.
INSTANTIATE_TEST_SUITE_P(
    Passos, FalhaInicio,
    ::testing::Values(
        CasoFalhaInicio{"abrir", [](PortaRoteiro& p, ComlinkaJanela*&) { p.falhaAbre = true; },
                        DLLERR_PORT_OPEN},
        CasoFalhaInicio{"configurar",
                        [](PortaRoteiro& p, ComlinkaJanela*&) { p.falhaConfigura = true; },
                        DLLERR_PORT_SETTINGS},
        CasoFalhaInicio{"linhas", [](PortaRoteiro& p, ComlinkaJanela*&) { p.falhaModem = true; },
                        DLLERR_MODEM_RAISE},
        CasoFalhaInicio{"janela", [](PortaRoteiro&, ComlinkaJanela*& j) { j = nullptr; },
                        DLLERR_NO_WINDOW}),
    [](const auto& info) { return std::string(info.param.nome); });

// The refused second start with another window and port leaves the running session alone: the port
// stays open, the frame is answered, and records go to the first window only.
TEST_F(Api, StartWhileRunningIsRefusedAndTheSessionGoesOn) {
    ASSERT_EQ(Inicia(), COMLINKA_OK);
    JanelaGravadora outra;
    EXPECT_EQ(bInitNetwork(&outra, "COM3", 4, 250, 0, COMLINKA_SEM_TIMER), COMLINKA_SEM_RECURSO);
    EXPECT_TRUE(porta.aberta);
    ASSERT_EQ(Envia('E'), COMLINKA_OK);
    EXPECT_EQ(EsperaFim(), ANSWER_READY);
    EXPECT_TRUE(outra.mensagens.empty());
    EXPECT_FALSE(janela.mensagens.empty());
}

// COMLINKA_COM3 and COMLINKA_COM4 map names to device paths. With options 0 the library's own tick
// thread runs, and the cycles alternate COM4 (i = 0) and COM3 (i = 1).
TEST_F(Api, EndThenStartOnAnotherPortWorksAgainAndAgain) {
    ::setenv("COMLINKA_COM3", "/dev/porta-tres", 1);
    ::setenv("COMLINKA_COM4", "/dev/porta-quatro", 1);
    comlinka::InstalaAmbiente(nullptr, &porta);  // the tick thread runs on the real clock
    for (int i = 0; i < 6; ++i) {
        const char* nome = i % 2 ? "COM3" : "COM4";
        ASSERT_EQ(bInitNetwork(&janela, nome, 4, 250, 0, 0), COMLINKA_OK) << i;
        EXPECT_EQ(porta.caminhoAberto, i % 2 ? "/dev/porta-tres" : "/dev/porta-quatro");
        ASSERT_EQ(bEndNetwork(), COMLINKA_OK) << i;
        EXPECT_FALSE(porta.aberta);
        // No engine is left to answer: a frame now is refused, not left waiting for ever.
        uint8_t quadro[8] = {0, 0, 0, 0, 'E', 0};
        // After bEndNetwork returns COMLINKA_OK, the frame is refused with COMLINKA_BLOQUEADA.
        EXPECT_EQ(bSendMessage(quadro, 6, 0), COMLINKA_BLOQUEADA) << i;
    }
    ::unsetenv("COMLINKA_COM3");
    ::unsetenv("COMLINKA_COM4");
}

// Holds the starting thread until the new tick thread has run once, as a loaded machine may.
void EsperaPrimeiroTick() {
    // Yields until the tick counter moves away from its first reading, and the 10 s bound stops a
    // stalled thread from hanging the test.
    uint16_t inicio = 0, agora = 0;
    bReadTick(&inicio);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        std::this_thread::yield();
        bReadTick(&agora);
    } while (agora == inicio && std::chrono::steady_clock::now() < limite);
}

TEST_F(Api, NewSessionIsCleanBeforeItsFirstTick) {
    comlinka::InstalaAmbiente(nullptr, &porta);  // the tick thread runs on the real clock
    ASSERT_EQ(bInitNetwork(&janela, "COM1", 4, 250, 0, 0), COMLINKA_OK);
    ASSERT_EQ(bEndNetwork(), COMLINKA_OK);  // leaves its end request behind
    // The hook runs after the tick thread is started, so this bInitNetwork returns only once the
    // first tick has run. It is removed at once so later starts do not wait.
    comlinka::InstalaAposIniciarTick(EsperaPrimeiroTick);
    const uint8_t inicio = bInitNetwork(&janela, "COM1", 4, 250, 0, 0);
    comlinka::InstalaAposIniciarTick(nullptr);
    ASSERT_EQ(inicio, COMLINKA_OK);
    // The first tick did not take the last session's end request for its own.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    uint16_t ticks = 0;
    // The loop ends when bReadTick fails, when three ticks have been counted, or when 10 s have
    // passed, and only the tick count is checked afterwards.
    while (bReadTick(&ticks) == COMLINKA_OK && ticks < 3 &&
           std::chrono::steady_clock::now() < limite)
        std::this_thread::yield();
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(bEndNetwork(), COMLINKA_OK);
}

// With COMLINKA_SEM_ENLACE, bEndNetwork gets no answer from the engine, returns
// COMLINKA_NAO_LIBEROU, and the port stays open.
TEST_F(Api, EndTimesOutWhenTheEngineDoesNotAnswer) {
    ASSERT_EQ(Inicia(COMLINKA_SEM_ENLACE), COMLINKA_OK);
    EXPECT_EQ(EncerraTicando(), COMLINKA_NAO_LIBEROU);
    EXPECT_TRUE(porta.aberta);
}

// Five ticks before Inicia and three after leave the counter at 3, so only runs since the start
// are counted. Version 100 comes back as the text "1.00".
TEST_F(Api, TickCounterCountsRunsFromTheStart) {
    Tick(5);
    ASSERT_EQ(Inicia(), COMLINKA_OK);
    Tick(3);
    uint16_t t = 0;
    ASSERT_EQ(bReadTick(&t), COMLINKA_OK);
    EXPECT_EQ(t, 3);
    uint16_t versao = 0;
    char texto[32], fabricante[32];
    EXPECT_EQ(bGetDllVersion(&versao, texto, fabricante), COMLINKA_OK);
    EXPECT_EQ(versao, 100);
    EXPECT_STREQ(texto, "1.00");
}

// A frame-log record as the library writes it.
Bytes Registro(uint8_t tipo, const Bytes& quadro, uint32_t instante) {
    // The count is the frame size plus one for the kind byte, big-endian. A 10-byte frame gives 00
    // 0B, then the kind, the 10 bytes, and 123456 as 40 E2 01 00.
    Bytes r = {static_cast<uint8_t>((quadro.size() + 1) >> 8),
               static_cast<uint8_t>((quadro.size() + 1) & 0xFF), tipo};
    for (uint8_t b : quadro)
        r.push_back(b);
    for (int i = 0; i < 4; ++i)
        r.push_back(static_cast<uint8_t>(instante >> (8 * i)));
    return r;
}

// The text gives the count, then each byte as two hex digits; the kind and the time are returned
// unchanged.
TEST(Renderizacao, FrameIsCountThenHexGroupsAndTheTimeComesBack) {
    const Bytes r = Registro(FRAMELOG_RECEIVED,
                             {0xFF, 0xFF, 0xFF, 0xFF, 0x44, 0x00, 0x00, 0x00, 0x1A, 0xB0}, 123456);
    char texto[COMLINKA_TEXT_SIZE];
    uint8_t tipo = 9;
    uint32_t t = 0;
    ASSERT_EQ(bBufferToMessage(r.data(), &tipo, texto, &t), COMLINKA_OK);
    EXPECT_STREQ(texto, " 10 FF FF FF FF 44 00 00 00 1A B0 ");
    EXPECT_EQ(tipo, FRAMELOG_RECEIVED);
    EXPECT_EQ(t, 123456u);
}

TEST(Renderizacao, KindsBeyondThreeAreRefused) {
    char texto[COMLINKA_TEXT_SIZE];
    uint8_t tipo;
    uint32_t t;
    // Kinds 0 through 3 all render, and the last one, an empty frame, leaves only the count "  0 "
    // in texto.
    for (uint8_t k = 0; k <= 3; ++k)
        EXPECT_EQ(bBufferToMessage(Registro(k, {}, 0).data(), &tipo, texto, &t), COMLINKA_OK);
    EXPECT_STREQ(texto, "  0 ");
    EXPECT_EQ(bBufferToMessage(Registro(4, {1}, 0).data(), &tipo, texto, &t),
              COMLINKA_TIPO_INVALIDO);
}

TEST(Renderizacao, LargestFrameFitsTheDocumentedRoom) {
    const Bytes r = Registro(FRAMELOG_RECEIVED, Bytes(1000, 0xAB), 7);
    // This is the room for a 1000-byte frame (4 + 3 × 1000 characters and the NUL) plus 16 guard
    // bytes filled with '#'. The text must stop at 3004 characters and leave the first guard byte
    // untouched.
    std::vector<char> texto(4 + 3 * 1000 + 1 + 16, '#');
    uint8_t tipo;
    uint32_t t;
    ASSERT_EQ(bBufferToMessage(r.data(), &tipo, texto.data(), &t), COMLINKA_OK);
    EXPECT_EQ(std::strlen(texto.data()), 4u + 3u * 1000u);
    EXPECT_EQ(texto[4 + 3 * 1000 + 1], '#');  // nothing written past the room
    EXPECT_EQ(std::string(texto.data(), 8), "1000 AB ");
    EXPECT_EQ(t, 7u);
}

TEST(Renderizacao, CountBeyondAFrameIsNotARecord) {
    Bytes r = Registro(FRAMELOG_SENT, Bytes(10, 0), 0);
    // The count becomes 0x100B, far more than any frame, so the record is refused with
    // COMLINKA_PARAMETRO.
    r[0] = 0x10;  // claims 4095 bytes
    char texto[COMLINKA_TEXT_SIZE];
    uint8_t tipo;
    uint32_t t;
    EXPECT_EQ(bBufferToMessage(r.data(), &tipo, texto, &t), COMLINKA_PARAMETRO);
}

struct CasoNome {
    const char* nome;
    // An empty string is tested apart from null and resolves as if the variable were unset.
    const char* ambiente;  // COMLINKA_COM2 value, or null
    const char* esperado;
};
class NomePorta : public ::testing::TestWithParam<CasoNome> {};

TEST_P(NomePorta, ComNamesMapToDevices) {
    if (GetParam().ambiente)
        ::setenv("COMLINKA_COM2", GetParam().ambiente, 1);
    else
        ::unsetenv("COMLINKA_COM2");
    char caminho[300];
    // The variable is removed right after resolving, so it cannot reach the other instances.
    comlinka::ResolveNomePorta(GetParam().nome, caminho, sizeof caminho);
    ::unsetenv("COMLINKA_COM2");
    // "ttyS-or-USB" is a marker, not a path: COM2 without a usable variable may resolve to either
    // /dev/ttyUSB1 or /dev/ttyS1.
    if (std::string(GetParam().esperado) == "ttyS-or-USB")
        EXPECT_TRUE(std::string(caminho) == "/dev/ttyUSB1" || std::string(caminho) == "/dev/ttyS1")
            << caminho;
    else
        EXPECT_STREQ(caminho, GetParam().esperado);
}

// COM0, COMX and a full path come back unchanged; only a COM name with a valid number is mapped.
INSTANTIATE_TEST_SUITE_P(Nomes, NomePorta,
                         ::testing::Values(CasoNome{"COM2", "/tmp/logger", "/tmp/logger"},
                                           CasoNome{"COM2", nullptr, "ttyS-or-USB"},
                                           CasoNome{"COM2", "", "ttyS-or-USB"},
                                           CasoNome{"/dev/pts/7", nullptr, "/dev/pts/7"},
                                           CasoNome{"COM0", nullptr, "COM0"},
                                           CasoNome{"COMX", nullptr, "COMX"}));

// A port name or a mapped device path that does not fit is refused as a port that cannot be
// opened: its first bytes may name another device.
TEST_F(Api, PortNameThatDoesNotFitIsRefusedNeverCut) {
    // The 5 bytes of "/dev/" plus 250 make 255. Given names are accepted up to 255 bytes, and a
    // COM2 mapping up to 271 (255 + 16); one byte more is refused in both cases.
    const std::string cabe = "/dev/" + std::string(250, 'p');  // 255 bytes and the NUL
    struct Caso {
        const char* nome;
        std::string porta;
        std::string com2;  // COMLINKA_COM2, when not empty
        bool aceita;
    } casos[] = {
        {"255 bytes", cabe, "", true},
        {"256 bytes", cabe + "x", "", false},
        {"315 bytes", cabe + std::string(60, 'x'), "", false},
        {"COM2 mapped to 271 bytes", "COM2", cabe + std::string(16, 'x'), true},
        {"COM2 mapped to 272 bytes", "COM2", cabe + std::string(17, 'x'), false},
    };
    for (const auto& c : casos) {
        if (c.com2.empty())
            ::unsetenv("COMLINKA_COM2");
        else
            ::setenv("COMLINKA_COM2", c.com2.c_str(), 1);
        // Cleared so that a refused case can show no open was ever tried.
        porta.caminhoAberto.clear();
        const uint8_t r = bInitNetwork(&janela, c.porta.c_str(), 4, 250, 0, COMLINKA_SEM_TIMER);
        uint32_t e = 0;
        bGetDllError(&e);
        if (c.aceita) {
            EXPECT_EQ(r, COMLINKA_OK) << c.nome;
            EXPECT_EQ(porta.caminhoAberto, c.com2.empty() ? c.porta : c.com2) << c.nome;
            // The accepted session is ended so the next case can start a new one.
            EncerraTicando();
        } else {
            EXPECT_EQ(r, COMLINKA_SEM_RECURSO) << c.nome;
            EXPECT_EQ(e, DLLERR_PORT_OPEN) << c.nome;
            EXPECT_TRUE(porta.caminhoAberto.empty()) << c.nome;
            EXPECT_FALSE(porta.aberta) << c.nome;
        }
    }
    ::unsetenv("COMLINKA_COM2");
}

// An empty port name resolves through COMLINKA_COM2, like "COM2".
TEST_F(Api, EmptyPortNameMeansCom2) {
    ::setenv("COMLINKA_COM2", "/dev/segunda", 1);
    EXPECT_EQ(bInitNetwork(&janela, "", 4, 250, 0, COMLINKA_SEM_TIMER), COMLINKA_OK);
    ::unsetenv("COMLINKA_COM2");
    EXPECT_EQ(porta.caminhoAberto, "/dev/segunda");
}

}  // namespace
}  // namespace teste
