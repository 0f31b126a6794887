#include "ArquivoDjn.h"

#include "ArquivoTexto.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Cp1252.h"
#include "Geral.h"
#include "LimitesJuncao.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

// Readings are stored as they are read, so memory follows the file, not a count written in it.
constexpr size_t kReservaMaxima = 65536;
// The type a present channel gets when read back.
constexpr int32_t kTipoCanalPresente = 0;

// ---- writing ----

// ---- reading ----

class LeitorLinhas {
public:
    explicit LeitorLinhas(std::istream& entrada) : buf_(*entrada.rdbuf()) {}

    // The next line without its line end; nothing at the end of the file.
    std::optional<std::string> Linha() { return LeLinha(buf_); }

private:
    std::streambuf& buf_;
};

std::optional<int32_t> Inteiro(const std::optional<std::string>& linha) {
    if (!linha) return std::nullopt;
    const std::string t = Apara(*linha);
    if (t.empty()) return std::nullopt;
    const char* inicio = t.data() + (t[0] == '+' ? 1 : 0);
    int32_t v = 0;
    auto [fim, ec] = std::from_chars(inicio, t.data() + t.size(), v);
    if (ec != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    return v;
}

// A number with "," or "." as its decimal separator.
std::optional<double> Real(const std::optional<std::string>& linha) {
    if (!linha) return std::nullopt;
    std::string s = *linha;
    std::replace(s.begin(), s.end(), ',', '.');
    auto v = TextoParaNumero(s, '.');
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<DataHora> DataEHora(LeitorLinhas& l, const FormatoPrograma& fp) {
    const auto data = l.Linha();
    const auto hora = l.Linha();
    if (!data || !hora) return std::nullopt;
    auto d = TextoParaData(*data, fp);
    auto h = TextoParaHora(*hora, fp);
    if (!d || !h) return std::nullopt;
    return *d + *h;
}

std::optional<std::string> Texto1252(LeitorLinhas& l) {
    auto linha = l.Linha();
    if (!linha) return std::nullopt;
    return cp1252ToUtf8(*linha);
}

// Lines 1 to 12 of an entry.
bool LeCabecalhoNodo(LeitorLinhas& l, Nodo_Juncao& n, const FormatoPrograma& fp) {
    auto canais = Inteiro(l.Linha());
    if (!canais || *canais < 0) return false;
    n.NumCanais = *canais;
    for (std::string* campo : {&n.NomeCanal1, &n.NomeCanal2, &n.Unidade1, &n.Unidade2}) {
        auto texto = Texto1252(l);
        if (!texto) return false;
        *campo = std::move(*texto);
    }
    for (double* campo : {&n.Intervalo, &n.ValorMinimo, &n.ValorMaximo}) {
        auto v = Real(l.Linha());
        if (!v) return false;
        *campo = *v;
    }
    for (DataHora* campo : {&n.DataInicial, &n.DataFinal}) {
        auto v = DataEHora(l, fp);
        if (!v) return false;
        *campo = *v;
    }
    return true;
}

bool LeLeituras(LeitorLinhas& l, Nodo_Juncao& n, const FormatoPrograma& fp) {
    auto m = Inteiro(l.Linha());
    if (!m || *m < 0) return false;
    n.Leituras.reserve(std::min<size_t>(static_cast<size_t>(*m), kReservaMaxima));
    for (int32_t i = 0; i < *m; ++i) {
        auto v1 = Real(l.Linha());
        auto v2 = Real(l.Linha());
        auto momento = l.Linha();
        if (!v1 || !v2 || !momento) return false;
        auto d = TextoParaDataHora(*momento, fp);
        if (!d) return false;
        n.Leituras.push_back(LEITURA{*v1, *v2, *d});
    }
    return true;
}

void EscolheTiposCanais(Nodo_Juncao& n) {
    if (n.NumCanais >= 2) {
        n.TipoCanal1 = n.TipoCanal2 = kTipoCanalPresente;
    } else if (n.NumCanais == 1) {
        const bool soCanal2 = std::all_of(n.Leituras.begin(), n.Leituras.end(),
                                          [](const LEITURA& l) { return l.Valor1 == 0; }) &&
                              std::any_of(n.Leituras.begin(), n.Leituras.end(),
                                          [](const LEITURA& l) { return l.Valor2 != 0; });
        n.TipoCanal1 = soCanal2 ? -1 : kTipoCanalPresente;
        n.TipoCanal2 = soCanal2 ? kTipoCanalPresente : -1;
    } else {
        n.TipoCanal1 = n.TipoCanal2 = -1;
    }
}

std::optional<Juncao> Falha(int texto) {
    return FalhaLeitura<Juncao>(texto);
}

std::optional<Juncao> LeJuncao(std::istream& entrada, bool& cabecalhoLido) {
    LeitorLinhas l(entrada);
    const FormatoPrograma fp = FormatoArquivo();
    Juncao j;
    auto esquerda = Texto1252(l);
    auto direita = Texto1252(l);
    auto n = Inteiro(l.Linha());
    // A junction has at least one entry: a count below that is not a count of this file.
    if (!esquerda || !direita || !n || *n < 1)
        return FalhaTipoArquivo<Juncao>(kTextoEsperavaJuncao);
    cabecalhoLido = true;
    j.UnidadeEsquerda = std::move(*esquerda);
    j.UnidadeDireita = std::move(*direita);
    long long canais = 0;
    for (int32_t i = 0; i < *n; ++i) {
        Nodo_Juncao nodo;
        if (!LeCabecalhoNodo(l, nodo, fp)) return FalhaTipoArquivo<Juncao>(kTextoEsperavaJuncao);
        if (!LeLeituras(l, nodo, fp)) return Falha(kTextoFormatoInvalido);
        EscolheTiposCanais(nodo);
        canais += nodo.NumCanais;
        j.Nodos.push_back(std::move(nodo));
        // The rest cannot make the junction showable again: the limit check below refuses it.
        if (canais > kMaxCanaisJuncao) break;
    }
    if (!ValidaLimitesJuncao(j.Nodos)) return std::nullopt;
    return j;
}

}  // namespace

std::string TextoDjn(const Juncao& j) {
    const FormatoPrograma fp = FormatoArquivo();
    std::string bytes;
    auto linha = [&bytes](const std::string& s) {
        bytes += s;
        bytes += "\r\n";
    };
    auto texto = [&linha](const std::string& utf8) { linha(utf8ToCp1252(SemQuebras(utf8))); };
    auto valor = [&linha, &fp](double v) { linha(FormataNumero(v, 2, fp.separadorDecimal)); };
    texto(j.UnidadeEsquerda);
    texto(j.UnidadeDireita);
    linha(std::to_string(j.Nodos.size()));
    for (const Nodo_Juncao& n : j.Nodos) {
        linha(std::to_string(n.NumCanais));
        for (const std::string* t : {&n.NomeCanal1, &n.NomeCanal2, &n.Unidade1, &n.Unidade2})
            texto(*t);
        linha(std::to_string(Truncado(n.Intervalo)));
        valor(n.ValorMinimo);
        valor(n.ValorMaximo);
        for (DataHora d : {n.DataInicial, n.DataFinal}) {
            linha(FormataDataHora("dd/mm/yyyy", d, fp));
            linha(FormataDataHora("hh:nn:ss", d, fp));
        }
        linha(std::to_string(n.Leituras.size()));
        for (const LEITURA& l : n.Leituras) {
            valor(l.Valor1);
            valor(l.Valor2);
            linha(FormataDataHora("dd/mm/yyyy hh:nn:ss", l.Momento, fp));
        }
    }
    return bytes;
}

bool GravaArquivoDjn(const Juncao& juncao, const std::string& caminho) {
    return GravaArquivoTexto(caminho, TextoDjn(juncao));
}

std::optional<Juncao> LeDjn(std::istream& entrada) {
    return LeDoFluxo<Juncao>(entrada, LeJuncao);
}

std::optional<Juncao> LeDjnTexto(const std::string& bytes) {
    return LeDoTexto<Juncao>(bytes, LeJuncao);
}

std::optional<Juncao> LeArquivoDjn(const std::string& caminho) {
    return LeDoArquivo<Juncao>(caminho, LeJuncao);
}

}  // namespace dativa
