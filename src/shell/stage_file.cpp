/*
 * Holds the stage table, used from index 1 to StageCount, and names each stage's file.
 */
#include "shell/stage_file.h"

#include <cstdio>

StageInfo Stages[StageCount + 1];

void SetStageDefaults() {}
int LoadStageFile(const char*, int) { return -1; }
int ReadStageFile(const char*, int) { return -1; }
int ParseStageLine(char*, int) { return 0; }
// Ten stages a world: stage 23 gives "/3-3.txt", stage 10 gives "/1-10.txt".
void StageFileName(int stage, char* out, size_t size) {
    std::snprintf(out, size, "/%d-%d.txt", (stage - 1) / 10 + 1, (stage - 1) % 10 + 1);
}
int StageAfter(int stage) {
    if (stage < 1 || stage > StageCount) return 0;
    // A NextStage of 0 means the following number, and any answer outside 1..StageCount becomes 0.
    int next = Stages[stage].NextStage != 0 ? Stages[stage].NextStage : stage + 1;
    return next >= 1 && next <= StageCount ? next : 0;
}
