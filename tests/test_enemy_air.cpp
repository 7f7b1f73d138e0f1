// The dasher, the spiked sine fliers, the swooper, the ambusher, the vertical darter and the cloud
// riders with their eggs: when each starts, where it flies and where it ends up, and the eggs held,
// hatched, carried and dropped, with a rider beaten mid-throw, a hatchling beaten in the air, a
// slot reused by a stranger and a full pool.
#include <gtest/gtest.h>

#include "enemy_fixture.h"

#include "data/game_state.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/draw_list.h"

#include <algorithm>
#include <cmath>

namespace {

class EnemyAir : public ::testing::Test {
  protected:
    // Thirty columns by fourteen rows of 32-pixel tiles: a floor along row 13, its top at y 416,
    // and a two-tile ledge at columns 10 and 11 of row 6.
    void SetUp() override {
        // clang-format off
        SetUpEnemyStage({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..........##..................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "##############################",
        });
        // clang-format on
        Player.Hp = 3;
        // The player starts far past the stage's right end; tests move it where an enemy should
        // see it.
        Player.X = 5000;
        Player.Y = 192;
        ScrollX = 0;
        ScrollY = 0;
    }
};

// Answers the first active slot of the kind, skipping the slot except, or -1 when there is none.
int FirstEnemyOfKind(int kind, int except = -1) {
    for (int i = 0; i < EnemyPoolSize; ++i)
        if (i != except && Enemies[i].Active && Enemies[i].Kind == kind) return i;
    return -1;
}

} // namespace

TEST_F(EnemyAir, TheDasherCountsSeventyFramesOnlyOnceWhollyOnScreenThenDashesAtThePlayer) {
    // The spawn numbers are a row and a column of 32-pixel tiles: row 3, column 30 puts the dasher
    // at x 960, y 96.
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindDasher, 3, 30)]; // x 960: off screen
    Player.X = 400;
    Player.Y = 96 + 300;
    // With the scroll at 0 the dasher is off screen, so 100 frames leave it in state 0 and
    // unmoved.
    EnemyStepFrames(100);
    EXPECT_EQ(e.State, 0);
    EXPECT_EQ(e.X, 960);
    EXPECT_EQ(e.Dir, 0);
    ScrollX = 960 + 32 + 8 - ScreenWidth; // now its whole box is on screen
    // Seventy counted frames, then the frame that aims it.
    EnemyStepFrames(71);
    EXPECT_EQ(e.State, 1);
    EXPECT_EQ(e.X, 960); // aimed, not yet moving
    EXPECT_EQ(e.Y, 96);
    EnemyStepFrames(10);
    // Ten frames cover 70 pixels, 7 a frame, along the line to the player at (400, 396): dx -560,
    // dy 300.
    const double along = std::atan2(300.0, 400.0 - 960.0);
    EXPECT_NEAR(e.X, 960 + 70 * std::cos(along), 1e-6);
    EXPECT_NEAR(e.Y, 96 + 70 * std::sin(along), 1e-6);
    // The dash cycles four cells from 128, each held four frames.
    EXPECT_EQ(e.SpriteCells[0].Image, 128 + ((e.Age - 1) / 4) % 4);
}

TEST_F(EnemyAir, TheSpikedSineFliersSwingWiderAndSlowerThanTheirPlainKin) {
    // The vertical flier starts at x 480, y 160 and the horizontal one at x 800, y 64.
    CEnemy& v = Enemies[SpawnTestEnemy(EnemyKindSpikedVerticalSine, 5, 15)];
    CEnemy& h = Enemies[SpawnTestEnemy(EnemyKindSpikedHorizontalSine, 2, 25)];
    Player.X = 100;
    double top = v.Y, left = h.X;
    for (int f = 0; f < 240; ++f) {
        EnemyStepFrame();
        if (f < 128) top = std::min(top, v.Y);
        left = std::min(left, h.X);
        // The vertical swing rises about 102.4 pixels and is back at y 160 after 128 frames.
        if (f == 127) {
            EXPECT_NEAR(v.Y, 160, 1e-3);
        }
        // Dir is 0 at frame 60 and 1 at frame 180. The horizontal flier swings about 183 pixels
        // left and is at x 800 again after 240 frames.
        if (f == 60) {
            EXPECT_EQ(h.Dir, 0);
        }
        if (f == 180) {
            EXPECT_EQ(h.Dir, 1);
        }
    }
    EXPECT_NEAR(160 - top, 102.4, 1.0);
    EXPECT_NEAR(800 - left, 183, 1.0);
    EXPECT_NEAR(h.X, 800, 1e-3);
    EXPECT_EQ(v.Dir, 0);
}

