// The action framework: which key fires which slot in each control scheme, one action at a time,
// gear cycling, gauge refill and spending, losing an emptied item, the hit rule, and the shot
// table when it is full.
#include <gtest/gtest.h>

#include "world_fixture.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "enemies/enemy_pool.h"
#include "player/actions.h"
#include "player/player.h"
#include "player/player_shots.h"
#include "world/actors.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// Short names for the two key states the tables use.
constexpr int Pressed = KeyPressed;
constexpr int Held = KeyHeld;

// Every key is cleared first, so only the listed keys are down, each in the state given.
void SetKeys(std::initializer_list<std::pair<int, int>> keys) {
    ResetKeyStates();
    for (auto [key, state] : keys) KeyStates[key] = static_cast<uint8_t>(state);
}

void LoadCharacterFixture() {
    SetCharacterDefaults();
    const std::string path = std::string(ORV_FIXTURES) + "/actions/char_actions.txt";
    // Fails the calling test when the character file does not read. The defaults are set first, so
    // fields the file leaves out hold known values.
    ASSERT_EQ(ReadCharFile(path.c_str(), 0, 1), 0);
}

class Actions : public ::testing::Test {
  protected:
    // Each test starts on one screen with a floor row, the player standing on it, facing right and
    // under control, owning the normal gear with a full gauge.
    void SetUp() override {
        // Row 20 is floor; the player stands on it.
        SetUpWorldMap(R"(
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
##############################
)");
        LoadCharacterFixture();
        CPlayer& p = Player;
        p.CharIndex = 0;
        p.SetHitRect(8, 24, 2, 32);
        p.X = 200;
        p.Y = 640 - 32;
        p.Hp = 3;
        p.Facing = 1;
        p.Control = 1;
        p.Gear[GearNormal] = GearOwned;
        p.Gauge[SlotNormal] = 100;
        // Frame 100 is the frame most trigger cases use, and the SlotUseTime check reads it back
        // after a firing.
        GameState.FrameCount = 100;
        GameState.BattleLock = 0;
        GameState.Score = 0;
        // Scheme 2 reads ShotCounter to fire items 1 and 2 with every fifth shot, so each test
        // starts it at 0.
        ShotCounter = 0;
        ResetKeyStates();
    }
};

// Pins down the fixture values the other tests rely on. Item 1 is the air bomb. Item 2 spends 30
// and charges itself. Item 3 has GaugeOption 1 and is barred in the air. Slot 0 has power 3. Item
// 1 has power 0 against bosses.
TEST_F(Actions, CharacterFixtureReadsTheSlotNumbers) {
    const CharacterInfo& ch = Characters[0];
    EXPECT_EQ(ch.EquipedItem1, ActionAirBomb);
    EXPECT_EQ(ch.GaugeConsumption[SlotItem2], 30);
    EXPECT_EQ(ch.AutoCharge[SlotItem2], 1);
    EXPECT_EQ(ch.GaugeOption[SlotItem3], 1);
    EXPECT_EQ(ch.Power[SlotNormal], 3);
    EXPECT_EQ(ch.PowerToBoss[SlotItem1], 0);
    EXPECT_EQ(ch.CanUseIn[SlotItem3][1], 0);
}

// One row of the trigger table. The scheme, selected gear, frame, facing, tap window (given to
// both X and DOWN), shot counter and keys set up the scene. Slot and Trigger are the question
// asked, and Fires is the answer wanted.
struct TriggerCase {
    const char* Name;
    int Mode;
    int Selected;
    int Frame;
    int Facing;
    int TapX;
    int Counter;
    std::initializer_list<std::pair<int, int>> Keys;
    int Slot;
    int Trigger;
    bool Fires;
};

