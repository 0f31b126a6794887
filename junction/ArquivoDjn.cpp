#include "ArquivoDjn.h"

#include "ArquivoTexto.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Cp1252.h"
#include "Geral.h"
#include "LeiturasArquivo.h"
#include "LimitesJuncao.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

// Values of the file have two decimals, or the channel's when it has more.
constexpr int kMinCasasValor = 2;
// The type a present channel gets when read back.
constexpr int32_t kTipoCanalPresente = 0;

// ---- reading ----

std::optional<int32_t> Inteiro(std::optional<std::string_view> linha) {
    if (!linha) return std::nullopt;
    const std::string t = Apara(std::string(*linha));
    if (t.empty()) return std::nullopt;
    const char* inicio = t.data() + (t[0] == '+' ? 1 : 0);
    int32_t v = 0;
    auto [fim, ec] = std::from_chars(inicio, t.data() + t.size(), v);
    if (ec != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    return v;
}

// A number with "," or "." as its decimal separator.
std::optional<double> Real(std::optional<std::string_view> linha) {
    if (!linha) return std::nullopt;
    return NumeroArquivo(*linha);
}

// The digits after the separator of a value line, so that a junction saved again keeps them.
int32_t CasasDepoisDoSeparador(std::string_view linha) {
    const size_t separador = linha.find_last_of(".,");
    if (separador == std::string_view::npos) return 0;
    int32_t casas = 0;
    for (size_t i = separador + 1; i < linha.size() && linha[i] >= '0' && linha[i] <= '9'; ++i)
        ++casas;
    return casas;
}

// The same for the usual line, which ends in its decimals: counted from its end, inline, as
// this runs for every value of the file.
inline __attribute__((always_inline)) int32_t Casas(std::string_view linha) {
    size_t fim = linha.size();
    while (fim > 0 && linha[fim - 1] >= '0' && linha[fim - 1] <= '9')
        --fim;
    if (fim > 0 && (linha[fim - 1] == '.' || linha[fim - 1] == ','))
        return static_cast<int32_t>(linha.size() - fim);
    return CasasDepoisDoSeparador(linha);
}

std::optional<DataHora> DataEHora(LinhasArquivo& l) {
    const auto d = DataArquivo(l.Linha().value_or(std::string_view()));
    if (!d) return std::nullopt;
    const auto h = HoraArquivo(l.Linha().value_or(std::string_view()));
    if (!h) return std::nullopt;
    return *d + *h;
}

std::optional<std::string> Texto1252(LinhasArquivo& l) {
    auto linha = l.Linha();
    if (!linha) return std::nullopt;
    return cp1252ToUtf8(std::string(*linha));
}

// Lines 1 to 12 of an entry.
bool LeCabecalhoNodo(LinhasArquivo& l, Nodo_Juncao& n) {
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
        auto v = DataEHora(l);
        if (!v) return false;
        *campo = *v;
    }
    return true;
}

