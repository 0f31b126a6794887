// The dialogs' write sequence with the shipped library against tessel-sim: what reaches the
// logger's configuration words, clock, stop and arm bits, and what a failed write leaves.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "EnviaConfiguracao.h"
#include "GravadorMensagens.h"
#include "Simulador.h"
#include "Textos.h"
#include "ValidaConfiguracao.h"

namespace teste {
namespace {

using namespace dativa;
using json = nlohmann::json;

// Posting callback for the window handle that discards every message, so the logger's
// notifications go nowhere during these tests.
void NaoPosta(ComlinkaJanela*, uint32_t, uintptr_t, uintptr_t) {}

// Each test writes a JSON state file into a temporary folder, runs the simulated logger from it,
// connects a logger over COM1, drives the dialogs' load, validation and send functions directly,
// then ends the simulator and reads back the state file it leaves.
class Escrita : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    const std::string arquivo = pasta / "logger.json";
    // Collects each message box the send code shows, so tests can check the exact texts and that
    // none appeared.
    GravadorMensagens mensagens;
    ComlinkaJanela janela{NaoPosta};
    std::unique_ptr<Simulador> sim;
    std::unique_ptr<TDatalogger> logger;

    // Dates in dd/mm/yyyy and a decimal comma, so field texts such as 123,40 and dates built with
    // FormataDataHora read the way the functions under test expect.
    void SetUp() override {
        ForcaFormatosData();
        Formato().separadorDecimal = ',';
    }

    json inicial;  // the logger's whole state before the test talks to it

    // A logger with these configuration fields, read as the Configure command reads it.
    // `outros`: more of the state ("acquisition", ...).
    void Inicia(const json& config, std::vector<std::string> opcoes = {},
                json outros = json::object()) {
        outros["config"] = config;
        std::ofstream(arquivo) << outros.dump();
        std::vector<std::string> args = {"--state", arquivo};
        // A first run writes out the whole state the file implies.
        Simulador(args).Encerra();
        // Captured from the run without options, so tests compare against this baseline even when
        // later options make the logger drop commands.
        inicial = Estado();
        // Fault options join only the second run, the one the logger talks to.
        args.insert(args.end(), opcoes.begin(), opcoes.end());
        sim = std::make_unique<Simulador>(args);
        ::setenv("COMLINKA_COM1", sim->Caminho().c_str(), 1);
        logger = std::make_unique<TDatalogger>();
        // The configuration and clock are read here as the dialogs read them before sending.
        ASSERT_TRUE(logger->AbreComunicacao("COM1", &janela));
        ASSERT_TRUE(logger->LeConfiguracao());
        ASSERT_TRUE(logger->LeRelogio());
    }
    json Estado() const { return json::parse(std::ifstream(arquivo)); }
    // The logger is destroyed before the simulator ends, and the simulator must exit with status
    // 0; the state returned is what it left in the file.
    json Encerra() {
        logger.reset();
        EXPECT_EQ(sim->Encerra(), 0);
        return Estado();
    }
    void TearDown() override {
        logger.reset();
        ::unsetenv("COMLINKA_COM1");
    }
};

// What a silent logger's message adds on its second line.
const std::string kVerifique =
    "\nVerifique o cabo, a porta escolhida e se o Tessel está ligado e acordado.";

// Joins two consecutive 16-bit words, high word first: words 0x0001 and 0x0002 give 0x00010002.
uint32_t Dupla(const json& palavras, int alta) {
    return palavras[alta].get<uint32_t>() << 16 | palavras[alta + 1].get<uint32_t>();
}

// Before writing, the question says how many acquisitions the logger holds, as its status
// words count them: writing restarts them.
TEST_F(Escrita, TheQuestionCountsTheAcquisitionsTheLoggerHolds) {
    const std::string pergunta = "Sobrescrever configuração do Tessel?";
    const struct {
        uint32_t tomadas;
        std::string texto;
    } casos[] = {
        {0, pergunta},
        {42, pergunta + "\nO Tessel guarda 42 aquisições. Gravar a configuração reinicia as "
                        "aquisições: colete-as antes, se ainda precisar delas."},
    };
    // A fresh simulator per case; Encerra at the end of each pass lets the next Inicia rewrite the
    // file.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tomadas);
        Inicia({{"model", 1}, {"interval", 3600}}, {},
               {{"acquisition", {{"phase", "ended"}, {"taken", c.tomadas}}}});
        EXPECT_EQ(PerguntaSobrescrever(*logger), c.texto);
        Encerra();
    }
    // PerguntaSobrescrever only builds the text; it shows no message box.
    EXPECT_TRUE(mensagens.vistas.empty());
}

