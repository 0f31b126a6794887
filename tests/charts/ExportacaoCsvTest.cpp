/*
 * Tests CSV export of a document's readings. TextoCsv takes a 1-based range of readings, cut to
 * those present. It writes a UTF-8 byte order mark, then a "Data e horário" header with one column
 * per active channel, all lines ending in CRLF. Each row holds an ISO 8601 moment and values
 * written with "." under any locale, rounded to the channel's decimal places. GravaArquivoCsv
 * writes the same bytes to disk; on failure it returns false and reports a single message through
 * the fixture.
 */
#include "ExportacaoCsv.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Apoio.h"

namespace dativa {
namespace {

namespace fs = std::filesystem;
using teste::DocumentoExemplo;
using teste::Em;

class ExportacaoCsvTest : public teste::ComFormato {};

// Under Brazilian settings (decimal comma) the values still carry ".".
TEST_F(ExportacaoCsvTest, TheExampleGivesOneLinePerReadingWithItsUnit) {
    // Range 1 to 2 covers both example readings; 2 to 9 is cut to the second reading only.
    EXPECT_EQ(TextoCsv(DocumentoExemplo(), 1, 2),
              "\xEF\xBB\xBF"
              "Data e horário,Canal 1 (ºC)\r\n"
              "2004-03-01T08:00:00,10.0\r\n"
              "2004-03-01T08:01:00,20.0\r\n");
    // A range beyond the readings is cut to them.
    EXPECT_EQ(TextoCsv(DocumentoExemplo(), 2, 9),
              "\xEF\xBB\xBF"
              "Data e horário,Canal 1 (ºC)\r\n"
              "2004-03-01T08:01:00,20.0\r\n");
}

TEST_F(ExportacaoCsvTest, ColumnsFollowTheChannelsAndTextsAreQuotedWhenTheyMustBe) {
    struct Caso {
        const char* nome;
        int32_t numCanais, tipoCanal1, tipoCanal2;
        std::string nomeCanal1, unidade1, unidade2;
        const char* cabecalho;
        const char* linha;
    };
    // A channel type of -1 drops that column even if NumCanais counts it. A channel name goes
    // between "Canal n" and the parenthesised unit. A header containing a comma or quote is
    // wrapped in quotes, with inner quotes doubled.
    const Caso casos[] = {
        {"two channels", 2, 0, 1, "", "bar", "l/h", "Canal 1 (bar),Canal 2 (l/h)", ",-1.25,7"},
        {"channel 2 alone", 1, -1, 1, "", "bar", "l/h", "Canal 2 (l/h)", ",7"},
        {"no channel", 0, -1, -1, "", "bar", "l/h", "", ""},
        {"no unit", 1, 0, -1, "", "", "", "Canal 1", ",-1.25"},
        {"a comma and quotes", 1, 0, -1, "Vazão", "m³/h, \"x\"", "",
         "\"Canal 1 Vazão (m³/h, \"\"x\"\")\"", ",-1.25"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        COLETA c = DocumentoExemplo();
        c.NumCanais = caso.numCanais;
        c.TipoCanal1 = caso.tipoCanal1;
        c.TipoCanal2 = caso.tipoCanal2;
        c.NomeCanal1 = caso.nomeCanal1;
        c.Unidade1 = caso.unidade1;
        c.Unidade2 = caso.unidade2;
        c.CasasDecimais1 = 2;
        c.CasasDecimais2 = 0;
        // With CasasDecimais2 = 0, the value 7.4 is written as "7"; channel 1 at two places gives
        // "-1.25".
        c.Leituras = {{-1.25, 7.4, Em(2031, 12, 31, 23, 59, 59)}};
        const std::string cabecalho = caso.cabecalho;
        EXPECT_EQ(TextoCsv(c, 1, 1),
                  "\xEF\xBB\xBF"
                  "Data e horário" +
                      (cabecalho.empty() ? "" : "," + cabecalho) + "\r\n2031-12-31T23:59:59" +
                      caso.linha + "\r\n");
    }
}

TEST_F(ExportacaoCsvTest, WritesTheFileOrSaysWhy) {
    // The process id keeps concurrent test runs from sharing a folder.
    const fs::path pasta = fs::temp_directory_path() / ("csv-" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const std::string caminho = (pasta / "x.csv").string();
    ASSERT_TRUE(GravaArquivoCsv(DocumentoExemplo(), caminho, 1, 2));
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), TextoCsv(DocumentoExemplo(), 1, 2));
    EXPECT_TRUE(mensagens.empty());
    // The subfolder does not exist, so opening fails and exactly the write-error message is
    // expected.
    EXPECT_FALSE(GravaArquivoCsv(DocumentoExemplo(), (pasta / "nao-ha" / "x.csv").string(), 1, 2));
    EXPECT_EQ(mensagens, std::vector<std::string>{"Erro na gravação do arquivo"});
    fs::remove_all(pasta);
}

}  // namespace
}  // namespace dativa
