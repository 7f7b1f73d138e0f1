// Bullets, the two fireballs and the tail swipe: what each press puts in the shot table, how far
// the shots fly and what stops them, what they do to enemies and bosses by the character's powers,
// and walkers shot down on a small stage.
#include <gtest/gtest.h>

#include "attack_fixture.h"
#include "enemy_fixture.h"
#include "player_fixture.h"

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
#include "world_fixture.h"

#include <algorithm>
#include <initializer_list>

namespace {

// One row of the damage table. A field left at -1 is written into the character as it stands, so
// the shot falls back on its kind's default power, which is what the "default" rows expect.
struct DamageCase {
    const char* Name;
    int Kind;
    int Power = -1;
    int PowerToBoss = -1;
    bool Boss = false;
    // True sets GameState.BattleLock to 1. The "boss outside its fight" row clears it and expects
    // the boss to lose nothing, even with a boss power of 4.
    bool BattleLock = true;
    bool Behind = false; // the target stands behind the player, where the backward fireball lands
    // The expected loss out of the 50 hit points the target is placed with.
    int Lost;
};

// One press, then 40 frames of the player alone: the still target loses what one hit gives.
int HpLostToOnePress(const DamageCase& c) {
    // Each case calls this again, so every row starts from a fresh flat stage with the kind under
    // test in the direct scheme and the attacker standing at x 300.
    SetUpAttackStage(FlatStage, c.Kind, ActionModeDirect);
    PlaceAttacker(300, FloorY);
    Characters[0].Power[SlotNormal] = c.Power;
    Characters[0].PowerToBoss[SlotNormal] = c.PowerToBoss;
    GameState.BattleLock = c.BattleLock ? 1 : 0;
    // Ahead, the target stands at 324, the point 24 pixels in front of the player where shots
    // start. Behind, it stands at 300 - 100 = 200, where the backward fireball lands. Either way
    // it is 32 above the floor and has 50 hit points.
    const int target = PlaceTarget(c.Boss ? EnemyKindBoss1 : EnemyKindWalker, c.Behind ? 300 - 100 : 300 + 24,
                                   FloorY - 32, 50);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from a function
    // that returns void.
    EXPECT_GE(target, 0);
    // One press of X, then 40 frames. That is long enough for a shot to reach the target, or for
    // the tail to finish its wind-up and strike.
    PlayerFrame({KeyX});
    PlayerFrames(40);
    // For example, a default bullet leaves the target at 48, so this returns 2.
    return 50 - Enemies[target].Hp;
}

} // namespace

TEST(AttackShots, OneHitTakesThePowerOrTheKindsDefault) {
    const DamageCase cases[] = {
        {.Name = "bullet, default", .Kind = ActionBullet, .Lost = 2},
        {.Name = "bullet, power 0", .Kind = ActionBullet, .Power = 0, .Lost = 0},
        {.Name = "bullet, power 5", .Kind = ActionBullet, .Power = 5, .Lost = 5},
        {.Name = "through bullet", .Kind = ActionBulletThrough, .Lost = 2},
        {.Name = "slow bullet", .Kind = ActionSlowBullet, .Lost = 2},
        {.Name = "slow through bullet", .Kind = ActionSlowBulletThrough, .Power = 3, .Lost = 3},
        {.Name = "bullet, boss default", .Kind = ActionBullet, .Boss = true, .Lost = 1},
        {.Name = "bullet, boss power 4", .Kind = ActionBullet, .PowerToBoss = 4, .Boss = true, .Lost = 4},
        {.Name = "bullet, boss power 0", .Kind = ActionBullet, .PowerToBoss = 0, .Boss = true, .Lost = 0},
        {.Name = "bullet, boss outside its fight",
         .Kind = ActionBullet,
         .PowerToBoss = 4,
         .Boss = true,
         .BattleLock = false,
         .Lost = 0},
        {.Name = "fireball 1, default", .Kind = ActionFireball1, .Lost = 7},
        {.Name = "fireball 1, power 0", .Kind = ActionFireball1, .Power = 0, .Lost = 0},
        {.Name = "fireball 1, boss default", .Kind = ActionFireball1, .Boss = true, .Lost = 1},
        {.Name = "fireball 2, default", .Kind = ActionFireball2, .Lost = 7},
        {.Name = "fireball 2, power 9", .Kind = ActionFireball2, .Power = 9, .Lost = 9},
        {.Name = "fireball 2 backward hits behind", .Kind = ActionFireball2Back, .Behind = true, .Lost = 7},
        {.Name = "fireball 2 backward misses ahead", .Kind = ActionFireball2Back, .Lost = 0},
        {.Name = "tail, default", .Kind = ActionTail, .Lost = 20},
        {.Name = "tail, power 6", .Kind = ActionTail, .Power = 6, .Lost = 6},
        {.Name = "tail, power 0", .Kind = ActionTail, .Power = 0, .Lost = 0},
        {.Name = "tail, boss has no default", .Kind = ActionTail, .Boss = true, .Lost = 0},
        {.Name = "tail, boss power 3", .Kind = ActionTail, .PowerToBoss = 3, .Boss = true, .Lost = 3},
    };
    // Each case's Name is streamed into the failure, so a failing row can be told apart from the
    // rest of the loop.
    for (const DamageCase& c : cases) EXPECT_EQ(HpLostToOnePress(c), c.Lost) << c.Name;
}

