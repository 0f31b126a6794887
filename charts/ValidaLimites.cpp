/*
 * Converts a document's limits complement to the texts of the limits dialog and back.
 * EntradaDoDocumento formats each channel's stored limits and the activation energy; ValidaLimites
 * parses the typed texts, comparing each with what EntradaDoDocumento shows so that untouched
 * fields keep the stored value exactly. Checking stops at the first wrong field, whose message
 * comes from the text table.
 */
#include "ValidaLimites.h"

#include <algorithm>
#include <cmath>

#include "FormatoData.h"
#include "Geral.h"
#include "Textos.h"

namespace dativa {
namespace {

constexpr int kValorInvalido = 481, kInferiorAcima = 482, kEnergiaInvalida = 483;

// Only the first "%1" is replaced; text with no marker comes back as it was.
std::string Substitui(std::string texto, const std::string& valor) {
    const size_t marca = texto.find("%1");
    if (marca != std::string::npos) texto.replace(marca, 2, valor);
    return texto;
}

// Nothing for an empty field; false when the field holds no number.
bool LeCampo(const std::string& campo, std::optional<double>& valor) {
    std::string texto = Apara(campo);
    valor.reset();
    if (texto.empty()) return true;
    AjustaSeparadorDecimal(texto);
    const auto v = TextoParaNumero(texto);
    // Infinity and NaN count as no number, so they are refused like letters.
    if (!v || !std::isfinite(*v)) return false;
    valor = *v;
    return true;
}

}  // namespace

EntradaLimites EntradaDoDocumento(const COLETA& c) {
    EntradaLimites e;
    for (size_t k = 0; k < 2; ++k) {
        // Limits show at least two decimals: a channel of 1 decimal shows 2, one of 3 shows 3.
        const int casas = std::max(2, k == 1 ? c.CasasDecimais2 : c.CasasDecimais1);
        const LimitesAlarme& l = c.Complemento.limites[k];
        if (l.superior) e.superior[k] = FormataNumero(*l.superior, casas);
        if (l.inferior) e.inferior[k] = FormataNumero(*l.inferior, casas);
    }
    e.energia = FormataNumero(c.Complemento.energiaAtivacao, 3);
    return e;
}

ResultadoLimites ValidaLimites(const EntradaLimites& e, const COLETA& c) {
    // A field left as it was shown keeps the document's value, with all its decimals.
    const EntradaLimites antes = EntradaDoDocumento(c);
    ComplementoColeta novo = c.Complemento;
    const auto campo = [](const std::string& texto, const std::string& mostrado,
                          std::optional<double>& valor) {
        // An unchanged text skips the parse and the optional keeps the copied value: a stored
        // 25.4567 shown as "25.46" stays 25.4567.
        return texto == mostrado || LeCampo(texto, valor);
    };
    for (size_t k = 0; k < 2; ++k) {
        LimitesAlarme& l = novo.limites[k];
        if (!campo(e.superior[k], antes.superior[k], l.superior))
            return {std::nullopt, Substitui(Texto(kValorInvalido), e.superior[k])};
        if (!campo(e.inferior[k], antes.inferior[k], l.inferior))
            return {std::nullopt, Substitui(Texto(kValorInvalido), e.inferior[k])};
        // Lower must be strictly below upper; equal limits are refused.
        if (l.superior && l.inferior && !(*l.inferior < *l.superior))
            return {std::nullopt, Texto(kInferiorAcima)};
    }
    std::optional<double> energia = novo.energiaAtivacao;
    // An empty field resets the energy to nothing and fails, as do zero and negative values.
    if (!campo(e.energia, antes.energia, energia) || !energia || !(*energia > 0))
        return {std::nullopt, Texto(kEnergiaInvalida)};
    novo.energiaAtivacao = *energia;

    // Any change of limits, even a removal, makes them the user's.
    if (novo.limites != c.Complemento.limites) novo.origem = OrigemLimites::Usuario;
    // With no limit at all the origin becomes Nenhuma, overriding the line above.
    if (std::none_of(novo.limites.begin(), novo.limites.end(),
                     [](const LimitesAlarme& l) { return l.superior || l.inferior; }))
        novo.origem = OrigemLimites::Nenhuma;
    return {novo, {}};
}

}  // namespace dativa
