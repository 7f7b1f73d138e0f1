// The status display: lives, coins, hearts, boss gauges, the mission demand, score, red coins,
// time, keys, the gear panel and pause screen, READY, the block-coin bar and the death overlay.
//
// Every text is formatted into a buffer on the stack and handed to the platform, whose text cache
// keeps the rendered picture of each string: the texts that stay the same from frame to frame
// (nearly all of them) are rendered once. Their widths are remembered here for the same reason.
#include "shell/screens/status_display.h"

#include "data/boss_file.h"
#include "data/char_file.h"
#include "data/defaults.h"
#include "data/game_state.h"
#include "data/resources.h"
#include "data/stage_file.h"
#include "enemies/boss_frame.h"
#include "enemies/enemy_pool.h"
#include "platform/platform.h"
#include "player/player.h"
#include "shell/screens/death_flow.h"
#include "shell/screens/gear_panels.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/map_objects.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

int32_t TimeShown = 0;

namespace {

// Remembered widths: a handful of entries is enough for the texts of one frame; the oldest entry
// gives way to a new text.
constexpr int WidthMemoEntries = 24;
constexpr size_t WidthMemoText = 192;
struct WidthMemo {
    int Font;
    int Width;
    char Text[WidthMemoText];
};
WidthMemo WidthMemos[WidthMemoEntries];
int WidthMemoUsed = 0;
int WidthMemoNext = 0;

void DrawLivesAndCoins() {
    DrawGraph(8, 0, HudCharImage(20), 1);
    DrawGraph(90, 0, HudItemImage((GameState.FrameCount % 40) / 10), 1);
    char text[32];
    std::snprintf(text, sizeof text, "× %d", GameState.Lives);
    DrawHudText(40, 5, text, FontInfo, 2);
    std::snprintf(text, sizeof text, "× %d", GameState.Coins);
    DrawHudText(120, 5, text, FontInfo, 2);
}

void DrawHitPoints(const StageInfo& stage) {
    DrawHudText(stage.PointHp[0], stage.PointHp[1], stage.StringHp, FontInfo, 2);
    const int heart = HudCharImage(21);
    // Hearts beyond the screen's right edge would not show anyway.
    for (int32_t i = 0; i < Player.Hp && 220 + 28 * i < ScreenWidth; ++i)
        DrawGraph(220 + 28 * i, 0, heart, 1);
}

// How far the boss gauges sit below their place in the layout of scheme 0: under the small boxes at
// the right, the keys and the half-size gear icons, which reach row 111 (112 with the outline's
// shadow) in every control scheme. The gauge's count would otherwise run into the keys, and in the
// schemes that show every gear the gauge would cross the gear icons; where the high score stands
// under the score, it clears that too.
constexpr int BossGaugeDrop = 47;

// How far the mission demand sits below its place in the layout of scheme 0 while no boss gauge
// shows.
int MissionDemandDrop(int actionMode) {
    switch (actionMode) {
    case ActionModeSelect: return 0;
    case ActionModeDirect: return 50;
    // Below the lower gauge bars of the all-gear panel (row 105), and so below the high score.
    case ActionModeShooter:
    case ActionModeShooterFixed: return 35;
    // Just below the high score, which stands under the score here.
    default: return 10;
    }
}

// Answers how many gauges it drew.
int DrawBossGauges(int d) {
    const int w = ScreenWidth;
    int n = 0;
    for (const CEnemy& e : Enemies) {
        // Only the ten boss kinds have a record to read.
        const BossInfo* rec = e.Active == 1 ? BossRecordOf(e) : nullptr;
        if (!rec) continue;
        const BossInfo& boss = *rec;
        char text[48];
        if (n == 0) {
            DrawHudText(w - 390, d + 66, "Boss :", FontInfo, 2);
        } else {
            std::snprintf(text, sizeof text, "Boss%d:", n + 1);
            DrawHudText(w - 390, d + 65 + 20 * n, text, FontInfo, 2);
        }
        const int top = d + 68 + 20 * n;
        DrawHudBoxPair(w - 320, top, w - 108, top + 14);
        if (e.Hp > 0 && boss.InitialHP > 0) {
            // The bar's scale starts ten pixels left of its box: a boss close to defeat has an
            // empty bar, never one drawn backwards out of the box.
            const int64_t right = w - 329 + static_cast<int64_t>(e.Hp) * 220 / boss.InitialHP;
            if (right > w - 319)
                DrawBox(w - 319, top + 1, static_cast<int>(std::min<int64_t>(right, INT32_MAX)), top + 13,
                        boss.GaugeColor, 1);
        }
        std::snprintf(text, sizeof text, "%d/%d", std::max(e.Hp, 0), boss.InitialHP);
        DrawHudText(w - 105, d + 65 + 20 * n, text, FontInfo, 2);
        ++n;
    }
    return n;
}

void DrawMissionDemand(int e) {
    if (GameState.EnemiesToBeat <= 0) return;
    int32_t m = 0;
    for (const CMovableObject& o : MapObjects)
        if (o.Active != 0 && o.Kind == ObjGateLock) m = std::max(m, o.Work[0]);
    char text[64];
    std::snprintf(text, sizeof text, "敵を %d 体倒せ！！", m);
    DrawHudTextCentred(e + 70, text, FontMission, 3);
    // The count is centred by its width in the mission font, though drawn in the info font.
    std::snprintf(text, sizeof text, "LEFT ENEMIES : %d", GameState.EnemiesToBeat);
    const int x = (ScreenWidth - HudTextWidth(text, FontMission)) / 2;
    DrawHudText(x, e + 100, text, FontInfo, 2);
}

void DrawScores(const StageInfo& stage, int actionMode) {
    char score[sizeof stage.StringScore + 16];
    char high[sizeof stage.StringHighscore + 16];
    std::snprintf(score, sizeof score, "%s %06d", stage.StringScore, GameState.Score);
    std::snprintf(high, sizeof high, "%s %06d", stage.StringHighscore, GameState.HighScore);
    if (actionMode == ActionModeSelect) {
        DrawHudText(50, 30, score, FontInfo, 2);
        DrawHudText(270, 30, high, FontInfo, 2);
    } else {
        DrawHudText(300, 30, score, FontInfo, 2);
        DrawHudText(300, 60, high, FontInfo, 2);
    }
}

void DrawRedCoins(const StageInfo& stage) {
    if (stage.DisplayRedcoins != 1 || GameState.RedCoins <= 0) return;
    SetDrawBlendMode(BlendAlpha, 128);
    const int image = HudItemImage(24 + (GameState.FrameCount % 40) / 10);
    const int32_t shown = std::min(GameState.RedCoins, 5);
    for (int32_t i = 0; i < shown; ++i) DrawGraph(608 - 32 * i, 25, image, 1);
    SetDrawBlendMode(BlendNone, 0);
}

void DrawTime(const StageInfo& stage, int32_t stageNo) {
    const StageInfo& limit = StageRecord(stageNo);
    char text[sizeof stage.StringTime + 16];
    if (limit.TimeMax == 0) {
        std::snprintf(text, sizeof text, "%s∞", stage.StringTime);
    } else if (Player.Hp <= 0) {
        std::snprintf(text, sizeof text, "%s%d", stage.StringTime, TimeShown);
    } else {
        const int32_t remaining = limit.TimeMax - GameState.FrameCount / 60 + GameState.ExtraTime;
        TimeShown = remaining > 0 ? remaining : 0;
        std::snprintf(text, sizeof text, "%s%d", stage.StringTime, TimeShown);
    }
    const int w = HudTextWidth(text, FontInfo);
    DrawHudText(ScreenWidth - w - 5, 5, text, FontInfo, 2);
}

void DrawKeys() {
    for (int i = 0; i < 3; ++i) {
        if (Player.Keys[i] == 0) continue;
        const int top = 54 + 19 * i;
        DrawHudBoxPair(569, top, 588, top + 19);
        DrawRotaGraph(579, 64 + 19 * i, 0.5, 0.0, HudItemImage(70 + i), 1);
        char text[24];
        std::snprintf(text, sizeof text, "×%d", Player.Keys[i]);
        DrawHudText(589, 55 + 19 * i, text, FontSmall, 1);
    }
}

void DrawBlockCoinTimer(const StageInfo& stage) {
    if (GameState.BlockCoinTimer <= 0) return;
    const int w = ScreenWidth;
    const int h = ScreenHeight;
    DrawHudText(295 - HudTextWidth(stage.StringBlockoin, FontInfo), h - 30, stage.StringBlockoin, FontInfo,
                2);
    DrawHudBoxPair(300, h - 30, w - 88, h - 10);
    const int64_t right = 301 + static_cast<int64_t>(w - 390) * GameState.BlockCoinTimer / 1200;
    DrawBox(301, h - 29, static_cast<int>(std::min<int64_t>(right, INT32_MAX)), h - 11, ColorYellow, 1);
}

} // namespace

