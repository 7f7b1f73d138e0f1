// Pick-ups that live in the cell map and the goal stars that end a stage.
#include "world/collectibles.h"

#include "data/char_file.h"
#include "data/config_file.h"
#include "data/game_state.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "platform/platform.h"
#include "player/actions.h"
#include "player/player.h"
#include "player/player_shots.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

// Set to the frame of touch by GoalStep through its pending reference. RedCoinGoalTime works the
// same way for the red-coin star.
int32_t GoalStarTime = 0;
int32_t RedCoinGoalTime = 0;

namespace {

constexpr int32_t GaugeFull = 100;
constexpr int32_t MaxHp = 10;
constexpr int32_t MaxOptions = 4;

// Only these two codes can be taken; CellSpent and CellWater mark a pick-up already used.
bool IsLive(int32_t code) {
    return code == CellItem || code == CellWaterItem;
}

// A taken pick-up leaves its cell used; one lying in water leaves water behind.
void MarkTaken(int32_t row, int32_t col) {
    SetCell(row, col, GetCell(row, col) == CellWaterItem ? CellWater : CellSpent);
}

// One 1x1 sprite at the cell's top-left pixel.
void QueueItem(int32_t row, int32_t col, int32_t image, int32_t category = DrawItem) {
    AddSprites(StageDrawList, col * CellSize, row * CellSize, 4, category, 1, 1, &image);
}

// A hit requires PlayerContactCircle to answer exactly 1, for a circle at the cell's centre
// (offset 16).
bool TouchesCentre(int32_t row, int32_t col, int32_t radius) {
    return PlayerContactCircle(col * CellSize + 16, row * CellSize + 16, radius) == 1;
}

// The common pick-up: a live cell touched within radius 10 gives its effect, score and sound.
// Answers true when it was taken this frame; the sprite is queued either way while live.
template <typename Effect>
void SimplePickUp(int32_t row, int32_t col, int32_t image, int32_t category, int32_t score, SeId se,
                  Effect effect) {
    // Once taken, the cell is no longer live, so neither the effect nor the sprite happens again.
    if (!IsLive(GetCell(row, col))) return;
    if (TouchesCentre(row, col, 10)) {
        effect();
        AddScore(score);
        RestartSe(se);
        MarkTaken(row, col);
    }
    // The sprite is still queued on the frame the pick-up is taken, because liveness was checked
    // before MarkTaken.
    QueueItem(row, col, image, category);
}

// A coin that stood as a brick during the swap is a coin again.
void CoinFromBrick(int32_t row, int32_t col) {
    // This runs on every coin call. After the swap a coin cell standing as CellSolid becomes
    // takeable again, and during the swap it makes a brick kind's cell takeable.
    if (GetCell(row, col) == CellSolid) SetCell(row, col, CellItem);
}

// Slots outside 0..ActionSlotCount-1 are ignored. The sum is capped at 100; example: 80 + 50
// stores 100.
void AddGauge(int32_t slot, int32_t amount) {
    if (slot < 0 || slot >= ActionSlotCount) return;
    int32_t v = Player.Gauge[slot] + amount;
    Player.Gauge[slot] = v > GaugeFull ? GaugeFull : v;
}

// pending is the star's own time variable. With takeable false the star is drawn but touches are
// ignored. The bonus is TimeMax + ExtraTime - FrameCount/60, summed in 64 bits. Example: TimeMax
// 300, ExtraTime 0 and FrameCount 6000 give 100 on top of 500.
void GoalStep(int32_t row, int32_t col, int32_t& pending, bool takeable, int32_t image) {
    if (IsLive(GetCell(row, col))) {
        if (takeable && TouchesCentre(row, col, 15)) {
            pending = GameState.FrameCount;
            AddScore(500);
            const StageInfo& stage = CurrentStageInfo();
            if (stage.TimeMax != 0)
                AddScore(int64_t(stage.TimeMax) + GameState.ExtraTime - GameState.FrameCount / 60);
            MarkTaken(row, col);
            StopStageMusic();
            RestartSe(SeStar);
        }
        QueueItem(row, col, image);
    }
    // Death or a fall out of the stage while the goal waits cancels it.
    if (Player.Hp <= 0 || Player.Y >= static_cast<double>(CurrentStageInfo().MapsetYNum) * ScreenPixels)
        pending = 0;
    // After GoalDelayFrames the last stage (StageNo equal to StageNum) goes to the ending and any
    // other stage to stage clear.
    if (pending != 0 && GameState.FrameCount - pending >= GoalDelayFrames) {
        int track;
        if (GameState.StageNo == GameConfig.StageNum) {
            GameState.Scene = SceneEnding;
            track = BgmHandles[BgmGameClear];
        } else {
            GameState.Scene = SceneStageClear;
            track = BgmHandles[BgmStageClear];
        }
        StopBgm(track);
        PlayBgm(track, PlayBackground);
        // Clearing pending makes the scene switch and music start happen only once.
        pending = 0;
    }
}

} // namespace

