// The spread shot, the boomerang, the whirlwinds and the air bomb: what a press puts in the shot
// table and what it costs, where the shots go and what ends them, what they do to enemies and
// bosses, and walkers brought down with each on a small stage.
#include <gtest/gtest.h>

#include "attack_fixture.h"
#include "enemy_fixture.h"
#include "player_fixture.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/actions.h"
#include "player/player.h"
#include "player/player_shots.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world_fixture.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

constexpr int Consumption = 10;

std::vector<CPlayer::CFireball*> ShotsOf(int type) {
    std::vector<CPlayer::CFireball*> out;
    for (CPlayer::CFireball& s : Player.Shots)
        if (s.Active != 0 && s.Hp == type) out.push_back(&s);
    return out;
}

// The attacker standing (or, for the air bomb, jumping) at x 300 on the flat stage, with a gauge
// to pay from.
void SetUpThrower(int kind, int mode = ActionModeDirect, double x = 300) {
    SetUpAttackStage(FlatStage, kind, mode);
    Characters[0].GaugeConsumption[SlotNormal] = Consumption;
    PlaceAttacker(x, FloorY);
}

// One jump: Z pressed, then `frames` more frames with Z held.
void JumpFor(int frames) {
    PlayerFrame({KeyZ});
    PlayerFrames(frames, {KeyZ});
}

// The keys that fire the kind in the direct scheme.
void Fire(int kind) {
    if (kind == ActionAirBomb)
        PlayerFrame({KeyArrowDown, KeyX});
    else
        PlayerFrame({KeyX});
}

// Fills all but `free` entries of the shot table with needles far away, and gives the player
// `companions` option companions among them.
void FillShotTable(int free, int companions) {
    for (int i = 0; i < PlayerShotCount - free; ++i) {
        CPlayer::CFireball& s = Player.Shots[i];
        s = CPlayer::CFireball{};
        s.Active = 1;
        s.Hp = i < companions ? ProjectileOption : ProjectileNeedle;
        s.X = i < companions ? Player.X - 40 : 2000;
        s.Y = i < companions ? Player.Y : 2000;
    }
}

int FreeEntries() {
    int n = 0;
    for (const CPlayer::CFireball& s : Player.Shots)
        if (s.Active == 0) ++n;
    return n;
}

} // namespace

struct VolleyCase {
    const char* Name;
    int Kind;
    int Type;
    int Frames; // player frames after the firing frame
    int Shots;  // of the player's own still flying
    bool Paid;
    int Phase;
};

TEST(AttackSpread, EachPressMakesItsShotsPaysOnceAndHoldsItsPhase) {
    const VolleyCase cases[] = {
        {.Name = "spread, firing frame",
         .Kind = ActionSpread,
         .Type = ProjectileSpread,
         .Frames = 0,
         .Shots = 3,
         .Paid = true,
         .Phase = 1},
        {.Name = "spread, pose until 30",
         .Kind = ActionSpread,
         .Type = ProjectileSpread,
         .Frames = 29,
         .Shots = 0,
         .Paid = true,
         .Phase = 1},
        {.Name = "spread, idle at 30",
         .Kind = ActionSpread,
         .Type = ProjectileSpread,
         .Frames = 30,
         .Shots = 0,
         .Paid = true,
         .Phase = 0},
        {.Name = "spread through, firing frame",
         .Kind = ActionSpreadThrough,
         .Type = ProjectileSpread,
         .Frames = 0,
         .Shots = 3,
         .Paid = true,
         .Phase = 1},
        {.Name = "boomerang, wind-up pays nothing",
         .Kind = ActionBoomerang,
         .Type = ProjectileBoomerang,
         .Frames = 9,
         .Shots = 0,
         .Paid = false,
         .Phase = 1},
        {.Name = "boomerang, thrown at 10",
         .Kind = ActionBoomerang,
         .Type = ProjectileBoomerang,
         .Frames = 10,
         .Shots = 1,
         .Paid = true,
         .Phase = 1},
        {.Name = "boomerang, throw pose",
         .Kind = ActionBoomerang,
         .Type = ProjectileBoomerang,
         .Frames = 15,
         .Shots = 1,
         .Paid = true,
         .Phase = 2},
        {.Name = "boomerang, recovery",
         .Kind = ActionBoomerang,
         .Type = ProjectileBoomerang,
         .Frames = 25,
         .Shots = 1,
         .Paid = true,
         .Phase = 1},
        {.Name = "boomerang, idle at 30 while it flies",
         .Kind = ActionBoomerang,
         .Type = ProjectileBoomerang,
         .Frames = 30,
         .Shots = 1,
         .Paid = true,
         .Phase = 0},
        {.Name = "whirlwind, firing frame",
         .Kind = ActionWhirlwind,
         .Type = ProjectileWhirlwind,
         .Frames = 0,
         .Shots = 3,
         .Paid = true,
         .Phase = 1},
        {.Name = "whirlwind, idle at 30",
         .Kind = ActionWhirlwind,
         .Type = ProjectileWhirlwind,
         .Frames = 30,
         .Shots = 3,
         .Paid = true,
         .Phase = 0},
        {.Name = "through whirlwind, firing frame",
         .Kind = ActionWhirlwindThrough,
         .Type = ProjectileWhirlwind,
         .Frames = 0,
         .Shots = 3,
         .Paid = true,
         .Phase = 1},
        {.Name = "air bomb, dropped",
         .Kind = ActionAirBomb,
         .Type = ProjectileAirBomb,
         .Frames = 0,
         .Shots = 1,
         .Paid = true,
         .Phase = 1},
        {.Name = "air bomb, phase until 29",
         .Kind = ActionAirBomb,
         .Type = ProjectileAirBomb,
         .Frames = 29,
         .Shots = 0,
         .Paid = true,
         .Phase = 1},
        {.Name = "air bomb, idle after 29",
         .Kind = ActionAirBomb,
         .Type = ProjectileAirBomb,
         .Frames = 30,
         .Shots = 0,
         .Paid = true,
         .Phase = 0},
    };
    for (const VolleyCase& c : cases) {
        SetUpThrower(c.Kind);
        if (c.Kind == ActionAirBomb) JumpFor(6);
        Fire(c.Kind);
        PlayerFrames(c.Frames);
        int own = 0;
        for (const CPlayer::CFireball* s : ShotsOf(c.Type)) own += s->IsClone == 0 ? 1 : 0;
        EXPECT_EQ(own, c.Shots) << c.Name;
        EXPECT_EQ(PlayerShotsOfType(-1), own) << c.Name << ": nothing else in the table";
        EXPECT_EQ(Player.Gauge[SlotNormal], c.Paid ? 100 - Consumption : 100) << c.Name;
        EXPECT_EQ(Player.SlotState[SlotNormal], c.Phase) << c.Name;
    }
}

