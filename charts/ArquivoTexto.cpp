#include "ArquivoTexto.h"

#include <cmath>

#include "GravacaoSegura.h"

namespace dativa {

int64_t Truncado(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18) return 0;
    return static_cast<int64_t>(std::trunc(v));
}

std::string SemQuebras(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

std::optional<std::string> LeLinha(std::streambuf& buf) {
    int c = buf.sbumpc();
    if (c == EOF) return std::nullopt;
    std::string s;
    for (; c != EOF && c != '\n'; c = buf.sbumpc())
        if (s.size() < kMaxLinhaArquivo) s += static_cast<char>(c);
    if (!s.empty() && s.back() == '\r') s.pop_back();
    return s;
}

bool GravaArquivoTexto(const std::string& caminho, const std::string& bytes) {
    if (GravaArquivoSeguro(caminho, bytes)) return true;
    Mensagem(Texto(kTextoErroGravacao), Icone::Aviso);
    return false;
}

}  // namespace dativa
