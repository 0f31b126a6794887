// Which file, view and window commands of the main window are enabled, from what the window
// holds: the rules the main window applies whenever its active child changes.
#pragma once

#include <string>

namespace dativa {

enum class TipoFilho { Nenhum, Grafico, Lista, Informacoes, Juncao };

// MDI children say what they are through this dynamic property of their widget, holding a
// `TipoFilho` as int; a child without it counts as `TipoFilho::Nenhum`.
inline constexpr const char* kPropriedadeTipoFilho = "tipoFilho";

struct SituacaoJanelas {
    int graficos = 0;  // chart windows among the children, active or not
    int filhos = 0;    // children of any kind
    TipoFilho ativo = TipoFilho::Nenhum;
    bool formulaDisponivel = false;
};

struct ComandosHabilitados {
    bool salvar = false, imprimir = false, zoom = false;  // zoom in, out and undo
    bool exportar = false, grafico = false, dados = false, parametrosGerais = false,
         faixaZoom = false;
    bool propriedadesGrafico = false;  // the submenu
    bool copiar = false;
    bool formula = false;
    bool juncao = false;
    bool janelas = false;  // cascade, tile, arrange, restore, minimise, close all
};

ComandosHabilitados RegrasMenu(const SituacaoJanelas& s);

// The file name a chart's save dialog proposes: its caption without the " - Gráfico" suffix
// (the text table's), each character a file name cannot hold replaced by "_".
std::string NomeParaSalvar(const std::string& legendaGrafico);

}  // namespace dativa