TEST(AttackSpread, TheSpreadFansOutForTenFramesThenFliesLevel) {
    SetUpThrower(ActionSpreadThrough, ActionModeShooter);
    Player.Y = 100; // in free flight high in the air, where the lower shot meets no floor
    const double y = Player.Y;
    Fire(ActionSpread);
    std::vector<CPlayer::CFireball*> shots = ShotsOf(ProjectileSpread);
    ASSERT_EQ(shots.size(), 3u);
    // In table order: above and 18 ahead, level and 42 ahead, below and 18 ahead; each has moved once.
    EXPECT_DOUBLE_EQ(shots[0]->X, 300 + 18 + 6);
    EXPECT_DOUBLE_EQ(shots[1]->X, 300 + 42 + 6);
    EXPECT_DOUBLE_EQ(shots[2]->X, 300 + 18 + 6);
    const double spread = 6 * std::tan(3.141593 / 9);
    EXPECT_NEAR(shots[0]->Y, y - 5 - spread, 1e-3);
    EXPECT_NEAR(shots[1]->Y, y, 1e-9);
    EXPECT_NEAR(shots[2]->Y, y + 5 + spread, 1e-3);
    PlayerFrames(14);
    EXPECT_NEAR(shots[0]->Y, y - 5 - 10 * spread, 1e-3);
    EXPECT_NEAR(shots[2]->Y, y + 5 + 10 * spread, 1e-3);
    EXPECT_EQ(shots[0]->Age, 10);
    EXPECT_EQ(shots[1]->Age, 0); // the level shot never ages: it alone can hurt a boss
    EXPECT_DOUBLE_EQ(shots[0]->WorkD[2], 0);
}

struct RangeCase {
    const char* Name;
    int Mode;
    int Frames; // updates of the shots, the firing frame included
    int Alive;
};

TEST(AttackSpread, SpreadShotsEndBeyondTheirRangeFromThePlayer) {
    // The middle shot starts 42 ahead, the outer ones 18; the range is 140, 200 in free flight.
    const RangeCase cases[] = {
        {.Name = "all within 140", .Mode = ActionModeDirect, .Frames = 16, .Alive = 3},
        {.Name = "the middle one past 140", .Mode = ActionModeDirect, .Frames = 17, .Alive = 2},
        {.Name = "the outer ones within 140", .Mode = ActionModeDirect, .Frames = 20, .Alive = 2},
        {.Name = "all past 140", .Mode = ActionModeDirect, .Frames = 21, .Alive = 0},
        {.Name = "free flight, all within 200", .Mode = ActionModeShooter, .Frames = 26, .Alive = 3},
        {.Name = "free flight, the middle one past 200", .Mode = ActionModeShooter, .Frames = 27, .Alive = 2},
        {.Name = "free flight, all past 200", .Mode = ActionModeShooter, .Frames = 31, .Alive = 0},
    };
    for (const RangeCase& c : cases) {
        SetUpThrower(ActionSpreadThrough, c.Mode);
        Player.Y = 100; // high in the open air, where no shot meets the floor
        Fire(ActionSpread);
        for (int f = 1; f < c.Frames; ++f) {
            Player.X = 300;
            Player.Y = 100;
            PlayerFrame();
        }
        EXPECT_EQ(PlayerShotsOfType(ProjectileSpread), c.Alive) << c.Name;
    }
}

