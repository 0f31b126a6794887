// Downloading the acquisition memory: the block plan, the answers' lengths, and a wrapped
// circular memory put back in time order.
#include <gtest/gtest.h>

#include <algorithm>

#include "FalsaComlinka.h"
#include "Geral.h"
#include "device/Logger.h"

namespace teste {
namespace {

using dativa::TDatalogger;

// The memory states a status answer reports: linear, circular, and kVirou for a circular memory
// that has wrapped.
constexpr uint16_t kLinear = 0, kCircular = 1, kVirou = 3;

// A logger's external E2PROM answering the status and block reads: a linear memory sends up
// to 500 bytes of what was written, a circular one always 500 bytes (erased beyond its end).
struct Memoria {
    // The memory image in words. Word i is at read address i.
    Palavras palavras;
    uint16_t estado = kLinear;
    uint16_t gravadas = 0;

    // Words past the image read as 0xFFFF, the value of erased memory, so the image can be shorter
    // than the span read.
    uint16_t Palavra(uint32_t i) const { return i < palavras.size() ? palavras[i] : 0xFFFF; }
    Palavras Trecho(uint32_t inicio, uint32_t n) const {
        Palavras p;
        for (uint32_t i = 0; i < n; ++i)
            p.push_back(Palavra(inicio + i));
        return p;
    }
    // The word address comes big-endian from bytes 5 and 6 of the request. A status request ('I')
    // returns at most 250 words: for a linear memory, only as many as were written; for any other
    // state, always 250. A block request is answered with the q[7] words it names.
    Fim operator()(const Bytes& q) const {
        const uint32_t endereco = q[5] << 8 | q[6];
        if (q[4] == 'I') {
            const uint32_t n = estado == kLinear ? std::min<uint32_t>(gravadas, 250) : 250;
            return {ANSWER_READY, RespostaStatus(estado, gravadas, Trecho(endereco, n)), 0};
        }
        return {ANSWER_READY, Resposta('J', Trecho(endereco, q[7])), 0};
    }
};

// Samples 0x0100.. behind a start mark, `n` words in all.
Palavras Amostras(uint32_t n) {
    // Samples run from 0x0100 and wrap modulo 0x7000, so they top out at 0x70FF. They never set
    // bit 15 and never equal 0xFFFF, so they can never pass for a time mark or an end mark.
    Palavras p = {0x8000, 0x0000};
    for (uint32_t i = 2; i < n; ++i)
        p.push_back(static_cast<uint16_t>(0x0100 + i % 0x7000));
    return p;
}

// The 8-byte block read the logger must send for n words at a word address.
Bytes Bloco(uint16_t endereco, uint8_t n) {
    return {
        0, 0, 0, 0, 'J', static_cast<uint8_t>(endereco >> 8), static_cast<uint8_t>(endereco & 0xFF),
        n};
}

class Coleta : public ::testing::Test {
protected:
    FalsaComlinka lib;
    // The logger talks through the fake library, so every frame it sends lands in lib.quadros.
    TDatalogger logger{lib.Carregador()};
    // Answer lengths in bytes. In the tests that use it, the status answer is 11 bytes longer than
    // its words and a block answer 7 bytes longer.
    std::vector<uint16_t> tamanhos;  // of every answer

