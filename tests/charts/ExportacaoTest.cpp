/*
 * Checks the text the program builds from a collection: interval texts, the fixed-width list of
 * readings, the information block, the range of readings visible between two axis limits, the
 * printed-list header and the exported file. Expected lines are assembled from literal pieces and
 * runs of spaces from B, so each column's width can be read in the test. Tests change the sample
 * collection or the shared format object, then call the function under test. The export file is
 * checked to be the information lines and the list joined with CRLF and converted to CP1252.
 */
#include "Exportacao.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Apoio.h"
#include "Cp1252.h"

namespace dativa {
namespace {

namespace fs = std::filesystem;
using teste::DocumentoExemplo;
using teste::Em;

// Run of n spaces, used as column padding in the expected lines.
std::string B(size_t n) {
    return std::string(n, ' ');
}

// The sample collection's readings are at 08:00 and 08:01; a third at 08:02 is added, with the
// count and final date updated to match.
COLETA TresLeituras() {
    COLETA c = DocumentoExemplo();
    c.Leituras.push_back({30.0, 0, Em(2004, 3, 1, 8, 2, 0)});
    c.NumLeituras = 3;
    c.DataFinal = c.Leituras.back().Momento;
    return c;
}

class ExportacaoTest : public teste::ComFormato {};

TEST_F(ExportacaoTest, IntervalTexts) {
    // Each nonzero part is a number right-aligned in three characters followed by its unit. Zero
    // parts are dropped: 86399 is 23 h, 59 min and 59 s, and 3605 gives "  1h  5s" with no
    // minutes. Fractions are cut, so 90.7 reads as 90, and 0 gives an empty text.
    const std::pair<double, const char*> casos[] = {
        {5400, "  1h 30min"}, {90, "  1min 30s"}, {3600, "  1h"},       {0, ""},
        {30, " 30s"},         {5, "  5s"},        {90.7, "  1min 30s"}, {86399, " 23h 59min 59s"},
        {64800, " 18h"},      {3605, "  1h  5s"},
    };
    for (const auto& [segundos, esperado] : casos)
        EXPECT_EQ(Formata_Intervalo(segundos), esperado) << segundos;
}

TEST_F(ExportacaoTest, ListOfOneChannel) {
    const auto linhas = LinhasLista(TresLeituras());
    // One header line plus one line per reading, so linhas[i] is reading i counting from 1.
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0],
              "Nr. Registro" + B(6) + "Horário" + B(13) + "Data" + B(16) + "Canal 1" + B(13));
    // The record number is zero-padded to five digits, and the value carries the channel's decimal
    // places with a comma.
    EXPECT_EQ(linhas[1],
              "00001" + B(17) + "08:00:00" + B(10) + "01/03/2004" + B(5) + "10,0" + B(19));
    EXPECT_EQ(linhas[3].substr(0, 5), "00003");
    EXPECT_NE(linhas[3].find("08:02:00"), std::string::npos);
}

TEST_F(ExportacaoTest, ListColumnsFollowTheChannels) {
    COLETA c = DocumentoExemplo();
    // One reading with a value for each channel. Channel 2 has no decimal places, so 7.5 rounds
    // half away from zero to "8".
    c.Leituras = {{1.25, 7.5, Em(2004, 3, 1, 8, 0, 0)}};
    c.CasasDecimais1 = 2;
    c.CasasDecimais2 = 0;
    // The record, time and date columns are the same whatever channels are shown.
    const std::string inicio = "00001" + B(17) + "08:00:00" + B(10) + "01/03/2004" + B(5);

    c.NumCanais = 2;
    c.TipoCanal2 = 1;
    EXPECT_EQ(CabecalhoLista(c), "Nr. Registro" + B(6) + "Horário" + B(13) + "Data" + B(16) +
                                     "Canal 1" + B(13) + "Canal 2" + B(13));
    EXPECT_EQ(LinhaLeitura(c, 0), inicio + "1,25" + B(19) + "8" + B(14));

    // With channel 1 off, the header drops its column.
    c.NumCanais = 1;
    c.TipoCanal1 = -1;
    EXPECT_EQ(CabecalhoLista(c),
              "Nr. Registro" + B(6) + "Horário" + B(13) + "Data" + B(16) + "Canal 2" + B(13));
    EXPECT_EQ(LinhaLeitura(c, 0), inicio + "0" + B(22) + "8" + B(14));

    // With no channels, both the header and the row end after the date column.
    c.NumCanais = 0;
    EXPECT_EQ(CabecalhoLista(c), "Nr. Registro" + B(6) + "Horário" + B(13) + "Data" + B(16));
    EXPECT_EQ(LinhaLeitura(c, 0), inicio);
}