// The fixture's items: 1 air bomb (7), 2 tail (6), 3 fireball (8); all three owned here.
TEST_F(Actions, TriggerTablePerControlScheme) {
    // Slots 0, 4, 5 and 6 are the normal action and items 1 to 3. Trigger 4 is a press, 2 a held
    // repeat, 5 X with UP, and 6 X with DOWN. Some worked cases: frame 101 = 6 x 16 + 5 passes the
    // scheme 0 repeat and frame 100 does not. A tap window of 24 allows the repeat and 25 does
    // not. Scheme 2's held X needs a window below 10. ShotCounter 5 fires items 1 and 2, and 6
    // does not.
    const TriggerCase cases[] = {
        // Scheme 0: the selected gear fires on a press of X or DOWN.
        {.Name = "0: X press, normal selected",
         .Mode = 0,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = true},
        {.Name = "0: DOWN press fires as X does",
         .Mode = 0,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyArrowDown, Pressed}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = true},
        {.Name = "0: X held is no press",
         .Mode = 0,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Held}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = false},
        {.Name = "0: item 2 selected fires slot 5",
         .Mode = 0,
         .Selected = 2,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}},
         .Slot = 5,
         .Trigger = 4,
         .Fires = true},
        {.Name = "0: item 2 selected, not slot 0",
         .Mode = 0,
         .Selected = 2,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = false},
        {.Name = "0: after-image gear fires slot 0",
         .Mode = 0,
         .Selected = 5,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = true},
        {.Name = "0: grenade gear fires no slot",
         .Mode = 0,
         .Selected = 4,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = false},
        {.Name = "0: idle air bomb selected, plain X fires slot 0",
         .Mode = 0,
         .Selected = 1,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = true},
        {.Name = "0: air bomb needs DOWN with X",
         .Mode = 0,
         .Selected = 1,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}},
         .Slot = 4,
         .Trigger = 6,
         .Fires = false},
        {.Name = "0: DOWN held, X pressed",
         .Mode = 0,
         .Selected = 1,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}, {KeyArrowDown, Held}},
         .Slot = 4,
         .Trigger = 6,
         .Fires = true},
        {.Name = "0: X held, DOWN pressed",
         .Mode = 0,
         .Selected = 1,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Held}, {KeyArrowDown, Pressed}},
         .Slot = 4,
         .Trigger = 6,
         .Fires = true},
        {.Name = "0: both held",
         .Mode = 0,
         .Selected = 1,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Held}, {KeyArrowDown, Held}},
         .Slot = 4,
         .Trigger = 6,
         .Fires = false},
        {.Name = "0: UP with X",
         .Mode = 0,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Held}, {KeyArrowUp, Pressed}},
         .Slot = 0,
         .Trigger = 5,
         .Fires = true},
        {.Name = "0: repeat on frame 6n+5",
         .Mode = 0,
         .Selected = 0,
         .Frame = 101,
         .Facing = 1,
         .TapX = 24,
         .Counter = 0,
         .Keys = {{KeyX, Held}},
         .Slot = 0,
         .Trigger = 2,
         .Fires = true},
        {.Name = "0: repeat not between",
         .Mode = 0,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 24,
         .Counter = 0,
         .Keys = {{KeyX, Held}},
         .Slot = 0,
         .Trigger = 2,
         .Fires = false},
        {.Name = "0: repeat waits for the tap window",
         .Mode = 0,
         .Selected = 0,
         .Frame = 101,
         .Facing = 1,
         .TapX = 25,
         .Counter = 0,
         .Keys = {{KeyX, Held}},
         .Slot = 0,
         .Trigger = 2,
         .Fires = false},
        {.Name = "0: repeat by DOWN held",
         .Mode = 0,
         .Selected = 0,
         .Frame = 107,
         .Facing = 1,
         .TapX = 24,
         .Counter = 0,
         .Keys = {{KeyArrowDown, Held}},
         .Slot = 0,
         .Trigger = 2,
         .Fires = true},
        // Scheme 1: X with a held direction picks the item.
        {.Name = "1: X alone fires the normal action",
         .Mode = 1,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = true},
        {.Name = "1: X with DOWN held fires item 1",
         .Mode = 1,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}, {KeyArrowDown, Held}},
         .Slot = 4,
         .Trigger = 4,
         .Fires = true},
        {.Name = "1: ... and not the normal action",
         .Mode = 1,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}, {KeyArrowDown, Held}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = false},
        {.Name = "1: DOWN on its own first frame",
         .Mode = 1,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}, {KeyArrowDown, Pressed}},
         .Slot = 4,
         .Trigger = 4,
         .Fires = false},
        {.Name = "1: forward is RIGHT facing right",
         .Mode = 1,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}, {KeyArrowRight, Held}},
         .Slot = 5,
         .Trigger = 4,
         .Fires = true},
        {.Name = "1: RIGHT is not forward facing left",
         .Mode = 1,
         .Selected = 0,
         .Frame = 100,
         .Facing = 0,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}, {KeyArrowRight, Held}},
         .Slot = 5,
         .Trigger = 4,
         .Fires = false},
        {.Name = "1: LEFT blocks the normal action",
         .Mode = 1,
         .Selected = 0,
         .Frame = 100,
         .Facing = 0,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}, {KeyArrowLeft, Held}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = false},
        {.Name = "1: X with UP fires item 3",
         .Mode = 1,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}, {KeyArrowUp, Held}},
         .Slot = 6,
         .Trigger = 4,
         .Fires = true},
        {.Name = "1: UP needs only X for type 5",
         .Mode = 1,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 0,
         .Keys = {{KeyX, Pressed}},
         .Slot = 0,
         .Trigger = 5,
         .Fires = true},
        {.Name = "1: repeat every 12 frames",
         .Mode = 1,
         .Selected = 0,
         .Frame = 107,
         .Facing = 1,
         .TapX = 24,
         .Counter = 0,
         .Keys = {{KeyX, Held}},
         .Slot = 0,
         .Trigger = 2,
         .Fires = true},
        {.Name = "1: no repeat for a press kind",
         .Mode = 1,
         .Selected = 0,
         .Frame = 107,
         .Facing = 1,
         .TapX = 24,
         .Counter = 0,
         .Keys = {{KeyX, Held}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = false},
        {.Name = "1: no repeat on frame 6n+5",
         .Mode = 1,
         .Selected = 0,
         .Frame = 101,
         .Facing = 1,
         .TapX = 24,
         .Counter = 0,
         .Keys = {{KeyX, Held}},
         .Slot = 0,
         .Trigger = 2,
         .Fires = false},
        // Scheme 2: X fires the normal action, items 1 and 2 every fifth shot, C item 3.
        {.Name = "2: X press",
         .Mode = 2,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 1,
         .Keys = {{KeyX, Pressed}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = true},
        {.Name = "2: items 1 and 2 with the fifth shot",
         .Mode = 2,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 5,
         .Keys = {{KeyX, Pressed}},
         .Slot = 4,
         .Trigger = 4,
         .Fires = true},
        {.Name = "2: not with the sixth",
         .Mode = 2,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 6,
         .Keys = {{KeyX, Pressed}},
         .Slot = 5,
         .Trigger = 4,
         .Fires = false},
        {.Name = "2: held X repeats once the window is below 10",
         .Mode = 2,
         .Selected = 0,
         .Frame = 107,
         .Facing = 1,
         .TapX = 9,
         .Counter = 1,
         .Keys = {{KeyX, Held}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = true},
        {.Name = "2: window 10 is too early",
         .Mode = 2,
         .Selected = 0,
         .Frame = 107,
         .Facing = 1,
         .TapX = 10,
         .Counter = 1,
         .Keys = {{KeyX, Held}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = false},
        {.Name = "2: C fires item 3",
         .Mode = 2,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 1,
         .Keys = {{KeyC, Pressed}},
         .Slot = 6,
         .Trigger = 4,
         .Fires = true},
        {.Name = "2: X does not fire item 3",
         .Mode = 2,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 5,
         .Keys = {{KeyX, Pressed}},
         .Slot = 6,
         .Trigger = 4,
         .Fires = false},
        // Schemes 3 and 4 never fire by the keys.
        {.Name = "3: nothing",
         .Mode = 3,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 5,
         .Keys = {{KeyX, Pressed}},
         .Slot = 0,
         .Trigger = 4,
         .Fires = false},
        {.Name = "4: nothing",
         .Mode = 4,
         .Selected = 0,
         .Frame = 100,
         .Facing = 1,
         .TapX = 0,
         .Counter = 5,
         .Keys = {{KeyC, Pressed}},
         .Slot = 6,
         .Trigger = 4,
         .Fires = false},
    };
    // SetUp runs again for each row, so no slot state, gear or key from the row before leaks in.
    // Items 1 to 3 are then all made owned.
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        Characters[0].ActionMode = c.Mode;
        for (int g = GearItem1; g <= GearItem3; ++g) Player.Gear[g] = GearOwned;
        Player.SelectedGear = c.Selected;
        Player.Facing = c.Facing;
        GameState.FrameCount = c.Frame;
        SetKeys(c.Keys);
        // One window value serves both keys, since a scheme 0 repeat may come from X held or from
        // DOWN held.
        TapWindow[KeyX] = c.TapX;
        TapWindow[KeyArrowDown] = c.TapX;
        ShotCounter = c.Counter;
        EXPECT_EQ(Player.IsSlotTriggered(c.Slot, c.Trigger), c.Fires);
    }
}

// With item 3 owned and selected, an X press fires it. The same press is refused while the player
// is airborne, since the fixture bars item 3 in the air, and while the drill slot runs.
TEST_F(Actions, SituationAndDrillBlockTheTrigger) {
    SetKeys({{KeyX, Pressed}});
    Player.Gear[GearItem3] = GearOwned;
    Player.SelectedGear = GearItem3;
    EXPECT_TRUE(Player.IsSlotTriggered(SlotItem3, 4));
    Player.Airborne = 1; // item 3 of the fixture is not for the air
    EXPECT_FALSE(Player.IsSlotTriggered(SlotItem3, 4));
    Player.Airborne = 0;
    Player.SlotState[SlotNormal1] = 1; // the drill runs
    EXPECT_FALSE(Player.IsSlotTriggered(SlotItem3, 4));
    // Slots -1 and 7 lie just outside slots 0 to 6, and both answer false.
    EXPECT_FALSE(Player.IsSlotTriggered(-1, 4));
    EXPECT_FALSE(Player.IsSlotTriggered(7, 4));
}

// In schemes 0 and 1 a running item 2 blocks every other slot; in schemes 2 and 3 it blocks only
// itself. Naming the running slot as the second argument lets the check pass in all four schemes.
TEST_F(Actions, OneActionAtATimeInTheWalkingSchemes) {
    Player.SlotState[SlotItem2] = 1;
    for (int mode : {0, 1}) {
        Characters[0].ActionMode = mode;
        EXPECT_FALSE(Player.SlotsAllowAction(SlotNormal, -1));
        EXPECT_TRUE(Player.SlotsAllowAction(SlotItem2, SlotItem2));
        EXPECT_FALSE(Player.SlotsAllowAction(SlotItem2, -1));
    }
    for (int mode : {2, 3}) {
        Characters[0].ActionMode = mode;
        EXPECT_TRUE(Player.SlotsAllowAction(SlotNormal, -1));
        EXPECT_FALSE(Player.SlotsAllowAction(SlotItem2, -1));
        EXPECT_TRUE(Player.SlotsAllowAction(SlotItem2, SlotItem2));
    }

    // A firing in the walking schemes ends every other slot's action; the shooters keep them.
    Characters[0].ActionMode = 0;
    Player.BeginSlotAction(SlotNormal, 1, -1);
    EXPECT_EQ(Player.SlotState[SlotItem2], 0);
    EXPECT_EQ(Player.SlotState[SlotNormal], 1);
    // SlotUseTime records the frame of the firing, which is 100 from SetUp.
    EXPECT_EQ(Player.SlotUseTime[SlotNormal], 100);
    Characters[0].ActionMode = 2;
    Player.SlotState[SlotItem2] = 1;
    Player.BeginSlotAction(SlotNormal, 1, -1);
    EXPECT_EQ(Player.SlotState[SlotItem2], 1);
}

// Only the normal gear, item 2, the grenade and the unused gear are owned. C presses therefore go
// item 2, grenade, normal, item 2, wrapping past the end and passing over GearUnused even though
// it is marked owned. Holding C steps nothing.
TEST_F(Actions, GearCyclesOverTheOwnedGearAndSkipsTheUnusedOne) {
    Player.Gear[GearItem2] = GearOwned;
    Player.Gear[GearGrenade] = GearOwned;
    Player.Gear[GearUnused] = GearOwned; // never granted in play; still never selected
    SetKeys({{KeyC, Pressed}});
    const int expected[] = {GearItem2, GearGrenade, GearNormal, GearItem2};
    for (int want : expected) {
        Player.UpdateGearSelect();
        EXPECT_EQ(Player.SelectedGear, want);
    }
    SetKeys({{KeyC, Held}});
    Player.UpdateGearSelect();
    EXPECT_EQ(Player.SelectedGear, GearItem2);
}

// With nothing owned, the cycle finds no next gear. A valid selection stays where it is, and an
// out-of-range one (99 here, or -5 passed to NextOwnedGear) falls back to the normal gear.
TEST_F(Actions, GearCyclingEndsWhenNothingIsOwned) {
    for (int32_t& g : Player.Gear) g = GearNotOwned;
    SetKeys({{KeyC, Pressed}});
    Player.SelectedGear = GearItem3;
    Player.UpdateGearSelect();
    EXPECT_EQ(Player.SelectedGear, GearItem3);
    Player.SelectedGear = 99; // nonsense: the cycle still ends
    Player.UpdateGearSelect();
    EXPECT_EQ(Player.SelectedGear, GearNormal);
    EXPECT_EQ(NextOwnedGear(-5), GearNormal);
}

// Gear marked just obtained becomes owned in one update, and the highest such gear is selected. In
// scheme 1, the next update selects the normal gear again.
TEST_F(Actions, JustObtainedGearIsSelectedForOneFrame) {
    Player.Gear[GearItem1] = GearJustObtained;
    Player.Gear[GearItem3] = GearJustObtained;
    Player.UpdateGearSelect();
    EXPECT_EQ(Player.SelectedGear, GearItem3); // the highest new gear wins
    EXPECT_EQ(Player.Gear[GearItem1], GearOwned);
    EXPECT_EQ(Player.Gear[GearItem3], GearOwned);

    Characters[0].ActionMode = 1;
    Player.UpdateGearSelect();
    EXPECT_EQ(Player.SelectedGear, GearNormal);
}

// A whole Update both selects the new item and fills its gauge from 0 to 100.
TEST_F(Actions, ObtainedItemStartsWithAFullGaugeInTheUpdate) {
    Player.Gear[GearItem2] = GearJustObtained;
    Player.Gauge[SlotItem2] = 0;
    Player.Update();
    EXPECT_EQ(Player.Gauge[SlotItem2], 100);
    EXPECT_EQ(Player.SelectedGear, GearItem2);
    EXPECT_EQ(Player.Gear[GearItem2], GearOwned);
}

// Over frames 1000 to 1039, the refill runs on the ten multiples of four and adds one point each
// time. Item 2 (AutoCharge 1) goes from 50 to 60, while item 1 stays at 50.
TEST_F(Actions, AutoChargeRefillsAnIdleGaugeEveryFourthFrame) {
    Player.Gauge[SlotItem2] = 50; // the fixture's item 2 charges itself
    Player.Gauge[SlotItem1] = 50; // item 1 does not
    for (int f = 0; f < 40; ++f) {
        GameState.FrameCount = 1000 + f;
        Player.RunAction(SlotItem2, ActionNone);
        Player.RunAction(SlotItem1, ActionNone);
    }
    EXPECT_EQ(Player.Gauge[SlotItem2], 60);
    EXPECT_EQ(Player.Gauge[SlotItem1], 50);

    Player.SlotState[SlotItem2] = 1; // not while its action runs
    GameState.FrameCount = 2000;
    Player.RunAction(SlotItem2, ActionNone);
    EXPECT_EQ(Player.Gauge[SlotItem2], 60);

    Player.SlotState[SlotItem2] = 0;
    Player.Gauge[SlotItem2] = 100;
    // A full gauge stays at 100 on a refill frame; 2000 is a multiple of four.
    Player.RunAction(SlotItem2, ActionNone);
    EXPECT_EQ(Player.Gauge[SlotItem2], 100);
}

// Scheme 2 with ShotCounter 5 makes an X press fire item 2. Its consumption is 30, so a gauge of
// 30 can start it and drops to 0, while 0 and 29 fall short. After that, each start condition is
// broken one at a time: no control, the SlotNormal3 action running, climbing, and entering a pipe
// each refuse.
TEST_F(Actions, FiringSpendsTheGaugeAndNeedsEnoughOfIt) {
    Characters[0].ActionMode = 2;
    SetKeys({{KeyX, Pressed}});
    ShotCounter = 5;
    Player.Gear[GearItem2] = GearOwned;
    Player.Gauge[SlotItem2] = 30;
    EXPECT_TRUE(Player.CanStartAction(SlotItem2, 4, false));
    Player.BeginSlotAction(SlotItem2, 1, -1);
    EXPECT_EQ(Player.Gauge[SlotItem2], 0);
    Player.SlotState[SlotItem2] = 0;
    EXPECT_FALSE(Player.CanStartAction(SlotItem2, 4, false));
    Player.Gauge[SlotItem2] = 29;
    EXPECT_FALSE(Player.CanStartAction(SlotItem2, 4, false));

    // The other start conditions.
    Player.Gauge[SlotItem2] = 100;
    Player.Control = 0;
    EXPECT_FALSE(Player.CanStartAction(SlotItem2, 4, false));
    Player.Control = 1;
    Player.SlotState[SlotNormal3] = 1; // floating
    EXPECT_FALSE(Player.CanStartAction(SlotItem2, 4, false));
    Player.SlotState[SlotNormal3] = 0;
    Player.Climbing = 1;
    EXPECT_FALSE(Player.CanStartAction(SlotItem2, 4, false));
    Player.Climbing = 0;
    Player.PipeState = PipeDownIn;
    EXPECT_FALSE(Player.CanStartAction(SlotItem2, 4, false));
    Player.PipeState = PipeNone;
    Player.SlotState[SlotItem2] = 1;
    // With the last argument true, a slot that is already running refuses to start again, while
    // the idle normal slot may still start.
    EXPECT_FALSE(Player.CanStartAction(SlotItem2, 4, true));
    EXPECT_TRUE(Player.CanStartAction(SlotNormal, 4, true));
}

// Item 1 is dropped only once three things hold: its gauge is 0, its air bomb in Shots[5] is no
// longer active, and its slot is idle. Dropping it moves the selection to the next owned gear,
// item 3.
TEST_F(Actions, EmptiedItemIsLostOnceItsLastShotIsGone) {
    Player.Gear[GearItem1] = GearOwned;
    Player.Gear[GearItem3] = GearOwned;
    Player.SelectedGear = GearItem1;
    Player.Gauge[SlotItem1] = 0;
    Player.Shots[5].Active = 1;
    Player.Shots[5].Hp = ProjectileAirBomb;
    Player.DropEmptyItem(SlotItem1, ProjectileAirBomb);
    EXPECT_EQ(Player.Gear[GearItem1], GearOwned);
    Player.SlotState[SlotItem1] = 1;
    Player.Shots[5].Active = 0;
    Player.DropEmptyItem(SlotItem1, ProjectileAirBomb);
    EXPECT_EQ(Player.Gear[GearItem1], GearOwned); // still firing
    Player.SlotState[SlotItem1] = 0;
    Player.DropEmptyItem(SlotItem1, ProjectileAirBomb);
    EXPECT_EQ(Player.Gear[GearItem1], GearNotOwned);
    EXPECT_EQ(Player.SelectedGear, GearItem3);

    // A gauge above 0 keeps the item; the fixture's item 3 stays owned when empty.
    Player.Gear[GearItem1] = GearOwned;
    Player.Gauge[SlotItem1] = 1;
    Player.DropEmptyItem(SlotItem1, -1);
    EXPECT_EQ(Player.Gear[GearItem1], GearOwned);
    Player.Gauge[SlotItem3] = -4;
    Player.DropEmptyItem(SlotItem3, -1);
    EXPECT_EQ(Player.Gear[GearItem3], GearOwned);
    Player.Gauge[SlotNormal] = 0;
    Player.DropEmptyItem(SlotNormal, -1);
    EXPECT_EQ(Player.Gear[GearNormal], GearOwned);
}

// ---- The hit rule --------------------------------------------------------------------------

constexpr int32_t SwordImmune[] = {13, 14, 29, 33, 34, 41, 42, 48, 52};

// The rule the hit table runs under: nine immune kinds, a default damage of 12 for a slot whose
// power is -1, no default damage against bosses, a 40-frame cooldown after a refusal and after a
// survivor, and a push of 10 with a hold of 25 when Hop is set.
EnemyHitRule SwordRule() {
    EnemyHitRule r;
    r.ImmuneKinds = SwordImmune;
    r.ImmuneCount = 9;
    r.RefuseDownedRevivers = true;
    r.ResetFallOnHit = true;
    r.Damage = 12;
    r.BossDamage = HitNoDefault;
    r.RefuseCooldown = 40;
    r.SurvivorCooldown = 40;
    r.Push = 10;
    r.HoldTimer = 25;
    return r;
}

// An active, living enemy at (240, 600) with a 32-pixel box. Its FallTime starts at 9, so a hit
// that resets it shows as 0.
CEnemy& PlaceEnemy(int slot, int kind, int hp) {
    CEnemy& e = Enemies[slot];
    e.Active = 1;
    e.Alive = 1;
    e.Kind = kind;
    e.Hp = hp;
    e.X = 240;
    e.Y = 600;
    e.Age = 33;
    e.FallTime = 9;
    e.SetHitRect(0, 32, 0, 32);
    return e;
}

// SetRect gives left 232, top 616, right 260, bottom 630: a strip that overlaps an enemy placed at
// (240, 600).
RECT Area() {
    RECT r{};
    SetRect(&r, 232, 616, 260, 630);
    return r;
}

// One hit case. The enemy's kind, Hp, Alive and State, the player slot and the battle lock go in;
// the result, Hp, cooldown, death mode and score are the values wanted afterward.
struct HitCase {
    const char* Name;
    int Kind;
    int Hp;
    int Slot;
    int BattleLock;
    int Alive;
    int State;
    int Result;
    int HpAfter;
    int Cooldown;
    int DeathMode;
    int Score;
};

// Fixture powers: slot 0 Power 3, PowerToBoss -1; slot 4 Power -1, PowerToBoss 0; slot 5 Power 0.
TEST_F(Actions, HitRuleTable) {
    // Worked values: slot 0 takes 10 - 3 = 7. Slot 4 (power -1) does the default 12, so 20 becomes
    // 8, and 12 becomes 0, a defeat worth 100 points. Kind 11 at Hp 2 drops to -1 and gets death
    // mode 33 rather than -1. Refusals set the 40-frame cooldown and leave Hp as it was. Kind 29
    // is in SwordImmune, and kind 1003 is refused when no battle lock is set.
    const HitCase cases[] = {
        {.Name = "power of the slot",
         .Kind = 5,
         .Hp = 10,
         .Slot = 0,
         .BattleLock = 0,
         .Alive = 1,
         .State = 1,
         .Result = HitHurt,
         .HpAfter = 7,
         .Cooldown = 40,
         .DeathMode = 0,
         .Score = 0},
        {.Name = "default damage for power -1",
         .Kind = 5,
         .Hp = 20,
         .Slot = 4,
         .BattleLock = 0,
         .Alive = 1,
         .State = 1,
         .Result = HitHurt,
         .HpAfter = 8,
         .Cooldown = 40,
         .DeathMode = 0,
         .Score = 0},
        {.Name = "defeat knocks off",
         .Kind = 5,
         .Hp = 12,
         .Slot = 4,
         .BattleLock = 0,
         .Alive = 1,
         .State = 1,
         .Result = HitDefeated,
         .HpAfter = 0,
         .Cooldown = 0,
         .DeathMode = -1,
         .Score = 100},
        {.Name = "a reviving kind is stunned",
         .Kind = 11,
         .Hp = 2,
         .Slot = 0,
         .BattleLock = 0,
         .Alive = 1,
         .State = 1,
         .Result = HitDefeated,
         .HpAfter = -1,
         .Cooldown = 0,
         .DeathMode = 33,
         .Score = 100},
        {.Name = "a downed reviver is refused",
         .Kind = 11,
         .Hp = 2,
         .Slot = 0,
         .BattleLock = 0,
         .Alive = 0,
         .State = 1,
         .Result = HitRefused,
         .HpAfter = 2,
         .Cooldown = 40,
         .DeathMode = 0,
         .Score = 0},
        {.Name = "immune kind",
         .Kind = 29,
         .Hp = 10,
         .Slot = 0,
         .BattleLock = 0,
         .Alive = 1,
         .State = 1,
         .Result = HitRefused,
         .HpAfter = 10,
         .Cooldown = 40,
         .DeathMode = 0,
         .Score = 0},
        {.Name = "hidden pipe plant",
         .Kind = 7,
         .Hp = 10,
         .Slot = 0,
         .BattleLock = 0,
         .Alive = 1,
         .State = 0,
         .Result = HitRefused,
         .HpAfter = 10,
         .Cooldown = 40,
         .DeathMode = 0,
         .Score = 0},
        {.Name = "pipe plant out of its pipe",
         .Kind = 7,
         .Hp = 10,
         .Slot = 0,
         .BattleLock = 0,
         .Alive = 1,
         .State = 1,
         .Result = HitHurt,
         .HpAfter = 7,
         .Cooldown = 40,
         .DeathMode = 0,
         .Score = 0},
        {.Name = "power 0",
         .Kind = 5,
         .Hp = 10,
         .Slot = 5,
         .BattleLock = 0,
         .Alive = 1,
         .State = 1,
         .Result = HitRefused,
         .HpAfter = 10,
         .Cooldown = 40,
         .DeathMode = 0,
         .Score = 0},
        {.Name = "boss outside a fight",
         .Kind = 1003,
         .Hp = 10,
         .Slot = 0,
         .BattleLock = 0,
         .Alive = 1,
         .State = 1,
         .Result = HitRefused,
         .HpAfter = 10,
         .Cooldown = 40,
         .DeathMode = 0,
         .Score = 0},
        {.Name = "boss with no default",
         .Kind = 1003,
         .Hp = 10,
         .Slot = 0,
         .BattleLock = 1,
         .Alive = 1,
         .State = 1,
         .Result = HitHarmless,
         .HpAfter = 10,
         .Cooldown = 0,
         .DeathMode = 0,
         .Score = 0},
        {.Name = "boss with PowerToBoss 0",
         .Kind = 1003,
         .Hp = 10,
         .Slot = 4,
         .BattleLock = 1,
         .Alive = 1,
         .State = 1,
         .Result = HitRefused,
         .HpAfter = 10,
         .Cooldown = 40,
         .DeathMode = 0,
         .Score = 0},
        {.Name = "already dying",
         .Kind = 5,
         .Hp = 10,
         .Slot = 0,
         .BattleLock = 0,
         .Alive = 0,
         .State = 1,
         .Result = HitHarmless,
         .HpAfter = 10,
         .Cooldown = 0,
         .DeathMode = 0,
         .Score = 0},
    };
    // SetUp runs per row, giving a clean pool and a zero score; the enemy always sits in slot 2.
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        GameState.BattleLock = static_cast<uint8_t>(c.BattleLock);
        CEnemy& e = PlaceEnemy(2, c.Kind, c.Hp);
        e.Alive = c.Alive;
        e.State = c.State;
        EXPECT_EQ(HitEnemy(2, Area(), c.Slot, SwordRule()), c.Result);
        EXPECT_EQ(e.Hp, c.HpAfter);
        EXPECT_EQ(e.Cooldown, c.Cooldown);
        EXPECT_EQ(e.DeathMode, c.DeathMode);
        EXPECT_EQ(GameState.Score, c.Score);
        // Every defeat must also clear Alive and FallTime.
        if (c.Result == HitDefeated) {
            EXPECT_EQ(e.Alive, 0);
            EXPECT_EQ(e.FallTime, 0);
        }
    }
}