TEST_F(Escrita, CounterWritesEveryWordItChangedAndKeepsTheOthers) {
    // Flag bits beside the alarms and in word 10 that the dialog must carry.
    Inicia({{"model", 2},
            {"upper_alarm", 0x8000 | 0x4000 | 3000},
            {"lower_alarm", 0x8000 | 500},
            {"mode_flags", 1},
            {"word13", 0x8123},
            {"word18", 4321}});
    // Baseline words from before the write; words the dialog does not own must come back equal.
    const json& antes = inicial;
    ConfiguracaoTessel c = CarregaCounter(*logger);
    c.titulo = "Caldeira 2";
    c.unidade = "m3";
    c.tipoSensor = 1;
    // Factor 10 and two decimals turn the lower alarm text 123,40 into the stored threshold 1234
    // checked below.
    MudaFatorEscala(c, "10");
    MudaCasasDecimais(c, 2);
    c.intervalo = "01:30:00";
    // Tomorrow at 10:00, so validation accepts the start and the logger waits instead of
    // acquiring.
    const std::string amanha = FormataDataHora("dd/mm/yyyy", Agora() + 1);
    EscolheInicio(c, kInicioData, Agora());
    c.dataInicio = amanha;
    c.horarioInicio = "10:00:00";
    EscolheFim(c, kFimNumeroAquisicoes, *logger, Agora());
    c.nrAquisicoes = "500";
    c.alarmeInferiorAtivo = true;
    c.alarmeInferior = "123,40";
    c.alarmeSuperiorAtivo = false;
    // Validation must find nothing to refuse before the send is attempted.
    ASSERT_FALSE(ValidaCounter(c, *logger, Agora()));

    ASSERT_TRUE(EnviaCounter(c, *logger));
    EXPECT_TRUE(mensagens.vistas.empty());
    // Taken just after the send, to check within 30 seconds that the write also set the logger's
    // clock to the PC time.
    const uint32_t agora = DataParaSegundos(Agora());
    const json depois = Encerra();
    const json& p = depois["e2prom"];
    const json& a = antes["e2prom"];
    EXPECT_EQ(p[0], 1 << 10);
    EXPECT_EQ(p[1], a[1]);  // model and firmware
    EXPECT_EQ(Dupla(p, 2), Dupla(a, 2));
    EXPECT_EQ(Dupla(p, 4), DataParaSegundos(*TextoParaDataHora(amanha + " 10:00:00")));
    // 01:30:00 is 90 minutes, 5400 seconds.
    EXPECT_EQ(p[6], 5400);
    EXPECT_EQ(Dupla(p, 7), 500u);
    EXPECT_EQ(p[9], 1);
    // 0x100 is the word 10 flag carried over, with the end mode from bit 4 up and the start mode
    // in the low bits.
    EXPECT_EQ(p[10], 0x100 | kFimNumeroAquisicoes << 4 | kInicioData);
    EXPECT_EQ(p[11], 0x8000 | 3000);           // not ticked: threshold kept, flag off
    EXPECT_EQ(p[12], 0x8000 | 0x4000 | 1234);  // ticked
    EXPECT_EQ(p[13], 0x8123);
    EXPECT_EQ(p[16], 10);
    EXPECT_EQ(p[18], 4321);
    // Unit and title are compared as packed text, two characters per word, padded with zero words
    // up to 4 and 8 words.
    const std::vector<int> unidade = {0x6D33, 0, 0, 0};
    const std::vector<int> titulo = {0x4361, 0x6C64, 0x6569, 0x7261, 0x2032, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p[19 + i], unidade[static_cast<std::size_t>(i)]) << i;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p[23 + i], titulo[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(p[31], 2);

    // Armed: the stop bit cleared again, acquiring by the new configuration from tomorrow.
    EXPECT_EQ(depois["stop"], false);
    // Phase waiting with interval 5400 shows the new configuration was applied and acquisition
    // armed for the later start.
    EXPECT_EQ(depois["acquisition"]["phase"], "waiting");
    EXPECT_EQ(depois["acquisition"]["interval"], 5400);
    EXPECT_NEAR(depois["clock"].get<double>(), agora, 30.0);
}

TEST_F(Escrita, AquavalWritesTheDerivedFactorAndStartsNow) {
    Inicia({{"model", 1}, {"end_mode", 1}, {"unit", "x"}});
    ConfiguracaoTessel c = CarregaAquaval(*logger);
    c.unidade = UnidadesAquaval()[0];
    c.itemIntervalo = 5;  // 15 minutes
    // Unit item 0 with interval item 5 derives factor 400 and zero decimals, the values words 16
    // and 31 must hold.
    DerivaFatorECasas(c);
    EscolheFim(c, kFimMemoriaCircular, *logger, Agora());
    ASSERT_FALSE(ValidaAquaval(c, *logger, Agora()));
    // Read before sending: with an immediate start, the stored start time must fall within 30
    // seconds of this.
    const uint32_t antes = DataParaSegundos(Agora());
    ASSERT_TRUE(EnviaAquaval(c, *logger));
    const json depois = Encerra();
    const json& p = depois["e2prom"];
    EXPECT_EQ(p[6], 900);
    EXPECT_EQ(p[16], 400);
    EXPECT_EQ(p[31], 0);
    EXPECT_EQ(p[10], kFimMemoriaCircular << 4 | kInicioImediato);
    EXPECT_EQ(p[19], 0x6C2F);  // "l/"
    EXPECT_EQ(p[20], 0x6800);  // "h", NUL
    EXPECT_NEAR(Dupla(p, 4), antes, 30.0);
    EXPECT_EQ(depois["acquisition"]["phase"], "running");
    // The circular-memory end mode also turns the simulator's memory circular.
    EXPECT_EQ(depois["memory"]["circular"], true);
}

TEST_F(Escrita, AFailedConfigurationWriteLeavesTheLoggerStoppedAndUnchanged) {
    // Every configuration write ('Q') is lost.
    Inicia({{"model", 2}}, {"--fault-commands", "Q", "--silent", "1000"});
    const json& antes = inicial;
    ConfiguracaoTessel c = CarregaCounter(*logger);
    c.titulo = "Outro";
    EXPECT_FALSE(EnviaCounter(c, *logger));
    ASSERT_EQ(mensagens.vistas.size(), 1u);
    EXPECT_EQ(mensagens.vistas[0].texto,
              "Erro na escrita dos parâmetros de configuração." + kVerifique);
    const json depois = Encerra();
    // The stop went through before the write failed, so the logger stays stopped while its words
    // stay as they were.
    EXPECT_EQ(depois["stop"], true);
    EXPECT_EQ(depois["e2prom"], antes["e2prom"]);
}

// With the stop command 'B' lost, the send gives up at its first step: the logger keeps acquiring
// and no word changes.
TEST_F(Escrita, AFailedStopSendsNothingElse) {
    Inicia({{"model", 2}}, {"--fault-commands", "B", "--silent", "1000"});
    const json& antes = inicial;
    ConfiguracaoTessel c = CarregaCounter(*logger);
    c.titulo = "Outro";
    EXPECT_FALSE(EnviaCounter(c, *logger));
    ASSERT_EQ(mensagens.vistas.size(), 1u);
    EXPECT_EQ(mensagens.vistas[0].texto, "Erro no encerramento das aquisições." + kVerifique);
    const json depois = Encerra();
    EXPECT_EQ(depois["stop"], false);
    EXPECT_EQ(depois["e2prom"], antes["e2prom"]);
}

// Both send functions check the interval before stopping the logger: 20 hours is refused for the
// Counter and item -1 leaves the Aquaval without one, each refusal showing its own message in that
// order.
TEST_F(Escrita, AnIntervalTheLoggerCannotKeepIsRefusedBeforeTheStop) {
    Inicia({{"model", 2}});
    ConfiguracaoTessel c = CarregaCounter(*logger);
    c.intervalo = "20:00:00";
    EXPECT_FALSE(EnviaCounter(c, *logger));
    ConfiguracaoTessel a = CarregaAquaval(*logger);
    a.itemIntervalo = -1;
    EXPECT_FALSE(EnviaAquaval(a, *logger));
    ASSERT_EQ(mensagens.vistas.size(), 2u);
    EXPECT_EQ(mensagens.vistas[0].texto, TextoOriginal(kIntervaloLongo));
    EXPECT_EQ(mensagens.vistas[1].texto, TextoOriginal(kSemIntervalo));
    // stop false shows neither refusal sent the stop command.
    EXPECT_EQ(Encerra()["stop"], false);
}

}  // namespace
}  // namespace teste