// Select mode refills only the selected gear's slot by 50. For normal gear that is slot 0, only
// when GaugeOption[0] is 1, or 0 with some gauge left. Direct through ShooterFixed modes add 30 to
// every slot. Slots with GaugeOption 2 are never refilled, and other modes refill nothing.
void RefillGauges() {
    const CharacterInfo& c = PlayedCharacter(Player.CharIndex);
    if (c.ActionMode == ActionModeSelect) {
        const int32_t gear = Player.SelectedGear;
        if (gear == GearNormal) {
            if (c.GaugeOption[0] == 1 || (c.GaugeOption[0] == 0 && Player.Gauge[0] > 0)) AddGauge(0, 50);
        } else if (gear >= GearItem1 && gear <= GearItem3) {
            const int32_t slot = SlotOfGear(gear);
            if (c.GaugeOption[slot] != 2) AddGauge(slot, 50);
        }
    } else if (c.ActionMode >= ActionModeDirect && c.ActionMode <= ActionModeShooterFixed) {
        for (int32_t i = 0; i < ActionSlotCount; ++i)
            if (c.GaugeOption[i] != 2) AddGauge(i, 30);
    }
}

// An out-of-range index changes nothing. Otherwise slot states are zeroed and every shot is
// deactivated, companion shots included.
void ChangeCharacter(int32_t character) {
    if (character < 0 || character >= CharacterCount) return;
    Player.CharIndex = character;
    for (int32_t& s : Player.SlotState) s = 0;
    for (CPlayer::CFireball& shot : Player.Shots) {
        shot.Active = 0;
        shot.Age = 0;
    }
}

void CoinCell(int32_t row, int32_t col) {
    CoinFromBrick(row, col);
    // The image cycles 0..3, each held for 10 frames; example: FrameCount 25 gives 25 % 40 / 10 =
    // 2.
    SimplePickUp(row, col, GameState.FrameCount % 40 / 10, DrawItem, 5, SeCoin, [] { GameState.Coins += 1; });
}

void RedCoinCell(int32_t row, int32_t col) {
    CoinFromBrick(row, col);
    SimplePickUp(row, col, 24 + GameState.FrameCount % 40 / 10, DrawItem, 10, SeRedcoin, [] {
        GameState.Coins += 2;
        GameState.RedCoins += 1;
        // The sound plays only on the call that brings the count to exactly 5.
        if (GameState.RedCoins == 5) RestartSe(SeHollowstar);
    });
}

void BlueCoinCell(int32_t row, int32_t col) {
    CoinFromBrick(row, col);
    SimplePickUp(row, col, 60 + GameState.FrameCount % 40 / 10, DrawItem, 25, SeBluecoin,
                 [] { GameState.Coins += 5; });
}

void HeartCell(int32_t row, int32_t col) {
    SimplePickUp(row, col, 14, DrawItem, 100, SeGetitem, [] {
        // At 10 Hp the heart is still taken and scored without healing.
        if (Player.Hp < MaxHp) Player.Hp += 1;
    });
}

void GaugeRefillCell(int32_t row, int32_t col) {
    SimplePickUp(row, col, 65, DrawItem, 100, SeGetitem, [] { RefillGauges(); });
}

void KeyCell(int32_t row, int32_t col, int32_t colour) {
    // Colours outside 0..2 neither draw nor can be taken.
    if (colour < 0 || colour > 2) return;
    SimplePickUp(row, col, 70 + colour, DrawItem, 100, SeGetitem, [colour] { Player.Keys[colour] += 1; });
}

