/*
 * Models the logger behind the memory commands. The acquisition memory is moved out of the state
 * into mem_, and snapshot puts it back. Logger time is worked out from a base pair scaled by
 * speedup. Reads of special RAM addresses are computed from the state, and writes to the clock,
 * control and arm bytes call setClock, setStop or arm once all the bytes are applied. Sampling is
 * lazy: catchUp takes every sample that has fallen due before each command and at snapshot.
 */
#include "Logger.h"

#include <algorithm>
#include <cmath>

namespace tessel {
namespace {

// RAM locations (byte addresses).
constexpr unsigned kControl = 0x64;  // bit 2 stop acquisitions, bit 4 circular memory has wrapped
constexpr uint8_t kStopBit = 0x04;
constexpr uint8_t kWrappedBit = 0x10;
constexpr unsigned kClock = 0xA0;  // 0xA0-0xA3, logger time, high word first
constexpr unsigned kLive1 = 0xA8;  // 0xA8-0xA9
constexpr unsigned kLive2 = 0xAA;  // 0xAA-0xAB
constexpr unsigned kArm = 0xAE;    // bit 0: bit position 8 counted from 0xAD
constexpr unsigned kCount = 0xAF;  // 0xAF-0xB0, samples taken + 2 (0 before the first)
constexpr unsigned kSize = 0xBE;   // 0xBE-0xBF, memory size in words - 1

constexpr unsigned kStatusWord = 14;        // memory state in the configuration
constexpr unsigned kStatusDataWords = 250;  // at most 500 bytes of acquisitions in an 'I' answer

uint8_t highByte(uint16_t w) {
    return static_cast<uint8_t>(w >> 8);
}
uint8_t lowByte(uint16_t w) {
    return static_cast<uint8_t>(w & 0xFF);
}

}  // namespace

Logger::Logger(SimState state, int64_t nowMs)
    : s_(std::move(state)),
      mem_(std::move(s_.memory)),
      clockBaseMs_(static_cast<int64_t>(s_.clock) * 1000),
      monoBaseMs_(nowMs) {
    // Leaves s_ with an empty memory, so only mem_ holds the words until snapshot copies them
    // back.
    s_.memory.words.clear();  // mem_ keeps the memory from here on
}

bool Logger::knows(uint8_t command) {
    switch (command) {
        case 'I':
        case 'J':
        case 'R':
        case 'S':
        case 'P':
        case 'Q':
        case 'B':
        case 'E':
            return true;
        default:
            return false;
    }
}

bool Logger::writes(uint8_t command) {
    return command == 'S' || command == 'Q' || command == 'B';
}

int64_t Logger::clockAt(int64_t nowMs) const {
    // For example, speedup 60 and 2000 ms elapsed add 120000 ms, which is 120 logger seconds;
    // times before zero read as 0.
    const auto elapsed = static_cast<double>(nowMs - monoBaseMs_) * s_.speedup;
    const int64_t ms = clockBaseMs_ + static_cast<int64_t>(std::floor(elapsed));
    return ms >= 0 ? ms / 1000 : 0;
}

std::optional<Bytes> Logger::execute(const Bytes& f, int64_t nowMs) {
    // The command letter is byte 4, after the four address bytes. Samples are caught up first, so
    // every command sees memory and counters as of now.
    if (f.size() < 10 || !knows(f[4])) return std::nullopt;
    catchUp(nowMs);
    const uint8_t command = f[4];
    Bytes data;
    switch (command) {
        case 'I':
            data = statusAnswer(getWord(&f[5]));
            break;
        case 'J': {
            const uint16_t from = getWord(&f[5]);
            for (unsigned i = 0; i < f[7]; ++i)
                putWord(data, mem_.word(from + i));
            break;
        }
        case 'R':
            // f[7] counts words, so 2 * f[7] bytes are read from byte address f[6]; addresses past
            // 0xFF read 0.
            for (unsigned i = 0; i < 2u * f[7]; ++i)
                data.push_back(readRam(f[6] + i, nowMs));
            break;
        case 'P': {
            const uint16_t from = getWord(&f[5]);
            for (unsigned i = 0; i < f[7]; ++i)
                putWord(data, readConfig(from + i));
            break;
        }
        case 'S': {
            const uint16_t value = getWord(&f[8]);
            // The word goes to bytes f[6] and f[6] + 1, high byte first, so an 'S' at kClock sets
            // only the clock's high 16 bits.
            const RamWrite w[2] = {{f[6], highByte(value), 0xFF},
                                   {f[6] + 1u, lowByte(value), 0xFF}};
            writeRam(w, 2, nowMs);
            break;
        }
        case 'Q': {
            const uint16_t from = getWord(&f[5]);
            // Never writes more words than the frame actually carries, whatever f[7] says.
            const std::size_t n = std::min<std::size_t>(f[7], (f.size() - 10) / 2);
            for (std::size_t i = 0; i < n; ++i)
                writeConfig(from + static_cast<unsigned>(i), getWord(&f[8 + 2 * i]));
            break;
        }
        case 'B': {
            // Bit (BitPos mod 8) of byte LowAdd + BitPos div 8.
            const unsigned bit = f[6] % 8;
            const bool value = getWord(&f[8]) != 0;
            const RamWrite w{f[5] + f[6] / 8u, static_cast<uint8_t>(value ? 1u << bit : 0),
                             static_cast<uint8_t>(1u << bit)};
            writeRam(&w, 1, nowMs);
            break;
        }
        case 'E':
            break;
    }
    return makeFrame(s_.address, command, data);
}

Bytes Logger::statusAnswer(uint16_t from) const {
    Bytes data;
    putWord(data, readConfig(kStatusWord));
    // The answer is the memory state word, the write position capped at 0xFFFF, then up to 250
    // memory words from `from`.
    putWord(data, static_cast<uint16_t>(std::min<uint32_t>(mem_.writePos(), 0xFFFF)));
    unsigned words = kStatusDataWords;
    if (!mem_.circular() && !mem_.wrapped()) {
        // A linear memory sends only what has been written, from `from` on.
        const int64_t written = static_cast<int64_t>(mem_.writePos()) - from;
        // For example, with writePos 100, from 40 sends 60 words and from 120 sends none.
        words = static_cast<unsigned>(std::clamp<int64_t>(written, 0, kStatusDataWords));
    }
    for (unsigned i = 0; i < words; ++i)
        putWord(data, mem_.word(from + i));
    return data;
}

uint16_t Logger::readConfig(unsigned word) const {
    // Words past the configuration read 0xFFFF; bits 0 and 1 of the memory state word always show
    // the memory's live mode.
    if (word >= s_.e2prom.size()) return 0xFFFF;
    if (word != kStatusWord) return s_.e2prom[word];
    return static_cast<uint16_t>((s_.e2prom[word] & ~3u) | (mem_.circular() ? 1 : 0) |
                                 (mem_.wrapped() ? 2 : 0));
}

void Logger::writeConfig(unsigned word, uint16_t value) {
    // Writes past the configuration are dropped without an error.
    if (word >= s_.e2prom.size()) return;
    // Bits 0-1 of the memory state (circular, wrapped) are the logger's own.
    s_.e2prom[word] = word == kStatusWord ? static_cast<uint16_t>(value & ~3u) : value;
}

uint8_t Logger::readRam(unsigned address, int64_t nowMs) const {
    if (address > 0xFF) return 0;
    const auto clock = static_cast<uint32_t>(clockAt(nowMs));
    const uint32_t taken = s_.acquisition.taken;
    // For example, 5 samples taken read as 7; the cap keeps the value within 16 bits.
    const auto count =
        static_cast<uint16_t>(taken == 0 ? 0 : std::min<uint32_t>(taken, 0xFFFD) + 2);
    switch (address) {
        case kControl:
            return static_cast<uint8_t>((s_.ram[address] & ~(kStopBit | kWrappedBit)) |
                                        (s_.stop ? kStopBit : 0) |
                                        (mem_.wrapped() ? kWrappedBit : 0));
        case kClock:
        case kClock + 1:
        case kClock + 2:
        case kClock + 3:
            // 0xA0 yields bits 24 to 31 and 0xA3 yields bits 0 to 7.
            return static_cast<uint8_t>(clock >> (8 * (kClock + 3 - address)));
        case kLive1:
            return highByte(s_.channel1.rawAt(clockAt(nowMs)));
        case kLive1 + 1:
            return lowByte(s_.channel1.rawAt(clockAt(nowMs)));
        case kLive2:
            return highByte(s_.channel2.rawAt(clockAt(nowMs)));
        case kLive2 + 1:
            return lowByte(s_.channel2.rawAt(clockAt(nowMs)));
        case kArm:
            // The arm bit always reads 0; it only triggers arm() when written.
            return static_cast<uint8_t>(s_.ram[address] & 0xFE);
        case kCount:
            return highByte(count);
        case kCount + 1:
            return lowByte(count);
        case kSize:
            return highByte(static_cast<uint16_t>(mem_.size() - 1));
        case kSize + 1:
            return lowByte(static_cast<uint16_t>(mem_.size() - 1));
        default:
            return s_.ram[address];
    }
}

// All bytes are applied before any side effect, so both bytes of one 'S' to the clock make a
// single setClock. The order clock, stop, arm means arming sees the new clock.
void Logger::writeRam(const RamWrite* writes, int count, int64_t nowMs) {
    auto clock = static_cast<uint32_t>(clockAt(nowMs));
    bool clockWritten = false;
    std::optional<bool> stop;
    bool armNow = false;
    for (int i = 0; i < count; ++i) {
        const auto [address, value, mask] = writes[i];
        if (address > 0xFF) continue;
        uint8_t keep = mask;  // bits that go to plain RAM
        if (address >= kClock && address <= kClock + 3) {
            const unsigned shift = 8 * (kClock + 3 - address);
            const uint32_t bits = static_cast<uint32_t>(mask) << shift;
            // For example, mask 0xFF at 0xA1 replaces clock bits 16 to 23 and keeps the rest.
            clock = (clock & ~bits) | ((static_cast<uint32_t>(value) << shift) & bits);
            clockWritten = true;
            keep = 0;
        } else if (address == kControl) {
            if (mask & kStopBit) stop = (value & kStopBit) != 0;
            // The stop bit goes to s_.stop rather than RAM, and the wrapped bit cannot be written.
            keep = static_cast<uint8_t>(mask & ~(kStopBit | kWrappedBit));
        } else if (address == kArm) {
            armNow = (mask & 1) && (value & 1);
            keep = static_cast<uint8_t>(mask & 0xFE);
        } else if (address == kLive1 || address == kLive1 + 1 || address == kLive2 ||
                   address == kLive2 + 1 || address == kCount || address == kCount + 1 ||
                   address == kSize || address == kSize + 1) {
            keep = 0;  // computed by the logger; writes have no effect
        }
        s_.ram[address] = static_cast<uint8_t>((s_.ram[address] & ~keep) | (value & keep));
    }
    if (clockWritten) setClock(clock, nowMs);
    if (stop) setStop(*stop, nowMs);
    if (armNow) arm(nowMs);
}

void Logger::setClock(uint32_t seconds, int64_t nowMs) {
    const auto before = static_cast<uint32_t>(clockAt(nowMs));
    clockBaseMs_ = static_cast<int64_t>(seconds) * 1000;
    monoBaseMs_ = nowMs;
    const int64_t delta = static_cast<int64_t>(seconds) - before;
    if (delta == 0) return;
    Acquisition& a = s_.acquisition;
    // A running logger keeps its sampling interval in elapsed time, so nextSample moves by the
    // same delta as the clock.
    if (a.phase == Phase::Running) {
        // The sampling rhythm goes on in elapsed time; the times after the change need a mark.
        a.nextSample += delta;
        if (!mem_.empty()) a.needMark = true;
    } else if (a.phase == Phase::Waiting && a.startMode == 8 && !s_.stop &&
               seconds >= a.startDate) {
        // Set past its start date, the logger starts now rather than fill the skipped time.
        a.phase = Phase::Running;
        a.nextSample = seconds;
    }
}

void Logger::setStop(bool stop, int64_t nowMs) {
    if (stop == s_.stop) return;
    s_.stop = stop;
    if (stop) return;
    Acquisition& a = s_.acquisition;
    // While stopped, catchUp takes nothing; on resume, nextSample moves forward to the first slot
    // not before now.
    const int64_t t = clockAt(nowMs);
    if (a.phase == Phase::Running && a.interval != 0) {
        // Resume on the old rhythm; the samples missed while stopped leave a gap, dated by a mark.
        if (a.nextSample < t) {
            // For example, interval 10, nextSample 100 and t 125 give 3 missed samples, so the
            // next sample is at 130.
            const int64_t missed = (t - a.nextSample + a.interval - 1) / a.interval;
            a.nextSample += missed * a.interval;
            if (!mem_.empty()) a.needMark = true;
        }
    } else if (a.phase == Phase::Waiting && a.startMode == 8 && t >= a.startDate) {
        a.phase = Phase::Running;
        a.nextSample = t;
    }
}

// Rebuilds the acquisition from the configuration: interval from word 6, start and end modes from
// the low two nibbles of word 10, start date from words 4 to 5 and end value from words 7 to 8.
// End mode 2 erases the memory as circular; clearing stop and the acquisition count starts a fresh
// run.
void Logger::arm(int64_t nowMs) {
    const auto& w = s_.e2prom;
    Acquisition a;
    a.interval = w[6];
    a.startMode = static_cast<uint8_t>(w[10] & 0x0F);
    a.endMode = static_cast<uint8_t>((w[10] >> 4) & 0x0F);
    a.startDate = static_cast<uint32_t>(w[4]) << 16 | w[5];
    a.endValue = static_cast<uint32_t>(w[7]) << 16 | w[8];
    mem_.erase(a.endMode == 2);
    s_.stop = false;
    const int64_t t = clockAt(nowMs);
    // Interval 0 means idle; the Waiting checks in this class test start mode 8 only.
    if (a.interval == 0) {
        a.phase = Phase::Idle;
    } else if (a.startMode == 1 || (a.startMode == 8 && t >= a.startDate)) {
        // A start date already past starts the logger at once.
        a.phase = Phase::Running;
        a.nextSample = t;
    } else {
        a.phase = Phase::Waiting;
    }
    s_.acquisition = a;
    // A logger that starts at once takes its first sample here.
    catchUp(nowMs);
}

void Logger::catchUp(int64_t nowMs) {
    Acquisition& a = s_.acquisition;
    if (s_.stop || a.interval == 0) return;
    const int64_t t = clockAt(nowMs);
    // Unlike setClock and setStop, which start now, this path starts at startDate and so fills the
    // time since.
    if (a.phase == Phase::Waiting && a.startMode == 8 && t >= a.startDate) {
        a.phase = Phase::Running;
        a.nextSample = a.startDate;
    }
    if (a.phase != Phase::Running) return;

    // End mode 4 ends after a count held in the low 16 bits of the end value; end mode 8 ends at
    // the date in the end value.
    const uint32_t countLimit = a.endValue & 0xFFFF;
    auto ended = [&] {
        return (a.endMode == 4 && a.taken >= countLimit) ||
               (a.endMode == 8 && a.nextSample >= static_cast<int64_t>(a.endValue));
    };
    if (ended()) {
        a.phase = Phase::Ended;
        return;
    }
    if (t < a.nextSample) return;
    // For example, t 125, nextSample 100 and interval 10 give 3 due samples at 100, 110 and 120.
    uint64_t due = static_cast<uint64_t>((t - a.nextSample) / a.interval) + 1;
    // ended() was false above, so taken < countLimit and this cannot underflow.
    if (a.endMode == 4) due = std::min<uint64_t>(due, countLimit - a.taken);
    if (a.endMode == 8) {
        const int64_t before = static_cast<int64_t>(a.endValue) - a.nextSample;
        // This counts only the sample slots before the end date: end 125, next 100 and interval 10
        // give 3.
        due =
            std::min<uint64_t>(due, static_cast<uint64_t>((before + a.interval - 1) / a.interval));
    }

    const uint64_t lap = mem_.lapSamples();
    while (due > 0) {
        if (mem_.circular() && !mem_.empty() && due > 3 * lap) {
            // Only the last laps of a long run survive in the ring: skip whole laps, which
            // leaves the ring where it was, and write at least two laps after them.
            const uint64_t skip = (due - 2 * lap) / lap * lap;
            a.taken = static_cast<uint32_t>(std::min<uint64_t>(a.taken + skip, UINT32_MAX));
            a.nextSample += static_cast<int64_t>(skip) * a.interval;
            if (a.lastSample >= 0) a.lastSample += static_cast<int64_t>(skip) * a.interval;
            if (s_.markEvery != 0)
                a.sinceMark = static_cast<uint32_t>((a.sinceMark + skip) % s_.markEvery);
            mem_.skipLaps();
            due -= skip;
        }
        if (!takeSample()) {
            a.phase = Phase::Ended;  // a linear memory is full
            return;
        }
        --due;
    }
    if (ended()) a.phase = Phase::Ended;
}

bool Logger::takeSample() {
    Acquisition& a = s_.acquisition;
    const bool first = mem_.empty();
    // Marks never go on the first sample: one is forced after a clock change or resume, or after
    // markEvery samples.
    const bool mark = !first && (a.needMark || (s_.markEvery != 0 && a.sinceMark >= s_.markEvery));
    const uint16_t raw = s_.channel1.rawAt(a.nextSample);
    // This is the time the sample would carry on an unbroken interval, or its own time when it is
    // the first.
    const int64_t continuation = a.lastSample < 0 ? a.nextSample : a.lastSample + a.interval;
    if (!mem_.writeSample(static_cast<uint32_t>(a.nextSample), raw, mark,
                          static_cast<uint32_t>(continuation)))
        return false;
    a.lastSample = a.nextSample;
    a.sinceMark = first || mark ? 1 : a.sinceMark + 1;
    a.needMark = false;
    // taken saturates instead of wrapping.
    if (a.taken != UINT32_MAX) ++a.taken;
    a.nextSample += a.interval;
    return true;
}

// Samples are caught up first, and the copy gets the current clock, the live memory state bits and
// the memory words.
SimState Logger::snapshot(int64_t nowMs) {
    catchUp(nowMs);
    SimState s = s_;
    s.clock = static_cast<uint32_t>(clockAt(nowMs));
    s.e2prom[kStatusWord] = readConfig(kStatusWord);
    s.memory = mem_.state();
    return s;
}

}  // namespace tessel
