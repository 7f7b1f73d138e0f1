// A character file from the input, read for character 1 and stage 1 over the built-in values.
#include "fuzz_support.h"

#include "data/char_file.h"

namespace {

// The ranges every field of a read character must keep whatever the file held; an upper bound of
// 0x7fffffff asks only that the value not be negative.
void CheckCharacter(const CharacterInfo& c) {
    CheckText(c.CharName, "CharName");
    CheckRange(c.InitialHP, 1, 10, "InitialHP");
    CheckRange(c.Playable, 0, 1, "Playable");
    // RunMaxTime must be at least 1, while WalkMaxTime may be 0.
    CheckRange(c.RunMaxTime, 1, 0x7fffffff, "RunMaxTime");
    CheckRange(c.WalkMaxTime, 0, 0x7fffffff, "WalkMaxTime");
    CheckRange(c.BasicJumpingHeight, 0, 0x7fffffff, "BasicJumpingHeight");
    CheckRange(c.IncreaseOfJumpingHeight, 0, 0x7fffffff, "IncreaseOfJumpingHeight");
    CheckRange(c.MidairjumpingHeight, 0, 0x7fffffff, "MidairjumpingHeight");
    CheckRange(c.Stamp, 0, 1, "Stamp");
    CheckRange(c.Float, 0, 1, "Float");
    // MidairJump alone among the counts may be -1.
    CheckRange(c.MidairJump, -1, 10, "MidairJump");
    CheckRange(c.NormalAction0, 0, 29, "NormalAction0");
    CheckRange(c.EquipedItem1, 0, 29, "EquipedItem1");
    CheckRange(c.EquipedItem2, 0, 29, "EquipedItem2");
    CheckRange(c.EquipedItem3, 0, 29, "EquipedItem3");
    CheckRange(c.ActionMode, 0, 4, "ActionMode");
    CheckRange(c.DashMode, 0, 1, "DashMode");
    CheckRange(c.Zanzoujump, 0, 1, "Zanzoujump");
    CheckRange(c.Grenade, 0, 3, "Grenade");
    CheckRange(c.PermanentItem1, 0, 4, "PermanentItem1");
    CheckRange(c.PermanentItem2, 0, 4, "PermanentItem2");
    for (int v : c.ImgPattern) CheckRange(v, 1, 10, "ImgPattern");
    // Every action slot is checked, whether or not the character uses it.
    for (int slot = 0; slot < ActionSlotCount; ++slot) {
        CheckRange(c.ImgGroup[slot], 0, 7, "ImgGroup");
        CheckRange(c.GaugeConsumption[slot], 0, 0x7fffffff, "GaugeConsumption");
        CheckRange(c.AutoCharge[slot], 0, 1, "AutoCharge");
        // Power and PowerToBoss may be -1 as well as 0 to 100.
        CheckRange(c.Power[slot], -1, 100, "Power");
        CheckRange(c.PowerToBoss[slot], -1, 100, "PowerToBoss");
        CheckRange(c.GaugeOption[slot], 0, 3, "GaugeOption");
        for (int use : c.CanUseIn[slot]) CheckRange(use, 0, 1, "CanUseIn");
    }
    // Gear 4 is a count up to 100, gears 1, 2, 3 and 5 are on/off flags, and gear 0 is left
    // unchecked.
    CheckRange(c.StartingGear[4], 0, 100, "StartingGear grenades");
    for (int gear : {1, 2, 3, 5}) CheckRange(c.StartingGear[gear], 0, 1, "StartingGear");
    CheckDecimal(c.RunningSpeedMax, 0, 10, "RunningSpeedMax");
    CheckDecimal(c.WalkingSpeedMax, 0, 10, "WalkingSpeedMax");
    // Friction must be at least 0.1, and Gravity's bound of 1e-300 asks that it be above zero.
    CheckDecimal(c.Friction, 0.1, 100, "Friction");
    CheckDecimal(c.Gravity, 1e-300, 10, "Gravity");
    CheckDecimal(c.AerialAccelerationX, 0, 1000, "AerialAccelerationX");
    CheckDecimal(c.UnderwaterAccelerationX, 0, 1000, "UnderwaterAccelerationX");
}

} // namespace

// The input becomes a character file that is read over the built-in values and checked field by
// field.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    static const std::string path = FuzzFile("char1.txt");
    if (!WriteBytes(path, data, size)) return 0;
    SetCharacterDefaults();
    // A copy of character 1 taken before the read shows whether the read touched any record but
    // the first.
    const CharacterInfo neighbour = Characters[1];
    // The file was just written, so a nonzero answer means the reader failed on content, not on a
    // missing file.
    FUZZ_CHECK(ReadCharFile(path.c_str(), 0, 1) == 0, "ReadCharFile of a file that is there");
    CheckCharacter(Characters[0]);
    // Only InitialHP and Gravity stand for the whole neighbouring record.
    FUZZ_CHECK(Characters[1].InitialHP == neighbour.InitialHP && Characters[1].Gravity == neighbour.Gravity,
               "the other characters");
    return 0;
}
