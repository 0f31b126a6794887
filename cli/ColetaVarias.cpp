// `dativa collect` on several ports at once. The communication library serves one port per
// process (its state is the process's own), so each port gets a dativa of its own, run as
// `dativa --json --quiet --port P collect -o TEMPLATE`: a logger that hangs or a library that
// fails takes only its own port down, and each answer comes back as the JSON object the
// single-port collection prints. The table (or one JSON object) follows when all have ended.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <vector>

#include "Apresentacao.h"
#include "Comandos.h"
#include "Textos.h"
#include "TextosDativa.h"

namespace dativa::cli {

namespace {

struct Filho {
    std::string porta;
    pid_t pid = -1;
    int saida = -1;  // the read end of its stdout
    std::string resposta;
    int codigo = FALHA;
};

std::string EsteExecutavel() {
    char caminho[4096];
    const ssize_t n = ::readlink("/proc/self/exe", caminho, sizeof caminho - 1);
    return n > 0 ? std::string(caminho, static_cast<std::size_t>(n)) : std::string("dativa");
}

bool Inicia(Filho& f, const std::string& programa, const std::vector<std::string>& argumentos) {
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) return false;
    const bool passaErros = Apresentacao().detalhado;
    f.pid = ::fork();
    if (f.pid == 0) {
        ::dup2(tubo[1], STDOUT_FILENO);
        if (!passaErros) {
            const int nulo = ::open("/dev/null", O_WRONLY);
            if (nulo >= 0) ::dup2(nulo, STDERR_FILENO);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(programa.c_str()));
        for (const std::string& a : argumentos)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(programa.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    if (f.pid < 0) {
        ::close(tubo[0]);
        return false;
    }
    f.saida = tubo[0];
    return true;
}

// A Ctrl-C reaches every dativa of the terminal; a SIGTERM (systemd stopping the service)
// only this one, which passes it on once. Each child then ends at its next step.
void RepassaInterrupcao(const std::vector<Filho>& todos, bool& repassada) {
    if (repassada || !GuardaInterrupcao::Interrompido()) return;
    repassada = true;
    for (const Filho& f : todos)
        if (f.pid > 0) ::kill(f.pid, SIGTERM);
}

// Reads the child's answer to its end and waits for it.
void Espera(Filho& f, const std::vector<Filho>& todos, bool& repassada) {
    char bloco[4096];
    for (;;) {
        RepassaInterrupcao(todos, repassada);
        const ssize_t n = ::read(f.saida, bloco, sizeof bloco);
        if (n > 0)
            f.resposta.append(bloco, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(f.saida);
    int estado = 0;
    while (::waitpid(f.pid, &estado, 0) < 0 && errno == EINTR) {
    }
    f.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : FALHA;
}

// The child's object, or an error object of our own when it said nothing we can read.
nlohmann::json Resultado(const Filho& f) {
    nlohmann::json r = nlohmann::json::parse(f.resposta, nullptr, false);
    if (!r.is_object() || (f.codigo == SUCESSO) == r.contains("error")) {
        AnotaFalha(Texto(kTextoColetaSemResposta));
        r = ObjetoErro(f.codigo == SUCESSO ? FALHA : f.codigo, f.porta);
    }
    r["port"] = f.porta;
    if (r.contains("error")) r["error"]["port"] = f.porta;
    return r;
}

std::string Campo(const nlohmann::json& j, const char* chave) {
    if (!j.contains(chave)) return {};
    const auto& v = j[chave];
    return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string{} : v.dump();
}

std::size_t Caracteres(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char ch : s)
        n += (ch & 0xC0) != 0x80;
    return n;
}

void ImprimeTabela(const std::vector<nlohmann::json>& resultados) {
    static constexpr const char* kChaves[] = {"port",  "serial", "title", "readings",
                                              "first", "last",   "file"};
    std::vector<std::vector<std::string>> linhas;
    std::vector<std::string> cabecalho;
    for (int i = 0; i < 8; ++i)
        cabecalho.push_back(Texto(kTextoColunaPorta + i));
    linhas.push_back(cabecalho);
    for (const auto& r : resultados) {
        std::vector<std::string> linha;
        for (const char* chave : kChaves)
            linha.push_back(Campo(r, chave));
        linha.push_back(r.contains("error") ? Campo(r["error"], "message")
                                            : Texto(kTextoColetaFeita));
        linhas.push_back(linha);
    }
    std::vector<std::size_t> larguras(8, 0);
    for (const auto& linha : linhas)
        for (std::size_t i = 0; i < linha.size(); ++i)
            larguras[i] = std::max(larguras[i], Caracteres(linha[i]));
    for (const auto& linha : linhas) {
        std::string texto;
        for (std::size_t i = 0; i < linha.size(); ++i) {
            texto += linha[i];
            if (i + 1 < linha.size())
                texto += std::string(larguras[i] - Caracteres(linha[i]) + 2, ' ');
        }
        std::printf("%s\n", texto.c_str());
    }
}

}  // namespace

int ColetaVarias(const std::vector<std::string>& portas, const std::string& modelo, bool trace) {
    const GuardaInterrupcao guarda;
    const std::string programa = EsteExecutavel();
    std::vector<Filho> filhos(portas.size());
    for (std::size_t i = 0; i < portas.size(); ++i) {
        filhos[i].porta = portas[i];
        std::vector<std::string> argumentos = {"--json", "--quiet", "--port", portas[i]};
        if (trace) argumentos.push_back("--trace");
        argumentos.insert(argumentos.end(), {"collect", "-o", modelo});
        Detalha(portas[i] + ": " + programa + " --json --quiet --port " + portas[i] +
                " collect -o " + modelo);
        if (!Inicia(filhos[i], programa, argumentos)) filhos[i].pid = -1;
    }
    std::vector<nlohmann::json> resultados;
    bool repassada = false;
    bool todas = true, alguma = false;
    int codigoComum = -1;
    for (Filho& f : filhos) {
        if (f.pid > 0) {
            Espera(f, filhos, repassada);
        } else {
            f.codigo = FALHA;
        }
        const nlohmann::json r = Resultado(f);
        resultados.push_back(r);
        if (f.codigo == SUCESSO) {
            alguma = true;
            continue;
        }
        todas = false;
        codigoComum = codigoComum < 0 || codigoComum == f.codigo ? f.codigo : FALHA;
        if (!Apresentacao().json) {
            const std::string detalhe = Campo(r["error"], "detail");
            std::fprintf(stderr, "dativa: %s: %s%s%s\n", f.porta.c_str(),
                         Campo(r["error"], "message").c_str(), detalhe.empty() ? "" : "\n",
                         detalhe.c_str());
        }
    }
    // All collected: 0. Interrupted: 130. All failed the same way: that way's code. Else 1.
    int codigo = todas ? SUCESSO : codigoComum;
    if (alguma && !todas) codigo = FALHA;
    if (GuardaInterrupcao::Interrompido()) codigo = INTERROMPIDO;
    if (Apresentacao().json)
        ImprimeJson({{"collections", resultados}, {"exit", codigo}});
    else
        ImprimeTabela(resultados);
    return codigo;
}

}  // namespace dativa::cli
