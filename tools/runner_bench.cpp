#include "runner_bench.h"

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

#include "data/game_state.h"
#include "data/stage_file.h"
#include "platform/platform.h"
#include "shell/main_loop.h"
#include "shell/runner_support.h"

namespace {

double Ms(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The main thread's own time: the frame's work, without the mixer thread beside it.
double ThreadCpuMs() {
    return Ms(CLOCK_THREAD_CPUTIME_ID);
}

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// Runs frames main-loop frames and prints their mean cost; false when the loop ended early.
bool MeasureFrames(const char* what, int frames) {
    const double wall0 = Ms(CLOCK_MONOTONIC), cpu0 = ThreadCpuMs();
    int ran = 0;
    while (ran < frames && RunFrame() == 0) ++ran;
    const double wall = Ms(CLOCK_MONOTONIC) - wall0, cpu = ThreadCpuMs() - cpu0;
    if (ran == 0) return false;
    // Wall time includes the stepped clock's waits, which return at once; it is the figure a
    // loaded machine disturbs most, so the main thread's CPU time is given beside it.
    std::printf("%-8s %8.3f ms/frame  (main thread cpu %.3f ms/frame, %d frames)\n", what, wall / ran,
                cpu / ran, ran);
    return ran == frames;
}

} // namespace

BenchClock ReadBenchClock() {
    return BenchClock{Ms(CLOCK_MONOTONIC), Ms(CLOCK_PROCESS_CPUTIME_ID)};
}

void RunBench(const BenchClock& started, int frames) {
    RunFrame();
    const BenchClock up = ReadBenchClock();
    std::printf("start-up %8.1f ms to the first frame  (process cpu %.1f ms)\n", up.WallMs - started.WallMs,
                up.CpuMs - started.CpuMs);
    std::printf("peak-rss %8.1f MB after the first frame\n", PeakRssMb());
    MeasureFrames("title", frames);
    for (int n = 1; n <= 40; ++n) {
        char name[32];
        StageFileName(n, name, sizeof name);
        if (LoadStageFile(name, n) != 0) continue;
        if (EnterStageDirectly(n, 0) != 0) continue;
        // Past the READY countdown, so the frames measured are the stage being played.
        for (int i = 0; i < 90 && GameState.Scene == SceneStage; ++i) RunFrame();
        char what[16];
        std::snprintf(what, sizeof what, "stage %d", n);
        MeasureFrames(what, frames);
    }
    std::printf("peak-rss %8.1f MB at the end\n", PeakRssMb());
}
