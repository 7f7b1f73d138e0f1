// The millisecond counter, frame waits and random numbers. Tests and the headless runner can
// step the clock by hand, so that frames run as fast as the machine allows and still see the
// times a real run would. The stepped clock starts at a fixed count, so a stepped run reads the
// same counts, and seeds the same random numbers, however much real time went before it.
#include "platform/platform.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct ClockRecord {
    Clock::time_point Start = Clock::now();
    bool Stepped = false;
    int64_t SteppedNow = 0;
    std::mt19937 Random{0};
};

ClockRecord Time;

int64_t RealNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Time.Start).count();
}

} // namespace

int GetNowCount() {
    return static_cast<int>((Time.Stepped ? Time.SteppedNow : RealNow()) & 0x7FFFFFFF);
}

void WaitUntilCount(int target) {
    if (Time.Stepped) {
        if (target > Time.SteppedNow) Time.SteppedNow = target;
        return;
    }
    // Sleep through nearly all of the wait and spin out only the last fraction of a millisecond:
    // exact enough for the frame pace, and an idle game does not keep a core busy. The target is
    // a whole millisecond of the counter, so the wait ends when that millisecond begins.
    const Clock::time_point deadline = Time.Start + std::chrono::milliseconds(target);
    const auto spinPart = std::chrono::microseconds(250);
    for (;;) {
        Clock::time_point now = Clock::now();
        if (now >= deadline || GetNowCount() >= target) return;
        if (deadline - now > spinPart)
            std::this_thread::sleep_for(deadline - now - spinPart);
        else
            std::this_thread::yield();
    }
}

void PlatformUseSteppedClock(int on) {
    if (on && !Time.Stepped) Time.SteppedNow = SteppedClockStart;
    if (!on && Time.Stepped) {
        // Real time goes on from where the stepped clock stood, never backwards.
        Time.Start = Clock::now() - std::chrono::milliseconds(Time.SteppedNow);
    }
    Time.Stepped = on != 0;
}

void PlatformAdvanceClock(int ms) {
    if (Time.Stepped && ms > 0) Time.SteppedNow += ms;
}

int SRand(int seed) {
    Time.Random.seed(static_cast<uint32_t>(seed));
    return 0;
}

int GetRand(int max) {
    if (max <= 0) return 0;
    // mt19937 is the same sequence everywhere; the scaling is done here rather than by a
    // distribution, whose results the standard leaves to each library.
    uint64_t r = Time.Random();
    return static_cast<int>((r * (static_cast<uint64_t>(max) + 1)) >> 32);
}
