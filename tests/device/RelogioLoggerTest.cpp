#include "RelogioLogger.h"

#include <gtest/gtest.h>

namespace dativa {
namespace {

// The computer's clock outside what the logger counts is refused, never clamped to an end.
TEST(RelogioLogger, OnlyTimesTheLoggerCanKeepAreWritten) {
    const DataHora segundo = 1.0 / 86400.0;
    const DataHora inicio = CodificaData(2000, 1, 1);
    const DataHora fim = inicio + 4294967295.0 * segundo;  // 07/02/2136 06:28:15
    const struct {
        const char* nome;
        DataHora d;
        std::optional<uint32_t> segundos;
    } casos[] = {
        {"a second before 2000", inicio - segundo, std::nullopt},
        {"the first second", inicio, 0u},
        {"02/01/2000 00:00:01", inicio + 86401 * segundo, 86401u},
        {"the last second", fim, UINT32_MAX},
        {"a second after it", fim + segundo, std::nullopt},
        {"1980", CodificaData(1980, 6, 1), std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(SegundosDoRelogio(c.d), c.segundos);
    }
}

// A clock read while the computer's went from `antes` to `depois`: right only when it cannot be
// more than the whole seconds' slack behind, however long the read took.
TEST(RelogioLogger, AClockBehindNeverLooksRightAfterASlowRead) {
    const DataHora segundo = 1.0 / 86400.0;
    const uint32_t t = 800000000;
    const DataHora inicio = SegundosParaData(t) + 0.3 * segundo;
    const struct {
        const char* nome;
        double duracao;  // of the read, seconds
        int64_t lido;    // the clock read, from t
        int64_t desvio;
    } casos[] = {
        {"prompt, right", 0.05, 0, 0},
        {"prompt, a second early in its count", 0.05, -1, 0},
        {"prompt, three seconds behind", 0.05, -3, -3},
        {"prompt, three seconds ahead", 0.05, 3, 3},
        {"slow, read at its start", 4.0, 0, -4},
        {"slow, read near its end", 4.0, 4, 0},
        {"slow, five seconds behind read at its end", 4.0, -1, -5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(
            DesvioRelogio(static_cast<uint32_t>(t + c.lido), inicio, inicio + c.duracao * segundo),
            c.desvio);
    }
}

}  // namespace
}  // namespace dativa