int HudTextWidth(const char* text, int font) {
    const size_t len = std::strlen(text);
    const bool memo = len < WidthMemoText;
    if (memo) {
        for (int i = 0; i < WidthMemoUsed; ++i) {
            const WidthMemo& m = WidthMemos[i];
            if (m.Font == font && std::strcmp(m.Text, text) == 0) return m.Width;
        }
    }
    const int width = font == -1 ? GetDrawStringWidth(text, -1) : GetDrawStringWidthToHandle(text, -1, font);
    if (memo && width >= 0) {
        WidthMemo& m = WidthMemos[WidthMemoNext];
        m.Font = font;
        m.Width = width;
        std::memcpy(m.Text, text, len + 1);
        WidthMemoNext = (WidthMemoNext + 1) % WidthMemoEntries;
        WidthMemoUsed = std::max(WidthMemoUsed, WidthMemoNext == 0 ? WidthMemoEntries : WidthMemoNext);
    }
    return width;
}

void DrawHudText(int x, int y, const char* text, int font, int shadow) {
    const StageInfo& stage = CurrentStageInfo();
    if (font == -1) {
        DrawString(x + shadow, y + shadow, text, stage.InfoTextColor1);
        DrawString(x, y, text, stage.InfoTextColor2);
    } else {
        DrawStringToHandle(x + shadow, y + shadow, text, stage.InfoTextColor1, font);
        DrawStringToHandle(x, y, text, stage.InfoTextColor2, font);
    }
}

