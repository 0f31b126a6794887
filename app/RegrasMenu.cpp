/*
 * Derives the main window's enabled commands from counts of its children and the active child's
 * kind. Also derives the save dialog's proposed file name from a chart caption.
 */
#include "RegrasMenu.h"

#include "Textos.h"

namespace dativa {

ComandosHabilitados RegrasMenu(const SituacaoJanelas& s) {
    const bool G = s.graficos > 0;
    const bool J = s.ativo == TipoFilho::Juncao;
    const bool D = s.ativo == TipoFilho::Lista || s.ativo == TipoFilho::Informacoes;
    const bool C = G && !J;
    ComandosHabilitados h;
    // For one chart open and a data list active, G, C and D hold: save and export are on, copy is
    // off, and junction stays off because it needs two charts.
    h.salvar = h.imprimir = h.zoom = G || J;
    h.exportar = h.grafico = h.dados = h.parametrosGerais = h.faixaZoom = C;
    h.propriedadesGrafico = G;
    h.copiar = (G || J) && !D;
    h.formula = C && s.formulaDisponivel;
    h.juncao = s.graficos >= 2;
    h.janelas = s.filhos > 0;
    return h;
}

std::string NomeParaSalvar(const std::string& legendaGrafico) {
    constexpr int kSufixoGrafico = 166;  // " - Gráfico"
    std::string nome = legendaGrafico;
    const std::string& sufixo = Texto(kSufixoGrafico);
    // The suffix is removed once and only at the very end of the caption.
    if (nome.size() >= sufixo.size() &&
        nome.compare(nome.size() - sufixo.size(), sufixo.size(), sufixo) == 0)
        nome.erase(nome.size() - sufixo.size());
    for (char& c : nome)
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    return nome;
}

}  // namespace dativa
