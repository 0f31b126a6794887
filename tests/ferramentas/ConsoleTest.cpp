// The command console: its captions, refusals and library messages, and the answer wait's
// numbered lines for an answer and for a logger that stays silent.
#include <unistd.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "Ambiente.h"
#include "EsperaResposta.h"
#include "MensagensBiblioteca.h"
#include "TfrmComandos.h"
#include "TfrmParametros.h"

namespace teste {
namespace {

// The refusal shown when the parameter count does not fit the command, whether there are too few
// or NrWords disagrees with the values.
const std::string kIncompativel = "O número de parâmetros é incompatível ao exigido pelo comando.";

// Types the parameters and presses the button.
void Envia(dativa::TfrmComandos& console, int comando, const QString& parametros) {
    // Clearing first keeps text left by an earlier case or by the history from prefixing the new
    // parameters.
    console.cbbComando->setCurrentIndex(comando);
    console.cbbParametros->lineEdit()->clear();
    QTest::keyClicks(console.cbbParametros->lineEdit(), parametros);
    // An ASSERT inside a void helper only leaves Envia; the calling test goes on running.
    ASSERT_TRUE(console.btnEnvia->isEnabled());
    QTest::mouseClick(console.btnEnvia, Qt::LeftButton);
}

// The console with a library that cannot load, so every refusal and library message is recorded
// with no port open. Members are built in declaration order, so each one exists before the next
// takes a reference to it.
class ConsoleSemPorta : public ComMensagens {
protected:
    dativa::TDatalogger logger{SemBiblioteca()};
    dativa::MensagensBiblioteca mensagensBiblioteca{logger};
    dativa::EsperaResposta espera{logger, mensagensBiblioteca};
    dativa::TfrmComandos console{logger, espera};
};

TEST_F(ConsoleSemPorta, ShowingSelectsTheFirstCommandAndDescribesIt) {
    // Another command is chosen before show, so the test proves that showing resets the selection
    // to the first command.
    console.cbbComando->setCurrentIndex(6);
    console.show();
    EXPECT_EQ(console.windowTitle(), QStringLiteral("Comandos"));
    EXPECT_EQ(console.cbbComando->currentText(), QStringLiteral("bReadE2PROMStatus"));
    const QStringList memo = console.mmDescricao->toPlainText().split(u'\n');
    // The description memo has four lines: a heading, the text, a prototype heading and the
    // prototype.
    ASSERT_EQ(memo.size(), 4);
    EXPECT_EQ(memo[0], QStringLiteral("Descrição:"));
    EXPECT_TRUE(memo[1].startsWith(QStringLiteral("Leitura do status")));
    EXPECT_EQ(memo[2], QStringLiteral("Protótipo:"));
    EXPECT_EQ(memo[3],
              QStringLiteral("function bReadE2PROMStatus(DevAdd:DWORD; MemAdd:WORD) : BYTE;"));

    // The button follows the parameter text; another command clears it.
    EXPECT_FALSE(console.btnEnvia->isEnabled());
    QTest::keyClicks(console.cbbParametros->lineEdit(), QStringLiteral("1,2"));
    EXPECT_TRUE(console.btnEnvia->isEnabled());
    // Changing the command empties the parameter text, which disables the button again.
    console.cbbComando->setCurrentIndex(9);
    EXPECT_TRUE(console.cbbParametros->currentText().isEmpty());
    EXPECT_FALSE(console.btnEnvia->isEnabled());
    EXPECT_TRUE(console.mmDescricao->toPlainText().endsWith(
        QStringLiteral("function bPolling(DevAdd:DWORD) : BYTE;")));
}

TEST_F(ConsoleSemPorta, RefusesWhatCannotBeSentAndSaysWhy) {
    // dezoito has 18 values, with the third (NrWords) set to 15: DevAdd, MemAdd and NrWords plus
    // the 15 words they count. dezenove has 19 ones, one over the maximum.
    QStringList dezoito, dezenove;
    for (int i = 0; i < 19; ++i) {
        if (i < 18) dezoito << (i == 2 ? QStringLiteral("15") : QStringLiteral("1"));
        dezenove << QStringLiteral("1");
    }
    struct Caso {
        int comando;
        QString parametros;
        std::string mensagem;
    };
    const Caso casos[] = {
        {9, QStringLiteral("0,0,0,0"), kIncompativel},
        {5, dezenove.join(u','), "O número de parâmetros excedeu ao máximo permitido."},
        {0, QStringLiteral("1,x"), "Valor inválido."},
        // A value wider than its parameter would go out as another address or count.
        {2, QStringLiteral("1234567,300,1"), "Valor fora da faixa."},
        {1, QStringLiteral("1234567,-1,1"), "Valor fora da faixa."},
        {5, QStringLiteral("1234567,0,1,70000"), "Valor fora da faixa."},
        // NrWords must count the values that follow it.
        {5, QStringLiteral("1234567,0,3,5"), kIncompativel},
        // Accepted, but no library is running.
        {5, dezoito.join(u','), "A rotina não pode ser executada, pois a BC está bloqueada."},
        {9, QStringLiteral("$12D687"),
         "A rotina não pode ser executada, pois a BC está bloqueada."},
    };
    console.show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parametros.toStdString());
        // Cleared on every case, so each input must raise exactly one box.
        mensagens.clear();
        Envia(console, c.comando, c.parametros);
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].texto, c.mensagem);
        EXPECT_EQ(mensagens[0].titulo, "ATENÇÃO");
        EXPECT_EQ(mensagens[0].icone, dativa::Icone::Informacao);
        // Nothing sent: the text stays for correction, no wait starts, no history.
        EXPECT_EQ(console.cbbParametros->currentText(), c.parametros);
        EXPECT_FALSE(espera.Aguardando());
        // A count of zero shows that the refused text never entered the history.
        EXPECT_EQ(console.cbbParametros->count(), 0);
    }
}

