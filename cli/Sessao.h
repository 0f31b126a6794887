// A command-line session with one logger: the port, the device object, the trace and the
// progress shown while an operation waits.
#pragma once

#include <csignal>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Comlinka.h"
#include "ProgressoColeta.h"
#include "device/Logger.h"

namespace dativa::cli {

// Exit codes of `dativa`.
enum Saida { SUCESSO = 0, FALHA = 1, USO = 2, INTERROMPIDO = 130 };

// "COM1".."COM4" or a device path; without one, the settings file's "PORTA". Empty when
// neither names a port.
std::string EscolhePorta(const std::optional<std::string>& opcao);

// While it lives, Ctrl-C (SIGINT) and SIGTERM are only noted, so that a command stops at its
// next step with nothing half-written and the port released.
class GuardaInterrupcao {
public:
    GuardaInterrupcao();
    ~GuardaInterrupcao();
    GuardaInterrupcao(const GuardaInterrupcao&) = delete;
    GuardaInterrupcao& operator=(const GuardaInterrupcao&) = delete;
    static bool Interrompido();

private:
    struct sigaction int_ {};
    struct sigaction term_ {};
};

class Sessao {
public:
    explicit Sessao(bool trace);
    ~Sessao();

    // Opens the library on the port; the failure has been shown when false.
    bool Abre(const std::string& porta);
    // Shows the progress of a collection's download on stderr while operations wait; a Ctrl-C
    // meanwhile cancels the download at its next block.
    void MostraProgresso(bool mostra);
    // Prints the frames posted so far and the progress; the wait loop's pump.
    void Atualiza();
    // Ends the progress line, so that what follows starts on a line of its own.
    void TerminaLinha();

    TDatalogger logger;

private:
    struct Janela : ComlinkaJanela {
        Sessao* sessao;
    };
    static void Posta(ComlinkaJanela* j, uint32_t mensagem, uintptr_t, uintptr_t lParam);
    void MostraLinhaProgresso();

    Janela janela_{};
    bool trace_;
    bool aberta_ = false;
    bool progresso_ = false;
    bool linhaAberta_ = false;  // a progress line without its line end on stderr
    std::size_t larguraLinha_ = 0;
    uint32_t blocosMostrados_ = 0;
    EstimativaColeta estimativa_;
    std::mutex trava_;
    std::vector<std::vector<uint8_t>> registros_;  // posted from the library's tick thread
};

}  // namespace dativa::cli
