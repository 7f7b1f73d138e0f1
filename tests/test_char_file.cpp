// Character files: every key with its rule at read, the built-in values, and the two passes
// ("[Default]" first, then the section of the stage) over a record that is never reset.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "data/char_file.h"
#include "data/defaults.h"
#include "platform/platform.h"
#include "platform/text_codec.h"

namespace {

// Builds a path into the chars folder under the ORV_FIXTURES directory given at build time.
std::string Fixture(const char* name) {
    return std::string(ORV_FIXTURES) + "/chars/" + name;
}

// Every test starts from colours made by MakeColors and from every character record reset to its
// built-in values. A change made in one test therefore never reaches the next.
class CharFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeColors();
        SetCharacterDefaults();
    }
    // snprintf into 256 bytes adds the newline a file line would end with and cuts longer text
    // short. The default target is character 0's record.
    static void Apply(const char* text, CharacterInfo& ch = Characters[0]) {
        // Lines reach the parser as the file holds them: Shift-JIS.
        char line[256];
        std::snprintf(line, sizeof line, "%s\n", Utf8ToSjis(text).c_str());
        ParseCharLine(line, ch);
    }
};

// The first loop checks values that every character shares. The lines after it check the built-ins
// that single characters override, and the last loop checks that characters 6 and up keep the
// common set. GaugeColor[0] is 0 while GaugeColor[4] is red.
TEST_F(CharFileTest, BuiltInValues) {
    for (int c = 0; c < CharacterCount; ++c) {
        const CharacterInfo& ch = Characters[c];
        EXPECT_EQ(ch.MidairjumpingHeight, 64);
        EXPECT_EQ(ch.Grenade, 1);
        EXPECT_EQ(ch.Playable, 1);
        EXPECT_EQ(ch.PermanentItem1, 1);
        EXPECT_EQ(ch.CanUseIn[3][2], 1);
        EXPECT_EQ(ch.Power[1], -1);
        EXPECT_EQ(ch.StartingGear[4], 0);
        EXPECT_EQ(ch.GaugeColor[4], ColorRed);
        EXPECT_EQ(ch.GaugeColor[0], 0u);
        EXPECT_EQ(ch.BlastColor1, GetColor(255, 255, 0));
        EXPECT_EQ(ch.BlastColor2, ColorWhite);
        EXPECT_EQ(ch.UnderwaterAccelerationX, ch.AerialAccelerationX);
    }
    EXPECT_STREQ(Characters[0].CharName, "ポムロ");
    EXPECT_DOUBLE_EQ(Characters[0].RunningSpeedMax, 6.0);
    EXPECT_EQ(Characters[1].NormalAction0, 1);
    EXPECT_EQ(Characters[1].EquipedItem3, 16);
    EXPECT_EQ(Characters[1].ImgGroup[6], 7);
    EXPECT_EQ(Characters[1].Power[6], 6);
    EXPECT_EQ(Characters[1].GaugeColor[6], GetColor(0, 0, 255));
    EXPECT_EQ(Characters[1].GaugeConsumption[6], 25);
    EXPECT_DOUBLE_EQ(Characters[2].AerialAccelerationX, 35.0);
    EXPECT_EQ(Characters[2].BasicJumpingHeight, 88);
    EXPECT_DOUBLE_EQ(Characters[3].Gravity, 0.6667);
    EXPECT_EQ(Characters[3].ImgGroup[0], 0);
    EXPECT_EQ(Characters[3].PowerToBoss[6], 3);
    EXPECT_EQ(Characters[3].PermanentItem2, 2);
    EXPECT_EQ(Characters[4].Float, 1);
    EXPECT_EQ(Characters[4].AutoCharge[5], 1);
    EXPECT_EQ(Characters[4].GaugeConsumption[5], 100);
    EXPECT_EQ(Characters[4].EquipedItem1, 19);
    EXPECT_EQ(Characters[5].NormalAction0, 22);
    EXPECT_EQ(Characters[5].ImgPattern[1], 1);
    EXPECT_EQ(Characters[5].Power[6], 1);
    EXPECT_NE(Characters[5].CharName[0], '\0');
    for (int c = 6; c < CharacterCount; ++c) {
        EXPECT_STREQ(Characters[c].CharName, "ポムロ");
        EXPECT_DOUBLE_EQ(Characters[c].RunningSpeedMax, 5.0);
        EXPECT_EQ(Characters[c].RunMaxTime, 50);
        EXPECT_EQ(Characters[c].Power[4], 10);
        EXPECT_EQ(Characters[c].PowerToBoss[0], -1);
        EXPECT_EQ(Characters[c].PermanentItem2, 2);
    }
}