TEST_F(ExportacaoTest, InformationLines) {
    // Device lines, a three-line channel block, collection lines and the long dates, with each
    // group separated by a line holding one space.
    const std::vector<std::string> esperado = {
        "Número de Série:00180052",
        "Versão do Firmware:1.05",
        "Capacidade da Memória:8000 aquisições",
        " ",
        "Canal 1: PNP/Tensão - ºC",
        "Aquisições por valor instantâneo",
        "Offset: 0,0",
        " ",
        "Informações da Coleta",
        "Título: TANQUE 3",
        "Intervalo entre aquisições::   1min",
        "Data Inicial:01/03/2004",
        "Horário Inicial:08:00:00",
        "Data Final:01/03/2004",
        "Horário Final:08:01:00",
        "Número total de aquisições:2",
        " ",
        "Momento da coleta:sexta-feira, 5 de março de 2004 às 10:20:30",
        "Primeira aquisição: segunda-feira, 1 de março de 2004 às 08:00:00",
        "Última aquisição: segunda-feira, 1 de março de 2004 às 08:01:00",
    };
    EXPECT_EQ(LinhasInformacao(DocumentoExemplo()), esperado);
}

TEST_F(ExportacaoTest, InformationChannelLines) {
    COLETA c = DocumentoExemplo();
    c.NumCanais = 2;
    c.TipoCanal2 = 3;
    // The name and the unit are joined with nothing between them, so the name's trailing space
    // separates them.
    c.NomeCanal1 = "Vazão ";
    c.Unidade1 = "l/h";
    c.NomeCanal2 = "Pulsos ";
    c.Unidade2 = "";
    c.TipoAquisicao2 = 3;
    // Offsets are stored scaled by the channel's decimal places: -25 with one place prints "-2,5",
    // and 7 with none prints "7".
    c.Offset1 = -25;
    c.Offset2 = 7;
    c.CasasDecimais2 = 0;
    auto linhas = LinhasInformacao(c);
    // 17 common lines plus 3 for each channel: 23 with two channels, 17 with none.
    ASSERT_EQ(linhas.size(), 23u);
    EXPECT_EQ(linhas[4], "Canal 1: PNP/Tensão - Vazão l/h");
    EXPECT_EQ(linhas[6], "Offset: -2,5");
    EXPECT_EQ(linhas[7], "Canal 2: Pulsos - Pulsos ");
    EXPECT_EQ(linhas[8], "Aquisições por valor máximo");
    EXPECT_EQ(linhas[9], "Offset: 7");

    c.NumCanais = 0;
    EXPECT_EQ(LinhasInformacao(c).size(), 17u);

    // Types no logger has are shown without a label.
    c.NumCanais = 1;
    c.TipoCanal1 = 9;
    c.TipoAquisicao1 = -4;
    linhas = LinhasInformacao(c);
    EXPECT_EQ(linhas[4], "Canal 1:  - Vazão l/h");
    EXPECT_EQ(linhas[5], "");
}

TEST_F(ExportacaoTest, IntervalLineKeepsBothColons) {
    COLETA c = DocumentoExemplo();
    // 30 s and 5 s keep the three-character number of Formata_Intervalo.
    c.Intervalo = 30;
    EXPECT_EQ(LinhasInformacao(c)[10], "Intervalo entre aquisições::  30s");
    c.Intervalo = 5;
    EXPECT_EQ(LinhasInformacao(c)[10], "Intervalo entre aquisições::   5s");
    c.Intervalo = 600;
    // The interval is divided by the divisor: 600 / 10 is 60 s, one minute. A divisor of 0 leaves
    // 600 s, ten minutes.
    c.DivisorIntervalo = 10;
    EXPECT_EQ(LinhasInformacao(c)[10], "Intervalo entre aquisições::   1min");
    c.DivisorIntervalo = 0;
    EXPECT_EQ(LinhasInformacao(c)[10], "Intervalo entre aquisições::  10min");
}

TEST_F(ExportacaoTest, LongDatesFollowTheNamesOfTheFormat) {
    // Names are indexed from 0, so index 5 is the Friday and index 2 is the March of the
    // collection date.
    Formato().nomesDia[5] = "Friday";
    Formato().nomesMes[2] = "March";
    EXPECT_EQ(LinhasInformacao(DocumentoExemplo())[17],
              "Momento da coleta:Friday, 5 de March de 2004 às 10:20:30");
}

