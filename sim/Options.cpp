/*
 * Turns the command-line words into an Options record and supplies the help text. Each recognised
 * option fills one optional field and leaves the rest unset, so later code can tell an option
 * given here from a setting to take from the state file. Values are range-checked as they are
 * read, and any bad value, missing value or unknown word throws UsageError with a message naming
 * the option. A value comes either after '=' in the same word or from the next word.
 */
#include "Options.h"

#include "SimState.h"

#include <cerrno>
#include <cstdlib>

namespace tessel {
namespace {

// Accepts only a whole decimal string within lo..hi. An empty string, trailing characters, an
// overflow reported through errno or a value out of range all throw, so "12x" and "-1" both fail
// for 0..5. errno is cleared first because strtoll sets it only on failure.
int64_t parseInteger(const std::string& option, const std::string& text, int64_t lo, int64_t hi) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || v < lo || v > hi)
        throw UsageError(option + " wants an integer from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not \"" + text + "\"");
    return v;
}

double parseNumber(const std::string& option, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // The same checks for a real number. !(v > 0) rejects zero, negatives and NaN alike, and 1e9
    // caps the value.
    if (text.empty() || *end != '\0' || errno != 0 || !(v > 0) || v > 1e9)
        throw UsageError(option + " wants a positive number, not \"" + text + "\"");
    return v;
}

}  // namespace

