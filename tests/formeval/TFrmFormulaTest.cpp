// The formula dialog offscreen, over the built formula library or none.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "Mensagem.h"
#include "Simulador.h"
#include "TFrmFormula.h"
#include "Textos.h"

namespace {

using dativa::TFrmFormula;

// These are positions in the library's list, and only the three used below are named.
enum { kMedia = 0, kLeituras = 4, kDiferenca = 7 };

// One record for each message the dialog would have shown.
struct Mensagem {
    std::string texto;
    dativa::Icone icone;
};

class FrmFormula : public ::testing::Test {
protected:
    std::vector<Mensagem> mensagens;

    // The handler replaces the message box: it records the text and icon and answers Ok at once.
    // Nothing waits for a user, and each test can count what was said.
    void SetUp() override {
        dativa::InstalaMensagem([this](const std::string& texto, const std::string&,
                                       dativa::Icone icone, dativa::Botoes) {
            mensagens.push_back({texto, icone});
            return dativa::Resposta::Ok;
        });
    }
    // Installing an empty handler removes the recording handler, so later tests do not push into a
    // vector that no longer exists.
    void TearDown() override { dativa::InstalaMensagem({}); }
};

TEST_F(FrmFormula, MissingLibraryWarnsAndLeavesAnEmptyList) {
    teste::PastaTemporaria vazia;
    // With no library, the dialog warns once while it is being built and leaves its list empty.
    TFrmFormula dialogo(nullptr, dativa::BibliotecaFormulas(vazia / "libFORMEVAL_II.so"));
    EXPECT_TRUE(dialogo.BibliotecaAusente());
    EXPECT_EQ(dialogo.ListaFormulas->count(), 0);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto, "Não foi possível localizar FORMEVAL.DLL. Por favor, verifique.");
    EXPECT_EQ(mensagens[0].icone, dativa::Icone::Aviso);
    // Activating with nothing to choose is refused, not a crash.
    dialogo.btnAtivarClick();
    EXPECT_EQ(mensagens.back().texto, "Selecione uma fórmula.");
}

TEST_F(FrmFormula, ListsTheFormulasAndShowsTheCaptions) {
    TFrmFormula dialogo(nullptr, dativa::BibliotecaFormulas(BIBLIOTECA_FORMULAS));
    EXPECT_FALSE(dialogo.BibliotecaAusente());
    EXPECT_TRUE(mensagens.empty());
    ASSERT_EQ(dialogo.ListaFormulas->count(), 10);
    EXPECT_EQ(dialogo.ListaFormulas->item(0)->text(), "Média");
    EXPECT_EQ(dialogo.ListaFormulas->currentRow(), -1);
    EXPECT_EQ(dialogo.windowTitle(), "Configuração de Fórmula");
    EXPECT_EQ(dialogo.gbSelecao->title(), "Seleção da Fórmula");
    EXPECT_EQ(dialogo.btnFechar->text(), "&Fechar");
    EXPECT_EQ(dialogo.btnAtivar->text(), "A&tivar");
    EXPECT_EQ(dialogo.btnDesativar->text(), "&Desativar");
    EXPECT_EQ(dialogo.btnAjuda->text(), "&Ajuda");
    EXPECT_EQ(dialogo.gbAplicacao->title(), "Aplicação");
    EXPECT_EQ(dialogo.gbIntervalo->title(), "Intervalo");
    EXPECT_EQ(dialogo.ckbCanal1->text(), "Canal 1");
    EXPECT_EQ(dialogo.ckbCanal2->text(), "Canal 2");
}

