// The orbs, the homing shot, the charge cannon and the needle spray: what a press puts in the shot
// table and for how long, where the shots go, what the gauge pays, what they do to enemies, enemy
// shots and bosses, and walkers shot down on a small stage.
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

#include <cmath>
#include <initializer_list>
#include <set>
#include <vector>

namespace {

// Every shot offset in the tables is measured from the player's X, and the player starts here.
constexpr double PlayerX = 300;
// The height at which targets and enemy shots are set, level with shots fired straight ahead; a
// homing shot with nothing to chase stays at exactly this Y.
constexpr double PlayerY = FloorY - 32;
// What each payment takes from the normal slot's gauge, which starts at 100, so one payment leaves
// 90 and two leave 80.
constexpr int Cost = 10;

// The attacker at PlayerX facing right with `kind` in its normal slot, each firing costing Cost.
void SetUpShooter(int kind, int mode = ActionModeDirect) {
    SetUpAttackStage(FlatStage, kind, mode);
    // Each firing costs Cost, so the expected gauges below are 100 minus a whole number of
    // payments.
    Characters[0].GaugeConsumption[SlotNormal] = Cost;
    Characters[0].AutoCharge[SlotNormal] = 0; // the gauge shows only what the firings paid
    // Setting the attacker after the stage is built puts it at PlayerX standing on the floor.
    PlaceAttacker(PlayerX, FloorY);
}

// Maps an action kind to the projectile type its shots carry in their Hp field, which is how the
// tests pick them out of the table. Any kind not listed counts as needles.
int ProjectileOfKind(int kind) {
    switch (kind) {
    case ActionOrbs: return ProjectileOrb;
    case ActionHoming: return ProjectileHoming;
    case ActionChargeCannon: return ProjectileChargeShot;
    default: return ProjectileNeedle;
    }
}

// X held for the first `held` frames of `frames` player frames (the press frame is the first).
void PressAndRun(int held, int frames) {
    // Frame 0 is the press. With held 1 only the press frame has X, and with held 0 no frame does,
    // which lets an action already under way run on without a new press.
    for (int f = 0; f < frames; ++f) {
        if (f < held)
            PlayerFrame({KeyX});
        else
            PlayerFrame();
    }
}

// Every entry of the shot table taken by something none of these actions moves.
void FillShotTable(int leaveFree = 0) {
    // The number of inactive entries still to skip and leave free.
    int left = leaveFree;
    // Walks down from the last entry, so the entries left free are the highest-numbered inactive
    // ones.
    for (int i = PlayerShotCount - 1; i >= 0; --i) {
        CPlayer::CFireball& s = Player.Shots[i];
        // Entries already in use are kept, so a second call only takes what is still free, as the
        // orb test does after its start frame.
        if (s.Active != 0) continue;
        if (left > 0) {
            --left;
            continue;
        }
        // The filler is a quake-area shot set far off the stage at -1000, -1000, where it touches
        // nothing the tests look at.
        s = CPlayer::CFireball{};
        s.Active = 1;
        s.Hp = ProjectileQuakeArea;
        s.Mode = 2;
        s.X = -1000;
        s.Y = -1000;
    }
}

// Takes a free entry and makes it an option projectile at the given offset from the player.
// ASSERT_GE ends the helper early if the table has no room.
void AddCompanion(double dx, double dy) {
    const int i = FindFreeShot();
    ASSERT_GE(i, 0);
    CPlayer::CFireball& s = Player.Shots[i];
    s = CPlayer::CFireball{};
    s.Active = 1;
    s.Hp = ProjectileOption;
    s.X = Player.X + dx;
    s.Y = Player.Y + dy;
}

} // namespace

struct CourseCase {
    const char* Name;
    int Kind;
    int Held = 1;    // frames X is held from the press
    int Frames;      // player frames run, the press frame included
    int Shots;       // live shots of the kind's type afterwards
    int Gauge;       // of the normal slot, from 100
    int Phase;       // the normal slot's afterwards
    // NAN means the case checks no position.
    double Dx = NAN; // the lowest live shot's X from the player's
};

