#include "Responder.h"

#include <algorithm>
#include <cstdio>

namespace tessel {
namespace {

std::string hex32(uint32_t v) {
    char text[12];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

}  // namespace

Responder::Responder(Logger& logger, const LinkSettings& link, const FaultSettings& faults)
    : logger_(logger), link_(link), faults_(faults) {}

uint8_t Responder::chooseSpeed(uint8_t offer, int maxSpeedBit) {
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
    if (to != logger_.address() && !(command == 'D' && to == kBroadcastAddress)) {
        o.note = "ignored: addressed to " + hex32(to);
        return o;
    }
    keepAwake(nowMs);
    if (command == 'D' && f[6] != link_.discoverySlot) {
        o.note = "discovery in slot " + std::to_string(f[6]) + ", not mine";
        return o;
    }
    if (command != 'D' && command != 'C' && !Logger::knows(command)) {
        o.note = "ignored: unknown command";
        return o;
    }

    FaultPlan::Decision d;
    if (faults_.appliesTo(command)) d = faults_.next();
    if (d.silent) {
        o.note = "fault: stays silent";
        return o;
    }
    if (command == 'D') {
        o.answer = makeFrame(logger_.address(), 'D', {0x00, f[6], 0x00});
    } else if (command == 'C') {
        o.answer = makeFrame(logger_.address(), 'C', {chooseSpeed(f[6], link_.maxSpeedBit)});
    } else {
        o.answer = logger_.execute(f, nowMs);
        o.wrote = Logger::writes(command);
        if (!o.answer) return o;
    }
    auto note = [&o](const std::string& text) { o.note += (o.note.empty() ? "" : "; ") + text; };
    if (d.garbage) note("fault: garbage instead of the answer");
    if (d.badCrc) note("fault: bad CRC");
    if (d.lateMs) note("fault: late by " + std::to_string(d.lateMs) + " ms");
    if (d.hangUp) note("fault: hangs up after this answer");
    if (d.replugMs) note("fault: unplugged for " + std::to_string(d.replugMs) + " ms");
    faults_.spoil(*o.answer, d);
    o.extraDelayMs = d.lateMs;
    o.hangUp = d.hangUp;
    o.replugMs = d.replugMs;
    return o;
}

}  // namespace tessel
