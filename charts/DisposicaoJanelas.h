// Where a new chart window and its list and information windows open inside the main window's
// work area, and where a new junction window opens: readable at once, none covering another of
// its group. The chart runs across the top at its designed size or larger, the list and the
// information share the space below it; each further group is cascaded down and right by one
// step, four steps round. Areas too small for the cascade get the whole area, uncascaded.
#pragma once

namespace dativa {

struct Retangulo {
    int x = 0, y = 0, largura = 0, altura = 0;
    bool operator==(const Retangulo&) const = default;
};

struct DisposicaoGrafico {
    Retangulo grafico, lista, informacoes;
};

// `largura` x `altura`: the work area; `abertas`: how many windows of the kind are open already.
DisposicaoGrafico DispoeGrafico(int largura, int altura, int abertas);
Retangulo DispoeJuncao(int largura, int altura, int abertas);

}  // namespace dativa
