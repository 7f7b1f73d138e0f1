// Item-block contents: coins, rising items, walkers, the bouncing big heart and the mushrooms.
#include "world/items.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/sound_table.h"
#include "platform/platform.h"
#include "player/actions.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/collectibles.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <cmath>

namespace {

// Hit-point cap used by the heart items.
constexpr int32_t MaxHp = 10;
// Alpha of a rising item whose Pickup marks it Translucent.
constexpr int32_t Translucent = 64;

CMovableObject* ObjectAt(int32_t slot) {
    return (slot >= 0 && slot < MapObjectPoolSize) ? &MapObjects[slot] : nullptr;
}

// Layer 0 is never drawn, so a lost object also stops showing.
void Lose(CMovableObject& o) {
    o.Alive = 0;
    o.DrawLayer = 0;
}

bool TouchesItem(const CMovableObject& o) {
    // The contact circle has radius 15 and is centred 16 pixels right of the object's X.
    return PlayerContactCircle(o.X + 16, o.Y, 15) == 1;
}

bool OutOfArea(const CMovableObject& o) {
    int32_t sx = 0, sy = 0;
    return !WorldToScreen(o.X, o.Y, &sx, &sy);
}

void ShowCell(CMovableObject& o, int32_t category, int32_t image) {
    // Puts one cell on draw layer 3.
    SetSpriteCells(o, 3, category, 1, 1, &image);
}

// ---- Coins -------------------------------------------------------------------------------------

void FlyCoin(CMovableObject& o) {
    // The vertical speed is FallTime*CoinGravity - CoinLaunch. For example, FallTime 0 gives -3.96
    // (moving up), and the coin keeps rising until FallTime 16 (16*0.245 = 3.92), then falls.
    o.Y += o.FallTime * CoinGravity - CoinLaunch;
    o.FallTime++;
}

void GiveBlockCoin(int32_t score) {
    RestartSe(SeCoin);
    GameState.Coins += 1;
    AddScore(score);
}

void SingleCoin(CMovableObject& o) {
    FlyCoin(o);
    // Age 1 happens once, so the coin, its score and its sound are given once.
    if (o.Age == 1) GiveBlockCoin(5);
    // Cycles images 0..3, two frames each.
    ShowCell(o, DrawItem, (o.FallTime % 8) / 2);
    // The coin is lost once it is below the top of its home row.
    if (o.Y > o.HomeRow * CellSize) Lose(o);
}

// ---- Rising items ------------------------------------------------------------------------------

struct Pickup {
    int32_t Category;
    int32_t Image;
    bool Translucent;
    int32_t Score;
    SeId Sound;
};

template <typename Effect> void RisingItem(int32_t slot, const Pickup& p, Effect effect) {
    CMovableObject* op = ObjectAt(slot);
    if (!op) return;
    CMovableObject& o = *op;
    // Rising 2 pixels for each of the first 16 ages lifts the item 32 pixels, one cell.
    if (o.Age <= ItemRiseFrames) o.Y -= 2;
    // The effect runs before the object is lost, then the score and sound follow. Returning here
    // skips drawing, so a taken item never shows on its last frame.
    if (TouchesItem(o)) {
        effect();
        Lose(o);
        AddScore(p.Score);
        RestartSe(p.Sound);
        return;
    }
    o.Alpha = p.Translucent ? Translucent : 0;
    ShowCell(o, p.Category, p.Image);
    if (OutOfArea(o)) Lose(o);
}

// ---- Walkers -----------------------------------------------------------------------------------

struct Walker {
    double Speed;
    int32_t Image;
    bool Chases;
    int32_t BounceHeight; // added to the hop height at every landing (the big heart)
};

// Moves a walking item; false when it has gone (expired).
bool MoveWalker(CMovableObject& o, const Walker& w) {
    // The hit rectangle is set every frame, before any movement.
    o.SetHitRect(5, 27, 10, 32);
    if (o.Age <= ItemRiseFrames) {
        o.Y -= 2;
        // A rising walker is set to face right, so it starts walking right.
        o.Dir = 1;
        return true;
    }
    // Between 80 pixels to the left and 60 to the right of the player, the mushroom keeps its
    // direction.
    if (w.Chases && o.Age >= ChaseFromAge) {
        const double d = Player.X - o.X;
        if (d <= -80)
            o.Dir = 0;
        else if (d > 60)
            o.Dir = 1;
    }
    const double h = o.Work[0] + w.BounceHeight;
    // The walker launches with speed sqrt(2*g*h) and slows by g each frame. For example, the big
    // heart (h = 96 while Work[0] is 0) leaves the ground at sqrt(2*0.163445*96) ≈ 5.60. With h =
    // 0 this is a plain fall.
    o.VY = o.FallTime * ItemGravity - std::sqrt(2.0 * ItemGravity * (h > 0 ? h : 0));
    if (o.VY < 0) {
        o.MoveUp(-o.VY);
        o.FallTime++;
    } else if (o.MoveDown(o.VY) == 1) {
        o.FallTime++;
    } else {
        o.FallTime = 0;
        o.Work[0] = 0;
    }
    if (o.Dir == 1) {
        // The walker reverses when it cannot move its full step.
        if (o.MoveRight(w.Speed) != 1) o.Dir = 0;
    } else {
        if (o.MoveLeft(w.Speed) != 1) o.Dir = 1;
    }
    // This is checked after movement. Returning false skips the touch check, so an expired
    // mushroom cannot hurt the player on its last frame.
    if (w.Chases && o.Age > MushroomLastAge) {
        Lose(o);
        RestartSe(SeDokukinoko);
        return false;
    }
    return true;
}

template <typename Effect> void WalkingItem(int32_t slot, const Walker& w, Effect effect) {
    CMovableObject* op = ObjectAt(slot);
    if (!op) return;
    CMovableObject& o = *op;
    if (!MoveWalker(o, w)) return;
    if (TouchesItem(o)) {
        effect(o);
        Lose(o);
        return;
    }
    ShowCell(o, DrawItem, w.Image);
    if (OutOfArea(o)) Lose(o);
}

void TakeHeartMushroom(CMovableObject&) {
    // Capped at MaxHp: 10 stays 10.
    if (Player.Hp < MaxHp) Player.Hp += 1;
    AddScore(100);
    RestartSe(SeGetitem);
}

void TakeOneUp(CMovableObject&) {
    // "[INITIAL LIFE]" has no upper bound: lives already at the int bound stay there.
    if (GameState.Lives < INT32_MAX) ++GameState.Lives;
    AddScore(100);
    RestartSe(Se1up);
}

// The heart and 1-up walkers are shared by the plain and hidden block contents.
constexpr Walker HeartWalker{1.0, 6, false, 0};
constexpr Walker OneUpWalker{1.0, 9, false, 0};

} // namespace

