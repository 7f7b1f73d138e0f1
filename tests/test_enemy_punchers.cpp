// Punchers and throwers on small stages: the puncher's dash, punch and walk home, the big
// puncher's charge, both getting up after a stun or stunned anew by a landing, and flying off
// beaten when knocked off, the hammer thrower's three hammers and its hops, and the tornado
// thrower's tornadoes and swoop, including swoops with little or no room on the screen.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "player_fixture.h"

#include "data/game_state.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A puncher of either size standing on the open floor, past its first frames, the player far away.
CEnemy& PuncherOnFloor(int kind) {
    OpenFloor();
    PlayerFarAway();
    CEnemy& e = Enemies[SpawnTestEnemy(kind, kind == EnemyKindBigPuncher ? 5 : 6, 20)];
    EnemyStepFrames(3);
    return e;
}

// Taller than the screen, for the tornado thrower's swoops.
void TallOpenFloor() {
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "##############################",
    });
}

} // namespace

TEST(Punchers, APuncherDashesPunchesAndWalksBackToWhereItStarted) {
    OpenFloor();
    PlayerFarAway();
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindPuncher, 6, 20)];
    EnemyStepFrames(60); // waited at the end of its beat, then walked a few steps left
    ASSERT_EQ(e.State, 0);
    const double start = e.X;
    PlayerStandsAt(start - 150);
    EnemyStepFrame();
    ASSERT_EQ(e.State, 1);
    EXPECT_EQ(e.AuxX, e.X);
    const double from = e.X;
    // It dashes 3 px a frame until the player is within 32 px.
    int dash = 0;
    while (e.Timer < 60 && dash < 70) {
        EnemyStepFrame();
        ++dash;
    }
    EXPECT_LE(std::abs(Player.X - e.X), 32);
    EXPECT_EQ(from - e.X, 3.0 * dash);
    // Then punches: the fist on its left, and the player standing there is hurt.
    EnemyStepFrame();
    EXPECT_EQ(e.CellCount, 2);
    EXPECT_EQ(e.SpriteCells[0].Image, 58);
    EXPECT_EQ(e.SpriteCells[0].X, e.X - 32);
    EXPECT_EQ(Player.Hp, 2);
    const double punchX = e.X;
    PlayerFarAway();
    while (e.Timer < 90) EnemyStepFrame();
    EXPECT_EQ(e.X, punchX);
    // And walks home at 2 px a frame to the exact x it started from.
    int back = 0;
    while (e.State == 1 && back < 200) {
        EnemyStepFrame();
        ++back;
    }
    EXPECT_EQ(e.X, from);
    EXPECT_GE(back, static_cast<int>((from - punchX) / 2));
}

TEST(Punchers, TheFistReachesFromTheBodysEdgeOrFromInsideIt) {
    struct Case {
        const char* what;
        double playerDX; // the player's near edge (right facing left, left facing right) from X
        bool right;
        bool hurt;
    };
    // Out of the body's reach in every case: only the fist can hurt.
    const Case cases[] = {
        {.what = "left, inside the fist's far end", .playerDX = -14, .right = false, .hurt = true},
        {.what = "left, short of the fist", .playerDX = -30, .right = false, .hurt = false},
        {.what = "right, inside the fist's far end", .playerDX = 45, .right = true, .hurt = true},
        {.what = "right, beyond the fist", .playerDX = 52, .right = true, .hurt = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFloor();
        PlayerFarAway();
        CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindPuncher, 6, 20)];
        EnemyStepFrame();
        e.State = 1;
        e.Timer = 60;
        e.Dir = c.right ? 1 : 0;
        e.AuxX = e.X;
        PlayerStandsAt(0);
        if (c.right)
            Player.X = e.X + c.playerDX - Player.HitOffset[HitLeft];
        else
            Player.X = e.X + c.playerDX - Player.HitOffset[HitRight];
        const int before = Player.Hp;
        EnemyStepFrame();
        EXPECT_EQ(Player.Hp < before, c.hurt);
    }
}

