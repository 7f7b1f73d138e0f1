// The ten playable characters: built-in values, and the character files with their "[Default]"
// section and per-stage sections read over what the record holds.
#include "data/char_file.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/config_file.h"
#include "data/data_reader.h"
#include "data/defaults.h"
#include "platform/platform.h"

CharacterInfo Characters[CharacterCount];

namespace {

// The by-slot keys end in these, for slots 0, 4, 5 and 6.
constexpr const char* SlotSuffixes[4] = {"_NA0", "_EI1", "_EI2", "_EI3"};
// The slot for each suffix: suffix 2, "_EI2", writes slot 5.
constexpr int SuffixSlots[4] = {0, 4, 5, 6};

// One column of the per-character defaults (characters 6 to 9 share the last).
struct CharacterDefaults {
    const char* CharName;
    int InitialHP;
    double RunningSpeedMax, WalkingSpeedMax;
    int RunMaxTime, WalkMaxTime;
    double Friction, Gravity;
    int BasicJumpingHeight, IncreaseOfJumpingHeight;
    double AccelerationX; // in the air and in water
    int Stamp, Float;
    int NormalAction0;
    int EquipedItem[3];
    int ImgGroup[4]; // slots 0, 4, 5, 6
    int ImgPattern[3];
    int GaugeColor6[3];
    int GaugeConsumption[3]; // slots 4, 5, 6
    int AutoCharge5;
    int Power[4];
    int PowerToBoss[4];
    int PermanentItem2;
};

// The sixth character's built-in name is only a stand-in: its file is expected to name it.
// clang-format off
const CharacterDefaults DefaultColumns[7] = {
    {"ポムロ", 2, 6.0, 2.0, 60, 20, 2.0, 1.0, 78, 18, 18.0, 1, 0,
     ActionNone, {ActionTail, ActionFireball1, ActionFlameBlast},
     {1, 1, 5, 6}, {1, 2, 3}, {255, 0, 0}, {0, 0, 10}, 0, {-1, -1, -1, -1}, {-1, -1, -1, -1}, 2},
    {"ゴルン", 3, 4.0, 2.0, 50, 20, 3.0, 1.0, 80, 22, 15.0, 0, 0,
     ActionBullet, {ActionBullet, ActionAirBomb, ActionLightning},
     {1, 5, 6, 7}, {1, 2, 3}, {0, 0, 255}, {0, 0, 25}, 0, {2, 1, 4, 6}, {1, 0, 1, 1}, 0},
    {"セブカ", 2, 3.0, 1.5, 30, 15, 3.0, 1.0, 88, 20, 35.0, 0, 0,
     ActionSword, {ActionNone, ActionBoomerang, ActionQuakeTackle},
     {1, 4, 2, 3}, {1, 2, 3}, {0, 160, 0}, {0, 0, 5}, 0, {-1, -1, -1, -1}, {-1, -1, -1, -1}, 0},
    {"ダモン", 2, 5.0, 2.0, 70, 20, 1.5, 0.6667, 78, 18, 18.0, 1, 0,
     ActionNone, {ActionNone, ActionFireball2, ActionIceWave},
     {0, 1, 5, 6}, {1, 2, 3}, {0, 255, 0}, {0, 0, 10}, 0, {0, 20, 7, 9}, {0, 0, 1, 3}, 2},
    {"ミレト", 3, 4.0, 2.0, 40, 20, 2.0, 0.6667, 78, 18, 18.0, 0, 1,
     ActionSpreadThrough, {ActionHoming, ActionBeam, ActionOrbs},
     {1, 3, 5, 6}, {1, 2, 3}, {255, 170, 0}, {5, 100, 50}, 1, {1, 4, 5, 5}, {1, 1, 3, 1}, 0},
    {"ナナシ", 3, 5.0, 2.0, 40, 20, 3.0, 1.2, 78, 18, 25.0, 0, 0,
     ActionPunchKick, {ActionUppercut, ActionUppercut, ActionGrenade1},
     {1, 2, 2, 0}, {1, 1, 2}, {255, 170, 0}, {0, 0, 20}, 0, {-1, -1, -1, 1}, {-1, -1, -1, -1}, 0},
    {"ポムロ", 2, 5.0, 2.0, 50, 20, 2.0, 1.0, 80, 20, 18.0, 1, 0,
     ActionNone, {ActionTail, ActionFireball1, ActionFlameBlast},
     {1, 1, 5, 6}, {1, 2, 3}, {255, 0, 0}, {0, 0, 10}, 0, {-1, 10, 3, 3}, {-1, 0, 1, 1}, 2},
};
// clang-format on

int Clamped(int value, int low, int high, int replacement) {
    return value < low || value > high ? replacement : value;
}

// An integer key: the rule maps the value read to the value stored.
enum class Rule { Range, AtLeast, NonzeroIsOne };
// A pointer to member lets one loop write a different field for each table row.
struct IntKey {
    const char* Key;
    int32_t CharacterInfo::*Field;
    Rule How;
    int Low, High, Replacement;
};
// Low and High mean whatever How needs. Range uses both plus the replacement, AtLeast uses only
// Low, and NonzeroIsOne uses neither. InitialHP=12 stores 2, RunMaxTime=0 stores 1, and Playable=5
// stores 1.
const IntKey IntKeys[] = {
    {"InitialHP", &CharacterInfo::InitialHP, Rule::Range, 1, 10, 2},
    {"Playable", &CharacterInfo::Playable, Rule::NonzeroIsOne, 0, 0, 0},
    {"RunMaxTime", &CharacterInfo::RunMaxTime, Rule::AtLeast, 1, 0, 1},
    {"BasicJumpingHeight", &CharacterInfo::BasicJumpingHeight, Rule::AtLeast, 0, 0, 0},
    {"IncreaseOfJumpingHeight", &CharacterInfo::IncreaseOfJumpingHeight, Rule::AtLeast, 0, 0, 0},
    {"Stamp", &CharacterInfo::Stamp, Rule::NonzeroIsOne, 0, 0, 0},
    {"Float", &CharacterInfo::Float, Rule::NonzeroIsOne, 0, 0, 0},
    {"MidairJump", &CharacterInfo::MidairJump, Rule::Range, -1, 10, 0},
    {"MidairjumpingHeight", &CharacterInfo::MidairjumpingHeight, Rule::AtLeast, 0, 0, 0},
    {"NormalAction0", &CharacterInfo::NormalAction0, Rule::Range, ActionNone, ActionKindCount - 1,
     ActionNone},
    {"EquipedItem1", &CharacterInfo::EquipedItem1, Rule::Range, ActionNone, ActionKindCount - 1, ActionNone},
    {"EquipedItem2", &CharacterInfo::EquipedItem2, Rule::Range, ActionNone, ActionKindCount - 1, ActionNone},
    {"EquipedItem3", &CharacterInfo::EquipedItem3, Rule::Range, ActionNone, ActionKindCount - 1, ActionNone},
    {"ActionMode", &CharacterInfo::ActionMode, Rule::Range, ActionModeSelect, ActionModeLast,
     ActionModeSelect},
    {"Zanzoujump", &CharacterInfo::Zanzoujump, Rule::Range, 0, 1, 1},
    {"DashMode", &CharacterInfo::DashMode, Rule::NonzeroIsOne, 0, 0, 0},
    {"Grenade", &CharacterInfo::Grenade, Rule::Range, 0, 3, 1},
    {"PermanentItem1", &CharacterInfo::PermanentItem1, Rule::Range, 0, 4, 0},
    {"PermanentItem2", &CharacterInfo::PermanentItem2, Rule::Range, 0, 4, 0},
};

// A key naming one entry of a table of seven.
struct EntryKey {
    const char* Key;
    // Points at a whole seven-slot array; Entry picks the slot.
    int32_t (CharacterInfo::*Table)[ActionSlotCount];
    int Entry;
    Rule How;
    int Low, High, Replacement;
};
// Each key writes one fixed entry of StartingGear. The grenade entry, 4, takes a count of 0 to
// 100, and 150 stores 0.
const EntryKey EntryKeys[] = {
    {"StartingGear_EI1", &CharacterInfo::StartingGear, 1, Rule::NonzeroIsOne, 0, 0, 0},
    {"StartingGear_EI2", &CharacterInfo::StartingGear, 2, Rule::NonzeroIsOne, 0, 0, 0},
    {"StartingGear_EI3", &CharacterInfo::StartingGear, 3, Rule::NonzeroIsOne, 0, 0, 0},
    {"StartingGear_ZZJ", &CharacterInfo::StartingGear, 5, Rule::NonzeroIsOne, 0, 0, 0},
    {"StartingGear_GRN", &CharacterInfo::StartingGear, 4, Rule::Range, 0, 100, 0},
};

// By-slot keys: the stem and the suffixes of the four slots that have keys.
struct SlotKey {
    const char* Stem;
    int32_t (CharacterInfo::*Table)[ActionSlotCount];
    Rule How;
    int Low, High, Replacement;
};
// Each stem is joined with the four suffixes, so Power_EI1 writes Power[4]; ImgGroup=9 stores 7.
const SlotKey SlotKeys[] = {
    {"ImgGroup", &CharacterInfo::ImgGroup, Rule::Range, 0, 7, 7},
    {"GaugeConsumption", &CharacterInfo::GaugeConsumption, Rule::AtLeast, 0, 0, 0},
    {"AutoCharge", &CharacterInfo::AutoCharge, Rule::NonzeroIsOne, 0, 0, 0},
    {"Power", &CharacterInfo::Power, Rule::Range, -1, 100, -1},
    {"PowerToBoss", &CharacterInfo::PowerToBoss, Rule::Range, -1, 100, -1},
    {"GaugeOption", &CharacterInfo::GaugeOption, Rule::Range, 0, 3, 0},
};

// The return after the switch is reached only by a How outside the three rules, and it keeps the
// value as read.
int Apply(Rule how, int value, int low, int high, int replacement) {
    switch (how) {
    case Rule::Range: return Clamped(value, low, high, replacement);
    case Rule::AtLeast: return value < low ? replacement : value;
    case Rule::NonzeroIsOne: return value != 0 ? 1 : 0;
    }
    return value;
}

// Builds stem plus suffix, such as "GaugeColor_NA0", and matches the line against it.
bool MatchSlotKey(const char* line, const char* stem, int suffix) {
    char key[48];
    std::snprintf(key, sizeof key, "%s%s", stem, SlotSuffixes[suffix]);
    return MatchKey(line, key);
}

// Decimals from a file stay finite and within a band the movement can use: atof takes "nan", "inf"
// and 1e300 as readily as a number. Not a number counts as below the band.
constexpr double FrictionMax = 100;
constexpr double GravityMax = 10;
constexpr double AccelerationMax = 1000;

// A negative or not-a-number speed becomes 0.5, and anything above 10, infinity included, becomes
// 10. When no number is read it returns false and leaves the field as it was, which the
// walking-speed check relies on.
bool ReadSpeed(const char* line, double* field) {
    double value;
    if (!ReadDoubleValue(line, &value)) return false;
    if (!(value >= 0)) value = 0.5;
    if (value > 10) value = 10;
    *field = value;
    return true;
}

// A value below low, or not a number, stores the replacement, while one above high stores high
// itself. With 0.1 to 100, Friction=0.05 stores 0.1 and Friction=500 stores 100. Nothing is stored
// when no number is read.
void ReadDoubleBand(const char* line, double* field, double low, double replacement, double high) {
    double value;
    if (ReadDoubleValue(line, &value)) *field = !(value >= low) ? replacement : value > high ? high : value;
}

} // namespace

