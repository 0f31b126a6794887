/*
 * Checks a list of entries against the junction chart's limits of two units and eight channels. It
 * shows a warning for the first limit broken. ValidaLimitesJuncao runs the unit count before the
 * channel sum. The unit count also hands back the units it found, which the junction builder
 * reuses as axis titles.
 */
#include "LimitesJuncao.h"

#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

constexpr int kTextoExcessoUnidades = 248;
constexpr int kTextoExcessoCanais = 249;

}  // namespace

int VerificaExcessoUnidades(const std::vector<Nodo_Juncao>& nodos, std::string& primeira,
                            std::string& segunda) {
    // Cleared first, so the outputs never keep units from an earlier call.
    primeira.clear();
    segunda.clear();
    if (nodos.empty()) return 0;
    int contagem = 0;
    const Nodo_Juncao& inicial = nodos.front();
    // A one-channel first entry counts as one unit even when neither channel is present;
    // `primeira` then stays empty.
    if (inicial.NumCanais == 1) {
        if (inicial.TipoCanal1 != -1)
            primeira = inicial.Unidade1;
        else if (inicial.TipoCanal2 != -1)
            primeira = inicial.Unidade2;
        contagem = 1;
    } else {
        if (inicial.TipoCanal1 != -1) {
            primeira = inicial.Unidade1;
            contagem = 1;
        }
        // With channel 1 absent, `primeira` is still empty here, so channel 2 counts whenever its
        // unit is not empty.
        if (inicial.TipoCanal2 != -1 && inicial.Unidade2 != primeira) {
            segunda = inicial.Unidade2;
            ++contagem;
        }
    }
    auto confere = [&](const std::string& unidade) {
        // Each new unit overwrites `segunda`. With units A, B, C the count is 3 and `segunda` ends
        // as C.
        if (unidade != primeira && unidade != segunda) {
            segunda = unidade;
            ++contagem;
        }
    };
    // Later entries are judged by channel type alone, whatever their NumCanais.
    for (size_t i = 1; i < nodos.size(); ++i) {
        if (nodos[i].TipoCanal1 != -1) confere(nodos[i].Unidade1);
        if (nodos[i].TipoCanal2 != -1) confere(nodos[i].Unidade2);
    }
    return contagem;
}

// long long keeps a sum of many large counts from overflowing int.
long long SomaCanais(const std::vector<Nodo_Juncao>& nodos) {
    long long soma = 0;
    for (const Nodo_Juncao& n : nodos)
        soma += n.NumCanais;
    return soma;
}

bool ValidaLimitesJuncao(const std::vector<Nodo_Juncao>& nodos) {
    std::string primeira, segunda;
    if (VerificaExcessoUnidades(nodos, primeira, segunda) > kMaxUnidadesJuncao) {
        Mensagem(Texto(kTextoExcessoUnidades), Icone::Aviso);
        return false;
    }
    if (SomaCanais(nodos) > kMaxCanaisJuncao) {
        Mensagem(Texto(kTextoExcessoCanais), Icone::Aviso);
        return false;
    }
    return true;
}

}  // namespace dativa
