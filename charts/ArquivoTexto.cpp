/*
 * LinhasArquivo walks a file's bytes by line or by token, keeping its position, where the last
 * piece began, and whether it was asked past the end. The readers use these through FalhaNaLinha
 * to tell a cut file from a malformed line and to name the line number. Whole files are read
 * through LeArquivoRegular, and a later stat only sorts why a read failed. MostraFalhaArquivo
 * turns a FalhaArquivo into a two-line warning and refines a line or cut failure from the bytes
 * themselves. Saves go through GravaArquivoSeguro, with a warning when that fails.
 */
#include "ArquivoTexto.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "ArquivoRegular.h"
#include "FormatoData.h"
#include "GravacaoSegura.h"

namespace dativa {
namespace {

// Every byte up to the space counts as blank, control bytes included. The unsigned cast keeps
// Windows-1252 letters (0x80 and up) out of it.
bool Branco(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The second line of a file's message: why, after the file's name.
constexpr int kMotivoVazio = 400, kMotivoNaoTexto = 401, kMotivoJuncao = 402, kMotivoGrafico = 403,
              kMotivoCortado = 404, kMotivoLinha = 405, kMotivoNaoExiste = 406,
              kMotivoNaoComum = 407, kMotivoSemPermissao = 408, kMotivoGrande = 409;

// Bytes a text file of the program never holds: control characters other than tab and the
// line ends, looked for where a picture or an archive shows them, in its first bytes.
bool PareceTexto(std::string_view bytes) {
    // Only the first 4096 bytes are looked at, so the scan costs the same on a file of any size.
    const std::string_view inicio = bytes.substr(0, 4096);
    return std::none_of(inicio.begin(), inicio.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < ' ' && c != '\t' && c != '\r' && c != '\n';
    });
}

// A date line and a time line at lines `primeira` and the next, whole in the files' forms.
bool DataEHoraNaLinha(std::string_view bytes, int primeira) {
    LinhasArquivo l(bytes);
    // Lines before `primeira` are skipped; a file with fewer lines is not of that kind.
    for (int i = 1; i < primeira; ++i)
        if (!l.Linha()) return false;
    const auto data = l.Linha();
    const auto hora = l.Linha();
    return data && hora && DataArquivo(*data) && HoraArquivo(*hora);
}

int TextoDoMotivo(MotivoArquivo motivo) {
    switch (motivo) {
        case MotivoArquivo::NaoExiste:
            return kMotivoNaoExiste;
        case MotivoArquivo::NaoComum:
            return kMotivoNaoComum;
        case MotivoArquivo::SemPermissao:
            return kMotivoSemPermissao;
        case MotivoArquivo::Grande:
            return kMotivoGrande;
        case MotivoArquivo::Vazio:
            return kMotivoVazio;
        case MotivoArquivo::NaoTexto:
            return kMotivoNaoTexto;
        case MotivoArquivo::Juncao:
            return kMotivoJuncao;
        case MotivoArquivo::Grafico:
            return kMotivoGrafico;
        case MotivoArquivo::Cortado:
            return kMotivoCortado;
        case MotivoArquivo::Linha:
            return kMotivoLinha;
        case MotivoArquivo::Nenhum:
            break;
    }
    return 0;
}

}  // namespace

int64_t Truncado(double v) {
    // 9e18 stays below 2^63 (about 9.22e18), so the cast cannot overflow; for example -2.7 gives
    // -2.
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18) return 0;
    return static_cast<int64_t>(std::trunc(v));
}