TEST(AttackSpread, AWallAtPointBlankStopsTheSpreadButNotTheThroughSpread) {
    for (int kind : {ActionSpread, ActionSpreadThrough}) {
        SetUpThrower(kind);
        for (int row = 0; row < 7; ++row) // right before the player's face
            for (int col : {10, 11}) SetCell(row, col, CellSolid);
        PlaceAttacker(300, FloorY);
        Fire(kind);
        EXPECT_EQ(PlayerShotsOfType(ProjectileSpread), kind == ActionSpread ? 0 : 3) << kind;
    }
}

TEST(AttackSpread, ANewVolleyNeedsNineFramesAndFewerThanSixSpreadShots) {
    // Free flight high in the air: the range is 200 and no shot meets the floor.
    SetUpThrower(ActionSpreadThrough, ActionModeShooter);
    Player.Y = 100;
    Fire(ActionSpread);
    PlayerFrames(7);
    Fire(ActionSpread); // 8 frames after the first
    EXPECT_EQ(PlayerShotsOfType(ProjectileSpread), 3);
    PlayerFrame();
    Fire(ActionSpread); // 10 frames after, the pose still held
    EXPECT_EQ(PlayerShotsOfType(ProjectileSpread), 6);
    EXPECT_EQ(Player.SlotState[SlotNormal], 1);
    PlayerFrames(9);
    Fire(ActionSpread); // six already fly
    EXPECT_EQ(PlayerShotsOfType(ProjectileSpread), 6);
    EXPECT_EQ(Player.Gauge[SlotNormal], 100 - 2 * Consumption);
}

TEST(AttackSpread, TheSecondAndThirdSpreadShotsFindTheirOwnEntryOrAreDropped) {
    // Three free entries and one companion: its copy of the first shot takes the third entry.
    SetUpThrower(ActionSpread);
    FillShotTable(3, 1);
    Fire(ActionSpread);
    EXPECT_EQ(FreeEntries(), 0);
    int own = 0;
    int copies = 0;
    for (const CPlayer::CFireball* s : ShotsOf(ProjectileSpread)) (s->IsClone ? copies : own)++;
    EXPECT_EQ(own, 2);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(Player.Gauge[SlotNormal], 100 - Consumption); // paid once, with the first shot
}

TEST(AttackSpread, TooFewFreeEntriesFireNoVolleyAndChargeNothing) {
    for (int kind : {ActionSpread, ActionWhirlwind}) {
        SetUpThrower(kind);
        FillShotTable(2, 0);
        Fire(kind);
        EXPECT_EQ(FreeEntries(), 2) << kind;
        EXPECT_EQ(Player.Gauge[SlotNormal], 100) << kind;
        EXPECT_EQ(Player.SlotState[SlotNormal], 0) << kind;
    }
}

struct DamageCase {
    const char* Name;
    int Kind;
    int Power = -1;
    int PowerToBoss = -1;
    bool Boss = false;
    bool BattleLock = true;
    int Lost; // at the first hit
};

// One press; the first loss of hit points of a still target in front of the player.
int FirstHitLoss(const DamageCase& c) {
    SetUpThrower(c.Kind);
    Characters[0].Power[SlotNormal] = c.Power;
    Characters[0].PowerToBoss[SlotNormal] = c.PowerToBoss;
    GameState.BattleLock = c.BattleLock ? 1 : 0;
    const bool bomb = c.Kind == ActionAirBomb;
    // The whirlwinds rise as they drift: the target stands where only the farthest one meets it.
    const bool wind = c.Kind == ActionWhirlwind;
    const int target = PlaceTarget(c.Boss ? EnemyKindBoss1 : EnemyKindWalker,
                                   bomb   ? 300
                                   : wind ? 400
                                          : 360,
                                   wind ? FloorY - 80 : FloorY - 32, 50);
    EXPECT_GE(target, 0);
    if (bomb) {
        JumpFor(12);
        Player.X = 300;
    }
    Fire(c.Kind);
    for (int f = 0; f < 60 && Enemies[target].Hp == 50; ++f) PlayerFrame();
    return 50 - Enemies[target].Hp;
}

