#include "ArquivoTexto.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ArquivoRegular.h"
#include "GravacaoSegura.h"

namespace dativa {
namespace {

bool Branco(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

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
    const char* inicio = bytes_.data() + pos_;
    const size_t resto = bytes_.size() - pos_;
    const auto* fim = static_cast<const char*>(std::memchr(inicio, '\n', resto));
    size_t n = fim ? static_cast<size_t>(fim - inicio) : resto;
    pos_ += fim ? n + 1 : n;
    if (n > 0 && inicio[n - 1] == '\r') --n;
    return std::string_view(inicio, std::min(n, kMaxLinhaArquivo));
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

bool GravaArquivoTexto(const std::string& caminho, const std::string& bytes) {
    if (GravaArquivoSeguro(caminho, bytes)) return true;
    Mensagem(Texto(kTextoErroGravacao), Icone::Aviso);
    return false;
}

std::optional<std::string> LeArquivoInteiro(const std::string& caminho, int& falha) {
    FalhaArquivoRegular motivo;
    auto bytes = LeArquivoRegular(caminho, kMaxArquivo, motivo);
    falha =
        motivo == FalhaArquivoRegular::Grande ? kTextoFormatoInvalido : kTextoArquivoInexistente;
    return bytes;
}

}  // namespace dativa
