// The logger on the line: waking, sleeping, discovery, speed, what it ignores, faults.
#include <gtest/gtest.h>

#include "Responder.h"
#include "SimTestSupport.h"
#include "comlib/Crc16.h"

namespace simtest {
namespace {

using tessel::Responder;
using tessel::Unit;

Unit frame(const Bytes& b) {
    // Wraps bytes as a Frame unit. wakeUp below wraps the 1000-byte 0xFF preamble as a WakeUp
    // unit; these are the two kinds handle receives.
    return {Unit::Kind::Frame, b};
}
Unit wakeUp() {
    return {Unit::Kind::WakeUp, Bytes(1000, 0xFF)};
}
Bytes discovery(uint8_t slot) {
    // The slot travels in the second parameter byte, and discovery goes to the broadcast address.
    return request('D', 0, slot, 0, {}, tessel::kBroadcastAddress);
}

struct Line {
    explicit Line(tessel::FaultSettings faults = {}, tessel::LinkSettings link = {})
        : logger(testLogger(), 0), responder(logger, link, faults) {}
    Responder::Outcome send(const Bytes& b) { return responder.handle(frame(b), nowMs); }

    tessel::Logger logger;
    Responder responder;
    int64_t nowMs = 0;
};

TEST(Waking, AsleepUntilAPreambleAndAsleepAgainAfterTheIdleTime) {
    Line line;
    EXPECT_FALSE(line.send(discovery(0)).answer) << "answered while asleep";
    line.responder.handle(wakeUp(), line.nowMs);
    ASSERT_TRUE(line.send(discovery(0)).answer);
    // answerSent marks when the answer left the line, and the idle time is counted from it.
    line.responder.answerSent(line.nowMs + 10);
    // Traced: an answer is sent at 10 and the next frame comes at 11009, 10999 ms later, so it is
    // still answered. An answer is then sent at 11009 and the next frame comes at 22009, 11000 ms
    // later, so it is ignored.
    line.nowMs += 10 + 10999;
    ASSERT_TRUE(line.send(request('E', 0, 0, 0)).answer) << "asleep before the idle time";
    line.responder.answerSent(line.nowMs);
    line.nowMs += 11000;
    EXPECT_FALSE(line.send(request('E', 0, 0, 0)).answer) << "still awake after the idle time";
}

TEST(Waking, AFrameForItKeepsItAwakeEvenUnanswered) {
    Line line;
    line.responder.handle(wakeUp(), 0);
    line.nowMs = 8000;
    // Discovery in slot 3 goes unanswered but still counts as addressed to this logger, so it
    // restarts the idle time. At 18999 the logger is answered 10999 ms after that discovery,
    // though far more than 11000 ms after waking.
    line.send(discovery(3));  // not its slot: no answer, but addressed to it
    line.nowMs = 8000 + 10999;
    EXPECT_TRUE(line.send(request('E', 0, 0, 0)).answer);
}

struct IgnoreCase {
    const char* name;
    Bytes bytes;
};

class Ignores : public testing::TestWithParam<IgnoreCase> {};

TEST_P(Ignores, FramesThatAreNotForIt) {
    Line line;
    line.responder.handle(wakeUp(), 0);
    const Responder::Outcome o = line.send(GetParam().bytes);
    // Each case is sent to an awake logger, so the silence comes from the frame itself, and a
    // non-empty note must explain it.
    EXPECT_FALSE(o.answer);
    EXPECT_FALSE(o.note.empty()) << "the trace should say why";
}

Bytes withBadCrc(Bytes b) {
    // Flips the lowest bit of the last CRC byte, leaving address and command intact.
    b.back() ^= 0x01;
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, Ignores,
    testing::Values(IgnoreCase{"BadCrc", withBadCrc(request('E', 0, 0, 0))},
                    IgnoreCase{"OtherAddress", request('E', 0, 0, 0, {}, kAddress + 1)},
                    IgnoreCase{"BroadcastOtherThanDiscovery",
                               request('E', 0, 0, 0, {}, tessel::kBroadcastAddress)},
                    IgnoreCase{"DiscoveryInAnotherSlot", discovery(1)},
                    IgnoreCase{"UnknownCommand", request('Z', 0, 0, 0)}),
    [](const auto& info) { return info.param.name; });

TEST(Discovery, AnswersInItsOwnSlotWithItsAddress) {
    tessel::LinkSettings link;
    link.discoverySlot = 4;
    Line line({}, link);
    line.responder.handle(wakeUp(), 0);
    // Slots 0 to 5 are tried; only the configured slot 4 gets an answer.
    for (uint8_t slot = 0; slot < 6; ++slot) {
        const auto o = line.send(discovery(slot));
        ASSERT_EQ(o.answer.has_value(), slot == 4) << "slot " << int{slot};
    }
    const Bytes a = *line.send(discovery(4)).answer;
    EXPECT_EQ(a.size(), 10u);
    EXPECT_EQ(tessel::frameAddress(a), kAddress);
    // Between the four address bytes and the CRC, the answer echoes the request: command 'D', then
    // 0, the slot, 0.
    EXPECT_EQ(Bytes(a.begin() + 4, a.end() - 2), (Bytes{'D', 0, 4, 0}));
    EXPECT_TRUE(comlinka::CrcConfere(a.data(), a.size()));
}

TEST(Connect, PicksTheFastestOfferedSpeedItCanDo) {
    struct Case {
        uint8_t offer;
        int maxBit;
        uint8_t chosen;
    };
    // The offer is a bit set and maxBit the highest bit the logger can use. The chosen bit is the
    // highest offered one from bit 1 to maxBit, or 0x02 if there is none. Traced: 0x3E with max 3
    // gives 0x08, 0x06 gives 0x04, and 0x41 offers only bits 0 and 6, both outside that range, so
    // 0x02.
    const Case cases[] = {
        {0x3E, 5, 0x20}, {0x3E, 3, 0x08}, {0x06, 5, 0x04},
        {0x00, 5, 0x02}, {0x41, 5, 0x02}, {0x3E, 1, 0x02},
    };
    for (const Case& c : cases) {
        tessel::LinkSettings link;
        link.maxSpeedBit = c.maxBit;
        Line line({}, link);
        line.responder.handle(wakeUp(), 0);
        const auto a = line.send(request('C', 0, c.offer, 0)).answer;
        ASSERT_TRUE(a);
        EXPECT_EQ(a->size(), 8u);
        EXPECT_EQ((*a)[5], c.chosen) << "offer " << int{c.offer} << ", max bit " << c.maxBit;
    }
}

// Each fault runs over the same exchange: discovery, connect, then four polls.
struct FaultCase {
    const char* name;
    tessel::FaultSettings faults;
    const char* expected;  // per frame: '.' good answer, '-' none, 'c' bad CRC, 'g' garbage, 'l'
                           // late, 'h' hang-up
};

tessel::FaultSettings faults(void (*set)(tessel::FaultSettings&)) {
    // Starts from the default settings and lets a captureless lambda, converted to this function
    // pointer, set one case's fields.
    tessel::FaultSettings f;
    set(f);
    return f;
}

class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, SpoilOnlyTheChosenFrames) {
    Line line(GetParam().faults);
    line.responder.handle(wakeUp(), 0);
    const Bytes frames[] = {discovery(0),          request('C', 0, 0x3E, 0), request('E', 0, 0, 0),
                            request('E', 0, 0, 0), request('E', 0, 0, 0),    request('E', 0, 0, 0)};
    std::string seen;
    for (const Bytes& f : frames) {
        const auto o = line.send(f);
        if (!o.answer) {
            seen += '-';
            continue;
        }
        const bool good = comlinka::CrcConfere(o.answer->data(), o.answer->size());
        // A spoilt CRC keeps the request's first five bytes, address and command. A discovery
        // answer carries the logger's own address instead of the broadcast, so for it the address
        // is checked instead. Anything else counts as garbage.
        const bool sameHead =
            Bytes(o.answer->begin(), o.answer->begin() + 5) == Bytes(f.begin(), f.begin() + 5) ||
            (f[4] == 'D' && tessel::frameAddress(*o.answer) == kAddress);
        char c = good ? '.' : sameHead ? 'c' : 'g';
        // A late answer is otherwise good, so 'l' is decided by the 250 ms delay all the late
        // cases use. A hang-up outranks every other mark.
        if (o.extraDelayMs == 250) c = 'l';
        if (o.hangUp) c = 'h';
        seen += c;
    }
    EXPECT_EQ(seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    OnDemand, Faults,
    testing::Values(FaultCase{"None", {}, "......"},
                    FaultCase{"SilentTwo", faults([](auto& f) { f.silent = 2; }), "..--.."},
                    FaultCase{"BadCrcOne", faults([](auto& f) { f.badCrc = 1; }), "..c..."},
                    FaultCase{"GarbageTwo", faults([](auto& f) { f.garbage = 2; }), "..gg.."},
                    FaultCase{"LateTwo", faults([](auto& f) {
                                  f.lateMs = 250;
                                  f.lateFrames = 2;
                              }),
                              "..ll.."},
                    FaultCase{"LateAlways", faults([](auto& f) { f.lateMs = 250; }), "..llll"},
                    FaultCase{"HangUpAfterThree", faults([](auto& f) { f.hangupAfter = 3; }),
                              "....h."},
                    FaultCase{"OnConnectOnly", faults([](auto& f) {
                                  f.badCrc = 2;
                                  f.commands = "C";
                              }),
                              ".c...."},
                    FaultCase{"SilentThenBadCrc", faults([](auto& f) {
                                  f.silent = 1;
                                  f.badCrc = 1;
                              }),
                              "..-c.."}),
    [](const auto& info) { return info.param.name; });

TEST(FaultsOnWrites, ASilencedWriteIsNotCarriedOut) {
    tessel::FaultSettings f;
    f.silent = 1;
    Line line(f);
    line.responder.handle(wakeUp(), 0);
    const Bytes stop = request('B', 100, 2, 1, {1});
    EXPECT_FALSE(line.send(stop).answer);
    // The silenced write leaves bit 0x04 of RAM byte 0x64 clear. The repeat is answered and sets
    // it, so a silenced request is dropped whole rather than carried out without an answer.
    EXPECT_EQ(line.logger.readRam(0x64, 0) & 0x04, 0);
    const auto o = line.send(stop);
    EXPECT_TRUE(o.answer);
    EXPECT_TRUE(o.wrote);
    EXPECT_EQ(line.logger.readRam(0x64, 0) & 0x04, 0x04);
}

}  // namespace
}  // namespace simtest