// Axis limits come back from the chart's time scale with a rounding error; the range holds the
// readings from the first at or after the minimum to the last at or before the maximum.
TEST_F(ExportacaoTest, VisibleRangeHoldsTheReadingsBetweenTheAxisLimits) {
    // Readings 1, 2 and 3 are at 08:00, 08:01 and 08:02. An empty range has primeira one past
    // ultima.
    const COLETA c = TresLeituras();
    struct Caso {
        DataHora minimo, maximo;
        size_t primeira, ultima;
    };
    // Limits 1e-9 of a day away from a reading still take it in, even when that leaves the minimum
    // past the maximum.
    const Caso casos[] = {
        {Em(2004, 3, 1, 8, 0, 0), Em(2004, 3, 1, 8, 2, 0), 1, 3},
        {Em(2004, 3, 1, 7, 0, 0), Em(2004, 3, 1, 9, 0, 0), 1, 3},
        {Em(2004, 3, 1, 8, 1, 0), Em(2004, 3, 1, 8, 1, 0), 2, 2},
        {Em(2004, 3, 1, 8, 0, 30), Em(2004, 3, 1, 8, 1, 30), 2, 2},
        {Em(2004, 3, 1, 8, 0, 30), Em(2004, 3, 1, 8, 2, 30), 2, 3},
        {Em(2004, 3, 1, 8, 1, 0) + 1e-9, Em(2004, 3, 1, 8, 1, 0) - 1e-9, 2, 2},
        // Between two readings: none of them.
        {Em(2004, 3, 1, 8, 0, 10), Em(2004, 3, 1, 8, 0, 50), 2, 1},
        {Em(2004, 3, 1, 8, 3, 0), Em(2004, 3, 1, 8, 4, 0), 4, 3},
    };
    for (const auto& k : casos) {
        const FaixaLeituras f = FaixaVisivel(c, k.minimo, k.maximo);
        EXPECT_EQ(f.primeira, k.primeira);
        EXPECT_EQ(f.ultima, k.ultima);
    }
}

// The printed list says whose readings it holds: title, serial and the units of the channels.
TEST_F(ExportacaoTest, PrintedListHeaderNamesTheAcquisition) {
    COLETA c = TresLeituras();
    c.Titulo = "TANQUE 3";
    // The units of the shown channels are joined with " / ".
    EXPECT_EQ(CabecalhoImpressaoLista(c),
              "Título: TANQUE 3   Número de Série: 00180052   Unidade: ºC");
    c.NumCanais = 2;
    c.TipoCanal2 = 0;
    c.Unidade2 = "bar";
    EXPECT_EQ(CabecalhoImpressaoLista(c),
              "Título: TANQUE 3   Número de Série: 00180052   Unidade: ºC / bar");
}

TEST_F(ExportacaoTest, ExportFileJoinsInformationAndList) {
    const COLETA c = TresLeituras();
    std::string esperado;
    for (const auto& l : LinhasInformacao(c))
        esperado += l + "\r\n";
    // A one-space line and the table title separate the information from the list. The table
    // header is a fixed text naming both channel columns.
    esperado += " \r\nTabela de Aquisições\r\n";
    esperado +=
        "Nr. Registro          Horário           Data"
        "           Canal 1                Canal 2\r\n";
    const auto lista = LinhasLista(c);
    // lista[2] and lista[3] are readings 2 and 3, the range requested below.
    esperado += lista[2] + "\r\n" + lista[3] + "\r\n";

    const std::string bytes = TextoExportacao(c, 2, 3);
    EXPECT_EQ(bytes, utf8ToCp1252(esperado));
    // In CP1252 each accented letter is one byte, so the first 16 bytes hold "Número de Série:".
    EXPECT_EQ(bytes.substr(0, 16), "N\xFAmero de S\xE9rie:");
    // A range beyond the readings is cut to them.
    EXPECT_EQ(TextoExportacao(c, 0, 99), TextoExportacao(c, 1, 3));
    // An empty collection with an empty range writes no record lines.
    EXPECT_EQ(TextoExportacao(COLETA{}, 1, 0).find("00001"), std::string::npos);
}

TEST_F(ExportacaoTest, ExportWritesTheFileOrSaysWhy) {
    // The folder is named by the process id so that separate runs do not share it.
    const fs::path pasta = fs::temp_directory_path() / ("exp-" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const std::string caminho = (pasta / "tanque.txt").string();
    const COLETA c = TresLeituras();
    ASSERT_TRUE(GravaArquivoExportar(c, caminho, 1, 3));
    std::ifstream f(caminho, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), TextoExportacao(c, 1, 3));
    EXPECT_TRUE(mensagens.empty());

    // A path into a folder that is not there fails and leaves exactly one message.
    EXPECT_FALSE(GravaArquivoExportar(c, (pasta / "nao-ha" / "x.txt").string(), 1, 3));
    EXPECT_EQ(mensagens, std::vector<std::string>{"Erro na gravação do arquivo"});
    fs::remove_all(pasta);
}

TEST_F(ExportacaoTest, AYearOfReadingsIsListed) {
    COLETA c = DocumentoExemplo();
    c.Leituras.clear();
    // 65536 readings eight minutes apart span about 364 days, one more reading than an unsigned
    // 16-bit count holds.
    for (int i = 0; i < 65536; ++i)
        c.Leituras.push_back({i / 10.0, 0, Em(2004, 3, 1) + i * 480 / 86400.0});
    const auto linhas = LinhasLista(c);
    ASSERT_EQ(linhas.size(), 65537u);
    // The last record number still fits the five-digit column, and 65535 / 10 prints as "6553,5".
    EXPECT_EQ(linhas[65536].substr(0, 5), "65536");
    EXPECT_NE(linhas[65536].find("6553,5"), std::string::npos);
}

}  // namespace
}  // namespace dativa
