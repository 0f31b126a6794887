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
#include <iterator>
#include <optional>

namespace dativa {
namespace {

// Links followed before a path is taken for a loop, as the kernel does.
constexpr int kMaxLigacoes = 40;
// The longest name a folder takes when the file system does not say.
constexpr long kMaxNomePadrao = 255;

// ---- the signals that end the program, held while a save is under way ----

// The first signal of the set that came during the save; the handler only notes it, and the
// save puts everything back at its next step before the signal takes its course.
volatile std::sig_atomic_t g_sinal = 0;
// Interrupt, termination and hang-up end the program; a file-size limit reached by a write
// would end it too, with the temporary file behind.
constexpr int kSinais[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};
struct sigaction g_anteriores[std::size(kSinais)];

extern "C" void NotaSinal(int sinal) {
    if (g_sinal == 0 || g_sinal == SIGXFSZ) g_sinal = sinal;
}

bool Interrompida() {
    return g_sinal != 0;
}

// While it lives, the signals of the set are only noted. When it goes (the save has removed its
// temporary file or put the old bytes back by then) a noted interrupt, termination or hang-up
// meets the program's own disposition, as it would have without the save. A file-size limit is
// not passed on: the write it stopped failed, and the caller reports the failed save.
class GuardaSinais {
public:
    GuardaSinais() {
        g_sinal = 0;
        struct sigaction nossa {};
        nossa.sa_handler = NotaSinal;
        sigemptyset(&nossa.sa_mask);
        for (size_t i = 0; i < std::size(kSinais); ++i) {
            ::sigaction(kSinais[i], &nossa, &g_anteriores[i]);
            // A signal the program ignores stays ignored (nohup, a background job).
            if (kSinais[i] != SIGXFSZ && g_anteriores[i].sa_handler == SIG_IGN)
                ::sigaction(kSinais[i], &g_anteriores[i], nullptr);
        }
    }
    ~GuardaSinais() {
        for (size_t i = 0; i < std::size(kSinais); ++i)
            ::sigaction(kSinais[i], &g_anteriores[i], nullptr);
        const int sinal = g_sinal;
        g_sinal = 0;
        if (sinal != 0 && sinal != SIGXFSZ) ::raise(sinal);
    }
    GuardaSinais(const GuardaSinais&) = delete;
    GuardaSinais& operator=(const GuardaSinais&) = delete;
};

// ---- files ----

// All the bytes, then on disk. `interrompivel`: a noted signal stops it.
bool EscreveTudo(int fd, const std::string& bytes, bool interrompivel = true) {
    size_t escritos = 0;
    while (escritos < bytes.size()) {
        if (interrompivel && Interrompida()) return false;
        const ssize_t n = ::write(fd, bytes.data() + escritos, bytes.size() - escritos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        escritos += static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0 && !(interrompivel && Interrompida());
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

// The temporary file's path beside the target: as much of the target's name as the folder
// takes with the unique tail behind it, cut between characters, so that a target whose name is
// as long as the file system allows still gets one.
std::string NomeTemporario(const std::string& destino, const std::string& cauda) {
    const auto barra = destino.rfind('/');
    const size_t inicioNome = barra == std::string::npos ? 0 : barra + 1;
    long maximo = ::pathconf(Pasta(destino).c_str(), _PC_NAME_MAX);
    if (maximo <= 0) maximo = kMaxNomePadrao;
    const size_t nome = destino.size() - inicioNome;
    size_t cabe = static_cast<size_t>(maximo) > cauda.size() ? maximo - cauda.size() : 0;
    if (nome <= cabe) return destino + cauda;
    // Back to the first byte of a UTF-8 character.
    while (cabe > 0 && (static_cast<unsigned char>(destino[inicioNome + cabe]) & 0xC0) == 0x80)
        --cabe;
    return destino.substr(0, inicioNome + cabe) + cauda;
}

// A new file of our own beside the target: same folder, so the rename cannot cross file
// systems. O_EXCL makes sure we never write into somebody else's file.
int CriaTemporario(const std::string& destino, std::string& temporario) {
    static std::atomic<unsigned> contador{0};
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        temporario = NomeTemporario(destino, ".~" + std::to_string(::getpid()) + "." +
                                                 std::to_string(contador.fetch_add(1)) + ".tmp");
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
    const int fd = CriaTemporario(destino, temporario);
    if (fd < 0) return Resultado::Falhou;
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
    if (ok && !Interrompida() && std::rename(temporario.c_str(), destino.c_str()) == 0)
        return Resultado::Gravado;
    ::unlink(temporario.c_str());
    return Interrompida() ? Resultado::Falhou : r;
}

// The old bytes go to a file in the temporary folder and stay in memory; the target is then
// rewritten. On failure or a signal the old bytes are put back, and the copy is removed once
// they are.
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
    const auto reescreve = [fd](const std::string& conteudo, bool interrompivel) {
        return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 &&
               EscreveTudo(fd, conteudo, interrompivel);
    };
    const bool gravado = copiado && reescreve(bytes, true);
    // Putting the old bytes back is never cut short.
    const bool restaurado = gravado || !copiado || reescreve(*antigos, false);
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
    const GuardaSinais sinais;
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