TEST(AttackOrbs, WhatOnePressPutsInTheShotTableAndForHowLong) {
    // The first orb's X offset is the 32 radius times the cosine of the angle it is expected to
    // have when it appears.
    const double firstOrb = 32 * std::cos(3.92699125 + 3.141593 / 30);
    // Worked distances: the homing shot starts 32 ahead and moves 3 a frame for 15 frames (32+45),
    // then 4 a frame. After 70 frames it has gone 32+45+220 = 297, inside 300. One more frame
    // takes it to 301 and it is gone. The tap shot moves 5 a frame from 24 ahead, so after 35
    // frames it sits at 24+175 = 199 and after 36 at 204, past 200. A needle moves 6 a frame,
    // reaching 24+174 after 29 frames and 204 after 30.
    const CourseCase cases[] = {
        {.Name = "orbs: none before e 15",
         .Kind = ActionOrbs,
         .Frames = 15,
         .Shots = 0,
         .Gauge = 100,
         .Phase = 1},
        {.Name = "orbs: the first at e 15, paid with it",
         .Kind = ActionOrbs,
         .Frames = 16,
         .Shots = 1,
         .Gauge = 90,
         .Phase = 1,
         .Dx = firstOrb},
        {.Name = "orbs: phase 2 from e 16",
         .Kind = ActionOrbs,
         .Frames = 17,
         .Shots = 1,
         .Gauge = 90,
         .Phase = 2},
        {.Name = "orbs: the second at e 30",
         .Kind = ActionOrbs,
         .Frames = 31,
         .Shots = 2,
         .Gauge = 90,
         .Phase = 2},
        {.Name = "orbs: four by e 60, the action over",
         .Kind = ActionOrbs,
         .Frames = 61,
         .Shots = 4,
         .Gauge = 90,
         .Phase = 0},
        {.Name = "orbs: no lifetime", .Kind = ActionOrbs, .Frames = 600, .Shots = 4, .Gauge = 90, .Phase = 0},
        {.Name = "homing: 32 ahead, 3 a frame",
         .Kind = ActionHoming,
         .Frames = 1,
         .Shots = 1,
         .Gauge = 90,
         .Phase = 1,
         .Dx = 35},
        {.Name = "homing: 3 a frame for 15 frames",
         .Kind = ActionHoming,
         .Frames = 15,
         .Shots = 1,
         .Gauge = 90,
         .Phase = 1,
         .Dx = 32 + 45},
        {.Name = "homing: then 4 a frame",
         .Kind = ActionHoming,
         .Frames = 20,
         .Shots = 1,
         .Gauge = 90,
         .Phase = 1,
         .Dx = 32 + 45 + 20},
        {.Name = "homing: phase over after e 39",
         .Kind = ActionHoming,
         .Frames = 41,
         .Shots = 1,
         .Gauge = 90,
         .Phase = 0,
         .Dx = 32 + 45 + 104},
        {.Name = "homing: within 300 of its firing place",
         .Kind = ActionHoming,
         .Frames = 70,
         .Shots = 1,
         .Gauge = 90,
         .Phase = 0,
         .Dx = 32 + 45 + 220},
        {.Name = "homing: past 300", .Kind = ActionHoming, .Frames = 71, .Shots = 0, .Gauge = 90, .Phase = 0},
        {.Name = "cannon: a charge and a tap shot",
         .Kind = ActionChargeCannon,
         .Frames = 1,
         .Shots = 2,
         .Gauge = 90,
         .Phase = 1,
         .Dx = 24},
        {.Name = "cannon: released at once, the tap shot alone",
         .Kind = ActionChargeCannon,
         .Frames = 2,
         .Shots = 1,
         .Gauge = 90,
         .Phase = 1,
         .Dx = 24 + 10},
        {.Name = "cannon: phase over at u 20",
         .Kind = ActionChargeCannon,
         .Frames = 21,
         .Shots = 1,
         .Gauge = 90,
         .Phase = 0},
        {.Name = "cannon: the tap shot within 200",
         .Kind = ActionChargeCannon,
         .Frames = 35,
         .Shots = 1,
         .Gauge = 90,
         .Phase = 0,
         .Dx = 24 + 175},
        {.Name = "cannon: the tap shot past 200",
         .Kind = ActionChargeCannon,
         .Frames = 36,
         .Shots = 0,
         .Gauge = 90,
         .Phase = 0},
        {.Name = "cannon: too short a charge ends unpaid",
         .Kind = ActionChargeCannon,
         .Held = 38,
         .Frames = 40,
         .Shots = 0,
         .Gauge = 90,
         .Phase = 0},
        {.Name = "cannon: a charge of 40 fires and pays again",
         .Kind = ActionChargeCannon,
         .Held = 39,
         .Frames = 41,
         .Shots = 1,
         .Gauge = 80,
         .Phase = 1,
         .Dx = 24 + 5},
        {.Name = "needles: 24 ahead, 6 a frame",
         .Kind = ActionNeedles,
         .Frames = 1,
         .Shots = 1,
         .Gauge = 90,
         .Phase = 1,
         .Dx = 30},
        {.Name = "needles: phase over at u 20",
         .Kind = ActionNeedles,
         .Frames = 21,
         .Shots = 1,
         .Gauge = 90,
         .Phase = 0},
        {.Name = "needles: within 200",
         .Kind = ActionNeedles,
         .Frames = 29,
         .Shots = 1,
         .Gauge = 90,
         .Phase = 0,
         .Dx = 24 + 174},
        {.Name = "needles: past 200",
         .Kind = ActionNeedles,
         .Frames = 30,
         .Shots = 0,
         .Gauge = 90,
         .Phase = 0},
    };
    // Each case rebuilds the stage and the player, so no case sees what an earlier one left
    // behind.
    for (const CourseCase& c : cases) {
        SetUpShooter(c.Kind);
        // A fixed seed, so any random draw an action makes, such as a needle's angle, repeats from
        // run to run.
        SRand(3);
        PressAndRun(c.Held, c.Frames);
        const int type = ProjectileOfKind(c.Kind);
        EXPECT_EQ(PlayerShotsOfType(type), c.Shots) << c.Name;
        EXPECT_EQ(Player.Gauge[SlotNormal], c.Gauge) << c.Name;
        EXPECT_EQ(Player.SlotState[SlotNormal], c.Phase) << c.Name;
        // Only cases with a Dx check where the lowest live shot of the type sits.
        if (!std::isnan(c.Dx)) {
            const CPlayer::CFireball* s = FirstPlayerShot(type);
            ASSERT_NE(s, nullptr) << c.Name;
            // Measured from the player's current X, so the offsets in the table hold wherever the
            // player stands.
            EXPECT_NEAR(s->X - Player.X, c.Dx, 1e-6) << c.Name;
        }
    }
}

