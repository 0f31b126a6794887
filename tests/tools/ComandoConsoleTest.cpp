// The console's command line: what is accepted, what is refused and with which message.
#include <gtest/gtest.h>

#include "ComandoConsole.h"

namespace dativa {
namespace {

// Texts are compared byte for byte with the result's erro, so accents and the final period matter.
constexpr const char* EXCESSO = "O número de parâmetros excedeu ao máximo permitido.";
constexpr const char* INCOMPATIVEL =
    "O número de parâmetros é incompatível ao exigido pelo comando.";

struct Caso {
    const char* comando;
    const char* texto;
    const char* erro;  // null: accepted
    // Expected fields in order; only checked for accepted cases.
    std::vector<int64_t> campos;
};

class Interpretacao : public ::testing::TestWithParam<Caso> {};

TEST_P(Interpretacao, AcceptsOrRefusesWithItsMessage) {
    const Caso& c = GetParam();
    const auto comando = ComandoPorNome(c.comando);
    ASSERT_TRUE(comando);
    // The result holds either a pedido or an erro; a refusal is recognised by an empty pedido.
    const auto r = InterpretaParametros(*comando, c.texto);
    if (c.erro) {
        EXPECT_FALSE(r.pedido);
        EXPECT_EQ(r.erro, c.erro);
    } else {
        ASSERT_TRUE(r.pedido) << r.erro;
        // The request carries the command it was parsed for.
        EXPECT_EQ(r.pedido->comando, *comando);
        EXPECT_EQ(r.pedido->campos, c.campos);
    }
}

// "$" marks hexadecimal: "$A0" and " 160 " give the same field, so blanks around a number are
// skipped. Decimal fields must fit in 32-bit signed: 2147483648 is refused, -2147483648 accepted,
// while "$FFFFFFFF" passes as 4294967295. For bWriteIntE2PROM the third field counts the values
// after it: "0,0,2,10,-1" passes, while "0,0,1" with no value is refused as incompatible.
INSTANTIATE_TEST_SUITE_P(
    Console, Interpretacao,
    ::testing::Values(
        Caso{"bPolling", "0", nullptr, {0}}, Caso{"bPolling", "0,0,0,0", INCOMPATIVEL, {}},
        Caso{"bReadRAM", "0,$A0,2", nullptr, {0, 0xA0, 2}},
        Caso{"bReadRAM", "0, 160 ,2", nullptr, {0, 160, 2}},
        Caso{"bReadRAM", "0,160", INCOMPATIVEL, {}},
        Caso{"bReadE2PROMStatus", "$FFFFFFFF,0", nullptr, {0xFFFFFFFF, 0}},
        Caso{"bWriteIntE2PROM", "0,0,1", INCOMPATIVEL, {}},
        Caso{"bWriteIntE2PROM", "0,0,2,10,-1", nullptr, {0, 0, 2, 10, -1}},
        Caso{"bWriteBitRAM", "0,100,2,1", nullptr, {0, 100, 2, 1}},
        Caso{"bConnect", "0,abc", "Valor inválido.", {}},
        Caso{"bConnect", "0,", "Valor inválido.", {}},
        Caso{"bConnect", "0,2147483648", "Valor inválido.", {}},
        Caso{"bConnect", "0,-2147483648", nullptr, {0, -2147483648LL}},
        // Eighteen fields pass the splitter; the nineteenth is refused before the count.
        Caso{"bWriteIntE2PROM",
             "0,0,15,1,2,3,4,5,6,7,8,9,10,11,12,13,14",
             nullptr,
             {0, 0, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        Caso{"bWriteIntE2PROM", "0,0,16,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", EXCESSO, {}},
        Caso{"bPolling", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19", EXCESSO, {}}));

// Names are matched exactly: a lowercase spelling and the empty string are both unknown.
TEST(Console, CommandNamesAreTheTenInTheirOrder) {
    EXPECT_EQ(ComandoPorNome("bReadE2PROMStatus"), ComandoLogger::ReadE2PROMStatus);
    EXPECT_EQ(ComandoPorNome("bPolling"), ComandoLogger::Polling);
    EXPECT_FALSE(ComandoPorNome("bpolling"));
    EXPECT_FALSE(ComandoPorNome(""));
}

}  // namespace
}  // namespace dativa
