// The state file: what it keeps, what it refuses, and logger time conversions.
#include <gtest/gtest.h>

#include <cmath>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Cp1252.h"
#include "LoggerTime.h"
#include "SimTestSupport.h"
#include "StateFile.h"

namespace simtest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class TempDir : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps separate test processes apart. Each test recreates the directory
        // and TearDown removes it again.
        dir_ = fs::temp_directory_path() / ("tessel-sim-state-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const char* name) const { return (dir_ / name).string(); }
    void write(const std::string& path, const std::string& text) const {
        // The temporary stream writes and closes within the statement, so the file is complete
        // before it is loaded.
        std::ofstream(path) << text;
    }

    fs::path dir_;
};

using StateFile = TempDir;

TEST_F(StateFile, SavedStateLoadsBackTheSame) {
    // Every kind of field the state file holds is set away from its default, so the JSON
    // comparison catches any field that is dropped or misread.
    tessel::SimState s = testLogger(100);
    configure(s, 7, 8, 2, kStart + 3, 0x00010002);
    s.markEvery = 5;
    s.stop = true;
    s.ram[0x10] = 0xAB;
    s.speedup = 2.5;
    s.link = {3, 4, 7, 5000};
    s.faults.badCrc = 2;
    s.faults.commands = "IJ";
    s.faults.lateFrames = 4;
    s.acquisition.phase = tessel::Phase::Running;
    s.acquisition.interval = 7;
    s.acquisition.startMode = 8;
    s.acquisition.endMode = 2;
    s.acquisition.startDate = kStart + 3;
    s.acquisition.endValue = 0x00010002;
    s.acquisition.nextSample = kStart + 17;
    s.acquisition.lastSample = kStart + 10;
    s.acquisition.taken = 9;
    s.acquisition.sinceMark = 2;
    s.acquisition.needMark = true;
    s.memory.circular = true;
    s.memory.wrapped = true;
    s.memory.writePos = 40;
    for (int i = 0; i < 60; ++i)
        s.memory.words[i] = static_cast<uint16_t>(i * 3);
    s.memory.words[80] = 0x1234;  // after erased words: must not be cut off
    tessel::saveState(file("s.json"), s);
    const tessel::SimState back = tessel::loadState(file("s.json"), 0);
    EXPECT_EQ(tessel::toJson(back), tessel::toJson(s));
    // The memory keeps its full 100 words, the trailing erased ones included.
    EXPECT_EQ(back.memory.words.size(), 100u);
    // saveState must leave no temporary file behind.
    EXPECT_FALSE(fs::exists(file("s.json.tmp")));
}

TEST_F(StateFile, ClockStandsStillWhileNoSimulatorRuns) {
    tessel::SimState s = testLogger();
    {
        // Created at monotonic 1000 ms and snapshotted at 43000, so 42 s of logger time passed.
        tessel::Logger running(s, 1000);
        tessel::saveState(file("s.json"), running.snapshot(1000 + 42000));
    }
    const tessel::SimState back = tessel::loadState(file("s.json"), 0);
    EXPECT_EQ(back.clock, kStart + 42);
    // A fresh start resumes from the saved clock whatever its monotonic origin, so no time passes
    // while no simulator runs.
    tessel::Logger again(back, 999999999);  // whatever the monotonic time at the next start
    EXPECT_EQ(again.clockAt(999999999), kStart + 42);
}

