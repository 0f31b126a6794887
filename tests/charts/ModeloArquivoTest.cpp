/*
 * Checks how a collection's file name is built from a template and how a free path is then
 * claimed. `ConfereModeloArquivo` returns an empty string for a valid template and a message
 * otherwise, and `AplicaModeloArquivo` turns a valid template and a document into a relative name.
 * `ReservaArquivoLivre` claims a path that no existing file holds, adding -2, -3 and so on and
 * creating the folders it needs, even when several threads ask at once. `GravaColetaNoModelo`
 * combines these steps and reports each failure once through the message hook installed by
 * `InstalaMensagem`.
 */
#include "ModeloArquivo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "FormatoData.h"
#include "Geral.h"
#include "Mensagem.h"

namespace dativa {
namespace {

namespace fs = std::filesystem;

// Returns the day number plus the fraction of the day. For example, 08:00:00 adds 28800 / 86400 =
// 1/3.
DataHora Momento(int ano, int mes, int dia, int h, int n, int s) {
    return CodificaData(ano, mes, dia) + (h * 3600 + n * 60 + s) / 86400.0;
}

// The fixed serial number and dates make each field's text in the expected names known in advance.
COLETA Documento(const std::string& titulo) {
    COLETA c;
    c.NumeroSerie = 0x00180052;
    c.Titulo = titulo;
    c.DataInicial = Momento(2026, 3, 1, 8, 0, 0);
    c.DataFinal = Momento(2026, 3, 2, 17, 30, 5);
    c.MomentoColeta = Momento(2026, 3, 2, 18, 0, 0);
    return c;
}

// A slash in the title becomes '-', while a slash in the template makes a folder. A title of only
// spaces and dots falls back to the serial number, and control characters are dropped. Date fields
// without a format give yyyy-mm-dd_hhnnss, and a format after the colon is applied, so {inicio:dd
// hh'h'nn} gives "01 08h00".
TEST(ModeloArquivo, FieldsBecomePiecesOfNamesThatAddNoFolder) {
    ForcaFormatosData();
    const std::string serie = FormataNumeroSerie(0x00180052);
    const struct {
        const char* titulo;
        const char* modelo;
        std::string nome;
    } casos[] = {
        {"TANQUE 3", "{serie}/{titulo}.dtv", serie + "/TANQUE 3.dtv"},
        {"A/B", "{titulo}.dtv", "A-B.dtv"},
        {"  ..  ", "{titulo}.dtv", serie + ".dtv"},  // no title: the serial number
        {"x\ty\x01", "{titulo}", "xy"},
        {"T", "{inicio}_{fim}_{coleta}", "2026-03-01_080000_2026-03-02_173005_2026-03-02_180000"},
        {"T", "{coleta:yyyy}/{coleta:mm}/{inicio:dd hh'h'nn}.dtv", "2026/03/01 08h00.dtv"},
        {"T", "sem campos.dtv", "sem campos.dtv"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ConfereModeloArquivo(c.modelo), "") << c.modelo;
        EXPECT_EQ(AplicaModeloArquivo(c.modelo, Documento(c.titulo)), c.nome) << c.modelo;
    }
    // Each of these templates is refused: an unknown field, an unclosed brace, a trailing slash,
    // an empty template, a date format on the title, an empty format, a ".." part, and a bad
    // format on the serial. Every one must give a message and no name.
    for (const char* ruim :
         {"{cor}.dtv", "{serie", "{serie}/", "", "{titulo:yyyy}", "{fim:}", "a/..", "{serie:x}"}) {
        EXPECT_NE(ConfereModeloArquivo(ruim), "") << ruim;
        EXPECT_FALSE(AplicaModeloArquivo(ruim, Documento("T"))) << ruim;
    }
}

class Reserva : public ::testing::Test {
protected:
    // The process id keeps parallel test processes out of each other's folder.
    fs::path pasta = fs::temp_directory_path() / ("reserva-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(pasta); }
    void TearDown() override { fs::remove_all(pasta); }
};

// A free path comes back unchanged. Once c.dtv exists, the next call gives c-2.dtv and the one
// after gives c-3.dtv even though c-2.dtv was never written, so a reservation claims its name. The
// first file's content must survive.
TEST_F(Reserva, ExistingFilesAreNeverTakenAndFoldersAreMade) {
    const std::string alvo = pasta / "a/b/c.dtv";
    EXPECT_EQ(ReservaArquivoLivre(alvo), alvo);
    std::ofstream(alvo) << "primeira";
    EXPECT_EQ(ReservaArquivoLivre(alvo), (pasta / "a/b/c-2.dtv").string());
    EXPECT_EQ(ReservaArquivoLivre(alvo), (pasta / "a/b/c-3.dtv").string());
    std::ifstream f(alvo);
    std::string conteudo;
    f >> conteudo;
    EXPECT_EQ(conteudo, "primeira");
    // A file where a folder must go.
    EXPECT_FALSE(ReservaArquivoLivre(pasta / "a/b/c.dtv/d.dtv"));
}

// Collections that end at the same moment never share a name.
TEST_F(Reserva, CollectionsAtOnceEachGetANameOfTheirOwn) {
    // Eight threads reserve the same name at once. `value_or("")` marks a failure, so the set must
    // hold eight distinct, non-empty names.
    std::vector<std::string> nomes(8);
    std::vector<std::thread> fios;
    for (std::size_t i = 0; i < nomes.size(); ++i)
        fios.emplace_back([&, i] { nomes[i] = ReservaArquivoLivre(pasta / "x.dtv").value_or(""); });
    for (auto& f : fios)
        f.join();
    const std::set<std::string> distintos(nomes.begin(), nomes.end());
    EXPECT_EQ(distintos.size(), nomes.size());
    EXPECT_EQ(distintos.count(""), 0u);
}

// The hook records each message text and answers Ok, so nothing waits for a user.
TEST_F(Reserva, WhatCannotBeWrittenIsWarnedAndLeavesNothing) {
    std::vector<std::string> mensagens;
    InstalaMensagem([&](const std::string& texto, const std::string&, Icone, Botoes) {
        mensagens.push_back(texto);
        return Resposta::Ok;
    });
    COLETA c = Documento("T");
    EXPECT_EQ(GravaColetaNoModelo(c, pasta / "{titulo}.dtv"), (pasta / "T.dtv").string());
    std::ofstream(pasta / "arquivo") << "x";  // a file where the folder must go
    // The folder cannot be made because a plain file holds its name. This gives no name and one
    // message carrying the full path with the title already applied.
    EXPECT_FALSE(GravaColetaNoModelo(c, pasta / "arquivo/{titulo}.dtv"));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0], "Não foi possível criar o arquivo nem sua pasta: " +
                                (pasta / "arquivo/T.dtv").string());
    mensagens.clear();
    EXPECT_FALSE(GravaColetaNoModelo(c, pasta / "{cor}.dtv"));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0], "Campo desconhecido no modelo do nome do arquivo: {cor}");
    // Clears the hook, because its lambda holds a reference to `mensagens`, which goes out of
    // scope at the end of this test.
    InstalaMensagem({});
}

}  // namespace
}  // namespace dativa
