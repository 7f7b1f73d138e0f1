// The status display read back from the screen, in the fixture stage's colours (shadows pure green,
// texts magenta): the places of its texts and icons, boss gauges, red coins, keys, READY, the
// block-coin bar, a narrow screen, the time shown, the gear panels and the pause inventory.
#include <gtest/gtest.h>

#include "game_harness.h"

#include "data/boss_file.h"
#include "data/char_file.h"
#include "data/game_state.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "platform/platform.h"
#include "player/player.h"
#include "shell/runner_support.h"
#include "shell/screens/status_display.h"
#include "world/actors.h"
#include "world/map_objects.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint32_t Magenta = 0xFF00FF; // InfoTextColor2 of the fixture stage
constexpr uint32_t Green = 0x00FF00;   // InfoTextColor1
constexpr uint32_t Yellow = 0xFFFF00;

struct Rgb {
    int r, g, b;
};
Rgb CharCell(int n) {
    return {200, n, 60 + n};
}
Rgb ItemCell(int n) {
    return {40 + n, 220, 1 + n};
}
Rgb Scaled(Rgb c, int alpha) {
    return {c.r * alpha / 255, c.g * alpha / 255, c.b * alpha / 255};
}

::testing::AssertionResult PixelIs(int x, int y, Rgb want) {
    const uint32_t p = PlatformGetPixel(x, y);
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (std::abs(r - want.r) <= 4 && std::abs(g - want.g) <= 4 && std::abs(b - want.b) <= 4)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << r << "," << g << ","
                                         << b << ", want " << want.r << "," << want.g << "," << want.b;
}

// Pixels of this colour inside [x1, x2) x [y1, y2). The two text colours also count in their
// smoothed edges (the colour faded over black); any other colour only exactly.
bool Matches(uint32_t p, uint32_t colour) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (colour == Magenta) return r >= 100 && std::abs(r - b) <= 8 && g <= 40;
    if (colour == Green) return g >= 100 && r <= 40 && b <= 40;
    return p == colour;
}
int Count(int x1, int y1, int x2, int y2, uint32_t colour) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (Matches(PlatformGetPixel(x, y), colour)) ++n;
    return n;
}

// The rightmost column holding the colour inside the rows, -1 if none.
int RightmostColumn(int y1, int y2, uint32_t colour) {
    for (int x = PlatformScreenWidth() - 1; x >= 0; --x)
        for (int y = y1; y < y2; ++y)
            if (Matches(PlatformGetPixel(x, y), colour)) return x;
    return -1;
}

class StatusDisplay : public ::testing::Test {
  protected:
    CharacterInfo SavedCharacter;
    BossInfo SavedBosses[2];

    void SetUp() override {
        StartGameIn(ORV_FIXTURES "/hud");
        ScreenWidth = 640;
        ScreenHeight = 480;
        ASSERT_EQ(EnterStageDirectly(1, 0), 0);
        SavedCharacter = Characters[0];
        SavedBosses[0] = Bosses[0];
        SavedBosses[1] = Bosses[1];
        GameState.Ready = 0;
        GameState.Paused = 0;
        GameState.FrameCount = 25;
        GameState.Lives = 3;
        GameState.Coins = 12;
        Player.Hp = 3;
        Player.Y = 800;
        Characters[0].ActionMode = 0;
    }
    void TearDown() override {
        Characters[0] = SavedCharacter;
        Bosses[0] = SavedBosses[0];
        Bosses[1] = SavedBosses[1];
        for (CEnemy& e : Enemies) e.Active = 0;
        GameState = GameStateRecord{};
        ScreenWidth = 640;
        ScreenHeight = 480;
        SetDrawBright(255, 255, 255);
        SetDrawBlendMode(BlendNone, 0);
    }
    // A black screen, then the status display; while paused the brightness is the pause's half
    // brightness first, as the stage drawing leaves it.
    void Draw() {
        SetDrawScreen(ScreenBack);
        SetDrawBlendMode(BlendNone, 0);
        SetDrawBright(255, 255, 255);
        ClearDrawScreen();
        if (GameState.Paused) SetDrawBright(127, 127, 127);
        DrawHud(1);
    }
    void AddBoss(int slot, int kind, int hp) {
        CEnemy& e = Enemies[slot];
        e.Active = 1;
        e.Kind = kind;
        e.Hp = hp;
    }
};