TEST_F(StateFile, PartialFileTakesDefaultsAndNamedConfiguration) {
    write(file("s.json"), R"({
        "address": "0x00C0FFEE",
        "clock": 5000,
        "memory_words": 32,
        "config": {"interval": 120, "title": "Açude Norte", "end_mode": 2, "serial": 4242},
        "memory": {"data": [32768, 0, 100, 101], "write_position": 4}
    })");
    // Given fields are used, and every missing one takes its default.
    const tessel::SimState s = tessel::loadState(file("s.json"), 1);
    EXPECT_EQ(s.address, 0x00C0FFEEu);
    EXPECT_EQ(s.clock, 5000u);
    // With model 2 and firmware 100 the packed word is 2048 + 100 = 2148.
    EXPECT_EQ(s.e2prom[1], (2 << 10) | 100);  // the default logger's model and firmware
    EXPECT_EQ(s.e2prom[6], 120);
    // end_mode 2 goes in the high nibble with the default start mode 1 in the low nibble: 0x0021.
    EXPECT_EQ(s.e2prom[10], 0x0021);
    EXPECT_EQ(s.e2prom[3], 4242);
    // The title is stored as Windows-1252 bytes, two per word, high byte first, starting at word
    // 23.
    EXPECT_EQ(s.e2prom[23], 'A' << 8 | 0xE7);  // "Aç" in Windows-1252
    EXPECT_EQ(s.acquisition.phase, tessel::Phase::Idle) << "a given memory must stay as given";
    ASSERT_EQ(s.memory.words.size(), 32u);
    EXPECT_EQ(s.memory.words[3], 101);
    // Words the data does not cover read as erased, 0xFFFF.
    EXPECT_EQ(s.memory.words[4], 0xFFFF);
    const json j = tessel::toJson(s);
    // The decoded title is padded with spaces to 16 characters.
    EXPECT_EQ(j["decoded"]["title"], "Açude Norte     ");
    EXPECT_EQ(j["decoded"]["interval"], 120);
    EXPECT_EQ(j["decoded"]["model_name"], "Counter");
}

// Each model's default logger is what its configuration dialog shows as it stands: a unit the
// dialog offers, and readings that make sense in it.
TEST_F(StateFile, DefaultLoggersAcquireIntoALinearMemoryWhatTheirDialogsShow) {
    struct Case {
        int model;
        const char* unit;
        int interval, scale, decimals, sensor;
        double lowest, highest;  // engineering values over a day
    };
    for (const Case& c : {Case{tessel::kModelCounter, "°C      ", 60, 1, 2, 0, 19.9, 30.1},
                          Case{tessel::kModelAquaval, "m³/h    ", 900, 4, 1, 2, 6.0, 18.0}}) {
        SCOPED_TRACE(c.model);
        const tessel::SimState s = tessel::defaultState(kStart, c.model);
        tessel::Logger logger(s, 0);
        const Bytes status = *logger.execute(request('I', 0, 0, 0, {}, logger.address()), 0);
        // The 9-byte status header, three data words and the CRC make 17 bytes.
        EXPECT_EQ(status.size(), 11u + 6);  // start mark and the first sample
        const json d = tessel::toJson(logger.snapshot(0))["decoded"];
        EXPECT_EQ(d["model"], c.model);
        EXPECT_EQ(d["firmware"], 100);
        EXPECT_EQ(d["interval"], c.interval);
        EXPECT_EQ(d["start_mode"], 1);
        EXPECT_EQ(d["end_mode"], 1);
        EXPECT_EQ(d["scale"], c.scale);
        EXPECT_EQ(d["decimals"], c.decimals);
        EXPECT_EQ(d["sensor1"], c.sensor);
        EXPECT_EQ(d["unit"], c.unit);
        EXPECT_EQ(d["title"], "Tessel simulado ");
        // A default logger has 16384 memory words.
        EXPECT_EQ(tessel::toJson(logger.snapshot(0))["memory_words"], 16384);
        for (int64_t t = kStart; t < kStart + 86400; t += 600) {
            // Raw readings are scaled by scale over 10 to the power of decimals and checked every
            // 600 s over a day; the counter's 2 decimals divide by 100.
            const double v = s.channel1.rawAt(t) * c.scale / std::pow(10.0, c.decimals);
            EXPECT_GE(v, c.lowest) << t;
            EXPECT_LE(v, c.highest) << t;
        }
    }
    EXPECT_EQ(tessel::toJson(tessel::defaultState(kStart))["decoded"]["model_name"], "Counter");
}

struct DamagedCase {
    const char* name;
    const char* text;
    const char* mentions;
};