    void SetUp() override { ASSERT_TRUE(logger.AbreComunicacao("COM1", nullptr)); }
    // Installs the memory as the responder. The lambda holds its own copy, so later edits to the
    // caller's Memoria have no effect. TamanhoMemoria becomes the image size in words.
    void Usa(const Memoria& m) {
        lib.responde = [this, m](const Bytes& q) {
            Fim f = m(q);
            tamanhos.push_back(static_cast<uint16_t>(f.resposta.size()));
            return f;
        };
        logger.TamanhoMemoria = static_cast<uint32_t>(m.palavras.size());
    }
};

// 300 words: the status brings the first 250, and one block reads the remaining 50 from address
// 250. Answer lengths are 500+11 and 100+7 bytes, and the status counts as one of the two blocks.
TEST_F(Coleta, ALinearMemoryOf300WordsTakesTheStatusAndOneBlock) {
    const Palavras p = Amostras(300);
    Usa({p, kLinear, 300});
    ASSERT_TRUE(logger.ColetaAquisicoes());
    EXPECT_EQ(lib.quadros, (std::vector<Bytes>{{0, 0, 0, 0, 'I', 0, 0, 0}, Bloco(250, 50)}));
    EXPECT_EQ(tamanhos, (std::vector<uint16_t>{511, 107}));
    EXPECT_EQ(logger.TotalBlocos, 2u);
    EXPECT_EQ(logger.BlocosLidos, 2u);
    EXPECT_EQ(logger.NumeroAquisicoes, 300u);
    EXPECT_EQ(logger.Aquisicoes, p);
    EXPECT_EQ(logger.PalavrasGravadas, 300);
    EXPECT_FALSE(logger.MemoriaCircular);
}

// 200 words fit within the 250 the status carries, so no block is asked for. The answer is 400+11
// bytes.
TEST_F(Coleta, ALinearMemoryOf200WordsComesWholeInTheStatusAnswer) {
    const Palavras p = Amostras(200);
    Usa({p, kLinear, 200});
    ASSERT_TRUE(logger.ColetaAquisicoes());
    EXPECT_EQ(lib.quadros.size(), 1u);
    EXPECT_EQ(tamanhos, std::vector<uint16_t>{411});
    EXPECT_EQ(logger.TotalBlocos, 1u);
    EXPECT_EQ(logger.BlocosLidos, 1u);
    EXPECT_EQ(logger.Aquisicoes, p);
}

// Blocks come after the 250 words in the status, each at most 250 words long. TotalBlocos is 1
// plus the block count: for example, 1000 words give the status plus blocks at 250, 500 and 750,
// which makes 4.
TEST_F(Coleta, TheBlockPlanCountsEveryReadCommand) {
    struct Caso {
        uint16_t gravadas;
        std::vector<Bytes> blocos;
        uint32_t total;
    };
    const Caso casos[] = {
        {1, {}, 1},
        {250, {}, 1},
        {251, {Bloco(250, 1)}, 2},
        {500, {Bloco(250, 250)}, 2},
        {1000, {Bloco(250, 250), Bloco(500, 250), Bloco(750, 250)}, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravadas);
        lib.quadros.clear();
        Usa({Amostras(c.gravadas), kLinear, c.gravadas});
        ASSERT_TRUE(logger.ColetaAquisicoes());
        // The first frame is always the status request. Only the block reads are compared.
        const std::vector<Bytes> blocos(lib.quadros.begin() + 1, lib.quadros.end());
        EXPECT_EQ(blocos, c.blocos);
        EXPECT_EQ(logger.TotalBlocos, c.total);
        EXPECT_EQ(logger.BlocosLidos, c.total);  // the progress window closes itself
        EXPECT_EQ(logger.NumeroAquisicoes, c.gravadas);
    }
}

// A circular memory is read to its full 600 words, with blocks at 250 and 500, and is then cut at
// the 0xFFFF in word 400. That leaves 400 acquisitions.
TEST_F(Coleta, ACircularMemoryEndsAtItsEndMark) {
    Palavras p = Amostras(600);
    p[400] = 0xFFFF;
    Usa({p, kCircular, 400});
    ASSERT_TRUE(logger.ColetaAquisicoes());
    EXPECT_EQ(lib.quadros.back(), Bloco(500, 100));  // the whole memory is read
    EXPECT_EQ(logger.NumeroAquisicoes, 400u);
    EXPECT_EQ(logger.Aquisicoes, Palavras(p.begin(), p.begin() + 400));
    EXPECT_TRUE(logger.MemoriaCircular);
    EXPECT_FALSE(logger.MemoriaVirou);
}

// Word 9 opens a time mark, so the 0xFFFF at word 10 is that mark's second word and not an end.
// Collection stops at the 0xFFFF in word 60.
TEST_F(Coleta, AnEndMarkNeedsADataWordBeforeIt) {
    Palavras p = Amostras(100);
    p[10] = 0xFFFF;  // second word of a time mark
    p[9] = 0x8001;
    p[60] = 0xFFFF;
    Usa({p, kCircular, 60});
    ASSERT_TRUE(logger.ColetaAquisicoes());
    EXPECT_EQ(logger.NumeroAquisicoes, 60u);
}

// The data after the start mark is reordered so that the old words come first and the new words
// after. In the first case, new data 2,3,4 ends at the first F. The erased words are skipped, and
// the old words 7,8,9 run to the end of memory, so three old words are counted.
TEST_F(Coleta, AWrappedMemoryIsPutBackInTimeOrder) {
    struct Caso {
        const char* nome;
        Palavras memoria;
        Palavras esperado;
        uint32_t antigas;
    };
    // F erased word or end of new data, E end of old data, M the start mark.
    const uint16_t F = 0xFFFF, E = 0xFFFE, M = 0x8000;
    const Caso casos[] = {
        {"erased words skipped", {M, 0, 2, 3, 4, F, F, 7, 8, 9}, {M, 0, 7, 8, 9, 2, 3, 4}, 3},
        {"old data ends at FFFE", {M, 0, 2, 3, F, 5, 6, E, 8, 9}, {M, 0, 5, 6, 2, 3}, 2},
        {"marks in old data kept",
         {M, 0, 2, F, 4, 0x8001, 0x0005, 7, 8, 9},
         {M, 0, 4, 0x8001, 0x0005, 7, 8, 9, 2},
         6},
        {"no old data", {M, 0, 2, 3, 4, 5, 6, 7, 8, F}, {M, 0, 2, 3, 4, 5, 6, 7, 8}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        lib.quadros.clear();
        Usa({c.memoria, kVirou, 0});
        ASSERT_TRUE(logger.ColetaAquisicoes());
        EXPECT_EQ(logger.Aquisicoes, c.esperado);
        EXPECT_EQ(logger.NumeroAquisicoes, c.esperado.size());
        EXPECT_EQ(logger.PalavrasAntigas, c.antigas);
        EXPECT_EQ(lib.quadros.size(), 1u);  // 20 bytes: all in the status answer
    }
}

// The first collection leaves three old words. A full wrapped memory with no end mark then gives
// all ten words in place and resets PalavrasAntigas to 0.
TEST_F(Coleta, AWrappedMemoryWithoutEndMarkForgetsThePreviousOldWords) {
    Usa({{0x8000, 0, 2, 3, 4, 0xFFFF, 0xFFFF, 7, 8, 9}, kVirou, 0});
    ASSERT_TRUE(logger.ColetaAquisicoes());
    ASSERT_EQ(logger.PalavrasAntigas, 3u);

    const Palavras cheia = {0x8000, 0, 2, 3, 4, 5, 6, 7, 8, 9};
    Usa({cheia, kVirou, 0});
    ASSERT_TRUE(logger.ColetaAquisicoes());
    EXPECT_EQ(logger.PalavrasAntigas, 0u);
    EXPECT_EQ(logger.NumeroAquisicoes, 10u);
    EXPECT_EQ(logger.Aquisicoes, cheia);
}

// 65536 words make 131072 bytes. After the 250 in the status, 261 full blocks reach address 65500,
// and a last block of 36 follows, which makes 263 reads in all. With the end at word 40000, the
// old words are 40001 to 65535, which is 25535 words. Adding the two mark words and the 39998 new
// words gives 65535 acquisitions.
TEST_F(Coleta, AMemoryOf65536WordsIsCollectedWhole) {
    Palavras p = Amostras(65536);
    p[40000] = 0xFFFF;
    Usa({p, kVirou, 40000});
    ASSERT_TRUE(logger.ColetaAquisicoes());

    EXPECT_EQ(logger.BytesALer, 131072u);
    EXPECT_EQ(logger.BytesLidos, 131072u);
    EXPECT_EQ(logger.TotalBlocos, 263u);
    EXPECT_EQ(logger.BlocosLidos, 263u);
    ASSERT_EQ(lib.quadros.size(), 263u);
    EXPECT_EQ(lib.quadros[1], Bloco(250, 250));
    EXPECT_EQ(lib.quadros[261], Bloco(65250, 250));
    EXPECT_EQ(lib.quadros[262], Bloco(65500, 36));

    Palavras esperado = {0x8000, 0};
    esperado.insert(esperado.end(), p.begin() + 40001, p.end());
    esperado.insert(esperado.end(), p.begin() + 2, p.begin() + 40000);
    EXPECT_EQ(logger.PalavrasAntigas, 25535u);
    EXPECT_EQ(logger.NumeroAquisicoes, 65535u);
    EXPECT_EQ(logger.Aquisicoes, esperado);
}

// An answer is refused whenever its word count differs from what was asked for, whenever a linear
// memory reports nothing written, and whenever a circular memory's size is unknown. In every case
// the previous image, count and wrap flag survive.
TEST_F(Coleta, AnswersOfTheWrongLengthAreRefusedAndNothingChanges) {
    struct Caso {
        const char* nome;
        uint32_t tamanhoMemoria;
        std::vector<Fim> roteiro;
    };
    // Builds a status answer of a given state and written count that carries `palavras` words, all
    // set to 1.
    const auto status = [](uint16_t estado, uint16_t gravadas, uint32_t palavras) {
        return Fim{ANSWER_READY, RespostaStatus(estado, gravadas, Palavras(palavras, 1)), 0};
    };
    const auto bloco = [](uint32_t palavras) {
        return Fim{ANSWER_READY, Resposta('J', Palavras(palavras, 1)), 0};
    };
    const Caso casos[] = {
        {"linear over 500 bytes, short status", 16384, {status(kLinear, 300, 200)}},
        {"linear under 500 bytes, long status", 16384, {status(kLinear, 200, 250)}},
        {"linear under 500 bytes, short status", 16384, {status(kLinear, 200, 199)}},
        {"linear and empty", 16384, {status(kLinear, 0, 0)}},
        {"short block", 16384, {status(kLinear, 300, 250), bloco(49)}},
        {"long block", 16384, {status(kLinear, 300, 250), bloco(51)}},
        {"circular, short status", 16384, {status(kCircular, 10, 200)}},
        {"wrapped, short status", 16384, {status(kVirou, 10, 249)}},
        {"circular of unknown size", 0, {status(kCircular, 10, 250)}},
        {"status without its words", 16384, {{ANSWER_READY, Resposta('I', {3}), 0}}},
        {"block not answered", 16384, {status(kLinear, 300, 250), {ANSWER_NONE, {}, 0}}},
    };
    // Set before every case, so a refused collection can be seen to leave these values untouched.
    const Palavras antes = {0x8000, 0, 5};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        logger.Aquisicoes = antes;
        logger.NumeroAquisicoes = 3;
        logger.MemoriaVirou = true;
        logger.TamanhoMemoria = c.tamanhoMemoria;
        lib.Roteiro(c.roteiro);
        EXPECT_FALSE(logger.ColetaAquisicoes());
        EXPECT_EQ(logger.Aquisicoes, antes);
        EXPECT_EQ(logger.NumeroAquisicoes, 3u);
        EXPECT_TRUE(logger.MemoriaVirou);
    }
}

// Cancel from the pump, as the progress window's button and dativa's Ctrl-C do: the block on
// its way comes in, no other is asked for, and the memory image stays as it was.
TEST_F(Coleta, ACancelStopsBeforeTheNextBlockAndChangesNothing) {
    struct Caso {
        // The counts differ by one: the block already requested still arrives, and no later block
        // is asked for.
        uint32_t cancelaEmBlocos;  // blocks read when the cancel comes
        std::size_t quadros;       // frames sent in all
    };
    const Palavras p = Amostras(1000);  // the status and three blocks
    for (const Caso c : {Caso{1, 2}, Caso{2, 3}, Caso{3, 4}}) {
        SCOPED_TRACE(c.cancelaEmBlocos);
        lib.quadros.clear();
        Usa({p, kLinear, 1000});
        // Replaces the responder from Usa so that each answer makes the wait pump once. Usa is
        // still called for the memory size it sets.
        lib.responde = [this, m = Memoria{p, kLinear, 1000}](const Bytes& q) {
            Fim f = m(q);
            f.ocupadas = 1;  // the wait pumps once for every answer
            return f;
        };
        logger.Aquisicoes = {0x8000, 0, 5};
        logger.NumeroAquisicoes = 3;
        // The pump hook cancels once enough blocks are read. It is removed right after, so later
        // waits run without it.
        dativa::InstalaProcessaMensagens([this, c] {
            if (logger.BlocosLidos >= c.cancelaEmBlocos) logger.CancelaColeta();
        });
        EXPECT_FALSE(logger.ColetaAquisicoes());
        dativa::InstalaProcessaMensagens(nullptr);
        EXPECT_TRUE(logger.ColetaCancelada());
        EXPECT_EQ(lib.quadros.size(), c.quadros);
        EXPECT_EQ(logger.Aquisicoes, (Palavras{0x8000, 0, 5}));
        EXPECT_EQ(logger.NumeroAquisicoes, 3u);
    }
    // The next collection starts afresh.
    Usa({p, kLinear, 1000});
    EXPECT_TRUE(logger.ColetaAquisicoes());
    EXPECT_FALSE(logger.ColetaCancelada());
    EXPECT_EQ(logger.Aquisicoes, p);
}

// The progress counts samples as they arrive: neither word of a time mark, even one whose
// second word has bit 15 clear or set, nor erased words.
TEST_F(Coleta, SamplesReadSoFarLeaveOutTimeMarksAndErasedWords) {
    // LeiturasLidas is 0 when the status is asked for and 248 (250 words less the start mark) when
    // the block is asked for. At the end it is 298 samples less the four words of the two time
    // marks, which gives 294.
    Palavras p = Amostras(300);  // a start mark and 298 samples, in the status and one block
    p[260] = 0x8001;             // a mark in the block: 0x8001 0x0005
    p[261] = 0x0005;
    p[280] = 0x8002;  // and one whose second word has bit 15 set
    p[281] = 0x8003;
    Usa({p, kLinear, 300});
    std::vector<uint32_t> vistas;
    lib.responde = [this, &vistas, m = Memoria{p, kLinear, 300}](const Bytes& q) {
        vistas.push_back(logger.LeiturasLidas);
        return m(q);
    };
    ASSERT_TRUE(logger.ColetaAquisicoes());
    EXPECT_EQ(vistas, (std::vector<uint32_t>{0, 248}));
    EXPECT_EQ(logger.LeiturasLidas, 294u);

    // Only 7 and 8 count. The status's remaining words read as erased and are not samples.
    Palavras circular = {0x8000, 0, 7, 8, 0xFFFF, 0xFFFF};
    Usa({circular, kCircular, 4});
    ASSERT_TRUE(logger.ColetaAquisicoes());
    EXPECT_EQ(logger.LeiturasLidas, 2u);
}

}  // namespace
}  // namespace teste
