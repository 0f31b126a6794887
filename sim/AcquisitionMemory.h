// The external E2PROM as the logger fills it.
//
// Words 0-1 hold the start mark. Entries follow: a sample is one word with bit 15 clear; a
// time mark is two words, the first with bit 15 set carrying bits 30-16 of a logger time, the
// second its bits 15-0; a mark always comes with the sample it dates.
//
// Linear memory: entries from word 2 on; the last word stays erased (0xFFFF), so the memory
// holds size - 3 samples.
//
// Circular memory: the ring is words 2 .. size-1. Behind the newest entry the logger keeps a
// 0xFFFF end mark; what follows it is the previous lap, oldest first. A mark and the sample it
// dates never straddle the end of the ring: when the mark would start on one of the last two
// words, 0xFFFE goes there (end of the old data) and the mark goes to word 2. Whenever the ring
// starts again at word 2 the memory counts as wrapped and words 0-1 get the time at which the old
// data ends: the time a sample would have had one interval after the last old one. That is the time
// of the entry written at word 2 unless a pause or a clock change came just then; either way the
// old data, which the collection dates backwards from words 0-1, keeps its times. Once no old data
// is left behind the end mark (or the ring is full up to its last word) and word 2 holds a time
// mark, words 0-1 repeat that mark, since the collection then dates the newest data from them.
//
// The collection can only date old data from its first mark when a sample comes before it, so
// the old data behind the end mark never starts with a mark: when the end mark lands on the
// first word of an old mark, the orphaned second word is erased, and a mark that comes first
// behind the end mark is erased too (erased words there are passed over).
#pragma once

#include <cstdint>

#include "SimState.h"

namespace tessel {

class AcquisitionMemory {
public:
    explicit AcquisitionMemory(Memory m);

    const Memory& state() const { return m_; }
    uint32_t size() const { return static_cast<uint32_t>(m_.words.size()); }
    uint32_t writePos() const { return m_.writePos; }
    bool circular() const { return m_.circular; }
    bool wrapped() const { return m_.wrapped; }
    // A word by index; 0xFFFF beyond the end, as an erased E2PROM reads.
    uint16_t word(uint32_t index) const { return index < size() ? m_.words[index] : 0xFFFF; }
    bool empty() const { return m_.writePos == 0; }

    void erase(bool circular);

    // Writes one sample taken at `time`, preceded by a time mark when `withMark` is set; the
    // first entry after erasing always gets the start mark in words 0-1. `continuation` is the
    // time one interval after the previous sample (`time` itself when nothing came between).
    // False when a linear memory has no room left (nothing is written then).
    bool writeSample(uint32_t time, uint16_t raw, bool withMark, uint32_t continuation);

    // Whole laps of single-word samples went by without being written: the ring ends where it
    // began, and has wrapped. The caller writes at least two more laps before anyone reads.
    void skipLaps() { m_.wrapped = true; }

    // Samples a ring lap holds when no marks are written.
    uint32_t lapSamples() const { return size() - 2; }

private:
    bool oldDataLeft() const;
    void put(uint16_t w);
    void wrap(uint32_t time);
    void placeEndMark();

    Memory m_;
    // First entry boundary of the old data not yet overwritten (circular memory).
    uint32_t oldStart_;
};

}  // namespace tessel
