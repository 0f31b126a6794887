// Runs tessel-sim as a child process for end-to-end tests and benchmarks.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace teste {

class Simulador {
public:
    // Starts the simulator with these arguments and waits for the path of its terminal.
    explicit Simulador(const std::vector<std::string>& argumentos);
    ~Simulador();
    Simulador(const Simulador&) = delete;
    Simulador& operator=(const Simulador&) = delete;

    const std::string& Caminho() const { return caminho_; }
    // The next line the simulator prints (a new terminal after a hang-up); empty at the end.
    std::string ProximaLinha(int esperaMs = 5000);
    // SIGSTOP: the logger falls silent on the line, whatever it was doing, until Continua.
    void Para();
    void Continua();
    // SIGTERM, then its exit status.
    int Encerra();

private:
    pid_t pid_ = -1;
    int saida_ = -1;
    std::string pendente_;
    std::string caminho_;
};

// A temporary folder removed with its contents at the end of the scope.
class PastaTemporaria {
public:
    PastaTemporaria();
    ~PastaTemporaria();
    std::string operator/(const std::string& nome) const { return caminho_ + "/" + nome; }

private:
    std::string caminho_;
};

}  // namespace teste
