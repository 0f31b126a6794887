#include "Textos.h"

#include "Bibliotecas.h"

#include <dlfcn.h>

#include <system_error>

#include "Cp1252.h"

namespace dativa {
namespace {

constexpr const char* kPacoteIdioma = "libTEXTPACK_II.so";

// const char* GetStr(int grupo, unsigned char posicao): the pack's text of one entry of the
// twelve groups, which the pack keeps; we copy it at once.
using FuncaoGetStr = const char* (*)(int, unsigned char);
// const char* GetStrExtra(int numero): the same for an entry from 264 on; null when the pack
// has no text for it.
using FuncaoGetStrExtra = const char* (*)(int);

using Tabela = std::vector<std::string>;

Tabela Originais() {
    Tabela tabela(static_cast<size_t>(NumeroTextos()));
    for (int n = 0; n < NumeroTextos(); ++n)
        tabela[n] = TextoOriginal(n);
    return tabela;
}

Tabela& Atual() {
    static Tabela tabela = Originais();
    return tabela;
}

const std::string& Vazio() {
    static const std::string vazio;
    return vazio;
}

// Closes the pack on every way out.
struct Biblioteca {
    void* handle;
    explicit Biblioteca(const std::filesystem::path& caminho)
        : handle(dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Biblioteca() {
        if (handle) dlclose(handle);
    }
    Biblioteca(const Biblioteca&) = delete;
    Biblioteca& operator=(const Biblioteca&) = delete;
};

// Asks the pack for every entry of the twelve groups, in group and position order.
bool AplicaPacote(const Biblioteca& pacote) {
    const auto getStr = reinterpret_cast<FuncaoGetStr>(dlsym(pacote.handle, "GetStr"));
    if (!getStr) return false;

    // Built aside and put in place whole, so that the table is never half replaced.
    Tabela nova = Atual();
    for (int grupo = 1; grupo <= kNumeroGrupos; ++grupo) {
        const int primeiro = PrimeiroTextoDoGrupo(grupo);
        for (int posicao = 1; posicao <= kTamanhoGrupo[grupo - 1]; ++posicao) {
            const char* texto = getStr(grupo, static_cast<unsigned char>(posicao));
            nova[primeiro + posicao - 1] = texto ? cp1252ToUtf8(texto) : std::string();
        }
    }
    // An older pack, or another maker's, knows nothing of the program's own texts: they stay
    // Portuguese rather than empty.
    if (const auto extra = reinterpret_cast<FuncaoGetStrExtra>(dlsym(pacote.handle, "GetStrExtra")))
        for (int numero = kPrimeiroTextoExtra; numero < NumeroTextos(); ++numero)
            if (const char* texto = extra(numero); texto && *texto)
                nova[numero] = cp1252ToUtf8(texto);
    Atual() = std::move(nova);
    return true;
}

}  // namespace

int PrimeiroTextoDoGrupo(int grupo) {
    if (grupo < 1 || grupo > kNumeroGrupos) return -1;
    int numero = kPrimeiroTextoTraduzivel;
    for (int g = 1; g < grupo; ++g)
        numero += kTamanhoGrupo[g - 1];
    return numero;
}

const std::string& Texto(int numero) {
    if (numero < 0 || numero >= NumeroTextos()) return Vazio();
    return Atual()[numero];
}

std::string TextoCom(int numero, std::initializer_list<std::string> valores) {
    const std::string& modelo = Texto(numero);
    std::string texto;
    texto.reserve(modelo.size() + 32);
    for (size_t i = 0; i < modelo.size(); ++i) {
        const size_t n = i + 1 < modelo.size() ? static_cast<size_t>(modelo[i + 1] - '1') : 9;
        if (modelo[i] == '%' && n < valores.size()) {
            texto += *(valores.begin() + n);
            ++i;
        } else {
            texto += modelo[i];
        }
    }
    return texto;
}

const std::string& Texto(int grupo, int posicao) {
    const int primeiro = PrimeiroTextoDoGrupo(grupo);
    if (primeiro < 0 || posicao < 0 || posicao >= kTamanhoGrupo[grupo - 1]) return Vazio();
    return Atual()[primeiro + posicao];
}

bool SubstituiTexto(int numero, std::string texto) {
    if (numero < kPrimeiroTextoTraduzivel || numero >= NumeroTextos()) return false;
    Atual()[numero] = std::move(texto);
    return true;
}

void RestauraTextos() {
    Atual() = Originais();
}

std::vector<std::filesystem::path> LocaisPacoteIdioma() {
    return LocaisBiblioteca(kPacoteIdioma);
}

bool CarregaIdioma() {
    for (const auto& local : LocaisPacoteIdioma()) {
        // The first pack that loads is the one used, with or without "GetStr".
        Biblioteca pacote(local);
        if (pacote.handle) return AplicaPacote(pacote);
    }
    return false;
}

bool CarregaIdioma(const std::filesystem::path& biblioteca) {
    Biblioteca pacote(biblioteca);
    return pacote.handle && AplicaPacote(pacote);
}

}  // namespace dativa
