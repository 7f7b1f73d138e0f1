// The hoppers, the bouncer and the boulder: how long each hopper waits, how high and how far it
// hops and where it turns, the big hoppers bursting into four small ones after a stomp or ten
// frames into their knocked-off arc (and with too few free slots), the bouncer's diagonal flight
// between floor, ceiling, water and the bottom of the stage, and the boulder's roll, float, fall
// and turns.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "game_harness.h"

#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cells.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Fixture for the hopper, bouncer and boulder tests: a closed stage of 30 columns by 8 rows with
// side walls in columns 0 and 29 (rows 1 to 6) and a solid floor in row 7. Cells are 32 px, so
// column 15 is x 480 and the floor's top is y 224. Several tests call SetUp() again mid-test to
// rebuild this stage before the next case.
class EnemyHoppers : public ::testing::Test {
  protected:
    void SetUp() override {
        // clang-format off
        SetUpEnemyStage({
            "..............................",
            "#............................#",
            "#............................#",
            "#............................#",
            "#............................#",
            "#............................#",
            "#............................#",
            "##############################",
        });
        // clang-format on
        Player.Hp = 3;
        // Hp 3 lets the circle-contact test read any hit as Hp < 3. The player is parked far to
        // the right of the 960 px stage so it touches nothing, and facing kinds turn right toward
        // it.
        Player.X = 5000;
        Player.Y = 192;
    }
};

// Runs frames until the enemy has left the ground and landed again; answers the frames it waited.
int HopOnce(CEnemy& e, double* top, double* fromX) {
    // Counts standing frames (FallTime 0) until takeoff. The 500-frame cap ends the loop for a
    // hopper that never leaves the ground, so the caller's checks fail instead of hanging.
    int waited = 0;
    while (e.FallTime == 0 && waited < 500) {
        EnemyStepFrame();
        ++waited;
    }
    *fromX = e.X;
    *top = e.Y;
    // Airborne frames: Y grows downward, so the smallest Y seen is the peak of the hop. This is
    // also capped at 500 frames.
    for (int f = 0; e.FallTime != 0 && f < 500; ++f) {
        EnemyStepFrame();
        *top = std::min(*top, e.Y);
    }
    return waited;
}

// Scans the whole pool in slot order, so the children found after a burst are indexed by slot, and
// the spread checks rely on that order.
std::vector<int> EnemiesOfKind(int kind) {
    std::vector<int> slots;
    for (int i = 0; i < EnemyPoolSize; ++i)
        if (Enemies[i].Active && Enemies[i].Kind == kind) slots.push_back(i);
    return slots;
}

} // namespace