// Power and PowerToBoss at -1 leave the kind's default. BattleLock false is the boss outside its
// fight.
struct DamageCase {
    const char* Name;
    int Kind;
    double Dx; // the target's cell from the player's
    int Power = -1;
    int PowerToBoss = -1;
    bool Boss = false;
    bool BattleLock = true;
    int Lost;
};

// One press and 80 frames of the player alone (the enemy's cooldown does not run down): the still
// target loses what one hit gives.
TEST(AttackOrbs, OneHitTakesThePowerOrTheKindsDefault) {
    // Defaults traced by the cases: orb 5, homing 4, tap shot 2, needle 2, and 1 for any of them
    // on a boss. A power of 0 does no harm at all. A boss with no battle lock loses nothing.
    const DamageCase cases[] = {
        {.Name = "orb, default", .Kind = ActionOrbs, .Dx = 32, .Lost = 5},
        {.Name = "orb, power 7", .Kind = ActionOrbs, .Dx = 32, .Power = 7, .Lost = 7},
        {.Name = "orb, power 0", .Kind = ActionOrbs, .Dx = 32, .Power = 0, .Lost = 0},
        {.Name = "orb, boss default", .Kind = ActionOrbs, .Dx = 32, .Boss = true, .Lost = 1},
        {.Name = "orb, boss outside its fight",
         .Kind = ActionOrbs,
         .Dx = 32,
         .Boss = true,
         .BattleLock = false,
         .Lost = 0},
        {.Name = "homing, default", .Kind = ActionHoming, .Dx = 100, .Lost = 4},
        {.Name = "homing, power 6", .Kind = ActionHoming, .Dx = 100, .Power = 6, .Lost = 6},
        {.Name = "homing, boss default", .Kind = ActionHoming, .Dx = 100, .Boss = true, .Lost = 1},
        {.Name = "homing, boss power 0",
         .Kind = ActionHoming,
         .Dx = 100,
         .PowerToBoss = 0,
         .Boss = true,
         .Lost = 0},
        {.Name = "tap shot, default", .Kind = ActionChargeCannon, .Dx = 100, .Lost = 2},
        {.Name = "tap shot, power 3", .Kind = ActionChargeCannon, .Dx = 100, .Power = 3, .Lost = 3},
        {.Name = "tap shot, boss default", .Kind = ActionChargeCannon, .Dx = 100, .Boss = true, .Lost = 1},
        {.Name = "needle, default", .Kind = ActionNeedles, .Dx = 40, .Lost = 2},
        {.Name = "needle, power 0", .Kind = ActionNeedles, .Dx = 40, .Power = 0, .Lost = 0},
        {.Name = "needle, boss default", .Kind = ActionNeedles, .Dx = 40, .Boss = true, .Lost = 1},
    };
    for (const DamageCase& c : cases) {
        SetUpShooter(c.Kind);
        // Written every case, so a case without a power sets -1 and gets the kind's default rather
        // than the last case's value.
        Characters[0].Power[SlotNormal] = c.Power;
        Characters[0].PowerToBoss[SlotNormal] = c.PowerToBoss;
        // Whether a boss takes hits depends on this flag, as the boss cases with and without it
        // show.
        GameState.BattleLock = c.BattleLock ? 1 : 0;
        // Every target starts with 50, so what it lost is 50 minus its Hp after the run.
        const int target =
            PlaceTarget(c.Boss ? EnemyKindBoss1 : EnemyKindWalker, PlayerX + c.Dx, PlayerY, 50);
        ASSERT_GE(target, 0) << c.Name;
        // 80 frames covers the whole action: the orbs' four appearances end by 61 and the other
        // shots reach their target well within it.
        PressAndRun(1, 80);
        // Exactly one hit is counted, because the enemy's cooldown does not run down while only
        // the player's frames run.
        EXPECT_EQ(50 - Enemies[target].Hp, c.Lost) << c.Name;
    }
}

struct KillCase {
    const char* Name;
    int Kind;
    int Distance; // from the player to the walker's cell
};

TEST(AttackOrbs, EachKindShootsDownAWalker) {
    const KillCase cases[] = {
        {.Name = "orbs", .Kind = ActionOrbs, .Distance = 128},
        {.Name = "homing shot", .Kind = ActionHoming, .Distance = 160},
        {.Name = "charge cannon", .Kind = ActionChargeCannon, .Distance = 160},
        {.Name = "needle spray", .Kind = ActionNeedles, .Distance = 160},
    };
    for (const KillCase& c : cases) {
        SetUpAttackStage(FlatStage, c.Kind, ActionModeDirect);
        PlaceAttacker(320, FloorY, 1);
        SRand(11);
        // The walker's cell column is its X over 32. For the orbs that is (320+128)/32 = 14, and
        // for the others (320+160)/32 = 15.
        const int target = SpawnTestEnemy(EnemyKindWalker, 6, (320 + c.Distance) / 32);
        ASSERT_GE(target, 0) << c.Name;
        // X goes down every 12th stage frame for up to 300 frames, and the loop stops as soon as
        // the walker is down.
        for (int f = 0; f < 300 && Enemies[target].Alive; ++f) {
            if (f % 12 == 0)
                EnemyStageFrame({KeyX});
            else
                EnemyStageFrame();
        }
        EXPECT_EQ(Enemies[target].Alive, 0) << c.Name;
        EXPECT_EQ(Enemies[target].DeathMode, -1) << c.Name; // knocked off
        // One walker shot down scores 100, and the player's Hp of 3 shows it took no hit on the
        // way.
        EXPECT_EQ(GameState.Score, 100) << c.Name;
        EXPECT_EQ(Player.Hp, 3) << c.Name;
    }
}

