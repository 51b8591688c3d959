// Host services that are not files, pictures or sound: clocks, sleeping,
// the single-instance locks of the two programs, and message boxes.
#pragma once
#include <cstdint>

namespace plat {

// Monotonic high-resolution counter and its ticks per second.
uint64_t counterNow();
uint64_t counterFrequency();
// Milliseconds of a monotonic clock (wraps like a 32-bit tick count).
uint32_t millisecondsNow();
void sleepMilliseconds(uint32_t ms);
// Tests: the three above run on a simulated clock that starts at 0 and moves
// only when slept on, when advanced, and by one microsecond per reading of
// the counter (so that a loop spinning on it ends). Off again: the real clock.
void useSimulatedClock(bool on);
bool simulatedClockOn();
void advanceSimulatedClock(uint64_t microseconds);

// Single instance: an abstract UNIX socket named after the program name and
// the user id, held for the whole run and released by the system when the
// process ends. The environment variable KZ_INSTANCE_TAG, when set, is added
// to the name so that tests can run several games side by side.
struct InstanceLock {
    int fd = -1;
};
// Claims the name; false when another process holds it.
bool claimInstance(const char* programName, InstanceLock& lock);
void releaseInstance(InstanceLock& lock);
// True when another process holds the name (the name is not kept).
bool instanceRunning(const char* programName);
// Asks the process holding the name to raise and restore its window.
bool sendRaiseRequest(const char* programName);
// True when another start asked this process to raise its window since the last call.
bool takeRaiseRequest(InstanceLock& lock);

// Shows a message box with the error or information icon, kept above other
// windows. Without a display (headless runs) the text goes to standard
// error instead, so that no run waits for a click that cannot come.
void showMessage(const char* utf8Text, bool error);
// Sends every later message to standard error (headless runs decide this
// before the window exists).
void messagesToStandardError(bool on);
// Text of the project files is code page 1250; the host wants UTF-8.
void cp1250ToUtf8(const char* in, char* out, int outSize);

}  // namespace plat