// Each kind is measured over one full hop from column 15 (x 480). Big kinds spawn a row higher, at
// row 5 rather than 6, and both rows land back on the same truncated ground Y.
TEST_F(EnemyHoppers, EachHopperWaitsItsTimeThenHopsItsHeightAndDistance) {
    struct Case {
        int kind;
        int row;
        int wait;
        double height;
        double distance;
        int dirAfter; // 1 right: the facing kinds face the player far to the right
        int landed;   // the crouching kinds crouch as they land
    };
    const Case cases[] = {
        {.kind = EnemyKindQuickHopper,
         .row = 6,
         .wait = 2,
         .height = 96,
         .distance = -96,
         .dirAfter = 0,
         .landed = 168},
        {.kind = EnemyKindLeaper,
         .row = 6,
         .wait = 5,
         .height = 96,
         .distance = -128,
         .dirAfter = 1,
         .landed = 144},
        {.kind = EnemyKindFacingHopper,
         .row = 6,
         .wait = 50,
         .height = 96,
         .distance = 129,
         .dirAfter = 1,
         .landed = 92},
        {.kind = EnemyKindBigHopper,
         .row = 5,
         .wait = 90,
         .height = 128,
         .distance = -160,
         .dirAfter = 0,
         .landed = 27},
        {.kind = EnemyKindBigFacingHopper,
         .row = 5,
         .wait = 90,
         .height = 128,
         .distance = 160,
         .dirAfter = 1,
         .landed = 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        CEnemy& e = Enemies[SpawnTestEnemy(c.kind, c.row, 15)];
        const int groundY = TruncToInt(e.Y);
        // This frame is stepped before HopOnce, which is why one is added to the frames HopOnce
        // reports.
        EnemyStepFrame();
        double top = 0, fromX = 0;
        const int waited = HopOnce(e, &top, &fromX) + 1;
        EXPECT_EQ(waited, c.wait);
        EXPECT_NEAR(groundY - top, c.height, 5.0); // a little less: the hop rises in steps
        EXPECT_NEAR(e.X - 480, c.distance, 4.0);
        EXPECT_EQ(TruncToInt(e.Y), groundY);
        EXPECT_EQ(e.Dir, c.dirAfter);
        EXPECT_EQ(e.FallTime, 0);
        EXPECT_EQ(e.SpriteCells[0].Image, c.landed);
    }
}

// The leaper's first hop goes 128 px left and turns it right, as the table above shows; the second
// brings it back: 480 - 128 + 128 = 480, facing left again.
TEST_F(EnemyHoppers, TheLeaperComesBackAndTheQuickHopperTurnsOnlyAtWalls) {
    CEnemy& leaper = Enemies[SpawnTestEnemy(EnemyKindLeaper, 6, 15)];
    double top = 0, fromX = 0;
    HopOnce(leaper, &top, &fromX);
    HopOnce(leaper, &top, &fromX);
    EXPECT_NEAR(leaper.X, 480, 2.0);
    EXPECT_EQ(leaper.Dir, 0);

    SetUp();
    CEnemy& quick = Enemies[SpawnTestEnemy(EnemyKindQuickHopper, 6, 15)];
    // Left all the way to the wall of column 0, then back to the right.
    int turnedAt = -1;
    // Runs until the quick hopper first faces right. It must never get deeper than x 16, halfway
    // into the wall column (x 0 to 31), and must turn before x 40.
    for (int f = 0; f < 600 && turnedAt < 0; ++f) {
        EnemyStepFrame();
        if (quick.Dir == 1) turnedAt = f;
        ASSERT_GT(quick.X, 16);
    }
    ASSERT_GE(turnedAt, 0);
    EXPECT_LT(quick.X, 32 + 8);
}

// The facing hopper only re-aims while standing. A player switched behind it in mid-air changes
// neither Dir nor its rightward drift until it has landed and one more frame has run.
TEST_F(EnemyHoppers, TheFacingHopperTurnsToThePlayerOnlyWhileStandingAndCrouchesBeforeItsHop) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindFacingHopper, 6, 15)];
    Player.X = 100;
    EnemyStepFrame();
    EXPECT_EQ(e.Dir, 0);
    EXPECT_EQ(e.SpriteCells[0].Image, 92); // just landed: crouching
    EnemyStepFrames(10);
    EXPECT_EQ(e.SpriteCells[0].Image, 90);
    Player.X = 900;
    EnemyStepFrame();
    EXPECT_EQ(e.Dir, 1);
    while (e.Timer <= 44) EnemyStepFrame();
    EXPECT_EQ(e.SpriteCells[0].Image, 92); // gathering for the hop
    while (e.FallTime == 0) EnemyStepFrame();
    EXPECT_EQ(e.SpriteCells[0].Image, 91);
    Player.X = 100; // behind it now, while it is in the air
    const double x = e.X;
    EnemyStepFrames(10);
    EXPECT_EQ(e.Dir, 1);
    EXPECT_GT(e.X, x);
    while (e.FallTime != 0) EnemyStepFrame();
    EnemyStepFrame();
    EXPECT_EQ(e.Dir, 0);
}

TEST_F(EnemyHoppers, AWaitingHopperWhoseGroundGoesStandsInTheAirUntilItsHop) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindFacingHopper, 6, 15)];
    EnemyStepFrames(3);
    // Clears row 7, columns 15 and 16, under the waiting hopper. For the next 30 frames, still
    // short of its 50-frame wait, it neither falls nor starts FallTime.
    SetCell(7, 15, CellEmpty);
    SetCell(7, 16, CellEmpty);
    EnemyStepFrames(30);
    EXPECT_EQ(e.Y, 192);
    EXPECT_EQ(e.FallTime, 0);
}

