// tessel-sim as a program: a real pseudo-terminal, a tiny raw termios client, real time.
// Waits are bounded generously; none of them asserts how fast anything is beyond the line time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "Pacer.h"
#include "SimTestSupport.h"
#include "comlib/Crc16.h"

namespace simtest {
namespace {

namespace fs = std::filesystem;

// Monotonic nanoseconds from the steady clock, so deadlines and measured answer times do not move
// when the wall clock changes.
int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Nanoseconds in a millisecond. Timeouts are given in milliseconds and are multiplied by this
// before being compared with nowNs.
constexpr int64_t kMs = 1000000;

// tessel-sim in a child process, its standard output and error on pipes.
class SimProcess {
public:
    // Both pipes are made close-on-exec. The child's original pipe descriptors therefore vanish at
    // execv, while the copies that dup2 places on descriptors 1 and 2 stay open as its standard
    // output and error.
    explicit SimProcess(const std::vector<std::string>& args) {
        int out[2];
        int err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            dup2(err[1], 2);
            std::vector<char*> argv{const_cast<char*>(TESSEL_SIM_PATH)};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(TESSEL_SIM_PATH, argv.data());
            // Reached only when execv fails. _exit leaves the forked copy of the test process
            // without running its exit handlers, and the parent sees exit code 127.
            _exit(127);
        }
        // The parent must drop its write ends. Otherwise reads on out_ and err_ would never see
        // end of file after the child exits.
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }

    ~SimProcess() {
        // finish sets pid_ to -1 once the child is reaped, so only a child still running is killed
        // here. waitpid then reaps it so no zombie is left.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
        close(err_);
    }

    // The next line on standard output; empty when none comes within the time.
    std::string readLine(int timeoutMs = 5000) {
        const int64_t deadline = nowNs() + timeoutMs * kMs;
        for (;;) {
            // Bytes past a newline stay in pending_ from an earlier read, so a buffered line is
            // returned before any poll.
            if (const auto nl = pending_.find('\n'); nl != std::string::npos) {
                std::string line = pending_.substr(0, nl);
                pending_.erase(0, nl + 1);
                return line;
            }
            pollfd p{out_, POLLIN, 0};
            // Remaining milliseconds, rounded down; less than one millisecond left counts as timed
            // out.
            const int64_t left = (deadline - nowNs()) / kMs;
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return "";
            char buf[256];
            const ssize_t n = read(out_, buf, sizeof buf);
            // End of file means the child closed its standard output; that also yields an empty
            // line.
            if (n <= 0) return "";
            pending_.append(buf, static_cast<std::size_t>(n));
        }
    }