// The console against the simulator. Abre builds the wait, parameters window and console only
// after Liga has opened the port.
class ConsoleSimulado : public LoggerSimulado {
protected:
    dativa::MensagensBiblioteca mensagensBiblioteca{logger};
    std::unique_ptr<dativa::EsperaResposta> espera;
    std::unique_ptr<dativa::TfrmParametros> parametros;
    std::unique_ptr<dativa::TfrmComandos> console;

    void Abre(std::vector<std::string> opcoes = {}) {
        Liga({}, std::move(opcoes));
        espera = std::make_unique<dativa::EsperaResposta>(logger, mensagensBiblioteca);
        parametros = std::make_unique<dativa::TfrmParametros>(mensagensBiblioteca);
        console = std::make_unique<dativa::TfrmComandos>(logger, *espera);
        console->show();
    }
    // The library ends every transaction: wait for the line, with a generous bound.
    void AguardaResposta() {
        // Events are pumped so the wait's Qt timer can tick. The 5 ms sleep keeps the loop from
        // spinning, and 30 s bounds a library that never finishes.
        QElapsedTimer relogio;
        relogio.start();
        while (espera->Aguardando() && relogio.elapsed() < 30000) {
            QApplication::processEvents();
            ::usleep(5000);
        }
        ASSERT_FALSE(espera->Aguardando());
    }
    // The objects are destroyed in reverse order of creation before the base closes the port they
    // use.
    void TearDown() override {
        console.reset();
        parametros.reset();
        espera.reset();
        LoggerSimulado::TearDown();
    }
};

TEST_F(ConsoleSimulado, AnAnsweredCommandIsNumberedInTheParametersLogAndKeptInTheHistory) {
    Abre();
    // The clock, even while the parameters window is frozen.
    parametros->btnCongela->click();
    Envia(*console, 2, QStringLiteral("1234567,$A0,2"));
    // The streamed text is only evaluated when the check fails, so mensagens[0] is read only when
    // a box exists.
    EXPECT_TRUE(mensagens.empty()) << mensagens[0].texto;
    EXPECT_TRUE(espera->Aguardando());
    EXPECT_TRUE(console->cbbParametros->currentText().isEmpty());
    // A sent command leaves the edit box empty and becomes the first history entry.
    EXPECT_EQ(console->cbbParametros->itemText(0), QStringLiteral("1234567,$A0,2"));
    AguardaResposta();
    EXPECT_EQ(mensagensBiblioteca.LinhasParametros().last(),
              QStringLiteral("    1 - O Tessel respondeu ao comando."));
    EXPECT_EQ(parametros->Memo->toPlainText(),
              QStringLiteral("    1 - O Tessel respondeu ao comando."));

    Envia(*console, 9, QStringLiteral("1234567"));
    AguardaResposta();
    // The counter numbers every transaction, so the second answer's line starts with 2.
    EXPECT_EQ(espera->Contador(), 2);
    EXPECT_EQ(mensagensBiblioteca.LinhasParametros().last(),
              QStringLiteral("    2 - O Tessel respondeu ao comando."));
}

TEST_F(ConsoleSimulado, ASilentLoggerIsLoggedAsNotAnswering) {
    // The simulator stays silent, so the library ends the transaction with no answer and the wait
    // logs it as unanswered.
    Abre({"--silent", "1000"});
    Envia(*console, 9, QStringLiteral("1234567"));
    EXPECT_TRUE(mensagens.empty());
    AguardaResposta();
    EXPECT_EQ(espera->LinhaLog(), QStringLiteral("    1 - O Tessel não respondeu ao comando."));
    EXPECT_EQ(mensagensBiblioteca.LinhasParametros(), QStringList{espera->LinhaLog()});
}

TEST_F(ConsoleSimulado, AWaitStoppedWithItsLinkWritesNothing) {
    Abre({"--late", "2000"});
    Envia(*console, 9, QStringLiteral("1234567"));
    // The wait is stopped before the link closes, so the tick fired by hand below finds no
    // transaction and adds no line.
    espera->Para();
    logger.FechaComunicacao(false);
    espera->tEsperaRespostaTimer();  // a tick already queued finds no transaction of its own
    EXPECT_FALSE(espera->Aguardando());
    EXPECT_TRUE(mensagensBiblioteca.LinhasParametros().isEmpty());
}

}  // namespace
}  // namespace teste