// The bullet starts at 124 and flies 6 a frame toward a walker at 200, so it meets it well before
// 20 frames have passed.
TEST(AttackShots, AShotFlyingIntoAnEnemyEndsThere) {
    SetUpAttackStage(FlatStage, ActionBullet, ActionModeDirect);
    PlaceAttacker(100, FloorY);
    const int target = PlaceTarget(EnemyKindWalker, 200, FloorY - 32, 50);
    PlayerFrame({KeyX});
    // The firing frame alone already puts the bullet in the table.
    EXPECT_EQ(PlayerShotsOfType(ProjectileBullet), 1);
    PlayerFrames(20);
    EXPECT_EQ(PlayerShotsOfType(ProjectileBullet), 0);
    // 50 minus the bullet's default power of 2.
    EXPECT_EQ(Enemies[target].Hp, 48);
}

struct SchemeCase {
    const char* Name;
    int Mode;
    bool Fires;
};

// The same press in each scheme. Only the fixed shooter scheme neither makes a bullet nor starts
// the slot's action.
TEST(AttackShots, XFiresABulletInTheSchemesThatFireByKeys) {
    const SchemeCase cases[] = {
        {.Name = "select", .Mode = ActionModeSelect, .Fires = true},
        {.Name = "direct", .Mode = ActionModeDirect, .Fires = true},
        {.Name = "shooter", .Mode = ActionModeShooter, .Fires = true},
        {.Name = "fixed shooter", .Mode = ActionModeShooterFixed, .Fires = false},
    };
    for (const SchemeCase& c : cases) {
        SetUpAttackStage(FlatStage, ActionBullet, c.Mode);
        PlaceAttacker(100, FloorY);
        PlayerFrame({KeyX});
        EXPECT_EQ(PlayerShotsOfType(ProjectileBullet), c.Fires ? 1 : 0) << c.Name;
        // SlotState goes to 1 while the slot's action runs and stays 0 when X did nothing.
        EXPECT_EQ(Player.SlotState[SlotNormal], c.Fires ? 1 : 0) << c.Name;
    }
}

struct FlightCase {
    const char* Name;
    int Kind;
    int WallCol; // -1: open floor
    int Frames;  // updates of the shot, the firing frame included
    bool Alive;
    // This is the distance flown beyond x 124, which is the player's x of 100 plus the 24-pixel
    // start offset.
    double Travel; // from the start point 24 pixels ahead of the player (checked while alive)
};