TEST(AttackOrbs, TheOrbsCircleThePlayerAQuarterTurnApartAndFollowIt) {
    SetUpShooter(ActionOrbs);
    // 61 frames lets all four orbs appear and the action end.
    PressAndRun(1, 61);
    std::vector<double> angles;
    for (const CPlayer::CFireball& s : Player.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileOrb) continue;
        // WorkD[0] holds each orb's angle.
        angles.push_back(s.WorkD[0]);
        // Each orb sits on a circle of radius 32 around the player.
        EXPECT_NEAR(std::hypot(s.X - Player.X, s.Y - Player.Y), 32, 1e-9);
    }
    // All four must be found before their angles are compared in table order; neighbouring entries
    // differ by a quarter turn.
    ASSERT_EQ(angles.size(), 4u);
    // The table fills from its far end: the first orb made sits highest and has turned furthest.
    for (size_t i = 0; i + 1 < angles.size(); ++i) EXPECT_NEAR(angles[i + 1] - angles[i], 3.141593 / 2, 1e-5);
    // The player is moved 100 and given one frame; the orbs are placed around the new position,
    // not left behind.
    Player.X += 100;
    PlayerFrame();
    for (const CPlayer::CFireball& s : Player.Shots) {
        if (s.Active != 0 && s.Hp == ProjectileOrb) {
            EXPECT_NEAR(std::hypot(s.X - Player.X, s.Y - Player.Y), 32, 1e-9);
        }
    }
}

TEST(AttackOrbs, ANewSetStartsOnlyOnceTheLastOrbIsGone) {
    SetUpShooter(ActionOrbs);
    PressAndRun(1, 61);
    ASSERT_EQ(PlayerShotsOfType(ProjectileOrb), 4);
    // Three of the four orbs are removed by hand, leaving one.
    int left = 3;
    for (CPlayer::CFireball& s : Player.Shots)
        if (s.Active != 0 && s.Hp == ProjectileOrb && left > 0) {
            s.Active = 0;
            --left;
        }
    // While even one orb is left, a press does not start the action, so the slot stays at phase 0.
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
    // With the last orb gone, a frame without X separates the new press from the X of the frame
    // before.
    for (CPlayer::CFireball& s : Player.Shots)
        if (s.Hp == ProjectileOrb) s.Active = 0;
    PlayerFrame();
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.SlotState[SlotNormal], 1);
    // 90 is only the first set's payment: the new set pays when its own first orb appears, which
    // has not happened yet.
    EXPECT_EQ(Player.Gauge[SlotNormal], 90); // paid with the first orb, not yet
}

TEST(AttackOrbs, ARefusedTouchLeavesTheOrbAndAHitUsesItUp) {
    // Without the lock the boss refuses the touch: all four orbs remain, its Hp stays 50 and its
    // cooldown 0. With the lock one orb is spent, the boss loses its default 1 and its cooldown
    // becomes 30.
    for (const bool lock : {false, true}) {
        SetUpShooter(ActionOrbs);
        GameState.BattleLock = lock ? 1 : 0;
        const int boss = PlaceTarget(EnemyKindBoss1, PlayerX + 32, PlayerY, 50);
        PressAndRun(1, 100);
        EXPECT_EQ(PlayerShotsOfType(ProjectileOrb), lock ? 3 : 4) << lock;
        EXPECT_EQ(Enemies[boss].Hp, lock ? 49 : 50) << lock;
        EXPECT_EQ(Enemies[boss].Cooldown, lock ? 30 : 0) << lock;
    }
}

TEST(AttackOrbs, TheOrbsEndWithThePlayer) {
    SetUpShooter(ActionOrbs);
    PressAndRun(1, 61);
    // With the player's Hp at zero, one more frame clears every orb.
    Player.Hp = 0;
    PlayerFrame();
    EXPECT_EQ(PlayerShotsOfType(ProjectileOrb), 0);
}

struct SwallowCase {
    const char* Name;
    int Kind;
    // State matters only to the charged shot: 0 while still charging, 1 once let go.
    int State = 0;
    bool Swallowed;
};