TEST_F(StatusDisplay, IconsAndTextsSitWhereTheLayoutPutsThem) {
    Draw();
    EXPECT_TRUE(PixelIs(8 + 16, 16, CharCell(20))); // life icon
    EXPECT_TRUE(PixelIs(90 + 16, 16, ItemCell(2))); // coin, frame 25: image 2
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(PixelIs(220 + 28 * i + 14, 16, CharCell(21))) << "heart " << i;
    EXPECT_TRUE(PixelIs(220 + 28 * 3 + 14, 16, {0, 0, 0}));

    struct Text {
        const char* what;
        int x1, y1, x2, y2;
    };
    const Text texts[] = {
        {.what = "lives", .x1 = 40, .y1 = 5, .x2 = 88, .y2 = 30},
        {.what = "coins", .x1 = 120, .y1 = 5, .x2 = 175, .y2 = 30},
        {.what = "HP label", .x1 = 180, .y1 = 5, .x2 = 218, .y2 = 30},
        {.what = "score", .x1 = 50, .y1 = 30, .x2 = 265, .y2 = 55},
        {.what = "high score", .x1 = 270, .y1 = 30, .x2 = 520, .y2 = 55},
    };
    for (const Text& t : texts) {
        EXPECT_GT(Count(t.x1, t.y1, t.x2, t.y2, Magenta), 10) << t.what;
        EXPECT_GT(Count(t.x1 + 2, t.y1 + 2, t.x2 + 2, t.y2 + 2, Green), 5) << t.what << " shadow";
    }
    // Nothing of the texts of the other control schemes' place.
    EXPECT_EQ(Count(300, 58, 500, 85, Magenta), 0);
    // The time ends five pixels from the right edge; its shadow two further right.
    const int right = RightmostColumn(5, 30, Magenta);
    EXPECT_GE(right, 640 - 14);
    EXPECT_LE(right, 640 - 6);
    EXPECT_GT(RightmostColumn(7, 32, Green), right);
    // The panel of control scheme 0: the selected gear's empty box pair.
    EXPECT_EQ(PlatformGetPixel(20, 30), Magenta);
    EXPECT_EQ(PlatformGetPixel(20, 31), Green);
    EXPECT_EQ(PlatformGetPixel(20, 64), Magenta);
    EXPECT_EQ(PlatformGetPixel(20, 65), Green);
}

TEST_F(StatusDisplay, OtherControlSchemesShowTheScoresOneBelowTheOther) {
    Characters[0].ActionMode = 1;
    Draw();
    EXPECT_GT(Count(300, 30, 520, 55, Magenta), 10);
    EXPECT_GT(Count(300, 60, 520, 85, Magenta), 10);
    EXPECT_EQ(Count(50, 30, 290, 55, Magenta), 0);
}

// The boss gauges sit this far below their place in the layout of scheme 0, under the keys and the
// small gear icons at the right, in every control scheme.
constexpr int Drop = 47;

