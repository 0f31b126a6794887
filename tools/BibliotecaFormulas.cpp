#include "BibliotecaFormulas.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "Bibliotecas.h"
#include "Cp1252.h"

namespace dativa {

namespace {

// More formulas than anybody would pick from a list means a broken library: the list stops
// there rather than allocate without bound.
constexpr int32_t kMaximoFormulas = 1000;

// Frees the library on every path out of a call.
struct Modulo {
    void* h;
    ~Modulo() {
        if (h) ::dlclose(h);
    }
    template <class F>
    F Funcao(const char* nome) const {
        return h ? reinterpret_cast<F>(::dlsym(h, nome)) : nullptr;
    }
};

}  // namespace

void* BibliotecaFormulas::Carrega() const {
    if (arquivo_.empty()) return CarregaBiblioteca(kNomeBibliotecaFormulas);
    return ::dlopen(arquivo_.c_str(), RTLD_NOW | RTLD_LOCAL);
}

std::optional<std::vector<FORMULA>> BibliotecaFormulas::Lista() const {
    const Modulo modulo{Carrega()};
    if (!modulo.h) return std::nullopt;
    const auto total = modulo.Funcao<NroTotalDeFormulasFn>("NroTotalDeFormulas");
    const auto informa = modulo.Funcao<InformaDadosFn>("InformaDados");
    const int32_t n = total ? std::clamp(total(), 0, kMaximoFormulas) : 0;
    std::vector<FORMULA> formulas(n);  // zeroed: what a library without InformaDados leaves
    for (int32_t i = 0; i < n; ++i) {
        if (informa) informa(i, &formulas[i]);
        // The dialog and the chart find a formula by its place in the list.
        formulas[i].Indice = i;
    }
    return formulas;
}

long double BibliotecaFormulas::Calcula(const FORMULA& registro,
                                        const std::vector<VALOR_FORMULA>& valores) const {
    const Modulo modulo{Carrega()};
    const auto calcula = modulo.Funcao<CalculaFn>("Calcula");
    if (!calcula) return 0;
    const FORMULA copia = registro;
    const LISTA_VALORES lista{static_cast<int32_t>(std::min<size_t>(valores.size(), INT32_MAX)),
                              valores.empty() ? nullptr : valores.data()};
    return calcula(&copia, &lista);
}

std::string TextoFormula(const TEXTO_CURTO& texto) {
    return cp1252ToUtf8(std::string(texto.Texto, texto.Tamanho));
}

void DefineTextoFormula(TEXTO_CURTO& texto, const std::string& utf8) {
    const std::string bytes = utf8ToCp1252(utf8);
    const size_t n = std::min(bytes.size(), sizeof texto.Texto);
    std::memset(texto.Texto, 0, sizeof texto.Texto);
    std::memcpy(texto.Texto, bytes.data(), n);
    texto.Tamanho = static_cast<unsigned char>(n);
}

std::string TituloResultado(const FORMULA& registro, long double resultado) {
    std::string numero = FormataNumero(static_cast<double>(resultado), 2);
    if (numero.size() < 8) numero.insert(0, 8 - numero.size(), ' ');
    return TextoFormula(registro.NomeApresentado) + ": " + numero + " " +
           TextoFormula(registro.Unidade);
}

}  // namespace dativa