TEST(AttackOrbs, AnOrbSwallowsOrdinaryEnemyShotsForAHundredPoints) {
    const SwallowCase cases[] = {
        {.Name = "aimed shot", .Kind = ShotKindAimed, .Swallowed = true},
        {.Name = "hammer", .Kind = ShotKindHammer, .Swallowed = true},
        {.Name = "aura", .Kind = ShotKindAura, .Swallowed = false},
        {.Name = "blast", .Kind = ShotKindBlast, .Swallowed = false},
        {.Name = "charged shot still charging", .Kind = ShotKindCharged, .State = 0, .Swallowed = false},
        {.Name = "charged shot let go", .Kind = ShotKindCharged, .State = 1, .Swallowed = true},
    };
    for (const SwallowCase& c : cases) {
        SetUpShooter(ActionOrbs);
        CMovableObject* shot = NewEnemyShot(c.Kind);
        ASSERT_NE(shot, nullptr) << c.Name;
        // 32 to the right is on the orbs' circle, so an orb passes over the shot while circling.
        shot->X = PlayerX + 32;
        shot->Y = PlayerY;
        shot->State = c.State;
        shot->SetHitRect(8, 24, 8, 24);
        PressAndRun(1, 100);
        // A swallowed shot is made inactive and scores 100. It also spends the orb (3 left) and
        // leaves the enemy shot count at 0. Aura, blast and a charged shot still charging are left
        // alone.
        EXPECT_EQ(shot->Active, c.Swallowed ? 0 : 1) << c.Name;
        EXPECT_EQ(GameState.Score, c.Swallowed ? 100 : 0) << c.Name;
        EXPECT_EQ(PlayerShotsOfType(ProjectileOrb), c.Swallowed ? 3 : 4) << c.Name;
        EXPECT_EQ(ShotCount, c.Swallowed ? 0 : 1) << c.Name;
    }
}

TEST(AttackOrbs, OrbsThatFindTheTableFullAreNotMade) {
    // Room for the start, then the table fills before the first orb: nothing made, nothing paid.
    SetUpShooter(ActionOrbs);
    // Exactly four entries are left free, the fewest the start accepts, as the last part with
    // three shows.
    FillShotTable(4);
    PlayerFrame({KeyX});
    ASSERT_EQ(Player.SlotState[SlotNormal], 1);
    // The four free entries are then taken, so no orb finds room.
    FillShotTable();
    // 70 frames without X takes the action past its last orb frame at 60.
    PressAndRun(0, 70);
    EXPECT_EQ(PlayerShotsOfType(ProjectileOrb), 0);
    // The gauge stays full because the payment comes with the first orb, and none was made.
    EXPECT_EQ(Player.Gauge[SlotNormal], 100);
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);

    // The table fills after the first orb: the later ones are not made and the action still ends.
    SetUpShooter(ActionOrbs);
    // 16 frames is the first orb at frame 15 plus one, so exactly one orb exists and has been paid
    // for.
    PressAndRun(1, 16);
    ASSERT_EQ(PlayerShotsOfType(ProjectileOrb), 1);
    FillShotTable();
    // The three later orbs find no room, yet the action still reaches phase 0 by frame 60.
    PressAndRun(0, 50);
    EXPECT_EQ(PlayerShotsOfType(ProjectileOrb), 1);
    EXPECT_EQ(Player.Gauge[SlotNormal], 90);
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);

    // Fewer than four free entries: no start at all.
    SetUpShooter(ActionOrbs);
    FillShotTable(3);
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
}

struct FullTableCase {
    const char* Name;
    int Kind;
    int Free;  // entries left free
    int Shots; // of the kind's type made by the press
    int Gauge;
    int Phase;
};

// The cannon needs two entries, one for the charge and one for the tap shot. With one free, the
// charge is made but nothing is paid and the phase stays 0. With two, both are made and one
// payment is taken.
TEST(AttackOrbs, APressThatFindsNoFreeEntryMakesNothingAndPaysNothing) {
    const FullTableCase cases[] = {
        {.Name = "homing", .Kind = ActionHoming, .Free = 0, .Shots = 0, .Gauge = 100, .Phase = 0},
        {.Name = "needles", .Kind = ActionNeedles, .Free = 0, .Shots = 0, .Gauge = 100, .Phase = 0},
        {.Name = "cannon", .Kind = ActionChargeCannon, .Free = 0, .Shots = 0, .Gauge = 100, .Phase = 0},
        {.Name = "cannon, room for the charge alone",
         .Kind = ActionChargeCannon,
         .Free = 1,
         .Shots = 1,
         .Gauge = 100,
         .Phase = 0},
        {.Name = "cannon, room for both",
         .Kind = ActionChargeCannon,
         .Free = 2,
         .Shots = 2,
         .Gauge = 90,
         .Phase = 1},
    };
    for (const FullTableCase& c : cases) {
        SetUpShooter(c.Kind);
        FillShotTable(c.Free);
        PlayerFrame({KeyX});
        EXPECT_EQ(PlayerShotsOfType(ProjectileOfKind(c.Kind)), c.Shots) << c.Name;
        EXPECT_EQ(Player.Gauge[SlotNormal], c.Gauge) << c.Name;
        EXPECT_EQ(Player.SlotState[SlotNormal], c.Phase) << c.Name;
    }
}

TEST(AttackOrbs, TheHomingShotTurnsTowardTheNearestEnemyAhead) {
    SetUpShooter(ActionHoming);
    // Farther ahead and up, the same height as the near one.
    const int far = PlaceTarget(EnemyKindWalker, PlayerX + 260, PlayerY - 60, 50);
    // Behind the player, so it is never chosen even though it is closest.
    const int behind = PlaceTarget(EnemyKindWalker, PlayerX - 40, PlayerY, 50);
    const int near = PlaceTarget(EnemyKindWalker, PlayerX + 200, PlayerY - 60, 50);
    // At X 700, beyond what the shot will chase.
    const int offScreen = PlaceTarget(EnemyKindWalker, 700, PlayerY, 50);
    // 16 frames is the point where the shot has picked its target; Work[1] holds that target's
    // index.
    PressAndRun(1, 16);
    const CPlayer::CFireball* s = FirstPlayerShot(ProjectileHoming);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Work[1], near);
    const double y = s->Y;
    PressAndRun(0, 5);
    // Both chosen targets sit 60 above the line of fire, so turning toward one lowers the shot's
    // Y.
    EXPECT_LT(s->Y, y); // turning up toward it
    PressAndRun(0, 60);
    // 46 is 50 minus the homing shot's default of 4. The others are untouched because the shot
    // spends itself on the first hit.
    EXPECT_EQ(Enemies[near].Hp, 46);
    EXPECT_EQ(Enemies[far].Hp, 50);
    EXPECT_EQ(Enemies[behind].Hp, 50);
    EXPECT_EQ(Enemies[offScreen].Hp, 50);
}

