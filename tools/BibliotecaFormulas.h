// The program's side of the formula library (libFORMEVAL_II.so): the list of formulas it
// offers and the evaluation of one over a chart's values. The library is loaded for each call
// and freed right after it, so a missing library is found out (and may be installed) at any
// time.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FormEval.h"
#include "FormatoData.h"

namespace dativa {

inline constexpr const char* kNomeBibliotecaFormulas = "libFORMEVAL_II.so";

class BibliotecaFormulas {
public:
    // The library is looked for where the program looks for its libraries (Bibliotecas.h).
    BibliotecaFormulas() = default;
    // This one file and nothing else (tests point it at a build or at nothing).
    explicit BibliotecaFormulas(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}

    // Every formula the library offers, in its order, each record's Indice its position;
    // nullopt when the library does not load. A library without "NroTotalDeFormulas" offers
    // none; without "InformaDados" the records stay empty.
    std::optional<std::vector<FORMULA>> Lista() const;

    // The library's result for a copy of the record over the values; 0 when the library or
    // its "Calcula" is missing.
    long double Calcula(const FORMULA& registro, const std::vector<VALOR_FORMULA>& valores) const;

private:
    void* Carrega() const;
    std::filesystem::path arquivo_;
};

// A short text of the record in UTF-8.
std::string TextoFormula(const TEXTO_CURTO& texto);
// Writes a UTF-8 text into a short text in Windows-1252, cut at 255 bytes.
void DefineTextoFormula(TEXTO_CURTO& texto, const std::string& utf8);

// The chart's top-axis title for a result: display name, ": ", the result as "%8.2f" with the
// program's decimal separator, " " and the unit.
std::string TituloResultado(const FORMULA& registro, long double resultado);

}  // namespace dativa