    // Waits for the exit (sending SIGTERM first when asked); the exit code, or -1.
    int finish(bool terminate = true, int timeoutMs = 10000) {
        if (terminate) kill(pid_, SIGTERM);
        const int64_t deadline = nowNs() + timeoutMs * kMs;
        int status = 0;
        // waitpid with WNOHANG returns 0 while the child still runs, so this checks every 5 ms
        // until it exits or the deadline passes. On timeout pid_ stays set, and the destructor
        // kills the child.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (nowNs() > deadline) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
        // A child ended by a signal, SIGTERM included, gives -1. A test expecting 0 therefore
        // shows the simulator caught SIGTERM and exited normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Reads standard error until end of file, so it blocks while the child runs; call it only
    // after finish.
    std::string errors() {
        std::string all;
        char buf[512];
        ssize_t n;
        while ((n = read(err_, buf, sizeof buf)) > 0)
            all.append(buf, static_cast<std::size_t>(n));
        return all;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string pending_;
};

// The program's side of the line, raw.
class Port {
public:
    explicit Port(const std::string& path) {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal.
        // O_NONBLOCK lets receive read whatever poll reported without blocking.
        fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0) throw std::runtime_error("cannot open " + path);
        // Every port begins at 9600 baud, the speed the timing test measures first.
        setSpeed(B9600);
    }
    ~Port() { close(fd_); }

    int fd() const { return fd_; }

    void setSpeed(speed_t speed) {
        termios t{};
        tcgetattr(fd_, &t);
        // Raw mode with CLOCAL and CREAD gives no line editing or character translation, ignores
        // the modem status lines and turns the receiver on. The simulator paces its answers by the
        // speed set here.
        cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        cfsetispeed(&t, speed);
        cfsetospeed(&t, speed);
        tcsetattr(fd_, TCSANOW, &t);
    }

    void send(const Bytes& b) {
        // Unread input is discarded first, so a late answer to an earlier request cannot be taken
        // for the answer to this one.
        tcflush(fd_, TCIFLUSH);
        ASSERT_EQ(write(fd_, b.data(), b.size()), static_cast<ssize_t>(b.size()));
        // Stamped after the write returns; lastByteNs minus this is the answer time the timing
        // test checks.
        sentNs = nowNs();
    }

    // Collects an answer: its first byte within firstMs, its end after 30 ms of quiet.
    Bytes receive(int firstMs = 300) {
        Bytes got;
        // The first deadline gives the answer firstMs to begin. Each chunk then moves the deadline
        // to 30 ms after the last byte, so an answer ends at the first 30 ms of silence, and an
        // empty result means no answer came.
        int64_t deadline = nowNs() + firstMs * kMs;
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            const int64_t left = (deadline - nowNs()) / kMs;
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return got;
            uint8_t buf[1024];
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) return got;
            lastByteNs = nowNs();
            got.insert(got.end(), buf, buf + n);
            deadline = lastByteNs + 30 * kMs;
        }
    }

    Bytes ask(const Bytes& req, int firstMs = 300) {
        send(req);
        return receive(firstMs);
    }

    // Wakes the logger and finds it as the library does: preamble, pause, discovery, connect.
    uint32_t connect() {
        // The same wake-up the responder tests use: 1000 bytes of 0xFF, followed by the pause
        // before any frame.
        send(Bytes(1000, 0xFF));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the pause after a preamble
        // Discovery goes to the broadcast address with the slot in the second parameter byte. It
        // uses slot 0, which the first test shows a simulator answers.
        const Bytes d = ask(request('D', 0, 0, 0, {}, tessel::kBroadcastAddress));
        EXPECT_EQ(d.size(), 10u);
        // Fewer than four bytes cannot hold the address, so 0 is returned instead of reading past
        // the end.
        if (d.size() < 4) return 0;
        const uint32_t address = tessel::frameAddress(d);
        // The connect request offers speed bits 0x3E. Byte 5 of the eight-byte answer is the
        // chosen speed, and the simulator is expected to pick 0x20 from this offer.
        const Bytes c = ask(request('C', 0, 0x3E, 0, {}, address));
        EXPECT_EQ(c.size(), 8u);
        if (c.size() == 8) {
            EXPECT_EQ(c[5], 0x20);
        }
        return address;
    }

    // Public so tests can subtract them: the time of the last send and of the last byte received.
    int64_t sentNs = 0;
    int64_t lastByteNs = 0;

private:
    int fd_ = -1;
};

bool crcGood(const Bytes& b) {
    // Checks the whole frame, its trailing two CRC bytes included.
    return comlinka::CrcConfere(b.data(), b.size());
}

class PtyLink : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tessel-sim-pty-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so pattern then names the new directory this test
        // works in.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }
    // The temporary stream is flushed and closed at the end of the statement, before the simulator
    // is started.
    void writeState(const std::string& text) const { std::ofstream(path("state.json")) << text; }
    nlohmann::json readState() const {
        return nlohmann::json::parse(std::ifstream(path("state.json")));
    }

    fs::path dir_;
};