TEST(AttackOrbs, AHomingShotWithNothingAheadNeverTurnsBack) {
    SetUpShooter(ActionHoming);
    // The only enemy is behind and above, so the shot finds nothing ahead.
    PlaceTarget(EnemyKindWalker, PlayerX - 64, PlayerY - 40, 50);
    PressAndRun(1, 40);
    const CPlayer::CFireball* s = FirstPlayerShot(ProjectileHoming);
    ASSERT_NE(s, nullptr);
    // -1 in Work[1] is no target.
    EXPECT_EQ(s->Work[1], -1);
    EXPECT_DOUBLE_EQ(s->Y, PlayerY);
    // After 40 frames, 15 at 3 and 25 at 4 from the 32 start, in a straight line at the player's
    // height.
    EXPECT_DOUBLE_EQ(s->X, PlayerX + 32 + 45 + 25 * 4);
}

TEST(AttackOrbs, AHomingShotFollowsItsBeatenTargetButNotAStrangerInItsSlot) {
    for (const bool replaced : {false, true}) {
        SetUpShooter(ActionHoming);
        const int target = PlaceTarget(EnemyKindWalker, PlayerX + 200, PlayerY, 50);
        PressAndRun(1, 16);
        CPlayer::CFireball* s = FirstPlayerShot(ProjectileHoming);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->Work[1], target);
        if (replaced) {
            // The slot is freed and another enemy takes it, up above the shot's way.
            FreeEnemy(target);
            // Freeing the target and placing a new enemy gives back the same index, which the test
            // needs so the slot, not the index, is what changes.
            ASSERT_EQ(PlaceTarget(EnemyKindWalker, PlayerX + 200, PlayerY - 150, 50), target);
        } else {
            // Beaten and falling off the stage: still the same enemy in the slot.
            Enemies[target].Alive = 0;
            Enemies[target].DeathMode = -1;
            Enemies[target].Y = PlayerY - 150;
        }
        const double y = s->Y;
        PressAndRun(0, 10);
        ASSERT_EQ(s->Active, 1) << replaced;
        if (replaced) {
            // A stranger in the slot makes the shot drop the target and fly straight on, its Y
            // unchanged.
            EXPECT_EQ(s->Work[1], -1);
            EXPECT_DOUBLE_EQ(s->Y, y); // straight on
        } else {
            EXPECT_EQ(s->Work[1], target);
            // Still following the beaten enemy, the shot has climbed more than 1 in 10 frames.
            EXPECT_LT(s->Y, y - 1);
        }
    }
}

struct LevelCase {
    const char* Name;
    int Held;
    int Level;
    double Speed;
    int Power = -1;
    bool Boss = false;
    int Lost;
};

// Held and released with the target placed ahead at the release, after the tap shot is gone.
TEST(AttackOrbs, TheChargeCannonsLevelsGoByTheHold) {
    // Damage traced from the cases: level 0 does the power, or 2 by default; level 1 doubles it
    // (4, or 6 with power 3); level 2 quadruples it (8, or 12). On a boss the base is 1, giving 2
    // and 4. Level 0 flies at 5 and the higher levels at 6.
    const LevelCase cases[] = {
        {.Name = "40..79: level 0", .Held = 50, .Level = 0, .Speed = 5, .Lost = 2},
        {.Name = "level 0, power 3", .Held = 50, .Level = 0, .Speed = 5, .Power = 3, .Lost = 3},
        {.Name = "80..159: level 1", .Held = 100, .Level = 1, .Speed = 6, .Lost = 4},
        {.Name = "level 1, power 3", .Held = 100, .Level = 1, .Speed = 6, .Power = 3, .Lost = 6},
        {.Name = "level 1 on a boss", .Held = 100, .Level = 1, .Speed = 6, .Boss = true, .Lost = 2},
        {.Name = "160 on: level 2", .Held = 170, .Level = 2, .Speed = 6, .Lost = 8},
        {.Name = "level 2, power 3", .Held = 170, .Level = 2, .Speed = 6, .Power = 3, .Lost = 12},
        {.Name = "level 2 on a boss", .Held = 170, .Level = 2, .Speed = 6, .Boss = true, .Lost = 4},
    };
    for (const LevelCase& c : cases) {
        SetUpShooter(ActionChargeCannon);
        Characters[0].Power[SlotNormal] = c.Power;
        GameState.BattleLock = 1;
        // X is held on every frame run, so the release comes on the PlayerFrame below.
        PressAndRun(c.Held, c.Held);
        // By then the tap shot has passed its 200 limit, leaving only the charge.
        ASSERT_EQ(PlayerShotsOfType(ProjectileChargeShot), 1) << c.Name;
        // The target is set only now, 120 ahead, so the tap shot could not have struck it.
        const int target = PlaceTarget(c.Boss ? EnemyKindBoss1 : EnemyKindWalker, PlayerX + 120, PlayerY, 50);
        PlayerFrame();
        CPlayer::CFireball* s = FirstPlayerShot(ProjectileChargeShot);
        ASSERT_NE(s, nullptr) << c.Name;
        EXPECT_EQ(s->Mode, 1) << c.Name;
        EXPECT_EQ(s->Work[1], c.Level) << c.Name;
        EXPECT_DOUBLE_EQ(s->VX, c.Speed) << c.Name;
        // 80 is the tap shot's payment plus the release's.
        EXPECT_EQ(Player.Gauge[SlotNormal], 80) << c.Name;
        PressAndRun(0, 30);
        EXPECT_EQ(50 - Enemies[target].Hp, c.Lost) << c.Name;
    }
}

