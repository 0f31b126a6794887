// The main operations of dativa against every way a logger may shape its answers: writes and
// control commands confirmed with or without their parameter bytes, texts padded with blanks or
// NULs, answers that come late. Each row must end with the logger's own data.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ArquivoDtv.h"
#include "EstadoLogger.h"
#include "Execucao.h"
#include "FormatoData.h"
#include "Simulador.h"

namespace teste {
namespace {

using nlohmann::json;

// One row of the suite. nome becomes the instance's name through the generator at the end of the
// file. opcoes are appended after --state to the simulator's arguments, so each row runs the same
// logger with only the shape of its answers changed.
struct Variante {
    const char* nome;
    std::vector<std::string> opcoes;
};

// Each row gets its own temporary folder and simulator. The state file is written in SetUp before
// the simulator is built, because the simulator is started with --state pointing at it.
class Variantes : public ::testing::TestWithParam<Variante> {
protected:
    PastaTemporaria pasta;
    std::unique_ptr<Simulador> sim;

    void SetUp() override {
        dativa::ForcaFormatosData();
        // A counter with a short linear memory: start mark, then 100, 101, 102.
        const json estado = EstadoLinear({{"model", 2},
                                          {"interval", 60},
                                          {"decimals", 1},
                                          {"scale", 1},
                                          {"unit", "bar"},
                                          {"title", "Caldeira"},
                                          {"end_mode", 1}},
                                         {100, 101, 102});
        std::ofstream(pasta / "logger.json") << estado.dump();
        std::vector<std::string> args = {"--state", pasta / "logger.json"};
        args.insert(args.end(), GetParam().opcoes.begin(), GetParam().opcoes.end());
        // Held by pointer so the simulator is built only once the state file exists and the row's
        // options are known.
        sim = std::make_unique<Simulador>(args);
    }
    // Every command passes the simulator's path as --port, so all runs in one test talk to the
    // same logger and see what earlier runs left behind.
    Resultado NoLogger(const std::string& argumentos) {
        return ExecutaDativa(pasta, "--port " + sim->Caminho() + " " + argumentos);
    }
};

TEST_P(Variantes, InfoCollectConfigureStopAndClockGetTheLoggersOwnData) {
    Resultado r = NoLogger("info");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_NE(r.saida.find("Título: Caldeira\n"), std::string::npos) << r.saida;
    EXPECT_NE(r.saida.find("Unidade: bar\n"), std::string::npos) << r.saida;

    r = NoLogger("collect -o " + (pasta / "c.dtv"));
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const auto doc = dativa::LeArquivoDtv(pasta / "c.dtv");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Titulo, "Caldeira");
    ASSERT_EQ(doc->Leituras.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(doc->Leituras[i].Valor1, 10.0 + 0.1 * static_cast<double>(i)) << i;

    // The effects of configure, stop and clock are checked only later, in the state file read
    // after the simulator has closed with status 0.
    r = NoLogger("configure --title Forno --decimals 2");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    r = NoLogger("stop");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_NE(r.saida.find("Aquisições encerradas."), std::string::npos) << r.saida;
    r = NoLogger("clock --set");
    ASSERT_EQ(r.codigo, 0) << r.erros;

    ASSERT_EQ(sim->Encerra(), 0);
    const json estado = json::parse(Le(pasta / "logger.json"));
    // Only the first six bytes are compared: Forno followed by a NUL, whatever fills the rest of
    // the field in this row.
    EXPECT_EQ(estado["decoded"]["title"].get<std::string>().substr(0, 6),
              std::string("Forno\0", 6));
    EXPECT_EQ(estado["decoded"]["decimals"], 2);
    EXPECT_TRUE(estado["stop"].get<bool>());
    const auto agora = static_cast<double>(dativa::DataParaSegundos(dativa::Agora()));
    // The 30-second margin covers the time between clock --set and this reading of the computer's
    // clock, including rows whose answers come late.
    EXPECT_NEAR(static_cast<double>(estado["clock"].get<int64_t>()), agora, 30.0);
}

// Names each instance by its row's nome, which uses only letters and underscores as test names
// require.
INSTANTIATE_TEST_SUITE_P(
    Logger, Variantes,
    ::testing::Values(Variante{"as_shipped", {}},
                      Variante{"bare_confirmations", {"--confirm", "short"}},
                      Variante{"confirmations_with_three_bytes", {"--confirm", "long"}},
                      Variante{"texts_padded_with_blanks", {"--text-padding", "blank"}},
                      Variante{"texts_padded_with_nuls", {"--text-padding", "nul"}},
                      Variante{"long_confirmations_and_nuls",
                               {"--confirm", "long", "--text-padding", "nul"}},
                      Variante{"first_answers_late", {"--late", "700:3"}},
                      Variante{"answers_late_at_random", {"--late-random", "350"}}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace teste
