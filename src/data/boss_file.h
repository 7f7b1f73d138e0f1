// The ten bosses: built-in values and the boss files read at start-up.
#pragma once

#include <cstdint>

constexpr int BossCount = 10;
constexpr int BossPhaseRecords = 9;

struct BossPhase {
    int32_t PhaseHP = 0; // hit-point threshold of the phase
    unsigned int BlastColor1 = 0;
    unsigned int BlastColor2 = 0;
    int32_t AttackMode = 0; // an AttackMode
    int32_t MoveMode = 0;
};

struct BossInfo {
    int32_t InitialHP = 30;
    int32_t BGM = -1; // -1: the fight plays the common boss music
    unsigned int GaugeColor = 0;
    int32_t PhaseCount = 3;
    BossPhase Phases[BossPhaseRecords];
};

// Indexed by boss kind - 1001.
extern BossInfo Bosses[BossCount];

void SetBossDefaults();
// Reads DirectoryOfEbosses + name ("/boss_p1.txt") into Bosses[boss]. -1 when the file cannot be
// opened (the record is unchanged) or boss is not 0..9, else 0.
int LoadBossFile(const char* name, int boss);
// The same with a path used as given.
int ReadBossFile(const char* path, int boss);
// Applies one "Key=Value" line (a writable buffer) to the record; phase is the index of the phase
// whose section is being read, -1 for "[Default]". Returns 0.
int ParseBossLine(char* line, BossInfo& record, int phase);
