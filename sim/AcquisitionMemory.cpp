#include "AcquisitionMemory.h"

#include <algorithm>

namespace tessel {
namespace {

uint16_t markHigh(uint32_t time) {
    return static_cast<uint16_t>(0x8000 | ((time >> 16) & 0x7FFF));
}
uint16_t markLow(uint32_t time) {
    return static_cast<uint16_t>(time & 0xFFFF);
}

// The first word of a time mark (at an entry boundary).
bool startsMark(uint16_t w) {
    return (w & 0x8000) && w < 0xFFFE;
}

// Words taken by the old entry that starts with w.
uint32_t entryLength(uint16_t w) {
    return startsMark(w) ? 2 : 1;
}

}  // namespace

AcquisitionMemory::AcquisitionMemory(Memory m) : m_(std::move(m)) {
    oldStart_ = m_.writePos + 1;
}

void AcquisitionMemory::erase(bool circular) {
    std::fill(m_.words.begin(), m_.words.end(), 0xFFFF);
    m_.writePos = 0;
    m_.circular = circular;
    m_.wrapped = false;
    oldStart_ = 0;
}

bool AcquisitionMemory::writeSample(uint32_t time, uint16_t raw, bool withMark,
                                    uint32_t continuation) {
    const uint32_t n = size();
    if (m_.writePos == 0) {
        // The first entry after erasing: the start mark takes words 0-1.
        if (n < 4) return false;
        put(markHigh(time));
        put(markLow(time));
        withMark = false;
    }
    if (!m_.circular) {
        const uint32_t need = withMark ? 3 : 1;
        if (m_.writePos + need > n - 1) return false;  // the last word stays erased
        if (withMark) {
            put(markHigh(time));
            put(markLow(time));
        }
        put(raw);
        return true;
    }
    if (withMark) {
        // A mark and the sample it dates stay on the same lap.
        if (m_.writePos + 2 >= n && m_.writePos < n) {
            put(0xFFFE);
            if (m_.writePos < n) put(0xFFFF);  // no stale word behind the end of the old data
            wrap(continuation);
        } else if (m_.writePos >= n) {
            wrap(continuation);
        }
        put(markHigh(time));
        put(markLow(time));
    }
    if (m_.writePos >= n) wrap(continuation);
    put(raw);
    placeEndMark();
    if (!oldDataLeft() && startsMark(m_.words[2])) {
        m_.words[0] = m_.words[2];
        m_.words[1] = m_.words[3];
    }
    return true;
}

bool AcquisitionMemory::oldDataLeft() const {
    // Behind the end mark there are at most a few erased words before the old data proper.
    uint32_t i = m_.writePos + 1;
    for (int k = 0; k < 8 && i < size() && m_.words[i] == 0xFFFF; ++k)
        ++i;
    return i < size() && m_.words[i] != 0xFFFE;
}

void AcquisitionMemory::put(uint16_t w) {
    // Old entries that this word overwrites are passed over first, while they can still be read.
    while (oldStart_ <= m_.writePos && oldStart_ < size())
        oldStart_ += entryLength(m_.words[oldStart_]);
    m_.words[m_.writePos++] = w;
}

void AcquisitionMemory::wrap(uint32_t time) {
    m_.writePos = 2;
    m_.wrapped = true;
    m_.words[0] = markHigh(time);
    m_.words[1] = markLow(time);
    oldStart_ = 2;
}

void AcquisitionMemory::placeEndMark() {
    if (m_.writePos >= size()) return;  // the ring is full up to its last word: no room, no mark
    const uint32_t at = m_.writePos;
    put(0xFFFF);
    m_.writePos = at;
    for (uint32_t i = at + 1; i < oldStart_ && i < size(); ++i)
        m_.words[i] = 0xFFFF;
    uint32_t first = oldStart_;
    while (first < size() && m_.words[first] == 0xFFFF)
        ++first;
    if (first + 1 < size() && startsMark(m_.words[first]))
        m_.words[first] = m_.words[first + 1] = 0xFFFF;
}

}  // namespace tessel
