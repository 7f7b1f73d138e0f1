// Gear panels by control scheme, gauge bars and the pause screen.
#include "shell/screens/gear_panels.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/resources.h"
#include "data/stage_file.h"
#include "platform/platform.h"
#include "player/player.h"
#include "shell/screens/status_display.h"
#include "world/cells.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Alpha used for dimmed icons and bars, about a quarter of full opacity.
constexpr int DimAlpha = 64;
constexpr int GrenadeIcon = 111;
constexpr int ZanzouIcon = 110;
constexpr int OptionIcon = 113;
constexpr int StompItem = 35;
constexpr int KeyItemFirst = 70;

// Calls must be paired with EndDim using the same flag; EndDim resets blending to none, so a
// dimmed draw leaves no blending on for later draws.
void BeginDim(bool dimmed) {
    if (dimmed) SetDrawBlendMode(BlendAlpha, DimAlpha);
}
void EndDim(bool dimmed) {
    if (dimmed) SetDrawBlendMode(BlendNone, 0);
}

void DrawIcon(int x, int y, int handle, bool dimmed) {
    BeginDim(dimmed);
    DrawGraph(x, y, handle, 1);
    EndDim(dimmed);
}

// Half-size icon centred on (cx, cy).
void DrawSmallIcon(int cx, int cy, int handle, bool dimmed) {
    BeginDim(dimmed);
    // Drawn at scale 0.5 with no rotation, centred on (cx, cy) rather than placed by its corner.
    DrawRotaGraph(cx, cy, 0.5, 0.0, handle, 1);
    EndDim(dimmed);
}

void DrawCount(int x, int y, int32_t n) {
    char text[24];
    // The count is shown as "×" followed by the number, in the small font.
    std::snprintf(text, sizeof text, "×%d", n);
    DrawHudText(x, y, text, FontSmall, 1);
}

// Item gear 1..3: its icon from the character's sheet, the slot it fires.
int ItemIcon(int gear) {
    // gear must be 1..3; the character's pattern number for that gear is offset by 119 into the
    // HUD character images.
    return HudCharImage(PlayedCharacter(Player.CharIndex).ImgPattern[gear - 1] + 119);
}
int ItemKey(int gear) {
    const CharacterInfo& ch = PlayedCharacter(Player.CharIndex);
    const int keys[3] = {ch.EquipedItem1, ch.EquipedItem2, ch.EquipedItem3};
    return keys[gear - 1];
}
bool ItemDimmed(int gear) {
    // An item is dimmed when its slot fires no action or its gauge is empty; gear g reads gauge
    // slot 3 + g, so gear 2 reads slot 5.
    return ItemKey(gear) == ActionNone || Player.Gauge[3 + gear] <= 0;
}
bool GrenadeDimmed() {
    return PlayedCharacter(Player.CharIndex).Grenade == 0;
}

int PermanentItem1Image() {
    // A PermanentItem1 of 2 shows item image 34 and any other value shows 33; the second item
    // below does the reverse with the value 1.
    return HudItemImage(PlayedCharacter(Player.CharIndex).PermanentItem1 == 2 ? 34 : 33);
}
int PermanentItem2Image() {
    return HudItemImage(PlayedCharacter(Player.CharIndex).PermanentItem2 == 1 ? 33 : 34);
}

void FullBrightnessWhilePaused() {
    if (GameState.Paused == 1) SetDrawBright(255, 255, 255);
}

