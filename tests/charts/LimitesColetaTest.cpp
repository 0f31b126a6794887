// What a collected document takes from the logger besides its readings: the active alarm
// thresholds as limits, and the logger's clock against the computer's.
#include <gtest/gtest.h>

#include "Apoio.h"
#include "LinhasResumo.h"
#include "MontaDocumento.h"

namespace dativa {
namespace {

using teste::Em;

// Adds no members of its own; each test gets whatever setup and teardown `teste::ComFormato`
// provides.
class LimitesColetaTest : public teste::ComFormato {};

// An alarm becomes a limit only when its active flag is set, and the raw value is scaled by the
// factor and decimals. For example, 250 at factor 1 with 1 decimal gives 25.0, and 1234 at factor
// 3 with 2 decimals gives 1234 × 3 / 100 = 37.02. A raw zero that is active still counts, so the
// flag decides, not the value. With no active alarm the origin is `Nenhuma`.
TEST_F(LimitesColetaTest, AlarmesAtivosViramLimites) {
    struct Caso {
        const char* nome;
        uint16_t superior;
        bool superiorAtivo;
        uint16_t inferior;
        bool inferiorAtivo;
        uint16_t fator;
        uint8_t casas;
        LimitesAlarme esperado;
        OrigemLimites origem;
    } casos[] = {
        {"both active", 250, true, 20, true, 1, 1, {25.0, 2.0}, OrigemLimites::Logger},
        {"upper only", 250, true, 20, false, 1, 1, {25.0, std::nullopt}, OrigemLimites::Logger},
        {"scale factor and decimals",
         1234,
         true,
         0,
         false,
         3,
         2,
         {37.02, std::nullopt},
         OrigemLimites::Logger},
        {"a threshold of zero is a limit",
         0,
         false,
         0,
         true,
         1,
         0,
         {std::nullopt, 0.0},
         OrigemLimites::Logger},
        {"none active", 250, false, 20, false, 1, 1, {}, OrigemLimites::Nenhuma},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDatalogger logger;
        logger.AlarmeSuperior = c.superior;
        logger.AlarmeSuperiorAtivo = c.superiorAtivo;
        logger.AlarmeInferior = c.inferior;
        logger.AlarmeInferiorAtivo = c.inferiorAtivo;
        logger.FatorEscala = c.fator;
        logger.CasasDecimais = c.casas;
        // The logger's data is read at a fixed moment, so the document's clock comparison does not
        // depend on when the test runs.
        const COLETA doc = MontaDocumento(DadosDoLogger(logger, Em(2026, 1, 5, 8, 0, 0)));
        // The alarms fill only the first channel's limits; the second channel's entry must stay
        // empty in every case.
        EXPECT_EQ(doc.Complemento.limites[0], c.esperado);
        EXPECT_EQ(doc.Complemento.limites[1], LimitesAlarme{});
        EXPECT_EQ(doc.Complemento.origem, c.origem);
    }
}

// The document keeps the logger's clock minus the computer's in seconds. A difference of 60 s
// gives no warning, while 75 s behind and 7200 s ahead both do.
TEST_F(LimitesColetaTest, RelogioDoLoggerContraOComputador) {
    struct Caso {
        const char* nome;
        int segundos;  // the logger's clock minus the computer's
        bool aviso;
    } casos[] = {
        {"in step", 0, false},
        {"a minute behind is still fine", -60, false},
        {"75 s behind", -75, true},
        {"two hours ahead", 7200, true},
    };
    const DataHora momento = Em(2026, 1, 5, 8, 0, 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDatalogger logger;
        // Casting a negative difference to `uint32_t` wraps it modulo 2^32, so adding it
        // subtracts. For -60, the logger clock ends up 60 s before the moment.
        logger.Relogio = DataParaSegundos(momento) + static_cast<uint32_t>(c.segundos);
        const COLETA doc = MontaDocumento(DadosDoLogger(logger, momento));
        EXPECT_EQ(doc.Complemento.diferencaRelogio, c.segundos);
        const auto aviso = AvisoRelogio(doc);
        EXPECT_EQ(aviso.has_value(), c.aviso);
        if (aviso) {
            // The warning text must show the signed difference followed by " s", such as "-75 s"
            // or "7200 s".
            EXPECT_NE(aviso->find(std::to_string(c.segundos) + " s"), std::string::npos) << *aviso;
        }
    }
}

}  // namespace
}  // namespace dativa