// The bar's scale starts ten pixels left of its box: at full hit points it ends at W - 109, at
// half at W - 219, and a boss close to defeat has no bar at all (never a box drawn backwards).
TEST_F(StatusDisplay, BossGaugeFollowsHitPointsAndNeverRunsBackwards) {
    GameState.BattleLock = 1;
    Bosses[0].InitialHP = 30;
    Bosses[0].GaugeColor = GetColor(0, 200, 255);
    const uint32_t gauge = 0x00C8FF;
    struct Case {
        int hp;
        int lastColumn; // the bar's last column (its right edge is exclusive); -1 no bar
    };
    for (const Case c : {Case{.hp = 30, .lastColumn = 640 - 110}, Case{.hp = 15, .lastColumn = 640 - 220},
                         Case{.hp = 2, .lastColumn = 640 - 316}, Case{.hp = 1, .lastColumn = -1},
                         Case{.hp = 0, .lastColumn = -1}, Case{.hp = -3, .lastColumn = -1}}) {
        AddBoss(0, 1001, c.hp);
        Draw();
        const int bar = Count(640 - 340, Drop + 69, 640 - 100, Drop + 81, gauge);
        if (c.lastColumn < 0) {
            EXPECT_EQ(bar, 0) << "hp " << c.hp;
        } else {
            EXPECT_EQ(PlatformGetPixel(640 - 319, Drop + 75), gauge) << "hp " << c.hp;
            EXPECT_EQ(PlatformGetPixel(c.lastColumn, Drop + 75), gauge) << "hp " << c.hp;
            EXPECT_NE(PlatformGetPixel(c.lastColumn + 1, Drop + 75), gauge) << "hp " << c.hp;
            EXPECT_EQ(Count(640 - 340, Drop + 69, 640 - 319, Drop + 81, gauge), 0) << "hp " << c.hp;
        }
        // Label and count beside the outline.
        EXPECT_GT(Count(640 - 390, Drop + 66, 640 - 322, Drop + 90, Magenta), 10) << "hp " << c.hp;
        EXPECT_GT(Count(640 - 105, Drop + 65, 640, Drop + 90, Magenta), 10) << "hp " << c.hp;
    }
}

TEST_F(StatusDisplay, TwoBossesStackTheirGaugesAndOddKindsAreSkipped) {
    GameState.BattleLock = 1;
    Bosses[0].InitialHP = 30;
    Bosses[0].GaugeColor = GetColor(0, 200, 255);
    Bosses[1].InitialHP = 20;
    Bosses[1].GaugeColor = GetColor(255, 128, 0);
    AddBoss(2, 1011, 50); // no boss record: not a boss
    AddBoss(4, 1001, 30);
    AddBoss(7, 1002, 20);
    Characters[0].ActionMode = 1;
    Draw();
    EXPECT_EQ(PlatformGetPixel(640 - 200, Drop + 75), 0x00C8FFu);
    EXPECT_EQ(PlatformGetPixel(640 - 200, Drop + 95), 0xFF8000u);
    EXPECT_EQ(Count(640 - 330, Drop + 105, 640 - 100, Drop + 130, 0x00C8FF), 0);
    EXPECT_EQ(Count(640 - 330, Drop + 105, 640 - 100, Drop + 130, 0xFF8000), 0);
    EXPECT_GT(Count(640 - 390, Drop + 85, 640 - 322, Drop + 108, Magenta), 10); // "Boss2:"
}

// The box around every pixel that differs between two screens; empty (x1 > x2) when none does.
struct Box {
    int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
    bool Meets(const Box& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};
std::vector<uint32_t> Screen() {
    std::vector<uint32_t> pixels(static_cast<size_t>(PlatformScreenWidth()) * PlatformScreenHeight());
    EXPECT_EQ(PlatformReadScreen(pixels.data()), 0);
    return pixels;
}
Box Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Box box;
    const int w = PlatformScreenWidth();
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
        box = {std::min(box.x1, x), std::min(box.y1, y), std::max(box.x2, x), std::max(box.y2, y)};
    }
    return box;
}