// Field is a lambda, so one table can check plain members and array entries alike.
struct IntCase {
    const char* Line;
    std::function<int(const CharacterInfo&)> Field;
    int Expected;
};

// Each key has its own rule for a bad value. InitialHP=11 and InitialHP=0 keep the built-in 2,
// while WalkMaxTime=80 becomes 59, one below the RunMaxTime of 60, and −5 becomes 0. Playable=-4
// becomes 1, but Stamp=3 becomes 1 and ActionMode=5 becomes 0.
TEST_F(CharFileTest, IntegerKeysAndTheirRules) {
    // Suffixes pick an index that depends on the array. For ImgGroup, Power, PowerToBoss,
    // GaugeConsumption and GaugeOption, NA0 is 0, EI1 is 4, EI2 is 5 and EI3 is 6. ImgPattern uses
    // EI1 as 0 and EI3 as 2, and StartingGear uses EI1 as 1, EI3 as 3, GRN as 4 and ZZJ as 5. A
    // leading space, a lower-case key or a missing "=" leaves the value as it was.
    const IntCase cases[] = {
        {.Line = "InitialHP=11", .Field = [](const CharacterInfo& c) { return c.InitialHP; }, .Expected = 2},
        {.Line = "InitialHP=0", .Field = [](const CharacterInfo& c) { return c.InitialHP; }, .Expected = 2},
        {.Line = "InitialHP=10", .Field = [](const CharacterInfo& c) { return c.InitialHP; }, .Expected = 10},
        {.Line = "Playable=0", .Field = [](const CharacterInfo& c) { return c.Playable; }, .Expected = 0},
        {.Line = "Playable=-4", .Field = [](const CharacterInfo& c) { return c.Playable; }, .Expected = 1},
        {.Line = "RunMaxTime=0", .Field = [](const CharacterInfo& c) { return c.RunMaxTime; }, .Expected = 1},
        {.Line = "WalkMaxTime=80",
         .Field = [](const CharacterInfo& c) { return c.WalkMaxTime; },
         .Expected = 59},
        {.Line = "WalkMaxTime=-5",
         .Field = [](const CharacterInfo& c) { return c.WalkMaxTime; },
         .Expected = 0},
        {.Line = "BasicJumpingHeight=-1",
         .Field = [](const CharacterInfo& c) { return c.BasicJumpingHeight; },
         .Expected = 0},
        {.Line = "IncreaseOfJumpingHeight=-1",
         .Field = [](const CharacterInfo& c) { return c.IncreaseOfJumpingHeight; },
         .Expected = 0},
        {.Line = "Stamp=3", .Field = [](const CharacterInfo& c) { return c.Stamp; }, .Expected = 1},
        {.Line = "Float=2", .Field = [](const CharacterInfo& c) { return c.Float; }, .Expected = 1},
        {.Line = "MidairJump=-1",
         .Field = [](const CharacterInfo& c) { return c.MidairJump; },
         .Expected = -1},
        {.Line = "MidairJump=11",
         .Field = [](const CharacterInfo& c) { return c.MidairJump; },
         .Expected = 0},
        {.Line = "MidairjumpingHeight=-3",
         .Field = [](const CharacterInfo& c) { return c.MidairjumpingHeight; },
         .Expected = 0},
        {.Line = "NormalAction0=30",
         .Field = [](const CharacterInfo& c) { return c.NormalAction0; },
         .Expected = 0},
        {.Line = "NormalAction0=29",
         .Field = [](const CharacterInfo& c) { return c.NormalAction0; },
         .Expected = 29},
        {.Line = "EquipedItem2=-1",
         .Field = [](const CharacterInfo& c) { return c.EquipedItem2; },
         .Expected = 0},
        {.Line = "EquipedItem3=21",
         .Field = [](const CharacterInfo& c) { return c.EquipedItem3; },
         .Expected = 21},
        {.Line = "ImgGroup_NA0=8",
         .Field = [](const CharacterInfo& c) { return c.ImgGroup[0]; },
         .Expected = 7},
        {.Line = "ImgGroup_EI2=9",
         .Field = [](const CharacterInfo& c) { return c.ImgGroup[5]; },
         .Expected = 7},
        {.Line = "ImgGroup_EI3=2",
         .Field = [](const CharacterInfo& c) { return c.ImgGroup[6]; },
         .Expected = 2},
        {.Line = "ImgPattern_EI1=11",
         .Field = [](const CharacterInfo& c) { return c.ImgPattern[0]; },
         .Expected = 1},
        {.Line = "ImgPattern_EI3=10",
         .Field = [](const CharacterInfo& c) { return c.ImgPattern[2]; },
         .Expected = 10},
        {.Line = "StartingGear_EI1=5",
         .Field = [](const CharacterInfo& c) { return c.StartingGear[1]; },
         .Expected = 1},
        {.Line = "StartingGear_EI3=1",
         .Field = [](const CharacterInfo& c) { return c.StartingGear[3]; },
         .Expected = 1},
        {.Line = "StartingGear_ZZJ=9",
         .Field = [](const CharacterInfo& c) { return c.StartingGear[5]; },
         .Expected = 1},
        {.Line = "StartingGear_GRN=100",
         .Field = [](const CharacterInfo& c) { return c.StartingGear[4]; },
         .Expected = 100},
        {.Line = "StartingGear_GRN=101",
         .Field = [](const CharacterInfo& c) { return c.StartingGear[4]; },
         .Expected = 0},
        {.Line = "GaugeConsumption_EI1=-2",
         .Field = [](const CharacterInfo& c) { return c.GaugeConsumption[4]; },
         .Expected = 0},
        {.Line = "GaugeConsumption_NA0=15",
         .Field = [](const CharacterInfo& c) { return c.GaugeConsumption[0]; },
         .Expected = 15},
        {.Line = "AutoCharge_EI2=7",
         .Field = [](const CharacterInfo& c) { return c.AutoCharge[5]; },
         .Expected = 1},
        {.Line = "ActionMode=5", .Field = [](const CharacterInfo& c) { return c.ActionMode; }, .Expected = 0},
        {.Line = "ActionMode=4", .Field = [](const CharacterInfo& c) { return c.ActionMode; }, .Expected = 4},
        {.Line = "Power_NA0=101", .Field = [](const CharacterInfo& c) { return c.Power[0]; }, .Expected = -1},
        {.Line = "Power_EI3=100",
         .Field = [](const CharacterInfo& c) { return c.Power[6]; },
         .Expected = 100},
        {.Line = "PowerToBoss_EI1=-2",
         .Field = [](const CharacterInfo& c) { return c.PowerToBoss[4]; },
         .Expected = -1},
        {.Line = "PowerToBoss_EI2=0",
         .Field = [](const CharacterInfo& c) { return c.PowerToBoss[5]; },
         .Expected = 0},
        {.Line = "Zanzoujump=2", .Field = [](const CharacterInfo& c) { return c.Zanzoujump; }, .Expected = 1},
        {.Line = "Zanzoujump=0", .Field = [](const CharacterInfo& c) { return c.Zanzoujump; }, .Expected = 0},
        {.Line = "DashMode=-1", .Field = [](const CharacterInfo& c) { return c.DashMode; }, .Expected = 1},
        {.Line = "GaugeOption_EI3=4",
         .Field = [](const CharacterInfo& c) { return c.GaugeOption[6]; },
         .Expected = 0},
        {.Line = "GaugeOption_NA0=3",
         .Field = [](const CharacterInfo& c) { return c.GaugeOption[0]; },
         .Expected = 3},
        {.Line = "Grenade=4", .Field = [](const CharacterInfo& c) { return c.Grenade; }, .Expected = 1},
        {.Line = "Grenade=0", .Field = [](const CharacterInfo& c) { return c.Grenade; }, .Expected = 0},
        {.Line = "PermanentItem1=5",
         .Field = [](const CharacterInfo& c) { return c.PermanentItem1; },
         .Expected = 0},
        {.Line = "PermanentItem2=4",
         .Field = [](const CharacterInfo& c) { return c.PermanentItem2; },
         .Expected = 4},
        {.Line = " InitialHP=5", .Field = [](const CharacterInfo& c) { return c.InitialHP; }, .Expected = 2},
        {.Line = "initialhp=5", .Field = [](const CharacterInfo& c) { return c.InitialHP; }, .Expected = 2},
        // No value: kept
        {.Line = "InitialHP 5", .Field = [](const CharacterInfo& c) { return c.InitialHP; }, .Expected = 2},
    };
    // Each case starts from the built-ins, so an earlier line cannot change the value a later case
    // checks.
    for (const IntCase& c : cases) {
        SetCharacterDefaults();
        Apply(c.Line);
        EXPECT_EQ(c.Field(Characters[0]), c.Expected) << c.Line;
    }
}