TEST(AttackSpread, OneHitTakesThePowerOrTheKindsDefault) {
    const DamageCase cases[] = {
        {.Name = "spread, default", .Kind = ActionSpread, .Lost = 1},
        {.Name = "spread, power 5", .Kind = ActionSpread, .Power = 5, .Lost = 5},
        {.Name = "spread, power 0", .Kind = ActionSpread, .Power = 0, .Lost = 0},
        {.Name = "spread, boss default", .Kind = ActionSpread, .Boss = true, .Lost = 1},
        {.Name = "spread, boss outside its fight",
         .Kind = ActionSpread,
         .Boss = true,
         .BattleLock = false,
         .Lost = 0},
        {.Name = "boomerang, default", .Kind = ActionBoomerang, .Lost = 4},
        {.Name = "boomerang, power 9", .Kind = ActionBoomerang, .Power = 9, .Lost = 9},
        {.Name = "boomerang, boss default", .Kind = ActionBoomerang, .Boss = true, .Lost = 1},
        {.Name = "boomerang, boss power 0",
         .Kind = ActionBoomerang,
         .PowerToBoss = 0,
         .Boss = true,
         .Lost = 0},
        {.Name = "whirlwind, default", .Kind = ActionWhirlwind, .Lost = 4},
        {.Name = "whirlwind, power 2", .Kind = ActionWhirlwind, .Power = 2, .Lost = 2},
        {.Name = "whirlwind, boss power 3",
         .Kind = ActionWhirlwind,
         .PowerToBoss = 3,
         .Boss = true,
         .Lost = 3},
        {.Name = "air bomb, default", .Kind = ActionAirBomb, .Lost = 1},
        {.Name = "air bomb, power 6", .Kind = ActionAirBomb, .Power = 6, .Lost = 6},
        {.Name = "air bomb, boss default", .Kind = ActionAirBomb, .Boss = true, .Lost = 1},
    };
    for (const DamageCase& c : cases) EXPECT_EQ(FirstHitLoss(c), c.Lost) << c.Name;
}

TEST(AttackSpread, OnlyTheMiddleSpreadShotHurtsABossTheOthersVanishOnIt) {
    SetUpThrower(ActionSpreadThrough); // the lower shot would end in the floor
    GameState.BattleLock = 1;
    // A tall boss right ahead that every shot of the volley runs into.
    const int boss = PlaceTarget(EnemyKindBoss1, 300 + 64, FloorY - 64, 50);
    Enemies[boss].SetHitRect(0, 32, -40, 64);
    Fire(ActionSpread);
    PlayerFrames(10);
    EXPECT_EQ(PlayerShotsOfType(ProjectileSpread), 0);
    EXPECT_EQ(Enemies[boss].Hp, 49);

    // An ordinary enemy as tall feels all three.
    SetUpThrower(ActionSpreadThrough);
    const int walker = PlaceTarget(EnemyKindWalker, 300 + 64, FloorY - 64, 50);
    Enemies[walker].SetHitRect(0, 32, -40, 64);
    Fire(ActionSpread);
    PlayerFrames(10);
    EXPECT_EQ(Enemies[walker].Hp, 47);
}

TEST(AttackSpread, ASpreadShotIsSpentOnAnImmuneEnemy) {
    SetUpThrower(ActionSpreadThrough);
    const int target = PlaceTarget(13, 300 + 60, FloorY - 32, 50);
    Fire(ActionSpread);
    PlayerFrames(10);
    EXPECT_EQ(Enemies[target].Hp, 50);
    // The middle and the lower shot ended on it; the upper one flies on above it.
    std::vector<CPlayer::CFireball*> left = ShotsOf(ProjectileSpread);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_LT(left[0]->Y, Player.Y - 5);
}

// The boomerang's farthest reach ahead of the still player, and the update it was caught in.
struct Swing {
    double Reach = 0;
    int CaughtAt = -1;
};

Swing ThrowAndWatch(std::initializer_list<int> throwKeys) {
    SetUpThrower(ActionBoomerang);
    Player.Y = 100; // in the open air, so nothing but the swing moves it
    Fire(ActionBoomerang);
    PlayerFrames(9);
    // The throw frame: an arrow held now widens the swing; the player is put back where it was.
    PlayerFrame(throwKeys);
    Swing w;
    for (int f = 0; f < 130; ++f) {
        Player.X = 300;
        Player.Y = 100;
        Player.VX = 0;
        CPlayer::CFireball* s = FirstPlayerShot(ProjectileBoomerang);
        if (!s) {
            w.CaughtAt = f;
            break;
        }
        w.Reach = std::max(w.Reach, s->X - 300);
        PlayerFrame();
    }
    return w;
}

