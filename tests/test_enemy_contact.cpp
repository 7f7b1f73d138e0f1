// Contact between the player and enemies or enemy shots: who may stomp, side contact and spiked
// kinds, the damage and its knockback, the last hit point, the stomp jump, the crush between walls,
// the hit stagger and the hit hop.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "player_fixture.h"
#include "world_fixture.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "enemies/enemy_contact.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/actions.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cells.h"

namespace {

// This is the top of row 7, the solid floor row, in pixels: 7 * 32 = 224.
constexpr int Floor = 7 * 32;

class EnemyContact : public ::testing::Test {
  protected:
    // Row 6 has water at columns 11 to 15 for the under-water case. Enemy 0 gets a walker-sized
    // hit rectangle and Age 12, so a stomp can be checked to copy that Age into DeathMode.
    void SetUp() override {
        SetUpEnemyStage({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "...........~~~~~..............",
            "##############################",
        });
        PlaceFixturePlayer(300, Floor);
        Player.Hp = 3;
        InitEnemy(0, 6, 10, EnemyKindWalker);
        Enemies[0].SetHitRect(8, 24, 13, 32);
        Enemies[0].Age = 12;
    }
    static CEnemy& Foe() { return Enemies[0]; }
};

} // namespace

TEST_F(EnemyContact, WhoStompsAndWhoIsHurt) {
    // The defaults describe a plain landing on a stompable walker at full health. Each case
    // overrides only what it tests, and result is the touch outcome expected.
    struct Case {
        const char* what;
        int contact = 2;
        int stompable = 1;
        int stamp = 1;
        int actionMode = 0;
        int canStomp = 0;
        int swordSlot = -1; // the slot that holds the sword kind
        int swordState = 0; // that slot's state
        bool inWater = false;
        int pipeState = 0;
        int knockback = 0;
        int hp = 3;
        int invincible = 0;
        int result;
    };
    const Case cases[] = {
        {.what = "landing on it", .result = TouchStomped},
        {.what = "landing on a spiked kind", .stompable = 0, .result = TouchHurt},
        {.what = "touching its side", .contact = 1, .result = TouchHurt},
        {.what = "no contact", .contact = 0, .result = TouchNothing},
        {.what = "a character that does not stomp", .stamp = 0, .result = TouchHurt},
        {.what = "with the stomp item", .stamp = 0, .canStomp = 1, .result = TouchStomped},
        {.what = "sword thrust down",
         .stamp = 0,
         .swordSlot = SlotNormal,
         .swordState = 3,
         .result = TouchStomped},
        {.what = "item sword thrust down",
         .stamp = 0,
         .swordSlot = SlotItem2,
         .swordState = 3,
         .result = TouchStomped},
        {.what = "sword swung, not thrust",
         .stamp = 0,
         .swordSlot = SlotNormal,
         .swordState = 2,
         .result = TouchHurt},
        {.what = "free flight", .actionMode = 2, .result = TouchHurt},
        {.what = "control scheme 3", .actionMode = 3, .result = TouchHurt},
        {.what = "control scheme 4", .actionMode = 4, .result = TouchHurt},
        {.what = "control scheme 1", .actionMode = 1, .result = TouchStomped},
        {.what = "under water", .inWater = true, .result = TouchHurt},
        {.what = "in a pipe", .pipeState = 1, .result = TouchHurt},
        {.what = "in its knockback", .knockback = 4, .result = TouchHurt},
        {.what = "blinking", .contact = 1, .invincible = 1, .result = TouchNothing},
        {.what = "blinking, landing", .invincible = 1, .result = TouchStomped},
        {.what = "dead", .hp = 0, .result = TouchNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again for every case, so a killed enemy or lowered Hp from one case cannot
        // carry into the next.
        SetUp();
        CharacterInfo& ch = Characters[0];
        ch.Stamp = c.stamp;
        ch.ActionMode = c.actionMode;
        // The sword goes into either the normal action slot or the second item slot, and the other
        // slot is cleared, so only the named slot's state matters.
        ch.NormalAction0 = c.swordSlot == SlotNormal ? ActionSword : 0;
        ch.EquipedItem2 = c.swordSlot == SlotItem2 ? ActionSword : 0;
        if (c.swordSlot >= 0) Player.SlotState[c.swordSlot] = c.swordState;
        Player.CanStomp = c.canStomp;
        Player.PipeState = c.pipeState;
        Player.KnockbackTimer = c.knockback;
        Player.Hp = c.hp;
        Player.Invincible = c.invincible;
        // x = 12 * 32 = 384 lies over the water cells of row 6. The assert makes sure the move
        // really puts the player in water.
        if (c.inWater) Player.X = 12 * 32;
        ASSERT_EQ(Player.IsInWater(), c.inWater);

        // The arguments are the enemy slot, the contact (0 none, 1 side, 2 from above), the
        // stompable flag, the damage and the no-crush flag.
        const int result = EnemyTouchPlayer(0, c.contact, c.stompable, 1, 1);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Foe().Alive, c.result == TouchStomped ? 0 : 1);
        // With damage 1, a hurt costs exactly one hit point. Every other result leaves Hp as it
        // was.
        EXPECT_EQ(Player.Hp, c.result == TouchHurt ? c.hp - 1 : c.hp);
        if (c.result == TouchStomped) {
            EXPECT_EQ(Foe().DeathMode, 12); // its Age: the flattened body's clock starts
            EXPECT_EQ(Player.JumpHeight, 70);
            EXPECT_EQ(Player.JumpTime, 1);
            EXPECT_EQ(Player.Jumping, 1);
        }
    }
}

