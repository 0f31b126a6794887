#include "GravacaoSegura.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace dativa {
namespace {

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

}  // namespace

bool GravaArquivoSeguro(const std::string& caminho, const std::string& bytes) {
    if (caminho.empty() || caminho.back() == '/') return false;
    // An existing file the user may not write stays untouched, as it would with a direct write;
    // a writable one keeps its permissions.
    struct stat anterior {};
    const bool existe = ::stat(caminho.c_str(), &anterior) == 0;
    if (existe && ::access(caminho.c_str(), W_OK) != 0) return false;
    static std::atomic<unsigned> contador{0};
    // A name of our own beside the target: same folder, so the rename cannot cross file
    // systems. O_EXCL makes sure we never write into somebody else's file.
    int fd = -1;
    std::string temporario;
    for (int tentativa = 0; tentativa < 100 && fd < 0; ++tentativa) {
        temporario = caminho + ".~" + std::to_string(::getpid()) + "." +
                     std::to_string(contador.fetch_add(1)) + ".tmp";
        fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    if (existe) ::fchmod(fd, anterior.st_mode & 07777);
    const bool escrito = EscreveTudo(fd, bytes);
    const bool fechado = ::close(fd) == 0;
    if (escrito && fechado && std::rename(temporario.c_str(), caminho.c_str()) == 0) return true;
    ::unlink(temporario.c_str());
    return false;
}

}  // namespace dativa