TEST_F(CharFileTest, DecimalKeysAndTheirRules) {
    CharacterInfo& ch = Characters[0];
    Apply("WalkingSpeedMax=7.5");
    EXPECT_DOUBLE_EQ(ch.WalkingSpeedMax, 6.0);
    Apply("WalkingSpeedMax=-3");
    EXPECT_DOUBLE_EQ(ch.WalkingSpeedMax, 0.5);
    Apply("RunningSpeedMax=12");
    EXPECT_DOUBLE_EQ(ch.RunningSpeedMax, 10.0);
    Apply("RunningSpeedMax=-1");
    EXPECT_DOUBLE_EQ(ch.RunningSpeedMax, 0.5);
    Apply("WalkingSpeedMax=0.25");
    EXPECT_DOUBLE_EQ(ch.WalkingSpeedMax, 0.25);
    Apply("Gravity=0");
    EXPECT_DOUBLE_EQ(ch.Gravity, 1.0);
    Apply("Gravity=-2");
    EXPECT_DOUBLE_EQ(ch.Gravity, 1.0);
    Apply("Gravity=0.5");
    EXPECT_DOUBLE_EQ(ch.Gravity, 0.5);
    Apply("Friction=0");
    EXPECT_DOUBLE_EQ(ch.Friction, 0.1);
    Apply("Friction=2.5");
    EXPECT_DOUBLE_EQ(ch.Friction, 2.5);
    Apply("AerialAccelerationX=-4");
    EXPECT_DOUBLE_EQ(ch.AerialAccelerationX, 0.0);
    Apply("UnderwaterAccelerationX=12.5");
    EXPECT_DOUBLE_EQ(ch.UnderwaterAccelerationX, 12.5);
}

