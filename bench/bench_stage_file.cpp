// Reading the largest stage the format allows: 10 x 10 screens of 30 x 30 cells.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "data/stage_file.h"

namespace {

std::string WriteLargestStage() {
    std::string text;
    for (int screen = 0; screen < 100; ++screen) {
        text += "// screen " + std::to_string(screen) + "\r\n";
        for (int r = 0; r < 30; ++r) {
            text += "{";
            for (int c = 0; c < 30; ++c) {
                // A mix of empty cells, numeric codes and letter codes, as real maps have.
                const int pick = (screen + r * 7 + c * 3) % 9;
                text += pick == 0 ? "AA" : pick == 1 ? "05" : pick == 2 ? "12" : "00";
                text += c < 29 ? "," : "},\r\n";
            }
        }
    }
    text += "<--- MAP DATA END --->\r\n[MAPCHIP NUM] = 10\r\n[MAPSET Y NUM] = 10\r\n[TIME MAX] = 300\r\n";
    const std::string path = "/tmp/orv_bench_largest_stage.txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return path;
}

void BM_ReadLargestStageFile(benchmark::State& state) {
    const std::string path = WriteLargestStage();
    SetStageDefaults();
    for (auto _ : state) benchmark::DoNotOptimize(ReadStageFile(path.c_str(), 1));
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadLargestStageFile)->Unit(benchmark::kMicrosecond);

} // namespace