TEST(AttackSpread, TheBoomerangSwingsOutAndReturnsToThePlayersHand) {
    const Swing still = ThrowAndWatch({});
    EXPECT_NEAR(still.Reach, 24 + 70 * 0.05 / 0.04, 4);
    EXPECT_GT(still.CaughtAt, 40); // not on its way out
    EXPECT_LT(still.CaughtAt, 119);
    const Swing moving = ThrowAndWatch({KeyArrowRight});
    EXPECT_NEAR(moving.Reach, 24 + 100 * 0.05 / 0.04, 4);
}

TEST(AttackSpread, OnTheWayBackTheBoomerangIsPulledByTheSameSineInBothAxes) {
    SetUpThrower(ActionBoomerang);
    CPlayer::CFireball& s = Player.Shots[0];
    StartShot(s, ProjectileBoomerang, SlotNormal, Player.X + 100, Player.Y - 100, 1);
    s.SetHitRect(2, 30, 2, 30);
    s.WorkD[1] = 3 * 3.141593 / 2; // on the way back: the swing is -3.5 a frame in x
    s.Age = 60;
    Player.VX = 0;
    const double x0 = s.X;
    const double y0 = s.Y;
    Player.UpdateBoomerang();
    // After the swing (3.5 back in x) the pull toward the player, down and to the left, is sin a
    // in both axes: the x pull points away from the player instead of toward it.
    const double swungX = x0 - 3.5;
    const double swungY = y0 - 0.5 * std::cos(3 * 3.141593 / 2);
    const double pull = std::sin(std::atan2(Player.Y - swungY, Player.X - swungX));
    EXPECT_GT(pull, 0.7);
    EXPECT_NEAR(s.Y, swungY + 10 * pull, 1e-6);
    EXPECT_NEAR(s.X, swungX + pull, 1e-6);
}

TEST(AttackSpread, TheBoomerangIsCaughtInThePlayersColumnAtAnyHeight) {
    SetUpThrower(ActionBoomerang);
    CPlayer::CFireball& s = Player.Shots[0];
    StartShot(s, ProjectileBoomerang, SlotNormal, Player.X + 18, Player.Y - 300, 1);
    s.SetHitRect(2, 30, 2, 30);
    s.WorkD[1] = 3 * 3.141593 / 2;
    s.Age = 60;
    Player.VX = 0;
    Player.UpdateBoomerang();
    EXPECT_EQ(s.Active, 0);
}

TEST(AttackSpread, ASecondBoomerangIsNotThrownWhileTheFirstIsOut) {
    SetUpThrower(ActionBoomerang);
    Player.Y = 100;
    Fire(ActionBoomerang);
    PlayerFrames(30);
    ASSERT_EQ(PlayerShotsOfType(ProjectileBoomerang), 1);
    Fire(ActionBoomerang);
    PlayerFrames(12);
    EXPECT_EQ(PlayerShotsOfType(ProjectileBoomerang), 1);
    EXPECT_EQ(Player.Gauge[SlotNormal], 100 - Consumption);
}

TEST(AttackSpread, ABoomerangPaysItsWholeCostAtTheThrowEvenBelowZero) {
    SetUpThrower(ActionBoomerang);
    Characters[0].GaugeConsumption[SlotNormal] = 30;
    Player.Gauge[SlotNormal] = 30;
    Fire(ActionBoomerang);
    Player.Gauge[SlotNormal] = 12; // drained during the wind-up
    PlayerFrames(10);
    ASSERT_EQ(PlayerShotsOfType(ProjectileBoomerang), 1);
    EXPECT_EQ(Player.Gauge[SlotNormal], 12 - 30);
}

TEST(AttackSpread, TwoBoomerangSlotsMoveTheirBoomerangTwiceAFrame) {
    double step[2] = {0, 0};
    for (int slots = 1; slots <= 2; ++slots) {
        SetUpThrower(ActionBoomerang);
        if (slots == 2) {
            Characters[0].EquipedItem1 = ActionBoomerang;
            Player.Gear[GearItem1] = GearOwned;
            Player.Gauge[SlotItem1] = 100;
        }
        Player.Y = 100;
        Fire(ActionBoomerang);
        PlayerFrames(10);
        CPlayer::CFireball* s = FirstPlayerShot(ProjectileBoomerang);
        ASSERT_NE(s, nullptr);
        const double x0 = s->X;
        Player.X = 300;
        Player.Y = 100;
        PlayerFrame();
        step[slots - 1] = s->X - x0;
        EXPECT_EQ(s->Age, 1 + slots * 1) << slots;
    }
    EXPECT_GT(step[1], 1.9 * step[0]);
}