// atof reads "nan", "inf" and 1e300 as readily as a number; none of them may reach the movement
// (a NaN gravity froze the player in mid-air).
TEST_F(CharFileTest, DecimalsThatAreNoUsableNumberStayInsideTheirBand) {
    // Field is a pointer to a double member, read as Characters[0].*c.Field, so one table covers
    // all five decimal keys.
    struct DecimalCase {
        const char* Line;
        double CharacterInfo::*Field;
        double Expected;
    };
    // NaN of either sign ends at the low end of each band: gravity 1.0, speeds 0.5, friction 0.1
    // and accelerations 0.0. Infinity and 1e300 end at the high end: 10, 10, 100 and 1000. The
    // bounds themselves, such as Gravity=10 and Friction=100, are accepted, and a gravity of −inf
    // gives 1.0.
    const DecimalCase cases[] = {
        {.Line = "Gravity=nan", .Field = &CharacterInfo::Gravity, .Expected = 1.0},
        {.Line = "Gravity=-nan", .Field = &CharacterInfo::Gravity, .Expected = 1.0},
        {.Line = "Gravity=inf", .Field = &CharacterInfo::Gravity, .Expected = 10.0},
        {.Line = "Gravity=1e300", .Field = &CharacterInfo::Gravity, .Expected = 10.0},
        {.Line = "Gravity=10", .Field = &CharacterInfo::Gravity, .Expected = 10.0},
        {.Line = "Gravity=-inf", .Field = &CharacterInfo::Gravity, .Expected = 1.0},
        {.Line = "RunningSpeedMax=nan", .Field = &CharacterInfo::RunningSpeedMax, .Expected = 0.5},
        {.Line = "RunningSpeedMax=1e300", .Field = &CharacterInfo::RunningSpeedMax, .Expected = 10.0},
        {.Line = "WalkingSpeedMax=nan", .Field = &CharacterInfo::WalkingSpeedMax, .Expected = 0.5},
        {.Line = "Friction=nan", .Field = &CharacterInfo::Friction, .Expected = 0.1},
        {.Line = "Friction=1e300", .Field = &CharacterInfo::Friction, .Expected = 100.0},
        {.Line = "Friction=100", .Field = &CharacterInfo::Friction, .Expected = 100.0},
        {.Line = "AerialAccelerationX=nan", .Field = &CharacterInfo::AerialAccelerationX, .Expected = 0.0},
        {.Line = "AerialAccelerationX=inf", .Field = &CharacterInfo::AerialAccelerationX, .Expected = 1000.0},
        {.Line = "UnderwaterAccelerationX=1e300",
         .Field = &CharacterInfo::UnderwaterAccelerationX,
         .Expected = 1000.0},
        {.Line = "UnderwaterAccelerationX=-nan",
         .Field = &CharacterInfo::UnderwaterAccelerationX,
         .Expected = 0.0},
    };
    for (const DecimalCase& c : cases) {
        SetCharacterDefaults();
        Apply(c.Line);
        EXPECT_DOUBLE_EQ(Characters[0].*c.Field, c.Expected) << c.Line;
    }
}

