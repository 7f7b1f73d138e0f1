// The runner's measuring mode: the cost of start-up, of a frame on the title and on every stage of
// the game folder, and the peak memory, all in one run.
#pragma once

struct BenchClock {
    double WallMs = 0; // since the process started
    double CpuMs = 0;  // of the whole process, every thread
};

// Reads both clocks now.
BenchClock ReadBenchClock();
// Measures the game that the caller has started: prints one line per figure to stdout, start-up
// counted from started, the clocks read when main began.
void RunBench(const BenchClock& started, int frames);
