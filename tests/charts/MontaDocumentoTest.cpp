#include "MontaDocumento.h"

#include <gtest/gtest.h>

#include <vector>

#include "Apoio.h"

namespace dativa {
namespace {

using teste::Em;

// Logger seconds of a civil time.
uint32_t S(int ano, int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0) {
    return DataParaSegundos(Em(ano, mes, dia, hora, minuto, segundo));
}

// A memory built from entries: a time mark is written Marca(s), a sample as its raw value.
struct Memoria {
    std::vector<uint16_t> w;
    Memoria& Marca(uint32_t segundos) {
        w.push_back(static_cast<uint16_t>(0x8000 | (segundos >> 16)));
        w.push_back(static_cast<uint16_t>(segundos & 0xFFFF));
        return *this;
    }
    Memoria& Amostras(std::initializer_list<uint16_t> brutos) {
        w.insert(w.end(), brutos);
        return *this;
    }
    Memoria& Amostras(size_t n, uint16_t bruto) {
        w.insert(w.end(), n, bruto);
        return *this;
    }
};

class MontaDocumentoTest : public teste::ComFormato {
protected:
    COLETA Monta(const Memoria& m) {
        dados.Aquisicoes = m.w;
        dados.NumeroAquisicoes = static_cast<uint32_t>(m.w.size());
        return MontaDocumento(dados);
    }
    std::vector<DataHora> Momentos(const COLETA& c) {
        std::vector<DataHora> v;
        for (const auto& l : c.Leituras)
            v.push_back(l.Momento);
        return v;
    }
    // Readings i minutes after a start, for an interval of 60 s.
    static std::vector<DataHora> Minutos(DataHora inicio, std::initializer_list<int> minutos) {
        std::vector<DataHora> v;
        for (int m : minutos)
            v.push_back(inicio + m * 60 / 86400.0);
        return v;
    }

