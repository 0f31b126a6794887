/*
 * Tests the optional extra block that a DTV text can carry after its usual lines. TextoComplemento
 * writes the block only when the document has something to add, and TextoDtv appends it last.
 * LeDtvTexto reads it back; the fixture collects reader warnings in mensagens. However the block
 * is malformed, the readings still load. A damaged block is dropped as a whole, which leaves an
 * empty ComplementoColeta and exactly one kDanificado warning.
 */
#include "BlocoComplemento.h"

#include <gtest/gtest.h>

#include "Apoio.h"
#include "ArquivoDtv.h"

namespace dativa {
namespace {

using teste::DocumentoExemplo;

class BlocoComplementoTest : public teste::ComFormato {};

// Compared verbatim against mensagens, so any change to the reader's wording must be made here
// too.
const char* const kDanificado =
    "O bloco de informações adicionais deste gráfico está danificado e foi ignorado: os limites "
    "e o que mais ele trazia ficaram de fora. As leituras foram abertas.";

// Sets enough fields (channel 1 limits, origin, energy, a negative clock difference) that the
// block must be written, and covers each key the writer emits.
COLETA ComLimites() {
    COLETA c = DocumentoExemplo();
    c.Complemento.limites[0] = {8.5, 2.0};
    c.Complemento.origem = OrigemLimites::Logger;
    c.Complemento.energiaAtivacao = 100;
    c.Complemento.diferencaRelogio = -75;
    return c;
}

TEST_F(BlocoComplementoTest, NadaAAcrescentarNadaMuda) {
    const COLETA c = DocumentoExemplo();
    EXPECT_EQ(TextoComplemento(c), "");
    EXPECT_EQ(TextoDtv(c).find("DTV-COMPLEMENTO"), std::string::npos);
}

TEST_F(BlocoComplementoTest, BlocoVemDepoisDasLinhasDeSempre) {
    const std::string semBloco = TextoDtv(DocumentoExemplo());
    const std::string comBloco = TextoDtv(ComLimites());
    // The text without the block must be an exact prefix of the text with it, so the block only
    // ever appends and the ordinary lines are unchanged.
    ASSERT_EQ(comBloco.substr(0, semBloco.size()), semBloco);
    EXPECT_EQ(comBloco.substr(semBloco.size()),
              "DTV-COMPLEMENTO 1\r\n"
              "limite_superior_1=8.5\r\n"
              "limite_inferior_1=2\r\n"
              "origem_limites=logger\r\n"
              "energia_ativacao=100\r\n"
              "diferenca_relogio=-75\r\n");
    // Round trip: the parsed complement equals the one written, both readings survive and no
    // warning is raised.
    const auto lido = LeDtvTexto(comBloco);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->Complemento, ComLimites().Complemento);
    EXPECT_EQ(lido->Leituras.size(), 2u);
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(BlocoComplementoTest, LeituraDoBloco) {
    const std::string base = TextoDtv(DocumentoExemplo());
    ComplementoColeta limites;
    limites.limites[0] = {8.5, 2.0};
    limites.origem = OrigemLimites::Usuario;
    ComplementoColeta segundoCanal;
    segundoCanal.limites[1].inferior = -3.25;
    ComplementoColeta cruzados;
    cruzados.limites[0] = {2.0, 8.0};
    // Each case's bloco is appended to the example text. A higher version number and unknown keys
    // are accepted and skipped. A single bad line discards the whole block, including valid keys
    // before it: in "a line without =", the earlier 8.5 is lost. A decimal comma, surrounding
    // blanks and bare LF endings parse the same as the canonical form.
    struct Caso {
        const char* nome;
        std::string bloco;
        ComplementoColeta esperado;
        bool aviso;
    } casos[] = {
        {"absent", "", {}, false},
        {"blank lines only", "\r\n\r\n", {}, false},
        {"other text is not ours", "qualquer coisa\r\nlimite_superior_1=3\r\n", {}, false},
        {"present",
         "DTV-COMPLEMENTO 1\r\nlimite_superior_1=8.5\r\nlimite_inferior_1=2\r\n"
         "origem_limites=usuario\r\n",
         limites, false},
        {"LF alone, blanks and a comma",
         "\nDTV-COMPLEMENTO 1\nlimite_superior_1 = 8,5 \n\nlimite_inferior_1=2\n"
         "origem_limites=usuario",
         limites, false},
        {"unknown keys are a later program's",
         "DTV-COMPLEMENTO 3\r\ncor_fundo=azul\r\nlimite_inferior_2=-3.25\r\n", segundoCanal, false},
        {"a line without =", "DTV-COMPLEMENTO 1\r\nlimite_superior_1=8.5\r\nlixo\r\n", {}, true},
        {"a value its key cannot take",
         "DTV-COMPLEMENTO 1\r\nlimite_superior_1=oito\r\n",
         {},
         true},
        {"unknown origin", "DTV-COMPLEMENTO 1\r\norigem_limites=vizinho\r\n", {}, true},
        {"energy not positive", "DTV-COMPLEMENTO 1\r\nenergia_ativacao=0\r\n", {}, true},
        {"clock not whole seconds", "DTV-COMPLEMENTO 1\r\ndiferenca_relogio=1.5\r\n", {}, true},
        // A logger may alarm on thresholds that cross: they are kept as the file holds them.
        {"limits that cross", "DTV-COMPLEMENTO 1\r\nlimite_superior_1=2\r\nlimite_inferior_1=8\r\n",
         cruzados, false},
        {"no version", "DTV-COMPLEMENTO\r\nlimite_superior_1=2\r\n", {}, true},
        {"a number out of range", "DTV-COMPLEMENTO 1\r\nlimite_superior_1=1e999\r\n", {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        // An empty bloco reads just the base text; text without the header line is not treated as
        // a block and raises no warning.
        const auto lido = LeDtvTexto(base + c.bloco);
        ASSERT_TRUE(lido);  // the readings are never refused for the block
        EXPECT_EQ(lido->Leituras.size(), 2u);
        EXPECT_EQ(lido->Complemento, c.esperado);
        if (c.aviso) {
            EXPECT_EQ(mensagens, std::vector<std::string>{kDanificado});
        } else {
            EXPECT_TRUE(mensagens.empty());
        }
    }
}

}  // namespace
}  // namespace dativa
