// Host services other than files, pictures and sound: the monotonic clocks
// and sleeping, the single-instance locks (abstract UNIX sockets), message
// boxes, and the conversion of the project's code page 1250 text to UTF-8.
#include "platform/system.h"

#include <SDL.h>
#include <errno.h>
#include <stddef.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/video_internal.h"

namespace plat {

// ---- Clocks ----

namespace {

// The simulated clock of tests, in nanoseconds (the counter's own unit).
struct SimulatedClock {
    bool on = false;
    uint64_t now = 0;
};
SimulatedClock simulated;

// Reading a real clock takes time too; without this a loop that spins on
// the simulated clock would never see it move.
constexpr uint64_t kSimulatedReadCost = 1000;

}  // namespace

uint64_t counterNow() {
    if (simulated.on) return simulated.now += kSimulatedReadCost;
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

uint64_t counterFrequency() { return 1000000000ull; }

uint32_t millisecondsNow() { return static_cast<uint32_t>(counterNow() / 1000000ull); }

void sleepMilliseconds(uint32_t ms) {
    if (simulated.on) {
        simulated.now += static_cast<uint64_t>(ms) * 1000000ull;
        return;
    }
    timespec want{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    timespec rest;
    // A signal cuts the sleep short; sleep what is left.
    while (nanosleep(&want, &rest) != 0 && errno == EINTR) want = rest;
}

void useSimulatedClock(bool on) {
    simulated.on = on;
    simulated.now = 0;
}

bool simulatedClockOn() { return simulated.on; }

void advanceSimulatedClock(uint64_t microseconds) {
    if (simulated.on) simulated.now += microseconds * 1000ull;
}

// ---- Single instance ----

namespace {

struct InstanceAddress {
    sockaddr_un addr;
    socklen_t length;
};

// "\0<program>-<uid>[-<tag>]". A name longer than the socket address allows
// keeps its start and ends in a hash of the whole, so two long names that
// share a start still differ.
InstanceAddress instanceAddress(const char* programName) {
    std::string name = programName ? programName : "";
    char uid[24];
    std::snprintf(uid, sizeof uid, "-%lu", static_cast<unsigned long>(getuid()));
    name.append(uid);
    const char* tag = std::getenv("KZ_INSTANCE_TAG");
    if (tag && *tag) name.append("-").append(tag);
    InstanceAddress a{};
    const size_t room = sizeof a.addr.sun_path - 1;
    if (name.size() > room) {
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        char hex[18];
        std::snprintf(hex, sizeof hex, "-%016llx", static_cast<unsigned long long>(h));
        name.resize(room - 17);
        name.append(hex);
    }
    a.addr.sun_family = AF_UNIX;
    a.addr.sun_path[0] = '\0';
    std::memcpy(a.addr.sun_path + 1, name.data(), name.size());
    a.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return a;
}

// Connections accepted but not yet readable: a start that has connected and
// not yet written its request. Kept for the next call instead of waiting.
constexpr int kPendingSlots = 16;
constexpr char kRaiseRequest = 'R';
struct PendingConnection {
    int listener;
    int fd;
};
PendingConnection pending[kPendingSlots];
int pendingCount = 0;

void dropPending(int index) {
    close(pending[index].fd);
    pending[index] = pending[--pendingCount];
}

void addPending(int listener, int fd) {
    // A full table closes its oldest entry: a peer that never writes must
    // not block the others.
    if (pendingCount == kPendingSlots) dropPending(0);
    pending[pendingCount++] = {listener, fd};
}

// A probe connects and closes; a raise request writes kRaiseRequest. Only a
// process of the same user may ask: the abstract name is visible to all.
enum class PeerState { Waiting, Closed, Raise };
PeerState readPeer(int fd) {
    char buf[16];
    const ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? PeerState::Waiting : PeerState::Closed;
    if (n == 0 || std::memchr(buf, kRaiseRequest, static_cast<size_t>(n)) == nullptr) return PeerState::Closed;
    ucred peer{};
    socklen_t len = sizeof peer;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.uid != getuid()) return PeerState::Closed;
    return PeerState::Raise;
}

int connectToHolder(const char* programName) {
    const InstanceAddress a = instanceAddress(programName);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&a.addr), a.length) != 0) {
        const int err = errno;
        close(fd);
        // A full backlog still means somebody holds the name.
        return err == EAGAIN ? -2 : -1;
    }
    return fd;
}

}  // namespace