// Modes 0 and 4: the selected gear's icon and the gauge bars stacked at one place.
void DrawSelectedGearPanel() {
    const CPlayer& p = Player;
    const CharacterInfo& ch = PlayedCharacter(Player.CharIndex);
    DrawHudBoxPair(5, 30, 40, 65);
    const int selected = p.SelectedGear;
    // Selected gear 0 draws no icon, only its gauge bar.
    if (selected >= 1) {
        FullBrightnessWhilePaused();
        if (selected >= 1 && selected <= 3)
            DrawIcon(7, 32, ItemIcon(selected), ItemDimmed(selected));
        else if (selected == 4)
            DrawIcon(7, 32, HudCharImage(GrenadeIcon), GrenadeDimmed());
        else if (selected == 5)
            DrawIcon(7, 32, HudCharImage(ZanzouIcon), false);
        if (selected == 4) DrawCount(40, 50, p.Grenade.Hp);
    }
    // The charging bars of the gear not selected show faintly under the selected one's.
    const int autoSlots[4] = {0, 4, 5, 6};
    for (int g = 0; g < 4; ++g) {
        const int slot = autoSlots[g];
        if (p.Gear[g] != 0 && ch.AutoCharge[slot] == 1) DrawGaugeBar(slot, 44, 52, 145, 51, selected != g);
    }
    // The selected gear's bar is drawn again at full opacity when that gear consumes gauge, so it
    // shows over the faint auto-charge bars.
    if (ch.GaugeConsumption[0] != 0 && selected == 0) DrawGaugeBar(0, 44, 52, 145, 51, false);
    if (ch.GaugeConsumption[6] != 0 && selected == 3) DrawGaugeBar(6, 44, 52, 145, 51, false);
    if (ch.GaugeConsumption[4] != 0 && selected == 1) DrawGaugeBar(4, 44, 52, 145, 51, false);
    if (ch.GaugeConsumption[5] != 0 && selected == 2) DrawGaugeBar(5, 44, 52, 145, 51, false);
}

// Modes 1, 2 and 3: every owned gear at its own place.
void DrawAllGearPanel() {
    const CPlayer& p = Player;
    const CharacterInfo& ch = PlayedCharacter(Player.CharIndex);
    FullBrightnessWhilePaused();
    struct Place {
        int BoxX, BoxY;
    };
    // Box corners for gears 1, 2 and 3.
    const Place items[3] = {{5, 70}, {150, 32}, {150, 70}};
    for (int g = 1; g <= 3; ++g) {
        if (p.Gear[g] == 0) continue;
        const Place& at = items[g - 1];
        DrawHudBoxPair(at.BoxX, at.BoxY, at.BoxX + 35, at.BoxY + 35);
        DrawIcon(at.BoxX + 2, at.BoxY + 2, ItemIcon(g), ItemDimmed(g));
    }
    // The column of small icons at x 505..568 is drawn only on screens at least 640 wide.
    if (ScreenWidth >= 640) {
        if (p.Gear[4] != 0) {
            DrawHudBoxPair(505, 54, 524, 73);
            DrawSmallIcon(515, 64, HudCharImage(GrenadeIcon), GrenadeDimmed());
            DrawCount(523, 55, p.Grenade.Hp);
        }
        if (p.Gear[5] != 0) {
            DrawHudBoxPair(505, 73, 524, 92);
            DrawSmallIcon(515, 83, HudCharImage(ZanzouIcon), false);
        }
        if (p.CanStomp != 0) {
            DrawHudBoxPair(505, 92, 524, 111);
            DrawSmallIcon(515, 102, HudItemImage(StompItem), false);
        }
        if (p.HasPermanentItem1 != 0) {
            DrawHudBoxPair(549, 54, 568, 73);
            DrawSmallIcon(559, 64, PermanentItem1Image(), false);
        }
        if (p.HasPermanentItem2 != 0) {
            DrawHudBoxPair(549, 73, 568, 92);
            DrawSmallIcon(559, 83, PermanentItem2Image(), false);
        }
    }
    // Each bar sits beside its gear's box: gears 0 and 1 at x 44, gears 2 and 3 at x 189.
    if (ch.GaugeConsumption[0] != 0 && p.Gear[0] != 0) DrawGaugeBar(0, 44, 52, 45, 33, false);
    if (ch.GaugeConsumption[4] != 0 && p.Gear[1] != 0) DrawGaugeBar(4, 44, 90, 45, 71, false);
    if (ch.GaugeConsumption[5] != 0 && p.Gear[2] != 0) DrawGaugeBar(5, 189, 52, 190, 33, false);
    if (ch.GaugeConsumption[6] != 0 && p.Gear[3] != 0) DrawGaugeBar(6, 189, 90, 190, 71, false);
}

// One inventory entry: a 35-pixel box pair and the icon two pixels inside it.
void DrawInventoryEntry(int boxX, int boxY, int handle) {
    DrawHudBoxPair(boxX, boxY, boxX + 35, boxY + 35);
    DrawGraph(boxX + 2, boxY + 2, handle, 1);
}