// For each case the big hopper shows its flattened image for ten frames after the stomp age. On
// the eleventh step it is gone and four children of the smaller kind stand in its place, with no
// score given.
TEST_F(EnemyHoppers, AStompedBigHopperBurstsIntoFourSmallOnesTenFramesLater) {
    struct Case {
        int kind;
        int dir;
        int child;
        int childImage;
        int flattened;
    };
    const Case cases[] = {
        {.kind = EnemyKindBigHopper, .dir = 0, .child = EnemyKindHopper, .childImage = 42, .flattened = 28},
        {.kind = EnemyKindBigHopper, .dir = 1, .child = EnemyKindHopper, .childImage = 42, .flattened = 28},
        {.kind = EnemyKindBigFacingHopper,
         .dir = 1,
         .child = EnemyKindFacingHopper,
         .childImage = 90,
         .flattened = 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.dir);
        SetUp();
        // Puts the player on the side the case faces, so a facing kind has no reason to turn away
        // during the first frames.
        Player.X = c.dir == 1 ? 5000 : -5000;
        CEnemy& e = Enemies[SpawnTestEnemy(c.kind, 5, 10)];
        e.Dir = c.dir;
        EnemyStepFrames(3);
        // Dir is set again because those three frames may have turned the hopper.
        e.Dir = c.dir;
        const double x = e.X, y = e.Y;
        e.Alive = 0;
        e.DeathMode = e.Age; // stomped now
        for (int t = 0; t < 10; ++t) {
            EnemyStepFrame();
            ASSERT_EQ(e.Active, 1) << t;
            ASSERT_EQ(e.Kind, c.kind);
            EXPECT_EQ(e.SpriteCells[0].Image, c.flattened);
        }
        EXPECT_TRUE(EnemiesOfKind(c.child).empty());
        EnemyStepFrame();
        EXPECT_TRUE(EnemiesOfKind(c.kind).empty());
        const std::vector<int> children = EnemiesOfKind(c.child);
        ASSERT_EQ(children.size(), 4u);
        EXPECT_EQ(GameState.Score, 0);
        const double ahead = c.dir == 1 ? 1 : -1;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const CEnemy& k = Enemies[children[i]];
            // Children alternate facing: even slots keep the big hopper's Dir, and odd slots face
            // the other way.
            EXPECT_EQ(k.Dir, i % 2 == 0 ? c.dir : 1 - c.dir);
            // Their first frame of the hop has run: within a step of where they were put.
            EXPECT_NEAR(k.X, x + 16 + ahead * 32 * i, 2.0);
            EXPECT_LT(k.Y, y + 16 + 15);
            EXPECT_GT(k.FallTime, 1);
            // Images 43 and 91 are the airborne images. With FallTime above 1 this shows each
            // child is already in its first hop.
            EXPECT_EQ(k.SpriteCells[0].Image, c.kind == EnemyKindBigHopper ? 43 : 91);
            EXPECT_GT(k.Cooldown, 0);
        }
        // They hop on as any of their kind and land on the floor.
        bool landed[4] = {};
        // Gives the children 120 frames to reach the floor; row 6's top is y 192.
        for (int f = 0; f < 120; ++f) {
            EnemyStepFrame();
            for (int i = 0; i < 4; ++i) {
                const CEnemy& k = Enemies[children[i]];
                if (k.FallTime == 0 && TruncToInt(k.Y) == 192) landed[i] = true;
            }
        }
        EXPECT_EQ(EnemiesOfKind(c.child).size(), 4u);
        for (bool l : landed) EXPECT_TRUE(l);
    }
}

// Spawned at column 2 (x 64) and facing left, the fourth child would be placed near 64 + 16 - 96 =
// -16, inside the wall. The test requires every child to stay at x 24 or more.
TEST_F(EnemyHoppers, AWallStopsTheSpreadOfTheChildren) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindBigHopper, 5, 2)];
    EnemyStepFrame();
    e.Dir = 0; // the wall of column 0 is 48 px away
    e.Alive = 0;
    e.DeathMode = e.Age;
    EnemyStepFrames(11);
    const std::vector<int> children = EnemiesOfKind(EnemyKindHopper);
    ASSERT_EQ(children.size(), 4u);
    for (int s : children) EXPECT_GE(Enemies[s].X, 32 - 6 - 2);
}

