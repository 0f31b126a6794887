// The logger's configuration block: 32 words of the internal E2PROM and the fields they hold.
// Reading clamps out-of-range values; writing rebuilds every word from the fields alone, so
// bits that no field holds go back as 0 and word 9 as 0x0001.
#include <algorithm>

#include "Cp1252.h"
#include "Logger.h"

namespace dativa {

namespace {

constexpr int kPalavraUnidade = 19;
constexpr int kCaracteresUnidade = 8;
constexpr int kPalavraTitulo = 23;
constexpr int kCaracteresTitulo = 16;

uint16_t Limita(uint16_t valor, uint16_t maximo) {
    return std::min(valor, maximo);
}

bool Bit(uint16_t palavra, int bit) {
    return (palavra >> bit) & 1;
}

uint32_t Dupla(const std::array<uint16_t, 32>& p, int alta) {
    return static_cast<uint32_t>(p[alta]) << 16 | p[alta + 1];
}

void PoeDupla(std::array<uint16_t, 32>& p, int alta, uint32_t valor) {
    p[alta] = static_cast<uint16_t>(valor >> 16);
    p[alta + 1] = static_cast<uint16_t>(valor & 0xFFFF);
}

// Two Windows-1252 characters a word, the first in the high byte.
std::string LeTexto(const std::array<uint16_t, 32>& p, int primeira, int caracteres) {
    std::string bytes;
    for (int i = 0; i < caracteres / 2; ++i) {
        bytes += static_cast<char>(p[primeira + i] >> 8);
        bytes += static_cast<char>(p[primeira + i] & 0xFF);
    }
    return cp1252ToUtf8(bytes);
}

// A shorter text is completed with blanks, a longer one cut.
void PoeTexto(std::array<uint16_t, 32>& p, int primeira, int caracteres, const std::string& t) {
    std::string bytes = utf8ToCp1252(t);
    bytes.resize(static_cast<std::size_t>(caracteres), ' ');
    for (int i = 0; i < caracteres / 2; ++i) {
        const auto alto = static_cast<uint8_t>(bytes[2 * i]);
        const auto baixo = static_cast<uint8_t>(bytes[2 * i + 1]);
        p[primeira + i] = static_cast<uint16_t>(alto << 8 | baixo);
    }
}

uint16_t Alarme(uint16_t valor, bool ativo, bool bit15) {
    return static_cast<uint16_t>((valor & 0x3FFF) | (ativo ? 0x4000 : 0) | (bit15 ? 0x8000 : 0));
}

}  // namespace

void TDatalogger::DecodificaConfiguracao(const std::array<uint16_t, 32>& p) {
    TipoSensor1 = static_cast<uint8_t>(Limita(p[0] >> 10, 2));
    TipoSensor2 = static_cast<uint8_t>(Limita((p[0] >> 4) & 0x3F, 2));
    ReservadoPalavra0 = static_cast<uint8_t>(p[0] & 0x0F);
    Modelo = static_cast<uint8_t>(Limita(p[1] >> 10, 2));
    VersaoFirmware = p[1] & 0x03FF;
    NumeroSerie = Dupla(p, 2);
    DataInicio = Dupla(p, 4);
    Intervalo = Limita(p[6], 64800);
    ValorFinal = Dupla(p, 7);
    TipoAquisicao = static_cast<uint8_t>(Limita(p[9] & 0xFF, 3));
    ModoInicio = static_cast<uint8_t>(Limita(p[10] & 0x0F, 8));
    ModoFinal = static_cast<uint8_t>(Limita((p[10] >> 4) & 0x0F, 8));
    FlagModo = Bit(p[10], 8);
    AlarmeSuperior = p[11] & 0x3FFF;
    AlarmeSuperiorAtivo = Bit(p[11], 14);
    AlarmeSuperiorBit15 = Bit(p[11], 15);
    AlarmeInferior = p[12] & 0x3FFF;
    AlarmeInferiorAtivo = Bit(p[12], 14);
    AlarmeInferiorBit15 = Bit(p[12], 15);
    Palavra13 = p[13] & 0x03FF;
    Palavra13Bit15 = Bit(p[13], 15);
    EstadoMemoria = p[14] & 0x03FF;
    MemoriaCircular = Bit(EstadoMemoria, 0);
    MemoriaVirou = Bit(EstadoMemoria, 1);
    Palavra15 = Limita(p[15], 16383);
    FatorEscala = p[16] == 0 ? 1 : p[16];
    Palavra17 = p[17];
    Palavra18 = p[18];
    Unidade = LeTexto(p, kPalavraUnidade, kCaracteresUnidade);
    Titulo = LeTexto(p, kPalavraTitulo, kCaracteresTitulo);
    CasasDecimais = static_cast<uint8_t>(Limita(p[31] & 0x0F, 7));
}

std::array<uint16_t, 32> TDatalogger::CodificaConfiguracao() const {
    // Each field is kept to its own bits, so that an out-of-range value set by a caller
    // cannot spill into its neighbours.
    std::array<uint16_t, 32> p{};
    p[0] = static_cast<uint16_t>((TipoSensor1 & 0x3F) << 10 | (TipoSensor2 & 0x3F) << 4 |
                                 (ReservadoPalavra0 & 0x0F));
    p[1] = static_cast<uint16_t>((Modelo & 0x3F) << 10 | (VersaoFirmware & 0x03FF));
    PoeDupla(p, 2, NumeroSerie);
    PoeDupla(p, 4, DataInicio);
    p[6] = Intervalo;
    PoeDupla(p, 7, ValorFinal);
    p[9] = 0x0001;
    p[10] = static_cast<uint16_t>((ModoInicio & 0x0F) | (ModoFinal & 0x0F) << 4 |
                                  (FlagModo ? 0x0100 : 0));
    p[11] = Alarme(AlarmeSuperior, AlarmeSuperiorAtivo, AlarmeSuperiorBit15);
    p[12] = Alarme(AlarmeInferior, AlarmeInferiorAtivo, AlarmeInferiorBit15);
    p[13] = static_cast<uint16_t>((Palavra13 & 0x03FF) | (Palavra13Bit15 ? 0x8000 : 0));
    p[14] = EstadoMemoria & 0x03FF;
    p[15] = Palavra15;
    p[16] = FatorEscala;
    p[17] = Palavra17;
    p[18] = Palavra18;
    PoeTexto(p, kPalavraUnidade, kCaracteresUnidade, Unidade);
    PoeTexto(p, kPalavraTitulo, kCaracteresTitulo, Titulo);
    p[31] = CasasDecimais;
    return p;
}

}  // namespace dativa
