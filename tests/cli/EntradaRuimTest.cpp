// dativa given what it cannot use: a settings file that is a folder, a device for a chart file,
// a port path longer than the library holds. Each costs a message and an exit code, never a
// crash, a hang or another device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "Execucao.h"
#include "Simulador.h"

namespace teste {
namespace {

TEST(EntradaRuim, DativaRefusesWhatItCannotUseWithAMessage) {
    PastaTemporaria pasta;
    std::ofstream(pasta / "logger.json") << nlohmann::json{{"config", {{"model", 2}}}}.dump();
    Simulador sim({"--state", pasta / "logger.json"});
    // A path of exactly 255 bytes that names the simulated logger, and a longer one that starts
    // with it: cut to what the library holds, the longer one would reach the logger too.
    const std::string pasta255 = pasta / "";
    const std::string ligacao = pasta255 + std::string(255 - pasta255.size(), 'p');
    ASSERT_EQ(::symlink(sim.Caminho().c_str(), ligacao.c_str()), 0);
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::string argumentos;
        int codigo;
        const char* mensagem;
    } casos[] = {
        {"the 255-byte path opens", [] {}, "--port " + ligacao + " info", 0, ""},
        {"a 315-byte path is no port", [] {}, "--port " + ligacao + std::string(60, 'x') + " info",
         3, ""},
        {"/dev/zero is no chart", [] {}, "export /dev/zero -o " + (pasta / "x.txt"), 6,
         "Esse arquivo não existe!"},
        {"a folder as settings file",
         [&pasta] { std::filesystem::create_directory(pasta / "DATIVA_II.INI"); },
         "--port " + sim.Caminho() + " info", 0, "Não foi possível ler o arquivo de configurações"},
    };
    for (const auto& c : casos) {
        c.prepara();
        const Resultado r = ExecutaDativa(pasta, c.argumentos);
        EXPECT_EQ(r.codigo, c.codigo) << c.nome << "\n" << r.erros;
        EXPECT_NE(r.erros.find(c.mensagem), std::string::npos) << c.nome << "\n" << r.erros;
    }
}

}  // namespace
}  // namespace teste