// WalkMaxTime is checked against RunMaxTime only when the walk line is read. The first 80 meets a
// run time of 60 and becomes 59, and raising the run time to 100 does not revisit it. Reading 80
// again then keeps it.
TEST_F(CharFileTest, WalkTimeIsCheckedAgainstTheRunTimeAsItStands) {
    CharacterInfo& ch = Characters[0]; // RunMaxTime 60
    Apply("WalkMaxTime=80");
    Apply("RunMaxTime=100");
    EXPECT_EQ(ch.WalkMaxTime, 59);
    EXPECT_EQ(ch.RunMaxTime, 100);
    Apply("WalkMaxTime=80");
    EXPECT_EQ(ch.WalkMaxTime, 80);
}

TEST_F(CharFileTest, ColoursAndUseLists) {
    CharacterInfo& ch = Characters[0];
    // The EI1 list fills CanUseIn[4]. Any nonzero value such as 5 is stored as 1, and CanUseIn[0]
    // keeps its built-in 1.
    Apply("CanUseIn_EI1=1,0,5,0");
    EXPECT_EQ(ch.CanUseIn[4][0], 1);
    EXPECT_EQ(ch.CanUseIn[4][1], 0);
    EXPECT_EQ(ch.CanUseIn[4][2], 1);
    EXPECT_EQ(ch.CanUseIn[4][3], 0);
    EXPECT_EQ(ch.CanUseIn[0][1], 1);
    Apply("CanUseIn_NA0=0,0,0,0,0,0,0"); // extra values are not read
    EXPECT_EQ(ch.CanUseIn[0][3], 0);
    EXPECT_EQ(ch.CanUseIn[1][0], 1);
    Apply("BlastColor1=0,0,255");
    EXPECT_EQ(ch.BlastColor1, GetColor(0, 0, 255));
    // A component above 255 rejects the whole colour, so white stays. A negative one in
    // GaugeColor_EI2 likewise leaves index 5 at red.
    Apply("BlastColor2=0,0,256");
    EXPECT_EQ(ch.BlastColor2, ColorWhite);
    Apply("GaugeColor_NA0=1,2,3");
    EXPECT_EQ(ch.GaugeColor[0], GetColor(1, 2, 3));
    Apply("GaugeColor_EI2=-1,2,3");
    EXPECT_EQ(ch.GaugeColor[5], ColorRed);
    // The quotes are stripped. The name is compared as UTF-8 though the line reached the parser as
    // Shift-JIS.
    Apply("CharName=\"すごい名前\"");
    EXPECT_STREQ(ch.CharName, "すごい名前");
}

