/*
 * Converts a SimState to and from the JSON state file. toJson writes every field: the
 * configuration words with the memory bits merged in, the RAM as hex, the memory without its
 * erased tail, and a decoded view. fromJson starts from defaultState at the file's clock and
 * rejects unknown keys. It range-checks each field through JsonFields, derives the acquisition
 * from the configuration words before laying any acquisition section over it, and rebuilds the
 * memory. loadState and saveState add the file handling and put the path in front of each error.
 */
#include "StateFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "ConfigFields.h"
#include "JsonFields.h"
#include "LoggerTime.h"

namespace tessel {
namespace {

using nlohmann::json;

// The same names are written by toJson and matched by readAcquisition, so any change here changes
// which files load. A value outside the four cases is written as "idle".
const char* phaseName(Phase p) {
    switch (p) {
        case Phase::Idle:
            return "idle";
        case Phase::Waiting:
            return "waiting";
        case Phase::Running:
            return "running";
        case Phase::Ended:
            return "ended";
    }
    return "idle";
}

// The configuration words with the memory state's bits 0-1 (circular, wrapped) as the memory has
// them.
std::array<uint16_t, 32> configWords(const SimState& s) {
    std::array<uint16_t, 32> w = s.e2prom;
    // Only bits 0 and 1 of word 14 change. For example, word 0x0030 with circular set and wrapped
    // clear becomes 0x0031.
    w[14] = static_cast<uint16_t>((w[14] & ~3u) | (s.memory.circular ? 1 : 0) |
                                  (s.memory.wrapped ? 2 : 0));
    return w;
}

// fromJson accepts a "decoded" key and never reads it, so this view is written only for people
// reading the file.
json decoded(const SimState& s) {
    json d = decodeConfig(configWords(s));
    d["clock_text"] = formatLoggerTime(s.clock);
    return d;
}

// An absent section leaves the waveform's values unchanged, and so does each absent field within a
// section.
void readWaveform(const JsonFields& top, const char* key, Waveform& w) {
    const json* j = top.find(key);
    if (!j) return;
    const JsonFields f(*j, key);
    f.onlyKnown({"base", "amplitude", "period_s", "noise"});
    f.number("base", w.base, -1e6, 1e6);
    f.number("amplitude", w.amplitude, -1e6, 1e6);
    f.number("period_s", w.periodS, -1e12, 1e12);
    f.number("noise", w.noise, -1e6, 1e6);
}

// Two uppercase digits per byte, high nibble first, 512 characters in all; the byte 0x3C becomes
// "3C".
std::string ramHex(const std::array<uint8_t, 256>& ram) {
    static const char* digits = "0123456789ABCDEF";
    std::string t;
    for (const uint8_t b : ram) {
        t += digits[b >> 4];
        t += digits[b & 15];
    }
    return t;
}

// Either case is accepted. A wrong length or any other character throws, naming "ram". For
// example, "a7" gives 10*16+7 = 167.
void readRamHex(const std::string& t, std::array<uint8_t, 256>& ram) {
    if (t.size() != 512) JsonFields::fail("ram", "must be 512 hexadecimal digits (256 bytes)");
    for (std::size_t i = 0; i < 256; ++i) {
        unsigned v = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = t[2 * i + static_cast<std::size_t>(k)];
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
            if (d < 0) JsonFields::fail("ram", "must be 512 hexadecimal digits (256 bytes)");
            v = v * 16 + static_cast<unsigned>(d);
        }
        ram[i] = static_cast<uint8_t>(v);
    }
}

void readAcquisition(const json& j, Acquisition& a) {
    const JsonFields f(j, "acquisition");
    f.onlyKnown({"phase", "interval", "start_mode", "end_mode", "start_date", "end_value",
                 "next_sample", "last_sample", "taken", "since_mark", "need_mark"});
    // The phase must be one of the four strings phaseName returns; a non-string is compared as an
    // empty name and fails.
    if (const json* p = f.find("phase")) {
        const std::string name = p->is_string() ? p->get<std::string>() : "";
        bool found = false;
        for (Phase ph : {Phase::Idle, Phase::Waiting, Phase::Running, Phase::Ended}) {
            if (name == phaseName(ph)) {
                a.phase = ph;
                found = true;
            }
        }
        if (!found)
            JsonFields::fail("acquisition.phase",
                             "must be \"idle\", \"waiting\", \"running\" or \"ended\"");
    }
    // Only the fields given are overwritten, so the values derived from the configuration words
    // remain for the rest.
    f.integer("interval", a.interval, 0, 0xFFFF);
    f.integer("start_mode", a.startMode, 0, 15);
    f.integer("end_mode", a.endMode, 0, 15);
    f.integer("start_date", a.startDate, 0, UINT32_MAX);
    f.integer("end_value", a.endValue, 0, UINT32_MAX);
    f.integer("next_sample", a.nextSample, 0, int64_t{1} << 40);
    // last_sample accepts -1, and fromJson reads any negative value as having no history of
    // samples.
    f.integer("last_sample", a.lastSample, -1, int64_t{1} << 40);
    f.integer("taken", a.taken, 0, UINT32_MAX);
    f.integer("since_mark", a.sinceMark, 0, UINT32_MAX);
    f.boolean("need_mark", a.needMark);
}

void readFaults(const json& j, FaultSettings& s) {
    const JsonFields f(j, "faults");
    f.onlyKnown({"silent", "bad_crc", "garbage", "late_ms", "late_frames", "late_random_ms",
                 "hangup_after", "replug_after", "replug_ms", "commands", "seed"});
    f.integer("silent", s.silent, 0, UINT32_MAX);
    f.integer("bad_crc", s.badCrc, 0, UINT32_MAX);
    f.integer("garbage", s.garbage, 0, UINT32_MAX);
    f.integer("late_ms", s.lateMs, 0, 600000);
    f.integer("late_frames", s.lateFrames, -1, UINT32_MAX);
    f.integer("late_random_ms", s.lateRandomMs, 0, 600000);
    f.integer("hangup_after", s.hangupAfter, 0, UINT32_MAX);
    f.integer("replug_after", s.replugAfter, 0, UINT32_MAX);
    f.integer("replug_ms", s.replugMs, 0, 600000);
    f.text("commands", s.commands);
    f.integer("seed", s.seed, 0, UINT32_MAX);
}

}  // namespace

