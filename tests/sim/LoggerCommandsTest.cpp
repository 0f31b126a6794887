// The memory commands: answer layouts, RAM map, configuration words.
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "comlib/Crc16.h"

namespace simtest {
namespace {

using tessel::getWord;

// A linear memory holding `written` words 0, 1, 2, ... and nothing armed.
tessel::SimState loggerWithWords(uint32_t written, bool circular = false) {
    // Word i holds i, so any word read back shows which memory index it came from. writePos is the
    // count of words already written.
    tessel::SimState s = testLogger(1024);
    for (uint32_t i = 0; i < written; ++i)
        s.memory.words[i] = static_cast<uint16_t>(i);
    s.memory.writePos = written;
    s.memory.circular = circular;
    return s;
}

struct LayoutCase {
    const char* name;
    uint32_t written;
    bool circular;
    Bytes req;
    std::size_t length;
};

class AnswerLayout : public testing::TestWithParam<LayoutCase> {};

// Each answer must have the exact byte length, carry the logger's address, repeat byte 4 of the
// request and pass the CRC check.
TEST_P(AnswerLayout, HasTheLengthTheProgramExpects) {
    const LayoutCase& c = GetParam();
    Bench b(loggerWithWords(c.written, c.circular));
    const Bytes a = b.ask(c.req);
    ASSERT_EQ(a.size(), c.length);
    EXPECT_EQ(tessel::frameAddress(a), kAddress);
    EXPECT_EQ(a[4], c.req[4]);
    EXPECT_TRUE(comlinka::CrcConfere(a.data(), a.size()));
}

// The lengths follow 7 + 2 × data words. Status adds two words (state and count) to at most 250
// memory words. 300 words from 0 give 7 + 2 × 252 = 511, 200 give 411, an empty memory gives 11,
// and 300 from word 250 give 7 + 2 × 52 = 111. A circular memory answers the full 511 even with 3
// words written. Reading 50 words gives 107 and 10 RAM words give 27. Writes and polling answer 7
// bytes with no data.
INSTANTIATE_TEST_SUITE_P(
    Commands, AnswerLayout,
    testing::Values(LayoutCase{"StatusOf300Words", 300, false, request('I', 0, 0, 0), 511},
                    LayoutCase{"StatusOf200Words", 200, false, request('I', 0, 0, 0), 411},
                    LayoutCase{"StatusOfEmptyMemory", 0, false, request('I', 0, 0, 0), 11},
                    LayoutCase{"StatusFromWord250Of300", 300, false, request('I', 0, 250, 0), 111},
                    LayoutCase{"StatusOfCircularMemory", 3, true, request('I', 0, 0, 0), 511},
                    LayoutCase{"Read50Words", 300, false, request('J', 0, 250, 50), 107},
                    LayoutCase{"Read250Words", 300, false, request('J', 0, 0, 250), 507},
                    LayoutCase{"ReadRam10Words", 0, false, request('R', 0, 0xA8, 10), 27},
                    LayoutCase{"ReadConfig16Words", 0, false, request('P', 0, 16, 16), 39},
                    LayoutCase{"WriteRam", 0, false, request('S', 0, 0x10, 1, {7}), 7},
                    LayoutCase{"WriteConfig", 0, false, request('Q', 0, 17, 3, {1, 2, 3}), 7},
                    LayoutCase{"WriteBit", 0, false, request('B', 0x10, 3, 1, {1}), 7},
                    LayoutCase{"Polling", 0, false, request('E', 0, 0, 0), 7}),
    [](const auto& info) { return info.param.name; });

// w[2] is memory word 10 and w[251] is word 10 + 249 = 259. Bit 0x0200 of the stored state
// reappears unchanged in w[0].
TEST(StatusAnswer, CarriesStateWrittenCountAndMemoryFromTheAskedWord) {
    tessel::SimState s = loggerWithWords(300);
    s.e2prom[14] = 0x0200;  // bits of the memory state the logger does not own pass through
    Bench b(s);
    const auto w = b.askWords(request('I', 0, 10, 0));
    ASSERT_EQ(w.size(), 2u + 250);
    EXPECT_EQ(w[0], 0x0200);
    EXPECT_EQ(w[1], 300);
    EXPECT_EQ(w[2], 10);
    EXPECT_EQ(w[251], 259);
}

// The high and low address bytes 0x03 and 0xFE give 0x3FE = 1022. Words 1024 and 1025 lie past a
// 1024-word memory and read as erased.
TEST(ExternalMemoryRead, ReadsErasedWordsBeyondTheEnd) {
    Bench b(loggerWithWords(1024));
    const auto w = b.askWords(request('J', 0x03, 0xFE, 4));  // words 1022 .. 1025
    EXPECT_EQ(w, (std::vector<uint16_t>{1022, 1023, 0xFFFF, 0xFFFF}));
}

// The 32 words are written in chunks of 14, 9 and 9 but read back in two chunks of 16, so the
// chunk boundaries do not line up. Reading words 30–33 returns 0xFFFF for the two words past word
// 31.
TEST(Configuration, WritesReadBackAsTheProgramWritesAndReadsThem) {
    Bench b(testLogger());
    std::vector<uint16_t> words(32);
    for (int i = 0; i < 32; ++i)
        words[i] = static_cast<uint16_t>(0x1111 * (i % 15) + i);
    auto part = [&](int from, int n) {
        return std::vector<uint16_t>(words.begin() + from, words.begin() + from + n);
    };
    b.ask(request('Q', 0, 0, 14, part(0, 14)));
    b.ask(request('Q', 0, 14, 9, part(14, 9)));
    b.ask(request('Q', 0, 23, 9, part(23, 9)));
    auto back = b.askWords(request('P', 0, 0, 16));
    const auto rest = b.askWords(request('P', 0, 16, 16));
    back.insert(back.end(), rest.begin(), rest.end());
    // Bits 0-1 of word 14 (circular, wrapped) are the logger's: a linear, unwrapped memory.
    words[14] &= ~3u;
    EXPECT_EQ(back, words);
    EXPECT_EQ(b.askWords(request('P', 0, 30, 4)),
              (std::vector<uint16_t>{words[30], words[31], 0xFFFF, 0xFFFF}));
}

// The high word of the clock sits at 0xA0 and the low word at 0xA2. Three seconds later the low
// word has gone from 0x5678 to 0x567B.
TEST(Ram, ClockHalvesAreSetSeparatelyAndTheClockTicks) {
    Bench b(testLogger());
    b.ask(request('S', 0, 0xA0, 1, {0x1234}));
    EXPECT_EQ(b.askWords(request('R', 0, 0xA0, 2))[0], 0x1234);
    b.ask(request('S', 0, 0xA2, 1, {0x5678}));
    EXPECT_EQ(b.askWords(request('R', 0, 0xA0, 2)), (std::vector<uint16_t>{0x1234, 0x5678}));
    b.advanceSeconds(3);
    EXPECT_EQ(b.askWords(request('R', 0, 0xA0, 2)), (std::vector<uint16_t>{0x1234, 0x567B}));
}

// 2500 ms of real time × 60 = 150 s of logger time.
TEST(Ram, AcceleratedClockRunsSpeedupTimesFaster) {
    tessel::SimState s = testLogger();
    s.speedup = 60;
    Bench b(s);
    b.nowMs = 2500;
    EXPECT_EQ(b.clock(), kStart + 150);
}

// Arming takes one sample at once and four more follow in 4 s, so the count at data bytes 7–8
// reads 5 + 2 = 7. Data starts at answer byte 5, so channel 1 is at a[5] and channel 2 at a[7].
TEST(Ram, MonitorReadGivesLiveValuesAndCountPlusTwo) {
    tessel::SimState s = testLogger();
    s.channel2 = {1234, 0, 0, 0};
    Bench b(s);
    b.arm();  // immediately: one sample at once
    b.advanceSeconds(4);
    const Bytes a = b.ask(request('R', 0, 0xA8, 10));
    const int64_t now = b.clock();
    EXPECT_EQ(getWord(&a[5]), s.channel1.rawAt(now));
    EXPECT_EQ(getWord(&a[7]), 1234);
    EXPECT_EQ(getWord(&a[5 + 7]), 5 + 2);  // data bytes 7-8: 5 samples taken
}

TEST(Ram, CountIsZeroBeforeTheFirstSample) {
    Bench b(testLogger());
    EXPECT_EQ(b.askWords(request('R', 0, 0xAF, 1))[0], 0);
}

// Writing 0 to 0xBE has no effect. It keeps reading 299 for a 300-word memory.
TEST(Ram, MemorySizeIsReadOnlyAndPlainBytesKeepWhatIsWritten) {
    Bench b(testLogger(300));
    b.ask(request('S', 0, 0xBE, 1, {0}));
    b.ask(request('S', 0, 0x10, 1, {0xBEEF}));
    EXPECT_EQ(b.askWords(request('R', 0, 0xBE, 1))[0], 299);
    EXPECT_EQ(b.askWords(request('R', 0, 0x10, 1))[0], 0xBEEF);
}

// Bit position 9 lands in byte 0x10 + 9 / 8 = 0x11 as bit 1. Position 4 lands in byte 0x10 as bit
// 4. The word read at 0x10 has byte 0x10 high and byte 0x11 low, which gives 0x1002, and 0x1000
// once bit 1 of 0x11 is cleared.
TEST(Ram, BitWriteAddressesByteLowAddPlusBitPosDiv8) {
    Bench b(testLogger());
    b.ask(request('B', 0x10, 9, 1, {1}));  // byte 0x11, bit 1
    b.ask(request('B', 0x10, 4, 1, {1}));  // byte 0x10, bit 4
    EXPECT_EQ(b.askWords(request('R', 0, 0x10, 1))[0], 0x1002);
    b.ask(request('B', 0x10, 9, 1, {0}));
    EXPECT_EQ(b.askWords(request('R', 0, 0x10, 1))[0], 0x1000);
}

// The stop flag is bit 2 of byte 100 (0x64), the high byte of the RAM word read there. While it is
// set, the written count does not grow over 30 s.
TEST(Ram, StopBitHaltsAcquisitions) {
    Bench b(testLogger());
    b.arm();
    b.advanceSeconds(2);
    b.ask(request('B', 100, 2, 1, {1}));
    EXPECT_EQ(b.askWords(request('R', 0, 0x64, 1))[0] >> 8 & 0x04, 0x04);
    const uint16_t written = b.askWords(request('I', 0, 0, 0))[1];
    b.advanceSeconds(30);
    EXPECT_EQ(b.askWords(request('I', 0, 0, 0))[1], written);
}

// Count 3 is the two-word start mark plus one sample. The mark's high word carries bit 15. Memory
// words 3 and 4, left at 0x0123 before arming, now read erased.
TEST(Ram, ArmingErasesTheMemoryAndClearsTheStopBit) {
    tessel::SimState s = testLogger();
    for (int i = 0; i < 40; ++i)
        s.memory.words[i] = 0x0123;
    s.memory.writePos = 40;
    s.stop = true;
    configure(s, 10, 1, 2);  // every 10 s, circular
    Bench b(s);
    b.arm();
    EXPECT_EQ(b.askWords(request('R', 0, 0x64, 1))[0] >> 8 & 0x04, 0);
    const auto status = b.askWords(request('I', 0, 0, 0));
    EXPECT_EQ(status[0] & 3, 1);  // circular, not wrapped
    EXPECT_EQ(status[1], 3);      // start mark and the first sample
    EXPECT_EQ(status[2], 0x8000 | (kStart >> 16));
    EXPECT_EQ(status[3], kStart & 0xFFFF);
    EXPECT_EQ(status[5], 0xFFFF);
    EXPECT_EQ(status[6], 0xFFFF);
}

}  // namespace
}  // namespace simtest
