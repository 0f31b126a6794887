// The chart window as the main window opens it, for the chart benchmarks: an MDI area of its
// own, and a chart shown at its size before its document is set.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

#include "Coleta.h"
#include "RegistroGraficos.h"
#include "TFormGrafico.h"

namespace dativa::bancada {

struct Janelas {
    QMdiArea mdi;
    RegistroGraficos registro{&mdi};
    Janelas() {
        mdi.resize(1280, 800);
        mdi.show();
    }
};

// The chart of `documento`, opened as from the file "ano.dtv", with its list and information.
inline TFormGrafico* AbreGrafico(Janelas& janelas, COLETA documento) {
    auto* grafico = new TFormGrafico(janelas.registro);
    janelas.mdi.addSubWindow(grafico)->resize(1024, 600);
    grafico->parentWidget()->show();
    grafico->Seta_Aquisicao(std::move(documento));
    grafico->Seta_Modo_Arq(true);
    grafico->AbreChildren("ano.dtv");
    return grafico;
}

}  // namespace dativa::bancada
