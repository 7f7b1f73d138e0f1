// The volley shooters on small stages: when each fires first and how many shots a volley holds,
// bubbles that live only in water, the suction pull on a player standing still, the fire ring
// round the place of its cast, the sway shooter's alternating sway, and the shooting pipe plant
// that stays in its pipe while the player stands at its mouth.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "player_fixture.h"

#include "data/game_state.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "enemies/volley_shots.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cells.h"

#include <cmath>

namespace {

constexpr int Floor = 7 * 32;

} // namespace

// The age of the first volley and its size, with the player standing in range.
TEST(VolleyShooters, FirstVolleyWhenAndHowMany) {
    struct Case {
        const char* what;
        int kind;
        int row;
        double playerX;
        int shot;
        int age;
        int count;
    };
    const Case cases[] = {
        {.what = "radial shooter",
         .kind = EnemyKindRadialShooter,
         .row = 6,
         .playerX = 120,
         .shot = ShotKindBubble,
         .age = 1,
         .count = 8},
        {.what = "suction enemy",
         .kind = EnemyKindSuction,
         .row = 6,
         .playerX = 120,
         .shot = ShotKindCharged,
         .age = 1,
         .count = 4},
        {.what = "sway shooter",
         .kind = EnemyKindSwayShooter,
         .row = 6,
         .playerX = 120,
         .shot = ShotKindRadial,
         .age = 180,
         .count = 8},
        {.what = "fire-ring caster",
         .kind = EnemyKindFireRingCaster,
         .row = 6,
         .playerX = 120,
         .shot = ShotKindOrbitingFire,
         .age = 1,
         .count = 8},
        {.what = "aimed burst",
         .kind = EnemyKindAimedBurst,
         .row = 6,
         .playerX = 120,
         .shot = ShotKindStraight,
         .age = 1,
         .count = 1},
        {.what = "shooting pipe plant",
         .kind = EnemyKindShootingPipePlant,
         .row = 4,
         .playerX = 120,
         .shot = ShotKindSpinning,
         .age = 80,
         .count = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFloor();
        PlaceFixturePlayer(c.playerX, Floor);
        const int slot = SpawnTestEnemy(c.kind, c.row, 10);
        ASSERT_GE(slot, 0);
        const CEnemy& e = Enemies[slot];
        int age = -1;
        for (int f = 0; f < 300 && age < 0; ++f) {
            UpdateEnemies();
            // The suction enemy's eye is there from its first frame; the volley adds three.
            if (ShotsOfKind(c.shot) >= (c.kind == EnemyKindSuction ? 2 : 1)) {
                age = e.Age - 1;
                EXPECT_EQ(ShotsOfKind(c.shot), c.count);
            }
            GameState.FrameCount++;
        }
        EXPECT_EQ(age, c.age);
    }
}

// Each attack starts with the player exactly at either end of its reach and not a pixel beyond.
// The offsets are from where the enemy stands when it looks (the floater drifts before it looks);
// the enemies stand low on a tall stage, where adding whole pixels to the floater's height is
// exact. The player is invincible so that the suction does not pull it out of place.
TEST(VolleyShooters, EachAttackReachesTheEndsOfItsRange) {
    struct Case {
        int kind;
        double dx;
        double dy;
        bool fires;
    };
    const Case cases[] = {
        {EnemyKindAimedBurst, 32, 0, true},        {EnemyKindAimedBurst, 31, 0, false},
        {EnemyKindAimedBurst, -360, 0, true},      {EnemyKindAimedBurst, -361, 0, false},
        {EnemyKindAimedBurst, 100, 280, true},     {EnemyKindAimedBurst, 100, 281, false},
        {EnemyKindAimedBurst, 100, -280, true},    {EnemyKindAimedBurst, 100, -281, false},
        {EnemyKindSuction, -32, 0, true},          {EnemyKindSuction, -31, 0, false},
        {EnemyKindSuction, 240, 0, true},          {EnemyKindSuction, 241, 0, false},
        {EnemyKindFireRingCaster, 40, 0, true},    {EnemyKindFireRingCaster, 39, 0, false},
        {EnemyKindFireRingCaster, -480, 0, true},  {EnemyKindFireRingCaster, -481, 0, false},
        {EnemyKindGroundPounder, -32, 0, true},    {EnemyKindGroundPounder, -31, 0, false},
        {EnemyKindGroundPounder, 240, 0, true},    {EnemyKindGroundPounder, 241, 0, false},
        {EnemyKindGroundPounder, 100, 280, true},  {EnemyKindGroundPounder, 100, 281, false},
        {EnemyKindGroundPounder, 100, -280, true}, {EnemyKindGroundPounder, 100, -281, false},
        {EnemyKindTetherFloater, 400, 300, true},  {EnemyKindTetherFloater, 400, 301, false},
        {EnemyKindTetherFloater, 400, -300, true}, {EnemyKindTetherFloater, 400, -301, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.dx << ", " << c.dy);
        SetUpEnemyStage({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                         "##############################"});
        PlaceFixturePlayer(5000, Floor); // out of every reach until placed
        Player.Invincible = 1;
        const int slot = SpawnTestEnemy(c.kind, 16, 10);
        ASSERT_GE(slot, 0);
        CEnemy& e = Enemies[slot];
        UpdateEnemies(); // its first frame, from which on it may attack
        // Where it stands when it looks: its next frame run once and taken back.
        const CEnemy before = e;
        UpdateEnemies();
        const CEnemy looked = e;
        e = before;
        Player.X = looked.X + c.dx;
        Player.Y = looked.Y + c.dy;
        ASSERT_EQ(Player.X - looked.X, c.dx);
        ASSERT_EQ(Player.Y - looked.Y, c.dy);
        UpdateEnemies();
        EXPECT_EQ(e.AttackTime != 0, c.fires); // an attack keeps the age it began at
    }
}

// Out of the water a bubble pops at once, unless its centre lies in an item cell; one far above
// the top of the stage pops without reading outside the map.
TEST(VolleyShooters, ABubbleLivesOnlyInWaterOrAnItemCell) {
    SetUpEnemyStage({
        "..........",
        "..........",
        "~~~~~~~~~~",
        "~~~~~~~~~~",
        "~~~~~~~~~~",
        "##########",
    });
    // Rising, it pops in the frame its top leaves the water.
    const int rising = MakeBubble(4 * 32 + 16, 4 * 32 + 16, -1.5707965);
    ASSERT_GE(rising, 0);
    const CMovableObject& b = EnemyShots[rising];
    int frames = 0;
    double lastY = b.Y;
    while (b.Active && frames < 200) {
        lastY = b.Y;
        UpdateEnemyShots();
        ++frames;
    }
    EXPECT_GE(lastY - 14, 2 * 32);
    EXPECT_LT(lastY - 1 - 14, 2 * 32);

    // Drifting right through a row of item cells out of the water, it pops as its centre leaves them.
    for (int col = 2; col <= 6; ++col) SetCell(0, col, CellItem);
    const int drifting = MakeBubble(3 * 32 + 16, 16, 0);
    ASSERT_GE(drifting, 0);
    const CMovableObject& d = EnemyShots[drifting];
    double lastX = d.X;
    frames = 0;
    while (d.Active && frames < 400) {
        lastX = d.X;
        UpdateEnemyShots();
        ++frames;
    }
    EXPECT_LT(lastX, 7 * 32);
    EXPECT_GE(lastX + 1, 7 * 32);

    // Far above the stage.
    const int high = MakeBubble(40, -300, -1.5707965);
    UpdateEnemyShots();
    EXPECT_EQ(EnemyShots[high].Active, 0);
}

// A player standing still beside the suction enemy is drawn toward it: 1.5 px a frame sideways
// or down, 3 px a frame up, never through a wall, and not at all while climbing, in a pipe or
// invincible.
TEST(VolleyShooters, TheSuctionPullsAStandingPlayer) {
    struct Case {
        const char* what;
        double playerX;
        int playerBottom;
        double dx;
        double dy;
        int climbing = 0;
        int invincible = 0;
        int pipe = 0;
    };
    // The enemy hangs at x 320 over a gap in the ledge of row 3. A move is never less than half a
    // pixel, so the slightest sideways pull moves that much.
    const Case cases[] = {
        {.what = "level, from the left", .playerX = 120, .playerBottom = 96, .dx = 1.5, .dy = 0},
        {.what = "level, from the right", .playerX = 520, .playerBottom = 96, .dx = -1.5, .dy = 0},
        {.what = "far below, nearly under it", .playerX = 319, .playerBottom = Floor, .dx = 0.5, .dy = -3},
        {.what = "climbing", .playerX = 120, .playerBottom = 96, .dx = 0, .dy = 0, .climbing = 1},
        {.what = "invincible", .playerX = 120, .playerBottom = 96, .dx = 0, .dy = 0, .invincible = 1},
        {.what = "in a pipe", .playerX = 120, .playerBottom = 96, .dx = 0, .dy = 0, .pipe = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpEnemyStage({
            "..............................",
            "..............................",
            "..............................",
            "##########.....###############",
            "..............................",
            "..............................",
            "..............................",
            "##############################",
        });
        const int slot = SpawnTestEnemy(EnemyKindSuction, 2, 10);
        ASSERT_GE(slot, 0);
        PlaceFixturePlayer(c.playerX, c.playerBottom);
        // Exactly level: no pull up or down.
        if (c.playerBottom == 96) Enemies[slot].Y = Player.Y;
        Player.Climbing = c.climbing;
        Player.Invincible = c.invincible;
        Player.PipeState = c.pipe;
        UpdateEnemies();
        const double x = Player.X, y = Player.Y;
        UpdateEnemies();
        EXPECT_NEAR(Player.X - x, c.dx, 0.01);
        EXPECT_NEAR(Player.Y - y, c.dy, 0.01);
    }
    // Pulled right along a ledge, the player stops at the wall at its end.
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..........#...................",
        "##############################",
    });
    const int slot = SpawnTestEnemy(EnemyKindSuction, 2, 14);
    ASSERT_GE(slot, 0);
    PlaceFixturePlayer(200, 96);
    Enemies[slot].Y = Player.Y;
    for (int f = 0; f < 200; ++f) UpdateEnemies();
    EXPECT_LE(Player.X + Player.HitOffset[HitRight], 10 * 32);
    EXPECT_GT(Player.X + Player.HitOffset[HitRight], 10 * 32 - 2);
}

