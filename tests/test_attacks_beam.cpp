// The beam, the flame blast, the ice wave and the lightning: what one use puts in the shot table,
// where its shots go and when they end, what it costs, what it does to enemies, and the ways each
// could leave a broken shot or the player held for good.
#include <gtest/gtest.h>

#include "attack_fixture.h"
#include "enemy_fixture.h"
#include "player_fixture.h"
#include "world_fixture.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/sound_table.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/actions.h"
#include "player/player.h"
#include "player/player_shots.h"
#include "world/actors.h"
#include "world/cells.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Fills the shot table but for `free` entries with entries of a type no routine moves.
void FillShotTable(int free) {
    for (int i = 0; i < PlayerShotCount - free; ++i) {
        Player.Shots[i] = CPlayer::CFireball{};
        Player.Shots[i].Active = 1;
        Player.Shots[i].Hp = ProjectileQuakeArea;
        Player.Shots[i].Mode = 1;
        Player.Shots[i].Age = -100000; // a quake entry that never runs out in these tests
    }
}

// An armed attacker on the flat stage with a gauge cost for its normal slot.
void SetUpAttacker(int kind, int cost = 10, double x = 300, int facing = 1) {
    SetUpAttackStage(FlatStage, kind, ActionModeDirect);
    Characters[0].GaugeConsumption[SlotNormal] = cost;
    PlaceAttacker(x, FloorY, facing);
}

bool Inverted(const CPlayer::CFireball& s) {
    const RECT r = s.HitRect();
    return r.right < r.left || r.bottom < r.top;
}

struct WatchCase {
    const char* Name;
    int Kind;
    int HoldFrames;   // X held this many frames from the press (the flame's charge)
    int FirstShot;    // the frame (0: the press) its first shot of the type appears
    int MostShots;    // the most entries of the type alive at once
    int Paid;         // gauge spent, with a cost of 10
    int SlotIdleAt;   // the first frame the slot is idle again
    int LastShotGone; // the first frame none of its shots is left
    bool Ahead;       // its first shot appears in front of the player (else around it)
};

struct Watched {
    int FirstShot = -1;
    int MostShots = 0;
    int SlotIdleAt = -1;
    int LastShotGone = -1;
    bool Ahead = false;
};

Watched WatchOneUse(const WatchCase& c, int type) {
    SetUpAttacker(c.Kind);
    Watched w;
    for (int f = 0; f < 400; ++f) {
        if (f < std::max(1, c.HoldFrames))
            PlayerFrame({KeyX});
        else
            PlayerFrame();
        const int n = PlayerShotsOfType(type);
        if (n > 0 && w.FirstShot < 0) {
            w.FirstShot = f;
            w.Ahead = FirstPlayerShot(type)->X > Player.X + 16;
        }
        w.MostShots = std::max(w.MostShots, n);
        if (f > 0 && w.SlotIdleAt < 0 && Player.SlotState[SlotNormal] == 0) w.SlotIdleAt = f;
        if (w.FirstShot >= 0 && n == 0 && w.LastShotGone < 0) w.LastShotGone = f;
    }
    return w;
}

} // namespace

TEST(AttackBeam, OneUseMakesItsShotsAtItsTimeAndCostsItsGauge) {
    const struct {
        WatchCase Case;
        int Type;
    } cases[] = {
        // A beam standing still: made at e = 30, full length after the firing phase, retracted.
        {{.Name = "beam",
          .Kind = ActionBeam,
          .HoldFrames = 0,
          .FirstShot = 30,
          .MostShots = 1,
          .Paid = 10,
          .SlotIdleAt = 100,
          .LastShotGone = 113,
          .Ahead = true},
         ProjectileBeam},
        // Charged 21 (released at e = 30): the charge entry and two pairs of flames.
        {{.Name = "flame blast",
          .Kind = ActionFlameBlast,
          .HoldFrames = 30,
          .FirstShot = 0,
          .MostShots = 5,
          .Paid = 15,
          .SlotIdleAt = 95,
          .LastShotGone = 93,
          .Ahead = true},
         ProjectileFlame},
        // Thrown at u = 10, sliding to the screen's edge.
        {{.Name = "ice wave",
          .Kind = ActionIceWave,
          .HoldFrames = 0,
          .FirstShot = 10,
          .MostShots = 1,
          .Paid = 10,
          .SlotIdleAt = 30,
          .LastShotGone = 76,
          .Ahead = true},
         ProjectileIceWave},
        // Eight bolts at e = 10, a ring, and gone beyond the screen.
        {{.Name = "lightning",
          .Kind = ActionLightning,
          .HoldFrames = 0,
          .FirstShot = 10,
          .MostShots = 8,
          .Paid = 10,
          .SlotIdleAt = 158,
          .LastShotGone = 171,
          .Ahead = false},
         ProjectileLightning},
    };
    for (const auto& row : cases) {
        const WatchCase& c = row.Case;
        const Watched w = WatchOneUse(c, row.Type);
        EXPECT_EQ(w.FirstShot, c.FirstShot) << c.Name;
        EXPECT_EQ(w.MostShots, c.MostShots) << c.Name;
        EXPECT_EQ(100 - Player.Gauge[SlotNormal], c.Paid) << c.Name;
        EXPECT_EQ(w.SlotIdleAt, c.SlotIdleAt) << c.Name;
        EXPECT_EQ(w.LastShotGone, c.LastShotGone) << c.Name;
        EXPECT_EQ(w.Ahead, c.Ahead) << c.Name;
        EXPECT_EQ(Player.Invincible, 0) << c.Name;
    }
}

