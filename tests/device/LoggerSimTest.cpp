// The device layer with the shipped library against tessel-sim, in real time: what the
// operations read, what they write into the simulated logger, and the three memory layouts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "GravadorMensagens.h"
#include "Simulador.h"
#include "device/Logger.h"

namespace teste {
namespace {

using dativa::TDatalogger;
using json = nlohmann::json;
using Palavras = std::vector<uint16_t>;

// Window procedure that ignores every posted message; the fixture's window needs one, and these
// tests read their results from the logger's fields rather than from notifications.
void NaoPosta(ComlinkaJanela*, uint32_t, uintptr_t, uintptr_t) {}

// A start mark for logger time 1000, then samples 100, 101, ... up to `ate` (exclusive).
Palavras Amostras(uint32_t de, uint32_t ate) {
    Palavras p;
    // Each word's value comes from its own index: index 0 gives 0x8000, index 1 gives 1000, and
    // any later index i gives 100 + i. So Amostras(0, 4) is {0x8000, 1000, 102, 103}. A slice that
    // starts at 2 or later has no start mark: Amostras(301, 1000) holds 401 to 1099. This lets the
    // tests cut and reorder memory by position.
    for (uint32_t i = de; i < ate; ++i)
        p.push_back(static_cast<uint16_t>(i < 2 ? (i == 0 ? 0x8000 : 1000) : 100 + i));
    return p;
}

// Runs each test against a freshly started simulator. Inicia writes the state file, starts the
// simulator on it, maps COM1 to the simulator's device and opens the logger. Encerra closes the
// logger before stopping the simulator, so the state file is parsed only after its last save.
class ContraSimulador : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    // Initialized from pasta, which is declared above it and so is constructed first.
    const std::string arquivo = pasta / "logger.json";
    GravadorMensagens mensagens;
    ComlinkaJanela janela{NaoPosta};
    std::unique_ptr<Simulador> sim;
    // Declared after sim, so the logger would be destroyed before the simulator it talks to even
    // without TearDown.
    std::unique_ptr<TDatalogger> logger;

