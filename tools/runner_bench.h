// The runner's measuring mode: the cost of start-up, of a frame on the title and on every stage of
// the game folder, and the peak memory, all in one run.
#pragma once

struct BenchClock {
    double WallMs = 0; // since the process started
    double CpuMs = 0;  // of the whole process, every thread
};

// Reads both clocks now.
BenchClock ReadBenchClock();
// Starts the game (the platform already set up by the caller), then measures: prints one line per
// figure to stdout. started: the clocks read when main began. 0 ok, 2 when the game does not start.
int RunBench(const BenchClock& started, int frames);