TEST_F(EnemyAir, TheSwooperSwoopsWavesOnTurnsBackOnceAndReturnsToItsPerch) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindSwooper, 4, 10)];
    // The swooper perches at x 320, y 128, with the player 100 pixels right and 64 below.
    Player.X = 320 + 100;
    Player.Y = 128 + 64;
    EnemyStepFrame();
    EXPECT_EQ(e.State, 1);
    EXPECT_EQ(e.Dir, 1);
    // AuxX holds its aim, the player's x less 32.
    EXPECT_EQ(e.AuxX, Player.X - 32);
    int turns = 0, lastDir = e.Dir, states = 0;
    int lastState = e.State;
    // Steps until it goes from state 3 back to 0, counting state changes and the direction changes
    // made in state 2.
    for (int f = 0; f < 2000 && !(lastState == 3 && e.State == 0); ++f) {
        lastState = e.State;
        EnemyStepFrame();
        if (e.State != lastState) ++states;
        if (e.State == 2 && e.Dir != lastDir) ++turns;
        lastDir = e.Dir;
        ASSERT_TRUE(e.Active);
    }
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(states, 3); // to the wave, to the climb home, to the perch
    EXPECT_EQ(e.State, 0);
    EXPECT_NEAR(e.X, 320, 1.0);
    EXPECT_NEAR(e.Y, 128, 2.0);
    EXPECT_EQ(e.SpriteCells[0].Image, 150);
}

TEST_F(EnemyAir, AStraightDropOrAPlayerBelowStillGivesTheSwooperAWayToGo) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindSwooper, 4, 10)];
    // Only finiteness and leaving state 0 are checked: this placement must not turn its position
    // into NaN or infinity.
    Player.X = 320 - 33;
    Player.Y = 128 + 8; // its aim point lies exactly level, a pixel from its x
    EnemyStepFrames(3);
    EXPECT_TRUE(std::isfinite(e.X));
    EXPECT_TRUE(std::isfinite(e.Y));
    EXPECT_GE(e.State, 1);
}

TEST_F(EnemyAir, TheAmbusherKeepsNinetySixPixelsFromThePlayerAtItsHeightThenCharges) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindAmbusher, 4, 20)];
    // The ambusher spawns at x 640, y 128; the player starts 150 left and 50 below.
    Player.X = 640 - 150;
    Player.Y = 128 + 50;
    EnemyStepFrame();
    EXPECT_EQ(e.State, 1);
    EXPECT_EQ(e.Dir, 0);
    int locked = -1;
    for (int f = 0; f < 100 && locked < 0; ++f) {
        EnemyStepFrame();
        // The lock is taken as the first frame with both Work[0] and Work[1] nonzero.
        if (e.Work[0] && e.Work[1]) locked = f;
    }
    ASSERT_GE(locked, 0);
    // The player moves; it follows exactly.
    for (int f = 0; f < 50; ++f) {
        Player.X += 1;
        Player.Y -= 1;
        EnemyStepFrame();
        // Once locked it sits exactly 96 pixels right of the player at the same y.
        ASSERT_EQ(e.X, Player.X + 96);
        ASSERT_EQ(e.Y, Player.Y);
    }
    while (e.State == 1) EnemyStepFrame();
    EXPECT_EQ(e.State, 2);
    const double x = e.X;
    // The charge runs left 5 pixels a frame: 50 over ten frames.
    EnemyStepFrames(10);
    EXPECT_EQ(e.X, x - 50);
    EXPECT_EQ(e.SpriteCells[0].Image, 158);
}

TEST_F(EnemyAir, TheVerticalDarterFliesUpForAPlayerLevelWithItAndDownForOneBelow) {
    struct Case {
        double playerDY;
        int dir;
        double dy;
        double rotation;
    };
    // A player level with or above the darter sends it up with rotation 3.141593, compared
    // exactly. One pixel below sends it down unturned.
    const Case cases[] = {
        {.playerDY = 0, .dir = 1, .dy = -5, .rotation = 3.141593},
        {.playerDY = -100, .dir = 1, .dy = -5, .rotation = 3.141593},
        {.playerDY = 1, .dir = 0, .dy = 5, .rotation = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerDY);
        // SetUp again gives each case a fresh pool and player.
        SetUp();
        CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindVerticalDarter, 5, 15)];
        Player.X = 480 + 200;
        Player.Y = 160 + c.playerDY;
        EnemyStepFrames(5);
        EXPECT_EQ(e.State, 0);
        // At 200 pixels away the darter waits; at 95 it starts.
        Player.X = 480 + 95;
        EnemyStepFrame();
        EXPECT_EQ(e.State, 1);
        EXPECT_EQ(e.Dir, c.dir);
        EXPECT_EQ(e.Rotation, c.rotation);
        EnemyStepFrames(4);
        // Five pixels a frame vertically and one toward the player horizontally.
        EXPECT_EQ(e.Y, 160 + 4 * c.dy);
        EXPECT_EQ(e.X, 480 + 4); // drifting toward the player
        EXPECT_EQ(e.DrawCategory, DrawEnemyRotated);
        EXPECT_EQ(e.SpriteCells[0].Image, 172);
    }
}

