// Binding the communication library: loading, the six exports, starting on a port, the send
// road and the reconnect flag.
#include <gtest/gtest.h>

#include "FalsaComlinka.h"
#include "Geral.h"
#include "GravadorMensagens.h"
#include "Textos.h"
#include "device/Logger.h"

namespace teste {
namespace {

using dativa::Icone;
using dativa::TDatalogger;

// Member order matters. The recorder is installed first, `lib` exists before `logger` is built
// from its loader, and the logger is destroyed before the library it calls.
class Ligacao : public ::testing::Test {
protected:
    GravadorMensagens mensagens;
    FalsaComlinka lib;
    TDatalogger logger{lib.Carregador()};
    ComlinkaJanela janela{};
};

TEST_F(Ligacao, OpensThePortWithTheProgramsSettings) {
    // Set to 77 to show that opening resets the address to 0.
    logger.Endereco = 77;
    ASSERT_TRUE(logger.AbreComunicacao("COM2", &janela));
    EXPECT_EQ(lib.cargas, 1);
    EXPECT_EQ(lib.portas, std::vector<std::string>{"COM2"});
    EXPECT_EQ(lib.janelas.front(), &janela);
    // The start is expected with 4 retries, tick 0, an answer time-out of 250 and option mask 0.
    EXPECT_EQ(lib.parametrosInit, (Bytes{4, 0}));
    EXPECT_EQ(lib.esperas.front(), 250);
    EXPECT_EQ(lib.mascaras.front(), 0u);
    EXPECT_EQ(logger.NumeroCanais, 1);
    EXPECT_EQ(logger.Canal1Ativo, 1);
    EXPECT_EQ(logger.Endereco, 0u);
    EXPECT_TRUE(mensagens.vistas.empty());
}

TEST_F(Ligacao, AnotherPortEndsTheLibraryAndStartsItAgainWithoutReloading) {
    ASSERT_TRUE(logger.AbreComunicacao("COM1", &janela));
    // Closing without unload ends the session but keeps the library loaded: no second load and no
    // free.
    logger.FechaComunicacao(false);
    ASSERT_TRUE(logger.AbreComunicacao("COM3", &janela));
    EXPECT_EQ(lib.cargas, 1);
    EXPECT_EQ(lib.liberacoes, 0);
    EXPECT_EQ(lib.fins, 1);
    EXPECT_EQ(lib.portas, (std::vector<std::string>{"COM1", "COM3"}));
}

// The library serves the end only between transactions: a transaction on a silent line makes
// it time out, and the port must still be free for the next start.
TEST_F(Ligacao, EndIsAskedForAgainUntilTheSessionIsOver) {
    ASSERT_TRUE(logger.AbreComunicacao("COM1", &janela));
    // Three refused ends mean closing asks four times before the session is over.
    lib.finsRecusados = 3;
    logger.FechaComunicacao(false);
    EXPECT_EQ(lib.fins, 4);
    ASSERT_TRUE(logger.AbreComunicacao("COM3", &janela));
    EXPECT_EQ(lib.fins, 4);  // the session was over: not ended twice
    EXPECT_TRUE(mensagens.vistas.empty());
}

// Between the asks the windows run (they paint, show the busy cursor), and no operation starts.
TEST_F(Ligacao, WhileTheEndIsAskedForAgainTheWindowsRunAndNothingElseStarts) {
    ASSERT_TRUE(logger.AbreComunicacao("COM1", &janela));
    lib.finsRecusados = 3;
    int bombeadas = 0;
    bool recusada = true;
    // The pump runs between the asks. `recusada` stays true only if, on every pump, a
    // configuration read is refused while the logger reports itself busy.
    dativa::InstalaProcessaMensagens([&] {
        ++bombeadas;
        recusada = recusada && !logger.LeConfiguracao() && logger.Ocupado();
    });
    logger.FechaComunicacao(false);
    // Removed so that no later pump reaches this test's locals.
    dativa::InstalaProcessaMensagens(nullptr);
    EXPECT_EQ(lib.fins, 4);
    EXPECT_GE(bombeadas, 3);
    EXPECT_TRUE(recusada);
    // The refused read sent no frame.
    EXPECT_TRUE(lib.quadros.empty());
    EXPECT_FALSE(logger.Ocupado());
}

TEST_F(Ligacao, OpeningAgainWhileStartedEndsTheRunningLibraryFirst) {
    ASSERT_TRUE(logger.AbreComunicacao("COM1", &janela));
    // Opening while started ends the running session once and does not reload.
    ASSERT_TRUE(logger.AbreComunicacao("COM4", &janela));
    EXPECT_EQ(lib.fins, 1);
    EXPECT_EQ(lib.cargas, 1);
}

TEST_F(Ligacao, ClosingWithUnloadFreesTheLibraryAndTheNextOpenLoadsIt) {
    ASSERT_TRUE(logger.AbreComunicacao("COM1", &janela));
    logger.FechaComunicacao(true);
    EXPECT_EQ(lib.fins, 1);
    EXPECT_EQ(lib.liberacoes, 1);
    // After unloading there is nothing to call, so commands are blocked.
    EXPECT_EQ(logger.bPolling(0), COMLINKA_BLOQUEADA);  // nothing to call through
    ASSERT_TRUE(logger.AbreComunicacao("COM1", &janela));
    EXPECT_EQ(lib.cargas, 2);
}

TEST_F(Ligacao, ALibraryThatNeverStartedIsNotAskedToEnd) {
    // The start fails, so the close frees the library without asking it to end.
    lib.resultadoInit = COMLINKA_SEM_RECURSO;
    ASSERT_FALSE(logger.AbreComunicacao("COM1", &janela));
    logger.FechaComunicacao(true);
    EXPECT_EQ(lib.fins, 0);
    EXPECT_EQ(lib.liberacoes, 1);
}

TEST_F(Ligacao, ALoadFailureIsShownAndTheNextOpenTriesToLoadAgain) {
    lib.falhaCarga = true;
    EXPECT_FALSE(logger.AbreComunicacao("COM1", &janela));
    ASSERT_EQ(mensagens.vistas.size(), 1u);
    EXPECT_EQ(mensagens.vistas[0].texto, "Não foi possível carregar a DLL.");
    // With no library, the read is refused rather than attempted.
    EXPECT_EQ(logger.LeRelogio(), false);  // no library: refused, not crashed

    lib.falhaCarga = false;
    EXPECT_TRUE(logger.AbreComunicacao("COM1", &janela));
    EXPECT_EQ(lib.cargas, 2);
}

TEST_F(Ligacao, TheFirstMissingExportInOrderIsNamed) {
    struct Caso {
        std::set<std::string> faltando;
        const char* nomeado;
    };
    // Exports are looked up in the order bEndNetwork, bGetDllError, bInitNetwork, bReceiveMessage,
    // bSendMessage, bBufferToMessage. Each row leaves out names whose earliest in that order must
    // be the one named.
    const Caso casos[] = {
        {{"bEndNetwork", "bBufferToMessage"}, "bEndNetwork"},
        {{"bGetDllError", "bInitNetwork"}, "bGetDllError"},
        {{"bInitNetwork", "bSendMessage"}, "bInitNetwork"},
        {{"bReceiveMessage", "bSendMessage"}, "bReceiveMessage"},
        {{"bSendMessage"}, "bSendMessage"},
        {{"bBufferToMessage"}, "bBufferToMessage"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nomeado);
        mensagens.vistas.clear();
        lib.faltando = c.faltando;
        EXPECT_FALSE(logger.AbreComunicacao("COM1", &janela));
        ASSERT_EQ(mensagens.vistas.size(), 1u);
        EXPECT_EQ(mensagens.vistas[0].texto,
                  std::string("Não foi possível encontrar a função ") + c.nomeado + "()");
        // `Init` was never reached, so no port is recorded.
        EXPECT_TRUE(lib.portas.empty());  // the library was not started
    }
}

TEST_F(Ligacao, AfterAMissingExportTheLibraryIsReleasedAndLoadedAfresh) {
    lib.faltando = {"bSendMessage"};
    ASSERT_FALSE(logger.AbreComunicacao("COM1", &janela));
    EXPECT_EQ(lib.liberacoes, 1);
    lib.faltando.clear();
    ASSERT_TRUE(logger.AbreComunicacao("COM1", &janela));
    EXPECT_EQ(lib.cargas, 2);
    EXPECT_EQ(logger.bPolling(0), COMLINKA_OK);
}

TEST_F(Ligacao, AFailedStartShowsTheErrorWordInFourHexDigits) {
    struct Caso {
        uint32_t erro;
        const char* texto;
    };
    // The word is padded to four lower-case hex digits, and wider words are kept whole: 0x12345
    // gives "12345h".
    const Caso casos[] = {
        {0x0002, "Erro:    2h."},
        {0x0300, "Erro:  300h."},
        {0xABCD, "Erro: abcdh."},
        {0x12345, "Erro: 12345h."},
    };
    for (const auto& c : casos) {
        mensagens.vistas.clear();
        lib.resultadoInit = COMLINKA_SEM_RECURSO;
        lib.erroDll = c.erro;
        EXPECT_FALSE(logger.AbreComunicacao("COM1", &janela));
        ASSERT_EQ(mensagens.vistas.size(), 1u);
        const auto& m = mensagens.vistas[0];
        // The device and why it did not open follow on a line of their own.
        EXPECT_EQ(
            m.texto.substr(0, m.texto.find('\n')),
            std::string("Falha na tentativa de inicialização da Biblioteca de Comunicação. ") +
                c.texto);
        EXPECT_NE(m.texto.find("\nDispositivo "), std::string::npos) << m.texto;
        EXPECT_EQ(m.titulo, "ATENÇÃO");
        EXPECT_EQ(m.icone, Icone::Informacao);
    }
    // Repeated failed starts leave the library loaded, so it is loaded only once.
    EXPECT_EQ(lib.cargas, 1);  // a failed start keeps the library loaded
}

TEST_F(Ligacao, ATranslatedStartFailureTextIsNeverUsedAsAFormat) {
    // Text 263 is replaced by one holding format specifiers. The message keeps %s and %n as
    // written, while %4x takes the error word.
    ASSERT_TRUE(dativa::SubstituiTexto(263, "Start failed %s%n: %4xh."));
    lib.resultadoInit = COMLINKA_SEM_RECURSO;
    lib.erroDll = 0x0002;
    EXPECT_FALSE(logger.AbreComunicacao("COM1", &janela));
    // Restored before the assertions, since this fixture does not restore texts and a failed
    // ASSERT would return early.
    dativa::RestauraTextos();
    ASSERT_EQ(mensagens.vistas.size(), 1u);
    const std::string& texto = mensagens.vistas[0].texto;
    EXPECT_EQ(texto.substr(0, texto.find('\n')), "Start failed %s%n:    2h.");
}

TEST_F(Ligacao, ADevicePathReachesTheLibraryWhole) {
    // A full device path is passed to the library unchanged.
    ASSERT_TRUE(logger.AbreComunicacao("/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", &janela));
    EXPECT_EQ(lib.portas.front(), "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
}

TEST_F(Ligacao, ReconnectGoesWithTheNextFrameOnlyWhateverItsResult) {
    ASSERT_TRUE(logger.AbreComunicacao("COM1", &janela));
    // The reconnect flag goes with the next frame only. It is used up even when that send fails,
    // so the flags are {1, 0}.
    logger.ForcaReconexao();
    lib.resultadoEnvio = COMLINKA_ERRO_EXECUCAO;
    EXPECT_EQ(logger.bPolling(0), COMLINKA_ERRO_EXECUCAO);
    lib.resultadoEnvio = COMLINKA_OK;
    EXPECT_EQ(logger.bPolling(0), COMLINKA_OK);
    EXPECT_EQ(lib.reconexoes, (Bytes{1, 0}));
}

TEST_F(Ligacao, AStartedOpenClearsAPendingReconnect) {
    // A reconnect asked for before opening is cleared by a successful open, so the first frame
    // carries 0.
    logger.ForcaReconexao();
    ASSERT_TRUE(logger.AbreComunicacao("COM1", &janela));
    logger.bPolling(0);
    EXPECT_EQ(lib.reconexoes, Bytes{0});
}

}  // namespace
}  // namespace teste