// Each record is reset to its type's defaults, then given the values shared by all characters,
// then its column. Characters 6 to 9 all take column 6.
void SetCharacterDefaults() {
    for (int c = 0; c < CharacterCount; ++c) {
        CharacterInfo& ch = Characters[c];
        ch = CharacterInfo{};
        ch.MidairjumpingHeight = 64;
        ch.Grenade = 1;
        ch.BlastColor1 = GetColor(255, 255, 0);
        ch.BlastColor2 = GetColor(255, 255, 255);
        ch.Playable = 1;
        ch.PermanentItem1 = 1;
        // Power and PowerToBoss start at -1 in all seven slots. The column then sets slots 0, 4, 5
        // and 6, so slots 1 to 3 keep -1.
        for (int slot = 0; slot < ActionSlotCount; ++slot) {
            ch.Power[slot] = -1;
            ch.PowerToBoss[slot] = -1;
            for (int& use : ch.CanUseIn[slot]) use = 1;
        }
        ch.GaugeColor[4] = ColorRed;
        ch.GaugeColor[5] = ColorRed;

        const CharacterDefaults& d = DefaultColumns[c < 6 ? c : 6];
        CopyTextField(ch.CharName, d.CharName);
        ch.InitialHP = d.InitialHP;
        ch.RunningSpeedMax = d.RunningSpeedMax;
        ch.WalkingSpeedMax = d.WalkingSpeedMax;
        ch.RunMaxTime = d.RunMaxTime;
        ch.WalkMaxTime = d.WalkMaxTime;
        ch.Friction = d.Friction;
        ch.Gravity = d.Gravity;
        ch.BasicJumpingHeight = d.BasicJumpingHeight;
        ch.IncreaseOfJumpingHeight = d.IncreaseOfJumpingHeight;
        ch.AerialAccelerationX = d.AccelerationX;
        ch.UnderwaterAccelerationX = d.AccelerationX;
        ch.Stamp = d.Stamp;
        ch.Float = d.Float;
        ch.NormalAction0 = d.NormalAction0;
        ch.EquipedItem1 = d.EquipedItem[0];
        ch.EquipedItem2 = d.EquipedItem[1];
        ch.EquipedItem3 = d.EquipedItem[2];
        // Column entry i goes to slot SuffixSlots[i], the same mapping the file keys use.
        for (int i = 0; i < 4; ++i) {
            ch.ImgGroup[SuffixSlots[i]] = d.ImgGroup[i];
            ch.Power[SuffixSlots[i]] = d.Power[i];
            ch.PowerToBoss[SuffixSlots[i]] = d.PowerToBoss[i];
        }
        // The three-entry columns fill slots 4 to 6 of GaugeConsumption.
        for (int i = 0; i < 3; ++i) {
            ch.ImgPattern[i] = d.ImgPattern[i];
            ch.GaugeConsumption[4 + i] = d.GaugeConsumption[i];
        }
        ch.GaugeColor[6] = GetColor(d.GaugeColor6[0], d.GaugeColor6[1], d.GaugeColor6[2]);
        ch.AutoCharge[5] = d.AutoCharge5;
        ch.PermanentItem2 = d.PermanentItem2;
    }
}

