/*
 * Runs the simulator as a child process whose standard output comes back through a pipe, reads
 * that output one line at a time against a deadline, and steers the child with signals. The
 * constructor takes the first line as the terminal path. Bytes read past a newline wait in
 * pendente_ for the next ProximaLinha call. Encerra reaps the child and clears pid_, so the
 * destructor's own call does nothing afterwards; PastaTemporaria owns a temporary folder for its
 * scope.
 */
#include "Simulador.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace teste {

Simulador::Simulador(const std::vector<std::string>& argumentos) {
    int tubo[2];
    // O_CLOEXEC keeps both pipe ends out of the exec'd program; dup2 gives the copy on standard
    // output a descriptor without that flag, so only stdout survives the exec.
    if (::pipe2(tubo, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
        ::dup2(tubo[1], STDOUT_FILENO);
        std::vector<char*> argv;
        static std::string programa = TESSEL_SIM_PATH;
        argv.push_back(programa.data());
        for (const auto& a : argumentos)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(programa.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    saida_ = tubo[0];
    // The constructor fails if the terminal line does not arrive within ten seconds.
    caminho_ = ProximaLinha(10000);
    if (caminho_.empty()) throw std::runtime_error("tessel-sim did not print its terminal");
}

Simulador::~Simulador() {
    Encerra();
    if (saida_ >= 0) ::close(saida_);
}

std::string Simulador::ProximaLinha(int esperaMs) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs);
    for (;;) {
        // A complete line is served from the buffer before any new read; a partial one stays until
        // its newline arrives.
        if (const auto fim = pendente_.find('\n'); fim != std::string::npos) {
            std::string linha = pendente_.substr(0, fim);
            pendente_.erase(0, fim + 1);
            return linha;
        }
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
                               limite - std::chrono::steady_clock::now())
                               .count();
        // A timeout, a failed poll, end of file and a read error all give an empty string, the
        // same answer callers get at the end.
        if (resta <= 0) return {};
        pollfd p{saida_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(resta)) <= 0) return {};
        char buf[256];
        const ssize_t n = ::read(saida_, buf, sizeof buf);
        if (n <= 0) return {};
        pendente_.append(buf, static_cast<std::size_t>(n));
    }
}

void Simulador::Para() {
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void Simulador::Continua() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
}

int Simulador::Encerra() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    ::kill(pid_, SIGCONT);  // a stopped simulator takes the end once it runs again
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child killed by SIGTERM (15) reports 128 + 15 = 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

PastaTemporaria::PastaTemporaria() {
    std::string modelo = (std::filesystem::temp_directory_path() / "dativa-XXXXXX").string();
    // mkdtemp writes the generated name into modelo in place, so the buffer then holds the real
    // path.
    if (!::mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
    caminho_ = modelo;
}

PastaTemporaria::~PastaTemporaria() {
    std::error_code e;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(caminho_, e);
}

}  // namespace teste