// The range is counted from the player at 100. At speed 6, 29 updates reach 124 + 174 = 298, which
// is 198 from the player, so the bullet is alive. At 30 updates it reaches 304, which is 204 away,
// so it is gone. At speed 3, 59 updates give 124 + 177 = 301, which is also past 200.
TEST(AttackShots, BulletsFlyTheirSpeedUntilAWallOrTheirRange) {
    const FlightCase cases[] = {
        {.Name = "speed 6", .Kind = ActionBullet, .WallCol = -1, .Frames = 20, .Alive = true, .Travel = 120},
        {.Name = "speed 3",
         .Kind = ActionSlowBullet,
         .WallCol = -1,
         .Frames = 20,
         .Alive = true,
         .Travel = 60},
        {.Name = "speed 6 within 200",
         .Kind = ActionBullet,
         .WallCol = -1,
         .Frames = 29,
         .Alive = true,
         .Travel = 174},
        {.Name = "speed 6 past 200",
         .Kind = ActionBullet,
         .WallCol = -1,
         .Frames = 30,
         .Alive = false,
         .Travel = 0},
        {.Name = "speed 3 past 200",
         .Kind = ActionSlowBullet,
         .WallCol = -1,
         .Frames = 59,
         .Alive = false,
         .Travel = 0},
        {.Name = "stopped by a wall",
         .Kind = ActionBullet,
         .WallCol = 8,
         .Frames = 20,
         .Alive = false,
         .Travel = 0},
        {.Name = "slow, stopped by a wall",
         .Kind = ActionSlowBullet,
         .WallCol = 8,
         .Frames = 40,
         .Alive = false,
         .Travel = 0},
        {.Name = "through a wall",
         .Kind = ActionBulletThrough,
         .WallCol = 8,
         .Frames = 20,
         .Alive = true,
         .Travel = 120},
        {.Name = "through a wall, still its range",
         .Kind = ActionBulletThrough,
         .WallCol = 8,
         .Frames = 30,
         .Alive = false,
         .Travel = 0},
        {.Name = "slow through a wall",
         .Kind = ActionSlowBulletThrough,
         .WallCol = 8,
         .Frames = 40,
         .Alive = true,
         .Travel = 120},
    };
    for (const FlightCase& c : cases) {
        SetUpAttackStage(FlatStage, c.Kind, ActionModeDirect);
        if (c.WallCol >= 0)
            for (int row = 3; row < 7; ++row) SetCell(row, c.WallCol, CellSolid);
        PlaceAttacker(100, FloorY);
        PlayerFrame({KeyX});
        // Frames counts the firing frame, so one fewer plain frame follows it.
        PlayerFrames(c.Frames - 1);
        const CPlayer::CFireball* s = FirstPlayerShot(ProjectileBullet);
        EXPECT_EQ(s != nullptr, c.Alive) << c.Name;
        // Travel is checked only for the rows that expect a live shot. Their Travel is speed times
        // Frames, for example 3 × 40 = 120 for the slow through bullet.
        if (s && c.Alive) {
            EXPECT_DOUBLE_EQ(s->X - 124, c.Travel) << c.Name;
        }
    }
}

// The item slot holds the same kind as the normal slot, and both slots advance every bullet of
// that kind.
TEST(AttackShots, BulletsInTwoSlotsAreMovedTwiceAFrame) {
    SetUpAttackStage(FlatStage, ActionBullet, ActionModeDirect);
    Characters[0].EquipedItem1 = ActionBullet;
    PlaceAttacker(100, FloorY);
    Player.Gear[GearItem1] = GearOwned;
    // The item slot is owned and has a full gauge, so it counts as a working bullet slot.
    Player.Gauge[SlotItem1] = 100;
    PlayerFrame({KeyX}); // X alone: the normal slot fires, both slots move the bullet
    ASSERT_EQ(PlayerShotsOfType(ProjectileBullet), 1);
    EXPECT_EQ(FirstPlayerShot(ProjectileBullet)->Slot, SlotNormal);
    const double x0 = FirstPlayerShot(ProjectileBullet)->X;
    PlayerFrames(5);
    // 5 frames × 2 moves × speed 6 = 60.
    EXPECT_DOUBLE_EQ(FirstPlayerShot(ProjectileBullet)->X - x0, 60);
}

// The second press comes 10 frames after the first. In the direct scheme it is refused while the
// first slow bullet still flies. In the shooter scheme both are kept.
TEST(AttackShots, TheSlowBulletFliesAloneButTwoInTheShooterScheme) {
    for (int mode : {ActionModeDirect, ActionModeShooter}) {
        SetUpAttackStage(FlatStage, ActionSlowBullet, mode);
        PlaceAttacker(100, FloorY);
        PlayerFrame({KeyX});
        PlayerFrames(9);
        PlayerFrame({KeyX});
        EXPECT_EQ(PlayerShotsOfType(ProjectileBullet), mode == ActionModeShooter ? 2 : 1) << mode;
    }
}

