/*
 * Turns a user's number mask into a FormatoNumerico and writes values with it. LeFormatoNumerico
 * reads the mask once. AplicaFormatoNumerico takes FormataNumero's text at the mask's largest
 * number of places, then trims, pads, groups and re-signs it.
 */
#include "FormatoNumerico.h"

#include <cmath>

#include "FormatoData.h"

namespace dativa {

FormatoNumerico LeFormatoNumerico(std::string_view mascara) {
    FormatoNumerico f;
    // Starts at 0, not the struct's 1, so a mask with no "0" before the point writes no leading
    // zero: "#.##" writes 0.5 as ".5".
    f.digitosInteiros = 0;
    bool depoisDoPonto = false;
    for (char c : mascara) {
        if (c == '.') {
            depoisDoPonto = true;
        } else if (c == ',' && !depoisDoPonto) {
            f.agrupaMilhares = true;
        } else if (c == '0') {
            // A "0" after "#" places also makes those earlier places compulsory: "0.#0" gives two
            // places always.
            if (depoisDoPonto)
                f.casasMinimas = ++f.casasMaximas;  // every place up to a "0" is shown
            else
                ++f.digitosInteiros;
        } else if (c == '#' && depoisDoPonto) {
            ++f.casasMaximas;
        }
    }
    return f;
}

std::string AplicaFormatoNumerico(double valor, const FormatoNumerico& formato,
                                  char separadorDecimal) {
    if (!std::isfinite(valor)) return {};
    std::string texto = FormataNumero(valor, formato.casasMaximas, separadorDecimal);
    const bool negativo = !texto.empty() && texto.front() == '-';
    if (negativo) texto.erase(0, 1);

    const auto ponto = texto.find(separadorDecimal);
    std::string inteiros = texto.substr(0, ponto);
    std::string decimais = ponto == std::string::npos ? std::string() : texto.substr(ponto + 1);
    // Trailing zeros beyond casasMinimas are dropped: with "0.0#" (one to two places) the text
    // "2.50" becomes "2.5" and "2.00" becomes "2.0".
    while (static_cast<int>(decimais.size()) > formato.casasMinimas && decimais.back() == '0')
        decimais.pop_back();

    if (inteiros == "0" && formato.digitosInteiros == 0 && !decimais.empty()) inteiros.clear();
    if (static_cast<int>(inteiros.size()) < formato.digitosInteiros)
        inteiros.insert(inteiros.begin(), formato.digitosInteiros - inteiros.size(), '0');
    if (const char milhar = SeparadorMilhar(separadorDecimal); formato.agrupaMilhares && milhar) {
        std::string agrupado;
        agrupado.reserve(inteiros.size() + inteiros.size() / 3);
        for (std::size_t i = 0; i < inteiros.size(); ++i) {
            // A separator goes before every digit that leaves a multiple of three digits after it:
            // "1234567" becomes "1,234,567" (before i = 1 and i = 4).
            if (i > 0 && (inteiros.size() - i) % 3 == 0) agrupado += milhar;
            agrupado += inteiros[i];
        }
        inteiros = std::move(agrupado);
    }

    std::string resultado = negativo ? "-" : "";
    resultado += inteiros;
    if (!decimais.empty()) {
        resultado += separadorDecimal;
        resultado += decimais;
    }
    // Falls back to "0" when the pieces leave nothing to write, or only the sign.
    if (resultado.empty() || resultado == "-") return std::string(1, '0');
    return resultado;
}

}  // namespace dativa