TEST_F(EnemyContact, AHitPushesThePlayerAwayAndStartsItsKnockback) {
    struct Case {
        double enemyX;
        double vx;
    };
    // The player stands at x 300. An enemy at 330, or exactly at 300, pushes the player left at
    // -1.5; only the enemy at 270 pushes right. A tie therefore goes left.
    const Case cases[] = {
        {.enemyX = 330, .vx = -1.5}, {.enemyX = 300, .vx = -1.5}, {.enemyX = 270, .vx = 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemyX);
        SetUp();
        Foe().X = c.enemyX;
        // Every slot is set to 2 first, so the check below proves that a hit clears them all to 0.
        for (int& s : Player.SlotState) s = 2;
        Player.RunCounter = 30;
        GameState.FrameCount = 444;
        // Damage 2 takes Hp from 3 to 1.
        EXPECT_EQ(EnemyTouchPlayer(0, 1, 1, 2, 1), TouchHurt);
        EXPECT_EQ(Player.Hp, 1);
        EXPECT_EQ(Player.VX, c.vx);
        EXPECT_EQ(Player.KnockbackTimer, 10);
        EXPECT_EQ(Player.Control, -1);
        EXPECT_EQ(Player.Invincible, 1);
        EXPECT_EQ(Player.HurtTime, 444);
        EXPECT_EQ(Player.RunCounter, 0);
        for (int s : Player.SlotState) EXPECT_EQ(s, 0);
        // Blinking now: the next touch does nothing.
        EXPECT_EQ(EnemyTouchPlayer(0, 1, 1, 2, 1), TouchNothing);
        EXPECT_EQ(Player.Hp, 1);
    }
}

TEST_F(EnemyContact, TheLastHitPointStartsNoKnockback) {
    Player.Hp = 1;
    Player.JumpTime = 9;
    EXPECT_EQ(EnemyTouchPlayer(0, 1, 1, 1, 1), TouchHurt);
    EXPECT_EQ(Player.Hp, 0);
    // The last hit point clears JumpTime but starts neither knockback nor blinking.
    EXPECT_EQ(Player.JumpTime, 0);
    EXPECT_EQ(Player.KnockbackTimer, 0);
    EXPECT_EQ(Player.Invincible, 0);
}

