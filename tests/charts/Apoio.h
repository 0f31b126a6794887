// Shared by the document tests: a fixture that keeps the program's format object and the
// message function as they were, and the one-channel document every file example uses.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Coleta.h"
#include "FormatoData.h"
#include "Mensagem.h"

namespace dativa::teste {

class ComFormato : public ::testing::Test {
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

// Collected from a logger: raw samples 100 and 200 with one decimal place, one a minute from
// 01/03/2004 08:00:00, unit ºC, title TANQUE 3, serial number halves 18 and 52, firmware 1.05.
inline COLETA DocumentoExemplo() {
    COLETA c;
    c.TipoCanal1 = 0;
    c.MinBruto1 = 80;
    c.MaxBruto1 = 220;
    c.TipoCanal2 = -1;
    c.MinBruto2 = 16383;
    c.MaxBruto2 = 0;
    c.NumCanais = 1;
    c.Intervalo = 60;
    c.MomentoColeta = Em(2004, 3, 5, 10, 20, 30);
    c.DataInicial = Em(2004, 3, 1, 8, 0, 0);
    c.DataFinal = Em(2004, 3, 1, 8, 1, 0);
    c.DivisorIntervalo = 1;
    c.Titulo = "TANQUE 3";
    c.Unidade1 = "ºC";
    c.Unidade2 = "ºC";
    c.Leituras = {{10.0, 0, c.DataInicial}, {20.0, 0, c.DataFinal}};
    c.NumLeituras = 2;
    c.TotalAquisicoes = 2;
    c.CapacidadeMemoria = 8000;
    c.NumeroSerie = (18 << 16) | 52;
    c.VersaoFirmware = 105;
    c.CasasDecimais1 = 1;
    c.CasasDecimais2 = 1;
    c.FatorEscala = 1;
    return c;
}

// The first line of each message: the text the reader always shows, whatever it adds below.
inline std::vector<std::string> PrimeirasLinhas(std::vector<std::string> mensagens) {
    for (std::string& m : mensagens)
        m = m.substr(0, m.find('\n'));
    return mensagens;
}

// A reader's message with its second line: the line not of its form, or where the file ends.
inline std::string NaLinha(const char* texto, size_t linha) {
    return std::string(texto) + "\na linha " + std::to_string(linha) +
           " não está no formato esperado.";
}
inline std::string Cortado(const char* texto, size_t linha) {
    return std::string(texto) + "\no arquivo acaba na linha " + std::to_string(linha) +
           ", incompleto.";
}

// Lines joined as a file holds them.
inline std::string ComCrLf(const std::vector<std::string>& linhas) {
    std::string s;
    for (const auto& l : linhas)
        s += l + "\r\n";
    return s;
}

}  // namespace dativa::teste