TEST_F(CharFileTest, DefaultSectionThenTheStageSection) {
    const std::string path = Fixture("char_sections.txt");
    // The arguments are record 1 and stage 2, and 0 means the file was read.
    ASSERT_EQ(ReadCharFile(path.c_str(), 1, 2), 0);
    const CharacterInfo& ch = Characters[1];
    EXPECT_STREQ(ch.CharName, "テスト丸");
    EXPECT_DOUBLE_EQ(ch.RunningSpeedMax, 7.5);
    EXPECT_DOUBLE_EQ(ch.WalkingSpeedMax, 3.25);
    EXPECT_EQ(ch.RunMaxTime, 80);
    EXPECT_EQ(ch.ActionMode, 2);
    EXPECT_EQ(ch.NormalAction0, 12);
    EXPECT_EQ(ch.GaugeColor[6], GetColor(0, 128, 255));
    EXPECT_EQ(ch.CanUseIn[4][1], 0);
    EXPECT_EQ(ch.Stamp, 0); // a second "[Default]" header keeps the section open
    EXPECT_EQ(ch.Float, 1); // from "[Stage 2]"
    EXPECT_EQ(ch.WalkMaxTime, 70);
    EXPECT_EQ(ch.InitialHP, 9); // the later separate "[Default]" section is not read
    EXPECT_DOUBLE_EQ(ch.Gravity, 1.0);

    // Stage 3 after stage 2: no reset, so the float ability and the walk time stay.
    ASSERT_EQ(ReadCharFile(path.c_str(), 1, 3), 0);
    EXPECT_EQ(ch.Float, 1);
    EXPECT_EQ(ch.RunMaxTime, 30);
    EXPECT_EQ(ch.WalkMaxTime, 40); // "[Default]" again, against 80; stage 3 does not re-check it
    EXPECT_EQ(ch.InitialHP, 5);
    EXPECT_EQ(Characters[0].InitialHP, 2); // other records untouched
}

TEST_F(CharFileTest, SectionOrderInTheFileDoesNotMatter) {
    // Record 2 reads stage 3 from one file and record 3 reads stage 3 from the other, and both
    // reach InitialHP 5.
    ASSERT_EQ(ReadCharFile(Fixture("char_order.txt").c_str(), 2, 3), 0);
    ASSERT_EQ(ReadCharFile(Fixture("char_order2.txt").c_str(), 3, 3), 0);
    EXPECT_EQ(Characters[2].InitialHP, 5);
    EXPECT_EQ(Characters[3].InitialHP, 5);
    EXPECT_DOUBLE_EQ(Characters[2].Friction, 0.5);
    // Stage 13 has no section: only "[Default]" applies; "[Stage 1]" must not match stage 13.
    ASSERT_EQ(ReadCharFile(Fixture("char_order.txt").c_str(), 4, 13), 0);
    EXPECT_EQ(Characters[4].InitialHP, 4);
}