TEST(AttackSpread, AnEmptiedBoomerangItemStaysUntilItsBoomerangIsCaught) {
    SetUpThrower(ActionBullet);
    Characters[0].EquipedItem1 = ActionBoomerang;
    Characters[0].GaugeConsumption[SlotItem1] = 100;
    Characters[0].AutoCharge[SlotItem1] = 0;
    Player.Gear[GearItem1] = GearOwned;
    Player.Gauge[SlotItem1] = 100;
    PlayerFrame({KeyArrowDown});
    PlayerFrame({KeyArrowDown, KeyX}); // DOWN with X: item 1
    ASSERT_EQ(Player.SlotState[SlotItem1], 1);
    PlayerFrames(35);
    ASSERT_EQ(PlayerShotsOfType(ProjectileBoomerang), 1);
    EXPECT_EQ(Player.Gauge[SlotItem1], 0);
    EXPECT_EQ(Player.Gear[GearItem1], GearOwned); // the slot is idle, but its boomerang flies
    for (int f = 0; f < 120 && PlayerShotsOfType(ProjectileBoomerang) > 0; ++f) PlayerFrame();
    ASSERT_EQ(PlayerShotsOfType(ProjectileBoomerang), 0);
    PlayerFrame();
    EXPECT_EQ(Player.Gear[GearItem1], GearNotOwned);
}

TEST(AttackSpread, SpreadShotsOfTwoSpreadSlotsAreMovedTwiceAFrame) {
    SetUpThrower(ActionSpreadThrough);
    Characters[0].EquipedItem1 = ActionSpread;
    Player.Gear[GearItem1] = GearOwned;
    Player.Gauge[SlotItem1] = 100;
    Fire(ActionSpread); // X alone: the normal slot fires, both slots move the shots
    CPlayer::CFireball* middle = ShotsOf(ProjectileSpread)[1];
    EXPECT_DOUBLE_EQ(middle->X, 300 + 42 + 6); // the item slot ran before the shots were made
    PlayerFrames(3);
    EXPECT_DOUBLE_EQ(middle->X, 300 + 42 + 6 + 3 * 12);
}

TEST(AttackSpread, AHurtEnemyIsSpentTenFramesABossThirtyAgainstTheBoomerang) {
    for (bool boss : {false, true}) {
        SetUpThrower(ActionBoomerang);
        GameState.BattleLock = 1;
        const int target = PlaceTarget(boss ? EnemyKindBoss1 : EnemyKindWalker, 300 + 60, FloorY - 32, 50);
        Fire(ActionBoomerang);
        for (int f = 0; f < 30 && Enemies[target].Hp == 50; ++f) PlayerFrame();
        ASSERT_LT(Enemies[target].Hp, 50) << boss;
        EXPECT_EQ(Enemies[target].Cooldown, boss ? 30 : 10) << boss;
    }
}

TEST(AttackSpread, WhirlwindsDriftForwardAndRiseFasterAndFaster) {
    SetUpThrower(ActionWhirlwindThrough);
    const double y = Player.Y;
    Fire(ActionWhirlwind);
    std::vector<CPlayer::CFireball*> winds = ShotsOf(ProjectileWhirlwind);
    ASSERT_EQ(winds.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(winds[k]->X, 300 + 24 + 24 * k) << k; // Age 0: no speed yet
        EXPECT_DOUBLE_EQ(winds[k]->Y, y - 18) << k;
    }
    PlayerFrames(35);
    // After 36 updates: sum of Age/18 over ages 0..35 forward, twice that upward.
    const double forward = 35.0 * 36 / 2 / 18;
    EXPECT_NEAR(winds[0]->X, 300 + 24 + forward, 1e-9);
    EXPECT_NEAR(winds[0]->Y, y - 18 - 2 * forward, 1e-9);
}

TEST(AttackSpread, ACeilingEndsTheWhirlwindButNotTheThroughWhirlwind) {
    for (int kind : {ActionWhirlwind, ActionWhirlwindThrough}) {
        SetUpThrower(kind);
        for (int col = 0; col < 30; ++col) SetCell(4, col, CellSolid); // a ceiling right above the head
        PlaceAttacker(300, FloorY);
        Fire(kind);
        PlayerFrames(30);
        EXPECT_EQ(PlayerShotsOfType(ProjectileWhirlwind), kind == ActionWhirlwind ? 0 : 3) << kind;
    }
}

TEST(AttackSpread, AWhirlwindVolleyWaitsUntilTheLastOneIsGone) {
    SetUpThrower(ActionWhirlwindThrough);
    Fire(ActionWhirlwind);
    PlayerFrames(40);
    Fire(ActionWhirlwind);
    EXPECT_EQ(PlayerShotsOfType(ProjectileWhirlwind), 3);
    EXPECT_EQ(Player.Gauge[SlotNormal], 100 - Consumption);
}

TEST(AttackSpread, AWhirlwindVolleyCancelsTheOtherActionsInTheWalkingSchemes) {
    for (int mode : {ActionModeDirect, ActionModeShooter}) {
        SetUpThrower(ActionWhirlwind, mode);
        Player.SlotState[SlotItem1] = 1; // another slot's action runs
        Fire(ActionWhirlwind);
        EXPECT_EQ(PlayerShotsOfType(ProjectileWhirlwind), 3) << mode;
        EXPECT_EQ(Player.SlotState[SlotItem1], mode == ActionModeDirect ? 0 : 1) << mode;
    }
}