    void Inicia(const json& estado, std::vector<std::string> opcoes = {}) {
        // The temporary stream is flushed and closed at the end of this statement, so the whole
        // state is on disk before the simulator is started on it.
        std::ofstream(arquivo) << estado.dump();
        std::vector<std::string> args = {"--state", arquivo};
        args.insert(args.end(), opcoes.begin(), opcoes.end());
        // The simulator must be running before COM1 can be pointed at its device path and the
        // logger opens that name.
        sim = std::make_unique<Simulador>(args);
        ::setenv("COMLINKA_COM1", sim->Caminho().c_str(), 1);
        logger = std::make_unique<TDatalogger>();
        ASSERT_TRUE(logger->AbreComunicacao("COM1", &janela));
    }
    // The state file as the simulator last saved it.
    json Estado() const { return json::parse(std::ifstream(arquivo)); }
    // The order matters. The port is released first, then the simulator must exit with status 0,
    // and only afterwards is the file parsed, so it reflects what the simulator wrote last.
    json Encerra() {
        logger.reset();
        EXPECT_EQ(sim->Encerra(), 0);
        return Estado();
    }
    void TearDown() override {
        // The logger is released before the COM1 mapping is removed. Any message the recorder saw
        // during the test fails it here.
        logger.reset();
        ::unsetenv("COMLINKA_COM1");
        EXPECT_TRUE(mensagens.vistas.empty());
    }
};

TEST_F(ContraSimulador, ReadsTheConfigurationAndTheClock) {
    // Only the clock is given; every configuration value checked below is what the simulator
    // supplies on its own.
    Inicia({{"clock", 800000000}});
    ASSERT_TRUE(logger->LeConfiguracao());
    EXPECT_EQ(logger->Modelo, 2);
    EXPECT_EQ(std::string(dativa::NomesModelo[logger->Modelo]), "Counter");
    EXPECT_EQ(logger->VersaoFirmware, 100);
    EXPECT_EQ(logger->NumeroSerie, 1234567u);
    EXPECT_EQ(logger->Intervalo, 60);
    EXPECT_EQ(logger->FatorEscala, 1);
    EXPECT_EQ(logger->CasasDecimais, 2);
    EXPECT_EQ(logger->Titulo, "Tessel simulado ");
    // Unit and title come back at their full fixed widths, 8 and 16 characters, padded with
    // blanks.
    EXPECT_EQ(logger->Unidade, "°C      ");
    EXPECT_EQ(logger->TamanhoMemoria, 16384u);

    ASSERT_TRUE(logger->LeRelogio());
    // The clock runs in real time, so the read may be up to 59 seconds past the value set at
    // start.
    EXPECT_GE(logger->Relogio, 800000000u);
    EXPECT_LT(logger->Relogio, 800000000u + 60);
}

TEST_F(ContraSimulador, WritesTheConfigurationAndTheClockAsTheDialogsDo) {
    Inicia(json::object());
    ASSERT_TRUE(logger->LeConfiguracao());
    // Stopping acquisitions shows at once in the saved state, before any configuration is written.
    ASSERT_TRUE(logger->EncerraAquisicoes());
    EXPECT_EQ(Estado()["stop"], true);

    logger->Intervalo = 120;
    // This title has 13 characters, counting º as one Windows-1252 byte, so three blanks pad it to
    // the 16 shown in the saved title. The 3-letter unit gets five blanks.
    logger->Titulo = "Caldeira nº 2";
    logger->Unidade = "bar";
    logger->ModoFinal = 2;
    ASSERT_TRUE(logger->EscreveConfiguracao());
    ASSERT_TRUE(logger->EscreveRelogio(700000000));
    const json escrito = Estado();
    EXPECT_EQ(escrito["decoded"]["interval"], 120);
    EXPECT_EQ(escrito["decoded"]["title"], "Caldeira nº 2   ");
    EXPECT_EQ(escrito["decoded"]["unit"], "bar     ");
    EXPECT_EQ(escrito["decoded"]["end_mode"], 2);
    // Word 9 of the written block is 1 although nothing here set it; the encoder always writes it
    // that way.
    EXPECT_EQ(escrito["e2prom"][9], 1);
    EXPECT_GE(escrito["clock"].get<uint32_t>(), 700000000u);
    EXPECT_LT(escrito["clock"].get<uint32_t>(), 700000000u + 60);

    // Arming clears the stop flag and starts acquisition with the interval just written.
    ASSERT_TRUE(logger->AplicaConfiguracao());
    const json armado = Encerra();
    EXPECT_EQ(armado["stop"], false);
    EXPECT_EQ(armado["acquisition"]["interval"], 120);
    EXPECT_EQ(armado["memory"]["circular"], true);  // end mode 2
}

TEST_F(ContraSimulador, CollectsALinearMemory) {
    const Palavras dados = Amostras(0, 700);
    // 700 words are written linearly into the default 16384-word memory. The collection reads
    // three blocks and returns every word, start mark included.
    Inicia({{"memory", {{"data", dados}, {"write_position", 700}}}});
    ASSERT_TRUE(logger->LeConfiguracao());
    ASSERT_TRUE(logger->ColetaAquisicoes());
    EXPECT_EQ(logger->TotalBlocos, 3u);
    EXPECT_EQ(logger->BlocosLidos, 3u);
    EXPECT_EQ(logger->NumeroAquisicoes, 700u);
    EXPECT_EQ(logger->Aquisicoes, dados);
}

TEST_F(ContraSimulador, CollectsACircularMemoryUpToItsEndMark) {
    Palavras dados = Amostras(0, 600);
    dados.push_back(0xFFFF);
    // A 1000-word circular memory holds 600 samples and the 0xFFFF end mark. The collection reads
    // four blocks yet keeps only the 600 words before the mark.
    Inicia({{"memory_words", 1000},
            {"memory", {{"data", dados}, {"write_position", 600}, {"circular", true}}}});
    ASSERT_TRUE(logger->LeConfiguracao());
    ASSERT_TRUE(logger->ColetaAquisicoes());
    EXPECT_TRUE(logger->MemoriaCircular);
    EXPECT_EQ(logger->TotalBlocos, 4u);
    EXPECT_EQ(logger->NumeroAquisicoes, 600u);
    EXPECT_EQ(logger->Aquisicoes, Amostras(0, 600));
}

TEST_F(ContraSimulador, CollectsAWrappedMemoryInTimeOrder) {
    // Newest data in words 2-299, the end mark at 300, the previous lap behind it.
    Palavras dados = Amostras(0, 300);
    // The end mark sits at word 300, just past the newest data.
    dados.push_back(0xFFFF);
    // Words 301 to 999, valued 401 to 1099: 699 words with no start mark of their own.
    const Palavras antigos = Amostras(301, 1000);
    dados.insert(dados.end(), antigos.begin(), antigos.end());
    Inicia({{"memory_words", 1000},
            {"memory",
             {{"data", dados}, {"write_position", 300}, {"circular", true}, {"wrapped", true}}}});
    ASSERT_TRUE(logger->LeConfiguracao());
    ASSERT_TRUE(logger->ColetaAquisicoes());
    // The state's wrapped flag reaches the logger as MemoriaVirou.
    EXPECT_TRUE(logger->MemoriaVirou);

    // Time order puts the start mark first, then the older lap, then the newest words. That gives
    // 2 + 699 + 298 = 999 words, with the end mark dropped.
    Palavras esperado = Amostras(0, 2);
    esperado.insert(esperado.end(), antigos.begin(), antigos.end());
    const Palavras novos = Amostras(2, 300);
    esperado.insert(esperado.end(), novos.begin(), novos.end());
    // PalavrasAntigas counts only the previous lap, 699 words.
    EXPECT_EQ(logger->PalavrasAntigas, antigos.size());
    EXPECT_EQ(logger->NumeroAquisicoes, esperado.size());
    EXPECT_EQ(logger->Aquisicoes, esperado);
}

TEST_F(ContraSimulador, ASilentLoggerFailsTheOperation) {
    // With --silent the simulator does not answer, so the read fails and the field keeps the 42
    // set before it.
    Inicia(json::object(), {"--silent", "100"});
    logger->Relogio = 42;
    EXPECT_FALSE(logger->LeRelogio());
    EXPECT_EQ(logger->Relogio, 42u);
}

}  // namespace
}  // namespace teste

