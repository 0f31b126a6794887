// `dativa report`: the PDF report of a chart file, made by a module dativa loads for that
// command only.
#include <gtest/gtest.h>

#include <fstream>

#include "ArquivoDtv.h"
#include "Execucao.h"

namespace teste {
namespace {

class Relatorio : public ::testing::Test {
protected:
    PastaTemporaria pasta;

    // Three readings a minute apart in ºC, the last above an upper limit of 8.
    void Grafico() {
        dativa::COLETA c;
        c.TipoCanal1 = 0;
        c.NumCanais = 1;
        c.Intervalo = 60;
        c.CasasDecimais1 = 1;
        c.Unidade1 = "ºC";
        c.Titulo = "CAMARA 2";
        c.DataInicial = dativa::CodificaData(2026, 1, 5) + 8.0 / 24;
        for (int i = 0; i < 3; ++i)
            c.Leituras.push_back({5.0 + 2 * i, 0, c.DataInicial + i / 1440.0});
        c.NumLeituras = 3;
        c.DataFinal = c.Leituras.back().Momento;
        c.MinBruto1 = 0;
        c.MaxBruto1 = 100;
        c.Complemento.limites[0].superior = 8.0;
        c.Complemento.origem = dativa::OrigemLimites::Logger;
        std::ofstream(pasta / "c.dtv", std::ios::binary) << dativa::TextoDtv(c);
    }
    std::string Texto(const std::string& pdf) {
        const std::string txt = pasta / "r.txt";
        if (std::system(("pdftotext -layout " + pdf + " " + txt).c_str()) != 0) return {};
        return Le(txt);
    }
};

TEST_F(Relatorio, EscreveOPdfDoGrafico) {
    Grafico();
    const Resultado r =
        ExecutaDativa(pasta, "report " + (pasta / "c.dtv") + " -o " + (pasta / "c.pdf"));
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_EQ(r.erros, "");  // nothing of Qt's own set-up on a command line
    EXPECT_EQ(Le(pasta / "c.pdf").rfind("%PDF", 0), 0u);
    const std::string texto = Texto(pasta / "c.pdf");
    for (const char* esperado :
         {"Relatório - CAMARA 2", "Número de Série:", "Origem dos limites: alarmes do Tessel",
          "Limite superior: 8", "Acima do limite: 1 excursão(ões), 1min no total",
          "Temperatura cinética média:", "Tabela de Aquisições", "00003", "Página 1 de "})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
}

// A chart that cannot be read is a file error (exit 6), said on stderr, or in the JSON error
// object with the module's message and its second line.
TEST_F(Relatorio, EntradaRuimNaoEscreveNada) {
    const Resultado semArquivo =
        ExecutaDativa(pasta, "report " + (pasta / "nao-existe.dtv") + " -o " + (pasta / "c.pdf"));
    EXPECT_EQ(semArquivo.codigo, 6);
    EXPECT_NE(semArquivo.erros.find("Esse arquivo não existe!"), std::string::npos)
        << semArquivo.erros;
    std::ofstream(pasta / "lixo.dtv") << "lixo\n";
    const Resultado json = ExecutaDativa(
        pasta, "--json report " + (pasta / "lixo.dtv") + " -o " + (pasta / "c.pdf"));
    EXPECT_EQ(json.codigo, 6);
    EXPECT_NE(json.saida.find(R"("code":"file")"), std::string::npos) << json.saida;
    EXPECT_NE(json.saida.find(R"("message":"Esse arquivo não existe!")"), std::string::npos)
        << json.saida;
    EXPECT_NE(json.saida.find("lixo.dtv: a linha 1"), std::string::npos) << json.saida;
    Grafico();
    const Resultado semSaida = ExecutaDativa(pasta, "report " + (pasta / "c.dtv"));
    EXPECT_EQ(semSaida.codigo, 2);
    EXPECT_NE(semSaida.erros.find("report pede o arquivo de gráfico e -o ARQUIVO.pdf."),
              std::string::npos)
        << semSaida.erros;
    EXPECT_FALSE(std::ifstream(pasta / "c.pdf").good());
}

// The command-line tool starts without Qt: only the report's module loads it.
TEST_F(Relatorio, DativaNaoLigaQt) {
    const std::string dependencias = pasta / "dependencias";
    ASSERT_EQ(std::system(("readelf -d " DATIVA_PATH " >" + dependencias).c_str()), 0);
    const std::string texto = Le(dependencias);
    EXPECT_NE(texto.find("NEEDED"), std::string::npos);
    EXPECT_EQ(texto.find("libQt"), std::string::npos) << texto;
}

}  // namespace
}  // namespace teste