// Every pixel of the boss gauge (label, box, bar and count) lies apart from the score's and the
// high score's texts (shadows included) in every control scheme; where the scores stand one below
// the other the gauge stands below the high score.
TEST_F(StatusDisplay, TheBossGaugeNeverCoversTheScores) {
    Bosses[0].InitialHP = 30;
    Bosses[0].GaugeColor = GetColor(0, 200, 255);
    GameState.Score = 123456;
    GameState.HighScore = 654321;
    StageInfo& stage = Stages[GameState.StageNo];
    const StageInfo saved = stage;
    for (int scheme = 0; scheme <= 4; ++scheme) {
        SCOPED_TRACE(scheme);
        Characters[0].ActionMode = scheme;
        GameState.BattleLock = 0;
        Draw();
        const std::vector<uint32_t> plain = Screen();
        std::snprintf(stage.StringScore, sizeof stage.StringScore, "%s", "OOOOO :");
        GameState.Score = 888888;
        Draw();
        const Box score = Changed(plain, Screen());
        stage = saved;
        GameState.Score = 123456;
        std::snprintf(stage.StringHighscore, sizeof stage.StringHighscore, "%s", "OOOOOOOOO :");
        GameState.HighScore = 888888;
        Draw();
        const Box high = Changed(plain, Screen());
        stage = saved;
        GameState.HighScore = 654321;
        GameState.BattleLock = 1;
        AddBoss(0, 1001, 15);
        Draw();
        const Box gauge = Changed(plain, Screen());
        Enemies[0].Active = 0;
        ASSERT_GE(score.x2, score.x1);
        ASSERT_GE(high.x2, high.x1);
        ASSERT_GE(gauge.x2, gauge.x1);
        EXPECT_FALSE(gauge.Meets(score)) << "gauge rows " << gauge.y1 << ".." << gauge.y2 << ", score rows "
                                         << score.y1 << ".." << score.y2;
        EXPECT_FALSE(gauge.Meets(high)) << "gauge rows " << gauge.y1 << ".." << gauge.y2
                                        << ", high score rows " << high.y1 << ".." << high.y2;
        if (scheme >= 2) {
            EXPECT_GT(gauge.y1, high.y2);
        }
    }
}

// One part of the status display: what shows it, and what takes it away. Texts that always show
// are changed instead, every glyph of them, so that the pixels that differ are the text's own.
struct HudPart {
    const char* Name;
    void (*Show)(bool shown);
    unsigned MustShowIn; // control schemes (bit n for scheme n) where the part has to draw something
};

StageInfo& PlayedStage() {
    return Stages[GameState.StageNo];
}
template <size_t N> void SetText(char (&to)[N], const char* text) {
    std::snprintf(to, N, "%s", text);
}

// Item gear 1..3 with its gauge: shown at its own place in the schemes that show every gear.
void OwnItem(int gear, bool on) {
    Player.Gear[gear] = on ? 1 : 0;
    Characters[0].GaugeConsumption[3 + gear] = on ? 10 : 0;
}

constexpr unsigned AllSchemes = 0x1F;
constexpr unsigned SelectedGearSchemes = 0x11; // 0 and 4
constexpr unsigned AllGearSchemes = 0x0E;      // 1, 2 and 3

