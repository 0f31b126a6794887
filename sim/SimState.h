// Everything a simulated logger is: what it keeps in its memories, how it acquires, how it
// behaves on the line and which faults it plays. The state file holds exactly this.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Waveform.h"

namespace tessel {

enum class Phase {
    Idle,     // never armed, or armed with a zero interval
    Waiting,  // armed; waits for its start date, or for a start that never comes (modes 2, 4)
    Running,  // taking samples
    Ended,    // an end condition was reached; only arming starts again
};

// The acquisition as the logger armed it: the configuration words are copied at arming, so
// editing the configuration changes nothing until the next arming.
struct Acquisition {
    Phase phase = Phase::Idle;
    uint16_t interval = 60;   // seconds between samples (config word 6)
    uint8_t startMode = 1;    // config word 10 bits 3-0
    uint8_t endMode = 1;      // config word 10 bits 7-4
    uint32_t startDate = 0;   // config words 4-5
    uint32_t endValue = 0;    // config words 7-8
    int64_t nextSample = 0;   // logger time of the next sample due
    int64_t lastSample = -1;  // logger time of the last sample written; -1 none since arming
    uint32_t taken = 0;       // samples taken since arming
    uint32_t sinceMark = 0;   // samples written since the last time mark
    bool needMark =
        false;  // the next sample must carry a time mark (after a pause or clock change)
};

// External E2PROM with the acquisition word stream.
struct Memory {
    std::vector<uint16_t> words = std::vector<uint16_t>(16384, 0xFFFF);
    uint32_t writePos = 0;  // where the next word goes; in a circular memory, the end mark's index
    bool circular = false;  // config word 14 bit 0
    bool wrapped = false;   // config word 14 bit 1, RAM 0x64 bit 4
};

struct LinkSettings {
    int discoverySlot = 0;  // 0..5
    int maxSpeedBit = 5;    // 1 = 9600 ... 5 = 115200
    int turnaroundMs = 2;   // pause between the end of a request and the first answer byte
    int idleMs = 11000;     // back to sleep this long after the last frame or answer
    // How the answers that carry no data the program reads are shaped. Mixed: 'D' with its
    // three parameter bytes (10 bytes), 'C' with the chosen speed (8), the writes and 'E' bare
    // (7). Short: 'D' bare too. Long: all of them with three bytes (10).
    enum class Confirm { Mixed, Short, Long } confirm = Confirm::Mixed;
    // What the unit and title are padded with in 'P' answers: as stored, blanks or NULs.
    enum class Padding { Stored, Blank, Nul } textPadding = Padding::Stored;
};

struct FaultSettings {
    uint32_t silent = 0;                // ignore the next N frames (they are not carried out)
    uint32_t badCrc = 0;                // answer the next N frames with a wrong CRC
    uint32_t garbage = 0;               // answer the next N frames with random bytes
    uint32_t lateMs = 0;                // answer this much later than usual
    int64_t lateFrames = -1;            // ... for this many frames; -1 for all of them
    uint32_t lateRandomMs = 0;          // every answer up to this much later, at random
    uint32_t hangupAfter = 0;           // drop the line after this many answered frames; 0 never
    uint32_t replugAfter = 0;           // the terminal goes away after this many; 0 never
    uint32_t replugMs = 0;              // ... and comes back this much later, same link name
    std::string commands = "IJRSPQBE";  // the command letters the faults apply to
    uint32_t seed = 1;                  // of the garbage generator
};

struct SimState {
    uint32_t address = 1234567;
    uint32_t clock = 0;      // logger time at the moment the state was taken
    double speedup = 1;      // logger seconds per real second
    uint32_t markEvery = 0;  // write a time mark every N samples; 0 never
    std::array<uint16_t, 32> e2prom{};
    std::array<uint8_t, 256> ram{};  // plain RAM; the mapped locations are computed, not kept
    bool stop = false;               // RAM 0x64 bit 2
    Waveform channel1;
    Waveform channel2{0, 0, 86400, 0};
    Acquisition acquisition;
    Memory memory;
    LinkSettings link;
    FaultSettings faults;
};

// The words the state file and the command line use for the answer shapes, and back; nothing
// for a word that names none.
const char* confirmName(LinkSettings::Confirm c);
std::optional<LinkSettings::Confirm> confirmNamed(const std::string& name);
const char* paddingName(LinkSettings::Padding p);
std::optional<LinkSettings::Padding> paddingNamed(const std::string& name);

// The loggers a new state file can start with, by model number.
inline constexpr int kModelAquaval = 1;  // a flow meter: l/h or m³/h, a listed interval
inline constexpr int kModelCounter = 2;  // any unit, factor and decimal places

// A realistic logger acquiring since `clock` into a linear memory, each reading plausibly what
// its model's configuration dialog shows: the Counter (the default) a temperature around 25 °C
// every minute, the Aquaval a water flow around 12 m³/h every 15 minutes.
SimState defaultState(uint32_t clock, int model = kModelCounter);

}  // namespace tessel
