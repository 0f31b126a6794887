// dativa configure, then dativa info, against tessel-sim.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "Execucao.h"
#include "FormatoData.h"
#include "Simulador.h"

namespace teste {
namespace {

using nlohmann::json;

// Each test writes a logger state file and starts the simulator on it. It then runs dativa against
// the simulator's port, and after `Encerra` reads back the state the simulator saved.
class Configura : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    std::unique_ptr<Simulador> sim;

    void SetUp() override { dativa::ForcaFormatosData(); }

    void Logger(const json& config) {
        // The file is written before the simulator starts, since the simulator is given it with
        // --state.
        std::ofstream(pasta / "logger.json") << json{{"config", config}}.dump();
        sim =
            std::make_unique<Simulador>(std::vector<std::string>{"--state", pasta / "logger.json"});
    }
    Resultado Executa(const std::string& argumentos) {
        // Every command is preceded by --port with the simulator's path.
        return ExecutaDativa(pasta, "--port " + sim->Caminho() + " " + argumentos);
    }
    json Encerra() {
        // The simulator must exit with 0 before its saved state is parsed.
        EXPECT_EQ(sim->Encerra(), 0);
        return json::parse(Le(pasta / "logger.json"));
    }
};

// Each expected line must be followed by a newline, so "Fator de Escala: 10" cannot be matched by
// "Fator de Escala: 100".
void Contem(const std::string& texto, const std::vector<std::string>& linhas) {
    for (const auto& linha : linhas)
        EXPECT_NE(texto.find(linha + "\n"), std::string::npos) << linha << "\n" << texto;
}

TEST_F(Configura, CounterRoundTripsThroughInfo) {
    // The upper alarm holds raw 256 with 0x4000 set alongside it. At the new factor 10 with 2
    // decimals it reads 256 × 10 / 100 = 25.60.
    Logger({{"model", 2}, {"upper_alarm", 0x4000 | 256}, {"scale", 1}, {"decimals", 2}});
    // The start must not be before the current date, so the test uses one day after now.
    const std::string amanha = dativa::FormataDataHora("dd/mm/yyyy", dativa::Agora() + 1);
    Resultado r = Executa(
        "configure --title 'Caldeira nº 2' --input 2 --unit bar --scale 10 --decimals 2 "
        "--interval 01:30:00 --start '" +
        amanha + " 10:00:00' --end 500 --lower-alarm 12.3");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_NE(r.saida.find("Configuração realizada com sucesso!"), std::string::npos);

    r = Executa("info");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    Contem(r.saida, {"Título: Caldeira nº 2", "Tipo: Contato Seco", "Unidade: bar",
                     "Fator de Escala: 10", "Casas Decimais: 2", "Intervalo: 01:30:00",
                     "Início das Aquisições: Data: " + amanha + " 10:00:00",
                     "Final das Aquisições: Após 500 aquisições"});
    // Whatever the separator of this machine's locale: 123 and 256 raw at factor 0.1.
    EXPECT_NE(r.saida.find("Alarme Inferior: 12"), std::string::npos) << r.saida;
    // Checks the "30" of 12,30 without naming the decimal separator; "60 bar" does the same for
    // 25,60.
    EXPECT_NE(r.saida.find("30 bar\n"), std::string::npos) << r.saida;
    EXPECT_NE(r.saida.find("Alarme Superior: 25"), std::string::npos) << r.saida;
    EXPECT_NE(r.saida.find("60 bar\n"), std::string::npos) << r.saida;

    const json estado = Encerra();
    EXPECT_EQ(estado["e2prom"][12], 0x4000 | 123);
    EXPECT_EQ(estado["e2prom"][11], 0x4000 | 256);  // raw kept across the new factor
    // The logger is left running, waiting for the configured start.
    EXPECT_EQ(estado["stop"], false);
    EXPECT_EQ(estado["acquisition"]["phase"], "waiting");
}

TEST_F(Configura, AquavalDerivesItsFactorFromUnitAndInterval) {
    Logger({{"model", 1}});
    // For unit m3/h and interval 15, info must show factor 4, 1 decimal and 00:15:00.
    Resultado r = Executa("configure --unit m3/h --interval 15 --end circular");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    r = Executa("info");
    Contem(r.saida, {"Unidade: m³/h", "Fator de Escala: 4", "Casas Decimais: 1",
                     "Intervalo: 00:15:00", "Final das Aquisições: Não Parar (Memória Circular)"});

    // Its dialog has neither a free factor nor alarms, and offers only its listed intervals.
    for (const char* recusado : {"--scale 5", "--lower-alarm 1", "--interval 10", "--unit bar"}) {
        r = Executa(std::string("configure ") + recusado);
        // A refused option ends with exit code 2 and text on stderr.
        EXPECT_EQ(r.codigo, 2) << recusado;
        EXPECT_FALSE(r.erros.empty()) << recusado;
    }
}

// Each value is refused with its message. The state read at the end shows the logger still running
// with its title unchanged, so nothing was written.
TEST_F(Configura, RefusedValuesLeaveTheLoggerAsItWas) {
    Logger({{"model", 2}});
    struct Caso {
        const char* opcoes;
        const char* mensagem;
    };
    for (const Caso& caso : {
             Caso{"--interval 19:00:00",
                  "O intervalo entre as aquisições deve ser de no máximo 18:00:00."},
             Caso{"--interval 00:00:00", "Intervalo de tempo inválido."},
             Caso{"--scale 0", "Valor fora da faixa."},
             Caso{"--end 0", "O número de aquisições excede a capacidade da memória!"},
             Caso{"--end abc", "Número de aquisições inválido!"},
             Caso{"--start '01/01/2001 10:00:00'",
                  "Data do início ou final das aquisições não pode ser anterior à data atual."},
             Caso{"--upper-alarm 99999999", "Valor fora da faixa."},
             Caso{"--start '01/01/2200 00:00:00'",
                  "O relógio do Tessel só guarda datas de 01/01/2000 00:00:00 a 07/02/2136 "
                  "06:28:15."},
         }) {
        const Resultado r = Executa(std::string("configure ") + caso.opcoes);
        EXPECT_EQ(r.codigo, 2) << caso.opcoes;
        EXPECT_NE(r.erros.find(caso.mensagem), std::string::npos) << caso.opcoes << r.erros;
    }
    const json estado = Encerra();
    EXPECT_EQ(estado["stop"], false);
    EXPECT_EQ(estado["decoded"]["title"], "Tessel simulado ");
}

TEST_F(Configura, WrongOptionsAreUsageErrorsBeforeThePortOpens) {
    Logger({{"model", 2}});
    // The title has 17 characters and the unit 9; both are refused as usage errors, as are a
    // missing value, 8 decimals, input 3 and an unknown option.
    for (const char* opcoes : {"--end", "--decimals 8", "--input 3", "--voar 1",
                               "--title 12345678901234567", "--unit 123456789"}) {
        const Resultado r = Executa(std::string("configure ") + opcoes);
        EXPECT_EQ(r.codigo, 2) << opcoes;
        EXPECT_NE(r.erros.find("uso: dativa"), std::string::npos) << opcoes;
    }
}

// SIGTERM once the write sequence has begun (the logger has just been stopped): the sequence
// ends first, so the logger holds the whole new configuration, armed again, never a stopped
// logger with part of it; then dativa ends with 130.
TEST_F(Configura, SigtermDuringTheWritesLetsThemFinish) {
    // Every answer 150 ms after its request: the write sequence lasts about a second.
    std::ofstream(pasta / "logger.json")
        << json{{"config", {{"model", 2}, {"title", "Caldeira"}, {"decimals", 1}}}}.dump();
    // --turnaround-ms 150 delays every answer by 150 ms, which leaves time to send the signal in
    // the middle of the writes.
    sim = std::make_unique<Simulador>(
        std::vector<std::string>{"--state", pasta / "logger.json", "--turnaround-ms", "150"});
    // Runs dativa in the background and returns its pid; its output is read later from the "saida"
    // file.
    const pid_t pid =
        IniciaDativa(pasta, "--port " + sim->Caminho() + " configure --title Forno --decimals 2");
    // The simulator saves its state after every write: the first one is the stop.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool parado = false;
    while (!parado && std::chrono::steady_clock::now() < limite) {
        // Parsing without exceptions turns a half-written state file into a discarded value, which
        // is then polled again 2 ms later, up to a 60 s limit.
        const json e = json::parse(Le(pasta / "logger.json"), nullptr, false);
        parado = !e.is_discarded() && e.value("stop", false);
        if (!parado) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(parado);
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A normal exit, not death by signal, shows that dativa handled SIGTERM.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_NE(Le(pasta / "saida").find("Configuração realizada com sucesso!"), std::string::npos);
    const json estado = Encerra();
    // The stored title has a NUL after "Forno". The length-6 constructor keeps that NUL, which a
    // plain string literal would cut off.
    EXPECT_EQ(estado["decoded"]["title"].get<std::string>().substr(0, 6),
              std::string("Forno\0", 6));
    EXPECT_EQ(estado["decoded"]["decimals"], 2);
    // The logger was armed again after the sequence finished.
    EXPECT_FALSE(estado["stop"].get<bool>());
}

}  // namespace
}  // namespace teste
