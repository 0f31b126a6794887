// A command-line session with one logger: the port, the device object, the trace and the
// progress shown while an operation waits.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Comlinka.h"
#include "device/Logger.h"

namespace dativa::cli {

// Exit codes of `dativa`.
enum Saida { SUCESSO = 0, FALHA = 1, USO = 2 };

// "COM1".."COM4" or a device path; without one, the settings file's "PORTA". Empty when
// neither names a port.
std::string EscolhePorta(const std::optional<std::string>& opcao);

class Sessao {
public:
    explicit Sessao(bool trace);
    ~Sessao();

    // Opens the library on the port; the failure has been shown when false.
    bool Abre(const std::string& porta);
    // Shows the progress of a collection's download on stderr while operations wait.
    void MostraProgresso(bool mostra) { progresso_ = mostra; }
    // Prints the frames posted so far and the progress; the wait loop's pump.
    void Atualiza();

    TDatalogger logger;

private:
    struct Janela : ComlinkaJanela {
        Sessao* sessao;
    };
    static void Posta(ComlinkaJanela* j, uint32_t mensagem, uintptr_t, uintptr_t lParam);

    Janela janela_{};
    bool trace_;
    bool aberta_ = false;
    bool progresso_ = false;
    uint32_t blocosMostrados_ = 0;
    std::mutex trava_;
    std::vector<std::vector<uint8_t>> registros_;  // posted from the library's tick thread
};

}  // namespace dativa::cli