TEST(AttackShots, ABulletNeedsEightFramesSinceTheLastOne) {
    SetUpAttackStage(FlatStage, ActionBullet, ActionModeDirect);
    PlaceAttacker(100, FloorY);
    PlayerFrame({KeyX});
    PlayerFrames(6);
    // At 7 frames the press is ignored, while at 9 frames a second bullet appears. Together they
    // pin the wait at eight frames.
    PlayerFrame({KeyX}); // 7 frames after the first
    EXPECT_EQ(PlayerShotsOfType(ProjectileBullet), 1);
    PlayerFrame();
    PlayerFrame({KeyX}); // 9 frames after
    EXPECT_EQ(PlayerShotsOfType(ProjectileBullet), 2);
}

// The consumption is raised to 10 so that a wrongful charge would show in the gauge.
TEST(AttackShots, AFullShotTableDropsTheShotAndChargesNothing) {
    SetUpAttackStage(FlatStage, ActionBullet, ActionModeDirect);
    Characters[0].GaugeConsumption[SlotNormal] = 10;
    PlaceAttacker(100, FloorY);
    // Every entry becomes an active needle at the player's spot, so no entry is left for the
    // bullet.
    for (CPlayer::CFireball& s : Player.Shots) {
        s.Active = 1;
        s.Hp = ProjectileNeedle;
        s.X = 100;
        s.Y = FloorY - 32;
    }
    PlayerFrame({KeyX});
    EXPECT_EQ(PlayerShotsOfType(ProjectileBullet), 0);
    EXPECT_EQ(Player.Gauge[SlotNormal], 100);
    // Nothing was paid and the slot's action never started.
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
}

// A fireball that touches a body lying beaten ends there: a stomped body hears the hit, unhurt; a
// stunned reviving kind is refused; a body knocked off is not touched at all.
TEST(AttackShots, AFireballOnABodyEndsWithTheSoundOfItsKind) {
    // Ends, Hit and Refused are the three outcomes each row expects: whether the fireball left the
    // table, whether its kind's hit sound started again, and whether the refusal sound started
    // again.
    const struct {
        const char* Name;
        int Action;
        int Kind;
        int DeathMode;
        int HitSound;
        bool Ends;
        bool Hit;
        bool Refused;
    } cases[] = {
        {.Name = "fireball 1, stomped walker",
         .Action = ActionFireball1,
         .Kind = EnemyKindWalker,
         .DeathMode = 12,
         .HitSound = SeFireball1hit,
         .Ends = true,
         .Hit = true,
         .Refused = false},
        {.Name = "fireball 2, stomped walker",
         .Action = ActionFireball2,
         .Kind = EnemyKindWalker,
         .DeathMode = 12,
         .HitSound = SeFireball2hit,
         .Ends = true,
         .Hit = true,
         .Refused = false},
        {.Name = "fireball 1, stunned puncher",
         .Action = ActionFireball1,
         .Kind = EnemyKindPuncher,
         .DeathMode = 12,
         .HitSound = SeFireball1hit,
         .Ends = true,
         .Hit = false,
         .Refused = true},
        {.Name = "fireball 1, knocked-off walker",
         .Action = ActionFireball1,
         .Kind = EnemyKindWalker,
         .DeathMode = DeathKnockedOff,
         .HitSound = SeFireball1hit,
         .Ends = false,
         .Hit = false,
         .Refused = false},
    };
    for (const auto& c : cases) {
        SetUpAttackStage(FlatStage, c.Action, ActionModeDirect);
        PlaceAttacker(300, FloorY);
        const int target = PlaceTarget(c.Kind, 300 + 24, FloorY - 32, 5);
        ASSERT_GE(target, 0) << c.Name;
        // The target is made a beaten body lying in the row's death mode before anything is fired.
        Enemies[target].Alive = 0;
        Enemies[target].DeathMode = c.DeathMode;
        // These two watch their sounds across the frames below. The Loaded check stops the row if
        // either sound is absent, since their StartedAgain results would then say nothing.
        const LoopingEffect hit(c.HitSound);
        const LoopingEffect refused(SeDangunnohit);
        ASSERT_TRUE(hit.Loaded() && refused.Loaded()) << c.Name;
        PlayerFrame({KeyX});
        PlayerFrames(40);
        // Type -1 counts every active entry, so 0 means the fireball is gone and nothing took its
        // place.
        EXPECT_EQ(PlayerShotsOfType(-1) == 0, c.Ends) << c.Name;
        EXPECT_EQ(hit.StartedAgain(), c.Hit) << c.Name;
        EXPECT_EQ(refused.StartedAgain(), c.Refused) << c.Name;
        // No row hurts the body: it keeps the 5 hit points it was placed with.
        EXPECT_EQ(Enemies[target].Hp, 5) << c.Name;
    }
}