TEST(AttackBeam, OneHitTakesThePowerOrTheDefaultAndNoShotIsUsedUp) {
    const struct {
        const char* Name;
        int Kind;
        int Power = -1;
        int PowerToBoss = -1;
        bool Boss = false;
        int Lost;         // after one hit
        int Cooldown = 0; // the survivor's (a refusal leaves it)
    } cases[] = {
        {.Name = "beam", .Kind = ActionBeam, .Lost = 5, .Cooldown = 20},
        {.Name = "beam, boss", .Kind = ActionBeam, .Boss = true, .Lost = 3, .Cooldown = 20},
        {.Name = "beam, power 0", .Kind = ActionBeam, .Power = 0, .Lost = 0},
        {.Name = "flame", .Kind = ActionFlameBlast, .Lost = 6, .Cooldown = 30},
        {.Name = "flame, boss", .Kind = ActionFlameBlast, .Boss = true, .Lost = 1, .Cooldown = 30},
        {.Name = "ice wave", .Kind = ActionIceWave, .Lost = 9, .Cooldown = 20},
        {.Name = "ice wave, boss", .Kind = ActionIceWave, .Boss = true, .Lost = 3, .Cooldown = 20},
        {.Name = "ice wave, power 4", .Kind = ActionIceWave, .Power = 4, .Lost = 4, .Cooldown = 20},
        {.Name = "ice wave, power 0", .Kind = ActionIceWave, .Power = 0, .Lost = 0, .Cooldown = 30},
        {.Name = "lightning", .Kind = ActionLightning, .Lost = 6, .Cooldown = 10},
        {.Name = "lightning, boss power 0",
         .Kind = ActionLightning,
         .PowerToBoss = 0,
         .Boss = true,
         .Lost = 0},
    };
    for (const auto& c : cases) {
        SetUpAttacker(c.Kind);
        Characters[0].Power[SlotNormal] = c.Power;
        Characters[0].PowerToBoss[SlotNormal] = c.PowerToBoss;
        GameState.BattleLock = 1;
        // Where each first reaches: beside the player for the flames, on the ring for the bolts.
        const double x = c.Kind == ActionLightning ? 300 + 40 : 300 + 48;
        const int target = PlaceTarget(c.Boss ? EnemyKindBoss1 : EnemyKindWalker, x, FloorY - 32, 50);
        ASSERT_GE(target, 0) << c.Name;
        int lostAtFirst = -1;
        int shotsBefore = 0;
        int shotsAfter = 0;
        PlayerFrame({KeyX});
        for (int f = 1; f < 60; ++f) {
            const int before = PlayerShotsOfType(-1);
            PlayerFrame(c.Kind == ActionFlameBlast && f < 12 ? std::initializer_list<int>{KeyX}
                                                             : std::initializer_list<int>{});
            if (lostAtFirst < 0 && Enemies[target].Hp < 50) {
                lostAtFirst = 50 - Enemies[target].Hp;
                shotsBefore = before;
                shotsAfter = PlayerShotsOfType(-1);
            }
        }
        // The enemy steps do not run here, so the cooldown stands as given and spares the enemy
        // every later touch.
        EXPECT_EQ(std::max(0, lostAtFirst), c.Lost) << c.Name;
        EXPECT_EQ(Enemies[target].Cooldown, c.Cooldown) << c.Name;
        if (c.Lost > 0) {
            EXPECT_GE(shotsAfter, shotsBefore) << c.Name; // the shot flies on
        }
    }
}