// ---- The cloud riders and their eggs ------------------------------------------------------------

TEST_F(EnemyAir, ACloudRiderThrowsOnItsFirstFrameAndTheEggHatchesAWalkerItCarriesToTheGround) {
    // Row 2, column 10 puts the rider at x 320, y 64.
    const int riderSlot = SpawnTestEnemy(EnemyKindCloudRider, 2, 10);
    CEnemy& rider = Enemies[riderSlot];
    Player.X = 320;
    Player.Y = 5000 - 4800;
    EnemyStepFrame();
    EXPECT_EQ(rider.State, 1);
    // Cell 1 shows the throw image 95, nine pixels above the rider.
    EXPECT_EQ(rider.SpriteCells[1].Image, 95);
    EXPECT_EQ(rider.SpriteCells[1].Y, rider.Y - 9);
    EXPECT_EQ(rider.SpriteCells[0].Image, 100);
    const int eggSlot = FirstShot();
    ASSERT_GE(eggSlot, 0);
    CMovableObject& egg = EnemyShots[eggSlot];
    EXPECT_EQ(egg.Kind, ShotKindEgg);
    // For its first 19 frames the egg rides at (rider x + 16, rider y - 8) on draw layer 4.
    for (int f = 1; f < 20; ++f) {
        EXPECT_EQ(egg.X, rider.X + 16);
        EXPECT_EQ(egg.Y, rider.Y - 8);
        EXPECT_EQ(egg.DrawLayer, 4);
        EnemyStepFrame();
    }
    EXPECT_EQ(FirstEnemyOfKind(EnemyKindWalker), -1);
    EnemyStepFrame(); // Age 20: it hatches
    const int walkerSlot = FirstEnemyOfKind(EnemyKindWalker);
    ASSERT_GE(walkerSlot, 0);
    CEnemy& walker = Enemies[walkerSlot];
    // After hatching, the egg drops to layer 0 and carries the walker 16 pixels up and left of
    // itself until it lands.
    EXPECT_EQ(egg.DrawLayer, 0);
    double top = egg.Y;
    int frames = 0;
    while (egg.Active && frames < 300) {
        EnemyStepFrame();
        ++frames;
        top = std::min(top, egg.Y);
        if (egg.Active) {
            ASSERT_EQ(walker.X, egg.X - 16);
            ASSERT_EQ(walker.Y, egg.Y - 16);
        }
    }
    EXPECT_FALSE(egg.Active);
    EXPECT_TRUE(walker.Active);
    EXPECT_EQ(TruncToInt(walker.Y), 13 * 32 - 32); // left on the floor
    EXPECT_LT(top, rider.Y);                       // it rose first
    const double x = walker.X;
    EnemyStepFrames(10);
    EXPECT_NE(walker.X, x); // walking on its own
}

TEST_F(EnemyAir, ACloudRiderShowsItsThrowForTwentyFrames) {
    CEnemy& rider = Enemies[SpawnTestEnemy(EnemyKindCloudRider, 2, 10)];
    for (int f = 0; f <= 20; ++f) {
        SCOPED_TRACE(f);
        EnemyStepFrame();
        // The throw image stays for frames 0 to 19 and gives way to 94 on the twenty-first, when
        // the state is back to 0.
        EXPECT_EQ(rider.SpriteCells[1].Image, f < 20 ? 95 : 94);
    }
    EXPECT_EQ(rider.State, 0);
}

TEST_F(EnemyAir, ARiderBeatenWhileHoldingItsEggMakesItHatchOnTheSpot) {
    CEnemy& rider = Enemies[SpawnTestEnemy(EnemyKindCloudRider, 2, 10)];
    EnemyStepFrames(5);
    const int eggSlot = FirstShot();
    ASSERT_GE(eggSlot, 0);
    const double ex = EnemyShots[eggSlot].X, ey = EnemyShots[eggSlot].Y;
    // Marking the rider dead with a death mode makes the held egg hatch at once, the walker 16 up
    // and left of the egg.
    rider.Alive = 0;
    rider.DeathMode = rider.Age;
    EnemyStepFrame();
    EXPECT_FALSE(EnemyShots[eggSlot].Active);
    const int walker = FirstEnemyOfKind(EnemyKindWalker);
    ASSERT_GE(walker, 0);
    EXPECT_EQ(Enemies[walker].X, ex - 16);
    EXPECT_EQ(Enemies[walker].Y, ey - 16);
}

