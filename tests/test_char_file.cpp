// Character files: every key with its rule at read, the built-in values, and the two passes
// ("[Default]" first, then the section of the stage) over a record that is never reset.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "platform/platform.h"
#include "platform/text_codec.h"
#include "shell/data/char_file.h"
#include "shell/data/defaults.h"

namespace {

std::string Fixture(const char* name) {
    return std::string(ORV_FIXTURES) + "/chars/" + name;
}

class CharFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeColors();
        SetCharacterDefaults();
    }
    static void Apply(const char* text, CharacterInfo& ch = Characters[0]) {
        // Lines reach the parser as the file holds them: Shift-JIS.
        char line[256];
        std::snprintf(line, sizeof line, "%s\n", Utf8ToSjis(text).c_str());
        ParseCharLine(line, ch);
    }
};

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

struct IntCase {
    const char* Line;
    std::function<int(const CharacterInfo&)> Field;
    int Expected;
};

TEST_F(CharFileTest, IntegerKeysAndTheirRules) {
    const IntCase cases[] = {
        {"InitialHP=11", [](const CharacterInfo& c) { return c.InitialHP; }, 2},
        {"InitialHP=0", [](const CharacterInfo& c) { return c.InitialHP; }, 2},
        {"InitialHP=10", [](const CharacterInfo& c) { return c.InitialHP; }, 10},
        {"Playable=0", [](const CharacterInfo& c) { return c.Playable; }, 0},
        {"Playable=-4", [](const CharacterInfo& c) { return c.Playable; }, 1},
        {"RunMaxTime=0", [](const CharacterInfo& c) { return c.RunMaxTime; }, 1},
        {"WalkMaxTime=80", [](const CharacterInfo& c) { return c.WalkMaxTime; }, 59},
        {"WalkMaxTime=-5", [](const CharacterInfo& c) { return c.WalkMaxTime; }, 0},
        {"BasicJumpingHeight=-1", [](const CharacterInfo& c) { return c.BasicJumpingHeight; }, 0},
        {"IncreaseOfJumpingHeight=-1", [](const CharacterInfo& c) { return c.IncreaseOfJumpingHeight; }, 0},
        {"Stamp=3", [](const CharacterInfo& c) { return c.Stamp; }, 1},
        {"Float=2", [](const CharacterInfo& c) { return c.Float; }, 1},
        {"MidairJump=-1", [](const CharacterInfo& c) { return c.MidairJump; }, -1},
        {"MidairJump=11", [](const CharacterInfo& c) { return c.MidairJump; }, 0},
        {"MidairjumpingHeight=-3", [](const CharacterInfo& c) { return c.MidairjumpingHeight; }, 0},
        {"NormalAction0=30", [](const CharacterInfo& c) { return c.NormalAction0; }, 0},
        {"NormalAction0=29", [](const CharacterInfo& c) { return c.NormalAction0; }, 29},
        {"EquipedItem2=-1", [](const CharacterInfo& c) { return c.EquipedItem2; }, 0},
        {"EquipedItem3=21", [](const CharacterInfo& c) { return c.EquipedItem3; }, 21},
        {"ImgGroup_NA0=8", [](const CharacterInfo& c) { return c.ImgGroup[0]; }, 7},
        {"ImgGroup_EI2=9", [](const CharacterInfo& c) { return c.ImgGroup[5]; }, 7},
        {"ImgGroup_EI3=2", [](const CharacterInfo& c) { return c.ImgGroup[6]; }, 2},
        {"ImgPattern_EI1=11", [](const CharacterInfo& c) { return c.ImgPattern[0]; }, 1},
        {"ImgPattern_EI3=10", [](const CharacterInfo& c) { return c.ImgPattern[2]; }, 10},
        {"StartingGear_EI1=5", [](const CharacterInfo& c) { return c.StartingGear[1]; }, 1},
        {"StartingGear_EI3=1", [](const CharacterInfo& c) { return c.StartingGear[3]; }, 1},
        {"StartingGear_ZZJ=9", [](const CharacterInfo& c) { return c.StartingGear[5]; }, 1},
        {"StartingGear_GRN=100", [](const CharacterInfo& c) { return c.StartingGear[4]; }, 100},
        {"StartingGear_GRN=101", [](const CharacterInfo& c) { return c.StartingGear[4]; }, 0},
        {"GaugeConsumption_EI1=-2", [](const CharacterInfo& c) { return c.GaugeConsumption[4]; }, 0},
        {"GaugeConsumption_NA0=15", [](const CharacterInfo& c) { return c.GaugeConsumption[0]; }, 15},
        {"AutoCharge_EI2=7", [](const CharacterInfo& c) { return c.AutoCharge[5]; }, 1},
        {"ActionMode=5", [](const CharacterInfo& c) { return c.ActionMode; }, 0},
        {"ActionMode=4", [](const CharacterInfo& c) { return c.ActionMode; }, 4},
        {"Power_NA0=101", [](const CharacterInfo& c) { return c.Power[0]; }, -1},
        {"Power_EI3=100", [](const CharacterInfo& c) { return c.Power[6]; }, 100},
        {"PowerToBoss_EI1=-2", [](const CharacterInfo& c) { return c.PowerToBoss[4]; }, -1},
        {"PowerToBoss_EI2=0", [](const CharacterInfo& c) { return c.PowerToBoss[5]; }, 0},
        {"Zanzoujump=2", [](const CharacterInfo& c) { return c.Zanzoujump; }, 1},
        {"Zanzoujump=0", [](const CharacterInfo& c) { return c.Zanzoujump; }, 0},
        {"DashMode=-1", [](const CharacterInfo& c) { return c.DashMode; }, 1},
        {"GaugeOption_EI3=4", [](const CharacterInfo& c) { return c.GaugeOption[6]; }, 0},
        {"GaugeOption_NA0=3", [](const CharacterInfo& c) { return c.GaugeOption[0]; }, 3},
        {"Grenade=4", [](const CharacterInfo& c) { return c.Grenade; }, 1},
        {"Grenade=0", [](const CharacterInfo& c) { return c.Grenade; }, 0},
        {"PermanentItem1=5", [](const CharacterInfo& c) { return c.PermanentItem1; }, 0},
        {"PermanentItem2=4", [](const CharacterInfo& c) { return c.PermanentItem2; }, 4},
        {" InitialHP=5", [](const CharacterInfo& c) { return c.InitialHP; }, 2},
        {"initialhp=5", [](const CharacterInfo& c) { return c.InitialHP; }, 2},
        {"InitialHP 5", [](const CharacterInfo& c) { return c.InitialHP; }, 2}, // no value: kept
    };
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
    Apply("BlastColor2=0,0,256");
    EXPECT_EQ(ch.BlastColor2, ColorWhite);
    Apply("GaugeColor_NA0=1,2,3");
    EXPECT_EQ(ch.GaugeColor[0], GetColor(1, 2, 3));
    Apply("GaugeColor_EI2=-1,2,3");
    EXPECT_EQ(ch.GaugeColor[5], ColorRed);
    Apply("CharName=\"すごい名前\"");
    EXPECT_STREQ(ch.CharName, "すごい名前");
}