// With Hop set, a surviving enemy is pushed Push = 10 pixels the way the player faces (right, so
// 240 becomes 250). Its home is set to where it lands, and it is held for HoldTimer = 25 frames
// with HopDir 3.
TEST_F(Actions, HitSurvivorIsPushedAndHeld) {
    CEnemy& e = PlaceEnemy(0, 5, 30);
    EnemyHitRule rule = SwordRule();
    rule.Hop = true;
    ASSERT_EQ(HitEnemy(0, Area(), 0, rule), HitHurt);
    EXPECT_DOUBLE_EQ(e.X, 250); // 10 pixels in the player's facing direction
    EXPECT_EQ(e.HopTimer, 25);
    EXPECT_DOUBLE_EQ(e.HomeX, 250);
    EXPECT_DOUBLE_EQ(e.HomeY, 600);
    EXPECT_EQ(e.HopDir, 3);
    EXPECT_DOUBLE_EQ(e.HopSpeed, 24 * 0.2451675 / 2);
    EXPECT_EQ(e.FallTime, 0);
    // In its cooldown it is not touched again.
    EXPECT_EQ(HitEnemy(0, Area(), 0, rule), HitMissed);
}

// Enemies 1 and 4 overlap the area, and enemy 6, moved to x 400, does not. The answer 2 counts the
// refused kind 29 along with the hurt enemy, and results is indexed by enemy slot.
TEST_F(Actions, HitsGoThroughEveryOverlappingEnemy) {
    PlaceEnemy(1, 5, 30);
    PlaceEnemy(4, 29, 30);
    CEnemy& far = PlaceEnemy(6, 5, 30);
    far.X = 400;
    int results[EnemyPoolSize] = {};
    EXPECT_EQ(HitEnemiesInArea(Area(), 0, SwordRule(), results), 2);
    EXPECT_EQ(results[1], HitHurt);
    EXPECT_EQ(results[4], HitRefused);
    EXPECT_EQ(results[6], HitMissed);
    // Touching edges do not count; a bad slot or enemy index misses.
    RECT edge{};
    // The right edge of 240 equals the enemy's X, so the boxes only touch. The player slot 7 and
    // enemy index 50 are both out of range.
    SetRect(&edge, 200, 600, 240, 632);
    EXPECT_EQ(HitEnemy(1, edge, 0, SwordRule()), HitMissed);
    EXPECT_EQ(HitEnemy(1, Area(), 7, SwordRule()), HitMissed);
    EXPECT_EQ(HitEnemy(50, Area(), 0, SwordRule()), HitMissed);
    EXPECT_TRUE(IsReviverKind(-1) == false && IsReviverKind(EnemyPoolSize) == false);
}