TEST(AttackOrbs, TheFullChargePassesWallsAndEnemies) {
    for (const int held : {100, 170}) {
        SetUpShooter(ActionChargeCannon);
        // A solid column at cell 13 (X 416 to 447) stands between the player and open ground, up
        // the rows the shot flies through.
        for (int row = 3; row < 7; ++row) SetCell(row, 13, CellSolid);
        PressAndRun(held, held);
        const int target = PlaceTarget(EnemyKindWalker, PlayerX + 48, PlayerY, 50);
        PressAndRun(0, 10);
        const bool full = held == 170;
        // A level 1 charge loses its default 4 on the target and is spent (46). A level 2 charge
        // takes 8 (42) and leaves the enemy a cooldown of 20, instead of being spent.
        EXPECT_EQ(Enemies[target].Hp, full ? 42 : 46) << held;
        EXPECT_EQ(Enemies[target].Cooldown, full ? 20 : 0) << held;
        if (full) {
            PressAndRun(0, 20); // through the wall
            const CPlayer::CFireball* s = FirstPlayerShot(ProjectileChargeShot);
            ASSERT_NE(s, nullptr);
            // Past 14*32 is beyond the solid column, so the full charge went through it.
            EXPECT_GT(s->X, 14 * 32);
        }
    }
}

TEST(AttackOrbs, AHitWhileChargingDropsTheCharge) {
    SetUpShooter(ActionChargeCannon);
    PressAndRun(100, 100);
    // A HurtTime one frame back counts as the player having just been hit.
    Player.HurtTime = GameState.FrameCount - 1;
    PlayerFrame({KeyX});
    EXPECT_EQ(PlayerShotsOfType(ProjectileChargeShot), 0);
    PlayerFrames(5);
    EXPECT_EQ(PlayerShotsOfType(ProjectileChargeShot), 0);
    // Only the tap shot was paid; the dropped charge never made its second payment.
    EXPECT_EQ(Player.Gauge[SlotNormal], 90);
}

struct TapLimitCase {
    const char* Name;
    int Mode;
    int Taps; // tap shots flying after five presses eight frames apart
};

TEST(AttackOrbs, APressBeyondTheOwnShotLimitChargesWithoutATapShot) {
    const TapLimitCase cases[] = {
        {.Name = "direct", .Mode = ActionModeDirect, .Taps = 3},
        {.Name = "select", .Mode = ActionModeSelect, .Taps = 3},
        {.Name = "shooter", .Mode = ActionModeShooter, .Taps = 4},
    };
    for (const TapLimitCase& c : cases) {
        SetUpShooter(ActionChargeCannon, c.Mode);
        // Lets the slot be used in the scheme the shooter mode flies with, so that case fires at
        // all.
        Characters[0].CanUseIn[SlotNormal][1] = 1; // the shooter scheme flies
        // Four presses 8 frames apart, then the fifth press below.
        for (int i = 0; i < 4; ++i) PressAndRun(1, 8);
        PlayerFrame({KeyX});
        int taps = 0;
        int charging = 0;
        for (const CPlayer::CFireball& s : Player.Shots) {
            if (s.Active == 0 || s.Hp != ProjectileChargeShot) continue;
            if (s.Mode == 1) ++taps;
            if (s.Mode == 0) ++charging;
        }
        // Direct and select keep 3 tap shots in flight and the shooter scheme 4. The press past
        // the limit still starts a charge.
        EXPECT_EQ(taps, c.Taps) << c.Name;
        EXPECT_EQ(charging, 1) << c.Name;
        // Each tap shot pays once: 100-30 = 70, or 100-40 = 60 in the shooter scheme.
        EXPECT_EQ(Player.Gauge[SlotNormal], 100 - Cost * c.Taps) << c.Name;
    }
}

TEST(AttackOrbs, TheSecondPaymentOfTheCannonMayLeaveTheGaugeBelowZero) {
    SetUpShooter(ActionChargeCannon);
    // Gauge 10 pays for the tap shot and leaves 0 before the release.
    Player.Gauge[SlotNormal] = Cost; // enough for the tap shot alone
    PressAndRun(100, 100);
    EXPECT_EQ(Player.Gauge[SlotNormal], 0);
    PlayerFrame();
    ASSERT_EQ(PlayerShotsOfType(ProjectileChargeShot), 1);
    // The release pays even with nothing left, taking the gauge to -10.
    EXPECT_EQ(Player.Gauge[SlotNormal], -Cost);
}

