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

}  // namespace
}  // namespace dativa
