// The download's progress: the time left from the pace of the blocks read so far.
#include "ProgressoColeta.h"

#include <gtest/gtest.h>

namespace teste {
namespace {

using dativa::EstimativaColeta;
using std::chrono::seconds;

TEST(ProgressoColeta, TheTimeLeftFollowsThePaceSinceTheFirstBlockSeen) {
    const EstimativaColeta::Instante t0{};
    struct Caso {
        int segundo;
        uint32_t lidos;
        std::optional<double> restante;
    };
    EstimativaColeta e;
    // Ten blocks; the status answer took long (waking the logger), the blocks 2 s each.
    for (const Caso& c : {Caso{0, 1, std::nullopt}, Caso{1, 1, std::nullopt}, Caso{2, 2, 16.0},
                          Caso{6, 4, 12.0}, Caso{19, 10, 0.0}}) {
        SCOPED_TRACE(c.segundo);
        EXPECT_EQ(e.Restante(c.lidos, 10, t0 + seconds(c.segundo)), c.restante);
    }
    // A new download starts afresh, whether told or seen by its counts going back.
    EXPECT_EQ(e.Restante(1, 10, t0 + seconds(30)), std::nullopt);
    EXPECT_EQ(e.Restante(2, 10, t0 + seconds(31)), 8.0);
    e.Reinicia();
    EXPECT_EQ(e.Restante(2, 10, t0 + seconds(40)), std::nullopt);
}

TEST(ProgressoColeta, TextsShowBlocksReadingsAndTheTimeLeft) {
    EXPECT_EQ(dativa::TextoBlocosLidos(3, 65, 1200), "Bloco 3 de 65, 1200 aquisições");
    struct Caso {
        std::optional<double> segundos;
        const char* texto;
    };
    for (const Caso& c : {Caso{std::nullopt, "Tempo restante: calculando"},
                          Caso{85.2, "Tempo restante: 1min 26s"}, Caso{0.3, "Tempo restante: 1s"},
                          Caso{3600, "Tempo restante: 1h"}, Caso{0, "Tempo restante: 0s"}})
        EXPECT_EQ(dativa::TextoTempoRestante(c.segundos), c.texto);
}

}  // namespace
}  // namespace teste