void HurtPlayerByMushroom(double mushroomX) {
    // Nothing happens at 0 HP or while invincible, so one contact costs one point.
    if (Player.Hp <= 0 || Player.Invincible) return;
    AddScore(-100);
    Player.Hp -= 1;
    // The last point knocks the player out without knockback or invincibility.
    if (Player.Hp < 1) {
        Player.JumpTime = 0;
        RestartSe(SeKilled);
        return;
    }
    Player.KnockbackTimer = 10;
    Player.Control = -1;
    Player.Invincible = 1;
    // Action slots 0..5 go idle.
    for (int32_t i = 0; i <= 5; ++i) Player.SlotState[i] = 0;
    Player.HurtTime = GameState.FrameCount;
    Player.RunCounter = 0;
    // Pushed away from the mushroom. For example, mushroomX 100 with Player.X 120 gives +1.5, to
    // the right.
    Player.VX = mushroomX < Player.X ? 1.5 : -1.5;
    RestartSe(SeDamaged);
}

void CoinBlockContent(int32_t slot) {
    if (CMovableObject* o = ObjectAt(slot)) SingleCoin(*o);
}

void HiddenCoinContent(int32_t slot) {
    CMovableObject* op = ObjectAt(slot);
    if (!op) return;
    CMovableObject& o = *op;
    // Revealed from below: the player is held just under the block it has uncovered.
    if (o.Age == 1) Player.Y = (o.HomeRow + 1) * CellSize;
    SingleCoin(o);
    // Set every frame, so the uncovered block stays solid.
    SetCell(o.HomeRow, o.HomeCol, CellSolid);
}

