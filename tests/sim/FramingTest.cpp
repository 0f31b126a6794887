// Cutting the incoming bytes into preambles, frames and junk.
#include <gtest/gtest.h>

#include "Framer.h"
#include "SimTestSupport.h"

namespace simtest {
namespace {

using tessel::Framer;
using tessel::Unit;

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Drains every unit the framer can hand out at nowMs and writes W for a wake-up, F for a frame or
// J for junk, each followed by its byte count and a space. For example, two polls in one burst
// give "F10 F10 ". An empty string means nothing can be decided yet.
std::string describe(Framer& f, int64_t nowMs) {
    std::string out;
    while (auto u = f.next(nowMs)) {
        out += u->kind == Unit::Kind::WakeUp ? "W" : u->kind == Unit::Kind::Frame ? "F" : "J";
        out += std::to_string(u->bytes.size()) + " ";
    }
    return out;
}

struct BurstCase {
    const char* name;
    Bytes burst;
    const char* beforeGap;  // units known while the burst may still go on
    const char* afterGap;   // units once the line has been quiet
};

class Bursts : public testing::TestWithParam<BurstCase> {};

// The whole burst arrives at 100 ms. At 101 ms the line may still carry more bytes; by 105 ms it
// counts as quiet. Once everything is drained, no deadline may be left waiting.
TEST_P(Bursts, SplitIntoWhatTheLoggerReactsTo) {
    Framer f(5);
    f.feed(GetParam().burst.data(), GetParam().burst.size(), 100);
    EXPECT_EQ(describe(f, 101), GetParam().beforeGap);
    EXPECT_EQ(describe(f, 105), GetParam().afterGap);
    EXPECT_FALSE(f.deadline());
}

// A poll request is a 10-byte frame. Discovery goes to the broadcast address, so framing must not
// depend on the frame being addressed to this logger.
const Bytes kPoll = request('E', 0, 0, 0);
const Bytes kDiscovery = request('D', 0, 0, 0, {}, tessel::kBroadcastAddress);

INSTANTIATE_TEST_SUITE_P(
    Input, Bursts,
    testing::Values(BurstCase{"Preamble", Bytes(1000, 0xFF), "", "W1000 "},
                    BurstCase{"ShortRunOfFF", Bytes(9, 0xFF), "", "J9 "},
                    BurstCase{"FrameAtOnce", kPoll, "F10 ", ""},
                    BurstCase{"TwoFramesInOneBurst", join({kPoll, kPoll}), "F10 F10 ", ""},
                    BurstCase{"WriteOfThreeConfigWords", request('Q', 0, 0, 3, {1, 2, 3}), "F16 ",
                              ""},
                    BurstCase{"PreambleRightBeforeDiscovery", join({Bytes(1000, 0xFF), kDiscovery}),
                              "W1000 F10 ", ""},
                    BurstCase{"CutShortFrame", Bytes(kPoll.begin(), kPoll.begin() + 7), "", "J7 "},
                    BurstCase{"UnknownCommand", request('z', 0, 0, 0), "", "J10 "},
                    BurstCase{"FrameThenNoise", join({kPoll, Bytes{1, 2, 3}}), "F10 ", "J3 "}),
    [](const auto& info) { return info.param.name; });

// A 4-byte head stays pending, neither a frame nor junk, while the gap has not run out. The
// remaining 6 bytes then complete the 10-byte frame.
TEST(Framing, AFrameArrivingInPiecesIsTakenWhenComplete) {
    Framer f(5);
    f.feed(kPoll.data(), 4, 100);
    EXPECT_EQ(describe(f, 103), "");
    f.feed(kPoll.data() + 4, 6, 103);
    EXPECT_EQ(describe(f, 103), "F10 ");
}

}  // namespace
}  // namespace simtest