TEST_F(FrmFormula, SelectionShowsSymbolsDescriptionAndTheRangeOnlyForRangeFormulas) {
    TFrmFormula dialogo(nullptr, dativa::BibliotecaFormulas(BIBLIOTECA_FORMULAS));
    dialogo.ListaFormulas->setCurrentRow(kMedia);
    EXPECT_EQ(dialogo.edtFormula->text(), "Média = (x1 + x2 + ... + xn) / n");
    EXPECT_FALSE(dialogo.mmDescricao->toPlainText().isEmpty());
    // A formula that works over a range, such as Média, shows the Intervalo group. Diferença,
    // which works at a single reading, hides it.
    EXPECT_FALSE(dialogo.gbIntervalo->isHidden());
    dialogo.ListaFormulas->setCurrentRow(kDiferenca);
    EXPECT_EQ(dialogo.edtFormula->text(), "D = x1 - x2");
    EXPECT_TRUE(dialogo.gbIntervalo->isHidden());
    dialogo.ListaFormulas->setCurrentRow(kMedia);
    // Clearing the selection empties the symbols and the description, and hides the range group
    // again.
    dialogo.ListaFormulas->setCurrentRow(-1);
    EXPECT_TRUE(dialogo.edtFormula->text().isEmpty());
    EXPECT_TRUE(dialogo.mmDescricao->toPlainText().isEmpty());
    EXPECT_TRUE(dialogo.gbIntervalo->isHidden());
}