TEST_F(EnemyContact, TheStompSetsThePlayersFeetOnTheEnemy) {
    struct Case {
        int bottom;
        double feet; // below the enemy's Y
    };
    // Bottoms 32 and 24 both put the feet 16 below the enemy's Y, while bottom 64 puts them 32
    // below.
    for (const Case& c :
         {Case{.bottom = 32, .feet = 16}, Case{.bottom = 24, .feet = 16}, Case{.bottom = 64, .feet = 32}}) {
        SetUp();
        Foe().SetHitRect(8, 24, 0, c.bottom);
        Foe().Y = 150;
        ASSERT_EQ(EnemyTouchPlayer(0, 2, 1, 1, 1), TouchStomped);
        EXPECT_EQ(Player.Y + Player.HitOffset[HitBottom], 150 + c.feet) << c.bottom;
    }
}

// An enemy boxed in on the screen is knocked off whoever is near; one that hurts the player this
// frame, one spared by its kind, and one off the screen stay.
TEST_F(EnemyContact, ABoxedInEnemyIsCrushed) {
    struct Case {
        const char* what;
        int scrollX = 0;
        int contact = 0;
        int noCrush = 0;
        bool walled = true;
        bool crushed;
    };
    // Only the first case is boxed in with nothing sparing it. Each other case removes exactly one
    // condition.
    const Case cases[] = {
        {.what = "boxed in", .crushed = true},
        {.what = "free to walk", .walled = false, .crushed = false},
        {.what = "a kind never crushed", .noCrush = 1, .crushed = false},
        {.what = "hurting the player", .contact = 1, .crushed = false},
        {.what = "off the screen", .scrollX = 320, .crushed = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ScrollX = c.scrollX;
        if (c.walled) {
            // Solid cells at columns 9 and 11 sit on either side of the enemy's column 10.
            SetCell(6, 9, CellSolid);
            SetCell(6, 11, CellSolid);
        }
        // The hit rectangle is widened to the whole 32-pixel cell, so the enemy reaches both
        // walls.
        Foe().SetHitRect(0, 32, 0, 32);
        EnemyTouchPlayer(0, c.contact, 1, 1, c.noCrush);
        EXPECT_EQ(Foe().Alive == 0, c.crushed);
        if (c.crushed) {
            EXPECT_EQ(Foe().DeathMode, DeathKnockedOff);
        }
        // Crushing never scores.
        EXPECT_EQ(GameState.Score, 0);
    }
}

TEST_F(EnemyContact, AStaggeredEnemyStaysPinnedWhereItWasHit) {
    CEnemy& e = Foe();
    // While HopTimer runs, each call puts the enemy back at HomeX and HomeY, whatever it moved in
    // between. Over the same five calls, Cooldown also runs down from 3 to 0. The sixth move then
    // sticks: 321 + 7 = 328.
    e.HopTimer = 5;
    e.HomeX = 321;
    e.HomeY = 190;
    e.Cooldown = 3;
    for (int i = 0; i < 5; ++i) {
        e.X += 7; // its own movement in between
        EnemyTouchPlayer(0, 0, 1, 1, 1);
        EXPECT_EQ(e.X, 321);
        EXPECT_EQ(e.Y, 190);
    }
    EXPECT_EQ(e.HopTimer, 0);
    EXPECT_EQ(e.Cooldown, 0);
    e.X += 7;
    EnemyTouchPlayer(0, 0, 1, 1, 1);
    EXPECT_EQ(e.X, 328); // free again
}

TEST_F(EnemyContact, AHitHopCarriesTheEnemyAwayInAnArcUntilItLands) {
    CEnemy& e = Foe();
    // The loop ends when HopDir returns to 0, meaning the enemy landed, and is capped at 60
    // frames. The checks expect a peak more than 5 px up and a drift of 0.5 px per frame after the
    // first frame.
    e.HopTimer = 60;
    e.HopDir = 3;
    e.HopTime = 0;
    e.HopSpeed = 2.0;
    e.HomeX = e.X;
    e.HomeY = e.Y;
    const double x0 = e.X, y0 = e.Y;
    double top = y0;
    int frames = 0;
    while (e.HopDir != 0 && frames < 60) {
        EnemyTouchPlayer(0, 0, 1, 1, 1);
        top = std::min(top, e.Y);
        ++frames;
    }
    EXPECT_EQ(e.HopDir, 0);
    EXPECT_LT(frames, 30); // it landed before its timer ran out
    EXPECT_LT(top, y0 - 5);
    EXPECT_NEAR(e.X, x0 + 0.5 * (frames - 1), 0.01);
    EXPECT_NEAR(e.Y, y0, 2.0); // back on the floor it left
}

TEST_F(EnemyContact, AShotHurtsFromItsOwnPlaceAndCanBeStompedWhenItAllows) {
    // The shot at x 260 is left of the player at 300, so the hurt pushes right at +1.5. The touch
    // lowers the shot's Cooldown by one and leaves it alive.
    InitEnemyShot(3, ShotKindAimed);
    CMovableObject& s = EnemyShots[3];
    s.X = 260;
    s.Y = 150;
    s.Age = 7;
    s.Cooldown = 2;
    s.SetHitRect(-12, 12, -12, 12);
    EXPECT_EQ(EnemyShotTouchPlayer(3, 1, 0, 1), TouchHurt);
    EXPECT_EQ(Player.VX, 1.5); // the shot is left of the player
    EXPECT_EQ(s.Cooldown, 1);
    EXPECT_EQ(s.Alive, 1);
    // The blink and knockback left by the hurt are cleared, so the second touch is judged afresh.
    Player.Invincible = 0;
    Player.KnockbackTimer = 0;
    // A stomp on the shot kills it with DeathMode set to its Age 7 and stands the player's feet 16
    // below its Y.
    EXPECT_EQ(EnemyShotTouchPlayer(3, 2, 1, 1), TouchStomped);
    EXPECT_EQ(s.Alive, 0);
    EXPECT_EQ(s.DeathMode, 7);
    EXPECT_EQ(Player.Y + Player.HitOffset[HitBottom], 150 + 16);
    EXPECT_EQ(EnemyShotTouchPlayer(100, 1, 0, 1), TouchNothing);
    EXPECT_EQ(EnemyTouchPlayer(50, 1, 0, 1, 0), TouchNothing);
}

// The whole frame with real physics: a player jumping onto a standing enemy flattens it, one
// walking into it is hurt.
namespace {

// Stand never moves the enemy. Picture shows image 2 when flattened and 0 otherwise, which
// ShowsNormalImage reads.
void Stand(CEnemy&, int32_t, int32_t) {}
void Picture(CEnemy& e, bool flattened) {
    SetEnemyCell(e, 4, flattened ? 2 : 0);
}
const EnemyKindFrame Standing{
    .Body =
        {.Left = 8, .Right = 24, .Top = 13, .Bottom = 32, .Hp = 3, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = Stand,
    .Sprite = Picture};

} // namespace

TEST_F(EnemyContact, DroppingOnItFlattensItWalkingIntoItHurts) {
    struct Case {
        const char* what;
        double x;
        int bottom;
        int airborne;
        bool walkRight;
        bool stomped;
    };
    // In the drop case, the player starts 80 px above the floor over the enemy and falls. In the
    // walk case, the player starts on the floor at 250 and holds right.
    const Case cases[] = {
        {.what = "drop", .x = 320, .bottom = Floor - 80, .airborne = 1, .walkRight = false, .stomped = true},
        {.what = "walk", .x = 250, .bottom = Floor, .airborne = 0, .walkRight = true, .stomped = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PlaceFixturePlayer(c.x, c.bottom, c.airborne);
        Player.Hp = 3;
        CEnemy& e = Foe();
        e.Age = 0;
        // The loop stops at the first stomp or hurt, or after 120 frames.
        for (int f = 0; f < 120 && e.Alive == 1 && Player.Hp == 3; ++f) {
            if (c.walkRight)
                PlayerFrame({KeyArrowRight});
            else
                PlayerFrame();
            // The player moves first each frame, then the enemy's frame runs its contact check.
            RunEnemyFrame(0, Standing);
        }
        EXPECT_EQ(e.Alive, c.stomped ? 0 : 1);
        EXPECT_EQ(Player.Hp, c.stomped ? 3 : 2);
        EXPECT_EQ(ShowsNormalImage(e), !c.stomped);
    }
}