TEST(AttackBeam, EachKindDefeatsAWalkerOnTheStage) {
    const struct {
        const char* Name;
        int Kind;
        int Distance; // from the player to the walker's cell
        int DeathMode;
    } cases[] = {
        {.Name = "beam", .Kind = ActionBeam, .Distance = 192, .DeathMode = DeathKnockedOff},
        {.Name = "flame blast", .Kind = ActionFlameBlast, .Distance = 96, .DeathMode = DeathKnockedOff},
        {.Name = "ice wave", .Kind = ActionIceWave, .Distance = 192, .DeathMode = DeathKicked},
        {.Name = "lightning", .Kind = ActionLightning, .Distance = 96, .DeathMode = DeathKnockedOff},
    };
    for (const auto& c : cases) {
        SetUpAttackStage(FlatStage, c.Kind, ActionModeDirect);
        PlaceAttacker(320, FloorY, 1);
        const int target = SpawnTestEnemy(EnemyKindWalker, 6, (320 + c.Distance) / 32);
        ASSERT_GE(target, 0) << c.Name;
        for (int f = 0; f < 400 && Enemies[target].Alive; ++f) {
            // The flame is charged for 20 frames, the others pressed every 120.
            const bool down = c.Kind == ActionFlameBlast ? f % 60 < 20 : f % 120 == 0;
            if (down)
                EnemyStageFrame({KeyX});
            else
                EnemyStageFrame();
        }
        EXPECT_EQ(Enemies[target].Alive, 0) << c.Name;
        EXPECT_EQ(Enemies[target].DeathMode, c.DeathMode) << c.Name;
        EXPECT_EQ(GameState.Score, 100) << c.Name;
        EXPECT_EQ(Player.Hp, 3) << c.Name;
    }
}

TEST(AttackBeam, TheBeamPushesThePlayerBackWhileItGrows) {
    SetUpAttacker(ActionBeam);
    PlayerFrame({KeyX});
    PlayerFrames(30);
    CPlayer::CFireball* beam = FirstPlayerShot(ProjectileBeam);
    ASSERT_NE(beam, nullptr);
    const double startX = Player.X;
    PlayerFrames(10);
    EXPECT_NEAR(Player.X, startX - 6, 0.01); // 0.6 a frame, away from the beam
}

TEST(AttackBeam, AStillBeamReachesFullLengthAfterItsFiringAndRetractsAtOnce) {
    SetUpAttacker(ActionBeam);
    PlayerFrame({KeyX});
    PlayerFrames(30);
    CPlayer::CFireball* beam = FirstPlayerShot(ProjectileBeam);
    ASSERT_NE(beam, nullptr);
    int firingEnded = -1;
    int retracting = -1;
    for (int f = 31; f < 120 && beam->Active; ++f) {
        PlayerFrame();
        if (firingEnded < 0 && Player.SlotState[SlotNormal] != 2) firingEnded = f;
        if (retracting < 0 && beam->Mode == 2) retracting = f;
        EXPECT_FALSE(Inverted(*beam)) << f;
    }
    EXPECT_EQ(firingEnded, 80);
    EXPECT_GT(retracting, firingEnded);
    EXPECT_EQ(beam->Active, 0);
}

TEST(AttackBeam, ABeamWhoseNearEndPassesItsTipEnds) {
    SetUpAttacker(ActionBeam);
    PlayerFrame({KeyX});
    PlayerFrames(33);
    CPlayer::CFireball* beam = FirstPlayerShot(ProjectileBeam);
    ASSERT_NE(beam, nullptr);
    Player.X += 40; // carried past its tip (a lift, a push)
    PlayerFrame();
    EXPECT_EQ(beam->Active, 0);
}

TEST(AttackBeam, ABeamThatThinsToNothingEndsBeforeItTurnsInsideOut) {
    SetUpAttacker(ActionBeam);
    PlayerFrame({KeyX});
    PlayerFrames(30);
    CPlayer::CFireball* beam = FirstPlayerShot(ProjectileBeam);
    ASSERT_NE(beam, nullptr);
    int frames = 0;
    while (beam->Active && frames < 200) {
        Player.X -= 6; // carried away fast: a short growth, so a thin beam with a long retraction
        PlayerFrame();
        ++frames;
        if (beam->Active) {
            EXPECT_FALSE(Inverted(*beam)) << frames;
        }
    }
    EXPECT_EQ(beam->Active, 0);
}

TEST(AttackBeam, ABeamThatFindsNoFreeEntryIsNotMadeAndStaysPaid) {
    SetUpAttacker(ActionBeam);
    FillShotTable(0);
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.Gauge[SlotNormal], 90); // paid at the start
    PlayerFrames(40);
    EXPECT_EQ(PlayerShotsOfType(ProjectileBeam), 0);
    EXPECT_EQ(Player.Gauge[SlotNormal], 90);
    PlayerFrames(60);
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
}

namespace {

struct FlameCount {
    int Burning = 0;
    int Waiting = 0;
};

FlameCount CountFlames() {
    FlameCount c;
    for (const CPlayer::CFireball& s : Player.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileFlame) continue;
        if (s.Mode == 1)
            ++c.Burning;
        else
            ++c.Waiting;
    }
    return c;
}