// ---- The shot table ------------------------------------------------------------------------

void MakeCompanions(int count) {
    // Companions fill shots 0 to count-1 as ProjectileOption entries, 20 pixels apart behind the
    // player and stepping down 32 pixels every second one.
    for (int k = 0; k < count; ++k) {
        CPlayer::CFireball& c = Player.Shots[k];
        c.Active = 1;
        c.Hp = ProjectileOption;
        c.Age = k;
        c.X = Player.X - 20 * (k + 1);
        c.Y = Player.Y + 32 * (k / 2);
    }
}

// Fires into the first free entry, 24 pixels ahead of the player, and lets CloneShotForOptions add
// the companions' copies. Answers that entry, or -1 when the table is full.
int FireTestShot(int type) {
    const int i = FindFreeShot();
    if (i < 0) return -1;
    CPlayer::CFireball& s = Player.Shots[i];
    // The entry is cleared whole, so nothing of a shot that held it before carries over.
    s = CPlayer::CFireball{};
    s.Active = 1;
    s.Hp = type;
    s.X = Player.X + 24;
    s.Y = Player.Y;
    s.SetHitRect(8, 24, 8, 24);
    Player.CloneShotForOptions(i);
    return i;
}

// An empty table answers entry 0, a full one answers -1, and freeing entry 40 makes it the answer.
TEST_F(Actions, FullShotTableAnswersNone) {
    EXPECT_EQ(FindFreeShot(), 0);
    for (CPlayer::CFireball& s : Player.Shots) s.Active = 1;
    EXPECT_EQ(FindFreeShot(), -1);
    EXPECT_EQ(FireTestShot(ProjectileBullet), -1);
    Player.Shots[40].Active = 0;
    EXPECT_EQ(FindFreeShot(), 40);
}