TEST(Punchers, StunnedPunchersGetUpAgainWithFewerHitPoints) {
    struct Case {
        const char* what;
        int kind;
        int revivesAt;
        int hp;
        bool shakesSideways;
        int beatenImage;
    };
    const Case cases[] = {
        {.what = "puncher",
         .kind = EnemyKindPuncher,
         .revivesAt = 300,
         .hp = 7,
         .shakesSideways = true,
         .beatenImage = 57},
        {.what = "big puncher",
         .kind = EnemyKindBigPuncher,
         .revivesAt = 200,
         .hp = 10,
         .shakesSideways = false,
         .beatenImage = 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEnemy& e = PuncherOnFloor(c.kind);
        e.Alive = 0;
        e.DeathMode = e.Age;
        const int score = GameState.Score;
        const double x = e.X, y = e.Y;
        EnemyStepFrames(c.revivesAt - 70);
        EXPECT_EQ(e.X, x);
        EXPECT_EQ(e.Y, y);
        double moved = 0;
        for (int f = 0; f < 70; ++f) {
            EnemyStepFrame();
            moved = std::max(moved, c.shakesSideways ? std::abs(e.X - x) : std::abs(e.Y - y));
        }
        EXPECT_EQ(moved, 2.0);
        EXPECT_EQ(e.Alive, 0);
        EXPECT_EQ(e.SpriteCells[0].Image, c.beatenImage);
        EnemyStepFrame();
        EXPECT_EQ(e.Alive, 1);
        EXPECT_EQ(e.Hp, c.hp);
        EXPECT_EQ(e.SpriteCells[0].Image, c.beatenImage); // getting up
        EnemyStepFrame();
        EXPECT_NE(e.SpriteCells[0].Image, c.beatenImage);
        EXPECT_EQ(GameState.Score, score);
    }
}

TEST(Punchers, ALandingOnAStunnedPuncherStunsItAnew) {
    struct Case {
        const char* what;
        int kind;
        int revivesAt;
    };
    const Case cases[] = {
        {.what = "puncher", .kind = EnemyKindPuncher, .revivesAt = 300},
        {.what = "big puncher", .kind = EnemyKindBigPuncher, .revivesAt = 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEnemy& e = PuncherOnFloor(c.kind);
        e.Alive = 0;
        e.DeathMode = e.Age;
        EnemyStepFrames(c.revivesAt - 100);
        // Walking into the stunned body neither hurts the player nor wakes it.
        PlayerStandsAt(e.X);
        EnemyStepFrame();
        EXPECT_EQ(Player.Hp, 3);
        PlayerLandsOn(e);
        const int landedAt = e.Age;
        EnemyStepFrame();
        EXPECT_EQ(e.DeathMode, landedAt);
        EXPECT_EQ(Player.JumpTime, 1); // sprang off it
        PlayerFarAway();
        EnemyStepFrames(c.revivesAt - 1);
        EXPECT_EQ(e.Alive, 0); // its first clock ran out long ago
        EnemyStepFrame();
        EXPECT_EQ(e.Alive, 1);
    }
}

TEST(Punchers, AKnockedOffPuncherFliesOffShowingItsBeatenImage) {
    struct Case {
        const char* what;
        int kind;
        bool charging;
        int beatenImage;
    };
    const Case cases[] = {
        {.what = "puncher", .kind = EnemyKindPuncher, .charging = false, .beatenImage = 57},
        {.what = "big puncher", .kind = EnemyKindBigPuncher, .charging = false, .beatenImage = 2},
        {.what = "charging big puncher", .kind = EnemyKindBigPuncher, .charging = true, .beatenImage = 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEnemy& e = PuncherOnFloor(c.kind);
        if (c.charging) {
            e.State = 1;
            e.Timer = 10;
        }
        KnockOffEnemy(e);
        const double y = e.Y;
        for (int f = 0; f < 40; ++f) {
            EnemyStepFrame();
            ASSERT_EQ(e.CellCount, 1);
            ASSERT_EQ(e.SpriteCells[0].Image, c.beatenImage);
        }
        EXPECT_LT(e.Y, y); // on its arc
    }
}

TEST(Punchers, TheBigPuncherChargesAtMostThirtyTwoFrames) {
    OpenFloor();
    PlayerFarAway();
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindBigPuncher, 5, 25)];
    EnemyStepFrames(3);
    Player.X = e.X - 200;
    Player.Y = e.Y + 10;
    Player.Invincible = 1;
    EnemyStepFrame();
    ASSERT_EQ(e.State, 1);
    const double from = e.AuxX;
    int frames = 0;
    while (e.State == 1 && frames < 60) {
        EnemyStepFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(from - e.X, 6.0 * 32); // 192 px
    // It rests more than 90 frames before the next charge.
    EnemyStepFrames(90);
    Player.X = e.X - 200;
    EXPECT_EQ(e.State, 0);
    EnemyStepFrame();
    EXPECT_EQ(e.State, 1);
}

TEST(Punchers, TheHammerThrowerThrowsThreeHammersAndHopsToAndFro) {
    OpenFloor();
    PlayerFarAway();
    Player.X = 100;
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindHammerThrower, 6, 15)];
    std::vector<int> thrownAt;
    std::vector<int> types;
    double highest[3] = {1e9, 1e9, 1e9};
    for (int f = 0; f < 180; ++f) {
        EnemyStepFrame();
        for (int i : ShotSlotsOfKind(ShotKindHammer)) {
            const CMovableObject& s = EnemyShots[i];
            if (s.Age == 1) {
                thrownAt.push_back(e.Timer);
                types.push_back(s.AttackTime);
            }
            highest[s.AttackTime] = std::min(highest[s.AttackTime], s.Y);
        }
    }
    EXPECT_EQ(thrownAt, (std::vector<int>{40, 70, 100}));
    EXPECT_EQ(types, (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(6 * 32 + 16 - highest[1], 128, 4); // the type-1 hammer rises 128 px
    EXPECT_NEAR(6 * 32 + 16 - highest[0], 64, 4);
    // Every hammer breaks on the floor.
    EnemyStepFrames(200);
    EXPECT_TRUE(ShotSlotsOfKind(ShotKindHammer).size() <= 3u);
    // Hops: the first goes left, the next right.
    CEnemy& h = Enemies[SpawnTestEnemy(EnemyKindHammerThrower, 6, 20)];
    for (int i : ShotSlotsOfKind(ShotKindHammer)) FreeEnemyShot(i);
    EnemyStepFrames(181);
    ASSERT_NE(h.FallTime, 0);
    const double x0 = h.X;
    while (h.FallTime != 0) EnemyStepFrame();
    EXPECT_LT(h.X, x0);
    EXPECT_EQ(h.State, 1);
    EnemyStepFrames(180);
    const double x1 = h.X;
    while (h.FallTime != 0) EnemyStepFrame();
    EXPECT_GT(h.X, x1);
    EXPECT_EQ(h.State, 0);
}

TEST(Punchers, AHammerBreaksOnACeiling) {
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "##############################",
        "..............................",
        "..............................",
        "##############################",
    });
    PlayerFarAway();
    Player.X = 100;
    SpawnTestEnemy(EnemyKindHammerThrower, 6, 15);
    int lived = 0;
    for (int f = 0; f < 60; ++f) {
        EnemyStepFrame();
        if (!ShotSlotsOfKind(ShotKindHammer).empty()) ++lived;
    }
    EXPECT_GT(lived, 0);
    EXPECT_LT(lived, 20); // 48 px of room above: gone long before the top of its rise
}