const char* usageText() {
    return R"(Usage: tessel-sim [options]

A Tessel data logger behind a pseudo-terminal. Prints the path of the terminal to open as
the first line on standard output (and again on a new line after each hang-up), then serves
the line until SIGINT or SIGTERM, saves its state and exits with code 0.

  --state FILE           state file (JSON); a default logger is created in it when missing.
                         Written after every write command and at exit. Without it the
                         logger lives in memory only.
  --link PATH            keep a symbolic link PATH to the terminal (removed at exit)
  --speedup K            the logger clock runs K times faster than real time (default 1)
  --slot N               discovery slot the logger answers in, 0..5
  --max-speed-bit N      fastest speed bit it accepts: 1 = 9600 ... 5 = 115200
  --turnaround-ms MS     pause before each answer (default 2)
  --idle-ms MS           falls asleep this long after the last frame or answer (default 11000)
  --mark-every N         writes a time mark every N samples (0 = only the start mark)
  --confirm SHAPE        how answers without data the program reads are shaped: mixed
                         (default: 'D' with three bytes, 'C' with its speed, writes and 'E'
                         bare), short ('D' bare too) or long (all with three bytes)
  --text-padding PAD     the unit and title in 'P' answers padded as stored (default), with
                         blanks or with NULs: stored, blank or nul
  --model MODEL          the logger a new state file (or a run without one) starts with:
                         counter (default: a temperature in °C every minute) or aquaval
                         (a water flow in m³/h every 15 minutes); an existing file keeps its own

Faults (they apply to the command letters of --fault-commands only):
  --silent N             ignores the next N frames (they are not carried out)
  --bad-crc N            answers the next N frames with a wrong CRC
  --garbage N            answers the next N frames with random bytes
  --late MS[:N]          answers MS milliseconds late (the next N frames, or all)
  --late-random MS       answers each frame late by a random 0..MS milliseconds
  --hangup-after N       hangs up after N answered frames, then opens a new terminal
  --replug N:MS          after N answered frames the terminal and its link go away for MS
                         milliseconds, then come back under the same link name (with --link)
  --fault-commands SET   command letters the faults apply to (default IJRSPQBE)

  --trace[=FILE]         logs every byte in and out, with times in ms, to standard error or
                         FILE (also "--trace FILE")
  --help                 shows this text

Options given here override the state file's for this run; the file keeps its own.
Exit codes: 0 after a signal, 1 when the terminal cannot be set up, 2 for a bad command line
or a bad state file.
)";
}

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only words starting with "--" are split, at the first '=', so "--late=500:3" gives the
        // name "--late" and the value "500:3". A short word such as "-h" is never split.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Takes the inline value when there is one. Otherwise it consumes the next word by
        // advancing i, so the loop does not see that word again. A missing word at the end throws.
        auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
            return args[++i];
        };
        // Shorthand for counts from lo up to UINT32_MAX. --hangup-after passes 1, so a zero, which
        // the fault settings read as never, is refused.
        auto u32 = [&](int64_t lo = 0) {
            return static_cast<uint32_t>(parseInteger(name, value(), lo, UINT32_MAX));
        };
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--state") {
            o.statePath = value();
        } else if (name == "--link") {
            o.linkPath = value();
        } else if (name == "--speedup") {
            o.speedup = parseNumber(name, value());
        } else if (name == "--slot") {
            o.discoverySlot = static_cast<int>(parseInteger(name, value(), 0, 5));
        } else if (name == "--max-speed-bit") {
            o.maxSpeedBit = static_cast<int>(parseInteger(name, value(), 1, 5));
        } else if (name == "--turnaround-ms") {
            o.turnaroundMs = static_cast<int>(parseInteger(name, value(), 0, 60000));
        } else if (name == "--idle-ms") {
            o.idleMs = static_cast<int>(parseInteger(name, value(), 0, 86400000));
        } else if (name == "--confirm") {
            o.confirm = value();
            // confirmNamed gives nullopt for any word other than mixed, short or long. The word
            // itself is stored, not the enum value.
            if (!confirmNamed(*o.confirm))
                throw UsageError("--confirm wants mixed, short or long, not \"" + *o.confirm +
                                 "\"");
        } else if (name == "--text-padding") {
            o.textPadding = value();
            if (!paddingNamed(*o.textPadding))
                throw UsageError("--text-padding wants stored, blank or nul, not \"" +
                                 *o.textPadding + "\"");
        } else if (name == "--mark-every") {
            o.markEvery = static_cast<uint32_t>(parseInteger(name, value(), 0, 65535));
        } else if (name == "--model") {
            const std::string v = value();
            // The model is kept as the model number constant declared with the state, not as the
            // word.
            if (v == "counter")
                o.model = kModelCounter;
            else if (v == "aquaval")
                o.model = kModelAquaval;
            else
                throw UsageError("--model wants counter or aquaval, not \"" + v + "\"");
        } else if (name == "--silent") {
            o.silent = u32();
        } else if (name == "--bad-crc") {
            o.badCrc = u32();
        } else if (name == "--garbage") {
            o.garbage = u32();
        } else if (name == "--late") {
            const std::string v = value();
            // Without a colon, substr(0, npos) is the whole text and lateFrames becomes -1,
            // meaning every frame. "500:3" gives 500 ms for 3 frames.
            const auto colon = v.find(':');
            o.lateMs = static_cast<uint32_t>(parseInteger(name, v.substr(0, colon), 0, 600000));
            o.lateFrames = colon == std::string::npos
                               ? -1
                               : parseInteger(name, v.substr(colon + 1), 0, UINT32_MAX);
        } else if (name == "--late-random") {
            o.lateRandomMs = static_cast<uint32_t>(parseInteger(name, value(), 0, 600000));
        } else if (name == "--hangup-after") {
            o.hangupAfter = u32(1);
        } else if (name == "--replug") {
            const std::string v = value();
            const auto colon = v.find(':');
            // Unlike --late, the frame count is required here and must be at least 1.
            if (colon == std::string::npos)
                throw UsageError(name + " wants N:MS, not \"" + v + "\"");
            o.replugAfter =
                static_cast<uint32_t>(parseInteger(name, v.substr(0, colon), 1, UINT32_MAX));
            o.replugMs = static_cast<uint32_t>(parseInteger(name, v.substr(colon + 1), 0, 600000));
        } else if (name == "--fault-commands") {
            o.faultCommands = value();
        } else if (name == "--trace") {
            o.trace = true;
            // The file is optional. An inline value is taken as given; otherwise the next word is
            // taken only when it does not start with '-'. So "--trace --slot 2" leaves traceFile
            // empty, which means standard error.
            if (inlineValue)
                o.traceFile = *inlineValue;
            else if (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0)
                o.traceFile = args[++i];
        } else {
            // Reports the word as typed, with any inline value still attached.
            throw UsageError("unknown option " + args[i]);
        }
    }
    return o;
}

}  // namespace tessel