TEST_F(CharFileTest, DefaultSectionThenTheStageSection) {
    const std::string path = Fixture("char_sections.txt");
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
    EXPECT_EQ(ReadCharFile(Fixture("no_such_char.txt").c_str(), 0, 1), -1);
    EXPECT_EQ(LoadCharFile("/no_such_char.txt", 0, 1), -1);
    EXPECT_EQ(Characters[0].InitialHP, 7);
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
        std::snprintf(path, sizeof path, "%s/Kv/chars/char%d.txt", ORV_GAME_DIR, c + 1);
        ASSERT_EQ(ReadCharFile(path, c, 1), 0) << path;
        const CharacterInfo& ch = Characters[c];
        names.insert(ch.CharName);
        schemes.insert(ch.ActionMode);
        movement.insert({ch.RunningSpeedMax, ch.Gravity, ch.BasicJumpingHeight, ch.MidairJump});
        EXPECT_EQ(ch.Playable, 1);
        EXPECT_LT(ch.WalkMaxTime, ch.RunMaxTime);
        EXPECT_LE(ch.WalkingSpeedMax, ch.RunningSpeedMax);
        EXPECT_NE(ch.NormalAction0 * 1000 + ch.EquipedItem1, 0);
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(movement.size(), 10u);
    EXPECT_EQ(schemes, (std::set<int>{0, 1, 2}));
    // Per-stage sections: the swimmer gets stronger in the water temple.
    char path[512];
    std::snprintf(path, sizeof path, "%s/Kv/chars/char5.txt", ORV_GAME_DIR);
    ASSERT_EQ(ReadCharFile(path, 4, 3), 0);
    EXPECT_EQ(Characters[4].InitialHP, 4);
    EXPECT_DOUBLE_EQ(Characters[4].UnderwaterAccelerationX, 50.0);
}

// Every reader of the played character goes through one accessor; an index that a stray write
// left out of range reads character 0, the one a fresh player plays, never past the table.
TEST_F(CharFileTest, PlayedCharacterOutOfRangeReadsCharacterZero) {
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
