// The files' fast writing of values and moments against the general formatting they replace:
// the same bytes for every input, the general path taking whatever the fast one declines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "Apoio.h"
#include "FormatoData.h"
#include "LeiturasArquivo.h"
#include "MomentosArquivo.h"
#include "NumeroEscalado.h"

namespace dativa {
namespace {

class EscritaLeiturasTest : public teste::ComFormato {};

std::string Geral(double valor, int casas, char separador) {
    std::string s;
    AnexaNumeroFixo(s, valor, casas, separador);
    return s;
}

std::optional<std::string> Escalado(double valor, int casas, char separador) {
    char texto[kMaxNumeroEscalado];
    const char* fim = EscreveNumeroEscalado(texto, valor, casas, separador);
    if (!fim) return std::nullopt;
    return std::string(static_cast<const char*>(texto), fim);
}

TEST_F(EscritaLeiturasTest, ScaledValuesAreWrittenOrLeftToTheGeneralRounding) {
    struct Caso {
        double valor;
        int casas;
        std::optional<std::string> esperado;
    };
    const Caso casos[] = {
        {37.02, 2, "37,02"},
        {0.07, 2, "0,07"},  // 7.000000000000001 once scaled
        {-5.5, 1, "-5,5"},
        {0, 2, "0,00"},
        {-0.0, 2, "0,00"},
        {100, 0, "100"},
        {0.5, 3, "0,500"},
        {-0.01, 2, "-0,01"},
        {99999999999.9999, 4, "99999999999,9999"},
        {1e-14, 14, "0,00000000000001"},
        {0.125, 2, std::nullopt},  // halfway: the general rounding goes away from zero
        {12.345, 2, std::nullopt},
        {1e15, 0, std::nullopt},
        {1e-20, 2, std::nullopt},
        {1, 15, std::nullopt},
        {1, -1, std::nullopt},
        {NAN, 2, std::nullopt},
        {-INFINITY, 2, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(Escalado(c.valor, c.casas, ','), c.esperado);
        if (c.esperado) {
            EXPECT_EQ(Geral(c.valor, c.casas, ','), *c.esperado);
        }
    }
}

// Whole numbers of the last decimal, and values a few units in the last place away from them
// or from the halfway point between two of them: whatever the fast path writes, the general
// rounding writes too.
TEST_F(EscritaLeiturasTest, ScaledValuesMatchTheGeneralRoundingNearEveryBoundary) {
    std::mt19937_64 gerador(27);
    for (int n = 0; n < 200000; ++n) {
        const int casas = static_cast<int>(gerador() % 15);
        const int digitos = 1 + static_cast<int>(gerador() % 17);
        const auto k =
            static_cast<int64_t>(gerador() % static_cast<uint64_t>(std::pow(10, digitos)));
        double valor =
            (static_cast<double>(k) + (gerador() % 4 == 0 ? 0.5 : 0.0)) / std::pow(10.0, casas);
        for (int passos = static_cast<int>(gerador() % 9) - 4; passos != 0;
             passos += passos > 0 ? -1 : 1)
            valor = std::nextafter(valor, passos > 0 ? INFINITY : -INFINITY);
        if (gerador() % 2) valor = -valor;
        const char separador = gerador() % 2 ? ',' : '.';
        if (const auto texto = Escalado(valor, casas, separador)) {
            ASSERT_EQ(*texto, Geral(valor, casas, separador))
                << std::hexfloat << valor << " casas " << casas;
        }
    }
}

TEST_F(EscritaLeiturasTest, MomentsAreWrittenAsTheGeneralFormatterWritesThem) {
    std::mt19937_64 gerador(1899);
    for (bool meiaNoiteSoData : {true, false}) {
        MomentosArquivo momentos;  // one writer across every moment, as a file's readings use it
        DataHora d = 45000;
        auto confere = [&](DataHora momento) {
            char texto[MomentosArquivo::kMaxTexto];
            const char* fim = momentos.Escreve(texto, momento, meiaNoiteSoData);
            std::string esperado;
            AnexaMomentoArquivo(esperado, momento, meiaNoiteSoData);
            ASSERT_EQ(std::string(static_cast<const char*>(texto), fim), esperado)
                << std::hexfloat << momento;
        };
        for (int n = 0; n < 50000; ++n) {
            // Mostly forward by whole seconds, sometimes by a day or back in time, sometimes a
            // hair before midnight where the rounding to the millisecond carries into the next day.
            switch (gerador() % 8) {
                case 0:
                    d = std::floor(d) + 1 - 0.4 / 86400000.0;
                    break;
                case 1:
                    d -= static_cast<double>(gerador() % 1000);
                    break;
                default:
                    d += static_cast<double>(gerador() % 7200) / 86400.0;
            }
            confere(d);
        }
        for (DataHora extremo : {-693594.0, -693593.0, 2958465.9999999, 2958466.0, 1e300, -0.0,
                                 static_cast<double>(NAN), 0.0})
            confere(extremo);
    }
}

// Readings whose values the fast path declines are written by the general rounding in place.
TEST_F(EscritaLeiturasTest, ReadingLinesMixBothPathsInOrder) {
    const std::vector<LEITURA> leituras = {
        {12.5, 0, 45000.5}, {0.125, 1e20, 45000}, {NAN, -3, 45001.25}, {-0.0, 2.675, 45002}};
    for (bool meiaNoiteSoData : {true, false}) {
        std::string esperado = "cabeça\r\n";
        for (const LEITURA& l : leituras) {
            for (const auto& [v, casas] : {std::pair{l.Valor1, 2}, std::pair{l.Valor2, 3}}) {
                AnexaNumeroFixo(esperado, v, casas, ',');
                esperado += "\r\n";
            }
            AnexaMomentoArquivo(esperado, l.Momento, meiaNoiteSoData);
            esperado += "\r\n";
        }
        std::string escrito = "cabeça\r\n";
        AnexaLeiturasArquivo(escrito, leituras, 2, 3, ',', meiaNoiteSoData);
        EXPECT_EQ(escrito, esperado);
    }
}

}  // namespace
}  // namespace dativa
