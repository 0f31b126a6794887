// The main window's enabling rules and the proposed save name.
#include <gtest/gtest.h>

#include "RegrasMenu.h"

namespace dativa {
namespace {

// One table row: nome labels the instantiated test and failure output, situacao is what RegrasMenu
// is given, and esperado is the full set of flags it must return.
struct Caso {
    const char* nome;
    SituacaoJanelas situacao;
    ComandosHabilitados esperado;
};

// Every command is on, and only formula and juncao are left to the caller. One chart with formulas
// is Tudo(true, false), and two charts are Tudo(true, true).
ComandosHabilitados Tudo(bool formula, bool juncao) {
    ComandosHabilitados h;
    h.salvar = h.imprimir = h.zoom = h.exportar = h.grafico = h.dados = h.parametrosGerais =
        h.faixaZoom = h.propriedadesGrafico = h.copiar = h.janelas = true;
    h.formula = formula;
    h.juncao = juncao;
    return h;
}

// Starts from a default ComandosHabilitados, the same value the sem_filhos row expects when no
// child window is open, and turns on only these five commands.
ComandosHabilitados SoJuncao() {
    ComandosHabilitados h;
    h.salvar = h.imprimir = h.zoom = h.copiar = h.janelas = true;
    return h;
}

// A list or information window gets what a chart with formulas gets, except copying.
ComandosHabilitados ListaAtiva() {
    ComandosHabilitados h = Tudo(true, false);
    h.copiar = false;
    return h;
}

// Googletest finds this overload by name, so a failing row prints its nome instead of the struct's
// raw bytes.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class Regras : public ::testing::TestWithParam<Caso> {};

// Each field is checked on its own, so a failure names the exact command that differs.
TEST_P(Regras, EnableExactlyWhatTheWindowsAllow) {
    const ComandosHabilitados h = RegrasMenu(GetParam().situacao);
    const ComandosHabilitados& e = GetParam().esperado;
    EXPECT_EQ(h.salvar, e.salvar);
    EXPECT_EQ(h.imprimir, e.imprimir);
    EXPECT_EQ(h.zoom, e.zoom);
    EXPECT_EQ(h.exportar, e.exportar);
    EXPECT_EQ(h.grafico, e.grafico);
    EXPECT_EQ(h.dados, e.dados);
    EXPECT_EQ(h.parametrosGerais, e.parametrosGerais);
    EXPECT_EQ(h.faixaZoom, e.faixaZoom);
    EXPECT_EQ(h.propriedadesGrafico, e.propriedadesGrafico);
    EXPECT_EQ(h.copiar, e.copiar);
    EXPECT_EQ(h.formula, e.formula);
    EXPECT_EQ(h.juncao, e.juncao);
    EXPECT_EQ(h.janelas, e.janelas);
}

// The lambda makes each row's nome the test's name suffix, so every nome must be distinct and
// usable as an identifier.
INSTANTIATE_TEST_SUITE_P(
    Janelas, Regras,
    ::testing::Values(
        Caso{"sem_filhos", {0, 0, TipoFilho::Nenhum, true}, ComandosHabilitados{}},
        Caso{"um_grafico", {1, 3, TipoFilho::Grafico, true}, Tudo(true, false)},
        Caso{"um_grafico_sem_formulas", {1, 3, TipoFilho::Grafico, false}, Tudo(false, false)},
        Caso{"dois_graficos", {2, 6, TipoFilho::Grafico, true}, Tudo(true, true)},
        Caso{"so_juncao", {0, 1, TipoFilho::Juncao, true}, SoJuncao()},
        Caso{"lista_ativa", {1, 3, TipoFilho::Lista, true}, ListaAtiva()},
        Caso{"informacoes_ativas", {1, 3, TipoFilho::Informacoes, true}, ListaAtiva()}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(NomeParaSalvar, DropsTheSuffixAndReplacesWhatAFileNameCannotHold) {
    EXPECT_EQ(NomeParaSalvar("A/B:C - Gráfico"), "A_B_C");
    EXPECT_EQ(NomeParaSalvar("TANQUE 3 - Gráfico"), "TANQUE 3");
    EXPECT_EQ(NomeParaSalvar("a\\b*c?d\"e<f>g|h"), "a_b_c_d_e_f_g_h");
    EXPECT_EQ(NomeParaSalvar("coleta.dtv"), "coleta.dtv");  // a file's name has no suffix
}

}  // namespace
}  // namespace dativa
