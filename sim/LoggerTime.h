// Logger time: seconds since 01/01/2000 00:00:00 on the local civil clock, no zone arithmetic.
#pragma once

#include <cstdint>
#include <string>

namespace tessel {

struct CivilTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

int64_t loggerTimeFromCivil(const CivilTime& c);
CivilTime civilFromLoggerTime(int64_t seconds);

// The computer's local date and time as logger time.
int64_t loggerTimeNow();

// "dd/mm/yyyy hh:nn:ss"
std::string formatLoggerTime(int64_t seconds);

}  // namespace tessel