void OptionCell(int32_t row, int32_t col) {
    // A return inside this effect does not stop SimplePickUp. At four companions, or with no free
    // shot, the item is still scored and used up.
    SimplePickUp(row, col, 113, DrawChar, 100, SeGetitem, [] {
        if (Player.OptionCount >= MaxOptions) return;
        int32_t placed = 0;
        int32_t freeShot = -1;
        // placed counts the companions already out and becomes the new one's Age; freeShot is the
        // first inactive shot.
        for (int32_t i = 0; i < PlayerShotCount; ++i) {
            const CPlayer::CFireball& s = Player.Shots[i];
            if (s.Active && s.Hp == ProjectileOption) ++placed;
            if (!s.Active && freeShot < 0) freeShot = i;
        }
        // A companion is counted only when there was a shot to carry it.
        if (freeShot < 0) return;
        Player.OptionCount += 1;
        CPlayer::CFireball& o = Player.Shots[freeShot];
        o.Active = 1;
        o.Hp = ProjectileOption;
        o.Dir = Player.Facing;
        o.Age = placed;
        o.X = Player.X;
        o.Y = Player.Y;
        o.SetHitRect(8, 24, 8, 24);
        o.Slot = 0;
        // Every trail point is reset to the player, so the companions' trail starts from the
        // player's current position.
        for (TrailPoint& t : Player.History) {
            t.X = Player.X;
            t.Y = Player.Y;
        }
    });
}

void CharChangeCell(int32_t row, int32_t col, int32_t character) {
    if (character < 0 || character >= CharacterCount) return;
    if (!IsLive(GetCell(row, col))) return;
    if (TouchesCentre(row, col, 10)) {
        ChangeCharacter(character);
        AddScore(100);
        RestartSe(SeGetitem);
        MarkTaken(row, col);
        const int32_t slot = FindFreeMapObjectSlot();
        // When no map-object slot is free, no restorer is spawned and the cell simply stays taken.
        if (slot >= 0) InitMapObject(slot, row, col, ObjCellRestorer);
    }
    QueueItem(row, col, 50 + character);
}

void CheckpointFlag(int32_t row, int32_t col) {
    if (!IsLive(GetCell(row, col))) return;
    // The contact area is 64x40 pixels from the cell's top-left. The restart point is the cell's
    // left edge, 32 pixels down, at the cell's bottom.
    const RECT area{col * CellSize, row * CellSize, col * CellSize + 64, row * CellSize + 40};
    if (PlayerContactRect(area) == 1) {
        GameState.CheckpointReached = 1;
        GameState.RestartX = col * CellSize;
        GameState.RestartY = row * CellSize + 32;
        AddScore(100);
        MarkTaken(row, col);
        RestartSe(SeFlag);
        // Returning here skips the flag's 2x2 sprite on the frame it is taken.
        return;
    }
    const int32_t d = (GameState.FrameCount % 20 / 10) * 2;
    const int32_t images[4] = {10 + d, 11 + d, 20 + d, 21 + d};
    AddSprites(StageDrawList, col * CellSize, row * CellSize, 4, DrawItem, 2, 2, images);
}

void PSwitch(int32_t row, int32_t col) {
    const bool live = IsLive(GetCell(row, col));
    // Only a player falling faster than 2 that touches a radius-2 circle 8 pixels below the cell's
    // top centre presses the switch.
    if (live && Player.VY > 2.0 && PlayerContactCircle(col * CellSize + 16, row * CellSize + 8, 2) == 1) {
        RestartSe(SeSwitch);
        GameState.BlockCoinTimer = 1200;
        AddScore(100);
        // Bottom set 5 pixels into the cell, with JumpTime 0 and JumpHeight 10.
        Player.SetBottom(row * CellSize + 5);
        Player.JumpTime = 0;
        Player.JumpHeight = 10;
        MarkTaken(row, col);
    }
    // Unlike the other pick-ups, the switch stays drawn after use, as image 16.
    QueueItem(row, col, live ? 15 : 16);
}

void GoalStar(int32_t row, int32_t col) {
    // The image alternates 4 and 5, every 30 frames.
    GoalStep(row, col, GoalStarTime, true, 4 + GameState.FrameCount % 60 / 30);
}

void RedCoinGoalStar(int32_t row, int32_t col) {
    // The star becomes takeable only at 5 or more red coins; until then it uses images 28 and 29.
    const bool full = GameState.RedCoins > 4;
    const int32_t image = (full ? 4 : 28) + GameState.FrameCount % 60 / 30;
    GoalStep(row, col, RedCoinGoalTime, full, image);
}