// X pressed and held `hold` frames, then released.
void ChargeFlame(int hold) {
    PlayerFrame({KeyX});
    for (int f = 1; f < hold; ++f) PlayerFrame({KeyX});
}

} // namespace

TEST(AttackBeam, TheChargeRaisesOneTwoOrThreePairsTheOuterOnesLater) {
    const struct {
        int Hold; // frames X is held; the charge grows from the tenth
        int Pairs;
        int Paid; // with a cost of 10: the blast, then 5 a further pair
    } cases[] = {
        {.Hold = 15, .Pairs = 1, .Paid = 10},  {.Hold = 28, .Pairs = 1, .Paid = 10}, // a charge of 19
        {.Hold = 29, .Pairs = 2, .Paid = 15},                                        // 20
        {.Hold = 48, .Pairs = 2, .Paid = 15},                                        // 39
        {.Hold = 49, .Pairs = 3, .Paid = 20},                                        // 40
        {.Hold = 300, .Pairs = 3, .Paid = 20},
    };
    for (const auto& c : cases) {
        SetUpAttacker(ActionFlameBlast);
        ChargeFlame(c.Hold);
        EXPECT_EQ(Player.SlotState[SlotNormal], 1) << c.Hold; // still charging while held
        PlayerFrame();
        EXPECT_EQ(Player.SlotState[SlotNormal], 2) << c.Hold;
        EXPECT_EQ(100 - Player.Gauge[SlotNormal], c.Paid) << c.Hold;
        // The charge entry and the inner pair burn at once, the others 5 and 10 frames later.
        EXPECT_EQ(CountFlames().Burning, 3) << c.Hold;
        PlayerFrames(5);
        EXPECT_EQ(CountFlames().Burning, c.Pairs >= 2 ? 5 : 3) << c.Hold;
        PlayerFrames(5);
        EXPECT_EQ(CountFlames().Burning, 1 + 2 * c.Pairs) << c.Hold;
        EXPECT_EQ(CountFlames().Waiting, 0) << c.Hold;
    }
}

TEST(AttackBeam, FlamesBurnOnBothSidesAtStepsOfSixtyFourAndFollowThePlayer) {
    SetUpAttacker(ActionFlameBlast);
    ChargeFlame(60);
    PlayerFrames(11);
    double left[3] = {};
    double right[3] = {};
    for (const CPlayer::CFireball& s : Player.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileFlame) continue;
        const int n = static_cast<int>(s.WorkD[0] / 64);
        (s.Dir == 0 ? left : right)[n] = s.X - Player.X;
        EXPECT_DOUBLE_EQ(s.Y, Player.Y - 16);
    }
    EXPECT_DOUBLE_EQ(left[0], -64);
    EXPECT_DOUBLE_EQ(left[2], -64 - 128);
    EXPECT_DOUBLE_EQ(right[0], 32);
    EXPECT_DOUBLE_EQ(right[1], 32 + 64);
    EXPECT_EQ(Player.Invincible, 1);
}

TEST(AttackBeam, ReleasingBeforeTheTenthFrameWaitsForIt) {
    SetUpAttacker(ActionFlameBlast);
    PlayerFrame({KeyX});
    for (int f = 1; f < 10; ++f) {
        PlayerFrame();
        EXPECT_EQ(Player.SlotState[SlotNormal], 1) << f;
    }
    PlayerFrame();
    EXPECT_EQ(Player.SlotState[SlotNormal], 2);
}

TEST(AttackBeam, AHurtWhileChargingEndsTheChargeWithoutCost) {
    SetUpAttacker(ActionFlameBlast);
    ChargeFlame(20);
    EXPECT_EQ(CountFlames().Waiting, 1);
    Player.HurtTime = GameState.FrameCount - 1; // hurt in the frame before
    PlayerFrame({KeyX});
    EXPECT_EQ(PlayerShotsOfType(ProjectileFlame), 0);
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
    EXPECT_EQ(Player.Gauge[SlotNormal], 100);
}

TEST(AttackBeam, TheFlameNeedsSixFreeEntriesAndAGaugeAboveZero) {
    SetUpAttacker(ActionFlameBlast);
    FillShotTable(5);
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);

    SetUpAttacker(ActionFlameBlast);
    Player.Gauge[SlotNormal] = 0;
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);

    SetUpAttacker(ActionFlameBlast); // a gauge below the cost still starts it
    Player.Gauge[SlotNormal] = 3;
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.SlotState[SlotNormal], 1);
}

