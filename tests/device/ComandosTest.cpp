// The ten logger commands: the request bytes, their lengths and the word-count clamps.
#include <gtest/gtest.h>

#include <functional>

#include "FalsaComlinka.h"
#include "device/Logger.h"

namespace teste {
namespace {

using dativa::TDatalogger;
using dativa::TWordVector;

struct Caso {
    const char* nome;
    std::function<uint8_t(TDatalogger&)> comando;
    Bytes quadro;  // without the CRC
};

TWordVector Valores() {
    TWordVector v{};
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<uint16_t>(0x1100 * (i + 1) + i);
    return v;
}

// Address 0x01020304, the letter, the three parameter bytes.
Bytes Pedido(char letra, uint8_t p5, uint8_t p6, uint8_t p7, Bytes dados = {}) {
    Bytes b = {0x01, 0x02, 0x03, 0x04, static_cast<uint8_t>(letra), p5, p6, p7};
    for (uint8_t d : dados)
        b.push_back(d);  // (insert() trips a false bounds warning at -O2)
    return b;
}

Bytes PalavrasDeValores(int n) {
    Bytes b;
    const auto v = Valores();
    for (int i = 0; i < n; ++i) {
        b.push_back(static_cast<uint8_t>(v[i] >> 8));
        b.push_back(static_cast<uint8_t>(v[i] & 0xFF));
    }
    return b;
}

constexpr uint32_t A = 0x01020304;

TEST(Comandos, RequestBytesAndClamps) {
    const Caso casos[] = {
        {"status", [](auto& l) { return l.bReadE2PROMStatus(A, 0xBEEF); },
         Pedido('I', 0xBE, 0xEF, 0)},
        {"ext 1", [](auto& l) { return l.bReadExtE2PROM(A, 0x0102, 1); }, Pedido('J', 1, 2, 1)},
        {"ext 250", [](auto& l) { return l.bReadExtE2PROM(A, 250, 250); },
         Pedido('J', 0, 250, 250)},
        {"ext 0", [](auto& l) { return l.bReadExtE2PROM(A, 0, 0); }, Pedido('J', 0, 0, 250)},
        {"ext 251", [](auto& l) { return l.bReadExtE2PROM(A, 0, 251); }, Pedido('J', 0, 0, 250)},
        {"ram 16", [](auto& l) { return l.bReadRAM(A, 0xA0, 16); }, Pedido('R', 0, 0xA0, 16)},
        {"ram 20", [](auto& l) { return l.bReadRAM(A, 0xA0, 20); }, Pedido('R', 0, 0xA0, 16)},
        {"ram 0", [](auto& l) { return l.bReadRAM(A, 0xA0, 0); }, Pedido('R', 0, 0xA0, 16)},
        {"write ram", [](auto& l) { return l.bWriteRAM(A, 0xA2, 0x1234); },
         Pedido('S', 0, 0xA2, 1, {0x12, 0x34})},
        {"int 2", [](auto& l) { return l.bReadIntE2PROM(A, 16, 2); }, Pedido('P', 0, 16, 2)},
        {"int 20", [](auto& l) { return l.bReadIntE2PROM(A, 16, 20); }, Pedido('P', 0, 16, 16)},
        {"write int 3", [](auto& l) { return l.bWriteIntE2PROM(A, 0x0102, 3, Valores()); },
         Pedido('Q', 1, 2, 3, PalavrasDeValores(3))},
        {"write int 20", [](auto& l) { return l.bWriteIntE2PROM(A, 0, 20, Valores()); },
         Pedido('Q', 0, 0, 16, PalavrasDeValores(16))},
        {"write int 0", [](auto& l) { return l.bWriteIntE2PROM(A, 0, 0, Valores()); },
         Pedido('Q', 0, 0, 16, PalavrasDeValores(16))},
        {"bit on", [](auto& l) { return l.bWriteBitRAM(A, 0xAD, 8, true); },
         Pedido('B', 0xAD, 8, 1, {0, 1})},
        {"bit off", [](auto& l) { return l.bWriteBitRAM(A, 100, 2, false); },
         Pedido('B', 100, 2, 1, {0, 0})},
        {"discovery", [](auto& l) { return l.bDiscovery(A, 5); }, Pedido('D', 0, 5, 0)},
        {"connect FF", [](auto& l) { return l.bConnect(A, 0xFF); }, Pedido('C', 0, 0x3E, 0)},
        {"connect 41", [](auto& l) { return l.bConnect(A, 0x41); }, Pedido('C', 0, 0x00, 0)},
        {"polling", [](auto& l) { return l.bPolling(A); }, Pedido('E', 0, 0, 0)},
    };
    FalsaComlinka lib;
    TDatalogger logger{lib.Carregador()};
    ASSERT_TRUE(logger.AbreComunicacao("COM1", nullptr));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        lib.quadros.clear();
        EXPECT_EQ(c.comando(logger), COMLINKA_OK);
        ASSERT_EQ(lib.quadros.size(), 1u);
        EXPECT_EQ(lib.quadros[0], c.quadro);
    }
}

TEST(Comandos, AWriteOfThreeWordsIsFourteenBytes) {
    FalsaComlinka lib;
    TDatalogger logger{lib.Carregador()};
    ASSERT_TRUE(logger.AbreComunicacao("COM1", nullptr));
    logger.bWriteIntE2PROM(0, 0, 3, Valores());
    ASSERT_EQ(lib.quadros.size(), 1u);
    EXPECT_EQ(lib.quadros[0].size(), 14u);
}

TEST(Comandos, TheLibrarysCodeIsReturned) {
    FalsaComlinka lib;
    TDatalogger logger{lib.Carregador()};
    EXPECT_EQ(logger.bPolling(0), COMLINKA_BLOQUEADA);  // not started
    ASSERT_TRUE(logger.AbreComunicacao("COM1", nullptr));
    lib.resultadoEnvio = COMLINKA_ERRO_EXECUCAO;
    EXPECT_EQ(logger.bPolling(0), COMLINKA_ERRO_EXECUCAO);
}

}  // namespace
}  // namespace teste