const HudPart HudParts[] = {
    {.Name = "lives and coins",
     .Show =
         [](bool on) {
             GameState.Lives = on ? 3 : 88;
             GameState.Coins = on ? 12 : 88;
         },
     .MustShowIn = AllSchemes},
    {.Name = "hit point label",
     .Show = [](bool on) { SetText(PlayedStage().StringHp, on ? "HP :" : "OO O"); },
     .MustShowIn = AllSchemes},
    {.Name = "hearts", .Show = [](bool on) { Player.Hp = on ? 3 : 1; }, .MustShowIn = AllSchemes},
    {.Name = "score",
     .Show =
         [](bool on) {
             SetText(PlayedStage().StringScore, on ? "SCORE :" : "OOOOO O");
             GameState.Score = on ? 123456 : 888888;
         },
     .MustShowIn = AllSchemes},
    {.Name = "high score",
     .Show =
         [](bool on) {
             SetText(PlayedStage().StringHighscore, on ? "HIGHSCORE :" : "OOOOOOOOO O");
             GameState.HighScore = on ? 654321 : 888888;
         },
     .MustShowIn = AllSchemes},
    {.Name = "time",
     .Show = [](bool on) { SetText(PlayedStage().StringTime, on ? "TIME :" : "OOOO O"); },
     .MustShowIn = AllSchemes},
    {.Name = "mission demand",
     .Show = [](bool on) { GameState.EnemiesToBeat = on ? 10 : 0; },
     .MustShowIn = AllSchemes},
    {.Name = "keys",
     .Show =
         [](bool on) {
             Player.Keys[0] = on ? 2 : 0;
             Player.Keys[1] = on ? 1 : 0;
             Player.Keys[2] = on ? 12 : 0;
         },
     .MustShowIn = AllSchemes},
    {.Name = "selected gear",
     .Show = [](bool on) { Player.SelectedGear = on ? 1 : 0; },
     .MustShowIn = SelectedGearSchemes},
    {.Name = "normal action gauge",
     .Show =
         [](bool on) {
             Player.Gear[0] = on ? 1 : 0;
             Characters[0].GaugeConsumption[0] = on ? 10 : 0;
         },
     .MustShowIn = AllSchemes},
    {.Name = "item 1", .Show = [](bool on) { OwnItem(1, on); }, .MustShowIn = AllGearSchemes},
    {.Name = "item 2", .Show = [](bool on) { OwnItem(2, on); }, .MustShowIn = AllGearSchemes},
    {.Name = "item 3", .Show = [](bool on) { OwnItem(3, on); }, .MustShowIn = AllGearSchemes},
    // The half-size icons at the right stand in a grid of boxes that share their edges.
    {.Name = "small gear icons",
     .Show =
         [](bool on) {
             Player.Gear[4] = Player.Gear[5] = on ? 1 : 0;
             Player.CanStomp = Player.HasPermanentItem1 = Player.HasPermanentItem2 = on ? 1 : 0;
         },
     .MustShowIn = AllGearSchemes},
};

struct Measured {
    const char* Name;
    Box Where;
};

// The nearest part above `part` within its columns: how many rows lie between them.
int RowsBelowNearestAbove(const Measured& part, const std::vector<Measured>& parts) {
    int bottom = -1;
    for (const Measured& other : parts) {
        const Box& o = other.Where;
        if (o.x1 <= part.Where.x2 && part.Where.x1 <= o.x2 && o.y2 < part.Where.y1)
            bottom = std::max(bottom, o.y2);
    }
    return part.Where.y1 - bottom - 1;
}

// A fight at a mission gate, keys in hand and every gear owned, with a boss on the screen and
// without: in every control scheme each part of the status display keeps clear of every other,
// shadows included (boxes that only touch do not meet). The parts moved out of each other's way go
// no further than they need: the boss gauge comes just below what stands over it, and so does the
// mission demand wherever it left its place of scheme 0 or 1.
TEST_F(StatusDisplay, NoTwoPartsMeetWithEverythingShown) {
    CharacterInfo& ch = Characters[0];
    ch.EquipedItem1 = ch.EquipedItem2 = ch.EquipedItem3 = 1;
    for (const int slot : {0, 4, 5, 6}) {
        ch.GaugeColor[slot] = GetColor(0, 0, 255);
        Player.Gauge[slot] = 60;
    }
    ch.Grenade = 1;
    Player.Grenade.Hp = 3;
    Bosses[0].InitialHP = 30;
    Bosses[0].GaugeColor = GetColor(0, 200, 255);
    AddBoss(0, 1001, 15);
    GameState.BattleLock = 1;
    const int gate = FindFreeMapObjectSlot();
    ASSERT_GE(gate, 0);
    MapObjects[gate].Active = 1;
    MapObjects[gate].Kind = ObjGateLock;
    MapObjects[gate].Work[0] = 10;
    const StageInfo saved = PlayedStage();
    for (int scheme = 0; scheme <= 4; ++scheme) {
        for (const bool boss : {true, false}) {
            SCOPED_TRACE(std::string("scheme ") + std::to_string(scheme) + (boss ? " with" : " without") +
                         " a boss");
            ch.ActionMode = scheme;
            // Each part is measured on its own over the screen without any of them (the boss gauge
            // aside, which the mission demand makes way for), so that no part drawn later hides
            // where an earlier one reaches.
            for (const HudPart& part : HudParts) part.Show(false);
            std::vector<Measured> seen;
            if (boss) {
                Enemies[0].Active = 0;
                Draw();
                const std::vector<uint32_t> none = Screen();
                Enemies[0].Active = 1;
                Draw();
                seen.push_back({"boss gauge", Changed(none, Screen())});
            }
            Enemies[0].Active = boss ? 1 : 0;
            Draw();
            const std::vector<uint32_t> without = Screen();
            for (const HudPart& part : HudParts) {
                part.Show(true);
                Draw();
                const Box where = Changed(without, Screen());
                part.Show(false);
                if (where.x2 >= where.x1)
                    seen.push_back({part.Name, where});
                else
                    EXPECT_EQ(part.MustShowIn & (1u << scheme), 0u) << part.Name << " does not show";
            }
            for (size_t i = 0; i < seen.size(); ++i) {
                for (size_t j = i + 1; j < seen.size(); ++j) {
                    const Box& a = seen[i].Where;
                    const Box& b = seen[j].Where;
                    EXPECT_FALSE(a.Meets(b)) << seen[i].Name << " (" << a.x1 << ", " << a.y1 << ")-(" << a.x2
                                             << ", " << a.y2 << ") meets " << seen[j].Name << " (" << b.x1
                                             << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")";
                }
            }
            for (const Measured& part : seen) {
                const bool moved = std::string(part.Name) == "boss gauge" ||
                                   (std::string(part.Name) == "mission demand" && (boss || scheme >= 2));
                if (moved) {
                    EXPECT_LE(RowsBelowNearestAbove(part, seen), 3)
                        << part.Name << " moved further than it needs";
                }
            }
        }
    }
    PlayedStage() = saved;
    MapObjects[gate].Active = 0;
}