// The blast pays its whole cost whatever is left, and a further pair while the gauge is above 0,
// so the gauge may end below 0 (the panel shows 0).
TEST(AttackBeam, TheFlamesMayLeaveTheGaugeBelowZero) {
    const struct {
        int Gauge;
        int Hold;
        int Left;
        int Flames; // the charge entry and the pairs raised
    } cases[] = {
        {.Gauge = 12, .Hold = 60, .Left = -3, .Flames = 5}, // 12 - 10 - 5: no third pair
        {.Gauge = 4, .Hold = 12, .Left = -6, .Flames = 3},  // below the blast's own cost
        {.Gauge = 1, .Hold = 60, .Left = -9, .Flames = 3},  // the inner pair is free
    };
    for (const auto& c : cases) {
        SetUpAttacker(ActionFlameBlast);
        Player.Gauge[SlotNormal] = c.Gauge;
        ChargeFlame(c.Hold);
        PlayerFrame();
        EXPECT_EQ(Player.Gauge[SlotNormal], c.Left) << c.Gauge;
        EXPECT_EQ(CountFlames().Burning + CountFlames().Waiting, c.Flames) << c.Gauge;
    }
}

TEST(AttackBeam, FlamesThatFindNoFreeEntryAreNotRaisedNorPaid) {
    SetUpAttacker(ActionFlameBlast);
    ChargeFlame(60);
    // The table fills up while it charges; the charge entry stays, as the last one.
    const CPlayer::CFireball charge = *FirstPlayerShot(ProjectileFlame);
    FillShotTable(0);
    Player.Shots[PlayerShotCount - 1] = charge;
    PlayerFrame();
    EXPECT_EQ(Player.SlotState[SlotNormal], 2);
    EXPECT_EQ(CountFlames().Burning, 1);
    EXPECT_EQ(Player.Gauge[SlotNormal], 90);
}

TEST(AttackBeam, AChargeCutOffByAnotherSlotsFiringGoesWithIt) {
    SetUpAttacker(ActionFlameBlast);
    Characters[0].EquipedItem1 = ActionBullet;
    Player.Gear[GearItem1] = GearOwned;
    Player.Gauge[SlotItem1] = 100;
    ChargeFlame(20);
    ASSERT_EQ(CountFlames().Waiting, 1);
    // DOWN held, then X: item 1 fires and clears every phase, the flame's too.
    PlayerFrame({KeyX, KeyArrowDown});
    PlayerFrame({KeyArrowDown});
    PlayerFrame({KeyArrowDown, KeyX});
    ASSERT_EQ(PlayerShotsOfType(ProjectileBullet), 1);
    PlayerFrame();
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
    EXPECT_EQ(PlayerShotsOfType(ProjectileFlame), 0);
    EXPECT_EQ(Player.GetWalkLock(), WalkTurnOnly); // only the bullet's own firing phase is left
}

TEST(AttackBeam, TheIceWaveFreezesWhatItBeatsAndStunsAReviver) {
    const struct {
        const char* Name;
        int Kind;
        int DeathMode; // -3: the enemy's Age at the defeat
    } cases[] = {
        {.Name = "walker", .Kind = EnemyKindWalker, .DeathMode = DeathKicked},
        {.Name = "puncher", .Kind = EnemyKindPuncher, .DeathMode = -3},
    };
    for (const auto& c : cases) {
        SetUpAttacker(ActionIceWave);
        Characters[0].EquipedItem2 = ActionIceWave;
        const int target = PlaceTarget(c.Kind, 300 + 100, FloorY - 32, 5);
        ASSERT_GE(target, 0) << c.Name;
        Enemies[target].Age = 7;
        PlayerFrame({KeyX});
        for (int f = 0; f < 40 && Enemies[target].Alive; ++f) PlayerFrame();
        const CEnemy& e = Enemies[target];
        EXPECT_EQ(e.Alive, 0) << c.Name;
        EXPECT_EQ(e.DeathMode, c.DeathMode == -3 ? 7 : c.DeathMode) << c.Name;
        if (c.DeathMode == DeathKicked) {
            EXPECT_EQ(e.Work[0], Player.CharIndex) << c.Name; // the ice block is drawn from these
            EXPECT_EQ(e.Work[1], SlotNormal) << c.Name;
        }
        EXPECT_EQ(GameState.Score, 100) << c.Name;
    }
}

