/*
 * Builds the default simulated logger and maps the answer-shape enums to and from their names.
 * defaultState fills the configuration words so they agree with the acquisition it starts at once
 * and with the waveform on channel 1.
 */
#include "SimState.h"

#include <string>

namespace tessel {

namespace {

// Pads or cuts the text to chars bytes with blanks, then packs two characters per word, the first
// in the high byte. 16 characters fill words 23-30.
void putText(std::array<uint16_t, 32>& w, int firstWord, const std::string& cp1252, int chars) {
    std::string bytes = cp1252;
    bytes.resize(static_cast<std::size_t>(chars), ' ');
    for (int i = 0; i < chars / 2; ++i)
        w[firstWord + i] = static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i]) << 8 |
                                                 static_cast<uint8_t>(bytes[2 * i + 1]));
}

constexpr const char* kConfirmNames[] = {"mixed", "short", "long"};
constexpr const char* kPaddingNames[] = {"stored", "blank", "nul"};

// A name's index in its table is the enumerator's value, so each table must list names in the
// enum's declaration order.
template <typename E, std::size_t N>
std::optional<E> named(const char* const (&names)[N], const std::string& name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

const char* confirmName(LinkSettings::Confirm c) {
    return kConfirmNames[static_cast<int>(c)];
}
std::optional<LinkSettings::Confirm> confirmNamed(const std::string& name) {
    return named<LinkSettings::Confirm>(kConfirmNames, name);
}
const char* paddingName(LinkSettings::Padding p) {
    return kPaddingNames[static_cast<int>(p)];
}
std::optional<LinkSettings::Padding> paddingNamed(const std::string& name) {
    return named<LinkSettings::Padding>(kPaddingNames, name);
}

SimState defaultState(uint32_t clock, int model) {
    SimState s;
    s.clock = clock;
    auto& w = s.e2prom;
    const bool aquaval = model == kModelAquaval;
    // The model number sits from bit 10 up and 100 below it. For the Counter this gives 2 << 10 |
    // 100 = 2148.
    w[1] = static_cast<uint16_t>((aquaval ? kModelAquaval : kModelCounter) << 10 | 100);  // 1.00
    // The address and the clock are each split into a high and a low word.
    w[2] = static_cast<uint16_t>(s.address >> 16);
    w[3] = static_cast<uint16_t>(s.address & 0xFFFF);
    w[4] = static_cast<uint16_t>(clock >> 16);
    w[5] = static_cast<uint16_t>(clock & 0xFFFF);
    const uint16_t interval = aquaval ? 900 : 60;
    w[6] = interval;
    w[9] = 0x0001;
    w[10] = 0x0011;  // start immediately, stop when the memory is full
    putText(w, 23, "Tessel simulado", 16);
    if (aquaval) {
        // Pulses per 15 minutes; the dialog derives factor 4 and one decimal for m³/h, so a raw
        // 30 reads 12.0 m³/h.
        w[0] = 2 << 10;  // dry contact: the water meter's reed switch
        w[16] = 4;
        w[31] = 1;
        putText(w, 19, "m\xB3/h", 8);  // Windows-1252
        s.channel1 = Waveform{30, 12, 86400, 3};
    } else {
        // Hundredths of a degree: a raw 2500 reads 25.00 °C, a day's swing of 5 °C.
        w[16] = 1;
        w[31] = 2;
        putText(w, 19,
                "\xB0"
                "C",
                8);
        s.channel1 = Waveform{2500, 500, 86400, 5};
    }

    // Mirrors word 6 and word 10 (0x0011, start mode 1 and end mode 1), with the start date and
    // the first sample both at clock, so sampling begins at once.
    s.acquisition.phase = Phase::Running;
    s.acquisition.interval = interval;
    s.acquisition.startMode = 1;
    s.acquisition.endMode = 1;
    s.acquisition.startDate = clock;
    s.acquisition.nextSample = clock;
    return s;
}

}  // namespace tessel
