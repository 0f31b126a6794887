/*
 * Builds request frames the way the program does, sets up small test loggers, and replays the
 * program's download and decoding of a logger memory. request and answerWords pack and unpack
 * parameter bytes and 16-bit words around the frame's CRC. testLogger and configure shape a
 * SimState that Bench runs on a hand-moved clock. collect chains 'P', 'R', 'I' and 'J' requests
 * through Bench::ask and turns the collected words into timed readings.
 */
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace simtest {

Bytes request(char command, uint8_t p5, uint8_t p6, uint8_t p7, const std::vector<uint16_t>& words,
              uint32_t address) {
    // Parameter bytes sit right after the command byte, and data words follow them in putWord's
    // byte order.
    Bytes payload{p5, p6, p7};
    for (const uint16_t w : words)
        tessel::putWord(payload, w);
    return tessel::makeFrame(address, static_cast<uint8_t>(command), payload);
}

std::vector<uint16_t> answerWords(const Bytes& answer) {
    std::vector<uint16_t> w;
    // Data starts at byte 5 and stops before the two CRC bytes, so a 507-byte 'J' answer yields
    // 250 words.
    for (std::size_t i = 5; i + 1 < answer.size() - 2; i += 2)
        w.push_back(tessel::getWord(&answer[i]));
    return w;
}

tessel::SimState testLogger(uint32_t memoryWords) {
    tessel::SimState s = tessel::defaultState(kStart);
    s.address = kAddress;
    s.acquisition = {};
    // Every word starts erased as 0xFFFF, which collect takes as the end mark.
    s.memory.words.assign(memoryWords, 0xFFFF);
    s.channel1 = {8000, 0, 0, 8000};
    configure(s, 1, 1, 1);
    return s;
}

void configure(tessel::SimState& s, uint16_t interval, uint8_t startMode, uint8_t endMode,
               uint32_t startDate, uint32_t endValue) {
    auto& w = s.e2prom;
    // Start date and end value are split high word first. End mode goes in the high nibble of word
    // 10 and start mode in the low one, so end 2 with start 1 gives 0x0021.
    w[4] = static_cast<uint16_t>(startDate >> 16);
    w[5] = static_cast<uint16_t>(startDate & 0xFFFF);
    w[6] = interval;
    w[7] = static_cast<uint16_t>(endValue >> 16);
    w[8] = static_cast<uint16_t>(endValue & 0xFFFF);
    w[10] = static_cast<uint16_t>(endMode << 4 | startMode);
}

Bytes Bench::ask(const Bytes& req) {
    auto a = logger.execute(req, nowMs);
    // A missing answer is recorded as a non-fatal failure and an empty frame is returned, so the
    // test goes on.
    if (!a) ADD_FAILURE() << "no answer to command " << static_cast<char>(req[4]);
    return a.value_or(Bytes{});
}

std::vector<Reading> collect(Bench& b) {
    // Configuration and memory size.
    const std::vector<uint16_t> config = b.askWords(request('P', 0, 0, 16));
    const uint16_t interval = config[6];
    const uint32_t startDate = static_cast<uint32_t>(config[4]) << 16 | config[5];
    // The single word this 'R' request returns is taken as the memory size less one.
    const uint32_t memoryWords = b.askWords(request('R', 0, 0xBE, 1))[0] + 1u;

    // Status, then blocks of at most 250 words.
    const Bytes status = b.ask(request('I', 0, 0, 0));
    const uint16_t state = tessel::getWord(&status[5]);
    const uint16_t written = tessel::getWord(&status[7]);
    const bool circular = state & 1;
    const bool wrapped = state & 2;
    // A circular or wrapped memory is read whole; a linear one only up to the written word count,
    // counted here in bytes.
    const uint32_t bytesToRead = circular || wrapped ? memoryWords * 2 : written * 2u;
    // The status answer holds 9 header bytes, at most 500 data bytes and the CRC. More than 500
    // bytes to read therefore caps it at 511, and the rest comes in 'J' blocks.
    if (circular || wrapped || bytesToRead > 500) {
        EXPECT_EQ(status.size(), 511u);
    } else {
        EXPECT_EQ(status.size(), bytesToRead + 11);
    }
    std::vector<uint16_t> a;
    for (std::size_t i = 9; i + 1 < status.size() - 2; i += 2)
        a.push_back(tessel::getWord(&status[i]));
    while (a.size() * 2 < bytesToRead) {
        // Blocks of at most 250 words start where the data so far ends, with the start word split
        // over two parameter bytes. A 600-word wrapped memory takes 250 words from the status,
        // then blocks at 250 for 250 and at 500 for 100.
        const auto n = static_cast<uint8_t>(std::min<std::size_t>(bytesToRead / 2 - a.size(), 250));
        const auto from = static_cast<uint16_t>(a.size());
        const Bytes block = b.ask(
            request('J', static_cast<uint8_t>(from >> 8), static_cast<uint8_t>(from & 0xFF), n));
        EXPECT_EQ(block.size(), 7u + 2 * n);
        const auto words = answerWords(block);
        a.insert(a.end(), words.begin(), words.end());
    }
    if (a.size() < 2) return {};

    // The end mark, and the reordering of a wrapped memory: old data behind the end mark first.
    const std::size_t w = a.size();
    std::size_t end = 0;
    // A time mark is two words, the first with bit 15 set. A 0xFFFF after a word without bit 15 is
    // erased memory rather than a mark's second half, so the first such word from index 2 is the
    // end mark.
    for (std::size_t k = 2; k < w && end == 0; ++k)
        if (a[k] == 0xFFFF && !(a[k - 1] & 0x8000)) end = k;
    std::size_t n = written;
    std::size_t oldWords = 0;
    if (wrapped) {
        n = w;
        if (end != 0) {
            std::vector<uint16_t> aux;
            for (std::size_t j = end + 1; j < w; ++j) {
                // The oldest data lies past the end mark. Erased words after data are skipped, and
                // 0xFFFE after data ends it.
                const bool afterData = !(a[j - 1] & 0x8000) || a[j - 1] == 0xFFFF;
                if (a[j] == 0xFFFF && afterData) continue;
                if (a[j] == 0xFFFE && afterData) break;
                aux.push_back(a[j]);
            }
            oldWords = aux.size();
            aux.insert(aux.end(), a.begin() + 2, a.begin() + static_cast<std::ptrdiff_t>(end));
            // The old words are moved in front of the newer ones, behind the first two words, and
            // n then counts only what was reordered.
            std::copy(aux.begin(), aux.end(), a.begin() + 2);
            n = aux.size() + 2;
        }
    } else if (circular) {
        n = end != 0 ? end : w;
    }

    // First time and first word.
    auto markAt = [&](std::size_t i) { return int64_t{a[i] & 0x7FFF} << 16 | a[i + 1]; };
    int64_t blockStart = startDate;
    std::size_t k = 2;
    if (!(a[0] & 0x8000)) {
        blockStart = startDate;
    } else if (!wrapped) {
        blockStart = markAt(0);
    } else {
        bool hit = false;
        // In a wrapped memory the first mark found among the old words gives the start, and
        // samples begin after it. Without one, the start is set back from the first mark by one
        // interval per old word: 5 old words at interval 60 with a mark at 1000 give 700.
        for (std::size_t i = 2; i <= oldWords + 1 && i + 1 < n && !hit; ++i) {
            if ((a[i] & 0x8000) && !(a[i - 1] & 0x8000)) {
                blockStart = markAt(i);
                k = i + 2;
                hit = true;
            }
        }
        if (!hit)
            blockStart =
                static_cast<uint32_t>(markAt(0) - static_cast<int64_t>(oldWords) * interval);
    }

    // Samples and time marks.
    std::vector<Reading> readings;
    int64_t s = 0;
    for (std::size_t i = k; i < n; ++i) {
        // The mark test comes before the sample test because a mark's second half can look like a
        // sample. A word with bit 15 set counts as a mark's first half only when the word before
        // it has bit 15 clear, so a second half with that bit set is not mistaken for a new mark.
        if ((a[i - 1] & 0x8000) && !(a[i - 2] & 0x8000)) {
            blockStart = markAt(i - 1);
            s = 0;
        } else if (!(a[i] & 0x8000)) {
            // Each sample comes one interval after the previous one since the latest mark.
            readings.push_back({blockStart + interval * s, a[i]});
            ++s;
        }
    }
    return readings;
}

}  // namespace simtest
