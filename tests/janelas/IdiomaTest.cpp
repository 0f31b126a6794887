// One language at a time: with the English pack the main window, a chart window with its
// companions, the dialogs and Qt's own boxes and file dialog speak English, and without it
// Portuguese.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "AboutBox.h"
#include "Ambiente.h"
#include "FormSplash.h"
#include "FormatoData.h"
#include "TFormGrafico.h"
#include "TFrmFaixaZoom.h"
#include "TFrmFormula.h"
#include "TextosVisiveis.h"

namespace teste {
namespace {

// Two channels, three readings a minute apart, collected on a Sunday.
dativa::COLETA Documento() {
    dativa::COLETA c;
    c.TipoCanal1 = 0;
    c.TipoCanal2 = 1;
    c.NumCanais = 2;
    c.Intervalo = 60;
    c.DivisorIntervalo = 1;
    c.CasasDecimais1 = c.CasasDecimais2 = 1;
    c.Unidade1 = c.Unidade2 = "ºC";
    c.NomeCanal1 = c.NomeCanal2 = "T";
    c.Titulo = "TANQUE 3";
    c.CapacidadeMemoria = 8000;
    const dativa::DataHora inicio = dativa::CodificaData(2026, 12, 13) + 8.0 / 24;
    for (int i = 0; i < 3; ++i)
        c.Leituras.push_back({3500.0 + i, 5.0 - i, inicio + i / 1440.0});
    c.NumLeituras = c.TotalAquisicoes = 3;
    c.DataInicial = c.Leituras.front().Momento;
    c.DataFinal = c.Leituras.back().Momento;
    c.MomentoColeta = inicio + 0.1;
    return c;
}

class Idioma : public JanelaPrincipal {
protected:
    void TearDown() override {
        JanelaPrincipal::TearDown();
        // The next test starts from the built-in texts, their dates and Qt's Portuguese.
        dativa::NomesDoIdioma();
    }
    void AbreEm(const char* idioma) {
        ::setenv("DATIVA_IDIOMA", idioma, 1);
        Ini("COMUNICACAO", "PORTA", "0");
        Abre();
    }
};

struct BotoesQt {
    QString sim, nao, cancela, salvar, nomeArquivo;
};

BotoesQt BotoesDosDialogos(QWidget* pai) {
    BotoesQt b;
    QMessageBox pergunta(QMessageBox::Question, QStringLiteral("Dativa II"), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, pai);
    b.sim = pergunta.button(QMessageBox::Yes)->text();
    b.nao = pergunta.button(QMessageBox::No)->text();
    b.cancela = pergunta.button(QMessageBox::Cancel)->text();
    // The save dialog as the program asks for a file name.
    QFileDialog dialogo(pai, QStringLiteral("Dativa II"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    const auto* caixa = dialogo.findChild<QDialogButtonBox*>();
    b.salvar = caixa->button(QDialogButtonBox::Save)->text();
    b.nomeArquivo = dialogo.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
    return b;
}

TEST_F(Idioma, QtsOwnButtonsAndFileDialogFollowTheProgramsLanguage) {
    const struct {
        const char* idioma;
        BotoesQt esperado;
    } casos[] = {
        {"pt", {"&Sim", "&Não", "Cancelar", "&Salvar", "&Nome do arquivo:"}},
        {"en", {"&Yes", "&No", "Cancel", "&Save", "File &name:"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        AbreEm(c.idioma);
        const BotoesQt b = BotoesDosDialogos(janela.get());
        EXPECT_EQ(b.sim, c.esperado.sim);
        EXPECT_EQ(b.nao, c.esperado.nao);
        EXPECT_EQ(b.cancela, c.esperado.cancela);
        EXPECT_EQ(b.salvar, c.esperado.salvar);
        EXPECT_EQ(b.nomeArquivo, c.esperado.nomeArquivo);
        janela.reset();
        dativa::RestauraTextos();
    }
}

// The information window's dates in words: the program's language, not LC_TIME's.
TEST_F(Idioma, InformationWindowDatesFollowTheProgramsLanguage) {
    ::setenv("LC_TIME", "en_US.UTF-8", 1);
    const struct {
        const char* idioma;
        const char* coleta;
    } casos[] = {
        {"pt", "Momento da coleta:domingo, 13 de dezembro de 2026 às 10:24:00"},
        {"en", "Collected on:Sunday, December 13, 2026 at 10:24:00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        AbreEm(c.idioma);
        janela->NovoGrafico(QStringLiteral("TANQUE 3"), Documento(), false);
        const auto* informacoes = janela->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        ASSERT_NE(informacoes, nullptr);
        EXPECT_TRUE(informacoes->toPlainText().split(u'\n').contains(QString::fromUtf8(c.coleta)))
            << informacoes->toPlainText().toStdString();
        janela.reset();
        dativa::RestauraTextos();
    }
    ::unsetenv("LC_TIME");
}

// Every text of the main window, a chart window with its list and information windows, the
// zoom, formula and about dialogs, the splash and the diagnostic windows, read as a user would.
QStringList TextosDoPrograma(dativa::TFormPrinc& janela) {
    janela.NovoGrafico(QStringLiteral("TANQUE 3"), Documento(), false);
    dativa::TFrmFaixaZoom zoom(&janela);
    zoom.SetaValores(2, 0, 1, 60, 0, 10, 0, 10);
    dativa::TFrmFormula formula(&janela, dativa::BibliotecaFormulas("/nonexistent/formulas"));
    dativa::TAboutBox sobre(&janela);
    dativa::MostraSplash(&janela);
    // The windows made before the language pack take their texts again from the event loop.
    QCoreApplication::processEvents();
    QStringList textos = TextosVisiveis(&janela);
    for (QWidget* w : std::initializer_list<QWidget*>{
             &zoom, &formula, &sobre, dativa::SplashDaExecucao(), janela.FrmComandos(),
             janela.FrmFramesRecebidos(), janela.FrmParametros(), &janela.FrmProgress()})
        textos += TextosVisiveis(w);
    return textos;
}

// With the English pack nothing it replaces is left in Portuguese; the same reading of the
// Portuguese program finds its Portuguese, so the check can tell.
TEST_F(Idioma, EnglishModeLeavesNoPortugueseText) {
    AbreEm("en");
    ASSERT_EQ(dativa::Texto(27), "&File");
    const QStringList ingles = TextosDoPrograma(*janela);
    EXPECT_GT(ingles.size(), 100);
    for (const std::string& resto : RestosEmPortugues(ingles))
        ADD_FAILURE() << "Portuguese in English mode: " << resto;
    janela.reset();
    dativa::RestauraTextos();

    AbreEm("pt");
    const auto restos = RestosEmPortugues(TextosDoPrograma(*janela));
    EXPECT_NE(std::find(restos.begin(), restos.end(), "G&ráfico"), restos.end());
}

}  // namespace
}  // namespace teste