TEST_F(PtyLink, WakesByPreambleAndAnswersDiscoveryOnlyInItsSlot) {
    writeState(R"({"address": 305419896})");
    SimProcess sim({"--state", path("state.json")});
    // The simulator's first line of standard output is the path of its pseudo-terminal.
    const std::string tty = sim.readLine();
    ASSERT_FALSE(tty.empty());
    Port port(tty);
    const Bytes discovery0 = request('D', 0, 0, 0, {}, tessel::kBroadcastAddress);
    // Before any preamble the logger is asleep, so even a discovery in its own slot gets no answer
    // within the 300 ms wait.
    EXPECT_TRUE(port.ask(discovery0).empty()) << "answered before a preamble";

    port.send(Bytes(1000, 0xFF));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the pause after a preamble
    // Slot 1 is not this logger's, so it stays silent although awake. Slot 0 is then answered with
    // the address from the state file.
    EXPECT_TRUE(port.ask(request('D', 0, 1, 0, {}, tessel::kBroadcastAddress)).empty());
    const Bytes d = port.ask(discovery0);
    ASSERT_EQ(d.size(), 10u);
    EXPECT_TRUE(crcGood(d));
    EXPECT_EQ(tessel::frameAddress(d), 305419896u);

    const Bytes c = port.ask(request('C', 0, 0x3E, 0, {}, 305419896u));
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[5], 0x20);
    // SIGTERM must end the simulator with exit code 0.
    EXPECT_EQ(sim.finish(), 0);
}

TEST_F(PtyLink, AnswersTakeTheTimeOfTheLineSpeedTheProgramSet) {
    SimProcess sim({"--state", path("state.json")});
    Port port(sim.readLine());
    const uint32_t address = port.connect();
    // Reads 250 words from word 0. The answer is 5 header bytes, 500 data bytes and 2 CRC bytes,
    // 507 in all.
    const Bytes read250 = request('J', 0, 0, 250, {}, address);

    Bytes a = port.ask(read250);
    ASSERT_EQ(a.size(), 507u);
    const int64_t at9600 = port.lastByteNs - port.sentNs;
    EXPECT_GE(at9600, tessel::lineTimeNs(507, 9600));  // 528 ms
    // The upper bounds are loose to allow for a slow machine; only the lower bound ties the answer
    // to the line time.
    EXPECT_LT(at9600, 3000 * kMs);

    // After the switch, the answer must take at least the 115200 line time but less than 400 ms.
    // That is below the 528 ms a 9600 answer needs, so the simulator must have followed the new
    // speed.
    port.setSpeed(B115200);
    a = port.ask(read250);
    ASSERT_EQ(a.size(), 507u);
    const int64_t at115200 = port.lastByteNs - port.sentNs;
    EXPECT_GE(at115200, tessel::lineTimeNs(507, 115200));  // 44 ms
    EXPECT_LT(at115200, 400 * kMs) << "still paced at 9600?";
    EXPECT_EQ(sim.finish(), 0);
}

TEST_F(PtyLink, BadCrcFaultSparesTheConnectionSetUp) {
    // One bad CRC is asked for. The discovery and connect answers inside connect still check, so
    // the fault falls on the first poll after connecting, and the next poll is good again.
    SimProcess sim({"--state", path("state.json"), "--bad-crc", "1"});
    Port port(sim.readLine());
    const uint32_t address = port.connect();  // discovery and connect answers are good
    const Bytes first = port.ask(request('E', 0, 0, 0, {}, address));
    // A poll answer is 7 bytes: 5 header bytes and the CRC, with no data.
    ASSERT_EQ(first.size(), 7u);
    EXPECT_FALSE(crcGood(first));
    EXPECT_TRUE(crcGood(port.ask(request('E', 0, 0, 0, {}, address))));
    EXPECT_EQ(sim.finish(), 0);
}

TEST_F(PtyLink, HangUpOpensAFreshTerminalAndMovesTheLink) {
    const std::string link = path("tessel");
    // --link names a symbolic link the simulator keeps pointed at its current terminal.
    // --hangup-after 1 makes it hang up after the first poll that follows connecting.
    SimProcess sim({"--state", path("state.json"), "--link", link, "--hangup-after", "1"});
    const std::string first = sim.readLine();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(fs::read_symlink(link).string(), first);

    Port port(link);
    const uint32_t address = port.connect();
    // The poll that triggers the hang-up is still answered in full before the terminal goes away.
    EXPECT_EQ(port.ask(request('E', 0, 0, 0, {}, address)).size(), 7u);

    // The simulator announces each new terminal with a line on standard output and moves the link
    // to it.
    const std::string second = sim.readLine();
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    EXPECT_EQ(fs::read_symlink(link).string(), second);
    pollfd p{port.fd(), POLLIN, 0};
    // The old descriptor must become ready within 2 s with POLLHUP set, which is the hang-up a
    // program on that terminal would see.
    ASSERT_EQ(poll(&p, 1, 2000), 1);
    EXPECT_TRUE(p.revents & POLLHUP) << "the old terminal was not hung up";

    Port again(link);
    again.connect();
    EXPECT_EQ(sim.finish(), 0);
    EXPECT_FALSE(fs::is_symlink(link)) << "the link outlived the simulator";
}

