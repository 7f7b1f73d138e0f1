// The cannon's missiles and the enemy launcher's thrown walkers: when they fire, which way, the
// limits on what they have in the air, and a full enemy pool.
#include <gtest/gtest.h>

#include "stage_fixture.h"

#include "data/game_state.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cell_handlers.h"

#include <algorithm>
#include <string>

namespace {

constexpr int GunRow = 8; // the cannon stands in rows 8 and 9 on the ground of row 10
constexpr int GunCol = 15;

std::string Ground() {
    return Repeat("10", 30);
}

// A cannon ("-5") or a launcher ("JA") at (8, 15) on a flat stage, the player far left.
void PlayGunStage(const char* code) {
    PlayStageText(StageText({"", "", "", "", "", "", "", "", Put("", GunCol, code), "PL", Ground()}));
}

int CountKind(int kind) {
    int n = 0;
    for (const CEnemy& e : Enemies)
        if (e.Active && e.Kind == kind) ++n;
    return n;
}

CEnemy* FirstOfKind(int kind) {
    for (CEnemy& e : Enemies)
        if (e.Active && e.Kind == kind) return &e;
    return nullptr;
}

// Every enemy slot taken by a walker far away; slot `free` (if any) left free with marked fields.
void FillEnemyPool(int free = -1) {
    for (int i = 0; i < EnemyPoolSize; ++i) {
        if (i == free) continue;
        InitEnemy(i, -1, -1, EnemyKindWalker);
        Enemies[i].X = 5000;
    }
    if (free >= 0) {
        Enemies[free].Active = 0;
        Enemies[free].State = 7;
        Enemies[free].Dir = 7;
        Enemies[free].HopDir = 7;
        Enemies[free].X = -7;
    }
}

void ExpectSlotUntouched(int slot) {
    EXPECT_EQ(Enemies[slot].Active, 0);
    EXPECT_EQ(Enemies[slot].State, 7);
    EXPECT_EQ(Enemies[slot].Dir, 7);
    EXPECT_EQ(Enemies[slot].HopDir, 7);
    EXPECT_EQ(Enemies[slot].X, -7);
}

} // namespace

TEST(Cannons, TheCannonFiresAMissileTowardThePlayerEvery90FramesWithinRange) {
    struct Case {
        const char* name;
        double dx; // the player's x from the cannon's
        int frame;
        bool fires;
        int dir;
    };
    const Case cases[] = {
        {.name = "left of it", .dx = -100, .frame = 900, .fires = true, .dir = 0},
        {.name = "right of it", .dx = 100, .frame = 900, .fires = true, .dir = 1},
        {.name = "not on the beat", .dx = -100, .frame = 901, .fires = false, .dir = 0},
        {.name = "too near", .dx = 32, .frame = 900, .fires = false, .dir = 0},
        {.name = "too far", .dx = -480, .frame = 900, .fires = false, .dir = 0},
        {.name = "just in reach", .dx = 479, .frame = 900, .fires = true, .dir = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayGunStage("-5");
        Player.X = GunCol * 32 + c.dx;
        GameState.FrameCount = c.frame;
        CannonCell(GunRow, GunCol);
        const CEnemy* m = FirstOfKind(EnemyKindMissile);
        ASSERT_EQ(m != nullptr, c.fires);
        if (!m) continue;
        EXPECT_EQ(m->X, GunCol * 32);
        EXPECT_EQ(m->Y, GunRow * 32);
        EXPECT_EQ(m->State, 1);
        EXPECT_EQ(m->Dir, c.dir);
    }
}

TEST(Cannons, ACannonHasOneMissileAtATimeAndAFullPoolStopsIt) {
    PlayGunStage("-5");
    Player.X = GunCol * 32 - 200;
    GameState.FrameCount = 90;
    CannonCell(GunRow, GunCol);
    ASSERT_EQ(CountKind(EnemyKindMissile), 1);
    // The next beat while the missile flies: nothing, and the free slot it would take is untouched.
    const int free = FindFreeEnemySlot();
    Enemies[free].State = 7;
    Enemies[free].Dir = 7;
    Enemies[free].HopDir = 7;
    Enemies[free].X = -7;
    GameState.FrameCount = 180;
    CannonCell(GunRow, GunCol);
    EXPECT_EQ(CountKind(EnemyKindMissile), 1);
    ExpectSlotUntouched(free);

    // Every slot taken: nothing is made and no enemy changes.
    PlayGunStage("-5");
    Player.X = GunCol * 32 + 200;
    FillEnemyPool();
    GameState.FrameCount = 270;
    CannonCell(GunRow, GunCol);
    EXPECT_EQ(CountKind(EnemyKindMissile), 0);
    for (const CEnemy& e : Enemies) {
        EXPECT_EQ(e.State, 0);
        EXPECT_EQ(e.Dir, 0);
    }
}

TEST(Cannons, TheCannonsMissilesFlyInPlay) {
    PlayGunStage("-5");
    Player.X = GunCol * 32 - 300;
    while (GameState.FrameCount % 90 != 0) StageFrame();
    StageFrame();
    CEnemy* m = FirstOfKind(EnemyKindMissile);
    ASSERT_NE(m, nullptr);
    const double x0 = m->X;
    StageFrames(10);
    EXPECT_LT(m->X, x0) << "toward the player on the left";
}

TEST(Cannons, TheLauncherThrowsAWalkerInAnArcThatLandsOnTheGround) {
    PlayGunStage("JA");
    Player.X = GunCol * 32 + 200;
    Player.Y = 9 * 32;
    while (GameState.FrameCount % 120 != 0) StageFrame();
    StageFrame();
    CEnemy* w = FirstOfKind(EnemyKindWalker);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->HomeCol, -GunCol);
    EXPECT_EQ(w->HopDir, 1) << "in flight";
    EXPECT_EQ(w->Dir, 1) << "toward the player on the right";
    const double x0 = w->X;
    const double y0 = w->Y;
    double top = y0;
    for (int i = 0; i < 200 && w->HopDir == 1; ++i) {
        StageFrame();
        top = std::min(top, w->Y);
    }
    EXPECT_EQ(w->HopDir, 0) << "landed";
    // A 64-pixel throw, less what the whole-pixel steps of the move lose.
    EXPECT_LT(top, y0 - 40);
    EXPECT_GT(top, y0 - 70);
    EXPECT_GT(w->X, x0);
    EXPECT_EQ(w->HitRect().bottom, 10 * 32) << "standing on the ground";
}

