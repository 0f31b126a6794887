/*
 * Turns chart documents into junction entries by copying each COLETA's header fields and taking
 * its value bounds from LimitesComuns. JuncaoDosGraficos builds every header first and runs the
 * limit check on them. It then fills the axis units from the same unit count and copies the
 * readings last.
 */
#include "MontagemJuncao.h"

#include <algorithm>

#include "LimitesJuncao.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

constexpr int kTextoPoucosGraficos = 250;

// Every field but the readings.
Nodo_Juncao CabecalhoNodo(const COLETA& c) {
    Nodo_Juncao n;
    n.NomeCanal1 = c.NomeCanal1;
    n.NomeCanal2 = c.NomeCanal2;
    n.Unidade1 = c.Unidade1;
    n.Unidade2 = c.Unidade2;
    n.Intervalo = c.Intervalo;
    n.NumCanais = c.NumCanais;
    n.TipoCanal1 = c.TipoCanal1;
    n.TipoCanal2 = c.TipoCanal2;
    n.DataInicial = c.DataInicial;
    n.DataFinal = c.DataFinal;
    n.CasasDecimais1 = c.CasasDecimais1;
    n.CasasDecimais2 = c.CasasDecimais2;
    // The per-channel alarm limits, so the junction can mark them as the chart did.
    n.Limites = c.Complemento.limites;
    // The common bounds of the chart.
    const Limites comuns = LimitesComuns(c);
    n.ValorMinimo = comuns.minimo;
    n.ValorMaximo = comuns.maximo;
    return n;
}

}  // namespace

Nodo_Juncao PreencheNodoJuncao(const COLETA& documento) {
    Nodo_Juncao n = CabecalhoNodo(documento);
    n.Leituras = documento.Leituras;
    return n;
}

std::optional<Juncao> JuncaoDosGraficos(const std::vector<const COLETA*>& documentos) {
    // A single chart has nothing to join.
    if (documentos.size() < 2) {
        Mensagem(Texto(kTextoPoucosGraficos), Icone::Erro);
        return std::nullopt;
    }
    Juncao juncao;
    juncao.Nodos.reserve(documentos.size());
    for (const COLETA* c : documentos)
        juncao.Nodos.push_back(CabecalhoNodo(*c));
    if (!ValidaLimitesJuncao(juncao.Nodos)) return std::nullopt;
    // The count is ignored: the check above already kept it at two or below, and only the units it
    // writes are wanted.
    VerificaExcessoUnidades(juncao.Nodos, juncao.UnidadeEsquerda, juncao.UnidadeDireita);
    // Entry i matches document i because the headers were pushed in the same order.
    for (size_t i = 0; i < documentos.size(); ++i)
        juncao.Nodos[i].Leituras = documentos[i]->Leituras;
    return juncao;
}

}  // namespace dativa
