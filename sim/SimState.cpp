#include "SimState.h"

namespace tessel {

SimState defaultState(uint32_t clock) {
    SimState s;
    s.clock = clock;
    auto& w = s.e2prom;
    w[1] = (1 << 10) | 100;  // Aquaval, firmware 1.00
    w[2] = static_cast<uint16_t>(s.address >> 16);
    w[3] = static_cast<uint16_t>(s.address & 0xFFFF);
    w[4] = static_cast<uint16_t>(clock >> 16);
    w[5] = static_cast<uint16_t>(clock & 0xFFFF);
    w[6] = 60;
    w[9] = 0x0001;
    w[10] = 0x0011;  // start immediately, stop when the memory is full
    w[16] = 1;
    const uint8_t unit[8] = {0xB0, 'C', ' ', ' ', ' ', ' ', ' ', ' '};  // "°C" in Windows-1252
    const char* title = "Tessel simulado ";
    for (int i = 0; i < 4; ++i)
        w[19 + i] = static_cast<uint16_t>(unit[2 * i] << 8 | unit[2 * i + 1]);
    for (int i = 0; i < 8; ++i)
        w[23 + i] = static_cast<uint16_t>(static_cast<uint8_t>(title[2 * i]) << 8 |
                                          static_cast<uint8_t>(title[2 * i + 1]));
    w[31] = 2;

    s.acquisition.phase = Phase::Running;
    s.acquisition.interval = 60;
    s.acquisition.startMode = 1;
    s.acquisition.endMode = 1;
    s.acquisition.startDate = clock;
    s.acquisition.nextSample = clock;
    return s;
}

}  // namespace tessel
