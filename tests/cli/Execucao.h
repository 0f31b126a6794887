// Running `dativa` from a test: its Portuguese messages, the test's own settings file, and what
// it printed and returned.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Simulador.h"

namespace teste {

inline std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Resultado {
    int codigo;
    std::string saida;
    std::string erros;
};

// The program's own Portuguese messages, whatever language this machine speaks, unless a test
// asks for another language ("en").
inline std::string LinhaDativa(const PastaTemporaria& pasta, const std::string& argumentos,
                               const std::string& idioma = "pt") {
    return "DATIVA_IDIOMA=" + idioma + " DATIVA_II_INI=" + (pasta / "DATIVA_II.INI") +
           " " DATIVA_PATH " " + argumentos + " >" + (pasta / "saida") + " 2>" + (pasta / "erros");
}

inline Resultado ExecutaDativa(const PastaTemporaria& pasta, const std::string& argumentos,
                               const std::string& idioma = "pt") {
    const int s = std::system(LinhaDativa(pasta, argumentos, idioma).c_str());
    return {WIFEXITED(s) ? WEXITSTATUS(s) : -1, Le(pasta / "saida"), Le(pasta / "erros")};
}

// Starts `dativa` without waiting; the process is dativa itself (the shell execs it), so a
// signal sent to it reaches the program.
inline pid_t IniciaDativa(const PastaTemporaria& pasta, const std::string& argumentos) {
    const std::string comando = "exec env " + LinhaDativa(pasta, argumentos);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", comando.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

}  // namespace teste