// The fire ring widens from 32 to 112 px and back round the place where its caster stood at the
// cast, wherever the caster goes; when the caster is knocked off or its slot holds another enemy
// the ring goes out.
TEST(VolleyShooters, TheFireRingCirclesThePlaceOfItsCast) {
    for (int ending = 0; ending < 2; ++ending) {
        SCOPED_TRACE(ending);
        OpenFloor();
        PlaceFixturePlayer(120, Floor);
        const int slot = SpawnTestEnemy(EnemyKindFireRingCaster, 6, 10);
        ASSERT_GE(slot, 0);
        EnemyStepFrames(2);
        ASSERT_EQ(ShotsOfKind(ShotKindOrbitingFire), 8);
        int fire = -1;
        for (int i = 0; i < EnemyShotPoolSize && fire < 0; ++i)
            if (EnemyShots[i].Active && EnemyShots[i].Kind == ShotKindOrbitingFire) fire = i;
        const double cx = EnemyShots[fire].AuxX + 16, cy = EnemyShots[fire].AuxY + 16;
        Enemies[slot].X += 100; // the caster wanders off; the ring stays
        PlaceFixturePlayer(2000, Floor);
        int widest = 0;
        for (int f = 0; f < 300; ++f) {
            EnemyStepFrame();
            const CMovableObject& s = EnemyShots[fire];
            widest = std::max(widest, static_cast<int>(std::lround(std::hypot(s.X - cx, s.Y - cy))));
        }
        EXPECT_EQ(widest, 112);
        EXPECT_EQ(ShotsOfKind(ShotKindOrbitingFire), 8);
        if (ending == 0) {
            KnockOffEnemy(Enemies[slot]);
        } else {
            FreeEnemy(slot);
            ASSERT_EQ(SpawnTestEnemy(EnemyKindWalker, 6, 3), slot);
        }
        UpdateEnemyShots();
        EXPECT_EQ(ShotsOfKind(ShotKindOrbitingFire), 0);
    }
}