TEST(Cannons, TheLauncherKeepsAtMostThreeInTheAirAndAFullPoolStopsIt) {
    struct Case {
        const char* name;
        int inFlight;
        bool throws;
    };
    const Case cases[] = {
        {.name = "two in the air", .inFlight = 2, .throws = true},
        {.name = "three in the air", .inFlight = 3, .throws = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayGunStage("JA");
        Player.X = GunCol * 32 - 200;
        Player.Y = 9 * 32;
        for (int i = 0; i < c.inFlight; ++i) {
            InitEnemy(i, GunRow, -GunCol, EnemyKindWalker);
            Enemies[i].X = GunCol * 32;
            Enemies[i].Y = 32; // high above the ground, still rising
            Enemies[i].HopDir = 1;
        }
        GameState.FrameCount = 240;
        EnemyLauncherCell(GunRow, GunCol, EnemyKindWalker);
        EXPECT_EQ(CountKind(EnemyKindWalker), c.inFlight + (c.throws ? 1 : 0));
        if (c.throws) {
            const CEnemy& w = Enemies[c.inFlight];
            EXPECT_EQ(w.X, GunCol * 32 + 16);
            EXPECT_EQ(w.Y, GunRow * 32);
            EXPECT_EQ(w.HopDir, 1);
            EXPECT_EQ(w.Dir, 0);
        }
    }

    // A full pool: nothing thrown, no enemy changed.
    PlayGunStage("JA");
    Player.X = GunCol * 32 - 200;
    Player.Y = 9 * 32;
    FillEnemyPool();
    GameState.FrameCount = 240;
    EnemyLauncherCell(GunRow, GunCol, EnemyKindWalker);
    for (const CEnemy& e : Enemies) {
        EXPECT_EQ(e.HopDir, 0);
        EXPECT_EQ(e.X, 5000);
    }
    // One slot free but the kind refused: the slot is left as it was.
    PlayGunStage("JA");
    Player.X = GunCol * 32 - 200;
    Player.Y = 9 * 32;
    FillEnemyPool(10);
    GameState.FrameCount = 240;
    EnemyLauncherCell(GunRow, GunCol, 9999);
    ExpectSlotUntouched(10);
}
