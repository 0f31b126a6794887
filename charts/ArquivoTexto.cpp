#include "ArquivoTexto.h"

#include <algorithm>
#include <cmath>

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