// A defeat restarts its row's sound whatever kind it beats, but for the ice wave's freeze, which a
// reviving kind (stunned, not frozen) does not get.
TEST(AttackBeam, ADefeatSoundsItsRowButTheFreezeSkipsAReviver) {
    const struct {
        const char* Name;
        int Action;
        int Kind;
        int Sound;
        bool Restarted;
    } cases[] = {
        {.Name = "beam, walker",
         .Action = ActionBeam,
         .Kind = EnemyKindWalker,
         .Sound = SeBeshot,
         .Restarted = true},
        {.Name = "beam, puncher",
         .Action = ActionBeam,
         .Kind = EnemyKindPuncher,
         .Sound = SeBeshot,
         .Restarted = true},
        {.Name = "ice wave, walker",
         .Action = ActionIceWave,
         .Kind = EnemyKindWalker,
         .Sound = SeIcewavefreeze,
         .Restarted = true},
        {.Name = "ice wave, puncher",
         .Action = ActionIceWave,
         .Kind = EnemyKindPuncher,
         .Sound = SeIcewavefreeze,
         .Restarted = false},
    };
    for (const auto& c : cases) {
        SetUpAttacker(c.Action);
        const int target = PlaceTarget(c.Kind, 300 + 100, FloorY - 32, 1);
        ASSERT_GE(target, 0) << c.Name;
        // Already sounding (the beam's hit plays it only when quiet), so only a restart shows.
        const LoopingEffect sound(c.Sound);
        ASSERT_TRUE(sound.Loaded()) << c.Name;
        PlayerFrame({KeyX});
        for (int f = 0; f < 80 && Enemies[target].Alive; ++f) PlayerFrame();
        ASSERT_EQ(Enemies[target].Alive, 0) << c.Name;
        EXPECT_EQ(sound.StartedAgain(), c.Restarted) << c.Name;
    }
}

TEST(AttackBeam, AFrozenBodyCanBeKickedIntoAnotherEnemy) {
    SetUpAttackStage(FlatStage, ActionIceWave, ActionModeDirect);
    PlaceAttacker(200, FloorY, 1);
    const int frozen = SpawnTestEnemy(EnemyKindWalker, 6, 10);
    const int other = SpawnTestEnemy(EnemyKindWalker, 6, 16);
    ASSERT_GE(other, 0);
    EnemyStageFrame({KeyX});
    for (int f = 0; f < 60 && Enemies[frozen].Alive; ++f) EnemyStageFrame();
    ASSERT_EQ(Enemies[frozen].DeathMode, DeathKicked);
    for (int f = 0; f < 120 && Enemies[other].Alive; ++f) EnemyStageFrame({KeyArrowRight});
    EXPECT_EQ(Enemies[other].Alive, 0);
    EXPECT_EQ(GameState.Score, 200);
}

TEST(AttackBeam, AnIceWaveOffALedgeFallsFasterAndSlidesOnWhenItLands) {
    // clang-format off
    SetUpAttackStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "##########....................",
        "..............................",
        "..............................",
        "##############################",
    }, ActionIceWave, ActionModeDirect);
    // clang-format on
    Characters[0].GaugeConsumption[SlotNormal] = 10;
    PlaceAttacker(256, 4 * 32, 1);
    PlayerFrame({KeyX});
    PlayerFrames(10);
    CPlayer::CFireball* wave = FirstPlayerShot(ProjectileIceWave);
    ASSERT_NE(wave, nullptr);
    double lastY = wave->Y;
    std::vector<double> falls;
    int slides = 0;
    for (int f = 0; f < 60 && wave->Active; ++f) {
        const double x = wave->X;
        PlayerFrame();
        if (!wave->Active) break;
        if (wave->Y > lastY) {
            falls.push_back(wave->Y - lastY);
        } else if (!falls.empty()) {
            EXPECT_GT(wave->X, x + 4) << f; // landed, it slides on
            ++slides;
        }
        lastY = wave->Y;
    }
    ASSERT_GE(falls.size(), 3u);
    // The fall grows every frame but the last, which only creeps down to the floor.
    for (size_t i = 1; i + 1 < falls.size(); ++i) EXPECT_GE(falls[i], falls[i - 1]) << i;
    EXPECT_GT(falls[falls.size() - 2], 2 * falls[0]);
    EXPECT_GT(slides, 5);
    EXPECT_NEAR(lastY + 32, FloorY, 1.0);
}

TEST(AttackBeam, TheIceWaveVanishesSixteenPixelsBeyondTheScreen) {
    for (int facing = 0; facing <= 1; ++facing) {
        SetUpAttacker(ActionIceWave, 10, 320, facing);
        PlayerFrame({KeyX});
        PlayerFrames(10);
        CPlayer::CFireball* wave = FirstPlayerShot(ProjectileIceWave);
        ASSERT_NE(wave, nullptr);
        double last = wave->X;
        while (wave->Active) {
            last = wave->X;
            PlayerFrame();
        }
        if (facing == 1)
            EXPECT_GT(last, ScrollX + ScreenWidth + 16 - 6) << facing;
        else
            EXPECT_LT(last, ScrollX - 16 + 6) << facing;
    }
}