bool claimInstance(const char* programName, InstanceLock& lock) {
    releaseInstance(lock);
    const InstanceAddress a = instanceAddress(programName);
    // Close-on-exec: a program started by this one must not keep the name.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        std::fprintf(stderr, "instance: no socket: %s\n", std::strerror(errno));
        return false;
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&a.addr), a.length) != 0) {
        if (errno != EADDRINUSE) std::fprintf(stderr, "instance: cannot claim the name: %s\n", std::strerror(errno));
        close(fd);
        return false;
    }
    if (listen(fd, 16) != 0) {
        std::fprintf(stderr, "instance: cannot listen: %s\n", std::strerror(errno));
        close(fd);
        return false;
    }
    lock.fd = fd;
    return true;
}

void releaseInstance(InstanceLock& lock) {
    if (lock.fd < 0) return;
    for (int i = pendingCount - 1; i >= 0; --i)
        if (pending[i].listener == lock.fd) dropPending(i);
    close(lock.fd);
    lock.fd = -1;
}

bool instanceRunning(const char* programName) {
    const int fd = connectToHolder(programName);
    if (fd >= 0) close(fd);
    return fd != -1;
}

bool sendRaiseRequest(const char* programName) {
    const int fd = connectToHolder(programName);
    if (fd < 0) return false;
    const ssize_t n = send(fd, &kRaiseRequest, 1, MSG_NOSIGNAL);
    close(fd);
    return n == 1;
}

bool takeRaiseRequest(InstanceLock& lock) {
    if (lock.fd < 0) return false;
    for (;;) {
        const int c = accept4(lock.fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c < 0) break;
        addPending(lock.fd, c);
    }
    bool raise = false;
    for (int i = pendingCount - 1; i >= 0; --i) {
        if (pending[i].listener != lock.fd) continue;
        const PeerState s = readPeer(pending[i].fd);
        if (s == PeerState::Waiting) continue;
        if (s == PeerState::Raise) raise = true;
        dropPending(i);
    }
    return raise;
}

// ---- Message boxes ----

namespace {

bool messagesOnStderr = false;

bool isDummyDriver(const char* driver) {
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// A box is shown only where somebody can see and close it.
bool displayForMessages() {
    if (messagesOnStderr) return false;
    const host::VideoHost& v = host::video;
    if (v.open) return v.backend == VideoBackend::Real && v.window && !isDummyDriver(SDL_GetCurrentVideoDriver());
    if (isDummyDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

void messagesToStandardError(bool on) { messagesOnStderr = on; }

void showMessage(const char* utf8Text, bool error) {
    const char* text = utf8Text ? utf8Text : "";
    if (displayForMessages()) {
        const Uint32 flags = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        // The game's window as parent keeps the box above the full-screen window.
        if (SDL_ShowSimpleMessageBox(flags, error ? "Error" : "Information", text, host::video.window) == 0) return;
    }
    std::fprintf(stderr, "%s: %s\n", error ? "error" : "message", text);
    std::fflush(stderr);
}

// ---- Code page 1250 ----

namespace {

// Unicode of the bytes 0x80-0xFF; 0 marks the five bytes the code page
// leaves undefined.
constexpr uint16_t kCp1250High[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
constexpr uint16_t kReplacementCharacter = 0xFFFD;

}  // namespace

void cp1250ToUtf8(const char* in, char* out, int outSize) {
    if (!out || outSize <= 0) return;
    int n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(in ? in : ""); *p; ++p) {
        uint16_t u = *p < 0x80 ? *p : kCp1250High[*p - 0x80];
        if (u == 0) u = kReplacementCharacter;
        char enc[3];
        int len;
        if (u < 0x80) {
            enc[0] = static_cast<char>(u);
            len = 1;
        } else if (u < 0x800) {
            enc[0] = static_cast<char>(0xC0 | (u >> 6));
            enc[1] = static_cast<char>(0x80 | (u & 0x3F));
            len = 2;
        } else {
            enc[0] = static_cast<char>(0xE0 | (u >> 12));
            enc[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            enc[2] = static_cast<char>(0x80 | (u & 0x3F));
            len = 3;
        }
        // Text that does not fit ends at a whole character, never inside one.
        if (n + len > outSize - 1) break;
        std::memcpy(out + n, enc, static_cast<size_t>(len));
        n += len;
    }
    out[n] = '\0';
}

}  // namespace plat
