// The serial receive engine on its own (link engine switched off): where answers end, what
// the rings hold, and which rate a speed mask selects.
#include <cstdio>
#include <string>

#include "Bancada.h"
#include "Crc16.h"
#include "Serial.h"

namespace teste {
namespace {

namespace serial = comlinka::serial;

class Recepcao : public Bancada {
protected:
    void SetUp() override {
        Bancada::SetUp();
        ASSERT_EQ(Inicia(COMLINKA_SEM_ENLACE), COMLINKA_OK);
    }
    void Escreve() {
        static const uint8_t pedido[] = {1, 2, 3};
        // The engine must accept the write (return 0); otherwise the test stops here.
        ASSERT_EQ(serial::IniciaEscrita(pedido, sizeof pedido), 0);
    }
    // Ticks until the engine reports an outcome; returns it and the ticks it took.
    std::pair<serial::Resultado, int> Evento(int limite = 1000) {
        serial::Resultado r{};
        // Counting starts at 1, so the count returned includes the tick that produced the event.
        // Reaching the limit gives PENDENTE with -1.
        for (int i = 1; i <= limite; ++i) {
            Tick();
            if (serial::TomaEvento(r)) return {r, i};
        }
        return {serial::PENDENTE, -1};
    }
};

TEST_F(Recepcao, SilenceAfterTheWriteEndsWithNoAnswerAfterTheTimeout) {
    Escreve();
    const auto [resultado, ticks] = Evento();
    EXPECT_EQ(resultado, serial::SEM_RESPOSTA);
    EXPECT_EQ(ticks, 25);  // 250 ms at 10 ms ticks
}

TEST_F(Recepcao, ShortTimeoutIsRaisedToTwentyTicks) {
    // SetUp has already started the library, so it is reset before starting again with other
    // settings.
    comlinka::ReiniciaBiblioteca();
    // With the shorter setting the engine still waits 20 ticks, not fewer.
    ASSERT_EQ(Inicia(COMLINKA_SEM_ENLACE, 100, 0), COMLINKA_OK);
    Escreve();
    EXPECT_EQ(Evento().second, 20);
}

TEST_F(Recepcao, AnswerAfterTheTimeoutStillMakesAFrame) {
    Escreve();
    ASSERT_EQ(Evento().first, serial::SEM_RESPOSTA);
    // No new write is made: the engine keeps listening after SEM_RESPOSTA and turns late bytes
    // into a frame.
    porta.Chega(relogio + 100, {0xAA, 0xBB});
    const auto [resultado, ticks] = Evento();
    EXPECT_EQ(resultado, serial::RECEBIDO);
    ASSERT_EQ(janela.Recebidos().size(), 1u);
    EXPECT_EQ(janela.Recebidos()[0], (Bytes{0xAA, 0xBB}));
}

TEST_F(Recepcao, LongAnswerInOneTickIsCountedWholeAndEndsThreeSilentTicksLater) {
    Escreve();
    // All 600 bytes are read in the first tick. Three silent ticks then close the frame, which is
    // why the event comes on tick 4.
    porta.Chega(relogio + 5, Bytes(600, 0x3C));
    const auto [resultado, ticks] = Evento();
    EXPECT_EQ(resultado, serial::RECEBIDO);
    EXPECT_EQ(ticks, 1 + 3);
    ASSERT_EQ(janela.Recebidos().size(), 1u);
    EXPECT_EQ(janela.Recebidos()[0].size(), 600u);
}

TEST_F(Recepcao, BytesBeyondTheBufferStartTheNextFrame) {
    Escreve();
    // A frame holds at most 1000 bytes. The 200 bytes left over stay queued in the port and become
    // the next frame.
    porta.Chega(relogio + 5, Bytes(1200, 0x11));
    ASSERT_EQ(Evento().first, serial::RECEBIDO);
    ASSERT_EQ(Evento().first, serial::RECEBIDO);
    const auto recebidos = janela.Recebidos();
    ASSERT_EQ(recebidos.size(), 2u);
    EXPECT_EQ(recebidos[0].size(), 1000u);
    EXPECT_EQ(recebidos[1].size(), 200u);
}

TEST_F(Recepcao, RecordHoldsCountKindBytesAndTime) {
    Escreve();
    porta.Chega(relogio + 5, {0x10, 0x20, 0x30});
    Evento();
    ASSERT_EQ(janela.mensagens.size(), 1u);
    const Mensagem& m = janela.mensagens[0];
    // In the record, byte 0 is zero, byte 1 is the byte count plus one, and byte 2 is the kind.
    // The data follows from byte 3.
    const uint8_t* r = m.registro;
    EXPECT_EQ(m.numero, static_cast<uint32_t>(MSG_FRAME_RECEIVED));
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[1], 4);  // n + 1
    EXPECT_EQ(r[2], FRAMELOG_RECEIVED);
    EXPECT_EQ(m.bytes, (Bytes{0x10, 0x20, 0x30}));
    // The time stamp is the clock when the event was taken.
    EXPECT_EQ(m.instante, relogio);
}

TEST_F(Recepcao, FiftyFirstFrameReusesTheSlotOfTheFirst) {
    std::vector<const uint8_t*> slots;
    // No write precedes these frames; the engine delivers unsolicited bytes too. With 50 record
    // slots, the 51st frame reuses the first, and its byte 3 holds the value 50 it carried.
    for (int i = 0; i < 51; ++i) {
        porta.Chega(relogio + 5, {static_cast<uint8_t>(i)});
        ASSERT_EQ(Evento().first, serial::RECEBIDO);
        slots.push_back(janela.mensagens.back().registro);
    }
    EXPECT_EQ(slots[50], slots[0]);
    EXPECT_NE(slots[49], slots[0]);
    EXPECT_EQ(slots[50][3], 50);
}

TEST_F(Recepcao, LineErrorMarksTheFrameWhichIsStillDelivered) {
    Escreve();
    // The error travels with these bytes and reaches the engine through ErrosLinha when Le reads
    // them.
    porta.Chega(relogio + 5, {0x01, 0x02}, comlinka::ERRO_ENQUADRAMENTO);
    EXPECT_EQ(Evento().first, serial::RECEBIDO_COM_ERRO);
    EXPECT_EQ(janela.Recebidos().size(), 1u);
    uint32_t erros = 0;
    // A line error is reported as DLLERR_IO.
    bGetDllError(&erros);
    EXPECT_EQ(erros, static_cast<uint32_t>(DLLERR_IO));
    // The error belonged to that frame only.
    Escreve();
    porta.Chega(relogio + 5, {0x03});
    EXPECT_EQ(Evento().first, serial::RECEBIDO);
}

TEST_F(Recepcao, BytesReadBeforeThePortFailsAreStillDelivered) {
    Escreve();
    porta.Chega(relogio + 5, {0x01, 0x02, 0x03});
    // The bytes are read before the failure is injected. On the next tick Le returns -1, the frame
    // is delivered, and the port ends Closed.
    Tick(1);
    porta.falhaLeitura = true;
    const auto [resultado, ticks] = Evento();
    EXPECT_EQ(resultado, serial::RECEBIDO);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(janela.Recebidos().size(), 1u);
    EXPECT_TRUE(serial::PortaFalhou());
    EXPECT_EQ(serial::Estado(), serial::Closed);
}

struct CasoVelocidade {
    uint8_t mascara;
    uint32_t baud;
};
class Velocidade : public ::testing::TestWithParam<CasoVelocidade> {};

// Per the table, the highest set bit among bits 0 to 6 picks the rate. Bits 2 to 5 give 19200 to
// 115200; bits 0, 1 or 6, or no bit, give 9600. Bit 7 does not count: 0x96 gives 57600 from bit 4.
TEST_P(Velocidade, HighestBitPicksTheRate) {
    EXPECT_EQ(serial::BaudDaMascara(GetParam().mascara), GetParam().baud);
}

INSTANTIATE_TEST_SUITE_P(Mascaras, Velocidade,
                         ::testing::Values(CasoVelocidade{0x00, 9600}, CasoVelocidade{0x01, 9600},
                                           CasoVelocidade{0x02, 9600}, CasoVelocidade{0x04, 19200},
                                           CasoVelocidade{0x08, 38400}, CasoVelocidade{0x10, 57600},
                                           CasoVelocidade{0x20, 115200},
                                           CasoVelocidade{0x3E, 115200}, CasoVelocidade{0x40, 9600},
                                           CasoVelocidade{0x7F, 9600}, CasoVelocidade{0x96, 57600}),
                         [](const auto& info) {
                             char nome[16];
                             // Names each instance after its mask in hex, for example x3E.
                             std::snprintf(nome, sizeof nome, "x%02X", info.param.mascara);
                             return std::string(nome);
                         });

}  // namespace
}  // namespace teste

namespace teste {
namespace {

TEST(Crc, MatchesTheLinkCheckValues) {
    const uint8_t texto[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(comlinka::Crc16(texto, sizeof texto), 0x6F91);
    // An empty input returns the initial register value, 0xFFFF.
    EXPECT_EQ(comlinka::Crc16(texto, 0), 0xFFFF);
    const Bytes q = ComCrc({0xFF, 0xFF, 0xFF, 0xFF, 0x44, 0x00, 0x00, 0x00});
    EXPECT_TRUE(comlinka::CrcConfere(q.data(), q.size()));
    Bytes estragado = q;
    // Flipping one body bit is enough to make the check fail.
    estragado[5] ^= 0x01;
    EXPECT_FALSE(comlinka::CrcConfere(estragado.data(), estragado.size()));
}

}  // namespace
}  // namespace teste
