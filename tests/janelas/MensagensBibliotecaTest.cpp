// The library's window messages turned into log lines, without a library behind them.
#include <gtest/gtest.h>

#include "MensagensBiblioteca.h"
#include "RegistroQuadro.h"
#include "device/Logger.h"

namespace {

using dativa::EventoBiblioteca;
using dativa::MensagensBiblioteca;

// A record of kind `tipo` with n frame bytes, as the library lays it out.
std::vector<uint8_t> Registro(uint8_t tipo, unsigned n) {
    // The first two bytes hold n + 1 high byte first (the frame bytes plus the kind byte), then
    // the kind, the frame filled with 0xAB, and a four-byte stamp; n = 5 gives {0, 6, tipo, five
    // 0xAB, 0x10, 0, 0, 0}, ten bytes, and n = 1000 gives 1007.
    std::vector<uint8_t> r = {static_cast<uint8_t>((n + 1) >> 8), static_cast<uint8_t>(n + 1),
                              tipo};
    r.insert(r.end(), n, 0xAB);
    r.insert(r.end(), {0x10, 0, 0, 0});
    return r;
}

// Each of the three functions finds nothing, so the logger is built with no library loaded and
// only the message translation is exercised.
dativa::CarregadorComlinka SemBiblioteca() {
    return {[]() -> void* { return nullptr; }, [](void*, const char*) -> void* { return nullptr; },
            [](void*) {}};
}

class Mensagens : public ::testing::Test {
protected:
    dativa::TDatalogger logger{SemBiblioteca()};
    MensagensBiblioteca m{logger};

    // Wraps number, parameter and record in one event and returns whether AppMessage accepted it.
    bool Trata(uint32_t numero, uintptr_t w = 0, std::vector<uint8_t> r = {}) {
        return m.AppMessage(EventoBiblioteca(numero, w, std::move(r)));
    }
};

TEST_F(Mensagens, AnswerErrorsAndTimeOutsAreNamedAndTracedOnlyInDebugMode) {
    EXPECT_TRUE(Trata(MSG_FRAME_RECEIVED, 0, Registro(FRAMELOG_ANSWER_ERROR, 0)));
    EXPECT_TRUE(Trata(MSG_FRAME_RECEIVED, 0, Registro(FRAMELOG_TIMEOUT, 0)));
    // A kind outside the named ones, here 9, is still accepted and is written like a time out, as
    // the third expected line shows.
    EXPECT_TRUE(Trata(MSG_FRAME_RECEIVED, 0, Registro(9, 0)));
    const QStringList esperado = {QStringLiteral("rTS: Resposta recebida com erro."),
                                  QStringLiteral("rTS: Time out na espera pela resposta."),
                                  QStringLiteral("rTS: Time out na espera pela resposta.")};
    EXPECT_EQ(m.LinhasQuadros(), esperado);
    EXPECT_TRUE(m.ListaTrace().isEmpty());
    m.DefineModoDebug(true);
    Trata(MSG_FRAME_RECEIVED, 0, Registro(FRAMELOG_TIMEOUT, 0));
    EXPECT_EQ(m.ListaTrace(), QStringList{esperado[1]});
}

TEST_F(Mensagens, StepsAndConnectionEventsGoToTheirLogs) {
    m.DefineModoDebug(true);
    EXPECT_TRUE(Trata(MSG_STEP, 42));
    EXPECT_TRUE(Trata(MSG_DEVICE_CONNECTED));
    EXPECT_TRUE(Trata(MSG_DEVICE_DISCONNECTED));
    // A number the class does not handle is refused, and no line is added.
    EXPECT_FALSE(Trata(3026));
    EXPECT_EQ(m.LinhasQuadros(), QStringList{QStringLiteral("Passo: 42")});
    EXPECT_TRUE(m.ListaTrace().isEmpty());  // steps are not traced
    EXPECT_EQ(m.LinhasParametros(), (QStringList{QStringLiteral("Tessel conectado à rede."),
                                                 QStringLiteral("Tessel desconectado da rede.")}));
}

TEST_F(Mensagens, FullLogsStartAgainBeforeTheNextLine) {
    for (int i = 0; i < 1000; ++i)
        Trata(MSG_STEP, i);
    EXPECT_EQ(m.LinhasQuadros().size(), 1000);
    // The 1001st line empties the frame log first, so only the new line is left.
    Trata(MSG_STEP, 1000);
    EXPECT_EQ(m.LinhasQuadros(), QStringList{QStringLiteral("Passo: 1000")});

    for (int i = 0; i < 500; ++i)
        Trata(MSG_DEVICE_CONNECTED);
    EXPECT_EQ(m.LinhasParametros().size(), 500);
    Trata(MSG_DEVICE_DISCONNECTED);
    EXPECT_EQ(m.LinhasParametros(), QStringList{QStringLiteral("Tessel desconectado da rede.")});
}

TEST_F(Mensagens, TraceKeepsTheLatestLinesWithinItsRoom) {
    m.DefineModoDebug(true);
    // Five lines past the limit leave the trace at its limit instead of emptying it as the other
    // logs do.
    for (int i = 0; i < MensagensBiblioteca::kMaxLinhasTrace + 5; ++i)
        Trata(MSG_FRAME_RECEIVED, 0, Registro(FRAMELOG_ANSWER_ERROR, 0));
    EXPECT_EQ(m.ListaTrace().size(), MensagensBiblioteca::kMaxLinhasTrace);
}

TEST(CopiaRegistro, CopiesCountKindFrameAndStampAndRefusesImpossibleCounts) {
    EXPECT_EQ(dativa::CopiaRegistro(Registro(FRAMELOG_SENT, 5).data()), Registro(FRAMELOG_SENT, 5));
    EXPECT_EQ(dativa::CopiaRegistro(Registro(FRAMELOG_SENT, 1000).data()).size(), 1007u);
    // A count of zero cannot even hold the kind byte, so the copy is empty.
    const uint8_t zero[7] = {0, 0, 0};
    EXPECT_TRUE(dativa::CopiaRegistro(zero).empty());
    // A count of 0x03EA is 1002, meaning 1001 frame bytes: one more than the 1000 that are
    // accepted.
    const uint8_t grande[7] = {0x03, 0xEA, 0};  // 1001 bytes
    EXPECT_TRUE(dativa::CopiaRegistro(grande).empty());
    EXPECT_TRUE(dativa::CopiaRegistro(nullptr).empty());
}

}  // namespace
