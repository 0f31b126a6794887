/*
 * Checks the window layout for chart groups over several work-area sizes. Each layout from
 * DispoeGrafico places three rectangles: the chart, the list and the information panel. Every
 * rectangle must fit inside the area, and no two may overlap. On areas large enough for cascading,
 * the chart keeps at least 640 × 300 and each new window steps 20 px right and down, returning to
 * x = 0 every fourth. On a smaller area the chart takes the full width instead. DispoeJuncao is
 * checked against the same bounds.
 */
#include "DisposicaoJanelas.h"

#include <gtest/gtest.h>

#include <string>

namespace dativa {
namespace {

// Strict comparisons mean rectangles sharing only an edge do not overlap: a at x 0 width 100 and b
// at x 100 give 100 < 100 false.
bool Sobrepoe(const Retangulo& a, const Retangulo& b) {
    return a.x < b.x + b.largura && b.x < a.x + a.largura && a.y < b.y + b.altura &&
           b.y < a.y + a.altura;
}

bool Dentro(const Retangulo& r, int largura, int altura) {
    return r.x >= 0 && r.y >= 0 && r.x + r.largura <= largura && r.y + r.altura <= altura;
}

// Work areas of main windows from 800 x 600 up to a large screen, and a window made smaller.
TEST(DisposicaoJanelas, ChartGroupsAreReadableApartAndCascaded) {
    struct Caso {
        int largura, altura;
        bool cascata;
    };
    const Caso casos[] = {
        {800, 510, true}, {1280, 900, true}, {1920, 1000, true}, {600, 400, false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.largura) + "x" + std::to_string(k.altura));
        Retangulo anterior;
        for (int abertas = 0; abertas < 5; ++abertas) {
            const DisposicaoGrafico d = DispoeGrafico(k.largura, k.altura, abertas);
            for (const Retangulo& r : {d.grafico, d.lista, d.informacoes})
                EXPECT_TRUE(Dentro(r, k.largura, k.altura));
            EXPECT_FALSE(Sobrepoe(d.grafico, d.lista));
            EXPECT_FALSE(Sobrepoe(d.grafico, d.informacoes));
            EXPECT_FALSE(Sobrepoe(d.lista, d.informacoes));
            if (k.cascata) {
                // The chart keeps at least its designed size, with the frame.
                EXPECT_GE(d.grafico.largura, 640);
                EXPECT_GE(d.grafico.altura, 300);
                // Windows 0 and 4 restart the cascade at x 0; windows 1 to 3 step from the
                // previous one. The default anterior is never compared, since window 0 takes the
                // else branch.
                if (abertas % 4 != 0) {
                    EXPECT_EQ(d.grafico.x, anterior.x + 20);
                    EXPECT_EQ(d.grafico.y, anterior.y + 20);
                } else {
                    EXPECT_EQ(d.grafico.x, 0);
                }
            } else {
                EXPECT_EQ(d.grafico.largura, k.largura);
            }
            anterior = d.grafico;
        }
        const Retangulo juncao = DispoeJuncao(k.largura, k.altura, 1);
        EXPECT_TRUE(Dentro(juncao, k.largura, k.altura));
        // The joined window follows the same minimum width as a chart: 640 when cascading,
        // otherwise the whole area.
        EXPECT_GE(juncao.largura, k.cascata ? 640 : k.largura);
    }
}

}  // namespace
}  // namespace dativa
