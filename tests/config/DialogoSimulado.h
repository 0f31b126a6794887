// A configuration dialog under test: a logger in tessel-sim whose configuration has been read
// as the Configure command reads it, and every message box recorded and answered.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FormatoData.h"
#include "Mensagem.h"
#include "Simulador.h"
#include "device/Logger.h"

namespace teste {

inline void NaoPosta(ComlinkaJanela*, uint32_t, uintptr_t, uintptr_t) {}

struct Caixa {
    std::string texto;
    dativa::Icone icone;
};

class DialogoSimulado : public ::testing::Test {
protected:
    using json = nlohmann::json;

    PastaTemporaria pasta;
    const std::string arquivo = pasta / "logger.json";
    std::vector<Caixa> caixas;
    dativa::Resposta resposta = dativa::Resposta::Sim;  // to "Sobrescrever ...?"
    ComlinkaJanela janela{NaoPosta};
    std::unique_ptr<Simulador> sim;
    std::unique_ptr<dativa::TDatalogger> logger;
    dativa::FormatoPrograma formato;

    void SetUp() override {
        formato = dativa::Formato();
        dativa::ForcaFormatosData();
        dativa::Formato().separadorDecimal = ',';
        ::setenv("XDG_CONFIG_HOME", (pasta / "config").c_str(), 1);
        dativa::InstalaMensagem([this](const std::string& texto, const std::string&,
                                       dativa::Icone icone, dativa::Botoes botoes) {
            caixas.push_back({texto, icone});
            return botoes == dativa::Botoes::Ok ? dativa::Resposta::Ok : resposta;
        });
    }
    void TearDown() override {
        logger.reset();
        sim.reset();
        ::unsetenv("COMLINKA_COM1");
        dativa::InstalaMensagem({});
        dativa::Formato() = formato;
    }

    // A logger with these configuration fields (and other state), its configuration read.
    void Inicia(const json& estado, std::vector<std::string> opcoes = {}) {
        logger.reset();
        sim.reset();
        std::ofstream(arquivo) << estado.dump();
        std::vector<std::string> args = {"--state", arquivo};
        args.insert(args.end(), opcoes.begin(), opcoes.end());
        sim = std::make_unique<Simulador>(args);
        ::setenv("COMLINKA_COM1", sim->Caminho().c_str(), 1);
        logger = std::make_unique<dativa::TDatalogger>();
        ASSERT_TRUE(logger->AbreComunicacao("COM1", &janela));
        ASSERT_TRUE(logger->LeConfiguracao());
    }
    // The logger's saved state after the simulator has ended.
    json Encerra() {
        logger.reset();
        EXPECT_EQ(sim->Encerra(), 0);
        return json::parse(std::ifstream(arquivo));
    }

    // Creates the dialog as the Configure command does and shows it, active, when it loaded.
    template <class Dialogo>
    std::unique_ptr<Dialogo> Abre() {
        auto d = std::make_unique<Dialogo>(*logger);
        if (d->Carregado()) {
            d->show();
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        }
        return d;
    }

    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (const Caixa& c : caixas)
            t.push_back(c.texto);
        return t;
    }
    static std::string Foco() {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : std::string();
    }
};

// Two configuration words as one 32-bit field.
inline uint32_t Dupla(const nlohmann::json& palavras, int alta) {
    return palavras[alta].get<uint32_t>() << 16 | palavras[alta + 1].get<uint32_t>();
}

inline std::string Dia(double deslocamento) {
    return dativa::FormataDataHora("dd/mm/yyyy", dativa::Agora() + deslocamento);
}

}  // namespace teste