TEST(AttackShots, FireballOneBouncesAlongTheFloorInArcsFortyHigh) {
    SetUpAttackStage(FlatStage, ActionFireball1, ActionModeDirect);
    PlaceAttacker(100, FloorY);
    PlayerFrame({KeyX});
    const CPlayer::CFireball* s = FirstPlayerShot(ProjectileFireball1);
    ASSERT_NE(s, nullptr);
    const double startY = s->Y;
    double top = startY;
    int landings = 0;
    // The loop stops after 90 frames, or once the fireball has left the table. s keeps pointing at
    // the same entry throughout.
    for (int f = 0; f < 90 && FirstPlayerShot(ProjectileFireball1); ++f) {
        const int age = s->Age;
        PlayerFrame();
        // A landing is counted when the shot is still active but its Age has dropped, meaning a
        // bounce restarted its age.
        if (s->Active && s->Age < age) ++landings;
        top = std::min(top, s->Y);
    }
    EXPECT_GE(landings, 2);
    // The highest point is measured from FloorY - 32, and 40 pixels is allowed to be off by 4.
    EXPECT_NEAR(FloorY - 32 - top, 40, 4); // its box stands 8 pixels into its cell
}

TEST(AttackShots, FireballTwoBouncesOnItsLineOverAGap) {
    // clang-format off
    SetUpAttackStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "#########.....................",
        "..............................",
        "..............................",
    }, ActionFireball2, ActionModeDirect);
    // clang-format on
    PlaceAttacker(150, 5 * 32);
    PlayerFrame({KeyX});
    CPlayer::CFireball* s = FirstPlayerShot(ProjectileFireball2);
    ASSERT_NE(s, nullptr);
    // WorkD[0], as set at firing, is taken as the line the fireball bounces on. The shot must
    // never sink 8 or more below it.
    const double line = s->WorkD[0];
    double lowest = s->Y;
    bool overTheGap = false;
    for (int f = 0; f < 70 && s->Active; ++f) {
        PlayerFrame();
        if (!s->Active) break;
        lowest = std::max(lowest, s->Y);
        // Past x 320 the fireball is clearly beyond the ledge's end, over the gap.
        if (s->X > 10 * 32) overTheGap = true;
    }
    EXPECT_TRUE(overTheGap);
    EXPECT_LT(lowest - line, 8); // never falls into the gap
}

TEST(AttackShots, EachFireballTwoDirectionKeepsItsOwnTwoShots) {
    SetUpAttackStage(FlatStage, ActionFireball2, ActionModeDirect);
    // The item slot holds the backward fireball. Holding DOWN while pressing X fires it instead of
    // the normal slot.
    Characters[0].EquipedItem1 = ActionFireball2Back;
    PlaceAttacker(400, FloorY);
    Player.Gear[GearItem1] = GearOwned;
    Player.Gauge[SlotItem1] = 100;
    // Three forward presses with a blank frame between them. Only two forward shots may stay.
    for (int i = 0; i < 3; ++i) {
        PlayerFrame({KeyX});
        PlayerFrame();
    }
    // DOWN is held alone for one frame first, then with X on alternate frames.
    PlayerFrame({KeyArrowDown});
    for (int i = 0; i < 3; ++i) {
        PlayerFrame({KeyArrowDown, KeyX});
        PlayerFrame({KeyArrowDown});
    }
    int forward = 0;
    int backward = 0;
    for (const CPlayer::CFireball& s : Player.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileFireball2) continue;
        // Work[0] of 0 marks a forward shot, which must be ahead of x 400. Any other value marks a
        // backward one, which must be behind.
        if (s.Work[0] == 0) {
            ++forward;
            EXPECT_GT(s.X, 400);
        } else {
            ++backward;
            EXPECT_LT(s.X, 400);
        }
    }
    EXPECT_EQ(forward, 2);
    EXPECT_EQ(backward, 2);
}