TEST(AttackOrbs, TheCompanionsChargesAreReleasedWithoutPayingAgain) {
    SetUpShooter(ActionChargeCannon);
    // Two options are set behind and above the player; each holds a charge of its own while X is
    // held.
    AddCompanion(-40, -20);
    AddCompanion(-80, -40);
    PressAndRun(100, 100);
    int charging = 0;
    for (const CPlayer::CFireball& s : Player.Shots)
        if (s.Active != 0 && s.Hp == ProjectileChargeShot && s.Mode == 0) ++charging;
    // Three charges: the player's and one for each companion.
    EXPECT_EQ(charging, 3);
    PlayerFrame();
    int released = 0;
    for (const CPlayer::CFireball& s : Player.Shots)
        if (s.Active != 0 && s.Hp == ProjectileChargeShot && s.Work[1] == 1) ++released;
    EXPECT_EQ(released, 3);
    // 80 is one tap shot and one release; the two companions' charges were released with the
    // player's and paid nothing more.
    EXPECT_EQ(Player.Gauge[SlotNormal], 100 - 2 * Cost); // the tap shot and one release
}

TEST(AttackOrbs, NeedlesFlyAtTheAnglesTheRandomNumbersPick) {
    SetUpShooter(ActionNeedles);
    SRand(5);
    std::vector<int> drawn;
    // Drawing five numbers with the same seed first shows which angles the five presses will pick.
    for (int i = 0; i < 5; ++i) drawn.push_back(GetRand(4));
    SRand(5);
    // Each press takes 2 frames, so the needles stay in flight and do not reach their 200 limit.
    for (int i = 0; i < 5; ++i) PressAndRun(1, 2);
    for (int i = 0; i < 5; ++i) {
        const CPlayer::CFireball& s = Player.Shots[i];
        ASSERT_EQ(s.Hp, ProjectileNeedle) << i;
        // A draw of 0 gives -2*3.141593/24 and a draw of 4 gives +2 of those steps.
        const double angle = (drawn[i] - 2) * 3.141593 / 24;
        EXPECT_DOUBLE_EQ(s.WorkD[2], angle) << i;
        // VY is 6 times the tangent, so every needle keeps 6 a frame across whatever its angle.
        EXPECT_DOUBLE_EQ(s.VY, 6 * std::tan(angle)) << i;
    }
}

TEST(AttackOrbs, NeedlesSpreadOverFiveAnglesAndFiveFlyAtOnce) {
    SetUpShooter(ActionNeedles);
    SRand(9);
    std::set<long> angles;
    int most = 0;
    for (int i = 0; i < 100; ++i) {
        // The gauge is refilled before every press so 100 presses never run it dry.
        Player.Gauge[SlotNormal] = 100;
        PressAndRun(1, 2);
        most = std::max(most, PlayerShotsOfType(ProjectileNeedle));
        for (const CPlayer::CFireball& s : Player.Shots)
            if (s.Active != 0 && s.Hp == ProjectileNeedle)
                angles.insert(std::lround(s.WorkD[2] * 24 / 3.141593));
    }
    // Five presses 2 frames apart is the most in flight at once.
    EXPECT_EQ(most, 5);
    EXPECT_EQ(angles, (std::set<long>{-2, -1, 0, 1, 2}));
}

TEST(AttackOrbs, NeedlesInTwoSlotsAreMovedTwiceAFrame) {
    SetUpShooter(ActionNeedles);
    // Needles are also equipped in the item slot, owned and with a full gauge.
    Characters[0].EquipedItem1 = ActionNeedles;
    Player.Gear[GearItem1] = GearOwned;
    Player.Gauge[SlotItem1] = 100;
    PlayerFrame({KeyX}); // X alone: the normal slot fires, both slots move the needle
    ASSERT_EQ(PlayerShotsOfType(ProjectileNeedle), 1);
    const double x0 = FirstPlayerShot(ProjectileNeedle)->X;
    PlayerFrames(5);
    // 60 over 5 frames is 12 a frame, twice the single-slot 6.
    EXPECT_DOUBLE_EQ(FirstPlayerShot(ProjectileNeedle)->X - x0, 60);
}

TEST(AttackOrbs, AChargeIsHeldBeforeThePlayerAndGoesTheWayItFacesAtTheRelease) {
    SetUpShooter(ActionChargeCannon);
    // A 60-frame hold is a level 0 charge.
    PressAndRun(60, 60);
    // The player is turned to face left and moved 50 left while still holding X.
    Player.Facing = 0;
    Player.X -= 50;
    PlayerFrame({KeyX});
    const CPlayer::CFireball* s = FirstPlayerShot(ProjectileChargeShot);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Mode, 0);
    // The held charge follows the player, 24 ahead on the side it now faces.
    EXPECT_DOUBLE_EQ(s->X, Player.X - 24);
    PlayerFrame();
    EXPECT_EQ(s->Mode, 1);
    // Dir 0 is the facing at the release.
    EXPECT_EQ(s->Dir, 0);
    EXPECT_DOUBLE_EQ(s->X, Player.X - 24);
    PlayerFrames(5);
    // 25 over 5 frames is level 0's 5 a frame, to the left.
    EXPECT_DOUBLE_EQ(s->X, Player.X - 24 - 25);
}