TEST_F(FrmFormula, ActivationChecksTheChannelsTheFormulaNeeds) {
    struct Caso {
        int linha;
        bool canal1, canal2;
        const char* mensagem;  // the warning, or null when activated
        // The stored value reflects the checked boxes: 1 for channel 1 alone, 2 for channel 2
        // alone, and 3 for both. Número de leituras needs no channel and stores 0.
        int32_t canais;        // stored on activation
    };
    const char* const kUm = "Para o cálculo da Fórmula Média é necessário selecionar 1 canal(is).";
    const char* const kDois =
        "Para o cálculo da Fórmula Diferença entre canais é necessário selecionar 2 canal(is).";
    const Caso casos[] = {
        {-1, true, false, "Selecione uma fórmula.", 0},
        {kMedia, false, false, kUm, 0},
        {kMedia, true, true, kUm, 0},
        {kMedia, true, false, nullptr, 1},
        {kMedia, false, true, nullptr, 2},
        {kDiferenca, true, false, kDois, 0},
        {kDiferenca, true, true, nullptr, 3},
        {kLeituras, false, false, nullptr, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        mensagens.clear();
        TFrmFormula dialogo(nullptr, dativa::BibliotecaFormulas(BIBLIOTECA_FORMULAS));
        dialogo.ListaFormulas->setCurrentRow(c.linha);
        dialogo.ckbCanal1->setChecked(c.canal1);
        dialogo.ckbCanal2->setChecked(c.canal2);
        // The result is reset first, so a refused activation can be seen as a result of 0 and not
        // as a value left from before.
        dialogo.setResult(0);
        dialogo.btnAtivar->click();
        // Each click gives exactly one message: a warning when activation is refused, or an
        // information message when the formula is associated with the chart.
        ASSERT_EQ(mensagens.size(), 1u);
        if (c.mensagem) {
            EXPECT_EQ(mensagens[0].texto, c.mensagem);
            EXPECT_EQ(mensagens[0].icone, dativa::Icone::Aviso);
            EXPECT_EQ(dialogo.result(), 0);
        } else {
            const std::string nome = dialogo.ListaFormulas->currentItem()->text().toStdString();
            EXPECT_EQ(mensagens[0].texto, "Fórmula " + nome + " associada ao gráfico.");
            EXPECT_EQ(mensagens[0].icone, dativa::Icone::Informacao);
            EXPECT_EQ(dialogo.result(), TFrmFormula::Ativar);
            ASSERT_NE(dialogo.Formula(), nullptr);
            EXPECT_EQ(dialogo.Formula()->Canais, c.canais);
        }
    }
}

TEST_F(FrmFormula, RefusedActivationCanBeCorrected) {
    TFrmFormula dialogo(nullptr, dativa::BibliotecaFormulas(BIBLIOTECA_FORMULAS));
    dialogo.ListaFormulas->setCurrentRow(kMedia);
    dialogo.ckbCanal1->setChecked(true);
    dialogo.ckbCanal2->setChecked(true);
    // Média needs exactly one channel, so checking both boxes is refused. Unchecking channel 1
    // leaves channel 2 alone, which stores Canais 2.
    EXPECT_FALSE(dialogo.ValidaFormula());
    dialogo.ckbCanal1->setChecked(false);
    EXPECT_TRUE(dialogo.ValidaFormula());
    EXPECT_EQ(dialogo.Formula()->Canais, 2);
    // Checking again goes by what the formula needs, not by the choice just stored.
    EXPECT_TRUE(dialogo.ValidaFormula());
}

TEST_F(FrmFormula, PrimingSelectsTheChartsFormulaAndItsRange) {
    TFrmFormula dialogo(nullptr, dativa::BibliotecaFormulas(BIBLIOTECA_FORMULAS));
    // DefineFaixa fills the first and last acquisition fields. SetaParametros then selects the
    // list row whose formula has the same Indice as the one given.
    dialogo.DefineFaixa(11, 20);
    FORMULA grafico = dialogo.Formulas()[kMedia];
    grafico.Canais = 2;
    grafico.Segundos = 60;
    grafico.Intervalo = 500;
    dialogo.SetaParametros(grafico);
    EXPECT_EQ(dialogo.ListaFormulas->currentRow(), kMedia);
    EXPECT_FALSE(dialogo.ckbCanal1->isChecked());
    EXPECT_TRUE(dialogo.ckbCanal2->isChecked());
    ASSERT_NE(dialogo.Formula(), nullptr);
    // The 500 from the chart is not kept. Intervalo comes out as 10, which matches the ten
    // readings from 11 to 20.
    EXPECT_EQ(dialogo.Formula()->Intervalo, 10);
    EXPECT_EQ(dialogo.Formula()->Segundos, 60);
    EXPECT_EQ(dialogo.edtAquisicaoInicial->text(), "11");
    EXPECT_EQ(dialogo.edtAquisicaoFinal->text(), "20");

    // A formula at one reading keeps its -1; both channels check both boxes.
    FORMULA diferenca = dialogo.Formulas()[kDiferenca];
    diferenca.Canais = 3;
    // Canais 3 stands for both channels, so both boxes end up checked.
    dialogo.SetaParametros(diferenca);
    EXPECT_TRUE(dialogo.ckbCanal1->isChecked() && dialogo.ckbCanal2->isChecked());
    EXPECT_EQ(dialogo.Formula()->Intervalo, -1);

    // A formula the library no longer offers selects nothing.
    FORMULA perdida = grafico;
    perdida.Indice = 42;
    // No listed formula has Indice 42, so SetaParametros selects nothing and Formula() returns
    // null.
    dialogo.SetaParametros(perdida);
    EXPECT_EQ(dialogo.Formula(), nullptr);
}

TEST_F(FrmFormula, ButtonsCloseWithTheirResults) {
    struct Caso {
        // A pointer to the button member, so the same steps can click each button of a fresh
        // dialog in turn.
        QPushButton* TFrmFormula::*botao;
        int resultado;
    };
    const Caso casos[] = {{&TFrmFormula::btnFechar, TFrmFormula::Fechar},
                          {&TFrmFormula::btnDesativar, TFrmFormula::Desativar}};
    for (const auto& c : casos) {
        TFrmFormula dialogo(nullptr, dativa::BibliotecaFormulas(BIBLIOTECA_FORMULAS));
        dialogo.show();
        (dialogo.*c.botao)->click();
        EXPECT_EQ(dialogo.result(), c.resultado);
        EXPECT_FALSE(dialogo.isVisible());
    }
    // Escape or the window's close box is Fechar.
    TFrmFormula dialogo(nullptr, dativa::BibliotecaFormulas(BIBLIOTECA_FORMULAS));
    dialogo.show();
    // reject() stands for Escape or the close box. It gives the same result as the Fechar button
    // and shows no message.
    dialogo.reject();
    EXPECT_EQ(dialogo.result(), TFrmFormula::Fechar);
    EXPECT_TRUE(mensagens.empty());
}

}  // namespace
