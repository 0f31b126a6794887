// Shared by the junction tests: the program's format object and message function kept as they
// were, messages recorded, and the entries the file examples use.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormatoData.h"
#include "Mensagem.h"
#include "NodoJuncao.h"

namespace dativa::teste {

class ComMensagens : public ::testing::Test {
protected:
    void SetUp() override {
        salvo_ = Formato();
        Formato().separadorDecimal = ',';
        ForcaFormatosData();
        InstalaMensagem([this](const std::string& texto, const std::string&, Icone, Botoes) {
            mensagens.push_back(texto);
            return Resposta::Ok;
        });
    }
    void TearDown() override {
        InstalaMensagem({});
        Formato() = salvo_;
    }

    std::vector<std::string> mensagens;

private:
    FormatoPrograma salvo_;
};

inline DataHora Em(int ano, int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0) {
    return CodificaData(ano, mes, dia) + CodificaHora(hora, minuto, segundo);
}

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
