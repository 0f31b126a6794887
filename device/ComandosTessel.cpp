// The ten logger commands. A request is the logger address (most significant byte first), the
// command letter, three parameter bytes and, for the writes, data words high byte first; the
// library appends the CRC.
#include "Logger.h"

namespace dativa {

namespace {

// Word counts the logger accepts: 0 and anything above the maximum ask for the maximum.
uint8_t Limita(uint8_t n, uint8_t maximo) {
    return n == 0 || n > maximo ? maximo : n;
}

uint8_t Alto(uint16_t w) {
    return static_cast<uint8_t>(w >> 8);
}
uint8_t Baixo(uint16_t w) {
    return static_cast<uint8_t>(w & 0xFF);
}

}  // namespace

uint8_t TDatalogger::EnviaComando(uint32_t DevAdd, uint8_t codigo, uint8_t p5, uint8_t p6,
                                  uint8_t p7, const uint16_t* dados, uint8_t n) {
    // While an operation waits, the frame buffer holds its request: it is asked for again
    // from there and its answer checked against it.
    if (aguardando_) return COMLINKA_ERRO_EXECUCAO;
    uint8_t* q = QuadroComando.data();
    for (int i = 0; i < 4; ++i)
        q[i] = static_cast<uint8_t>(DevAdd >> (24 - 8 * i));
    q[4] = codigo;
    q[5] = p5;
    q[6] = p6;
    q[7] = p7;
    for (uint8_t i = 0; i < n; ++i) {
        q[8 + 2 * i] = Alto(dados[i]);
        q[9 + 2 * i] = Baixo(dados[i]);
    }
    return Envia(static_cast<uint16_t>(8 + 2 * n));
}

uint8_t TDatalogger::bReadE2PROMStatus(uint32_t DevAdd, uint16_t MemAdd) {
    return EnviaComando(DevAdd, 'I', Alto(MemAdd), Baixo(MemAdd), 0);
}

uint8_t TDatalogger::bReadExtE2PROM(uint32_t DevAdd, uint16_t MemAdd, uint8_t NrWords) {
    return EnviaComando(DevAdd, 'J', Alto(MemAdd), Baixo(MemAdd), Limita(NrWords, 250));
}

uint8_t TDatalogger::bReadRAM(uint32_t DevAdd, uint8_t LowAdd, uint8_t NrWords) {
    return EnviaComando(DevAdd, 'R', 0, LowAdd, Limita(NrWords, 16));
}

uint8_t TDatalogger::bWriteRAM(uint32_t DevAdd, uint8_t LowAdd, uint16_t Value) {
    return EnviaComando(DevAdd, 'S', 0, LowAdd, 1, &Value, 1);
}

uint8_t TDatalogger::bReadIntE2PROM(uint32_t DevAdd, uint16_t MemAdd, uint8_t NrWords) {
    return EnviaComando(DevAdd, 'P', Alto(MemAdd), Baixo(MemAdd), Limita(NrWords, 16));
}

uint8_t TDatalogger::bWriteIntE2PROM(uint32_t DevAdd, uint16_t MemAdd, uint8_t NrWords,
                                     const TWordVector& Val) {
    const uint8_t n = Limita(NrWords, 16);
    return EnviaComando(DevAdd, 'Q', Alto(MemAdd), Baixo(MemAdd), n, Val.data(), n);
}

uint8_t TDatalogger::bWriteBitRAM(uint32_t DevAdd, uint8_t LowAdd, uint8_t BitPos, bool BitVal) {
    const uint16_t valor = BitVal ? 1 : 0;
    return EnviaComando(DevAdd, 'B', LowAdd, BitPos, 1, &valor, 1);
}

uint8_t TDatalogger::bDiscovery(uint32_t DevAdd, uint8_t SlotNum) {
    return EnviaComando(DevAdd, 'D', 0, SlotNum, 0);
}

uint8_t TDatalogger::bConnect(uint32_t DevAdd, uint8_t BaudRate) {
    return EnviaComando(DevAdd, 'C', 0, BaudRate & 0x3E, 0);
}

uint8_t TDatalogger::bPolling(uint32_t DevAdd) {
    return EnviaComando(DevAdd, 'E', 0, 0, 0);
}

}  // namespace dativa