namespace teste {
namespace {

// The console's frame to a logger that does not answer keeps the library busy for seconds, far
// beyond its 1 s end wait; choosing another port meanwhile must still leave a port that opens.
TEST(TrocaDePorta, APortOpensAfterASwitchWhileAFrameWaitsOnASilentLine) {
    GravadorMensagens mensagens;
    PastaTemporaria pasta;
    // COM1 leads to a simulator given a fault on command D and a silent line; COM3 leads to a
    // normal one.
    Simulador mudo({"--state", pasta / "mudo.json", "--fault-commands", "D", "--silent", "1000"});
    Simulador bom({"--state", pasta / "bom.json"});
    ::setenv("COMLINKA_COM1", mudo.Caminho().c_str(), 1);
    ::setenv("COMLINKA_COM3", bom.Caminho().c_str(), 1);
    // Counts the frames the library reports sent, from its tick thread.
    static std::atomic<int> enviados{0};
    // The counter is static so this capture-free lambda can reach it, and atomic because the
    // library's thread increments it.
    ComlinkaJanela janela{[](ComlinkaJanela*, uint32_t m, uintptr_t, uintptr_t) {
        if (m == MSG_FRAME_SENT) ++enviados;
    }};
    {
        // Scoped so the logger is destroyed before the mappings are removed and the recorder is
        // checked.
        TDatalogger logger;
        ASSERT_TRUE(logger.AbreComunicacao("COM1", &janela));
        // bPolling returns as soon as the frame is queued, leaving it in flight on the silent
        // line.
        ASSERT_EQ(logger.bPolling(0), COMLINKA_OK);  // sent, not waited for
        // The engine has taken the frame and is calling the logger: the first discovery is out.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Polls every 5 ms, for at most 10 s, until the first frame is reported sent.
        while (enviados == 0 && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_GT(enviados, 0);
        // Closing while that frame still waits must not keep COM3 from opening and answering a
        // clock read, nor keep COM1 from opening again.
        logger.FechaComunicacao(false);
        ASSERT_TRUE(logger.AbreComunicacao("COM3", &janela));
        EXPECT_TRUE(logger.LeRelogio());
        EXPECT_TRUE(logger.AbreComunicacao("COM1", &janela));  // and back again
    }
    ::unsetenv("COMLINKA_COM1");
    ::unsetenv("COMLINKA_COM3");
    EXPECT_TRUE(mensagens.vistas.empty());
}

}  // namespace
}  // namespace teste