TEST(AttackSpread, CompanionsCopiesLeaveTheLaterWhirlwindsWithoutAnEntry) {
    SetUpThrower(ActionWhirlwind);
    FillShotTable(4, 2);
    Fire(ActionWhirlwind);
    EXPECT_EQ(FreeEntries(), 0);
    int own = 0;
    for (const CPlayer::CFireball* s : ShotsOf(ProjectileWhirlwind)) own += s->IsClone ? 0 : 1;
    EXPECT_EQ(own, 2); // the first and its two copies, then the second; the third finds no entry
    EXPECT_EQ(Player.Gauge[SlotNormal], 100 - Consumption);
}

struct BombCase {
    const char* Name;
    int Mode;
    bool Airborne;
    int Drops; // presses in one stay in the air
    int Bombs;
};

TEST(AttackSpread, TheAirBombDropsOncePerJumpButAtWillInFreeFlight) {
    const BombCase cases[] = {
        {.Name = "on the ground", .Mode = ActionModeDirect, .Airborne = false, .Drops = 1, .Bombs = 0},
        {.Name = "in a jump", .Mode = ActionModeDirect, .Airborne = true, .Drops = 1, .Bombs = 1},
        {.Name = "twice in a jump", .Mode = ActionModeDirect, .Airborne = true, .Drops = 2, .Bombs = 1},
        {.Name = "select scheme, twice in a jump",
         .Mode = ActionModeSelect,
         .Airborne = true,
         .Drops = 2,
         .Bombs = 1},
        {.Name = "free flight, twice", .Mode = ActionModeShooter, .Airborne = false, .Drops = 2, .Bombs = 2},
    };
    for (const BombCase& c : cases) {
        SetUpThrower(ActionAirBomb, c.Mode);
        if (c.Mode == ActionModeShooter) Player.Y = 60;
        if (c.Airborne) JumpFor(4);
        for (int i = 0; i < c.Drops; ++i) {
            Fire(ActionAirBomb);
            PlayerFrames(2, {KeyZ});
        }
        EXPECT_EQ(PlayerShotsOfType(ProjectileAirBomb), c.Bombs) << c.Name;
        EXPECT_EQ(Player.Gauge[SlotNormal], 100 - c.Bombs * Consumption) << c.Name;
    }
}

TEST(AttackSpread, DroppingABombBouncesThePlayerAndLandingAllowsTheNext) {
    SetUpThrower(ActionAirBomb);
    JumpFor(20);
    Fire(ActionAirBomb);
    EXPECT_EQ(Player.JumpHeight, 50);
    EXPECT_LE(Player.JumpTime, 2);
    EXPECT_EQ(AirBombReady, 0);
    for (int f = 0; f < 120 && Player.Airborne; ++f) PlayerFrame();
    ASSERT_EQ(Player.Airborne, 0);
    PlayerFrame();
    EXPECT_EQ(AirBombReady, 1);
    JumpFor(4);
    Fire(ActionAirBomb);
    EXPECT_EQ(Player.Gauge[SlotNormal], 100 - 2 * Consumption);
}

TEST(AttackSpread, TheBombFallsBurstsOnTheFloorAndBurnsFourteenFrames) {
    SetUpThrower(ActionAirBomb, ActionModeShooter);
    Player.Y = FloorY - 32 - 100;
    const double y0 = Player.Y + 16;
    Fire(ActionAirBomb);
    CPlayer::CFireball* bomb = FirstPlayerShot(ProjectileAirBomb);
    ASSERT_NE(bomb, nullptr);
    EXPECT_DOUBLE_EQ(bomb->Y, y0 + 5);
    int falling = 1;
    while (bomb->Age == 0 && falling < 100) {
        PlayerFrame();
        ++falling;
    }
    EXPECT_EQ(bomb->Y + 24, FloorY); // its box rests on the floor
    int burning = 0;
    while (bomb->Active) {
        PlayerFrame();
        ++burning;
    }
    EXPECT_EQ(burning, 15); // ages 1..15, the last one still hurting
}

TEST(AttackSpread, TheBurstHurtsEveryFrameButABossOnlyInItsFirstTen) {
    for (bool boss : {false, true}) {
        SetUpThrower(ActionAirBomb, ActionModeShooter);
        GameState.BattleLock = 1;
        const int target = PlaceTarget(boss ? EnemyKindBoss1 : EnemyKindWalker, 300, FloorY - 32, 50);
        Player.Y = FloorY - 32 - 100;
        Fire(ActionAirBomb);
        PlayerFrames(40);
        EXPECT_EQ(PlayerShotsOfType(ProjectileAirBomb), 0) << boss;
        // The bomb bursts on touching it (age 1) and lasts to age 16 at its last hit test.
        EXPECT_EQ(50 - Enemies[target].Hp, boss ? 10 : 16) << boss;
    }
}