// A count of more readings than the file holds fails at its end; memory is taken only for the
// readings the bytes can hold.
bool LeLeituras(LinhasArquivo& l, Nodo_Juncao& n) {
    auto m = Inteiro(l.Linha());
    if (!m || *m < 0) return false;
    n.Leituras.reserve(
        std::min<size_t>(static_cast<size_t>(*m), l.BytesRestantes() / kMinBytesLeitura));
    for (int32_t i = 0; i < *m; ++i) {
        // Lines taken as views, not as optionals copied whole: the copy costs more than the
        // number in it.
        const std::string_view linha1 = l.Linha().value_or(std::string_view());
        const auto v1 = NumeroArquivo(linha1);
        if (!v1) return false;
        const std::string_view linha2 = l.Linha().value_or(std::string_view());
        const auto v2 = NumeroArquivo(linha2);
        if (!v2) return false;
        n.CasasDecimais1 = std::max(n.CasasDecimais1, Casas(linha1));
        n.CasasDecimais2 = std::max(n.CasasDecimais2, Casas(linha2));
        // The moment is whole, its time included, as the file always writes it.
        const auto d = MomentoArquivo(l.Linha().value_or(std::string_view()), false);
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

std::optional<Juncao> LeJuncao(std::string_view bytes, FalhaArquivo& falha) {
    LinhasArquivo l(bytes);
    Juncao j;
    // The header and the entries' first lines are the file's kind: a failure there says what
    // else it may be.
    const auto naoEJuncao = [&] {
        if (PareceGrafico(bytes))
            return Falha<Juncao>(falha, kTextoArquivoInexistente, MotivoArquivo::Grafico);
        return FalhaNaLinha<Juncao>(falha, kTextoArquivoInexistente, l);
    };
    auto esquerda = Texto1252(l);
    auto direita = Texto1252(l);
    auto n = Inteiro(l.Linha());
    // A junction has at least one entry: a count below that is not a count of this file.
    if (!esquerda || !direita || !n || *n < 1) return naoEJuncao();
    j.UnidadeEsquerda = std::move(*esquerda);
    j.UnidadeDireita = std::move(*direita);
    long long canais = 0;
    for (int32_t i = 0; i < *n; ++i) {
        Nodo_Juncao nodo;
        if (!LeCabecalhoNodo(l, nodo)) return naoEJuncao();
        if (!LeLeituras(l, nodo)) return FalhaNaLinha<Juncao>(falha, kTextoFormatoInvalido, l);
        EscolheTiposCanais(nodo);
        canais += nodo.NumCanais;
        j.Nodos.push_back(std::move(nodo));
        // The rest cannot make the junction showable again: the limit check below refuses it.
        if (canais > kMaxCanaisJuncao) break;
    }
    // The check shows its own warning.
    if (!ValidaLimitesJuncao(j.Nodos)) return Falha<Juncao>(falha, 0, MotivoArquivo::Nenhum);
    return j;
}

}  // namespace

std::string TextoDjn(const Juncao& j) {
    const char separador = Formato().separadorDecimal;
    size_t leituras = 0;
    for (const Nodo_Juncao& n : j.Nodos)
        leituras += n.Leituras.size();
    std::string bytes;
    bytes.reserve(256 + 256 * j.Nodos.size() + 48 * leituras);
    auto fim = [&bytes] { bytes += "\r\n"; };
    auto linha = [&bytes, &fim](std::string_view s) {
        bytes += s;
        fim();
    };
    auto inteiro = [&linha](int64_t v) {
        char buf[24];
        const auto [ate, ec] = std::to_chars(buf, buf + sizeof buf, v);
        (void)ec;
        linha(std::string_view(buf, static_cast<size_t>(ate - buf)));
    };
    auto texto = [&linha](const std::string& utf8) { linha(utf8ToCp1252(SemQuebras(utf8))); };
    auto valor = [&bytes, &fim, separador](double v, int32_t casas) {
        AnexaNumeroFixo(bytes, v, std::max(kMinCasasValor, casas), separador);
        fim();
    };
    texto(j.UnidadeEsquerda);
    texto(j.UnidadeDireita);
    inteiro(static_cast<int64_t>(j.Nodos.size()));
    for (const Nodo_Juncao& n : j.Nodos) {
        inteiro(n.NumCanais);
        for (const std::string* t : {&n.NomeCanal1, &n.NomeCanal2, &n.Unidade1, &n.Unidade2})
            texto(*t);
        inteiro(Truncado(n.Intervalo));
        const int32_t casasLimites = std::max(n.CasasDecimais1, n.CasasDecimais2);
        valor(n.ValorMinimo, casasLimites);
        valor(n.ValorMaximo, casasLimites);
        for (DataHora d : {n.DataInicial, n.DataFinal}) {
            AnexaDataArquivo(bytes, d);
            fim();
            AnexaHoraArquivo(bytes, d);
            fim();
        }
        inteiro(static_cast<int64_t>(n.Leituras.size()));
        AnexaLeiturasArquivo(bytes, n.Leituras, std::max(kMinCasasValor, n.CasasDecimais1),
                             std::max(kMinCasasValor, n.CasasDecimais2), separador, false);
    }
    return bytes;
}

bool GravaArquivoDjn(const Juncao& juncao, const std::string& caminho) {
    return GravaArquivoTexto(caminho, TextoDjn(juncao));
}

std::optional<Juncao> LeDjnTexto(std::string_view bytes) {
    return LeDoTexto<Juncao>(bytes, LeJuncao);
}

std::optional<Juncao> LeArquivoDjn(const std::string& caminho) {
    return LeDoArquivo<Juncao>(caminho, LeJuncao);
}

}  // namespace dativa
