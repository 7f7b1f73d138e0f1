// The common frame of the enemy kinds and the three ways a beaten enemy leaves: the flattened body
// and its points, the knocked-off arc, and the frozen body the player kicks into other enemies.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "world_fixture.h"

#include "data/config_file.h"
#include "data/game_state.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/draw_list.h"

namespace {

// Both counters are reset in SetUp. The Behave and FirstFrame hooks count their calls here.
int Behaved = 0;
int FirstFrames = 0;

void CountBehaviour(CEnemy&, int32_t, int32_t) {
    ++Behaved;
}
void CountFirstFrame(CEnemy&) {
    ++FirstFrames;
}
void TwoImages(CEnemy& e, bool flattened) {
    SetEnemyCell(e, 4, flattened ? 2 : 0);
}

// A walker-sized test kind that stands still.
const EnemyKindFrame StillKind{
    .Body =
        {.Left = 8, .Right = 24, .Top = 13, .Bottom = 32, .Hp = 3, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = CountBehaviour,
    .Sprite = TwoImages,
    .FirstFrame = CountFirstFrame};

class EnemyDefeat : public ::testing::Test {
  protected:
    void SetUp() override {
        SetUpEnemyStage({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "##############################",
        });
        Behaved = 0;
        FirstFrames = 0;
    }
    // A still test enemy of the walker's kind standing on the floor at column col.
    static CEnemy& StillEnemy(int slot, int col) {
        InitEnemy(slot, 6, col, EnemyKindWalker);
        // The spawn cell is marked, so tests can see what leaving or dying does to it.
        SetCell(6, col, CellSpawned);
        return Enemies[slot];
    }
    // FrameCount advances after each frame, so code that stamps times sees a new frame number
    // every time.
    static void Frames(int slot, int n) {
        for (int i = 0; i < n; ++i) {
            RunEnemyFrame(slot, StillKind);
            GameState.FrameCount++;
        }
    }
};

} // namespace

TEST_F(EnemyDefeat, TheFirstFrameGivesTheBodyAndEveryFrameTheSpriteAndAge) {
    // After one frame, the body is copied, Age is 1 and one sprite cell is set on layer 4. Hp is
    // then lowered to 1 and three more frames run. It stays at 1 because the first-frame set-up
    // does not run again, while Behave has run 4 times and Age is 4.
    CEnemy& e = StillEnemy(0, 5);
    Frames(0, 1);
    EXPECT_EQ(FirstFrames, 1);
    EXPECT_EQ(e.Hp, 3);
    EXPECT_EQ(e.HitOffset[HitLeft], 8);
    EXPECT_EQ(e.HitOffset[HitBottom], 32);
    EXPECT_EQ(e.Age, 1);
    EXPECT_EQ(e.CellCount, 1);
    EXPECT_EQ(e.DrawLayer, 4);
    EXPECT_EQ(e.DrawCategory, DrawEnemy);
    EXPECT_EQ(e.SpriteCells[0].Image, 0);
    e.Hp = 1;
    Frames(0, 3);
    EXPECT_EQ(FirstFrames, 1);
    EXPECT_EQ(e.Hp, 1);
    EXPECT_EQ(Behaved, 4);
    EXPECT_EQ(e.Age, 4);
}

// Knocked off before it ever ran, it holds its Age at 0 all the way down: its first frame's set-up
// must not run again and again.
TEST_F(EnemyDefeat, ABodyBeatenBeforeItsFirstFrameIsSetUpOnlyAsABody) {
    // Ten frames after the knock-off, the body's hit rectangle is in place (top 13). FirstFrame
    // never ran, and X is still the spawn position 5 * 32 + 10 = 170.
    CEnemy& e = StillEnemy(0, 5);
    KnockOffEnemy(e);
    Frames(0, 10);
    EXPECT_EQ(FirstFrames, 0);
    EXPECT_EQ(e.Age, 0);
    EXPECT_EQ(e.HitOffset[HitTop], 13);
    EXPECT_EQ(e.X, 5 * 32 + 10);
}

TEST_F(EnemyDefeat, LeavingTheActiveAreaFreesTheSlotWithoutPointsAndKeepsTheCell) {
    struct Case {
        double x;
        double y;
        double scrollY = 0;
        bool stays;
    };
    // The screen is 640 x 480; the stage is 960 px high.
    const Case cases[] = {
        {.x = 1140, .y = 192, .stays = true},
        {.x = 1141, .y = 192, .stays = false},
        {.x = -500, .y = 192, .stays = true},
        {.x = -501, .y = 192, .stays = false},
        {.x = 100, .y = -340, .stays = true},
        {.x = 100, .y = -341, .stays = false},
        {.x = 100, .y = 820, .stays = true},
        {.x = 100, .y = 821, .stays = false},
        {.x = 100, .y = 959, .scrollY = 480, .stays = true},
        {.x = 100, .y = 960, .scrollY = 480, .stays = false}, // the stage's bottom edge
    };
    for (const Case& c : cases) {
        // The trace key packs x and y into one number.
        SCOPED_TRACE(c.x * 10000 + c.y);
        SetUp();
        ScrollY = c.scrollY;
        CEnemy& e = StillEnemy(0, 5);
        e.X = c.x;
        e.Y = c.y;
        Frames(0, 1);
        EXPECT_EQ(e.Active == 1, c.stays);
        EXPECT_EQ(GameState.Score, 0);
        // The spawn cell stays CellSpawned, so leaving the area neither scores nor marks the cell
        // spent.
        EXPECT_EQ(GetCell(6, 5), CellSpawned);
    }
}

TEST_F(EnemyDefeat, AFlattenedBodyLeavesOnItsTwentyFirstFrameWithOneHundredPoints) {
    struct Case {
        int revival;
        int cell;
        int cellAfter;
    };
    const Case cases[] = {
        {.revival = 0, .cell = CellSpawned, .cellAfter = CellSpent},
        {.revival = 0, .cell = CellWaterSpawned, .cellAfter = CellWater},
        {.revival = 1, .cell = CellSpawned, .cellAfter = CellSpawned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revival * 100 + c.cell);
        SetUp();
        // With revival off, a spawned cell becomes spent and a water-spawned cell becomes plain
        // water. With revival on, the cell stays spawned.
        GameConfig.RevivalOfEnemy = c.revival;
        CEnemy& e = StillEnemy(0, 5);
        SetCell(6, 5, c.cell);
        Frames(0, 10);
        e.Alive = 0;
        // This mirrors what a stomp does: DeathMode takes the enemy's Age.
        e.DeathMode = e.Age; // stomped now
        const double x = e.X, y = e.Y;
        // Frames t = 0 to 20 keep the flattened body active on image 2 with no points. The next
        // frame frees it and scores 100.
        for (int t = 0; t <= 20; ++t) {
            Frames(0, 1);
            ASSERT_EQ(e.Active, 1) << t;
            EXPECT_EQ(e.SpriteCells[0].Image, 2);
        }
        EXPECT_EQ(GameState.Score, 0);
        Frames(0, 1); // the 21st frame after the stomp
        EXPECT_EQ(e.Active, 0);
        EXPECT_EQ(GameState.Score, 100);
        EXPECT_EQ(GetCell(6, 5), c.cellAfter);
        EXPECT_EQ(e.X, x);
        EXPECT_EQ(e.Y, y);
        // The points are not given again once the slot is freed.
        Frames(0, 3);
        EXPECT_EQ(GameState.Score, 100);
    }
    // GameConfig is global, so the revival flag is put back before later tests run.
    GameConfig.RevivalOfEnemy = 0;
}

TEST_F(EnemyDefeat, AKnockedOffBodyRisesSixtyFourPixelsThenFallsAwayAgainstItsFacing) {
    struct Case {
        int dir;
        double dx;
    };
    // Dir 0 drifts +1 px per frame and Dir 1 drifts -1, against the facing, so after ten frames X
    // is x0 + 10 or x0 - 10. Age holds still during the fall.
    for (const Case& c : {Case{.dir = 0, .dx = 1.0}, Case{.dir = 1, .dx = -1.0}}) {
        SetUp();
        CEnemy& e = StillEnemy(0, 10);
        Frames(0, 1);
        e.Dir = c.dir;
        KnockOffEnemy(e);
        const double x0 = e.X, y0 = e.Y;
        const int age = e.Age;
        double top = y0;
        int frames = 0;
        // The 400-frame cap ends the loop if the body never leaves.
        while (e.Active && frames < 400) {
            Frames(0, 1);
            ++frames;
            if (e.Y < top) top = e.Y;
            if (frames == 10) {
                EXPECT_EQ(e.X, x0 + 10 * c.dx);
                EXPECT_EQ(e.Age, age);
                EXPECT_EQ(e.SpriteCells[0].Image, 0); // the normal image, drawn upside down
            }
        }
        EXPECT_FALSE(e.Active);
        EXPECT_NEAR(y0 - top, 64, 3);
        EXPECT_EQ(GetCell(6, 10), CellSpent);
        EXPECT_EQ(GameState.Score, 0);
    }
}

// ---- The kicked body ---------------------------------------------------------------------------

namespace {

// The player stands at x 400 with Y = 6 * 32 = 192.
class KickedBody : public EnemyDefeat {
  protected:
    void SetUp() override {
        EnemyDefeat::SetUp();
        Player.Hp = 3;
        Player.X = 400;
        Player.Y = 6 * 32; // standing on the floor beside the enemies' row
        Player.VY = 0;
    }
    // A frozen body at x with a walker-sized hit rectangle.
    static CEnemy& FrozenBody(int slot, double x) {
        CEnemy& e = StillEnemy(slot, slot + 1);
        Frames(slot, 1);
        e.X = x;
        e.Alive = 0;
        e.DeathMode = DeathKicked;
        e.FallTime = 0;
        return e;
    }
    static CEnemy& Target(int slot, double x, int hp) {
        CEnemy& e = StillEnemy(slot, slot + 1);
        Frames(slot, 1);
        e.X = x;
        e.Hp = hp;
        return e;
    }
};

} // namespace

TEST_F(KickedBody, AKickSendsItAwayFromThePlayer) {
    struct Case {
        double bodyX;
        int fallTime;
        double step;
    };
    // A body at or left of the player's x gets FallTime -2 and moves -5 px per frame. One to the
    // right gets -1 and moves +5. With the player far away, it keeps sliding at that step.
    const Case cases[] = {
        {.bodyX = 390, .fallTime = -2, .step = -5}, // left of the player: slides left
        {.bodyX = 400, .fallTime = -2, .step = -5}, // at its centre: left as well
        {.bodyX = 410, .fallTime = -1, .step = 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bodyX);
        SetUp();
        CEnemy& e = FrozenBody(0, c.bodyX);
        Frames(0, 1);
        EXPECT_EQ(e.FallTime, c.fallTime);
        EXPECT_EQ(e.X, c.bodyX + c.step);
        Player.X = 2000; // out of reach: it slides on
        Frames(0, 1);
        EXPECT_EQ(e.X, c.bodyX + 2 * c.step);
    }
}

TEST_F(KickedBody, ItHurtsWhatItSlidesIntoOncePerCooldown) {
    CEnemy& body = FrozenBody(0, 300);
    body.FallTime = -1;
    CEnemy& target = Target(1, 320, 25);
    Player.X = 2000;
    // The body moves from 300 to 305, so its rectangle spans 313 to 329. This overlaps the
    // target's 328 to 344, and the hit takes 10 hp, 25 to 15. It also starts a cooldown of 40 and
    // a pinned hop of 30 at the target's place.
    Frames(0, 1); // reaches the target: hit rectangles 313..329 and 328..344
    EXPECT_EQ(target.Hp, 15);
    EXPECT_EQ(target.Cooldown, 40);
    EXPECT_EQ(target.HopTimer, 30);
    EXPECT_EQ(target.HomeX, target.X);
    const int hp = target.Hp;
    Frames(0, 3); // still overlapping, but in its cooldown
    EXPECT_EQ(target.Hp, hp);
    EXPECT_EQ(target.Alive, 1);
}

TEST_F(KickedBody, ItBeatsAWeakEnemyAndSparesABossOutsideItsFight) {
    struct Case {
        int kind;
        int battleLock = 0;
        int hp;
        int hpAfter;
        int alive;
        int deathMode = 0;
        int score;
    };
    // A walker at Hp 10 goes to 0 and is knocked off. A puncher at 5 goes to -5 with DeathMode 1.
    // Each beaten enemy scores 100. Boss1 is untouched outside its fight and loses only 1 inside
    // it. A hidden pipe plant is untouched.
    const Case cases[] = {
        {.kind = EnemyKindWalker,
         .hp = 10,
         .hpAfter = 0,
         .alive = 0,
         .deathMode = DeathKnockedOff,
         .score = 100},
        {.kind = EnemyKindPuncher, .hp = 5, .hpAfter = -5, .alive = 0, .deathMode = 1, .score = 100},
        {.kind = EnemyKindBoss1, .battleLock = 0, .hp = 30, .hpAfter = 30, .alive = 1, .score = 0},
        {.kind = EnemyKindBoss1, .battleLock = 1, .hp = 30, .hpAfter = 29, .alive = 1, .score = 0},
        {.kind = EnemyKindPipePlant, .hp = 4, .hpAfter = 4, .alive = 1, .score = 0}, // hidden, State 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.battleLock);
        SetUp();
        GameState.BattleLock = c.battleLock;
        CEnemy& body = FrozenBody(0, 300);
        body.FallTime = -1;
        InitEnemy(1, -1, -1, c.kind);
        CEnemy& target = Enemies[1];
        target.SetHitRect(8, 24, 13, 32);
        target.X = 320;
        target.Y = 192;
        target.Hp = c.hp;
        target.Age = 1;
        Player.X = 2000;
        // UpdateKickedBody is called directly, with Age bumped by hand, because the target gets no
        // frames of its own.
        for (int i = 0; i < 2; ++i) {
            UpdateKickedBody(0);
            ++body.Age;
        }
        EXPECT_EQ(target.Hp, c.hpAfter);
        EXPECT_EQ(target.Alive, c.alive);
        if (c.alive == 0) {
            EXPECT_EQ(target.DeathMode, c.deathMode);
        }
        EXPECT_EQ(GameState.Score, c.score);
    }
}

TEST_F(KickedBody, ALyingBodyMeltsAfterSixHundredFramesAndASlidingOneOffScreen) {
    CEnemy& e = FrozenBody(0, 200);
    Player.X = 2000;
    // A lying body is still active after 599 frames and is freed on the 600th.
    Frames(0, 599);
    EXPECT_EQ(e.Active, 1);
    Frames(0, 1); // the 600th frame lying still
    EXPECT_EQ(e.Active, 0);

    // Sliding right at 5 px per frame from 600, the body is freed just past 640 + 8 + 8 = 656,
    // within one step of that edge.
    CEnemy& s = FrozenBody(1, 600);
    s.FallTime = -1;
    int frames = 0;
    while (s.Active && frames < 100) {
        Frames(1, 1);
        ++frames;
    }
    EXPECT_FALSE(s.Active);
    EXPECT_GT(s.X, 640 + 8 + 8); // just beyond the screen's right edge
    EXPECT_LE(s.X, 640 + 8 + 8 + 5);
}