json toJson(const SimState& s) {
    json j;
    j["address"] = s.address;
    j["clock"] = s.clock;
    j["speedup"] = s.speedup;
    j["discovery_slot"] = s.link.discoverySlot;
    j["max_speed_bit"] = s.link.maxSpeedBit;
    j["turnaround_ms"] = s.link.turnaroundMs;
    j["idle_ms"] = s.link.idleMs;
    j["confirm"] = confirmName(s.link.confirm);
    j["text_padding"] = paddingName(s.link.textPadding);
    j["mark_every"] = s.markEvery;
    // The size is written separately because the data below may be shorter than the memory.
    j["memory_words"] = s.memory.words.size();
    for (const auto& [key, w] :
         {std::pair{"channel1", &s.channel1}, std::pair{"channel2", &s.channel2}})
        j[key] = {{"base", w->base},
                  {"amplitude", w->amplitude},
                  {"period_s", w->periodS},
                  {"noise", w->noise}};
    j["e2prom"] = configWords(s);
    j["ram"] = ramHex(s.ram);
    j["stop"] = s.stop;
    const Acquisition& a = s.acquisition;
    j["acquisition"] = {
        {"phase", phaseName(a.phase)}, {"interval", a.interval},      {"start_mode", a.startMode},
        {"end_mode", a.endMode},       {"start_date", a.startDate},   {"end_value", a.endValue},
        {"next_sample", a.nextSample}, {"last_sample", a.lastSample}, {"taken", a.taken},
        {"since_mark", a.sinceMark},   {"need_mark", a.needMark}};
    // Trailing 0xFFFF words are dropped, and fromJson refills the memory with 0xFFFF, so a reload
    // gives the same words. For example, 16384 words whose last non-erased word is index 99 are
    // written as 100 entries. Erased words before that point are kept.
    std::size_t used = s.memory.words.size();
    while (used > 0 && s.memory.words[used - 1] == 0xFFFF)
        --used;  // the erased tail is implied
    j["memory"] = {{"circular", s.memory.circular},
                   {"wrapped", s.memory.wrapped},
                   {"write_position", s.memory.writePos},
                   {"data", std::vector<uint16_t>(
                                s.memory.words.begin(),
                                s.memory.words.begin() + static_cast<std::ptrdiff_t>(used))}};
    const FaultSettings& f = s.faults;
    j["faults"] = {{"silent", f.silent},
                   {"bad_crc", f.badCrc},
                   {"garbage", f.garbage},
                   {"late_ms", f.lateMs},
                   {"late_frames", f.lateFrames},
                   {"late_random_ms", f.lateRandomMs},
                   {"hangup_after", f.hangupAfter},
                   {"replug_after", f.replugAfter},
                   {"replug_ms", f.replugMs},
                   {"commands", f.commands},
                   {"seed", f.seed}};
    j["decoded"] = decoded(s);
    return j;
}