// After the four companions, the original takes entry 4 and its copies take entries 5 to 8. Each
// copy sits 24 pixels ahead of its companion, as the original does of the player, and bounces on
// its companion's Y. Counting with true leaves the four copies out. With all but two entries
// filled, a bullet and one copy fit, and then the table is full.
TEST_F(Actions, FourCompanionsMakeFiveShotsAndLaterOnesFireNothingWhenFull) {
    MakeCompanions(4);
    const int i = FireTestShot(ProjectileFireball2);
    ASSERT_EQ(i, 4);
    EXPECT_EQ(CountActiveShots(ProjectileFireball2, false), 5);
    EXPECT_EQ(CountActiveShots(ProjectileFireball2, true), 1);
    for (int k = 0; k < 4; ++k) {
        const CPlayer::CFireball& copy = Player.Shots[5 + k];
        EXPECT_EQ(copy.IsClone, 1);
        EXPECT_DOUBLE_EQ(copy.X, Player.Shots[k].X + 24);
        EXPECT_DOUBLE_EQ(copy.WorkD[0], Player.Shots[k].Y); // the bounce line of the companion
    }

    // Two entries left: the original and one copy.
    for (int j = 9; j < PlayerShotCount - 2; ++j) Player.Shots[j].Active = 1, Player.Shots[j].Hp = 16;
    FireTestShot(ProjectileBullet);
    EXPECT_EQ(CountActiveShots(ProjectileBullet, false), 2);
    EXPECT_EQ(FindFreeShot(), -1);
}