TEST_F(PtyLink, WritesReachTheStateFileAtOnceAndTheClockAtExit) {
    SimProcess sim({"--state", path("state.json")});
    Port port(sim.readLine());
    const uint32_t address = port.connect();
    const uint32_t clock = 800000000;
    // The two 'S' requests write the clock value high word first, at parameter 0xA0, then the low
    // word at 0xA2.
    port.ask(request('S', 0, 0xA0, 1, {static_cast<uint16_t>(clock >> 16)}, address));
    port.ask(request('S', 0, 0xA2, 1, {static_cast<uint16_t>(clock & 0xFFFF)}, address));
    // This is the same 'B' request the responder tests check against RAM byte 0x64 (100) bit 0x04;
    // the state file records it as "stop".
    ASSERT_EQ(port.ask(request('B', 100, 2, 1, {1}, address)).size(), 7u);

    // The stop bit must reach the state file while the simulator still runs. The file is polled
    // every 10 ms for up to 5 s.
    const int64_t deadline = nowNs() + 5000 * kMs;
    bool stopped = false;
    while (!stopped && nowNs() < deadline) {
        stopped = readState()["stop"] == true;
        if (!stopped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(stopped) << "the stop bit never reached the state file";

    ASSERT_EQ(sim.finish(), 0);
    // The clock is saved only at exit. It must have run on from the value set, but by less than 60
    // seconds.
    const uint32_t saved = readState()["clock"];
    EXPECT_GE(saved, clock);
    EXPECT_LT(saved, clock + 60);
}

struct RefusalCase {
    const char* name;
    const char* stateText;  // nullptr: no state file option
    std::vector<std::string> args;
    // Expected exit code; only the --help case expects 0.
    int code;
    const char* message;  // on standard error, or on standard output for --help
};

class Refuses : public PtyLink, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Refuses, ToStartAndSaysWhy) {
    const RefusalCase& c = GetParam();
    std::vector<std::string> args = c.args;
    if (c.stateText) {
        writeState(c.stateText);
        args.insert(args.end(), {"--state", path("state.json")});
    }
    SimProcess sim(args);
    // --help prints its usage here; a refused start prints nothing on standard output, so this
    // waits out the 2 s.
    const std::string out = sim.readLine(2000);
    // No SIGTERM is sent: the simulator must exit on its own with the expected code.
    EXPECT_EQ(sim.finish(false), c.code);
    const std::string text = c.code == 0 ? out : sim.errors();
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    if (c.stateText) {
        std::stringstream kept;
        // The whole file is read back and compared byte for byte with the text written.
        kept << std::ifstream(path("state.json")).rdbuf();
        EXPECT_EQ(kept.str(), c.stateText) << "a refused state file must stay as it was";
    }
}

// Each case's name becomes its test name. Slot 6 lies just past the slots 0 to 5 that the
// discovery test probes.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Refuses,
    testing::Values(RefusalCase{"Help", nullptr, {"--help"}, 0, "Usage: tessel-sim"},
                    RefusalCase{"DamagedStateFile", "{\"clock\": ", {}, 2, "bad state file"},
                    RefusalCase{"StateFileWithWrongField", R"({"e2prom": 5})", {}, 2, "e2prom"},
                    RefusalCase{"UnknownOption", nullptr, {"--colour"}, 2, "--colour"},
                    RefusalCase{"SlotOutOfRange", nullptr, {"--slot", "6"}, 2, "--slot"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace simtest
