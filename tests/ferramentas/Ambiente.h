// The device object on the simulator, every message box recorded, Portuguese texts.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FormatoData.h"
#include "Mensagem.h"
#include "Simulador.h"
#include "device/Logger.h"

namespace teste {

struct MensagemRegistrada {
    std::string texto;
    std::string titulo;
    dativa::Icone icone;
};

class ComMensagens : public ::testing::Test {
protected:
    std::vector<MensagemRegistrada> mensagens;

    void SetUp() override {
        dativa::Formato().separadorDecimal = ',';
        dativa::InstalaMensagem([this](const std::string& texto, const std::string& titulo,
                                       dativa::Icone icone, dativa::Botoes) {
            mensagens.push_back({texto, titulo, icone});
            return dativa::Resposta::Ok;
        });
    }
    void TearDown() override { dativa::InstalaMensagem({}); }
};

// A library that cannot be loaded: the device object as it is before a port opens.
inline dativa::CarregadorComlinka SemBiblioteca() {
    return {[]() -> void* { return nullptr; }, [](void*, const char*) -> void* { return nullptr; },
            [](void*) {}};
}

class LoggerSimulado : public ComMensagens {
protected:
    PastaTemporaria pasta;
    std::unique_ptr<Simulador> sim;
    ComlinkaJanela sink{[](ComlinkaJanela*, uint32_t, uintptr_t, uintptr_t) {}};
    dativa::TDatalogger logger;

    // Starts the simulator (an optional state file's text, options) and opens its port: by the
    // name given with "--link", which outlives a replug, or else by the terminal's path.
    void Liga(const std::string& estado = {}, std::vector<std::string> opcoes = {}) {
        const std::string arquivo = pasta / "logger.json";
        if (!estado.empty()) std::ofstream(arquivo) << estado;
        std::vector<std::string> args = {"--state", arquivo};
        args.insert(args.end(), opcoes.begin(), opcoes.end());
        sim = std::make_unique<Simulador>(args);
        const auto link = std::find(opcoes.begin(), opcoes.end(), "--link");
        const std::string porta =
            link != opcoes.end() && link + 1 != opcoes.end() ? *(link + 1) : sim->Caminho();
        ::setenv("COMLINKA_COM1", porta.c_str(), 1);
        ASSERT_TRUE(logger.AbreComunicacao("COM1", &sink));
    }
    void TearDown() override {
        logger.FechaComunicacao(true);
        sim.reset();
        ComMensagens::TearDown();
    }
};

}  // namespace teste
