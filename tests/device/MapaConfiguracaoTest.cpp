// The configuration block: the read rules with their clamps, the write rules bit by bit, and
// the text fields in Windows-1252.
#include <gtest/gtest.h>

#include <functional>

#include "FalsaComlinka.h"
#include "device/Logger.h"

namespace teste {
namespace {

using dativa::TDatalogger;
using Bloco = std::array<uint16_t, 32>;

// Blank text words, so that cases that do not look at the texts decode plain blanks.
Bloco Base() {
    // Words 19 to 22 hold the 8-character unit and words 23 to 30 the 16-character title; 0x2020
    // is two blanks.
    Bloco b{};
    for (int i = 19; i <= 30; ++i)
        b[i] = 0x2020;
    return b;
}

// One read rule: the single word set on a blank block and the field it should yield. The result is
// widened to uint64_t so fields of any width compare alike.
struct CasoLeitura {
    const char* nome;
    int palavra;
    uint16_t valor;
    std::function<uint64_t(const TDatalogger&)> campo;
    uint64_t esperado;
};

TEST(MapaConfiguracao, ReadRules) {
    // Each row pins a field's bits and its clamp. For example, 0x0C64 in word 1 gives model 0x0C64
    // >> 10 = 3, read as 2, and firmware 0x064 = 100. 0xFC00 in word 0 gives sensor 1 as 63, read
    // as 2. 0x0090 in word 10 gives end mode 9, read as 8.
    const CasoLeitura casos[] = {
        {"sensor 1", 0, 1 << 10, [](auto& l) { return l.TipoSensor1; }, 1},
        {"sensor 1 above 2", 0, 0xFC00, [](auto& l) { return l.TipoSensor1; }, 2},
        {"sensor 2", 0, 2 << 4, [](auto& l) { return l.TipoSensor2; }, 2},
        {"sensor 2 above 2", 0, 0x03F0, [](auto& l) { return l.TipoSensor2; }, 2},
        {"reserved", 0, 0xFFFF, [](auto& l) { return l.ReservadoPalavra0; }, 0xF},
        {"model 3 is Counter", 1, 0x0C64, [](auto& l) { return l.Modelo; }, 2},
        {"firmware", 1, 0x0C64, [](auto& l) { return l.VersaoFirmware; }, 100},
        {"serial high half", 2, 0x0012, [](auto& l) { return l.NumeroSerie; }, 0x120000},
        {"serial low half", 3, 0xD687, [](auto& l) { return l.NumeroSerie; }, 0xD687},
        {"start date", 4, 0x8001, [](auto& l) { return l.DataInicio; }, 0x80010000},
        {"interval", 6, 64800, [](auto& l) { return l.Intervalo; }, 64800},
        {"interval FFFF", 6, 0xFFFF, [](auto& l) { return l.Intervalo; }, 64800},
        {"end value", 8, 0x0100, [](auto& l) { return l.ValorFinal; }, 0x100},
        {"acquisition type", 9, 0xFF02, [](auto& l) { return l.TipoAquisicao; }, 2},
        {"acquisition type above 3", 9, 0x0005, [](auto& l) { return l.TipoAquisicao; }, 3},
        {"start mode", 10, 0x0008, [](auto& l) { return l.ModoInicio; }, 8},
        {"start mode above 8", 10, 0x000F, [](auto& l) { return l.ModoInicio; }, 8},
        {"end mode", 10, 0x0040, [](auto& l) { return l.ModoFinal; }, 4},
        {"end mode above 8", 10, 0x0090, [](auto& l) { return l.ModoFinal; }, 8},
        {"mode flag", 10, 0x0100, [](auto& l) { return l.FlagModo; }, 1},
        {"mode flag from bit 8 only", 10, 0xFEFF, [](auto& l) { return l.FlagModo; }, 0},
        {"upper alarm", 11, 0xFFFF, [](auto& l) { return l.AlarmeSuperior; }, 0x3FFF},
        {"upper active", 11, 0x4000, [](auto& l) { return l.AlarmeSuperiorAtivo; }, 1},
        {"upper bit 15", 11, 0x8000, [](auto& l) { return l.AlarmeSuperiorBit15; }, 1},
        {"lower alarm", 12, 0x1234, [](auto& l) { return l.AlarmeInferior; }, 0x1234},
        {"lower active", 12, 0x4000, [](auto& l) { return l.AlarmeInferiorAtivo; }, 1},
        {"lower bit 15", 12, 0x8000, [](auto& l) { return l.AlarmeInferiorBit15; }, 1},
        {"word 13", 13, 0xFFFF, [](auto& l) { return l.Palavra13; }, 0x3FF},
        {"word 13 bit 15", 13, 0x8000, [](auto& l) { return l.Palavra13Bit15; }, 1},
        {"memory state", 14, 0xFFFF, [](auto& l) { return l.EstadoMemoria; }, 0x3FF},
        {"circular", 14, 0x0001, [](auto& l) { return l.MemoriaCircular; }, 1},
        {"wrapped", 14, 0x0002, [](auto& l) { return l.MemoriaVirou; }, 1},
        {"word 15 above 16383", 15, 0xFFFF, [](auto& l) { return l.Palavra15; }, 16383},
        {"scale", 16, 250, [](auto& l) { return l.FatorEscala; }, 250},
        {"scale 0 is 1", 16, 0, [](auto& l) { return l.FatorEscala; }, 1},
        {"offset", 17, 0xFFFF, [](auto& l) { return l.Palavra17; }, 0xFFFF},
        {"word 18", 18, 0x8001, [](auto& l) { return l.Palavra18; }, 0x8001},
        {"decimals", 31, 5, [](auto& l) { return l.CasasDecimais; }, 5},
        {"decimals above 7", 31, 0x000C, [](auto& l) { return l.CasasDecimais; }, 7},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new logger for each case, so no field set by an earlier row can mask the current one.
        // The empty constructor argument is enough because this loop only decodes.
        TDatalogger logger{{}};
        Bloco b = Base();
        b[c.palavra] = c.valor;
        logger.DecodificaConfiguracao(b);
        EXPECT_EQ(c.campo(logger), c.esperado);
    }
}

TEST(MapaConfiguracao, TextsAreWindows1252TwoCharactersAWordHighByteFirst) {
    TDatalogger logger{{}};
    Bloco b = Base();
    b[19] = 0xB043;  // "°C"
    b[23] = 0x5465;  // "Te"
    b[24] = 0x6D70;  // "mp"
    b[30] = 0x00E9;  // NUL, "é": length is always 16, trailing characters kept
    logger.DecodificaConfiguracao(b);
    EXPECT_EQ(logger.Unidade, "°C      ");
    // Words 25 to 29 stay blank and give the 10 blanks. The NUL is kept inside the string rather
    // than ending it.
    EXPECT_EQ(logger.Titulo, std::string("Temp") + std::string(10, ' ') + '\0' + "é");

    // Short texts are padded with blanks to their width and long ones are cut. Both are converted
    // to Windows-1252 and packed one byte per character, high byte first.
    logger.Unidade = "m³/h";
    logger.Titulo = "Caldeira nº 2 — linha longa demais";
    const auto p = logger.CodificaConfiguracao();
    EXPECT_EQ(p[19], 0x6DB3);  // "m³"
    EXPECT_EQ(p[20], 0x2F68);  // "/h"
    EXPECT_EQ(p[21], 0x2020);  // completed with blanks
    EXPECT_EQ(p[22], 0x2020);
    // "Caldeira nº 2 — " cut at 16 characters; the dash is 0x97 in Windows-1252.
    EXPECT_EQ(p[28], 0xBA20);  // "º "
    EXPECT_EQ(p[29], 0x3220);  // "2 "
    EXPECT_EQ(p[30], 0x9720);  // "— "
    logger.Unidade = "日本";   // no Windows-1252 form
    // Each character with no Windows-1252 form is packed as '?' (0x3F), so the two characters fill
    // word 19 with 0x3F3F.
    EXPECT_EQ(logger.CodificaConfiguracao()[19], 0x3F3F);
}

TEST(MapaConfiguracao, WriteRulesRebuildEveryWordFromTheFields) {
    TDatalogger logger{{}};
    Bloco tudo;
    // Every bit set drives each field to its largest raw value. The expected words then show which
    // bits each field owns and where a read clamp limits what is written back. For example, word 0
    // is 2 << 10 | 2 << 4 | 0xF = 0x082F.
    tudo.fill(0xFFFF);
    logger.DecodificaConfiguracao(tudo);
    const Bloco esperado = {
        0x082F,  // sensors clamped to 2 and 2, reserved 0xF
        0x0BFF,  // model clamped to 2, firmware 0x3FF
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
        0xFD20,  // interval clamped to 64800
        0xFFFF, 0xFFFF,
        0x0001,  // word 9 is always written as 1
        0x0188,  // start and end modes clamped to 8, flag; bits 9-15 written as 0
        0xFFFF, 0xFFFF,
        0x83FF,                                                  // word 13: bits 10-14 written as 0
        0x03FF,                                                  // memory state: 10 bits
        0x3FFF,                                                  // word 15 clamped
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,  // unit "ÿÿÿÿÿÿÿÿ"
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,  // title
        0x0007,                                                          // decimals clamped
    };
    EXPECT_EQ(logger.CodificaConfiguracao(), esperado);

    Bloco zeros{};
    // Even an all-zero block does not encode back to zeros: word 9 is forced to 1, and the scale
    // of 0 was read as 1.
    logger.DecodificaConfiguracao(zeros);
    const auto p = logger.CodificaConfiguracao();
    EXPECT_EQ(p[9], 0x0001);
    EXPECT_EQ(p[16], 1);  // a scale of 0 was read as 1
}

TEST(MapaConfiguracao, FieldsOutOfRangeStayInTheirOwnBits) {
    TDatalogger logger{{}};
    // Fields set past their width are masked on write, not clamped. TipoSensor2 0xFF gives 0x3F <<
    // 4 = 0x3F0, plus 0xF for the reserved bits, making 0x03FF in word 0. Modes of 0x1F give 0xF
    // and 0xF0, so word 10 is 0x00FF with no flag.
    logger.DecodificaConfiguracao(Base());
    logger.TipoSensor2 = 0xFF;
    logger.ReservadoPalavra0 = 0xFF;
    logger.VersaoFirmware = 0xFFFF;
    logger.ModoInicio = 0x1F;
    logger.ModoFinal = 0x1F;
    logger.AlarmeSuperior = 0xFFFF;
    const auto p = logger.CodificaConfiguracao();
    EXPECT_EQ(p[0], 0x03FF);
    EXPECT_EQ(p[1], 0x03FF);
    EXPECT_EQ(p[10], 0x00FF);
    EXPECT_EQ(p[11], 0x3FFF);
}

TEST(MapaConfiguracao, AConfigurationInRangeSurvivesReadAndWrite) {
    // Every field is inside its read clamp, word 9 is 1 and the scale is non-zero. Decoding
    // therefore loses nothing, and encoding rebuilds the same 32 words.
    const Bloco bloco = {
        0x0410, 0x0464, 0x0012, 0xD687, 0x2B5A, 0x1C00, 60,     0x2B5B, 0x0000, 0x0001, 0x0128,
        0x4FA0, 0xC064, 0x8155, 0x0001, 0x1234, 3,      0x0010, 0x0042, 0xB043, 0x2020, 0x2020,
        0x2020, 0x5465, 0x7373, 0x656C, 0x2073, 0x696D, 0x756C, 0x6164, 0x6F20, 0x0002,
    };
    TDatalogger logger{{}};
    logger.DecodificaConfiguracao(bloco);
    EXPECT_EQ(logger.Titulo, "Tessel simulado ");
    EXPECT_EQ(logger.CodificaConfiguracao(), bloco);
}

}  // namespace
}  // namespace teste