TEST(AttackBeam, AnIceWaveAgainstThePlayersRunTravelsItsOwnWayAndStopsAtItsWall) {
    SetUpAttacker(ActionIceWave);
    for (int row = 3; row < 7; ++row) SetCell(row, 14, CellSolid);
    PlayerFrame({KeyX});
    PlayerFrames(9);
    Player.VX = -20; // sliding backward at the throw: the amount of the move turns negative
    PlayerFrame();
    CPlayer::CFireball* wave = FirstPlayerShot(ProjectileIceWave);
    ASSERT_NE(wave, nullptr);
    double last = wave->X;
    int frames = 0;
    while (wave->Active && frames < 60) {
        PlayerFrame();
        ++frames;
        if (wave->Active) {
            EXPECT_GT(wave->X, last) << frames;
        }
        last = wave->X;
    }
    EXPECT_EQ(wave->Active, 0);
    EXPECT_LE(last + 30, 14 * 32); // it ended at the wall, never inside it
}

TEST(AttackBeam, AnIceWaveWithoutAFreeEntryCostsNothing) {
    SetUpAttacker(ActionIceWave);
    FillShotTable(0);
    PlayerFrame({KeyX});
    PlayerFrames(40);
    EXPECT_EQ(Player.Gauge[SlotNormal], 100);
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
}

namespace {

int BoltsInMode(int mode) {
    int n = 0;
    for (const CPlayer::CFireball& s : Player.Shots)
        if (s.Active != 0 && s.Hp == ProjectileLightning && s.Mode == mode) ++n;
    return n;
}

CMovableObject* PlaceEnemyShot(int kind, double x, double y) {
    CMovableObject* s = NewEnemyShot(kind);
    if (!s) return nullptr;
    s->X = x;
    s->Y = y;
    s->SetHitRect(8, 24, 8, 24);
    return s;
}

} // namespace

TEST(AttackBeam, TheBoltsFallCircleThePlayerAndFlyApart) {
    SetUpAttacker(ActionLightning);
    Player.VX = 3;
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.VX, 0); // the player stops
    PlayerFrames(10);
    EXPECT_EQ(BoltsInMode(0), 8);
    EXPECT_EQ(Player.Gauge[SlotNormal], 90);
    int ring = -1;
    for (int f = 0; f < 80 && ring < 0; ++f) {
        PlayerFrame();
        if (BoltsInMode(1) == 8) ring = f;
    }
    ASSERT_GE(ring, 0);
    for (const CPlayer::CFireball& s : Player.Shots)
        if (s.Active != 0 && s.Hp == ProjectileLightning) {
            EXPECT_NEAR(std::hypot(s.X - Player.X, s.Y - Player.Y), 40, 1e-6);
        }
    for (int f = 0; f < 80 && Player.SlotState[SlotNormal] != 3; ++f) PlayerFrame();
    EXPECT_EQ(Player.SlotState[SlotNormal], 3);
    EXPECT_EQ(Player.Invincible, 1);
    PlayerFrame();
    EXPECT_EQ(BoltsInMode(2), 8);
    for (int f = 0; f < 120 && PlayerShotsOfType(ProjectileLightning) > 0; ++f) PlayerFrame();
    EXPECT_EQ(PlayerShotsOfType(ProjectileLightning), 0);
    PlayerFrames(60);
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
    EXPECT_EQ(Player.Invincible, 0);
}

TEST(AttackBeam, LightningWithoutEightFreeEntriesEndsSilentlyAndFree) {
    SetUpAttacker(ActionLightning);
    FillShotTable(7);
    PlayerFrame({KeyX});
    PlayerFrames(10);
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
    EXPECT_EQ(PlayerShotsOfType(ProjectileLightning), 0);
    EXPECT_EQ(Player.Gauge[SlotNormal], 100);
}

TEST(AttackBeam, LightningWhoseLastBoltIsSwallowedEndsAndFreesThePlayer) {
    SetUpAttacker(ActionLightning);
    PlayerFrame({KeyX});
    PlayerFrames(10);
    ASSERT_EQ(BoltsInMode(0), 8);
    // An enemy shield swallows the bolt that would close the ring.
    for (CPlayer::CFireball& s : Player.Shots)
        if (s.Active != 0 && s.Hp == ProjectileLightning && s.Work[1] == 7) s.Active = 0;
    PlayerFrames(3);
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
    EXPECT_EQ(Player.GetWalkLock(), WalkFree);
    PlayerFrames(60);
    EXPECT_EQ(PlayerShotsOfType(ProjectileLightning), 0); // the others leave the ring with it
}