// With one companion in entry 0, a rect covering everything cancels shot a but spares the
// companion. A circle of radius 10 centered 16 pixels right of shot c's X still cancels c.
TEST_F(Actions, CancellingSparesTheCompanions) {
    MakeCompanions(1);
    Player.Shots[0].SetHitRect(0, 32, 0, 32);
    const int a = FireTestShot(ProjectileBullet);
    const int b = FireTestShot(ProjectileNeedle);
    Player.Shots[b].X += 200;
    RECT r{};
    SetRect(&r, 0, 0, 1000, 1000);
    Player.CancelShotsInRect(r);
    EXPECT_EQ(Player.Shots[0].Active, 1);
    EXPECT_EQ(Player.Shots[a].Active, 0);

    const int c = FireTestShot(ProjectileBullet);
    Player.CancelShotsInCircle(Player.Shots[c].X + 16, Player.Shots[c].Y, 10);
    EXPECT_EQ(Player.Shots[c].Active, 0);
    EXPECT_EQ(Player.Shots[0].Active, 1);
}

// A character file may name any number as a slot's kind: those outside the kinds act as no
// action at all (no routine, no walk lock, no pose), while the slot's own refill still runs.
TEST_F(Actions, KindsOutsideTheTableActAsNoAction) {
    // Each case is a kind outside the table. Frame 400 is a multiple of four, so the slot's refill
    // still runs once (50 becomes 51), and no shot is fired, since entry 0 stays free.
    struct Case {
        int32_t Kind;
    } cases[] = {{.Kind = -1}, {.Kind = ActionKindCount}, {.Kind = 1000}, {.Kind = INT32_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        const ActionKindRow& row = ActionKindOf(c.Kind);
        EXPECT_EQ(row.Kind, ActionNone);
        EXPECT_EQ(row.Routine, nullptr);

        CharacterInfo& ch = Characters[0];
        ch.NormalAction0 = c.Kind;
        ch.AutoCharge[SlotNormal] = 1;
        Player.Gauge[SlotNormal] = 50;
        Player.SlotState[SlotNormal] = 0;
        GameState.FrameCount = 400;
        Player.RunAction(SlotNormal, c.Kind);
        EXPECT_EQ(Player.Gauge[SlotNormal], 51);
        EXPECT_EQ(FindFreeShot(), 0);

        Player.SlotState[SlotNormal] = 1;
        // While such a slot runs, it gives pose frame 0 and leaves air steering free.
        EXPECT_EQ(Player.GetAttackPoseFrame(0, SlotNormal, 100, 100), 0);
        EXPECT_EQ(Player.GetWalkLock(), WalkTurnOnly); // as any running normal action
        EXPECT_EQ(Player.GetAirControlClass(), AirSteerFree);
        Player.SlotState[SlotNormal] = 0;
    }
}

} // namespace
