// The ten bosses: built-in values, and the boss files with a "[Default]" section and one section
// per phase, read once at start-up.
#include "data/boss_file.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/config_file.h"
#include "data/data_reader.h"
#include "data/kinds.h"
#include "data/option_file.h"
#include "data/sound_table.h"
#include "platform/platform.h"

BossInfo Bosses[BossCount];

namespace {

// One RGB row per boss, in the order of Bosses.
constexpr int DefaultGaugeColors[BossCount][3] = {
    {255, 0, 0},   {0, 0, 255},     {0, 185, 0},   {255, 170, 0}, {142, 212, 255},
    {255, 255, 0}, {212, 240, 255}, {255, 255, 0}, {255, 0, 0},   {0, 0, 255},
};
// Only the first three phases have a hit-point threshold, matching the PhaseCount of 3 that the
// defaults set.
constexpr int DefaultPhaseHP[BossPhaseRecords] = {30, 20, 10, 0, 0, 0, 0, 0, 0};

// A value outside low..high is replaced, not pulled to the nearer bound: Clamped(150, 1, 100, 30)
// is 30.
int Clamped(int value, int low, int high, int replacement) {
    return value < low || value > high ? replacement : value;
}

} // namespace

// Every record is first reset to its type's defaults, so nothing read from an earlier file
// survives. Every phase of boss b gets AttackLob + b, so boss 3 uses AttackLob + 3 in all nine
// phases.
void SetBossDefaults() {
    for (int b = 0; b < BossCount; ++b) {
        BossInfo& boss = Bosses[b];
        boss = BossInfo{};
        boss.InitialHP = 30;
        boss.BGM = -1;
        boss.GaugeColor =
            GetColor(DefaultGaugeColors[b][0], DefaultGaugeColors[b][1], DefaultGaugeColors[b][2]);
        boss.PhaseCount = 3;
        for (int p = 0; p < BossPhaseRecords; ++p) {
            BossPhase& phase = boss.Phases[p];
            phase.PhaseHP = DefaultPhaseHP[p];
            phase.BlastColor1 = GetColor(255, 255, 0);
            phase.BlastColor2 = GetColor(255, 255, 255);
            phase.AttackMode = AttackLob + b; // each boss the next mode
            phase.MoveMode = 0;
        }
    }
}

int ParseBossLine(char* line, BossInfo& boss, int phase) {
    if (line == nullptr) return 0;
    int value;
    if (MatchKey(line, "InitialHP") && ReadIntValue(line, &value))
        boss.InitialHP = Clamped(value, 1, 100, 30);
    // Music is loaded only when background music is on. A failed load stores -1 over any handle
    // held before, and the volume is set only on a sound that loaded.
    if (MatchKey(line, "BGM") && Options.UseBackgroundMusic == 1) {
        std::string raw;
        if (ReadRawStringValue(line, &raw)) {
            boss.BGM = LoadSoundMem(DataPathToUtf8(raw).c_str());
            if (boss.BGM != -1) ChangeVolumeSoundMem(MusicVolume(), boss.BGM);
        }
    }
    if (MatchKey(line, "GaugeColor")) ReadColorValue(line, &boss.GaugeColor);
    // The phase keys of the "[Default]" section have no phase to act on and are ignored.
    if (phase < 0 || phase >= BossPhaseRecords) return 0;
    BossPhase& p = boss.Phases[phase];
    if (MatchKey(line, "PhaseHP") && ReadIntValue(line, &value)) p.PhaseHP = Clamped(value, 1, 100, 30);
    if (MatchKey(line, "MoveMode") && ReadIntValue(line, &value)) p.MoveMode = Clamped(value, 0, 11, 0);
    if (MatchKey(line, "AttackMode") && ReadIntValue(line, &value))
        p.AttackMode = Clamped(value, AttackNone, AttackModeCount - 1, AttackNone);
    if (MatchKey(line, "BlastColor1")) ReadColorValue(line, &p.BlastColor1);
    if (MatchKey(line, "BlastColor2")) ReadColorValue(line, &p.BlastColor2);
    return 0;
}

// The boss index is checked before the file is opened. Pass 0 reads "[Default]" with phase -1, and
// pass p reads "[Phase p]" into Phases[p - 1], so "[Phase 9]" fills the last record. Common keys
// in a later pass overwrite those read earlier.
int ReadBossFile(const char* path, int boss) {
    if (boss < 0 || boss >= BossCount) return -1;
    std::vector<std::string> pieces;
    if (!ReadDataPieces(path, pieces)) return -1;
    // "[Default]" first, then the sections of phases 1 to 9.
    char line[DataLineMax + 1];
    for (int pass = 0; pass <= BossPhaseRecords; ++pass) {
        char header[32];
        if (pass == 0)
            std::snprintf(header, sizeof header, "[Default]");
        else
            std::snprintf(header, sizeof header, "[Phase %d]", pass);
        DataSection section{.Pieces = &pieces, .Header = header};
        while (NextSectionLine(section, line)) ParseBossLine(line, Bosses[boss], pass - 1);
    }
    return 0;
}

int LoadBossFile(const char* name, int boss) {
    char path[256];
    int length = std::snprintf(path, sizeof path, "%s%s", GameConfig.DirectoryOfEbosses, name);
    // snprintf returns the full length it needed, so 256 or more means the path was cut short;
    // such a path is refused rather than opened.
    if (length < 0 || length >= static_cast<int>(sizeof path)) return -1;
    return ReadBossFile(path, boss);
}