// The sway shooter sways one way, fires three rings standing, then sways the other way.
TEST(VolleyShooters, TheSwayShooterTurnsItsSwayAfterThreeRings) {
    OpenFloor();
    PlaceFixturePlayer(120, Floor);
    const int slot = SpawnTestEnemy(EnemyKindSwayShooter, 4, 10);
    ASSERT_GE(slot, 0);
    const CEnemy& e = Enemies[slot];
    int rings = 0;
    double start = 0;
    for (int f = 0; f <= 380; ++f) {
        const int before = ShotsOfKind(ShotKindRadial);
        UpdateEnemies();
        if (f == 0) start = e.X;
        if (f == 90) {
            EXPECT_LT(e.X, start - 10); // the first sway goes left
        }
        if (ShotsOfKind(ShotKindRadial) > before) ++rings;
        for (int i = 0; i < EnemyShotPoolSize; ++i) FreeEnemyShot(i);
        GameState.FrameCount++;
    }
    EXPECT_EQ(rings, 3);
    const double x = e.X;
    EnemyStepFrames(90);
    EXPECT_GT(e.X, x + 10); // and the next one right
}

// The shooting plant keeps to its pipe while the player stands right at its mouth.
TEST(VolleyShooters, ThePipePlantStaysDownWhileThePlayerStandsAtItsMouth) {
    for (bool atMouth : {false, true}) {
        SCOPED_TRACE(atMouth);
        OpenFloor();
        const int slot = SpawnTestEnemy(EnemyKindShootingPipePlant, 3, 10);
        ASSERT_GE(slot, 0);
        PlaceFixturePlayer(atMouth ? 10 * 32 + 20 : 100, Floor);
        double highest = 1e9;
        for (int f = 0; f < 256; ++f) {
            UpdateEnemies();
            highest = std::min(highest, Enemies[slot].Y);
            GameState.FrameCount++;
        }
        EXPECT_EQ(highest, atMouth ? 5 * 32 : 3 * 32);
    }
}
