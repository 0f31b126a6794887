// A main window under test: its own settings file, configuration and data folders, Portuguese
// texts, and every message box recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ArquivoIni.h"
#include "Mensagem.h"
#include "Simulador.h"
#include "TFormPrinc.h"
#include "Textos.h"

namespace teste {

class JanelaPrincipal : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    std::vector<std::string> mensagens;
    std::unique_ptr<dativa::TFormPrinc> janela;
    std::optional<std::string> casaOriginal_;

    void SetUp() override {
        ::setenv("DATIVA_II_INI", (pasta / "DATIVA_II.INI").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (pasta / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (pasta / "dados").c_str(), 1);
        ::setenv("DATIVA_IDIOMA", "pt", 1);
        // The documents folder, where collections are archived, is the test's own too.
        if (const char* casa = std::getenv("HOME")) casaOriginal_ = casa;
        ::setenv("HOME", (pasta / "casa").c_str(), 1);
        for (const char* v : {"COMLINKA_COM1", "COMLINKA_COM2", "COMLINKA_COM3", "COMLINKA_COM4"})
            ::unsetenv(v);
        // The stop's question (No its default) is answered Yes, so that a stop goes on.
        dativa::InstalaMensagem([this](const std::string& texto, const std::string&, dativa::Icone,
                                       dativa::Botoes botoes) {
            mensagens.push_back(texto);
            return botoes == dativa::Botoes::NaoSim ? dativa::Resposta::Sim : dativa::Resposta::Ok;
        });
    }
    void TearDown() override {
        janela.reset();
        dativa::InstalaMensagem({});
        dativa::RestauraTextos();
        if (casaOriginal_) ::setenv("HOME", casaOriginal_->c_str(), 1);
    }

    void Ini(const std::string& secao, const std::string& chave, const std::string& valor) {
        ASSERT_TRUE(dativa::ArquivoIni(dativa::CaminhoIni()).Grava(secao, chave, valor));
    }
    // Creates and shows the window: the start-up reads the settings as they stand now.
    dativa::TFormPrinc& Abre() {
        janela = std::make_unique<dativa::TFormPrinc>();
        janela->show();
        return *janela;
    }
    QAction* Acao(const char* nome) const {
        QAction* a = janela->findChild<QAction*>(QString::fromLatin1(nome));
        EXPECT_NE(a, nullptr) << nome;
        return a;
    }
    bool Habilitado(const char* nome) const {
        QAction* a = Acao(nome);
        return a && a->isEnabled();
    }
    bool Marcado(const char* nome) const {
        QAction* a = Acao(nome);
        return a && a->isChecked();
    }
};

inline const char* const kComandosLogger[] = {
    "ItemColetarDados",   "ItemConfigurar",      "ItemMonitorar",        "ItemParar",
    "SpeedButtonColetar", "SpeedButtonConectar", "SpeedButtonMonitorar", "SpeedButtonParar"};
inline const char* const kPortas[] = {"ItemCom1", "ItemCOM2", "ItemCOM3", "ItemCOM4"};

}  // namespace teste