TEST_F(EnemyAir, AnEggWhoseHatchlingIsBeatenOrWhoseSlotIsReusedCarriesNothing) {
    for (bool reuse : {false, true}) {
        SCOPED_TRACE(reuse);
        SetUp();
        SpawnTestEnemy(EnemyKindCloudRider, 2, 10);
        // After twenty-one frames the egg has hatched and carries its walker.
        EnemyStepFrames(21);
        const int eggSlot = FirstShot();
        const int walker = FirstEnemyOfKind(EnemyKindWalker);
        ASSERT_GE(eggSlot, 0);
        ASSERT_GE(walker, 0);
        if (reuse) {
            // The freed slot is refilled with a missile placed elsewhere, which the egg must not
            // carry.
            FreeEnemy(walker);
            InitEnemy(walker, -1, -1, EnemyKindMissile);
            Enemies[walker].X = 700;
            Enemies[walker].Y = 300;
        } else {
            Enemies[walker].Alive = 0;
            Enemies[walker].DeathMode = DeathKnockedOff;
        }
        EnemyStepFrame();
        EXPECT_FALSE(EnemyShots[eggSlot].Active);
        if (reuse) {
            EXPECT_EQ(Enemies[walker].Y, 300); // the stranger in the slot goes its own way
        }
    }
}

TEST_F(EnemyAir, WithAFullPoolTheRiderShowsItsThrowWithoutAnEggAndAnEggVanishesUnhatched) {
    CEnemy& rider = Enemies[SpawnTestEnemy(EnemyKindCloudRider, 2, 10)];
    // The rider holds one slot, so EnemyPoolSize - 1 fillers leave none free.
    for (int i = 1; i < EnemyPoolSize; ++i) {
        CEnemy* filler = NewEnemy(EnemyKindSpikedVerticalSine);
        ASSERT_NE(filler, nullptr);
        filler->X = 600;
        filler->Y = 200;
    }
    EnemyStepFrame();
    // The rider still enters its throw state, but no egg shot appears.
    EXPECT_EQ(rider.State, 1);
    EXPECT_EQ(FirstShot(), -1);

    SetUp();
    SpawnTestEnemy(EnemyKindCloudRider, 2, 10);
    EnemyStepFrame();
    const int eggSlot = FirstShot();
    ASSERT_GE(eggSlot, 0);
    // Here the egg exists first and the pool fills afterwards. At hatching there is no slot, and
    // the egg is removed.
    for (int i = 1; i < EnemyPoolSize; ++i) {
        CEnemy* filler = NewEnemy(EnemyKindSpikedVerticalSine);
        ASSERT_NE(filler, nullptr);
        filler->X = 600;
        filler->Y = 200;
    }
    EnemyStepFrames(20);
    EXPECT_FALSE(EnemyShots[eggSlot].Active);
}

TEST_F(EnemyAir, TheSpinyRidersEggHatchesASpinyWalker) {
    SpawnTestEnemy(EnemyKindCloudRiderSpiny, 2, 10);
    EnemyStepFrame();
    const int eggSlot = FirstShot();
    ASSERT_GE(eggSlot, 0);
    // The spiny egg uses cell 82, the same the spiny walker shows.
    EXPECT_EQ(EnemyShots[eggSlot].Kind, ShotKindSpinyEgg);
    EXPECT_EQ(EnemyShots[eggSlot].SpriteCells[0].Image, 82);
    EnemyStepFrames(20);
    const int spiny = FirstEnemyOfKind(EnemyKindSpinyWalker);
    ASSERT_GE(spiny, 0);
    EXPECT_EQ(Enemies[spiny].SpriteCells[0].Image, 82);
}

TEST_F(EnemyAir, ACloudRiderFarFromHomeDriftsAwayToTheLeft) {
    CEnemy& rider = Enemies[SpawnTestEnemy(EnemyKindCloudRider, 2, 10)];
    EnemyStepFrame();
    // Put 961 pixels right of its spawn x 320, with the scroll moved near it, the rider leaves to
    // the left at 2 pixels a frame, its y unchanged.
    rider.X = 320 + 961;
    ScrollX = 320 + 700;
    EnemyStepFrame();
    EXPECT_EQ(rider.State, 2);
    const double x = rider.X, y = rider.Y;
    EnemyStepFrames(10);
    EXPECT_EQ(rider.X, x - 20);
    EXPECT_EQ(rider.Y, y);
}