TEST(Punchers, ATornadoThrownAtAPlayerNearbyDropsStraightDown) {
    struct Case {
        const char* what;
        double playerDX;
        bool drops;
    };
    const Case cases[] = {
        {.what = "within 64 px", .playerDX = 40, .drops = true},
        {.what = "far away", .playerDX = -200, .drops = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFloor();
        PlayerFarAway();
        CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindTornadoThrower, 2, 10)];
        Player.X = e.X + c.playerDX;
        Player.Y = e.Y + 100;
        Player.Invincible = 1;
        EnemyStepFrames(60);
        ASSERT_EQ(ShotSlotsOfKind(ShotKindTornado).size(), 1u);
        const CMovableObject& s = EnemyShots[ShotSlotsOfKind(ShotKindTornado)[0]];
        const double x = s.X, y = s.Y;
        EnemyStepFrames(10);
        if (c.drops) {
            EXPECT_EQ(s.X, x);
            EXPECT_EQ(s.Y, y + 30);
        } else {
            EXPECT_EQ(s.X, x - 30);
            EXPECT_GT(s.Y, y);
        }
    }
}

TEST(Punchers, TheTornadoThrowerSwoopsAndComesBackUp) {
    TallOpenFloor();
    PlayerFarAway();
    Player.X = 0;
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindTornadoThrower, 1, 12)];
    EnemyStepFrames(200);
    ASSERT_EQ(e.Work[0], 1);
    EXPECT_EQ(e.AuxX, 240);
    const double x = e.X, y = e.Y;
    double lowest = y;
    int frames = 0;
    while (e.Work[0] != 0 && frames < 400) {
        EnemyStepFrame();
        lowest = std::max(lowest, e.Y);
        ++frames;
    }
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(x - e.X, 480);
    EXPECT_NEAR(lowest - y, 250, 10);
    EXPECT_NEAR(e.Y, y, 10);
}