// After KnockOffEnemy the big hopper survives nine frames and bursts on the tenth. Its children
// appear at least 30 px above where a stomp would have put them, with FallTime already past 11.
TEST_F(EnemyHoppers, ABigHopperKnockedOffBurstsTenFramesIntoItsArcHighAboveWhereItWasHit) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindBigFacingHopper, 5, 10)];
    EnemyStepFrames(3);
    const double y = e.Y;
    KnockOffEnemy(e);
    EnemyStepFrames(9);
    ASSERT_EQ(e.Active, 1);
    EXPECT_TRUE(EnemiesOfKind(EnemyKindFacingHopper).empty());
    EnemyStepFrame();
    EXPECT_EQ(e.Active, 0);
    const std::vector<int> children = EnemiesOfKind(EnemyKindFacingHopper);
    ASSERT_EQ(children.size(), 4u);
    for (int s : children) {
        EXPECT_LT(Enemies[s].Y, y + 16 + 15 - 30);
        EXPECT_GT(Enemies[s].FallTime, 11);
    }
    EXPECT_EQ(GameState.Score, 0);
}

// DeathKicked in DeathMode, in place of a frame age, marks a kick. After 40 frames no hopper
// children exist and the body is still active.
TEST_F(EnemyHoppers, AKickedBigHopperNeverBursts) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindBigHopper, 5, 10)];
    EnemyStepFrame();
    e.Alive = 0;
    e.DeathMode = DeathKicked;
    e.FallTime = 0;
    EnemyStepFrames(40);
    EXPECT_TRUE(EnemiesOfKind(EnemyKindHopper).empty());
    EXPECT_EQ(e.Active, 1);
}

// Fills the pool with bouncers so only some slots, or none, are free for the burst. With 46 others
// three children appear; with 49, none. In both cases the big hopper itself must be gone.
TEST_F(EnemyHoppers, WithTooFewFreeSlotsOnlySomeChildrenOrNoneAppear) {
    struct Case {
        int others;
        size_t children;
    };
    for (const Case& c : {Case{.others = 46, .children = 3}, Case{.others = 49, .children = 0}}) {
        SCOPED_TRACE(c.others);
        SetUp();
        CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindBigHopper, 5, 10)];
        // Bouncers stay where they are for their first eighty frames.
        for (int i = 0; i < c.others; ++i) {
            // Each bouncer is moved to (600, 100), away from the big hopper's spot.
            CEnemy* w = NewEnemy(EnemyKindBouncer);
            ASSERT_NE(w, nullptr);
            w->X = 600;
            w->Y = 100;
        }
        EnemyStepFrame();
        e.Alive = 0;
        e.DeathMode = e.Age;
        EnemyStepFrames(11);
        // The big hopper's old slot may now hold a child, so either inactive or changed kind
        // counts as gone.
        EXPECT_EQ(e.Active == 0 || e.Kind != EnemyKindBigHopper, true);
        EXPECT_TRUE(EnemiesOfKind(EnemyKindBigHopper).empty());
        EXPECT_EQ(EnemiesOfKind(EnemyKindHopper).size(), c.children);
    }
}

// ---- The bouncer --------------------------------------------------------------------------------