TEST(AttackShots, TheTailStrikesEachEnemyOncePerSwipe) {
    SetUpAttackStage(FlatStage, ActionTail, ActionModeDirect);
    PlaceAttacker(300, FloorY);
    // The walker stands 44 ahead of the player. Its hit points are set to 50 only after its first
    // frame, which would otherwise replace them.
    const int target = PlaceTarget(EnemyKindWalker, 300 + 44, FloorY - 32, 1);
    EnemyStepFrame(); // its body and hit points come with its first frame
    CEnemy& e = Enemies[target];
    e.Hp = 50;
    EnemyStageFrame({KeyX});
    // The press frame plus 10 more frames is the wind-up, and the strike lands on the next frame.
    for (int i = 0; i < 10; ++i) EnemyStageFrame();
    EXPECT_EQ(e.Hp, 50); // the strike comes after the wind-up
    const double before = e.X;
    EnemyStageFrame();
    // The tail's default of 20 is taken: 50 - 20 = 30.
    EXPECT_EQ(e.Hp, 30);
    EXPECT_GE(e.X, before + 9); // pushed 10 pixels away (its own step may still take one back)
    EnemyStageFrames(40);
    // Forty more frames bring no second loss, and the slot is idle again, so one swipe hits an
    // enemy only once.
    EXPECT_EQ(e.Hp, 30);
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
}

struct KillCase {
    const char* Name;
    int Kind;
    int Distance; // from the player to the walker's cell
};

TEST(AttackShots, EachKindShootsDownAWalkerInFront) {
    const KillCase cases[] = {
        {.Name = "bullet", .Kind = ActionBullet, .Distance = 160},
        {.Name = "through bullet", .Kind = ActionBulletThrough, .Distance = 160},
        {.Name = "slow bullet", .Kind = ActionSlowBullet, .Distance = 160},
        {.Name = "slow through bullet", .Kind = ActionSlowBulletThrough, .Distance = 160},
        {.Name = "fireball 1", .Kind = ActionFireball1, .Distance = 160},
        {.Name = "fireball 2", .Kind = ActionFireball2, .Distance = 160},
        {.Name = "fireball 2 backward", .Kind = ActionFireball2Back, .Distance = -160},
        {.Name = "tail", .Kind = ActionTail, .Distance = 96},
    };
    for (const KillCase& c : cases) {
        SetUpAttackStage(FlatStage, c.Kind, ActionModeDirect);
        PlaceAttacker(320, FloorY, 1);
        // Bullets and fireballs give (320 + 160) / 32 = column 15. The backward fireball gives
        // (320 - 160) / 32 = column 5. The tail gives (320 + 96) / 32 = column 13.
        const int col = (320 + c.Distance) / 32;
        // The walker is spawned in row 6.
        const int target = SpawnTestEnemy(EnemyKindWalker, 6, col);
        ASSERT_GE(target, 0) << c.Name;
        if (c.Distance < 0) Enemies[target].Dir = 1; // walks toward the player's back
        // X is pressed every 12 frames, which clears the bullet's eight-frame wait. The loop runs
        // for up to 240 frames and stops as soon as the walker dies.
        for (int f = 0; f < 240 && Enemies[target].Alive; ++f) {
            if (f % 12 == 0)
                EnemyStageFrame({KeyX});
            else
                EnemyStageFrame();
        }
        EXPECT_EQ(Enemies[target].Alive, 0) << c.Name;
        EXPECT_EQ(Enemies[target].DeathMode, -1) << c.Name; // knocked off
        // Every kind must end with the same score of 100 and the player's hit points at 3.
        EXPECT_EQ(GameState.Score, 100) << c.Name;
        EXPECT_EQ(Player.Hp, 3) << c.Name;
    }
}
