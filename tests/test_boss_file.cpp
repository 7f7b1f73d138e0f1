// Boss files: the "[Default]" section and the nine phase sections, the rules of their keys, and the
// built-in values of the ten bosses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/boss_file.h"
#include "data/defaults.h"
#include "data/option_file.h"
#include "platform/platform.h"

namespace {

// Builds the path of a fixture file inside the boss folder under the ORV_FIXTURES directory.
std::string Fixture(const char* name) {
    return std::string(ORV_FIXTURES) + "/boss/" + name;
}

class BossFileTest : public ::testing::Test {
  protected:
    // Every test starts from the built-in values, so a file read or line parsed in one test never
    // carries over into the next.
    void SetUp() override {
        MakeColors();
        SetBossDefaults();
    }
};

// Every boss fights each phase record with attack mode one more than its index (boss 0 uses 1,
// boss 9 uses 10). Only the first three records have thresholds (30, 20, 10); the other records
// hold 0.
TEST_F(BossFileTest, BuiltInValues) {
    for (int b = 0; b < BossCount; ++b) {
        const BossInfo& boss = Bosses[b];
        EXPECT_EQ(boss.InitialHP, 30);
        EXPECT_EQ(boss.BGM, -1);
        EXPECT_EQ(boss.PhaseCount, 3);
        EXPECT_EQ(boss.Phases[0].PhaseHP, 30);
        EXPECT_EQ(boss.Phases[1].PhaseHP, 20);
        EXPECT_EQ(boss.Phases[2].PhaseHP, 10);
        for (int p = 0; p < BossPhaseRecords; ++p) {
            EXPECT_EQ(boss.Phases[p].AttackMode, b + 1);
            EXPECT_EQ(boss.Phases[p].MoveMode, 0);
            EXPECT_EQ(boss.Phases[p].BlastColor1, GetColor(255, 255, 0));
            EXPECT_EQ(boss.Phases[p].BlastColor2, GetColor(255, 255, 255));
            if (p >= 3) {
                EXPECT_EQ(boss.Phases[p].PhaseHP, 0);
            }
        }
    }
    EXPECT_EQ(Bosses[0].GaugeColor, GetColor(255, 0, 0));
    EXPECT_EQ(Bosses[2].GaugeColor, GetColor(0, 185, 0));
    EXPECT_EQ(Bosses[4].GaugeColor, GetColor(142, 212, 255));
    EXPECT_EQ(Bosses[6].GaugeColor, GetColor(212, 240, 255));
    EXPECT_EQ(Bosses[9].GaugeColor, GetColor(0, 0, 255));
}

TEST_F(BossFileTest, OnlyThePhaseOfTheSectionChanges) {
    // A return of 0 means the file was read. Its phase-2 section changes only boss 4's second
    // record; the whole-boss values and boss 3 stay built-in.
    ASSERT_EQ(ReadBossFile(Fixture("phase2_only.txt").c_str(), 4), 0);
    EXPECT_EQ(Bosses[4].Phases[1].PhaseHP, 15);
    EXPECT_EQ(Bosses[4].Phases[0].PhaseHP, 30);
    EXPECT_EQ(Bosses[4].Phases[2].PhaseHP, 10);
    EXPECT_EQ(Bosses[4].InitialHP, 30);
    EXPECT_EQ(Bosses[3].Phases[1].PhaseHP, 20);
}

TEST_F(BossFileTest, AllSectionsAndRules) {
    ASSERT_EQ(ReadBossFile(Fixture("full.txt").c_str(), 2), 0);
    const BossInfo& boss = Bosses[2];
    EXPECT_EQ(boss.InitialHP, 30); // 50, then 70 in phase 3, then 150 in phase 9: out of range
    EXPECT_EQ(boss.GaugeColor, GetColor(10, 20, 30));
    EXPECT_EQ(boss.PhaseCount, 3);
    // Phase keys in "[Default]" touch no phase.
    EXPECT_EQ(boss.Phases[0].PhaseHP, 45);
    EXPECT_EQ(boss.Phases[3].PhaseHP, 0);
    EXPECT_EQ(boss.Phases[4].AttackMode, 3);
    EXPECT_EQ(boss.Phases[0].AttackMode, 2);
    EXPECT_EQ(boss.Phases[0].MoveMode, 9);
    EXPECT_EQ(boss.Phases[0].BlastColor1, GetColor(1, 2, 3));
    EXPECT_EQ(boss.Phases[0].BlastColor2, GetColor(255, 255, 255));
    EXPECT_EQ(boss.Phases[1].PhaseHP, 30);
    EXPECT_EQ(boss.Phases[1].AttackMode, 0);
    EXPECT_EQ(boss.Phases[1].MoveMode, 3);
    EXPECT_EQ(boss.Phases[2].PhaseHP, 30);
    EXPECT_EQ(boss.Phases[8].PhaseHP, 5);
    EXPECT_EQ(boss.Phases[8].MoveMode, 11);
}

TEST_F(BossFileTest, LaterSectionsOverrideTheWholeBossKeys) {
    char line[64];
    std::snprintf(line, sizeof line, "InitialHP=50\n");
    // A third argument of -1 means the "[Default]" section; 2 means the third phase's section. An
    // InitialHP read in a phase section still replaces the whole boss's value, so 70 overwrites
    // 50.
    ParseBossLine(line, Bosses[0], -1);
    std::snprintf(line, sizeof line, "InitialHP=70\n");
    ParseBossLine(line, Bosses[0], 2);
    EXPECT_EQ(Bosses[0].InitialHP, 70);
    // A zero InitialHP gives 30, the built-in value, rather than 0 or the 70 set before it.
    std::snprintf(line, sizeof line, "InitialHP=0\n");
    ParseBossLine(line, Bosses[0], 2);
    EXPECT_EQ(Bosses[0].InitialHP, 30);
    // Out-of-range phase indexes are no phase.
    std::snprintf(line, sizeof line, "PhaseHP=12\n");
    ParseBossLine(line, Bosses[0], 9);
    ParseBossLine(line, Bosses[0], -5);
    // The range-for walks every phase record, so neither index 9 nor -5 may have written anywhere.
    for (const BossPhase& p : Bosses[0].Phases) EXPECT_NE(p.PhaseHP, 12);
}

TEST_F(BossFileTest, MusicNeedsTheSwitch) {
    // With music switched off, the BGM key is passed over without any load.
    Options.UseBackgroundMusic = 0;
    char line[64];
    std::snprintf(line, sizeof line, "BGM=\"no/such/boss.ogg\"\n");
    ParseBossLine(line, Bosses[1], -1);
    EXPECT_EQ(Bosses[1].BGM, -1);
    Options.UseBackgroundMusic = 1;
    ParseBossLine(line, Bosses[1], -1);
    EXPECT_EQ(Bosses[1].BGM, -1); // the file does not load
}

TEST_F(BossFileTest, MissingFileAndBadIndexChangeNothing) {
    Bosses[0].InitialHP = 44;
    // A file that cannot be opened gives -1 from both ReadBossFile and LoadBossFile, and the boss
    // keeps its 44 hit points.
    EXPECT_EQ(ReadBossFile(Fixture("no_such_boss.txt").c_str(), 0), -1);
    EXPECT_EQ(LoadBossFile("/no_such_boss.txt", 0), -1);
    EXPECT_EQ(Bosses[0].InitialHP, 44);
    // Boss indexes 10 and -1 lie outside the ten bosses and are refused with -1 even though the
    // file exists.
    EXPECT_EQ(ReadBossFile(Fixture("full.txt").c_str(), 10), -1);
    EXPECT_EQ(ReadBossFile(Fixture("full.txt").c_str(), -1), -1);
}

// Between them the ten sample bosses use every attack routine and every movement mode.
TEST_F(BossFileTest, SampleGameBosses) {
    // These flags mark which attack modes (0 to 11) and movement modes (0 to 6) are seen. The
    // asserts below keep each index in range before it is marked.
    bool attacks[12] = {};
    bool moves[7] = {};
    for (int b = 0; b < BossCount; ++b) {
        char path[512];
        // Reads the sample files boss_p1.txt to boss_p10.txt from the game directory into bosses 0
        // to 9.
        std::snprintf(path, sizeof path, "%s/Kv/boss/boss_p%d.txt", ORV_GAME_DIR, b + 1);
        ASSERT_EQ(ReadBossFile(path, b), 0) << path;
        const BossInfo& boss = Bosses[b];
        EXPECT_GE(boss.InitialHP, 26);
        EXPECT_EQ(boss.Phases[0].PhaseHP, boss.InitialHP);
        for (int p = 0; p < 3; ++p) {
            const BossPhase& ph = boss.Phases[p];
            ASSERT_GE(ph.AttackMode, 0);
            ASSERT_LT(ph.AttackMode, 12);
            ASSERT_GE(ph.MoveMode, 0);
            ASSERT_LT(ph.MoveMode, 7);
            attacks[ph.AttackMode] = true;
            moves[ph.MoveMode] = true;
            if (p > 0) {
                // The thresholds of the first three phases fall strictly from one phase to the
                // next, so each phase can be reached.
                EXPECT_LT(boss.Phases[p].PhaseHP, boss.Phases[p - 1].PhaseHP);
            }
        }
    }
    for (int a = 0; a < 12; ++a) EXPECT_TRUE(attacks[a]) << "attack mode " << a;
    for (int m = 0; m < 7; ++m) EXPECT_TRUE(moves[m]) << "move mode " << m;
    // In the first sample boss, the second phase switches to attack mode 11 and to a different
    // movement mode.
    EXPECT_EQ(Bosses[0].Phases[1].AttackMode, 11);
    EXPECT_NE(Bosses[0].Phases[1].MoveMode, Bosses[0].Phases[0].MoveMode);
    EXPECT_EQ(Bosses[9].InitialHP, 80);
}

} // namespace
