// Acquisitions as the program collects them: each reading must come out with the time it was
// taken at (the test channel reads differently every second, so a wrong time shows).
#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace simtest {
namespace {

// The readings are the samples taken at first, first + interval, ..., last, each with its value.
void expectSamples(const std::vector<Reading>& readings, const tessel::Waveform& wave,
                   int64_t first, int64_t last, int64_t interval) {
    std::vector<Reading> expected;
    for (int64_t t = first; t <= last; t += interval)
        expected.push_back({t, wave.rawAt(t)});
    EXPECT_EQ(readings, expected);
}

struct EndCase {
    const char* name;
    uint8_t startMode;
    uint8_t endMode;
    int64_t startOffset;  // start date, from creation
    int64_t endValue;     // count, or end date from creation
    int64_t firstOffset;  // expected first and last sample times, from creation
    int64_t lastOffset;
};

class StartAndEnd : public testing::TestWithParam<EndCase> {};

TEST_P(StartAndEnd, TakesExactlyTheSamplesTheModesAllow) {
    const EndCase& c = GetParam();
    tessel::SimState s = testLogger(16);  // room for 13 samples
    const auto endValue = static_cast<uint32_t>(c.endMode == 8 ? kStart + c.endValue : c.endValue);
    configure(s, 2, c.startMode, c.endMode, static_cast<uint32_t>(kStart + c.startOffset),
              endValue);
    Bench b(s);
    b.arm();
    b.advanceSeconds(1000);
    expectSamples(collect(b), s.channel1, kStart + c.firstOffset, kStart + c.lastOffset, 2);
    EXPECT_EQ(b.logger.acquisition().phase, tessel::Phase::Ended);
}

// A sample due exactly at the end date is not taken.
INSTANTIATE_TEST_SUITE_P(Modes, StartAndEnd,
                         testing::Values(EndCase{"ImmediateUntilFull", 1, 1, 0, 0, 0, 24},
                                         EndCase{"ImmediateFiveSamples", 1, 4, 0, 5, 0, 8},
                                         EndCase{"ImmediateUntilDate", 1, 8, 0, 10, 0, 8},
                                         EndCase{"AtDateUntilFull", 8, 1, 100, 0, 100, 124},
                                         EndCase{"AtPastDateStartsAtArming", 8, 4, -50, 3, 0, 4},
                                         EndCase{"AtDateUntilDate", 8, 8, 10, 20, 10, 18}),
                         [](const auto& info) { return info.param.name; });

TEST(Acquisition, WaitsForItsStartDate) {
    tessel::SimState s = testLogger();
    configure(s, 1, 8, 1, kStart + 100);
    Bench b(s);
    b.arm();
    b.advanceSeconds(99);
    EXPECT_EQ(b.ask(request('I', 0, 0, 0)).size(), 11u);
    b.advanceSeconds(3);
    expectSamples(collect(b), s.channel1, kStart + 100, kStart + 102, 1);
}

TEST(Acquisition, StartModesTwoAndFourWaitForever) {
    for (const uint8_t mode : {2, 4}) {
        tessel::SimState s = testLogger();
        configure(s, 1, mode, 1);
        Bench b(s);
        b.arm();
        b.advanceSeconds(100000);
        EXPECT_EQ(b.ask(request('I', 0, 0, 0)).size(), 11u) << "mode " << int{mode};
    }
}

TEST(Acquisition, LinearMemoryKeepsItsLastWordErased) {
    tessel::SimState s = testLogger(16);
    Bench b(s);
    b.arm();
    b.advanceSeconds(100);
    const auto status = b.askWords(request('I', 0, 0, 0));
    EXPECT_EQ(status[1], 15);  // start mark and 13 samples
    EXPECT_EQ(b.askWords(request('J', 0, 15, 1))[0], 0xFFFF);
    EXPECT_EQ(b.askWords(request('R', 0, 0xAF, 1))[0], 13 + 2);
}

TEST(Acquisition, TimeMarksEveryNSamplesDateTheSamplesThatFollow) {
    tessel::SimState s = testLogger(64);
    s.markEvery = 4;
    Bench b(s);
    b.arm();
    b.advanceSeconds(10);
    const auto words = b.askWords(request('J', 0, 0, 20));
    // mark, 4 samples, mark, 4 samples, mark, 3 samples
    for (const int at : {0, 6, 12})
        EXPECT_TRUE(words[at] & 0x8000) << at;
    EXPECT_EQ(int64_t{words[13]}, (kStart + 8) & 0xFFFF);
    expectSamples(collect(b), s.channel1, kStart, kStart + 10, 1);
}

TEST(Acquisition, PauseAndResumeLeaveAMarkedGap) {
    tessel::SimState s = testLogger(64);
    Bench b(s);
    b.arm();
    b.advanceSeconds(5);
    b.ask(request('B', 100, 2, 1, {1}));
    b.advanceSeconds(20);
    b.ask(request('B', 100, 2, 1, {0}));
    b.advanceSeconds(3);
    const auto readings = collect(b);
    ASSERT_EQ(readings.size(), 6u + 4u);
    expectSamples({readings.begin(), readings.begin() + 6}, s.channel1, kStart, kStart + 5, 1);
    expectSamples({readings.begin() + 6, readings.end()}, s.channel1, kStart + 25, kStart + 28, 1);
}

TEST(Acquisition, SettingTheClockDatesTheFollowingSamplesByTheNewTime) {
    tessel::SimState s = testLogger(64);
    Bench b(s);
    b.arm();
    b.advanceSeconds(5);
    const uint32_t later = kStart + 86400;
    b.ask(request('S', 0, 0xA0, 1, {static_cast<uint16_t>(later >> 16)}));
    b.ask(request('S', 0, 0xA2, 1, {static_cast<uint16_t>(later & 0xFFFF)}));
    b.advanceSeconds(3);
    const auto readings = collect(b);
    ASSERT_EQ(readings.size(), 6u + 3u);
    expectSamples({readings.begin(), readings.begin() + 6}, s.channel1, kStart, kStart + 5, 1);
    expectSamples({readings.begin() + 6, readings.end()}, s.channel1, later + 1, later + 3, 1);
}

// A circular ring is collected after every single sample over many laps: whatever the phase of
// the wrap (end mark inside the ring, ring full to its last word, 0xFFFE before a mark at the
// last word, orphaned mark words behind the end mark, a pause just before the wrap), the program
// must get the newest samples, none missing, each with the time it was taken at.
struct RingCase {
    uint32_t words;
    uint32_t markEvery;
    int pauseEvery;  // pause 5 s after every so many samples; 0 never
};

void PrintTo(const RingCase& c, std::ostream* os) {
    *os << c.words << " words, mark every " << c.markEvery << ", pause every " << c.pauseEvery;
}

class CircularMemory : public testing::TestWithParam<RingCase> {};

TEST_P(CircularMemory, EveryPhaseOfTheWrapCollectsTheNewestSamplesWithTheirTimes) {
    const RingCase& c = GetParam();
    tessel::SimState s = testLogger(c.words);
    s.clock = 0x29BAFFC0;  // the high word of the time changes a minute in: a stale mark shows
    s.markEvery = c.markEvery;
    configure(s, 1, 1, 2);
    Bench b(s);
    b.arm();
    std::vector<Reading> taken{{s.clock, s.channel1.rawAt(s.clock)}};
    auto take = [&] { taken.push_back({b.clock(), s.channel1.rawAt(b.clock())}); };
    bool sawTail = false;
    bool sawWrap = false;
    for (int step = 1; step <= 150; ++step) {
        b.advanceSeconds(1);
        take();
        if (c.pauseEvery != 0 && step % c.pauseEvery == 0) {
            b.ask(request('B', 100, 2, 1, {1}));
            b.advanceSeconds(5);
            b.ask(request('B', 100, 2, 1, {0}));
            take();  // resumed on the rhythm: the sample due now
        }
        // Old samples before the first mark of the old data cannot be dated and are dropped,
        // so a ring may give few readings; the newest must be there.
        const auto readings = collect(b);
        ASSERT_FALSE(readings.empty()) << "step " << step;
        ASSERT_LE(readings.size(), taken.size()) << "step " << step;
        ASSERT_EQ(readings,
                  std::vector<Reading>(taken.end() - static_cast<std::ptrdiff_t>(readings.size()),
                                       taken.end()))
            << "step " << step;
        if (b.askWords(request('I', 0, 0, 0))[0] & 2) {
            sawWrap = true;
            EXPECT_EQ(b.askWords(request('R', 0, 0x64, 1))[0] >> 8 & 0x10, 0x10);
        }
        const auto tail = b.askWords(request('J', 0, static_cast<uint8_t>(c.words - 2), 2));
        sawTail = sawTail || tail[0] == 0xFFFE || tail[1] == 0xFFFE;
    }
    EXPECT_TRUE(sawWrap);
    // With marks, some lap ends where a mark and its sample no longer fit: 0xFFFE there.
    EXPECT_EQ(sawTail, c.markEvery != 0 || c.pauseEvery != 0);
}

INSTANTIATE_TEST_SUITE_P(Rings, CircularMemory,
                         testing::Values(RingCase{16, 0, 0}, RingCase{16, 1, 0}, RingCase{17, 1, 0},
                                         RingCase{17, 2, 0}, RingCase{16, 3, 0}, RingCase{16, 4, 0},
                                         RingCase{17, 5, 0}, RingCase{16, 7, 0}, RingCase{16, 0, 5},
                                         RingCase{17, 0, 7}, RingCase{16, 3, 4},
                                         RingCase{19, 2, 9}));

TEST(CircularMemoryOverLongTimes, CatchingUpAtOnceEqualsSampleBySample) {
    tessel::SimState s = testLogger(16);
    configure(s, 1, 1, 2);
    Bench stepped(s);
    Bench atOnce(s);
    stepped.arm();
    atOnce.arm();
    for (int i = 0; i < 10000; ++i) {
        stepped.advanceSeconds(1);
        stepped.logger.catchUp(stepped.nowMs);
    }
    atOnce.advanceSeconds(10000);
    EXPECT_EQ(atOnce.askWords(request('J', 0, 0, 16)), stepped.askWords(request('J', 0, 0, 16)));
    EXPECT_EQ(atOnce.askWords(request('I', 0, 0, 0)), stepped.askWords(request('I', 0, 0, 0)));
    EXPECT_EQ(atOnce.askWords(request('R', 0, 0xAF, 1)),
              stepped.askWords(request('R', 0, 0xAF, 1)));
}

TEST(CircularMemoryOverLongTimes, YearsOfAcceleratedTimeLeaveTheLastLapReadable) {
    tessel::SimState s = testLogger(64);
    s.markEvery = 7;
    s.speedup = 1e6;
    configure(s, 1, 1, 2);
    Bench b(s);
    b.arm();
    b.nowMs = 10LL * 365 * 86400 * 1000 / 1000000;  // ten years of logger time
    const auto readings = collect(b);
    ASSERT_FALSE(readings.empty());
    expectSamples(readings, s.channel1, readings.front().time, b.clock(), 1);
}

}  // namespace
}  // namespace simtest
