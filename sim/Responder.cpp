/*
 * Decides for each unit from the framer whether and how the simulated logger answers. handle deals
 * with preambles and junk itself and passes frames to frame. frame filters by sleep, CRC, address,
 * slot and known command, then asks the fault plan for a decision. It builds 'D' and 'C' answers
 * itself, leaves other commands to the Logger, then reshapes and spoils the answer. The awake
 * deadline is shared state, pushed forward by preambles, accepted frames and answerSent.
 */
#include "Responder.h"

#include <algorithm>
#include <cstdio>

#include "ConfigFields.h"

namespace tessel {
namespace {

std::string hex32(uint32_t v) {
    char text[12];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

}  // namespace

// Reads all 32 configuration words and pads the texts in the copy. It then returns the requested
// range, with the first word from bytes 5-6 and the count in byte 7. Words past 31 come straight
// from the logger.
Bytes Responder::paddedConfig(const Bytes& f) const {
    std::array<uint16_t, 32> words{};
    for (unsigned i = 0; i < words.size(); ++i)
        words[i] = logger_.readConfig(i);
    padTexts(words, link_.textPadding == LinkSettings::Padding::Nul ? '\0' : ' ');
    Bytes data;
    const uint16_t from = getWord(&f[5]);
    for (unsigned i = 0; i < f[7]; ++i) {
        const unsigned w = from + i;
        putWord(data, w < words.size() ? words[w] : logger_.readConfig(w));
    }
    return makeFrame(logger_.address(), 'P', data);
}

Responder::Responder(Logger& logger, const LinkSettings& link, const FaultSettings& faults)
    : logger_(logger), link_(link), faults_(faults) {}

uint8_t Responder::chooseSpeed(uint8_t offer, int maxSpeedBit) {
    // Walks from the fastest allowed bit down, capped at bit 5, and takes the first one offered.
    // An offer of 0x0E (bits 1-3) with maxSpeedBit 5 gives 0x08.
    for (int bit = std::min(maxSpeedBit, 5); bit >= 1; --bit)
        if (offer & (1u << bit)) return static_cast<uint8_t>(1u << bit);
    return 0x02;  // nothing in the offer it can do: stay at 9600
}

Responder::Outcome Responder::handle(const Unit& unit, int64_t nowMs) {
    Outcome o;
    switch (unit.kind) {
        case Unit::Kind::WakeUp:
            o.note = (awake(nowMs) ? "preamble while awake: " : "woken by a preamble: ") +
                     std::to_string(unit.bytes.size()) + " bytes";
            keepAwake(nowMs);
            return o;
        case Unit::Kind::Junk:
            o.note = "ignored: " + std::to_string(unit.bytes.size()) + " bytes that are no frame";
            return o;
        case Unit::Kind::Frame:
            break;
    }
    return frame(unit.bytes, nowMs);
}

Responder::Outcome Responder::frame(const Bytes& f, int64_t nowMs) {
    Outcome o;
    // Frames that arrive while asleep do not extend the awake time; only a preamble wakes the
    // logger.
    if (!awake(nowMs)) {
        o.note = "ignored: asleep";
        return o;
    }
    if (f.size() < 10 || !crcIsGood(f)) {
        o.note = "ignored: bad CRC";
        return o;
    }
    const uint8_t command = f[4];
    const uint32_t to = frameAddress(f);
    // Only discovery may use the broadcast address. keepAwake comes after this check, so frames
    // for other addresses do not keep this logger awake.
    if (to != logger_.address() && !(command == 'D' && to == kBroadcastAddress)) {
        o.note = "ignored: addressed to " + hex32(to);
        return o;
    }
    keepAwake(nowMs);
    // Discovery for another slot keeps the logger awake but gets no answer.
    if (command == 'D' && f[6] != link_.discoverySlot) {
        o.note = "discovery in slot " + std::to_string(f[6]) + ", not mine";
        return o;
    }
    if (command != 'D' && command != 'C' && !Logger::knows(command)) {
        o.note = "ignored: unknown command";
        return o;
    }

    FaultPlan::Decision d;
    // next() is called only for commands in the fault set. Other commands keep a default Decision.
    if (faults_.appliesTo(command)) d = faults_.next();
    // A silenced frame is never carried out. With the other faults the command still runs.
    if (d.silent) {
        o.note = "fault: stays silent";
        return o;
    }
    using Confirm = LinkSettings::Confirm;
    const bool bare = link_.confirm == Confirm::Short;
    const bool full = link_.confirm == Confirm::Long;
    if (command == 'D') {
        o.answer = makeFrame(logger_.address(), 'D', bare ? Bytes{} : Bytes{0x00, f[6], 0x00});
    } else if (command == 'C') {
        const uint8_t speed = chooseSpeed(f[6], link_.maxSpeedBit);
        o.answer =
            makeFrame(logger_.address(), 'C', full ? Bytes{speed, f[6], f[7]} : Bytes{speed});
    } else {
        o.answer = logger_.execute(f, nowMs);
        o.wrote = Logger::writes(command);
        // When the Logger gives no answer there is nothing to reshape or spoil, but wrote is
        // already set.
        if (!o.answer) return o;
        // A 7-byte answer holds only address, letter and CRC. Long replaces it with one that
        // echoes request bytes 5-7.
        if (full && o.answer->size() == 7)
            o.answer = makeFrame(logger_.address(), command, {f[5], f[6], f[7]});
        if (command == 'P' && link_.textPadding != LinkSettings::Padding::Stored)
            o.answer = paddedConfig(f);
    }
    auto note = [&o](const std::string& text) { o.note += (o.note.empty() ? "" : "; ") + text; };
    if (d.garbage) note("fault: garbage instead of the answer");
    if (d.badCrc) note("fault: bad CRC");
    if (d.lateMs) note("fault: late by " + std::to_string(d.lateMs) + " ms");
    if (d.hangUp) note("fault: hangs up after this answer");
    if (d.replugMs) note("fault: unplugged for " + std::to_string(d.replugMs) + " ms");
    // Garbage and a bad CRC are applied to the finished answer. Lateness, hang-up and replug are
    // handed back for the caller to carry out.
    faults_.spoil(*o.answer, d);
    o.extraDelayMs = d.lateMs;
    o.hangUp = d.hangUp;
    o.replugMs = d.replugMs;
    return o;
}

}  // namespace tessel
