/*
 * Starts a program with posix_spawn and reads its CPU time from the kernel's account of the child.
 * The argument and environment arrays only point into the callers' strings and into environ, so
 * they are good for this call alone. Output and errors go to /dev/null, and the child's user and
 * system times are added once wait4 has reaped it.
 */
#include "Processos.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace dativa::bancada {

double CpuDoProcesso(const std::vector<std::string>& argumentos,
                     const std::vector<std::string>& ambiente) {
    std::vector<char*> argv;
    for (const std::string& a : argumentos)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& a : ambiente)
        envp.push_back(const_cast<char*>(a.c_str()));
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t filho = 0;
    const int erro = posix_spawn(&filho, argv[0], &acoes, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acoes);
    if (erro != 0) return -1;
    int estado = 0;
    rusage uso{};
    // A failed wait, an end by signal or any nonzero status all give -1, so the first-frame
    // watcher's _exit(1) when it cannot save its picture counts as a failed run.
    if (wait4(filho, &estado, 0, &uso) != filho || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        return -1;
    auto segundos = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return segundos(uso.ru_utime) + segundos(uso.ru_stime);
}

}  // namespace dativa::bancada