// The line is tried against every key in turn, so the order here decides which value each
// cross-check sees. A key that is not matched, or that has no number, leaves its field unchanged.
int ParseCharLine(char* line, CharacterInfo& ch) {
    if (line == nullptr) return 0;
    int value;
    if (MatchKey(line, "CharName")) ReadStringValue(line, ch.CharName);
    for (const IntKey& key : IntKeys) {
        if (MatchKey(line, key.Key) && ReadIntValue(line, &value))
            ch.*key.Field = Apply(key.How, value, key.Low, key.High, key.Replacement);
    }
    // Checked against the run build-up as it stands when this line is read.
    if (MatchKey(line, "WalkMaxTime") && ReadIntValue(line, &value)) {
        // With RunMaxTime 50, WalkMaxTime=80 stores 49 and WalkMaxTime=-3 stores 0. A RunMaxTime
        // read later does not revisit this value.
        if (value >= ch.RunMaxTime) value = ch.RunMaxTime - 1;
        ch.WalkMaxTime = value < 0 ? 0 : value;
    }
    for (const EntryKey& key : EntryKeys) {
        if (MatchKey(line, key.Key) && ReadIntValue(line, &value))
            (ch.*key.Table)[key.Entry] = Apply(key.How, value, key.Low, key.High, key.Replacement);
    }
    // Suffixes 1 to 3 name the items, so ImgPattern_EI1 writes ImgPattern[0]; a value outside
    // 1..10 stores 1.
    for (int i = 0; i < 3; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "ImgPattern%s", SlotSuffixes[i + 1]);
        if (MatchKey(line, key) && ReadIntValue(line, &value)) ch.ImgPattern[i] = Clamped(value, 1, 10, 1);
    }
    for (const SlotKey& key : SlotKeys) {
        for (int i = 0; i < 4; ++i) {
            if (MatchSlotKey(line, key.Stem, i) && ReadIntValue(line, &value))
                (ch.*key.Table)[SuffixSlots[i]] = Apply(key.How, value, key.Low, key.High, key.Replacement);
        }
    }
    if (MatchKey(line, "BlastColor1")) ReadColorValue(line, &ch.BlastColor1);
    if (MatchKey(line, "BlastColor2")) ReadColorValue(line, &ch.BlastColor2);
    for (int i = 0; i < 4; ++i) {
        if (MatchSlotKey(line, "GaugeColor", i)) ReadColorValue(line, &ch.GaugeColor[SuffixSlots[i]]);
        // Only as many entries as the list gives are written, each as 0 or 1. "5,0" sets ground to
        // 1 and air to 0 and leaves both water entries as they were.
        if (MatchSlotKey(line, "CanUseIn", i)) {
            int uses[4];
            int found = ReadListValues(line, uses, 4);
            for (int k = 0; k < found; ++k) ch.CanUseIn[SuffixSlots[i]][k] = uses[k] != 0 ? 1 : 0;
        }
    }
    if (MatchKey(line, "RunningSpeedMax")) ReadSpeed(line, &ch.RunningSpeedMax);
    // Checked against the top running speed as it stands when this line is read.
    if (MatchKey(line, "WalkingSpeedMax") && ReadSpeed(line, &ch.WalkingSpeedMax) &&
        ch.WalkingSpeedMax > ch.RunningSpeedMax)
        ch.WalkingSpeedMax = ch.RunningSpeedMax;
    if (MatchKey(line, "Friction")) ReadDoubleBand(line, &ch.Friction, 0.1, 0.1, FrictionMax);
    // When a number is read it goes straight into the field and is then corrected: zero, a
    // negative value or not a number gives 1, and anything above 10 gives 10.
    if (MatchKey(line, "Gravity") && ReadDoubleValue(line, &ch.Gravity)) {
        if (!(ch.Gravity > 0)) ch.Gravity = 1;
        if (ch.Gravity > GravityMax) ch.Gravity = GravityMax;
    }
    // Both accelerations allow 0 upward: a negative or not-a-number value stores 0, and anything
    // above 1000 stores 1000.
    if (MatchKey(line, "AerialAccelerationX"))
        ReadDoubleBand(line, &ch.AerialAccelerationX, 0, 0, AccelerationMax);
    if (MatchKey(line, "UnderwaterAccelerationX"))
        ReadDoubleBand(line, &ch.UnderwaterAccelerationX, 0, 0, AccelerationMax);
    return 0;
}

// The character index is checked before the file is opened. The record is not reset, so keys
// absent from the file keep what it held. The stage section is read second, so it overrides
// "[Default]".
int ReadCharFile(const char* path, int character, int stage) {
    if (character < 0 || character >= CharacterCount) return -1;
    std::vector<std::string> pieces;
    if (!ReadDataPieces(path, pieces)) return -1;
    char wanted[2][32];
    std::snprintf(wanted[0], sizeof wanted[0], "[Default]");
    std::snprintf(wanted[1], sizeof wanted[1], "[Stage %d]", stage);
    char line[DataLineMax + 1];
    for (const char* header : wanted) {
        DataSection section{.Pieces = &pieces, .Header = header};
        while (NextSectionLine(section, line)) ParseCharLine(line, Characters[character]);
    }
    return 0;
}

int LoadCharFile(const char* name, int character, int stage) {
    char path[256];
    int length = std::snprintf(path, sizeof path, "%s%s", GameConfig.DirectoryOfChars, name);
    // A path cut short by the 256-byte buffer is refused rather than opened.
    if (length < 0 || length >= static_cast<int>(sizeof path)) return -1;
    return ReadCharFile(path, character, stage);
}
