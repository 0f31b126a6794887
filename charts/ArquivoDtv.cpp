#include "ArquivoDtv.h"

#include "ArquivoTexto.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Cp1252.h"
#include "Geral.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

constexpr int kMarcaFormato = 201;
// The token of an integer or real line.
constexpr size_t kMaxToken = 32;

// ---- writing ----

class Escritor {
public:
    explicit Escritor(size_t linhas) { bytes_.reserve(linhas * 24); }
    void Linha(const std::string& s) {
        bytes_ += s;
        bytes_ += "\r\n";
    }
    void Inteiro(int64_t v) { Linha(std::to_string(v)); }
    void Texto(const std::string& utf8) { Linha(utf8ToCp1252(SemQuebras(utf8))); }
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
};

// ---- reading ----

// Lines of the file, read with the two rules of the format: whole text lines, and number
// lines that skip blanks and line ends, take one token and drop the rest of the line.
class LeitorLinhas {
public:
    explicit LeitorLinhas(std::istream& entrada) : buf_(*entrada.rdbuf()) {}

    // The next whole line; empty at the end of the file.
    std::string Linha() { return LeLinha(buf_).value_or(std::string()); }

    // The next token; empty at the end of the file.
    std::string Token() {
        int c = buf_.sgetc();
        while (c != EOF && static_cast<unsigned char>(c) <= ' ')
            c = buf_.snextc();
        std::string t;
        while (c != EOF && static_cast<unsigned char>(c) > ' ' && t.size() < kMaxToken) {
            t += static_cast<char>(c);
            c = buf_.snextc();
        }
        if (c != EOF && c != '\n') Linha();
        if (c == '\n') buf_.sbumpc();
        return t;
    }

private:
    std::streambuf& buf_;
};

