#include "DisposicaoJanelas.h"

#include <algorithm>

namespace dativa {
namespace {

// Cascade step and number of steps before the cascade starts again at the corner.
constexpr int kPasso = 20, kPassos = 4;
constexpr int kRecuo = kPasso * (kPassos - 1);
// The chart window's designed size with its frame: smaller, the axes' labels overlap.
constexpr int kLarguraMinima = 640, kAlturaMinima = 300;
// The chart's share of the group's height, in percent.
constexpr int kParteGrafico = 68;

// The group's place: the area less the room for the cascade, moved by this group's step.
Retangulo AreaDoGrupo(int largura, int altura, int abertas) {
    largura = std::max(largura, 2);
    altura = std::max(altura, 2);
    const bool cabe = largura - kRecuo >= kLarguraMinima &&
                      (altura - kRecuo) * kParteGrafico / 100 >= kAlturaMinima;
    if (!cabe) return {0, 0, largura, altura};
    const int recuo = kPasso * (std::max(abertas, 0) % kPassos);
    return {recuo, recuo, largura - kRecuo, altura - kRecuo};
}

}  // namespace

DisposicaoGrafico DispoeGrafico(int largura, int altura, int abertas) {
    const Retangulo a = AreaDoGrupo(largura, altura, abertas);
    const int alturaGrafico = a.altura * kParteGrafico / 100;
    const int metade = a.largura / 2;
    return {{a.x, a.y, a.largura, alturaGrafico},
            {a.x, a.y + alturaGrafico, metade, a.altura - alturaGrafico},
            {a.x + metade, a.y + alturaGrafico, a.largura - metade, a.altura - alturaGrafico}};
}

Retangulo DispoeJuncao(int largura, int altura, int abertas) {
    return AreaDoGrupo(largura, altura, abertas);
}

}  // namespace dativa