std::string SemQuebras(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

std::optional<std::string_view> LinhasArquivo::Linha() {
    // Marking the overrun lets PassouDoFim report the file as cut rather than as a bad line.
    if (pos_ >= bytes_.size()) {
        alemDoFim_ = true;
        return std::nullopt;
    }
    const char* inicio = bytes_.data() + pos_;
    const size_t resto = bytes_.size() - pos_;
    const auto* fim = static_cast<const char*>(std::memchr(inicio, '\n', resto));
    size_t n = fim ? static_cast<size_t>(fim - inicio) : resto;
    // This is set before advancing, so NumeroLinha names the line just returned.
    inicioUltima_ = pos_;
    pos_ += fim ? n + 1 : n;
    // A CR just before the LF is dropped, so CR LF and LF files read alike. The cut to
    // kMaxLinhaArquivo comes after, while pos_ has already passed the whole line.
    if (n > 0 && inicio[n - 1] == '\r') --n;
    return std::string_view(inicio, std::min(n, kMaxLinhaArquivo));
}

std::string_view LinhasArquivo::Token(size_t maximo) {
    while (pos_ < bytes_.size() && Branco(bytes_[pos_]))
        ++pos_;
    const size_t inicio = pos_;
    inicioUltima_ = pos_;
    // A longer run stops at `maximo`; the Linha call below then drops the rest.
    while (pos_ < bytes_.size() && !Branco(bytes_[pos_]) && pos_ - inicio < maximo)
        ++pos_;
    // An empty token means only blanks were left, so the read has passed the end.
    const std::string_view token = bytes_.substr(inicio, pos_ - inicio);
    if (token.empty()) alemDoFim_ = true;
    // This drops the rest of the token's line. Linha moves inicioUltima_ within that same line, so
    // NumeroLinha still names the token's line.
    if (pos_ < bytes_.size()) Linha();
    return token;
}

bool GravaArquivoTexto(const std::string& caminho, const std::string& bytes) {
    if (GravaArquivoSeguro(caminho, bytes)) return true;
    Mensagem(Texto(kTextoErroGravacao), Icone::Aviso);
    return false;
}

size_t LinhasArquivo::NumeroLinha() const {
    const std::string_view antes = bytes_.substr(0, inicioUltima_);
    return 1 + static_cast<size_t>(std::count(antes.begin(), antes.end(), '\n'));
}

size_t LinhasArquivo::TotalLinhas() const {
    // A last line without '\n' counts once more; empty bytes have no lines.
    return static_cast<size_t>(std::count(bytes_.begin(), bytes_.end(), '\n')) +
           (FimDeLinha() || bytes_.empty() ? 0 : 1);
}

bool PareceJuncao(std::string_view bytes) {
    return DataEHoraNaLinha(bytes, 12);
}

bool PareceGrafico(std::string_view bytes) {
    return DataEHoraNaLinha(bytes, 9);
}

std::optional<std::string> LeArquivoInteiro(const std::string& caminho, FalhaArquivo& falha) {
    FalhaArquivoRegular motivo;
    auto bytes = LeArquivoRegular(caminho, kMaxArquivo, motivo);
    // A file too large was found, so it gets the format message, not the missing-file one.
    if (motivo == FalhaArquivoRegular::Grande) {
        falha = {kTextoFormatoInvalido, MotivoArquivo::Grande};
    } else if (!bytes) {
        // The read has already failed; this stat only picks the reason shown.
        struct stat st {};
        const bool existe = ::stat(caminho.c_str(), &st) == 0;
        falha = {kTextoArquivoInexistente, !existe                ? MotivoArquivo::NaoExiste
                                           : !S_ISREG(st.st_mode) ? MotivoArquivo::NaoComum
                                                                  : MotivoArquivo::SemPermissao};
    }
    return bytes;
}

void MostraFalhaArquivo(FalhaArquivo falha, const std::string& nome, std::string_view bytes) {
    if (falha.texto == 0) return;
    // What the reader met first may be only the sign of a file of another sort.
    if (falha.motivo == MotivoArquivo::Linha || falha.motivo == MotivoArquivo::Cortado) {
        // Empty bytes become Vazio and control bytes NaoTexto, so the warning tells the sort of
        // file instead of the line where reading stopped.
        if (bytes.empty())
            falha.motivo = MotivoArquivo::Vazio;
        else if (!PareceTexto(bytes))
            falha.motivo = MotivoArquivo::NaoTexto;
    }
    std::string motivo = TextoCom(TextoDoMotivo(falha.motivo), {std::to_string(falha.linha)});
    // Without a name, as when reading text given directly, the reason stands alone.
    if (!nome.empty()) motivo = nome + ": " + motivo;
    Mensagem(Texto(falha.texto) + "\n" + motivo, Icone::Aviso);
}

}  // namespace dativa
