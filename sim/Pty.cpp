/*
 * Opens a pseudo-terminal pair for the simulator. The master stays nonblocking for the simulator's
 * own reads and writes, and the slave is held open. The code also reads back the line speed the
 * program set, waits for the program to drain its input, and places or removes the symbolic link
 * that names the terminal.
 */
#include "Pty.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "Wait.h"

namespace tessel {
namespace {

// fail reads errno at the moment it throws, so callers restore errno after any cleanup call that
// may change it.
[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

Pty::Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) fail("posix_openpt");
    char name[128];
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        ptsname_r(master_, name, sizeof name) != 0) {
        // close can overwrite errno, so the error from the failing call is saved and put back
        // before fail reads it.
        const int err = errno;
        close(master_);
        errno = err;
        fail("preparing the pseudo-terminal");
    }
    path_ = name;
    slave_ = open(name, O_RDWR | O_NOCTTY);
    termios t{};
    if (slave_ < 0 || tcgetattr(slave_, &t) != 0) {
        const int err = errno;
        if (slave_ >= 0) close(slave_);
        close(master_);
        errno = err;
        fail("opening " + path_);
    }
    // Raw, so that no byte is echoed or translated before the program sets the line up itself.
    cfmakeraw(&t);
    // CLOCAL makes the line ignore modem control lines and CREAD enables the receiver. 9600 is the
    // speed baud() reports until the program sets another.
    t.c_cflag |= CLOCAL | CREAD;
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(slave_, TCSANOW, &t);
    // With the master nonblocking, a write that cannot proceed returns EAGAIN instead of stalling;
    // the paced sender waits on that with a deadline.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

Pty::~Pty() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
}

int Pty::baud() const {
    termios t{};
    // A failed query, or any speed not listed, falls back to 9600.
    if (tcgetattr(master_, &t) != 0) return 9600;
    switch (cfgetospeed(&t)) {
        case B1200:
            return 1200;
        case B2400:
            return 2400;
        case B4800:
            return 4800;
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        case B57600:
            return 57600;
        case B115200:
            return 115200;
        case B230400:
            return 230400;
        default:
            return 9600;
    }
}

bool Pty::waitUntilRead(int64_t deadlineNs) const {
    // Bytes just written may take a moment to reach the terminal's input queue.
    sleepUntil(std::min(deadlineNs, monotonicNs() + 2000000));
    for (;;) {
        int unread = 0;
        // FIONREAD on the slave counts the bytes still in its input queue, and zero means the
        // program has read everything. A failing ioctl also counts as done rather than as a
        // timeout.
        if (ioctl(slave_, FIONREAD, &unread) != 0 || unread == 0) return true;
        const int64_t now = monotonicNs();
        // Polls once a millisecond. It returns false when the deadline passes or when sleepUntil
        // reports an interruption.
        if (now >= deadlineNs || !sleepUntil(std::min(deadlineNs, now + 1000000))) return false;
    }
}

void placeLink(const std::string& link, const std::string& target) {
    struct stat st {};
    if (lstat(link.c_str(), &st) == 0 && !S_ISLNK(st.st_mode))
        throw std::runtime_error(link + " exists and is not a symbolic link");
    // The link is built under a temporary name and renamed over the old one, so the replacement is
    // atomic and the link name never points nowhere in between.
    const std::string temp = link + ".new";
    unlink(temp.c_str());
    if (symlink(target.c_str(), temp.c_str()) != 0) fail("creating " + temp);
    if (rename(temp.c_str(), link.c_str()) != 0) {
        const int err = errno;
        unlink(temp.c_str());
        errno = err;
        fail("moving " + temp + " to " + link);
    }
}

void removeLink(const std::string& link, const std::string& target) {
    char buf[4096];
    const ssize_t n = readlink(link.c_str(), buf, sizeof buf - 1);
    // A link that is gone, cannot be read or now points elsewhere is left alone.
    if (n < 0) return;
    if (std::string(buf, static_cast<std::size_t>(n)) == target) unlink(link.c_str());
}

}  // namespace tessel
