// The frame and parameters windows following the library's logs: their line limits, the
// freeze buttons, and the console's answers that no freeze or limit holds back.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "Ambiente.h"
#include "MensagensBiblioteca.h"
#include "TfrmFramesRecebidos.h"
#include "TfrmParametros.h"

namespace teste {
namespace {

using dativa::EventoBiblioteca;

// Events are fed straight to MensagensBiblioteca through AppMessage, with a library that cannot
// load.
class JanelasLog : public ::testing::Test {
protected:
    dativa::TDatalogger logger{SemBiblioteca()};
    dativa::MensagensBiblioteca mensagens{logger};

    void Trata(uint32_t numero, uintptr_t w = 0, std::vector<uint8_t> registro = {}) {
        // Every event used here must report itself handled.
        ASSERT_TRUE(mensagens.AppMessage(EventoBiblioteca(numero, w, std::move(registro))));
    }
    static QStringList Linhas(const dativa::JanelaLog& janela) {
        // SkipEmptyParts drops the empty piece that a trailing newline would leave.
        return janela.Memo->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    }
};

// A time-out record: rendered without the library.
std::vector<uint8_t> RegistroTimeOut() {
    // Length bytes 0,1 give a 7-byte record with nothing between its 3-byte head and 4 trailing
    // bytes; a time-out of this kind renders without the library.
    return {0, 1, FRAMELOG_TIMEOUT, 0x10, 0, 0, 0};
}

TEST_F(JanelasLog, EachWindowEmptiesItselfWhenItsLogIsFullAndShowsTheLinesBeforeIt) {
    struct Caso {
        uint32_t mensagem;
        int limite;
        QString linha;
    };
    // Steps go to the frames log with a 1000-line limit, and connections go to the parameters log
    // with a 500-line limit.
    for (const Caso& c :
         {Caso{MSG_STEP, 1000, QStringLiteral("Passo: 7")},
          Caso{MSG_DEVICE_CONNECTED, 500, QStringLiteral("Tessel conectado à rede.")}}) {
        SCOPED_TRACE(c.mensagem);
        const bool quadros = c.mensagem == MSG_STEP;
        // Sent before the window exists, so the check below shows that a new window loads the
        // lines already logged.
        Trata(c.mensagem, 7);  // before the window exists
        std::unique_ptr<dativa::JanelaLog> janela;
        if (quadros)
            janela = std::make_unique<dativa::TfrmFramesRecebidos>(mensagens);
        else
            janela = std::make_unique<dativa::TfrmParametros>(mensagens);
        EXPECT_EQ(Linhas(*janela), QStringList{c.linha});
        // limite - 1 more events make exactly limite lines; the next one empties both the window
        // and the log and keeps only itself.
        for (int i = 1; i < c.limite; ++i)
            Trata(c.mensagem, 7);
        EXPECT_EQ(janela->NumeroLinhas(), c.limite);
        Trata(c.mensagem, 7);
        EXPECT_EQ(Linhas(*janela), QStringList{c.linha});
        const QStringList& log = quadros ? mensagens.LinhasQuadros() : mensagens.LinhasParametros();
        EXPECT_EQ(log, QStringList{c.linha});
    }
}

TEST_F(JanelasLog, AFrozenFrameWindowTakesNoLineButTheDebugTraceKeepsEveryFrame) {
    // Debug mode keeps a trace that the freeze does not touch: it counts both frame records but
    // not the step.
    mensagens.DefineModoDebug(true);
    dativa::TfrmFramesRecebidos janela(mensagens);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Frames"));
    EXPECT_EQ(janela.btnCongela->text(), QStringLiteral("Congela Mensagens"));
    Trata(MSG_FRAME_RECEIVED, 0, RegistroTimeOut());

    QTest::mouseClick(janela.btnCongela, Qt::LeftButton);
    EXPECT_EQ(janela.btnCongela->text(), QStringLiteral("Mostra Mensagens"));
    // While frozen, neither the window nor the frames log takes these events.
    Trata(MSG_FRAME_RECEIVED, 0, RegistroTimeOut());
    Trata(MSG_STEP, 3);
    EXPECT_EQ(janela.NumeroLinhas(), 1);
    EXPECT_EQ(mensagens.LinhasQuadros().size(), 1);
    EXPECT_EQ(mensagens.ListaTrace().size(), 2);

    QTest::mouseClick(janela.btnCongela, Qt::LeftButton);
    EXPECT_EQ(janela.btnCongela->text(), QStringLiteral("Congela Mensagens"));
    Trata(MSG_STEP, 4);
    // Thawed, the window shows the line from before the freeze and the new step; events from the
    // frozen period are gone.
    EXPECT_EQ(Linhas(janela), (QStringList{QStringLiteral("rTS: Time out na espera pela resposta."),
                                           QStringLiteral("Passo: 4")}));
}

TEST_F(JanelasLog, ConsoleAnswersPassAFrozenOrFullParametersWindow) {
    dativa::TfrmParametros janela(mensagens);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Parâmetros/Eventos"));
    // 500 disconnections fill the parameters log exactly to its limit.
    for (int i = 0; i < 500; ++i)
        Trata(MSG_DEVICE_DISCONNECTED);
    QTest::mouseClick(janela.btnCongela, Qt::LeftButton);
    Trata(MSG_DEVICE_CONNECTED);
    // The frozen window skipped the connection event but still takes the console's answer, which
    // brings it to 501 lines, past the limit.
    mensagens.AnexaParametro(QStringLiteral("    1 - O Tessel respondeu ao comando."));
    EXPECT_EQ(janela.NumeroLinhas(), 501);
    EXPECT_EQ(Linhas(janela).last(), QStringLiteral("    1 - O Tessel respondeu ao comando."));

    // Thawed, the next event finds the log over its limit and starts it afresh.
    QTest::mouseClick(janela.btnCongela, Qt::LeftButton);
    // This is the first thawed event over the limit, so the log restarts with this line alone.
    Trata(MSG_DEVICE_CONNECTED);
    EXPECT_EQ(Linhas(janela), QStringList{QStringLiteral("Tessel conectado à rede.")});
}

TEST_F(JanelasLog, AClosedWindowNoLongerFollowsItsLog) {
    { dativa::TfrmParametros janela(mensagens); }
    Trata(MSG_DEVICE_CONNECTED);  // must not reach the destroyed window
    EXPECT_EQ(mensagens.LinhasParametros().size(), 1);
}

}  // namespace
}  // namespace teste