TEST_F(CharFileTest, MissingFileAndBadIndexChangeNothing) {
    Characters[0].InitialHP = 7;
    // A missing file, by either call, returns −1 and leaves InitialHP at the 7 set above.
    EXPECT_EQ(ReadCharFile(Fixture("no_such_char.txt").c_str(), 0, 1), -1);
    EXPECT_EQ(LoadCharFile("/no_such_char.txt", 0, 1), -1);
    EXPECT_EQ(Characters[0].InitialHP, 7);
    // Indexes 10 and −1 fall outside the ten records and return −1. A null line returns 0.
    EXPECT_EQ(ReadCharFile(Fixture("char_order.txt").c_str(), 10, 3), -1);
    EXPECT_EQ(ReadCharFile(Fixture("char_order.txt").c_str(), -1, 3), -1);
    EXPECT_EQ(ParseCharLine(nullptr, Characters[0]), 0);
}

TEST_F(CharFileTest, SampleGameCharactersAreAllDifferent) {
    std::set<std::string> names;
    std::set<int> schemes;
    std::set<std::tuple<double, double, int, int>> movement;
    for (int c = 0; c < CharacterCount; ++c) {
        char path[512];
        // The sample files are named char1 to char10, one above each record index, and each is
        // read for stage 1.
        std::snprintf(path, sizeof path, "%s/Kv/chars/char%d.txt", ORV_GAME_DIR, c + 1);
        ASSERT_EQ(ReadCharFile(path, c, 1), 0) << path;
        const CharacterInfo& ch = Characters[c];
        names.insert(ch.CharName);
        schemes.insert(ch.ActionMode);
        movement.insert({ch.RunningSpeedMax, ch.Gravity, ch.BasicJumpingHeight, ch.MidairJump});
        EXPECT_EQ(ch.Playable, 1);
        EXPECT_LT(ch.WalkMaxTime, ch.RunMaxTime);
        EXPECT_LE(ch.WalkingSpeedMax, ch.RunningSpeedMax);
        // NormalAction0 times 1000 plus EquipedItem1 is nonzero unless both are zero, as long as
        // neither is negative.
        EXPECT_NE(ch.NormalAction0 * 1000 + ch.EquipedItem1, 0);
    }
    // Ten distinct names and ten distinct movement tuples mean no two sample characters match. The
    // action modes used are exactly 0, 1 and 2.
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(movement.size(), 10u);
    EXPECT_EQ(schemes, (std::set<int>{0, 1, 2}));
    // Per-stage sections: the swimmer gets stronger in the water temple.
    char path[512];
    std::snprintf(path, sizeof path, "%s/Kv/chars/char5.txt", ORV_GAME_DIR);
    // char5.txt fills record 4, here read for stage 3.
    ASSERT_EQ(ReadCharFile(path, 4, 3), 0);
    EXPECT_EQ(Characters[4].InitialHP, 4);
    EXPECT_DOUBLE_EQ(Characters[4].UnderwaterAccelerationX, 50.0);
}

// Every reader of the played character goes through one accessor; an index that a stray write
// left out of range reads character 0, the one a fresh player plays, never past the table.
TEST_F(CharFileTest, PlayedCharacterOutOfRangeReadsCharacterZero) {
    // Indexes 0 to 9 read their own record, and CharacterCount − 1 is record 9. Anything below 0
    // or from 10 up, down to INT_MIN and up to INT_MAX, reads record 0. Comparing addresses checks
    // that the accessor returns the table's own record.
    struct Case {
        int Index;
        int Reads;
    } cases[] = {
        {.Index = 0, .Reads = 0},
        {.Index = 3, .Reads = 3},
        {.Index = CharacterCount - 1, .Reads = 9},
        {.Index = -1, .Reads = 0},
        {.Index = CharacterCount, .Reads = 0},
        {.Index = INT_MIN, .Reads = 0},
        {.Index = INT_MAX, .Reads = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(&PlayedCharacter(c.Index), &Characters[c.Reads]);
    }
}

} // namespace