void DrawHudTextCentred(int y, const char* text, int font, int shadow) {
    DrawHudText((ScreenWidth - HudTextWidth(text, font)) / 2, y, text, font, shadow);
}

void DrawHudPrompt(int y, int shadowY, const char* text) {
    const StageInfo& stage = CurrentStageInfo();
    DrawString(1, shadowY, text, stage.InfoTextColor1);
    DrawString(0, y, text, stage.InfoTextColor2);
}

void DrawHudBoxPair(int x1, int y1, int x2, int y2) {
    const StageInfo& stage = CurrentStageInfo();
    DrawBox(x1 + 1, y1 + 1, x2 + 1, y2 + 1, stage.InfoTextColor1, 0);
    DrawBox(x1, y1, x2, y2, stage.InfoTextColor2, 0);
}

int HudCharImage(int n) {
    return CharSheetHandle(Player.CharIndex, n);
}

int HudItemImage(int n) {
    constexpr int items = static_cast<int>(sizeof SheetImages.Item / sizeof SheetImages.Item[0]);
    if (n < 0 || n >= items) return -1;
    return CurrentStageInfo().FilenameItem == 0 ? StageSheetImages.Item[n] : SheetImages.Item[n];
}

void DrawHud(int32_t stage) {
    const StageInfo& info = CurrentStageInfo();
    const int actionMode = PlayedCharacter(Player.CharIndex).ActionMode;
    // While paused everything up to the gear panel is drawn black and does not show: the pause
    // screen's inventory takes its place. The stage drawing may leave the pause's half brightness
    // behind, so black is set here rather than relied on.
    if (GameState.Paused != 1)
        SetDrawBright(255, 255, 255);
    else
        SetDrawBright(0, 0, 0);

    DrawLivesAndCoins();
    DrawHitPoints(info);
    if (GameState.BattleLock == 1) {
        const int gauges = DrawBossGauges(BossGaugeDrop);
        // Under the gauges when there are any: each takes 20 rows from 65 rows below the drop, and
        // the last one's texts reach two rows further with their shadows.
        int e = MissionDemandDrop(actionMode);
        if (gauges > 0) e = std::max(e, BossGaugeDrop + 20 * gauges - 3);
        DrawMissionDemand(e);
    }
    DrawScores(info, actionMode);
    DrawRedCoins(info);
    DrawTime(info, stage);
    DrawKeys();

    DrawGearPanel(actionMode);
    if (GameState.Paused == 1) DrawPauseScreen();

    if (GameState.Ready == 1 && (GameState.FrameCount % 30) / 15 == 0)
        DrawHudTextCentred(150, "R E A D Y", FontInfo, 2);
    DrawBlockCoinTimer(info);

    if (Player.Hp <= 0 || Player.Y >= StagePixelHeight()) DrawStageOverOverlay();
}
