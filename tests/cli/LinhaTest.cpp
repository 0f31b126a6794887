// dativa against a logger whose answers come after the library's answer time-out: each run
// ends with the right data or an honest failure, never with another request's answer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "ArquivoDtv.h"
#include "EstadoLogger.h"
#include "Execucao.h"
#include "FormatoData.h"
#include "RelogioLogger.h"
#include "Simulador.h"

namespace teste {
namespace {

using nlohmann::json;

class RespostasAtrasadas : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    std::unique_ptr<Simulador> sim;

    void SetUp() override { dativa::ForcaFormatosData(); }

    // A counter logger with a short linear memory (start mark, then 100, 101, 102), nothing
    // acquiring, and these faults.
    void Logger(const std::vector<std::string>& faltas) {
        const json estado = EstadoLinear({{"model", 2},
                                          {"interval", 60},
                                          {"decimals", 1},
                                          {"scale", 3},
                                          {"offset", 7},
                                          {"unit", "bar"},
                                          {"end_mode", 1}},
                                         {100, 101, 102});
        std::ofstream(pasta / "logger.json") << estado.dump();
        std::vector<std::string> args = {"--state", pasta / "logger.json"};
        args.insert(args.end(), faltas.begin(), faltas.end());
        sim = std::make_unique<Simulador>(args);
    }
    Resultado NoLogger(const std::string& argumentos) {
        return ExecutaDativa(pasta, "--port " + sim->Caminho() + " " + argumentos);
    }
    json Encerra() {
        EXPECT_EQ(sim->Encerra(), 0);
        return json::parse(Le(pasta / "logger.json"));
    }
};

TEST_F(RespostasAtrasadas, ConfigureWritesOnlyWhatItRead) {
    Logger({"--late", "300:3"});
    const Resultado r = NoLogger("configure --title NOVO");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_NE(r.saida.find("Configuração realizada com sucesso!"), std::string::npos);
    const json d = Encerra()["decoded"];
    EXPECT_EQ(d["title"].get<std::string>().substr(0, 5), std::string("NOVO\0", 5));
    EXPECT_EQ(d["decimals"], 1);
    EXPECT_EQ(d["scale"], 3);
    EXPECT_EQ(d["offset"], 7);
    EXPECT_EQ(d["unit"].get<std::string>().substr(0, 4), std::string("bar\0", 4));
}

TEST_F(RespostasAtrasadas, CollectGetsTheLoggersReadings) {
    Logger({"--late", "300:3"});
    const auto coleta = [&](const std::string& nome) {
        const Resultado r = NoLogger("collect -o " + (pasta / nome));
        EXPECT_EQ(r.codigo, 0) << r.erros;
        return dativa::LeArquivoDtv(pasta / nome);
    };
    const auto atrasada = coleta("atrasada.dtv");
    const auto pontual = coleta("pontual.dtv");  // the late answers are all spent by now
    ASSERT_TRUE(atrasada && pontual);
    EXPECT_EQ(atrasada->Titulo, "Tessel simulado");
    EXPECT_EQ(atrasada->Titulo, pontual->Titulo);
    EXPECT_EQ(atrasada->Unidade1, pontual->Unidade1);
    ASSERT_EQ(atrasada->Leituras.size(), 3u);
    ASSERT_EQ(pontual->Leituras.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(atrasada->Leituras[i].Valor1, pontual->Leituras[i].Valor1) << i;
        EXPECT_DOUBLE_EQ(atrasada->Leituras[i].Momento, pontual->Leituras[i].Momento) << i;
    }
}

TEST_F(RespostasAtrasadas, EveryAnswerLateIsAFailureNotWrongData) {
    Logger({"--late", "400"});
    const Resultado r = NoLogger("collect -o " + (pasta / "c.dtv"));
    EXPECT_EQ(r.codigo, 4);  // the logger is silent: every answer came after the time-out
    EXPECT_NE(r.erros.find("Erro na leitura dos parâmetros de configuração."), std::string::npos)
        << r.erros;
    std::ifstream arquivo(pasta / "c.dtv");
    EXPECT_FALSE(arquivo.good());
}

// Every answer late: the clock's write frames are repeated and each late copy sets the time it
// carries when it is carried out. The run ends with the clock right, or fails and says how far
// off the logger's clock was left.
TEST_F(RespostasAtrasadas, ClockSetEndsRightOrSaysHowFarOff) {
    for (const char* atraso : {"800", "1000"}) {
        SCOPED_TRACE(atraso);
        Logger({"--late", atraso});
        const Resultado r = NoLogger("clock --set");
        const int64_t agora = *dativa::SegundosDoRelogio(dativa::Agora());
        const int64_t desvio = Encerra()["clock"].get<int64_t>() - agora;
        if (r.codigo == 0) {
            EXPECT_LE(std::abs(desvio), 2) << r.saida;  // whole seconds read and written
            continue;
        }
        EXPECT_EQ(r.codigo, 1) << r.erros;
        const std::string erro = "Erro na programação do horário do Tessel.\n";
        ASSERT_NE(r.erros.find(erro), std::string::npos) << r.erros;
        // "O relógio do Tessel ficou em dd/mm/yyyy hh:nn:ss, a N s do horário do computador."
        const auto a = r.erros.find(", a ");
        ASSERT_NE(a, std::string::npos) << r.erros;
        // Measured by an answer that may itself come late: never less than the clock is off.
        const double dito = std::stod(r.erros.substr(a + 4));
        EXPECT_GE(dito, std::abs(desvio) - 1.0) << r.erros;
        EXPECT_LE(dito, std::abs(desvio) + 3.0) << r.erros;
    }
}

}  // namespace
}  // namespace teste