TEST_F(EnemyHoppers, TheBouncerWaitsEightyFramesThenFliesDiagonallyBetweenFloorAndCeiling) {
    // For 81 frames the bouncer holds its spawn point (480, 96) at alpha 230. It then moves 2 px a
    // frame on both axes, down and left, and reverses its vertical step at the floor and at the
    // top of the stage.
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindBouncer, 3, 15)];
    EnemyStepFrames(81);
    EXPECT_EQ(e.X, 480);
    EXPECT_EQ(e.Y, 96);
    EXPECT_EQ(e.Alpha, 230);
    EnemyStepFrames(10);
    EXPECT_EQ(e.X, 480 - 20);
    EXPECT_EQ(e.Y, 96 + 20);
    // Down to the floor (its body's bottom at 224), up to the top of the stage, down again.
    double low = e.Y, high = e.Y;
    bool turnedUp = false, turnedDown = false;
    double last = e.Y;
    for (int f = 0; f < 200; ++f) {
        EnemyStepFrame();
        if (e.Y < last) turnedUp = true;
        if (turnedUp && e.Y > last) turnedDown = true;
        last = e.Y;
        low = std::max(low, e.Y);
        high = std::min(high, e.Y);
    }
    EXPECT_TRUE(turnedUp);
    EXPECT_TRUE(turnedDown);
    // The lowest Y, 196, is the floor top 224 less the 28 px below the bouncer's Y.
    EXPECT_EQ(low, 224 - 28);
    EXPECT_LT(high, 0);
    EXPECT_GT(high, -3);
}

TEST_F(EnemyHoppers, TheBouncerTurnsAtTheBottomOfTheStageWhereNoFloorIs) {
    SetUpEnemyStage({"..............................", "..............................",
                     "..............................", ".............................."});
    Player.Hp = 3;
    Player.X = 5000;
    // Scrolls down so the bouncer at row 25 is on screen. With no floor under it, it must turn
    // within 2 px of y 928.
    ScrollY = 960 - 480;
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindBouncer, 25, 20)];
    EnemyStepFrames(81);
    double low = e.Y;
    for (int f = 0; f < 80; ++f) {
        EnemyStepFrame();
        low = std::max(low, e.Y);
    }
    ASSERT_EQ(e.Active, 1);
    EXPECT_GT(low, 960 - 32);
    EXPECT_LE(low, 960 - 32 + 2);
    EXPECT_LT(e.Y, low);
    // ScrollY is shared state, so it is returned to 0 for the tests that follow.
    ScrollY = 0;
}

TEST_F(EnemyHoppers, TheBouncerSinksSlowlyThroughWater) {
    // clang-format off
    SetUpEnemyStage({
        "..............................",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "##############################",
    });
    // clang-format on
    Player.Hp = 3;
    Player.X = 5000;
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindBouncer, 2, 15)];
    EnemyStepFrames(81);
    const double y = e.Y;
    EnemyStepFrames(10);
    // In water, 10 frames of descent cover about 14 px, compared with 20 px in open air.
    EXPECT_NEAR(e.Y - y, 14.0, 0.5);
}

TEST_F(EnemyHoppers, TheBouncerAndTheBoulderTouchThePlayerByACircle) {
    struct Case {
        int kind;
        int row;
        double dx, dy; // the top-left corner of the player's hit rectangle from the enemy's position
        bool hurt;
    };
    const Case cases[] = {
        {.kind = EnemyKindBouncer, .row = 3, .dx = 21, .dy = 21, .hurt = true},
        // Inside the corner of its hit rectangle but outside the circle.
        {.kind = EnemyKindBouncer, .row = 3, .dx = 26, .dy = 26, .hurt = false},
        {.kind = EnemyKindBoulder, .row = 2, .dx = 37, .dy = 37, .hurt = true},
        {.kind = EnemyKindBoulder, .row = 2, .dx = 57, .dy = 45, .hurt = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 100 + static_cast<int>(c.dx));
        SetUp();
        CEnemy& e = Enemies[SpawnTestEnemy(c.kind, c.row, 10)];
        // Subtracting the hit offsets places the player so that its hit rectangle's top-left
        // corner sits exactly dx, dy from the enemy's position.
        Player.X = e.X + c.dx - Player.HitOffset[HitLeft];
        Player.Y = e.Y + c.dy - Player.HitOffset[HitTop];
        EnemyStepFrame();
        EXPECT_EQ(Player.Hp < 3, c.hurt);
    }
}

// ---- The boulder --------------------------------------------------------------------------------

