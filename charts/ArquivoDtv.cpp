#include "ArquivoDtv.h"

#include "ArquivoTexto.h"
#include "BlocoComplemento.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "Cp1252.h"
#include "Geral.h"
#include "LeiturasArquivo.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

constexpr int kMarcaFormato = 201;
// The token of an integer or real line.
constexpr size_t kMaxToken = 32;

// Decimals a reading value is written with: its channel's, at least two.
constexpr int kMinCasasValor = 2;

// ---- reading ----

// An integer line: 0 at the end of the file, nothing when the token is not a 32-bit integer.
// Values up to 2^32 - 1 are taken as their 32-bit pattern (a serial number written unsigned).
std::optional<int32_t> Inteiro(std::string_view t) {
    if (t.empty()) return 0;
    if (t[0] == '+' && t.size() > 1 && t[1] != '-') t.remove_prefix(1);
    int64_t v = 0;
    auto [fim, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    if (v < INT32_MIN || v > static_cast<int64_t>(UINT32_MAX)) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

std::optional<int32_t> LeInteiro(LinhasArquivo& l) {
    return Inteiro(l.Token(kMaxToken));
}

std::optional<double> LeReal(LinhasArquivo& l) {
    std::string_view t = l.Token(kMaxToken);
    if (t.empty()) return 0.0;
    if (t[0] == '+' && t.size() > 1 && t[1] != '-') t.remove_prefix(1);
    double v = 0;
    auto [fim, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (fim != t.data() + t.size()) return std::nullopt;
    // A number beyond what a double holds is still a number: its caller refuses it.
    if (ec == std::errc::result_out_of_range) return std::numeric_limits<double>::quiet_NaN();
    if (ec != std::errc()) return std::nullopt;
    return v;
}

std::string LinhaInteira(LinhasArquivo& l) {
    return std::string(l.Linha().value_or(std::string_view()));
}

std::optional<DataHora> LeDataEHora(LinhasArquivo& l) {
    const auto d = DataArquivo(l.Linha().value_or(std::string_view()));
    if (!d) return std::nullopt;
    const auto h = HoraArquivo(l.Linha().value_or(std::string_view()));
    if (!h) return std::nullopt;
    return *d + *h;
}

// Lines 1 to 23 (N is read by the caller).
bool LeCabecalho(LinhasArquivo& l, COLETA& c) {
    for (int32_t* campo : {&c.TipoCanal1, &c.MinBruto1, &c.MaxBruto1, &c.TipoCanal2, &c.MinBruto2,
                           &c.MaxBruto2, &c.NumCanais}) {
        auto v = LeInteiro(l);
        if (!v) return false;
        *campo = *v;
    }
    auto intervalo = LeReal(l);
    if (!intervalo) return false;
    c.Intervalo = *intervalo;
    for (DataHora* campo : {&c.MomentoColeta, &c.DataInicial, &c.DataFinal}) {
        auto v = LeDataEHora(l);
        if (!v) return false;
        *campo = *v;
    }
    for (int32_t* campo : {&c.DivisorIntervalo, &c.TipoAquisicao1, &c.TipoAquisicao2}) {
        auto v = LeInteiro(l);
        if (!v) return false;
        *campo = *v;
    }
    for (std::string* campo : {&c.Titulo, &c.NomeCanal1, &c.NomeCanal2, &c.Unidade1, &c.Unidade2})
        *campo = cp1252ToUtf8(LinhaInteira(l));
    return true;
}

std::optional<COLETA> LeDocumento(std::string_view bytes, FalhaArquivo& falha) {
    LinhasArquivo l(bytes);
    COLETA c;
    // The head is the file's kind: a failure there says what else it may be.
    const auto naoEGrafico = [&] {
        if (PareceJuncao(bytes))
            return Falha<COLETA>(falha, kTextoArquivoInexistente, MotivoArquivo::Juncao);
        return FalhaNaLinha<COLETA>(falha, kTextoArquivoInexistente, l);
    };
    if (!LeCabecalho(l, c)) return naoEGrafico();
    const std::string_view contagem = l.Token(kMaxToken);
    auto n = Inteiro(contagem);
    if (!n) return naoEGrafico();
    // A file that ends before its count is cut, not empty; a negative interval, or one that is
    // no number of seconds at all, describes no acquisition. A long one is unusual, not wrong.
    if (contagem.empty() || !(std::isfinite(c.Intervalo) && c.Intervalo >= 0) || *n < 0)
        return FalhaNaLinha<COLETA>(falha, kTextoFormatoInvalido, l);
    // A count of more readings than the file holds fails at its end; memory is taken only for
    // the readings the bytes can hold.
    c.Leituras.reserve(
        std::min<size_t>(static_cast<size_t>(*n), l.BytesRestantes() / kMinBytesLeitura));
    const auto leituraCortada = [&] {
        return FalhaNaLinha<COLETA>(falha, kTextoFormatoInvalido, l);
    };
    for (int32_t i = 0; i < *n; ++i) {
        const auto v1 = NumeroArquivo(l.Linha().value_or(std::string_view()));
        if (!v1) return leituraCortada();
        const auto v2 = NumeroArquivo(l.Linha().value_or(std::string_view()));
        if (!v2) return leituraCortada();
        // Trailing integers always follow the readings: a reading whose line has no line end
        // was cut, however whole its text looks ("01/03/2004" of "01/03/2004 08:01:00").
        const auto momento = MomentoArquivo(l.Linha().value_or(std::string_view()), true);
        if (!momento || l.CortadaNoFim()) return leituraCortada();
        c.Leituras.push_back(LEITURA{*v1, *v2, *momento});
    }
    c.NumLeituras = *n;
    int32_t fator = 0;
    for (int32_t* campo :
         {&c.TotalAquisicoes, &c.CapacidadeMemoria, &c.NumeroSerie, &c.Reservado, &c.VersaoFirmware,
          &c.CasasDecimais1, &c.CasasDecimais2, &c.Offset1, &c.Offset2, &c.MarcaFormato, &fator}) {
        auto v = LeInteiro(l);
        if (!v) return FalhaNaLinha<COLETA>(falha, kTextoFormatoInvalido, l);
        *campo = *v;
    }
    c.FatorEscala = static_cast<uint16_t>(fator & 0xFFFF);
    LeComplemento(l, c);
    return c;
}

// ---- writing ----

void Linha(std::string& out, std::string_view s) {
    out += s;
    out += "\r\n";
}

void Inteiro(std::string& out, int64_t v) {
    char buf[24];
    const auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    Linha(out, std::string_view(buf, static_cast<size_t>(fim - buf)));
}

// The eleven integers after the readings.
void AnexaInteirosFinais(std::string& out, const COLETA& c) {
    for (int32_t v : {c.TotalAquisicoes, c.CapacidadeMemoria, c.NumeroSerie, c.Reservado,
                      c.VersaoFirmware, c.CasasDecimais1, c.CasasDecimais2, c.Offset1, c.Offset2,
                      kMarcaFormato, static_cast<int32_t>(c.FatorEscala)})
        Inteiro(out, v);
}

}  // namespace

std::string TextoDtv(const COLETA& c) {
    ForcaFormatosData();
    const char separador = Formato().separadorDecimal;
    std::string out;
    // A reading takes about 45 bytes; the head and the trailing integers a few hundred.
    out.reserve(512 + 48 * c.Leituras.size());
    for (int32_t v : {c.TipoCanal1, c.MinBruto1, c.MaxBruto1, c.TipoCanal2, c.MinBruto2,
                      c.MaxBruto2, c.NumCanais})
        Inteiro(out, v);
    Inteiro(out, Truncado(c.Intervalo));
    for (DataHora d : {c.MomentoColeta, c.DataInicial, c.DataFinal}) {
        AnexaDataArquivo(out, d);
        out += "\r\n";
        AnexaHoraArquivo(out, d);
        out += "\r\n";
    }
    for (int32_t v : {c.DivisorIntervalo, c.TipoAquisicao1, c.TipoAquisicao2})
        Inteiro(out, v);
    for (const std::string* t : {&c.Titulo, &c.NomeCanal1, &c.NomeCanal2, &c.Unidade1, &c.Unidade2})
        Linha(out, utf8ToCp1252(SemQuebras(*t)));
    Inteiro(out, static_cast<int64_t>(c.Leituras.size()));
    AnexaLeiturasArquivo(out, c.Leituras, std::max(kMinCasasValor, c.CasasDecimais1),
                         std::max(kMinCasasValor, c.CasasDecimais2), separador, true);
    AnexaInteirosFinais(out, c);
    out += TextoComplemento(c);
    return out;
}

bool GravaArquivoDtv(const COLETA& coleta, const std::string& caminho) {
    return GravaArquivoTexto(caminho, TextoDtv(coleta));
}

std::optional<COLETA> LeDtvTexto(std::string_view bytes) {
    return LeDoTexto<COLETA>(bytes, LeDocumento);
}

std::optional<COLETA> LeArquivoDtv(const std::string& caminho) {
    return LeDoArquivo<COLETA>(caminho, LeDocumento);
}

}  // namespace dativa