void MultiCoinContent(int32_t slot) {
    CMovableObject* op = ObjectAt(slot);
    if (!op) return;
    CMovableObject& o = *op;
    const double top = o.HomeRow * CellSize;
    // Each coin adds to AttackTime, which counts the coins given. No score is added here, unlike
    // GiveBlockCoin.
    if (o.Age == 1) {
        RestartSe(SeCoin);
        GameState.Coins += 1;
        o.AttackTime += 1;
        o.Y = top;
        o.FallTime = 0;
    }
    // The coin shows only while at or above the block's top; below it, it is hidden but kept.
    if (o.Y <= top) {
        FlyCoin(o);
        ShowCell(o, DrawItem, (o.FallTime % 8) / 2);
    } else {
        o.DrawLayer = 0;
    }
    // While fewer than 5 coins have been given, Age is held at 10. After 5 such frames (Timer past
    // 4), State, Age and Timer go back to 0.
    if (o.Age > 10 && o.AttackTime < MultiCoinCount) {
        o.Age = 10;
        if (++o.Timer > 4) {
            o.State = 0;
            o.Age = 0;
            o.Timer = 0;
        }
    }
    // The object is lost only after the fifth coin has dropped below the top.
    if (o.Y > top && o.AttackTime >= MultiCoinCount) Lose(o);
}

void Gear1Item(int32_t slot) {
    const CharacterInfo& c = PlayedCharacter(Player.CharIndex);
    // The image is the gear's pattern plus 119 on the character sheet. It is translucent when this
    // character has no action in that gear slot.
    RisingItem(slot, {DrawChar, c.ImgPattern[0] + 119, c.EquipedItem1 == ActionNone, 100, SeGetitem},
               [] { Player.Gear[GearItem1] = GearJustObtained; });
}

void Gear2Item(int32_t slot) {
    const CharacterInfo& c = PlayedCharacter(Player.CharIndex);
    RisingItem(slot, {DrawChar, c.ImgPattern[1] + 119, c.EquipedItem2 == ActionNone, 100, SeGetitem},
               [] { Player.Gear[GearItem2] = GearJustObtained; });
}

void Gear3Item(int32_t slot) {
    const CharacterInfo& c = PlayedCharacter(Player.CharIndex);
    RisingItem(slot, {DrawChar, c.ImgPattern[2] + 119, c.EquipedItem3 == ActionNone, 100, SeGetitem},
               [] { Player.Gear[GearItem3] = GearJustObtained; });
}

void AfterImageJumpItem(int32_t slot) {
    RisingItem(slot, {DrawChar, 110, false, 100, SeGetitem},
               [] { Player.Gear[GearZanzou] = GearJustObtained; });
}

void GrenadeItem(int32_t slot) {
    // A single grenade adds 1 to the grenade count; the pack below adds 3.
    RisingItem(slot, {DrawChar, 111, PlayedCharacter(Player.CharIndex).Grenade == 0, 100, SeGetitem}, [] {
        Player.Gear[GearGrenade] = GearJustObtained;
        Player.Grenade.Hp += 1;
    });
}

void GrenadePackItem(int32_t slot) {
    RisingItem(slot, {DrawChar, 112, false, 100, SeGetitem}, [] {
        Player.Gear[GearGrenade] = GearJustObtained;
        Player.Grenade.Hp += 3;
    });
}