// An integer line: 0 at the end of the file, nothing when the token is not a 32-bit integer.
// Values up to 2^32 - 1 are taken as their 32-bit pattern (a serial number written unsigned).
std::optional<int32_t> LeInteiro(LeitorLinhas& l) {
    const std::string t = l.Token();
    if (t.empty()) return 0;
    const char* inicio = t.data() + (t[0] == '+' && t.size() > 1 && t[1] != '-' ? 1 : 0);
    int64_t v = 0;
    auto [fim, ec] = std::from_chars(inicio, t.data() + t.size(), v);
    if (ec != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    if (v < INT32_MIN || v > static_cast<int64_t>(UINT32_MAX)) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

std::optional<double> LeReal(LeitorLinhas& l) {
    const std::string t = l.Token();
    if (t.empty()) return 0.0;
    const char* inicio = t.data() + (t[0] == '+' && t.size() > 1 && t[1] != '-' ? 1 : 0);
    double v = 0;
    auto [fim, ec] = std::from_chars(inicio, t.data() + t.size(), v);
    if (ec != std::errc() || fim != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<DataHora> LeDataEHora(LeitorLinhas& l, const FormatoPrograma& fp) {
    const std::string data = l.Linha();
    const std::string hora = l.Linha();
    auto d = TextoParaData(data, fp);
    auto h = TextoParaHora(hora, fp);
    if (!d || !h) return std::nullopt;
    return *d + *h;
}

std::optional<double> LeValor(LeitorLinhas& l) {
    std::string s = l.Linha();
    AjustaSeparadorDecimal(s);
    return TextoParaNumero(s);
}

std::optional<COLETA> Falha(int texto) {
    return FalhaLeitura<COLETA>(texto);
}

// Lines 1 to 23 (N is read by the caller).
bool LeCabecalho(LeitorLinhas& l, COLETA& c, const FormatoPrograma& fp) {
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
        auto v = LeDataEHora(l, fp);
        if (!v) return false;
        *campo = *v;
    }
    for (int32_t* campo : {&c.DivisorIntervalo, &c.TipoAquisicao1, &c.TipoAquisicao2}) {
        auto v = LeInteiro(l);
        if (!v) return false;
        *campo = *v;
    }
    for (std::string* campo : {&c.Titulo, &c.NomeCanal1, &c.NomeCanal2, &c.Unidade1, &c.Unidade2})
        *campo = cp1252ToUtf8(l.Linha());
    return true;
}

std::optional<COLETA> LeDocumento(std::istream& entrada, bool& cabecalhoLido) {
    LeitorLinhas l(entrada);
    const FormatoPrograma fp = FormatoArquivo();
    COLETA c;
    if (!LeCabecalho(l, c, fp)) return FalhaTipoArquivo<COLETA>(kTextoEsperavaGrafico);
    auto n = LeInteiro(l);
    if (!n) return FalhaTipoArquivo<COLETA>(kTextoEsperavaGrafico);
    cabecalhoLido = true;
    // A negative count cannot describe the readings that follow.
    if (*n < 0) return Falha(kTextoFormatoInvalido);
    // Readings are added as they are read: a damaged count runs into the end of the file and
    // fails there, before it can claim memory the file does not back.
    c.Leituras.reserve(std::min<size_t>(static_cast<size_t>(*n), 65536));
    for (int32_t i = 0; i < *n; ++i) {
        auto v1 = LeValor(l);
        auto v2 = LeValor(l);
        auto momento = TextoParaDataHora(l.Linha(), fp);
        if (!v1 || !v2 || !momento) return Falha(kTextoFormatoInvalido);
        c.Leituras.push_back(LEITURA{*v1, *v2, *momento});
    }
    c.NumLeituras = *n;
    int32_t fator = 0;
    for (int32_t* campo :
         {&c.TotalAquisicoes, &c.CapacidadeMemoria, &c.NumeroSerie, &c.Reservado, &c.VersaoFirmware,
          &c.CasasDecimais1, &c.CasasDecimais2, &c.Offset1, &c.Offset2, &c.MarcaFormato, &fator}) {
        auto v = LeInteiro(l);
        if (!v) return Falha(kTextoFormatoInvalido);
        *campo = *v;
    }
    c.FatorEscala = static_cast<uint16_t>(fator & 0xFFFF);
    return c;
}

}  // namespace

std::string TextoDtv(const COLETA& c) {
    ForcaFormatosData();
    const FormatoPrograma fp = FormatoArquivo();
    Escritor e(34 + 3 * c.Leituras.size());
    for (int32_t v : {c.TipoCanal1, c.MinBruto1, c.MaxBruto1, c.TipoCanal2, c.MinBruto2,
                      c.MaxBruto2, c.NumCanais})
        e.Inteiro(v);
    e.Inteiro(Truncado(c.Intervalo));
    for (DataHora d : {c.MomentoColeta, c.DataInicial, c.DataFinal}) {
        e.Linha(FormataDataHora("dd/mm/yyyy", d, fp));
        e.Linha(FormataDataHora("hh:nn:ss", d, fp));
    }
    for (int32_t v : {c.DivisorIntervalo, c.TipoAquisicao1, c.TipoAquisicao2})
        e.Inteiro(v);
    for (const std::string* t : {&c.Titulo, &c.NomeCanal1, &c.NomeCanal2, &c.Unidade1, &c.Unidade2})
        e.Texto(*t);
    e.Inteiro(static_cast<int64_t>(c.Leituras.size()));
    for (const LEITURA& l : c.Leituras) {
        e.Linha(FormataNumero(l.Valor1, 2, fp.separadorDecimal));
        e.Linha(FormataNumero(l.Valor2, 2, fp.separadorDecimal));
        std::string momento = FormataDataHora("dd/mm/yyyy", l.Momento, fp);
        const std::string hora = FormataDataHora("hh:nn:ss", l.Momento, fp);
        if (hora != "00:00:00") momento += ' ' + hora;
        e.Linha(momento);
    }
    for (int32_t v : {c.TotalAquisicoes, c.CapacidadeMemoria, c.NumeroSerie, c.Reservado,
                      c.VersaoFirmware, c.CasasDecimais1, c.CasasDecimais2, c.Offset1, c.Offset2,
                      kMarcaFormato, static_cast<int32_t>(c.FatorEscala)})
        e.Inteiro(v);
    return std::move(e.Bytes());
}

bool GravaArquivoDtv(const COLETA& coleta, const std::string& caminho) {
    return GravaArquivoTexto(caminho, TextoDtv(coleta));
}

std::optional<COLETA> LeDtv(std::istream& entrada) {
    return LeDoFluxo<COLETA>(entrada, LeDocumento);
}

std::optional<COLETA> LeDtvTexto(const std::string& bytes) {
    return LeDoTexto<COLETA>(bytes, LeDocumento);
}

std::optional<COLETA> LeArquivoDtv(const std::string& caminho) {
    return LeDoArquivo<COLETA>(caminho, LeDocumento);
}

}  // namespace dativa
