#include "ArquivoTexto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "GravacaoSegura.h"

namespace dativa {
namespace {

bool Branco(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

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

int64_t Truncado(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18) return 0;
    return static_cast<int64_t>(std::trunc(v));
}

std::string SemQuebras(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

std::optional<std::string_view> LinhasArquivo::Linha() {
    if (pos_ >= bytes_.size()) return std::nullopt;
    const size_t fim = std::min(bytes_.find('\n', pos_), bytes_.size());
    std::string_view linha = bytes_.substr(pos_, fim - pos_);
    pos_ = std::min(fim + 1, bytes_.size());
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    return linha.substr(0, kMaxLinhaArquivo);
}

std::string_view LinhasArquivo::Token(size_t maximo) {
    while (pos_ < bytes_.size() && Branco(bytes_[pos_]))
        ++pos_;
    const size_t inicio = pos_;
    while (pos_ < bytes_.size() && !Branco(bytes_[pos_]) && pos_ - inicio < maximo)
        ++pos_;
    const std::string_view token = bytes_.substr(inicio, pos_ - inicio);
    if (pos_ < bytes_.size()) Linha();
    return token;
}

size_t LinhasArquivo::LinhasRestantes() const {
    if (pos_ >= bytes_.size()) return 0;
    const auto resto = bytes_.substr(pos_);
    return static_cast<size_t>(std::count(resto.begin(), resto.end(), '\n')) +
           (resto.back() == '\n' ? 0 : 1);
}

bool GravaArquivoTexto(const std::string& caminho, const std::string& bytes) {
    if (GravaArquivoSeguro(caminho, bytes)) return true;
    Mensagem(Texto(kTextoErroGravacao), Icone::Aviso);
    return false;
}

std::optional<std::string> LeArquivoInteiro(const std::string& caminho, int& falha) {
    falha = kTextoArquivoInexistente;
    // Without O_NONBLOCK opening a FIFO would wait for a writer.
    const Descritor arquivo(::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (arquivo.fd() < 0 || ::fstat(arquivo.fd(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    std::string bytes;
    // The size is a hint: a file may grow while it is read, and some report none.
    bytes.resize(
        std::min<size_t>(static_cast<size_t>(std::max<off_t>(st.st_size, 0)) + 1, kMaxArquivo + 1));
    size_t lidos = 0;
    for (;;) {
        if (lidos == bytes.size()) {
            if (lidos > kMaxArquivo) {
                falha = kTextoFormatoInvalido;
                return std::nullopt;
            }
            bytes.resize(std::min(bytes.size() * 2, kMaxArquivo + 1));
        }
        const ssize_t n = ::read(arquivo.fd(), bytes.data() + lidos, bytes.size() - lidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        lidos += static_cast<size_t>(n);
    }
    bytes.resize(lidos);
    return bytes;
}

}  // namespace dativa