TEST(AttackSpread, ADefeatByTheBombAllowsAnotherInTheSameJump) {
    SetUpThrower(ActionAirBomb);
    const int target = PlaceTarget(EnemyKindWalker, 300, FloorY - 32, 1);
    JumpFor(20);
    Player.X = 300;
    Fire(ActionAirBomb);
    for (int f = 0; f < 20 && Enemies[target].Alive; ++f) PlayerFrame({KeyZ});
    EXPECT_EQ(Enemies[target].Alive, 0);
    ASSERT_EQ(Player.Airborne, 1);
    EXPECT_EQ(AirBombReady, 1);
    PlayerFrames(30, {KeyZ});
    Fire(ActionAirBomb);
    EXPECT_EQ(Player.Gauge[SlotNormal], 100 - 2 * Consumption);
}

struct KillCase {
    const char* Name;
    int Kind;
};

TEST(AttackSpread, TheSpreadAndTheBoomerangBringDownAWalkerInFront) {
    const KillCase cases[] = {
        {.Name = "spread", .Kind = ActionSpread},
        {.Name = "through spread", .Kind = ActionSpreadThrough},
        {.Name = "boomerang", .Kind = ActionBoomerang},
    };
    for (const KillCase& c : cases) {
        SetUpAttackStage(FlatStage, c.Kind, ActionModeDirect);
        PlaceAttacker(320, FloorY, 1);
        const int target = SpawnTestEnemy(EnemyKindWalker, 6, (320 + 128) / 32);
        ASSERT_GE(target, 0) << c.Name;
        for (int f = 0; f < 300 && Enemies[target].Alive; ++f) {
            if (f % 12 == 0)
                EnemyStageFrame({KeyX});
            else
                EnemyStageFrame();
        }
        EXPECT_EQ(Enemies[target].Alive, 0) << c.Name;
        EXPECT_EQ(Enemies[target].DeathMode, -1) << c.Name; // knocked off
        EXPECT_EQ(GameState.Score, 100) << c.Name;
        EXPECT_EQ(Player.Hp, 3) << c.Name;
    }
}

TEST(AttackSpread, TheWhirlwindsBringDownAWalkerDroppingFromALedge) {
    for (int kind : {ActionWhirlwind, ActionWhirlwindThrough}) {
        // clang-format off
        SetUpAttackStage({
            "..............................",
            "..............................",
            "..............................",
            "............##################",
            "..............................",
            "..............................",
            "..............................",
            "##############################",
        }, kind, ActionModeDirect);
        // clang-format on
        PlaceAttacker(300, FloorY, 1);
        const int target = SpawnTestEnemy(EnemyKindWalker, 2, 14);
        ASSERT_GE(target, 0) << kind;
        for (int f = 0; f < 300 && Enemies[target].Alive; ++f) {
            if (f % 12 == 0)
                EnemyStageFrame({KeyX});
            else
                EnemyStageFrame();
        }
        EXPECT_EQ(Enemies[target].Alive, 0) << kind;
        EXPECT_EQ(Enemies[target].DeathMode, -1) << kind;
        EXPECT_EQ(GameState.Score, 100) << kind;
        EXPECT_EQ(Player.Hp, 3) << kind;
    }
}

TEST(AttackSpread, AnAirBombDroppedInAJumpBringsDownAWalkerBelow) {
    SetUpAttackStage(FlatStage, ActionAirBomb, ActionModeDirect);
    PlaceAttacker(320, FloorY, 1);
    const int target = SpawnTestEnemy(EnemyKindWalker, 6, (320 + 128) / 32);
    ASSERT_GE(target, 0);
    for (int f = 0; f < 300 && Enemies[target].Alive; ++f) {
        const double gap = Enemies[target].X - Player.X;
        if (Player.Airborne == 0)
            EnemyStageFrame(gap < 40 ? std::initializer_list<int>{KeyZ} : std::initializer_list<int>{});
        else if (AirBombReady && gap < 30)
            EnemyStageFrame({KeyZ, KeyArrowDown, KeyX});
        else
            EnemyStageFrame({KeyZ});
    }
    EXPECT_EQ(Enemies[target].Alive, 0);
    EXPECT_EQ(PlayerShotsOfType(ProjectileAirBomb), 1); // its burst still burns: the bomb did it
    EXPECT_EQ(Enemies[target].DeathMode, -1);
    EXPECT_EQ(GameState.Score, 100);
    EXPECT_EQ(Player.Hp, 3);
}