SimState fromJson(const json& j, uint32_t clockNow) {
    const JsonFields top(j, "");
    top.onlyKnown({"address",       "clock",    "speedup",     "discovery_slot", "max_speed_bit",
                   "turnaround_ms", "idle_ms",  "confirm",     "text_padding",   "mark_every",
                   "memory_words",  "channel1", "channel2",    "e2prom",         "config",
                   "ram",           "stop",     "acquisition", "memory",         "faults",
                   "decoded"});
    // The clock is read first because defaultState is built from it; without one the file takes
    // clockNow.
    uint32_t clock = clockNow;
    top.integer("clock", clock, 0, UINT32_MAX);
    SimState s = defaultState(clock);

    top.integer("address", s.address, 0, UINT32_MAX);
    top.number("speedup", s.speedup, 1e-6, 1e9);
    top.integer("discovery_slot", s.link.discoverySlot, 0, 5);
    top.integer("max_speed_bit", s.link.maxSpeedBit, 1, 5);
    top.integer("turnaround_ms", s.link.turnaroundMs, 0, 60000);
    top.integer("idle_ms", s.link.idleMs, 0, 86400000);
    // The name must be a string that confirmNamed knows; a non-string is rejected with the same
    // message as an unknown name.
    if (const json* c = top.find("confirm")) {
        const auto v = c->is_string() ? confirmNamed(c->get<std::string>()) : std::nullopt;
        if (!v) JsonFields::fail("confirm", "must be \"mixed\", \"short\" or \"long\"");
        s.link.confirm = *v;
    }
    if (const json* p = top.find("text_padding")) {
        const auto v = p->is_string() ? paddingNamed(p->get<std::string>()) : std::nullopt;
        if (!v) JsonFields::fail("text_padding", "must be \"stored\", \"blank\" or \"nul\"");
        s.link.textPadding = *v;
    }
    top.integer("mark_every", s.markEvery, 0, 65535);
    readWaveform(top, "channel1", s.channel1);
    readWaveform(top, "channel2", s.channel2);

    // The array must hold exactly 32 words, each from 0 to 0xFFFF, and the error names the index
    // that fails.
    if (const json* e = top.find("e2prom")) {
        if (!e->is_array() || e->size() != 32)
            JsonFields::fail("e2prom", "must be an array of 32 words");
        for (std::size_t i = 0; i < 32; ++i)
            s.e2prom[i] = static_cast<uint16_t>(
                JsonFields::integerValue((*e)[i], "e2prom[" + std::to_string(i) + "]", 0, 0xFFFF));
    }
    // The config section is applied after the raw words, so it has the last word on the values it
    // sets.
    if (const json* c = top.find("config")) applyConfig(*c, s.e2prom);
    if (const json* r = top.find("ram")) {
        if (!r->is_string()) JsonFields::fail("ram", "must be 512 hexadecimal digits (256 bytes)");
        readRamHex(r->get<std::string>(), s.ram);
    }
    top.boolean("stop", s.stop);

    // Without its own section the acquisition is idle, so a memory given in the file stays as
    // given.
    const auto& w = s.e2prom;
    // Rebuilt from the configuration words: the interval is word 6, the start and end modes are
    // the low and next nibbles of word 10, and the start date and end value are words 4:5 and 7:8,
    // high word first. For example, w[10] = 0x35 gives start mode 5 and end mode 3, and w[4] = 1
    // with w[5] = 2 gives start date 0x00010002.
    Acquisition& a = s.acquisition;
    a = Acquisition{};
    a.interval = w[6];
    a.startMode = static_cast<uint8_t>(w[10] & 0x0F);
    a.endMode = static_cast<uint8_t>((w[10] >> 4) & 0x0F);
    a.startDate = static_cast<uint32_t>(w[4]) << 16 | w[5];
    a.endValue = static_cast<uint32_t>(w[7]) << 16 | w[8];
    a.nextSample = clock;
    if (const json* given = top.find("acquisition")) readAcquisition(*given, a);

    // 16384 words by default, 8 to 65536 allowed, and every word starts erased as 0xFFFF.
    uint32_t size = 16384;
    top.integer("memory_words", size, 8, 65536);
    Memory& m = s.memory;
    m.words.assign(size, 0xFFFF);
    m.writePos = 0;
    // The flags start from bits 0 and 1 of word 14, and the memory section may override them.
    m.circular = (w[14] & 1) != 0;
    m.wrapped = (w[14] & 2) != 0;
    if (const json* mj = top.find("memory")) {
        const JsonFields f(*mj, "memory");
        f.onlyKnown({"circular", "wrapped", "write_position", "data"});
        f.boolean("circular", m.circular);
        f.boolean("wrapped", m.wrapped);
        f.integer("write_position", m.writePos, 0, size);
        if (const json* d = f.find("data")) {
            // Data shorter than the memory leaves the remaining words erased; data longer than the
            // memory is rejected.
            if (!d->is_array() || d->size() > size)
                JsonFields::fail("memory.data", "must be an array of at most memory_words (" +
                                                    std::to_string(size) + ") words");
            for (std::size_t i = 0; i < d->size(); ++i)
                m.words[i] = static_cast<uint16_t>(JsonFields::integerValue(
                    (*d)[i], "memory.data[" + std::to_string(i) + "]", 0, 0xFFFF));
        }
    }
    // Acquiring on into a memory given without its history: the next sample cannot count on
    // continuing what is there, so it gets a time mark.
    const json* acq = top.find("acquisition");
    // The mark is forced only when something has been written, no last sample is known, and the
    // acquisition section did not set need_mark itself.
    if (m.writePos > 0 && a.lastSample < 0 && !(acq && acq->contains("need_mark")))
        a.needMark = true;
    // For a linear memory this rejects a write position equal to memory_words; with 8 words, 8 is
    // rejected and 7 passes.
    if (!m.circular && m.writePos > size - 1)
        JsonFields::fail("memory.write_position",
                         "of a linear memory must be below memory_words - 1");
    // w refers to s.e2prom, so word 14 keeps its other bits and takes the final flags, which keeps
    // the words and the memory in step.
    s.e2prom[14] =
        static_cast<uint16_t>((w[14] & ~3u) | (m.circular ? 1 : 0) | (m.wrapped ? 2 : 0));

    if (const json* fj = top.find("faults")) readFaults(*fj, s.faults);
    return s;
}

// Opening, parsing and field errors each become a StateError that names the path.
SimState loadState(const std::string& path, uint32_t clockNow) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw StateError("cannot read " + path + ": " + std::strerror(errno));
    json j;
    try {
        j = json::parse(in);
    } catch (const json::parse_error& e) {
        throw StateError(path + " is not valid JSON: " + e.what());
    }
    try {
        return fromJson(j, clockNow);
    } catch (const StateError& e) {
        throw StateError(path + ": " + e.what());
    }
}

// The new contents go to path + ".tmp" first and are renamed over the file, so the old file is
// replaced only by a complete write. On failure the temporary file is removed.
void saveState(const std::string& path, const SimState& s) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << toJson(s).dump(2) << '\n';
        // Flushed before the stream is checked, so write errors still held in the buffer are
        // caught.
        out.flush();
        if (!out) {
            const int err = errno;
            std::remove(temp.c_str());
            throw StateError("cannot write " + temp + ": " + std::strerror(err));
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        std::remove(temp.c_str());
        throw StateError("cannot replace " + path + ": " + std::strerror(err));
    }
}

}  // namespace tessel