    DadosColeta dados = [] {
        DadosColeta d;
        d.Intervalo = 60;
        d.FatorEscala = 1;
        d.TamanhoMemoria = 8003;
        d.NumeroCanais = 1;
        return d;
    }();
};

void EsperaMomentos(const std::vector<DataHora>& obtidos, const std::vector<DataHora>& esperados) {
    ASSERT_EQ(obtidos.size(), esperados.size());
    for (size_t i = 0; i < obtidos.size(); ++i)
        EXPECT_EQ(FormataDataHora("dd/mm/yyyy hh:nn:ss", obtidos[i]),
                  FormataDataHora("dd/mm/yyyy hh:nn:ss", esperados[i]))
            << i;
}

TEST_F(MontaDocumentoTest, ReadingsStartAtTheStartMark) {
    const COLETA c = Monta(Memoria{}.Marca(0).Amostras(100, 7));
    ASSERT_EQ(c.Leituras.size(), 100u);
    EXPECT_EQ(c.NumLeituras, 100);
    EXPECT_EQ(c.TotalAquisicoes, 100);
    EXPECT_DOUBLE_EQ(c.DataInicial, Em(2000, 1, 1));
    EXPECT_EQ(FormataDataHora("dd/mm/yyyy hh:nn:ss", c.Leituras[99].Momento),
              "01/01/2000 01:39:00");
    EXPECT_DOUBLE_EQ(c.DataFinal, c.Leituras[99].Momento);
}

TEST_F(MontaDocumentoTest, DocumentFieldsComeFromTheLogger) {
    dados.TipoSensor1 = 2;
    dados.VersaoFirmware = 105;
    dados.NumeroSerie = 0x80120034;
    dados.TipoAquisicao = 1;
    dados.Palavra17 = 40000;
    dados.CasasDecimais = 1;
    dados.FatorEscala = 5;
    dados.Titulo = std::string("  TANQUE 3") + '\0' + '\0' + "\t  ";
    dados.Unidade = "ºC      ";
    dados.MomentoColeta = Em(2004, 3, 5, 10, 20, 30);
    const COLETA c = Monta(Memoria{}.Marca(S(2004, 3, 1, 8)).Amostras({100}));
    EXPECT_EQ(c.TipoCanal1, 2);
    EXPECT_EQ(c.TipoCanal2, -1);
    EXPECT_EQ(c.NumCanais, 1);
    EXPECT_EQ(c.VersaoFirmware, 105);
    EXPECT_EQ(c.NumeroSerie, static_cast<int32_t>(0x80120034));
    EXPECT_EQ(c.TipoAquisicao1, 1);
    EXPECT_EQ(c.TipoAquisicao2, 1);
    EXPECT_EQ(c.Offset1, 40000);
    EXPECT_EQ(c.Offset2, 40000);
    EXPECT_EQ(c.CasasDecimais1, 1);
    EXPECT_EQ(c.CasasDecimais2, 1);
    EXPECT_EQ(c.FatorEscala, 5);
    EXPECT_EQ(c.DivisorIntervalo, 1);
    EXPECT_EQ(c.Intervalo, 60);
    EXPECT_EQ(c.Titulo, "TANQUE 3");
    EXPECT_EQ(c.Unidade1, "ºC");
    EXPECT_EQ(c.Unidade2, "ºC");
    EXPECT_TRUE(c.NomeCanal1.empty());
    EXPECT_EQ(c.CapacidadeMemoria, 8000);
    EXPECT_EQ(c.MinBruto2, 16383);
    EXPECT_EQ(c.MaxBruto2, 0);
    EXPECT_DOUBLE_EQ(c.MomentoColeta, Em(2004, 3, 5, 10, 20, 30));
    EXPECT_DOUBLE_EQ(c.Leituras[0].Valor1, 50.0);
    EXPECT_EQ(c.Leituras[0].Valor2, 0);
}

TEST_F(MontaDocumentoTest, AMarkInTheMiddleRestartsTheTimes) {
    const uint32_t inicio = S(2004, 3, 1, 8), meio = S(2004, 3, 1, 12, 30);
    const COLETA c =
        Monta(Memoria{}.Marca(inicio).Amostras({1, 2, 3, 4}).Marca(meio).Amostras({5, 6}));
    EsperaMomentos(Momentos(c),
                   {Em(2004, 3, 1, 8, 0), Em(2004, 3, 1, 8, 1), Em(2004, 3, 1, 8, 2),
                    Em(2004, 3, 1, 8, 3),  // the fourth sample of a block, 180 s after its mark
                    Em(2004, 3, 1, 12, 30), Em(2004, 3, 1, 12, 31)});
    EXPECT_EQ(c.TotalAquisicoes, 6);
    EXPECT_DOUBLE_EQ(c.Leituras[4].Valor1, 5);
}

TEST_F(MontaDocumentoTest, MarkWhoseSecondWordHasBit15IsStillAMark) {
    const uint32_t meio = S(2004, 3, 1) | 0x8000;  // low word with bit 15 set
    const COLETA c = Monta(Memoria{}.Marca(S(2004, 3, 1)).Amostras({1}).Marca(meio).Amostras({2}));
    ASSERT_EQ(c.Leituras.size(), 2u);
    EXPECT_EQ(c.Leituras[1].Valor1, 2);
    EXPECT_DOUBLE_EQ(c.Leituras[1].Momento, SegundosParaData(meio));
}

// Without a start mark the first block starts at the configured start; words 0 and 1 keep the
// start mark's place and are not samples.
TEST_F(MontaDocumentoTest, WithoutStartMarkTimesComeFromTheConfiguredStart) {
    dados.DataInicio = S(2004, 3, 1, 9);
    const COLETA c = Monta(Memoria{}.Amostras({10, 20, 30, 40}));
    EXPECT_DOUBLE_EQ(c.DataInicial, Em(2004, 3, 1, 9));
    ASSERT_EQ(c.Leituras.size(), 2u);
    EXPECT_EQ(c.Leituras[0].Valor1, 30);
    EsperaMomentos(Momentos(c), Minutos(Em(2004, 3, 1, 9), {0, 1}));
}

TEST_F(MontaDocumentoTest, RawBoundsAreWidened) {
    COLETA c = Monta(Memoria{}.Marca(0).Amostras({100, 200}));
    EXPECT_EQ(c.MinBruto1, 80);
    EXPECT_EQ(c.MaxBruto1, 220);
    c = Monta(Memoria{}.Marca(0).Amostras({5, 15}));  // 1.5 and 16.5: halves go to even
    EXPECT_EQ(c.MinBruto1, 3);
    EXPECT_EQ(c.MaxBruto1, 16);
    c = Monta(Memoria{}.Marca(0));
    EXPECT_EQ(c.MinBruto1, 16383);
    EXPECT_EQ(c.MaxBruto1, 0);
    EXPECT_TRUE(c.Leituras.empty());
}

TEST_F(MontaDocumentoTest, EndTimes) {
    const uint32_t inicio = S(2004, 3, 1, 8), fim = S(2004, 3, 1, 10);
    // A last block without samples: the document still ends at its last reading.
    COLETA c = Monta(Memoria{}.Marca(inicio).Amostras({1, 2}).Marca(fim));
    EXPECT_EQ(c.Leituras.size(), 2u);
    EXPECT_DOUBLE_EQ(c.DataFinal, c.Leituras.back().Momento);
    EXPECT_EQ(FormataDataHora("hh:nn:ss", c.DataFinal), "08:01:00");
    // No reading at all: one interval before the last mark. (Two marks in a row are only told
    // apart when the first one's second word has bit 15 clear.)
    c = Monta(Memoria{}.Marca(0).Marca(7200));
    EXPECT_EQ(FormataDataHora("hh:nn:ss", c.DataFinal), "01:59:00");
    EXPECT_EQ(FormataDataHora("hh:nn:ss", c.DataInicial), "00:00:00");
}

TEST_F(MontaDocumentoTest, EngineeringValues) {
    dados.CasasDecimais = 2;
    dados.FatorEscala = 3;
    const COLETA c = Monta(Memoria{}.Marca(0).Amostras({1234, 32767}));
    EXPECT_DOUBLE_EQ(c.Leituras[0].Valor1, 37.02);
    EXPECT_DOUBLE_EQ(c.Leituras[1].Valor1, 983.01);
    EXPECT_DOUBLE_EQ(ValorEngenharia(-80, 10, 1), -80.0);
    // A widened top bound times a large scale factor goes past 32 bits and stays positive.
    EXPECT_DOUBLE_EQ(ValorEngenharia(36044, 65535, 0), 36044.0 * 65535);
}

TEST_F(MontaDocumentoTest, WrappedMemoryStartsAtTheFirstMarkOfTheOldData) {
    const uint32_t topo = S(2004, 3, 2), velha = S(2004, 3, 1, 23, 58);
    dados.MemoriaVirou = true;
    // Old data: two samples of a block whose mark was overwritten, then a mark and two samples.
    Memoria m = Memoria{}.Marca(topo).Amostras({1, 2}).Marca(velha).Amostras({3, 4});
    m.Amostras({5, 6});  // newest data
    dados.PalavrasAntigas = 6;
    const COLETA c = Monta(m);
    EXPECT_DOUBLE_EQ(c.DataInicial, SegundosParaData(velha));
    std::vector<double> valores;
    for (const auto& l : c.Leituras)
        valores.push_back(l.Valor1);
    EXPECT_EQ(valores, (std::vector<double>{3, 4, 5, 6}));
    EsperaMomentos(Momentos(c), Minutos(SegundosParaData(velha), {0, 1, 2, 3}));
    EXPECT_EQ(c.TotalAquisicoes, 4);
}

TEST_F(MontaDocumentoTest, WrappedMemoryWithoutOldMarkCountsBackFromTheStartMark) {
    const uint32_t topo = S(2004, 3, 2);
    dados.MemoriaVirou = true;
    dados.PalavrasAntigas = 3;
    const COLETA c = Monta(Memoria{}.Marca(topo).Amostras({1, 2, 3, 4, 5}));
    EsperaMomentos(Momentos(c), Minutos(SegundosParaData(topo), {-3, -2, -1, 0, 1}));

    // Counting back past 01/01/2000 stops there.
    dados.PalavrasAntigas = 3;
    const COLETA cedo = Monta(Memoria{}.Marca(60).Amostras({1, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(cedo.DataInicial, Em(2000, 1, 1));
}

TEST_F(MontaDocumentoTest, OddSizesDoNotBreakTheBuild) {
    dados.TamanhoMemoria = 2;
    dados.NumeroCanais = 0;
    Memoria m = Memoria{}.Marca(0).Amostras({1, 2});
    dados.Aquisicoes = m.w;
    dados.NumeroAquisicoes = 1000;  // more than there are words
    COLETA c = MontaDocumento(dados);
    EXPECT_EQ(c.Leituras.size(), 2u);
    EXPECT_EQ(c.CapacidadeMemoria, 0);

    // A lone first word of a mark, or nothing at all.
    EXPECT_TRUE(Monta(Memoria{{0x8000}}).Leituras.empty());
    EXPECT_TRUE(Monta(Memoria{}).Leituras.empty());
    // A mark cut off at the end of the memory adds no reading and no count.
    c = Monta(Memoria{}.Marca(0).Amostras({1, 2}).Amostras({0x8001}));
    EXPECT_EQ(c.TotalAquisicoes, 2);
    EXPECT_EQ(c.NumLeituras, 2);
}

TEST_F(MontaDocumentoTest, FullSixtyFourKilowordMemory) {
    dados.TamanhoMemoria = 65536;
    const COLETA c = Monta(Memoria{}.Marca(0).Amostras(65534, 100));
    EXPECT_EQ(c.TotalAquisicoes, 65534);
    EXPECT_EQ(c.CapacidadeMemoria, 65533);
    EXPECT_EQ(FormataDataHora("dd/mm/yyyy hh:nn:ss", c.DataFinal), "15/02/2000 12:13:00");
}

}  // namespace
}  // namespace dativa