TEST_F(StatusDisplay, RedCoinsShowAtMostFiveHalfSeeThrough) {
    Stages[1].DisplayRedcoins = 1;
    GameState.RedCoins = 7;
    Draw();
    const Rgb coin = Scaled(ItemCell(24 + 2), 128);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(PixelIs(608 - 32 * i + 16, 41, coin)) << "coin " << i;
    EXPECT_TRUE(PixelIs(608 - 32 * 5 + 16, 41, {0, 0, 0}));
    Stages[1].DisplayRedcoins = 0;
}

TEST_F(StatusDisplay, KeysShowHalfSizeWithTheirCount) {
    Player.Keys[0] = 0;
    Player.Keys[1] = 2;
    Player.Keys[2] = 0;
    Draw();
    EXPECT_TRUE(PixelIs(579, 83, ItemCell(71)));
    EXPECT_TRUE(PixelIs(579, 64, {0, 0, 0}));
    EXPECT_EQ(PlatformGetPixel(578, 73), Magenta); // box top of row 1
    EXPECT_GT(Count(589, 74, 625, 92, Magenta), 3);
    EXPECT_EQ(Count(589, 55, 625, 72, Magenta), 0);
}

TEST_F(StatusDisplay, ReadyBlinksFifteenFramesOnFifteenOff) {
    GameState.Ready = 1;
    for (const int frame : {0, 14, 30}) {
        GameState.FrameCount = frame;
        Draw();
        EXPECT_GT(Count(200, 150, 440, 178, Magenta), 10) << "frame " << frame;
    }
    for (const int frame : {15, 29}) {
        GameState.FrameCount = frame;
        Draw();
        EXPECT_EQ(Count(200, 150, 440, 178, Magenta), 0) << "frame " << frame;
    }
}

TEST_F(StatusDisplay, BlockCoinBarShrinksWithItsTimer) {
    GameState.BlockCoinTimer = 600;
    Draw();
    // 301 + (640 - 390) * 600 / 1200 = 426.
    EXPECT_EQ(PlatformGetPixel(425, 460), Yellow);
    EXPECT_NE(PlatformGetPixel(427, 460), Yellow);
    EXPECT_EQ(PlatformGetPixel(500, 450), Magenta); // outline top
    EXPECT_GT(Count(150, 450, 296, 475, Magenta), 10);
    EXPECT_EQ(RightmostColumn(452, 470, Magenta) < 640 - 88 + 1, true);
}

