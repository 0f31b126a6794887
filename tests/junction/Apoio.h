// Shared by the junction tests: the program's format object and message function kept as they
// were, messages recorded, and the entries the file examples use.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../charts/Apoio.h"
#include "NodoJuncao.h"

namespace dativa::teste {

// The documents' fixture: the format object and the message function kept, messages recorded.
using ComMensagens = ComFormato;

// A one-channel entry in unit `unidade`, readings 12 and 15.5 five minutes apart.
inline Nodo_Juncao NodoUmCanal(const std::string& unidade) {
    Nodo_Juncao n;
    n.NumCanais = 1;
    n.TipoCanal1 = 0;
    n.Unidade1 = unidade;
    n.Unidade2 = unidade;
    n.Intervalo = 300;
    n.ValorMinimo = 12;
    n.ValorMaximo = 15.5;
    n.DataInicial = Em(2005, 3, 1, 10, 0, 0);
    n.DataFinal = Em(2005, 3, 1, 10, 5, 0);
    n.Leituras = {{12, 0, n.DataInicial}, {15.5, 0, n.DataFinal}};
    return n;
}

inline Nodo_Juncao NodoDoisCanais(const std::string& unidade1, const std::string& unidade2) {
    Nodo_Juncao n = NodoUmCanal(unidade1);
    n.NumCanais = 2;
    n.TipoCanal2 = 1;
    n.Unidade2 = unidade2;
    return n;
}

}  // namespace dativa::teste