TEST(AttackBeam, FlyingBoltsClearOrdinaryEnemyShotsAndScoreForEach) {
    const struct {
        const char* Name;
        int Kind;
        int State;
        bool Cleared;
    } cases[] = {
        {.Name = "aimed", .Kind = ShotKindAimed, .State = 0, .Cleared = true},
        {.Name = "hammer", .Kind = ShotKindHammer, .State = 0, .Cleared = true},
        {.Name = "aura", .Kind = ShotKindAura, .State = 0, .Cleared = false},
        {.Name = "blast", .Kind = ShotKindBlast, .State = 0, .Cleared = false},
        {.Name = "charged, unfired", .Kind = ShotKindCharged, .State = 0, .Cleared = false},
        {.Name = "charged, fired", .Kind = ShotKindCharged, .State = 1, .Cleared = true},
    };
    for (const auto& c : cases) {
        SetUpAttacker(ActionLightning);
        PlayerFrame({KeyX});
        for (int f = 0; f < 120 && Player.SlotState[SlotNormal] != 3; ++f) PlayerFrame();
        ASSERT_EQ(Player.SlotState[SlotNormal], 3) << c.Name;
        PlayerFrame();
        // In the path of the bolt that flies straight ahead.
        const CPlayer::CFireball* ahead = nullptr;
        for (const CPlayer::CFireball& s : Player.Shots)
            if (s.Active != 0 && s.Hp == ProjectileLightning && s.Work[1] == 0) ahead = &s;
        ASSERT_NE(ahead, nullptr) << c.Name;
        CMovableObject* shot = PlaceEnemyShot(c.Kind, ahead->X + 30, ahead->Y);
        ASSERT_NE(shot, nullptr) << c.Name;
        shot->State = c.State;
        PlayerFrames(10);
        EXPECT_EQ(shot->Active == 0, c.Cleared) << c.Name;
        EXPECT_EQ(GameState.Score, c.Cleared ? 100 : 0) << c.Name;
    }
}

TEST(AttackBeam, CompanionsCopyTheBeamAndTheIceWaveOnly) {
    const struct {
        const char* Name;
        int Kind;
        int Type;
        int Hold;
        int Frames; // from the press until the shots are made
        int Shots;  // of the type, with one companion flying beside the player
    } cases[] = {
        {.Name = "beam", .Kind = ActionBeam, .Type = ProjectileBeam, .Hold = 1, .Frames = 31, .Shots = 2},
        {.Name = "flame",
         .Kind = ActionFlameBlast,
         .Type = ProjectileFlame,
         .Hold = 12,
         .Frames = 13,
         .Shots = 3},
        {.Name = "ice wave",
         .Kind = ActionIceWave,
         .Type = ProjectileIceWave,
         .Hold = 1,
         .Frames = 11,
         .Shots = 2},
        {.Name = "lightning",
         .Kind = ActionLightning,
         .Type = ProjectileLightning,
         .Hold = 1,
         .Frames = 11,
         .Shots = 8},
    };
    for (const auto& c : cases) {
        SetUpAttacker(c.Kind);
        CPlayer::CFireball& companion = Player.Shots[PlayerShotCount - 1];
        companion.Active = 1;
        companion.Hp = ProjectileOption;
        companion.X = Player.X;
        companion.Y = Player.Y - 48;
        for (int f = 0; f < c.Frames; ++f) {
            if (f < c.Hold)
                PlayerFrame({KeyX});
            else
                PlayerFrame();
        }
        EXPECT_EQ(PlayerShotsOfType(c.Type), c.Shots) << c.Name;
        int copies = 0;
        for (const CPlayer::CFireball& s : Player.Shots)
            if (s.Active != 0 && s.Hp == c.Type && s.IsClone == 1) ++copies;
        EXPECT_EQ(copies, c.Shots == 2 ? 1 : 0) << c.Name;
    }
}

TEST(AttackBeam, AnEmptiedItemStaysWhileItsShotStillFlies) {
    SetUpAttacker(ActionBeam);
    Characters[0].EquipedItem1 = ActionIceWave;
    Characters[0].GaugeConsumption[SlotItem1] = 100;
    Characters[0].AutoCharge[SlotItem1] = 0;
    Player.Gear[GearItem1] = GearOwned;
    Player.Gauge[SlotItem1] = 100;
    PlayerFrame({KeyArrowDown});
    PlayerFrame({KeyArrowDown, KeyX});
    PlayerFrames(11, {KeyArrowDown});
    ASSERT_EQ(PlayerShotsOfType(ProjectileIceWave), 1);
    EXPECT_EQ(Player.Gauge[SlotItem1], 0);
    PlayerFrames(20);
    EXPECT_EQ(Player.SlotState[SlotItem1], 0);
    EXPECT_EQ(Player.Gear[GearItem1], GearOwned); // its wave is still sliding
    while (PlayerShotsOfType(ProjectileIceWave) > 0) PlayerFrame();
    PlayerFrame();
    EXPECT_EQ(Player.Gear[GearItem1], GearNotOwned);
}
