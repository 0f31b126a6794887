#include "GravacaoSegura.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace dativa {
namespace {

// Links followed before a path is taken for a loop, as the kernel does.
constexpr int kMaxLigacoes = 40;

bool EscreveTudo(int fd, const std::string& bytes) {
    size_t escritos = 0;
    while (escritos < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escritos, bytes.size() - escritos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        escritos += static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0;
}

std::optional<std::string> LeTudo(int fd) {
    std::string bytes;
    char bloco[65536];
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        bytes.append(bloco, static_cast<size_t>(n));
    }
}

std::string Pasta(const std::string& caminho) {
    const auto barra = caminho.rfind('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : caminho.substr(0, barra);
}

// The file a path names once its symbolic links are followed (it may not exist yet); nothing
// for a loop of links.
std::optional<std::string> SegueLigacoes(std::string caminho) {
    for (int i = 0; i < kMaxLigacoes; ++i) {
        struct stat st {};
        if (::lstat(caminho.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return caminho;
        char alvo[PATH_MAX];
        const ssize_t n = ::readlink(caminho.c_str(), alvo, sizeof alvo);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof alvo) return std::nullopt;
        const std::string destino(alvo, static_cast<size_t>(n));
        caminho = destino[0] == '/' ? destino : Pasta(caminho) + "/" + destino;
    }
    return std::nullopt;
}

// ---- the temporary file and the signals that end the program ----

// A handler may not allocate: the name lives in a fixed buffer.
char g_temporario[PATH_MAX + 64];
// Criando while the file is being made (the handler cannot know yet whether it exists, so a
// signal waits in g_pendente for the maker), Feito once it is ours.
enum EstadoTemporario : int { Nenhum, Criando, Feito };
std::atomic<int> g_estado{Nenhum};
std::atomic<int> g_pendente{0};
struct sigaction g_anteriorInt {};
struct sigaction g_anteriorTerm {};

// Removes the file, then lets the program's own disposition deal with the signal as it would
// have.
void TerminaComSinal(int sinal) {
    if (g_estado.load() == Feito) ::unlink(g_temporario);
    ::sigaction(sinal, sinal == SIGINT ? &g_anteriorInt : &g_anteriorTerm, nullptr);
    ::raise(sinal);
}

extern "C" void RemoveTemporario(int sinal) {
    if (g_estado.load() == Feito) TerminaComSinal(sinal);
    g_pendente.store(sinal);
    // The maker may have finished meanwhile and missed it: exactly one of the two takes it.
    if (g_estado.load() == Feito)
        if (const int s = g_pendente.exchange(0)) TerminaComSinal(s);
}

// While it lives, an interrupt or a termination removes the temporary file first; on any
// thread, from before the file exists. A signal the program ignores stays ignored.
class GuardaTemporario {
public:
    GuardaTemporario() {
        g_pendente.store(0);
        g_estado.store(Criando);
        struct sigaction nossa {};
        nossa.sa_handler = RemoveTemporario;
        sigemptyset(&nossa.sa_mask);
        Instala(SIGINT, nossa, g_anteriorInt);
        Instala(SIGTERM, nossa, g_anteriorTerm);
    }
    // The file exists under `nome`: a signal that came while it was made is served now.
    void Criado(const std::string& nome) {
        std::snprintf(g_temporario, sizeof g_temporario, "%s", nome.c_str());
        g_estado.store(Feito);
        if (const int s = g_pendente.exchange(0)) TerminaComSinal(s);
    }
    ~GuardaTemporario() {
        ::sigaction(SIGINT, &g_anteriorInt, nullptr);
        ::sigaction(SIGTERM, &g_anteriorTerm, nullptr);
        g_estado.store(Nenhum);
        // A signal that came while nothing was made is the program's own again.
        if (const int s = g_pendente.exchange(0)) ::raise(s);
    }
    GuardaTemporario(const GuardaTemporario&) = delete;
    GuardaTemporario& operator=(const GuardaTemporario&) = delete;

private:
    static void Instala(int sinal, const struct sigaction& nossa, struct sigaction& anterior) {
        ::sigaction(sinal, &nossa, &anterior);
        if (anterior.sa_handler == SIG_IGN) ::sigaction(sinal, &anterior, nullptr);
    }
};

// A new file of our own beside the target: same folder, so the rename cannot cross file
// systems. O_EXCL makes sure we never write into somebody else's file.
int CriaTemporario(const std::string& destino, std::string& temporario) {
    static std::atomic<unsigned> contador{0};
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        temporario = destino + ".~" + std::to_string(::getpid()) + "." +
                     std::to_string(contador.fetch_add(1)) + ".tmp";
        const int fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

enum class Resultado { Gravado, Falhou, SemDono };

// The new file beside the target, renamed over it. `SemDono` when the target's owner cannot be
// given to a new file: nothing was changed and the caller writes in place instead.
Resultado GravaPorTroca(const std::string& destino, const struct stat* anterior,
                        const std::string& bytes) {
    std::string temporario;
    GuardaTemporario guarda;
    const int fd = CriaTemporario(destino, temporario);
    if (fd < 0) return Resultado::Falhou;
    guarda.Criado(temporario);
    Resultado r = Resultado::Falhou;
    bool ok = true;
    if (anterior) {
        struct stat novo {};
        ok = ::fstat(fd, &novo) == 0;
        if (ok && (novo.st_uid != anterior->st_uid || novo.st_gid != anterior->st_gid) &&
            ::fchown(fd, anterior->st_uid, anterior->st_gid) != 0) {
            ok = false;
            r = Resultado::SemDono;
        }
        ok = ok && ::fchmod(fd, anterior->st_mode & 07777) == 0;
    }
    ok = ok && EscreveTudo(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporario.c_str(), destino.c_str()) == 0) return Resultado::Gravado;
    ::unlink(temporario.c_str());
    return r;
}

// The old bytes go to a file in the temporary folder and stay in memory; the target is then
// rewritten. On failure the old bytes are put back, and the copy is removed once they are.
bool GravaNoLugar(const std::string& destino, const std::string& bytes) {
    const int fd = ::open(destino.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const auto antigos = LeTudo(fd);
    const char* tmpdir = std::getenv("TMPDIR");
    std::string copia = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/dativa-copia.XXXXXX";
    const int fdCopia = antigos ? ::mkstemp(copia.data()) : -1;
    if (fdCopia < 0) {
        ::close(fd);
        return false;
    }
    const bool copiado = EscreveTudo(fdCopia, *antigos);
    ::close(fdCopia);
    const auto reescreve = [fd](const std::string& conteudo) {
        return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 &&
               EscreveTudo(fd, conteudo);
    };
    const bool gravado = copiado && reescreve(bytes);
    const bool restaurado = gravado || !copiado || reescreve(*antigos);
    ::close(fd);
    if (restaurado) ::unlink(copia.c_str());
    return gravado;
}

}  // namespace

bool GravaArquivoSeguro(const std::string& caminho, const std::string& bytes) {
    if (caminho.empty() || caminho.back() == '/') return false;
    const auto destino = SegueLigacoes(caminho);
    if (!destino) return false;
    struct stat anterior {};
    const bool existe = ::stat(destino->c_str(), &anterior) == 0;
    // Only a file is replaced: a FIFO or a device would lose its node to a regular file.
    if (existe && !S_ISREG(anterior.st_mode)) return false;
    // An existing file the user may not write stays untouched, as it would with a direct write.
    if (existe && ::access(destino->c_str(), W_OK) != 0) return false;
    const bool pastaGravavel = ::access(Pasta(*destino).c_str(), W_OK | X_OK) == 0;
    if (!pastaGravavel) return existe && GravaNoLugar(*destino, bytes);
    switch (GravaPorTroca(*destino, existe ? &anterior : nullptr, bytes)) {
        case Resultado::Gravado:
            return true;
        case Resultado::SemDono:
            return GravaNoLugar(*destino, bytes);
        case Resultado::Falhou:
            break;
    }
    return false;
}

}  // namespace dativa