TEST(Punchers, ATornadoThrowerWithLittleRoomOnTheLeftSwoopsToTheScreensEdge) {
    struct Case {
        const char* what;
        int scrollX;
        double roomLeft; // from the screen's left edge to the thrower
    };
    const Case cases[] = {
        {.what = "five cells from the edge", .scrollX = 0, .roomLeft = 160},
        {.what = "scrolled, room of 230 px", .scrollX = 64, .roomLeft = 230},
        {.what = "room of exactly 250 px", .scrollX = 0, .roomLeft = 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TallOpenFloor();
        PlayerFarAway();
        ScrollX = c.scrollX;
        Player.X = ScrollX; // on its left: it faces left
        CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindTornadoThrower, 1, 12)];
        e.X = ScrollX + c.roomLeft;
        EnemyStepFrames(200);
        ASSERT_EQ(e.Dir, 0);
        ASSERT_EQ(e.Work[0], 1);
        double leftmost = e.X;
        for (int f = 0; f < 200 && e.Work[0] != 0; ++f) {
            EnemyStepFrame();
            leftmost = std::min(leftmost, e.X);
        }
        EXPECT_EQ(e.Work[0], 0);
        EXPECT_GE(leftmost, ScrollX); // in sight all the way
        EXPECT_LT(e.X - ScrollX, 8);  // and it ends at the edge
    }
}

TEST(Punchers, ATornadoThrowerWithNoRoomToSwoopStaysPut) {
    OpenFloor();
    PlayerFarAway(); // far right: it faces right, against the screen's edge
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindTornadoThrower, 1, 19)];
    e.X = ScreenWidth - 64 + 8;
    EnemyStepFrames(200);
    EXPECT_EQ(e.Dir, 1);
    EXPECT_EQ(e.Work[0], 0);
    EXPECT_EQ(e.Timer, 0);
    const double x = e.X, y = e.Y;
    EnemyStepFrames(5);
    EXPECT_EQ(e.X, x);
    EXPECT_EQ(e.Y, y);
    EXPECT_TRUE(std::isfinite(e.Y));
}

TEST(Punchers, ThrowersWithAFullShotPoolThrowNothing) {
    OpenFloor();
    PlayerFarAway();
    for (int i = 0; i < EnemyShotPoolSize; ++i) {
        InitEnemyShot(i, ShotKindAimed);
        EnemyShots[i].Kind = ShotKindNone; // held, doing nothing
    }
    CEnemy& h = Enemies[SpawnTestEnemy(EnemyKindHammerThrower, 6, 15)];
    CEnemy& t = Enemies[SpawnTestEnemy(EnemyKindTornadoThrower, 2, 10)];
    EnemyStepFrames(130);
    EXPECT_TRUE(h.Active);
    EXPECT_TRUE(t.Active);
    EXPECT_EQ(EnemyShotsInUse(), EnemyShotPoolSize);
    EXPECT_TRUE(ShotSlotsOfKind(ShotKindHammer).empty());
    EXPECT_TRUE(ShotSlotsOfKind(ShotKindTornado).empty());
}