class DamagedStateFile : public TempDir, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStateFile, IsRefusedWithAMessageNamingTheProblem) {
    write(file("s.json"), GetParam().text);
    try {
        // loadState must throw StateError with a message naming the problem. Any other exception
        // type escapes and fails the test as well.
        tessel::loadState(file("s.json"), 0);
        FAIL() << "accepted";
    } catch (const tessel::StateError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
    }
}

// The cases cover syntax, shape, unknown fields, oversized words and sizes, positions past the
// memory and wrong types. Each message must name the offending field path.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStateFile,
    testing::Values(
        DamagedCase{"NotJson", "{\"address\": 12", "not valid JSON"},
        DamagedCase{"Empty", "", "not valid JSON"},
        DamagedCase{"NotAnObject", "[1, 2]", "must be a JSON object"},
        DamagedCase{"MisspeltField", R"({"memroy": {}})", "memroy"},
        DamagedCase{"ShortConfiguration", R"({"e2prom": [1, 2, 3]})", "e2prom"},
        DamagedCase{"WordTooLarge", R"({"memory": {"data": [70000]}})", "memory.data[0]"},
        DamagedCase{"MemoryTooLarge", R"({"memory_words": 70000})", "memory_words"},
        DamagedCase{"DataBeyondTheMemory",
                    R"({"memory_words": 8, "memory": {"data": [1,2,3,4,5,6,7,8,9]}})",
                    "memory.data"},
        DamagedCase{"WritePositionBeyondTheMemory",
                    R"({"memory_words": 8, "memory": {"write_position": 8}})", "write_position"},
        DamagedCase{"UnknownPhase", R"({"acquisition": {"phase": "sleeping"}})",
                    "acquisition.phase"},
        DamagedCase{"NegativeAddress", R"({"address": -1})", "address"},
        DamagedCase{"BadRam", R"({"ram": "00"})", "ram"},
        DamagedCase{"TextAsNumber", R"({"config": {"interval": "sixty"}})", "config.interval"},
        DamagedCase{"SlotOutOfRange", R"({"discovery_slot": 6})", "discovery_slot"}),
    [](const auto& info) { return info.param.name; });

TEST(LoggerTime, CountsLocalCivilSecondsFrom2000) {
    struct Case {
        tessel::CivilTime civil;
        int64_t seconds;
    };
    // Civil times convert both ways as local seconds from 2000-01-01 00:00:00. 86401 is a day and
    // a second, 5184000 the 60 days of January and leap February 2000, and the last case the
    // largest signed 32-bit count.
    const Case cases[] = {
        {{2000, 1, 1, 0, 0, 0}, 0},
        {{2000, 1, 2, 0, 0, 1}, 86401},
        {{2000, 3, 1, 0, 0, 0}, 5184000},
        {{2024, 2, 29, 12, 34, 56}, 762525296},
        {{2068, 1, 19, 3, 14, 7}, 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tessel::loggerTimeFromCivil(c.civil), c.seconds);
        const tessel::CivilTime back = tessel::civilFromLoggerTime(c.seconds);
        EXPECT_EQ(std::tie(back.year, back.month, back.day, back.hour, back.minute, back.second),
                  std::tie(c.civil.year, c.civil.month, c.civil.day, c.civil.hour, c.civil.minute,
                           c.civil.second));
    }
    // Logger times format day first, as dd/mm/yyyy hh:mm:ss.
    EXPECT_EQ(tessel::formatLoggerTime(762525296), "29/02/2024 12:34:56");
}

TEST(Cp1252, EveryByteSurvivesTheTripThroughUtf8) {
    std::string all;
    // Byte 0 is left out; every other byte must come back unchanged.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(dativa::utf8ToCp1252(dativa::cp1252ToUtf8(all)), all);
    // Characters with no Windows-1252 byte become '?'. The euro sign maps to 0x80.
    EXPECT_EQ(dativa::utf8ToCp1252("€ ção 日"), "\x80 \xE7\xE3o ?");
}

}  // namespace
}  // namespace simtest