TEST_F(StatusDisplay, NarrowScreenMovesOnlyTheWidthBoundParts) {
    ScreenWidth = 512;
    ScreenHeight = 352;
    GameState.BattleLock = 1;
    Bosses[0].InitialHP = 30;
    Bosses[0].GaugeColor = GetColor(0, 200, 255);
    AddBoss(0, 1001, 30);
    GameState.BlockCoinTimer = 600;
    Characters[0].ActionMode = 1;
    Player.Gear[4] = 1;
    Player.Grenade.Hp = 3;
    Characters[0].Grenade = 1;
    Draw();
    const int right = RightmostColumn(5, 30, Magenta);
    EXPECT_GE(right, 512 - 14);
    EXPECT_LE(right, 512 - 6);
    EXPECT_EQ(PlatformGetPixel(512 - 110, Drop + 75), 0x00C8FFu);
    EXPECT_EQ(PlatformGetPixel(355, 352 - 20), Yellow); // 301 + 122 * 600 / 1200 = 362
    EXPECT_NE(PlatformGetPixel(364, 352 - 20), Yellow);
    EXPECT_TRUE(PixelIs(24, 16, CharCell(20)));
    EXPECT_TRUE(PixelIs(515, 64, {0, 0, 0})); // no small grenade icon
    ScreenWidth = 640;
    ScreenHeight = 480;
    Draw();
    EXPECT_TRUE(PixelIs(515, 64, CharCell(111)));
}

TEST_F(StatusDisplay, TimeShownFreezesWhileDeadAndTimeUpShows) {
    Stages[1].TimeMax = 100;
    GameState.FrameCount = 600;
    Draw();
    EXPECT_EQ(TimeShown, 90);
    Player.Hp = 0;
    GameState.FrameCount = 1800;
    Draw();
    EXPECT_EQ(TimeShown, 90);
    // Out of time: 0 shown, and "TIME UP!!" over the dead state.
    Player.Hp = 1;
    GameState.FrameCount = 6000;
    Draw();
    EXPECT_EQ(TimeShown, 0);
    EXPECT_EQ(Count(200, 200, 440, 226, Magenta), 0);
    Player.Hp = 0;
    Player.Y = 1000;
    GameState.Lives = 2;
    Draw();
    EXPECT_GT(Count(200, 200, 440, 226, Magenta), 10);
    EXPECT_GT(Count(202, 202, 442, 228, Green), 5);
    // The retry prompts at the bottom.
    EXPECT_GT(Count(0, 400, 200, 420, Magenta), 10);
    EXPECT_GT(Count(0, 420, 200, 440, Magenta), 10);
    EXPECT_GT(Count(0, 440, 200, 460, Magenta), 10);
}

// Control scheme 0: the normal action's charging bar shows in full while it is selected; choosing
// item 1 shows its icon, dims that bar and draws item 1's bar over it.
TEST_F(StatusDisplay, SelectedGearPanelDimsTheBarsNotSelected) {
    CharacterInfo& ch = Characters[0];
    ch.AutoCharge[0] = 1;
    ch.GaugeConsumption[0] = 0;
    ch.GaugeConsumption[4] = 10;
    ch.GaugeColor[0] = GetColor(0, 0, 255);
    ch.GaugeColor[4] = GetColor(255, 128, 0);
    Player.Gear[1] = 1;
    Player.Gauge[0] = 100;
    Player.Gauge[4] = 50;
    Player.SelectedGear = 0;
    Draw();
    EXPECT_TRUE(PixelIs(60, 58, {0, 0, 255}));
    EXPECT_TRUE(PixelIs(120, 58, {0, 0, 255}));
    EXPECT_TRUE(PixelIs(23, 48, {0, 0, 0})); // empty box

    Player.SelectedGear = 1;
    Draw();
    EXPECT_TRUE(PixelIs(23, 48, CharCell(120))); // item 1's icon: ImgPattern 1 + 119
    EXPECT_TRUE(PixelIs(60, 58, {255, 128, 0}));
    EXPECT_TRUE(PixelIs(120, 58, Scaled({0, 0, 255}, 64)));

    // No gauge left: the icon itself is dimmed.
    Player.Gauge[4] = 0;
    Draw();
    EXPECT_TRUE(PixelIs(23, 48, Scaled(CharCell(120), 64)));
    // A gauge spent below 0 shows as an empty one: no bar, "0/100".
    const size_t pixels =
        static_cast<size_t>(PlatformScreenWidth()) * static_cast<size_t>(PlatformScreenHeight());
    std::vector<uint32_t> empty(pixels), below(pixels);
    ASSERT_EQ(PlatformReadScreen(empty.data()), 0);
    Player.Gauge[4] = -7;
    Draw();
    ASSERT_EQ(PlatformReadScreen(below.data()), 0);
    EXPECT_TRUE(empty == below);
}

