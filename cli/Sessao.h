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

// Exit codes of `dativa`, one per kind of failure (documented in dativa(1)). FALHA is any
// other failure, and a collection on several ports where some failed and others did not.
enum Saida {
    SUCESSO = 0,
    FALHA = 1,
    USO = 2,
    PORTA_INDISPONIVEL = 3,  // missing, busy, forbidden, or the library would not start on it
    LOGGER_MUDO = 4,         // no answer at all
    RESPOSTA_ERRADA = 5,     // answers, but not the right ones
    ERRO_ARQUIVO = 6,        // a file could not be read or written
    INTERROMPIDO = 130,
};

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

// The exit code of a logger operation that failed: silent or wrong.
int SaidaDaFalha(const TDatalogger& logger);

class Sessao {
public:
    explicit Sessao(bool trace);
    ~Sessao();

    // Opens the library on the port; the failure has been shown when false.
    bool Abre(const std::string& porta);
    const std::string& Porta() const { return porta_; }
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
    std::string porta_;
    bool trace_;
    bool aberta_ = false;
    bool progresso_ = false;    // a collection is downloading: a Ctrl-C cancels it
    bool mostraBarra_ = false;  // and its progress line shows: on a terminal, or asked for
    bool linhaAberta_ = false;  // a progress line without its line end on stderr
    std::size_t larguraLinha_ = 0;
    uint32_t blocosMostrados_ = 0;
    EstimativaColeta estimativa_;
    std::mutex trava_;
    std::vector<std::vector<uint8_t>> registros_;  // posted from the library's tick thread
};

}  // namespace dativa::cli