void DrawInventory() {
    const CPlayer& p = Player;
    for (int i = 0; i < 3; ++i)
        if (p.Gear[1 + i] != 0) DrawInventoryEntry(5, 108 + 38 * i, ItemIcon(1 + i));
    if (p.Gear[4] != 0) {
        DrawInventoryEntry(81, 108, HudCharImage(GrenadeIcon));
        DrawCount(116, 109, p.Grenade.Hp);
    }
    if (p.Gear[5] != 0) DrawInventoryEntry(81, 146, HudCharImage(ZanzouIcon));
    if (p.CanStomp != 0) DrawInventoryEntry(81, 184, HudItemImage(StompItem));
    if (p.HasPermanentItem1 != 0) DrawInventoryEntry(157, 108, PermanentItem1Image());
    if (p.HasPermanentItem2 != 0) DrawInventoryEntry(157, 146, PermanentItem2Image());
    if (p.OptionCount != 0) {
        DrawInventoryEntry(157, 184, HudCharImage(OptionIcon));
        DrawCount(192, 185, p.OptionCount);
    }
    // The three key kinds take the fourth column, each with its count and an image from
    // KeyItemFirst + i.
    for (int i = 0; i < 3; ++i) {
        if (p.Keys[i] == 0) continue;
        DrawInventoryEntry(233, 108 + 38 * i, HudItemImage(KeyItemFirst + i));
        DrawCount(268, 109 + 38 * i, p.Keys[i]);
    }
}

} // namespace

void DrawGaugeBar(int slot, int x, int y, int textX, int textY, bool dimmed) {
    // A slot outside 0..ActionSlotCount-1 draws nothing.
    if (slot < 0 || slot >= ActionSlotCount) return;
    const int32_t gauge = Player.Gauge[slot];
    BeginDim(dimmed);
    DrawHudBoxPair(x - 1, y - 1, x + 101, y + 13);
    // The fill is as wide as the gauge value inside a 102-pixel frame, so 100 fills it; gauge 45
    // fills x..x+45 and its text reads "45/100", and a negative gauge shows as 0.
    if (gauge > 0) DrawBox(x, y, x + gauge, y + 12, PlayedCharacter(Player.CharIndex).GaugeColor[slot], 1);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", std::max(gauge, 0), 100);
    DrawHudText(textX, textY, text, FontSmall, 1);
    EndDim(dimmed);
}

void DrawGearPanel(int actionMode) {
    // Modes 0 and 4 show only the selected gear; modes 1, 2 and 3 show every owned gear.
    switch (actionMode) {
    case ActionModeSelect:
    case ActionMode4: DrawSelectedGearPanel(); break;
    case ActionModeDirect:
    case ActionModeShooter:
    case ActionModeShooterFixed: DrawAllGearPanel(); break;
    default: break;
    }
}

void DrawPauseScreen() {
    const int h = ScreenHeight;
    const StageInfo& stage = CurrentStageInfo();
    SetDrawBright(255, 255, 255);
    DrawHudTextCentred(240, "PAUSE", FontInfo, 2);
    // Prompt heights scale from a 480-line layout; at h = 480 the rows fall at 380, 420 and 440.
    DrawHudPrompt(h * 440 / 480 - 60, h * 441 / 480 - 60, "[S]でポーズ解除");
    DrawHudPrompt(h * 440 / 480 - 20, h * 441 / 480 - 20, "[T]でタイトルに戻る");
    DrawHudPrompt(h * 440 / 480, h * 441 / 480, "[Esc]で終了");
    const char* title = stage.StringStagetitle;
    // An empty title or "0" is skipped. Otherwise the title is drawn twice: in the first colour
    // offset by 2 pixels as a shadow, then in the second colour on top.
    if (title[0] != '\0' && std::strcmp(title, "0") != 0) {
        DrawStringToHandle(22, h * 442 / 480 - 100, title, stage.InfoTextColor1, FontInfo);
        DrawStringToHandle(20, h * 440 / 480 - 100, title, stage.InfoTextColor2, FontInfo);
    }
    DrawInventory();
}
