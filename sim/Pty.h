// The simulator's end of the line: the master side of a pseudo-terminal.
#pragma once

#include <cstdint>
#include <string>

namespace tessel {

class Pty {
public:
    // Opens a fresh pseudo-terminal, raw at 9600 baud. Throws std::system_error.
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    int fd() const { return master_; }
    const std::string& path() const { return path_; }
    // The line speed the program set on its side, in baud (9600 when it cannot be told).
    int baud() const;
    // Waits, at most until the deadline, for the program to read what was sent to it, as a
    // line delivers its last byte before it drops. False when time ran out first.
    bool waitUntilRead(int64_t deadlineNs) const;

private:
    int master_ = -1;
    // Held open so that the master neither reports a hang-up nor loses the line settings while
    // the program has the terminal closed.
    int slave_ = -1;
    std::string path_;
};

// Points `link` at `target`, replacing a symbolic link already there. Throws std::system_error,
// or std::runtime_error when something other than a symbolic link is in the way.
void placeLink(const std::string& link, const std::string& target);
// Removes `link` when it still points at `target`.
void removeLink(const std::string& link, const std::string& target);

}  // namespace tessel