TEST_F(EnemyHoppers, TheBoulderRollsThreePixelsFloatsSixtyFramesThenFallsAndTurnsAtWalls) {
    // Spawned at column 20 (x 640), the boulder floats for 60 frames at y 32 while rolling 3 px a
    // frame left (640 - 180 = 460). It then falls to y 176, its 48 px body resting on the floor at
    // 224.
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindBoulder, 1, 20)];
    EnemyStepFrames(60);
    EXPECT_EQ(e.Y, 32);
    EXPECT_EQ(e.X, 640 - 180);
    EnemyStepFrames(60);
    EXPECT_EQ(TruncToInt(e.Y), 224 - 48); // on the floor
    EXPECT_EQ(e.FallTime, 0);
    // On to the wall of column 0 and back.
    bool turned = false;
    for (int f = 0; f < 200 && !turned; ++f) {
        EnemyStepFrame();
        turned = e.Dir == 1;
    }
    EXPECT_TRUE(turned);
    // The turn comes within one 3 px step of x 28, the wall's edge less 4.
    EXPECT_LE(e.X, 32 - 4 + 3);
    // Both cycles are checked against FrameCount - 1: the image flips every 5 frames and the alpha
    // every 10.
    EXPECT_EQ(e.SpriteCells[0].Image, (GameState.FrameCount - 1) % 10 < 5 ? 22 : 23);
    EXPECT_EQ(e.Alpha, (GameState.FrameCount - 1) % 20 < 10 ? 180 : 230);
}

TEST_F(EnemyHoppers, AStandingBoulderTurnsBackAtALedge) {
    // clang-format off
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        ".....###############..........",
    });
    // clang-format on
    Player.Hp = 3;
    Player.X = 5000;
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindBoulder, 5, 16)];
    // Row 7 is floor only from column 5 to 19 (x 160 to 639). Setting Y by hand stands the boulder
    // there at column 16 (x 512).
    e.Y = 224 - 48; // standing on the ledge
    double left = e.X;
    for (int f = 0; f < 200; ++f) {
        EnemyStepFrame();
        ASSERT_EQ(e.Y, 224 - 48) << f;
        left = std::min(left, e.X);
    }
    // Floating over the first sixty frames it rolled 180 px; standing, it turns at the edge of the
    // floor at x 160.
    EXPECT_GE(left, 160 - 4 - 3);
    EXPECT_LE(left, 160 - 4);
    EXPECT_EQ(e.Dir, 1);
}

namespace {

// These tests need the game's real sound effects. SetUpTestSuite starts the game once for the
// whole suite, and each test begins and ends with the rumble stopped so no test hears another's
// sound.
class BoulderRumble : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { StartGameIn(ORV_GAME_DIR); }
    void SetUp() override {
        SetUpEnemyStage({"..............................", "..............................",
                         "##############################"});
        Player.Hp = 3;
        Player.X = 5000;
        // A handle of -1 means the rumble was not loaded, and every check below would then be
        // meaningless.
        ASSERT_NE(SeHandles[SeKatakata], -1);
        StopSoundMem(SeHandles[SeKatakata]);
    }
    void TearDown() override { StopSoundMem(SeHandles[SeKatakata]); }
    // Treats a CheckSoundMem result of 1 as the rumble playing.
    static bool Rumbles() { return CheckSoundMem(SeHandles[SeKatakata]) == 1; }
};

} // namespace

TEST_F(BoulderRumble, ItRumblesAgainAsSoonAsTheLastRumbleEndsWhileNearTheScreen) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindBoulder, 0, 15)];
    // Row 0 is y 0; y 10 keeps the boulder within the screen's height, where it can be heard.
    e.Y = 10; // inside the screen's height
    EnemyStepFrame();
    EXPECT_TRUE(Rumbles());
    // Stopping the sound stands in for the rumble ending, so the next frame must start it again.
    StopSoundMem(SeHandles[SeKatakata]); // the rumble ended
    EnemyStepFrame();
    EXPECT_TRUE(Rumbles());
    // Far beside the screen it rolls on unheard.
    StopSoundMem(SeHandles[SeKatakata]);
    // Puts the boulder 170 px left of the screen's edge, where it rolls silently. ScrollX is then
    // restored for later tests.
    ScrollX = e.X + 170;
    EnemyStepFrame();
    EXPECT_FALSE(Rumbles());
    ScrollX = 0;
}
