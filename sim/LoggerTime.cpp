/*
 * Converts between logger time (seconds from 01/01/2000 on the local civil clock) and calendar
 * fields through the day counts of CodificaData and DecodificaData, offset by the day count of
 * 01/01/2000, and formats logger time as text.
 */
#include "LoggerTime.h"

#include <cstdio>
#include <ctime>

#include "FormatoData.h"

namespace tessel {
namespace {

// 01/01/2000 as a day count of the program's calendar (days since 30/12/1899).
const int64_t kEpochDays = static_cast<int64_t>(dativa::CodificaData(2000, 1, 1));

}  // namespace

int64_t loggerTimeFromCivil(const CivilTime& c) {
    const auto days = static_cast<int64_t>(dativa::CodificaData(c.year, c.month, c.day));
    return (days - kEpochDays) * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
}

CivilTime civilFromLoggerTime(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Integer division truncates toward zero, so a negative time leaves a negative remainder;
    // borrowing one day keeps rest in 0..86399, so -1 becomes the day before 01/01/2000 at
    // 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    CivilTime c;
    dativa::DecodificaData(static_cast<double>(days + kEpochDays), c.year, c.month, c.day);
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.second = static_cast<int>(rest % 60);
    return c;
}

int64_t loggerTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return loggerTimeFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min, local.tm_sec});
}

std::string formatLoggerTime(int64_t seconds) {
    const CivilTime c = civilFromLoggerTime(seconds);
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", c.day, c.month, c.year,
                  c.hour, c.minute, c.second);
    return text;
}

}  // namespace tessel
