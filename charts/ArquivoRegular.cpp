#include "ArquivoRegular.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace dativa {
namespace {

// Closes the descriptor on every way out.
class Descritor {
public:
    explicit Descritor(int fd) : fd_(fd) {}
    ~Descritor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<std::string> LeArquivoRegular(const std::string& caminho, size_t maximo,
                                            FalhaArquivoRegular& falha) {
    falha = FalhaArquivoRegular::Ilegivel;
    // Without O_NONBLOCK opening a FIFO would wait for a writer.
    const Descritor arquivo(::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (arquivo.fd() < 0 || ::fstat(arquivo.fd(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    const size_t tamanho = static_cast<size_t>(std::max<off_t>(st.st_size, 0));
    if (tamanho > maximo) {
        falha = FalhaArquivoRegular::Grande;
        return std::nullopt;
    }
    // The size is a hint: a file may grow while it is read, and some report none.
    std::string bytes(std::min(tamanho + 1, maximo + 1), '\0');
    size_t lidos = 0;
    for (;;) {
        if (lidos == bytes.size()) {
            if (lidos > maximo) {
                falha = FalhaArquivoRegular::Grande;
                return std::nullopt;
            }
            bytes.resize(std::min(bytes.size() * 2, maximo + 1));
        }
        const ssize_t n = ::read(arquivo.fd(), bytes.data() + lidos, bytes.size() - lidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        lidos += static_cast<size_t>(n);
    }
    bytes.resize(lidos);
    falha = FalhaArquivoRegular::Nenhuma;
    return bytes;
}

}  // namespace dativa