namespace teste {
namespace {

// The adapter unplugged and plugged back under the same name: while it is gone dativa fails
// with its message, and once it is back the next run collects the whole memory.
TEST(Replug, CollectFailsWhileTheTerminalIsGoneAndWorksWhenItIsBack) {
    dativa::ForcaFormatosData();
    PastaTemporaria pasta;
    const std::string ligacao = pasta / "linha";
    std::ofstream(pasta / "logger.json")
        << EstadoLinear({{"interval", 60}, {"decimals", 1}, {"scale", 1}, {"end_mode", 1}},
                        {100, 101, 102})
               .dump();
    Simulador sim({"--state", pasta / "logger.json", "--link", ligacao, "--replug", "1:3000"});
    const auto executa = [&](const std::string& argumentos) {
        return ExecutaDativa(pasta, "--port " + ligacao + " " + argumentos);
    };
    ASSERT_EQ(executa("send bReadRAM '0,$A0,2'").codigo, 0);

    // Unplugged once that answer was read: the link goes away.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::is_symlink(ligacao) && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(std::filesystem::is_symlink(ligacao));
    Resultado r = executa("collect -o " + (pasta / "c.dtv"));
    EXPECT_EQ(r.codigo, 3);
    EXPECT_NE(r.erros.find("Falha na tentativa de inicialização"), std::string::npos) << r.erros;

    ASSERT_FALSE(sim.ProximaLinha(10000).empty());  // plugged back
    r = executa("collect -o " + (pasta / "c.dtv"));
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const auto doc = dativa::LeArquivoDtv(pasta / "c.dtv");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Leituras.size(), 3u);
}

// The adapter pulled out in the middle of a download: the logger can no longer answer (exit 4,
// not a wrong answer), the message names the adapter and the block, and no file is written.
TEST(Replug, AnAdapterPulledOutMidDownloadIsASilentLoggerAndWritesNothing) {
    dativa::ForcaFormatosData();
    PastaTemporaria pasta;
    const std::string ligacao = pasta / "linha";
    std::vector<int> amostras;
    for (int i = 0; i < 1200; ++i)
        amostras.push_back(100 + i % 50);
    std::ofstream(pasta / "logger.json")
        << EstadoLinear({{"interval", 60}, {"decimals", 1}, {"scale", 1}, {"end_mode", 1}},
                        amostras, 2048)
               .dump();
    // Gone after the configuration, the clock and two blocks, for longer than dativa waits.
    Simulador sim({"--state", pasta / "logger.json", "--link", ligacao, "--replug", "6:60000"});
    const Resultado r =
        ExecutaDativa(pasta, "--port " + ligacao + " collect -o " + (pasta / "c.dtv"));
    EXPECT_EQ(r.codigo, 4) << r.erros;
    EXPECT_NE(r.erros.find("O adaptador " + ligacao + " foi desconectado no bloco 3 de "),
              std::string::npos)
        << r.erros;
    EXPECT_FALSE(std::filesystem::exists(pasta / "c.dtv"));
}

}  // namespace
}  // namespace teste

namespace teste {
namespace {

// One port, one program: while a dativa holds the port, a second dativa on it is refused with
// the library's start-up failure, and the first goes on undisturbed.
TEST(PortaExclusiva, ASecondDativaOnTheSamePortIsRefusedWhileTheFirstRuns) {
    PastaTemporaria pasta, outra;
    // The logger stays silent, so the first run holds the port through all its retries.
    Simulador sim(
        {"--state", pasta / "logger.json", "--silent", "1000", "--trace", pasta / "trace.txt"});
    Resultado primeiro{};
    std::thread executa(
        [&] { primeiro = ExecutaDativa(pasta, "--port " + sim.Caminho() + " info"); });
    // The first run has the port once the logger hears its preamble.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Le(pasta / "trace.txt").find(" in ") == std::string::npos &&
           std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const Resultado segundo = ExecutaDativa(outra, "--port " + sim.Caminho() + " info");
    executa.join();
    EXPECT_EQ(segundo.codigo, 3);
    EXPECT_NE(segundo.erros.find(
                  "Falha na tentativa de inicialização da Biblioteca de Comunicação. Erro:    2h."),
              std::string::npos)
        << segundo.erros;
    EXPECT_EQ(primeiro.codigo, 4);
    EXPECT_NE(primeiro.erros.find("Erro na leitura dos parâmetros de configuração."),
              std::string::npos)
        << primeiro.erros;
}

}  // namespace
}  // namespace teste
