/*
 * Writes and reads the optional complement block of a chart file. TextoComplemento turns the
 * document's ComplementoColeta into a header line followed by key=value lines, one for each value
 * away from its default. LeComplemento parses the same shape into a scratch complement and copies
 * it over the document's only when every line was accepted. Both directions share the key names
 * and the trimming. Numbers go out with to_chars and come back through from_chars.
 */
#include "BlocoComplemento.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

constexpr std::string_view kNomeBloco = "DTV-COMPLEMENTO";
constexpr int kVersaoBloco = 1;

constexpr std::string_view kSuperior[] = {"limite_superior_1", "limite_superior_2"};
constexpr std::string_view kInferior[] = {"limite_inferior_1", "limite_inferior_2"};
constexpr std::string_view kOrigem = "origem_limites";
constexpr std::string_view kEnergia = "energia_ativacao";
constexpr std::string_view kRelogio = "diferenca_relogio";
constexpr std::string_view kOrigemLogger = "logger";
constexpr std::string_view kOrigemUsuario = "usuario";

void Par(std::string& out, std::string_view chave, std::string_view valor) {
    out += chave;
    out += '=';
    out += valor;
    out += "\r\n";
}

// The shortest text that reads back as the same double.
std::string Numero(double v) {
    char buf[32];
    const auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    return std::string(buf, static_cast<size_t>(fim - buf));
}

std::string_view SemBrancos(std::string_view s) {
    // Every byte at or below a space counts as blank, so tabs and a stray CR are dropped too. The
    // cast keeps bytes above 127 from reading as negative and being trimmed.
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

std::optional<double> LeNumero(std::string_view s) {
    std::string texto(SemBrancos(s));
    for (char& c : texto)
        if (c == ',') c = '.';  // a hand-edited file may carry the local separator
    double v = 0;
    const auto [fim, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    // The whole trimmed text must be one finite number. "1.5x", an empty value, "inf" or "nan"
    // give nothing, so the key fails instead of being half read.
    if (texto.empty() || ec != std::errc() || fim != texto.data() + texto.size() ||
        !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int64_t> LeInteiro(std::string_view s) {
    s = SemBrancos(s);
    int64_t v = 0;
    const auto [fim, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Takes integers only, with no leading '+': "30" and "-30" read, while "3.0" and "+30" fail.
    if (s.empty() || ec != std::errc() || fim != s.data() + s.size()) return std::nullopt;
    return v;
}

// One key=value into the complement; false when the value does not fit its key.
bool AplicaPar(std::string_view chave, std::string_view valor, ComplementoColeta& c) {
    for (size_t k = 0; k < c.limites.size(); ++k) {
        if (chave == kSuperior[k] || chave == kInferior[k]) {
            const auto v = LeNumero(valor);
            if (!v) return false;
            (chave == kSuperior[k] ? c.limites[k].superior : c.limites[k].inferior) = *v;
            return true;
        }
    }
    if (chave == kOrigem) {
        valor = SemBrancos(valor);
        if (valor == kOrigemLogger)
            c.origem = OrigemLimites::Logger;
        else if (valor == kOrigemUsuario)
            c.origem = OrigemLimites::Usuario;
        else
            return false;
        return true;
    }
    if (chave == kEnergia) {
        const auto v = LeNumero(valor);
        // Zero or a negative energy fails the key, and with it the whole block.
        if (!v || *v <= 0) return false;
        c.energiaAtivacao = *v;
        return true;
    }
    if (chave == kRelogio) {
        const auto v = LeInteiro(valor);
        if (!v) return false;
        c.diferencaRelogio = *v;
        return true;
    }
    return true;  // a later program's key
}

// The version the header line names, when it names the block.
std::optional<int64_t> VersaoCabecalho(std::string_view linha) {
    linha = SemBrancos(linha);
    // The line only needs to start with the name. Text after it that is not an integer gives
    // version 0, which LeComplemento warns about instead of ignoring.
    if (linha.substr(0, kNomeBloco.size()) != kNomeBloco) return std::nullopt;
    const auto versao = LeInteiro(linha.substr(kNomeBloco.size()));
    return versao.value_or(0);
}

}  // namespace

std::string TextoComplemento(const COLETA& coleta) {
    const ComplementoColeta& c = coleta.Complemento;
    // A complement equal to a default-built one writes no block at all.
    if (c == ComplementoColeta{}) return {};
    std::string out;
    out += kNomeBloco;
    out += ' ';
    out += std::to_string(kVersaoBloco);
    out += "\r\n";
    for (size_t k = 0; k < c.limites.size(); ++k) {
        if (c.limites[k].superior) Par(out, kSuperior[k], Numero(*c.limites[k].superior));
        if (c.limites[k].inferior) Par(out, kInferior[k], Numero(*c.limites[k].inferior));
    }
    if (c.origem != OrigemLimites::Nenhuma)
        Par(out, kOrigem, c.origem == OrigemLimites::Logger ? kOrigemLogger : kOrigemUsuario);
    // Each value gets a line only when it differs from its default. A missing key reads back as
    // that default, so writing and then reading gives an equal complement.
    if (c.energiaAtivacao != kEnergiaAtivacaoPadrao) Par(out, kEnergia, Numero(c.energiaAtivacao));
    if (c.diferencaRelogio) Par(out, kRelogio, std::to_string(*c.diferencaRelogio));
    return out;
}

void LeComplemento(LinhasArquivo& linhas, COLETA& coleta) {
    std::optional<std::string_view> linha;
    do
        linha = linhas.Linha();
    while (linha && SemBrancos(*linha).empty());
    if (!linha) return;
    const auto versao = VersaoCabecalho(*linha);
    if (!versao) return;  // not ours: older programs ignore it too

    ComplementoColeta lido;
    // Any version from 1 up is read with these keys. A version below 1 skips the loop and goes to
    // the warning.
    bool bom = *versao >= 1;
    // Reading stops at the first rejected line.
    while (bom && (linha = linhas.Linha())) {
        if (SemBrancos(*linha).empty()) continue;
        const size_t igual = linha->find('=');
        bom = igual != std::string_view::npos &&
              AplicaPar(SemBrancos(linha->substr(0, igual)), linha->substr(igual + 1), lido);
    }
    // Keys absent from the block keep lido's defaults, so the document's complement is replaced
    // whole, not merged.
    if (bom) {
        coleta.Complemento = lido;
        return;
    }
    Mensagem(Texto(kTextoComplementoDanificado), Icone::Aviso);
}

}  // namespace dativa