void CharChangeItem(int32_t slot, int32_t character) {
    // Items 40..49 show the target character.
    RisingItem(slot, {DrawItem, 40 + character, false, 100, SeGetitem},
               [character] { ChangeCharacter(character); });
}

void ClockItem(int32_t slot) {
    RisingItem(slot, {DrawItem, 32, false, 100, SeGetitem}, [] { GameState.ExtraTime += 30; });
}

void GaugeRefillItem(int32_t slot) {
    RisingItem(slot, {DrawItem, 64, false, 100, SeGetitem}, [] { RefillGauges(); });
}

void StompItem(int32_t slot) {
    RisingItem(slot, {DrawItem, 35, false, 100, SeGetitem}, [] { Player.CanStomp = 1; });
}

void Permanent1Item(int32_t slot) {
    // Kind 2 shows image 34, any other kind shows 33, and kind 0 is drawn translucent.
    const int32_t kind = PlayedCharacter(Player.CharIndex).PermanentItem1;
    RisingItem(slot, {DrawItem, kind == 2 ? 34 : 33, kind == 0, 100, SeGetitem},
               [] { Player.HasPermanentItem1 = 1; });
}

void Permanent2Item(int32_t slot) {
    const int32_t kind = PlayedCharacter(Player.CharIndex).PermanentItem2;
    // Kind 0 or 2 shows image 34.
    RisingItem(slot, {DrawItem, (kind == 0 || kind == 2) ? 34 : 33, kind == 0, 100, SeGetitem},
               [] { Player.HasPermanentItem2 = 1; });
}

void StarItem(int32_t slot) {
    WalkingItem(slot, {2.0, 8, false, 0}, [](CMovableObject&) {
        Player.StarActive = 1;
        Player.StarTime = GameState.FrameCount;
        AddScore(100);
        RestartSe(SeGetitem);
        const int muteki = BgmHandles[BgmMuteki];
        // Without an invincibility track (handle -1), the stage music keeps playing.
        if (muteki != -1) {
            StopStageMusic();
            PlayBgm(muteki, PlayLoop);
        }
    });
}

void HeartMushroom(int32_t slot) {
    WalkingItem(slot, HeartWalker, TakeHeartMushroom);
}

void BigHeartItem(int32_t slot) {
    WalkingItem(slot, {1.5, 7, false, 96}, [](CMovableObject&) {
        // +3 capped at MaxHp: 8 becomes 10.
        Player.Hp = Player.Hp + 3 < MaxHp ? Player.Hp + 3 : MaxHp;
        AddScore(300);
        RestartSe(SeGetitem);
    });
}

void OneUpItem(int32_t slot) {
    WalkingItem(slot, OneUpWalker, TakeOneUp);
}

void HiddenHeartContent(int32_t slot) {
    WalkingItem(slot, HeartWalker, TakeHeartMushroom);
    // The slot is looked up again because WalkingItem may have lost the object. The home cell is
    // made solid every frame.
    if (CMovableObject* o = ObjectAt(slot)) SetCell(o->HomeRow, o->HomeCol, CellSolid);
}

void HiddenOneUpContent(int32_t slot) {
    WalkingItem(slot, OneUpWalker, TakeOneUp);
    if (CMovableObject* o = ObjectAt(slot)) SetCell(o->HomeRow, o->HomeCol, CellSolid);
}

void PoisonMushroom(int32_t slot) {
    WalkingItem(slot, {2.0, 19, true, 0}, [](CMovableObject& o) {
        // Damage comes first. The mushroom sound then plays only if it is not already playing.
        HurtPlayerByMushroom(o.X);
        PlaySeIfQuiet(SeDokukinoko);
    });
}

void DeadlyMushroom(int32_t slot) {
    WalkingItem(slot, {2.0, 18, true, 0}, [](CMovableObject&) {
        // Knocks the player out at once, whatever the HP or invincibility.
        Player.Hp = 0;
        AddScore(-500);
        Player.JumpTime = 0;
        PlaySeIfQuiet(SeDokukinoko);
        RestartSe(SeKilled);
    });
}