TEST_F(StatusDisplay, AllGearPanelDimsAnItemWithoutGauge) {
    Characters[0].ActionMode = 1;
    Player.Gear[1] = 1;
    Player.Gear[2] = 1;
    Player.Gauge[4] = 100;
    Player.Gauge[5] = 0;
    Draw();
    EXPECT_TRUE(PixelIs(7 + 16, 72 + 16, CharCell(120)));
    EXPECT_TRUE(PixelIs(152 + 16, 34 + 16, Scaled(CharCell(121), 64)));
    EXPECT_TRUE(PixelIs(152 + 16, 72 + 16, {0, 0, 0})); // item 3 not owned
}

// While paused the status display's own texts are drawn black; the pause screen and its inventory
// show at full brightness.
TEST_F(StatusDisplay, PauseShowsTheInventoryOverABlackStatusDisplay) {
    GameState.Paused = 1;
    Player.Gear[1] = 1;
    Player.Gear[4] = 1;
    Player.Grenade.Hp = 3;
    Player.OptionCount = 2;
    Player.Keys[2] = 1;
    Player.SelectedGear = 0;
    Draw();
    EXPECT_TRUE(PixelIs(24, 16, {0, 0, 0}));
    EXPECT_EQ(Count(40, 5, 88, 30, Magenta), 0);
    EXPECT_EQ(Count(40, 5, 88, 32, Green), 0);
    EXPECT_EQ(PlatformGetPixel(20, 30), 0u); // the unselected panel's box stays black

    EXPECT_TRUE(PixelIs(7 + 16, 110 + 16, CharCell(120)));   // item 1
    EXPECT_TRUE(PixelIs(83 + 16, 110 + 16, CharCell(111)));  // grenade
    EXPECT_TRUE(PixelIs(159 + 16, 186 + 16, CharCell(113))); // option companions
    EXPECT_TRUE(PixelIs(235 + 16, 186 + 16, ItemCell(72)));  // key of colour 2
    EXPECT_TRUE(PixelIs(7 + 16, 148 + 16, {0, 0, 0}));       // item 2 not owned
    EXPECT_EQ(PlatformGetPixel(20, 108), Magenta);
    EXPECT_GT(Count(116, 109, 150, 130, Magenta), 3); // grenade count
    EXPECT_GT(Count(192, 185, 225, 205, Magenta), 3); // companion count
    EXPECT_GT(Count(268, 185, 300, 205, Magenta), 3); // key count

    EXPECT_GT(Count(260, 240, 380, 265, Magenta), 10); // "PAUSE"
    EXPECT_GT(Count(20, 340, 200, 365, Magenta), 10);  // stage title
    EXPECT_GT(Count(0, 380, 200, 400, Magenta), 10);   // [S]
    EXPECT_GT(Count(0, 420, 200, 440, Magenta), 10);   // [T]
    EXPECT_GT(Count(0, 440, 200, 460, Magenta), 10);   // [Esc]

    Player.SelectedGear = 1;
    Player.Gauge[4] = 100;
    Draw();
    EXPECT_TRUE(PixelIs(23, 48, CharCell(120)));
}

} // namespace
