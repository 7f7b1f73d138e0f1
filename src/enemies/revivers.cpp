// Walking and reviving enemies: the spiny walker nobody stomps, the lunger that charges with its
// lance and gets up again, the aura walker that raises a burning aura every 100 frames, and the
// shell walker whose shell can be kicked into other enemies before it crawls out again.
#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_contact.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_steps.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/draw_list.h"
#include "world/map_objects.h"
#include "world/stage_draw.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t EnemyLayer = 4;
constexpr int32_t ShellLayer = 7;

bool IsEnemySlot(int32_t slot) {
    return slot >= 0 && slot < EnemyPoolSize;
}
bool IsShotSlot(int32_t slot) {
    return slot >= 0 && slot < EnemyShotPoolSize;
}

// The end of a reviving kind's frame: it never runs the common defeat (a stunned reviver neither
// vanishes nor scores by itself), only the sprite, the removal outside the active area and Age + 1.
void EndReviverFrame(int32_t slot, const EnemyKindFrame& frame) {
    CEnemy& e = Enemies[slot];
    if (frame.Sprite) frame.Sprite(e, !ShowsNormalImage(e));
    int32_t sx = 0, sy = 0;
    if (e.Active && !WorldToScreen(e.X, e.Y, &sx, &sy)) FreeEnemy(slot);
    ++e.Age;
}

// Two cells of one row at their own positions, mirrored with the enemy's facing.
void SetTwoCells(CEnemy& e, int32_t layer, int32_t category, int32_t image0, double x0, int32_t image1,
                 double x1) {
    SetSpriteCells(e, layer, category, 1, 1, &image0);
    e.SpriteCells[0] = SpriteCell{image0, x0, e.Y};
    e.SpriteCells[1] = SpriteCell{image1, x1, e.Y};
    e.CellCount = 2;
}

// ---- Spiny walker -------------------------------------------------------------------------------

constexpr double SpinySpeed = 1.5;

void SpinyBehave(CEnemy& e, int32_t, int32_t) {
    if (FallStep(e)) return;
    WalkStep(e, SpinySpeed);
}

// Its spikes stay up whatever happens to it.
void SpinySprite(CEnemy& e, bool) {
    SetEnemyCell(e, EnemyLayer, Alternate(e.Age, 82, 83, 10));
}

constexpr EnemyKindFrame SpinyFrame{
    .Body =
        {.Left = 7, .Right = 22, .Top = 5, .Bottom = 32, .Hp = 9, .Stompable = 0, .Damage = 1, .NoCrush = 0},
    .Behave = SpinyBehave,
    .Sprite = SpinySprite};

// ---- Reviving: the shared stun clock ------------------------------------------------------------

constexpr int32_t ReviveAfter = 300;
constexpr int32_t ShakeFrom = 241; // it shakes over the last frames before it gets up
constexpr int32_t ShakeStep = 2;

// ---- Lunger -------------------------------------------------------------------------------------

constexpr double LungerWalk = 1.0;
constexpr double LungerLunge = 4.0;
constexpr int32_t LungeFrames = 32; // a lunge's 4-px steps, unless an edge ends it sooner
constexpr int32_t LungeRest = 90;   // frames between a lunge's end and the next
constexpr double JumpFactor = 2 * EnemyGravity;
constexpr int32_t LungerReviveHp = 6;
constexpr int32_t Patrol = 0;
constexpr int32_t Lunging = 1;

void LungerVertical(CEnemy& e, bool* onGround) {
    e.VY = EnemyGravity * e.FallTime - std::sqrt(JumpFactor * std::max(0.0, e.WorkD[0]));
    *onGround = false;
    if (e.VY >= 0) {
        if (e.MoveDown(e.VY)) {
            ++e.FallTime;
        } else {
            e.FallTime = 0;
            *onGround = true;
        }
    } else {
        e.MoveUp(e.VY);
        ++e.FallTime;
    }
}

RECT LanceRect(const CEnemy& e) {
    const int32_t x = TruncToInt(e.X);
    const int32_t y = TruncToInt(e.Y);
    if (e.Dir == 1) return RECT{x + 24, y + 15, x + 56, y + 24};
    return RECT{x - 24, y + 15, x, y + 24};
}

bool LungeSpotsPlayer(const CEnemy& e) {
    if (e.AttackTime != -1 && e.Age - e.AttackTime <= LungeRest) return false;
    const double dx = PlayerDX(e);
    const double dy = PlayerDY(e);
    if (!(-128 < dy && dy < 64)) return false;
    return (-192 < dx && dx < -32) || (64 < dx && dx < 224);
}

void LungerAlive(CEnemy& e, int32_t slot) {
    bool onGround = false;
    LungerVertical(e, &onGround);
    if (onGround && e.State == Patrol) {
        e.WorkD[0] = 0;
        LedgeTurn(e);
        WalkStep(e, LungerWalk);
        if (LungeSpotsPlayer(e)) {
            e.Dir = PlayerDX(e) < 0 ? 0 : 1;
            e.AuxX = e.X;
            e.State = Lunging;
            e.Timer = 0;
            RestartSe(SeLckpierce);
        }
    } else if (onGround && e.State == Lunging) {
        const RECT r = e.HitRect();
        if (!HasGroundAhead(r.left, r.top, r.right, r.bottom, e.Dir == 1 ? 1 : 0)) e.Timer = LungeFrames;
        const double dy = PlayerDY(e);
        if (dy < -32) e.WorkD[0] = -dy; // jumps up toward the player on the next frame
    }
    if (e.State != Lunging) return;
    EnemyTouchPlayer(slot, PlayerContactRect(LanceRect(e)), 0, 1, 0);
    if (e.Alive != 1) return;
    if (e.Dir == 1)
        e.MoveRight(LungerLunge);
    else
        e.MoveLeft(LungerLunge);
    ++e.Timer;
    // Timer counts the steps taken; a lunge never ends in mid-rise.
    if (e.Timer >= LungeFrames && e.VY >= 0) {
        e.State = Patrol;
        e.AttackTime = e.Age;
    }
}

// A stunned body: it falls, rattles over its last frames and gets up with `hp`.
void LungerStunned(CEnemy& e) {
    FallStep(e);
    const int32_t d = e.Age - e.DeathMode;
    if (d == 0) RestartSe(SeHone);
    if (ShakeFrom <= d && d < ReviveAfter) e.Y += d % 2 == 0 ? ShakeStep : -ShakeStep;
    if (d >= ReviveAfter) {
        e.Alive = 1;
        e.DeathMode = 0;
        e.Hp = LungerReviveHp;
        e.State = Patrol;
        e.Timer = 0;
        e.Angle = 0;
    }
}

void LungerSprite(CEnemy& e, bool) {
    if (e.Alive == 1 && e.State == Lunging) {
        if (e.Dir == 1)
            SetTwoCells(e, EnemyLayer, DrawEnemy, 63, e.X, 64, e.X + 32);
        else
            SetTwoCells(e, EnemyLayer, DrawEnemy, 63, e.X - 32, 64, e.X);
        return;
    }
    SetEnemyCell(e, EnemyLayer, e.Alive == 1 ? Alternate(e.Age, 60, 61, 15) : 62);
}

void LungerFirstFrame(CEnemy& e) {
    e.AttackTime = -1;
}

constexpr EnemyKindFrame LungerFrame{
    .Body =
        {.Left = 8, .Right = 24, .Top = 1, .Bottom = 32, .Hp = 8, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = nullptr,
    .Sprite = LungerSprite,
    .FirstFrame = LungerFirstFrame};

// ---- Aura walker --------------------------------------------------------------------------------

constexpr double AuraWalkerSpeed = 2.5;
constexpr int32_t EdgeWait = 30;
constexpr double TurnNear = 32;
constexpr double TurnFar = 320;
constexpr int32_t AuraEvery = 100;
constexpr int32_t AuraMakeAt = 5;
constexpr int32_t AuraStandFrames = 120;
constexpr int32_t SparkFromFrame = 80; // stage frames before the spark may be heard
constexpr int32_t Walking = 0;
constexpr int32_t Glowing = 1;

bool SparkHeard(const CEnemy& e) {
    const int32_t x = TruncToInt(e.X);
    const int32_t y = TruncToInt(e.Y);
    return ScrollX - 64 < x && x < ScrollX + ScreenWidth + 64 && ScrollY - 32 < y &&
           y < ScrollY + ScreenHeight + 32;
}

void MakeAura(const CEnemy& e, int32_t owner) {
    CMovableObject* s = NewEnemyShot(ShotKindAura);
    if (!s) return;
    const int32_t slot = static_cast<int32_t>(s - EnemyShots);
    s->Dir = 0;
    s->Alpha = 160;
    s->WorkD[2] = 1.0;
    s->AuxX = 16;
    s->AuxY = 16;
    s->X = e.X + s->AuxX;
    s->Y = e.Y + s->AuxY;
    s->SetHitRect(4, 60, 4, 60);
    SetShotOwner(slot, owner);
}

void AuraWalkerBehave(CEnemy& e, int32_t slot, int32_t) {
    const bool falling = FallStep(e);
    if (!falling && e.State == Walking) {
        const RECT r = e.HitRect();
        if (!HasGroundAhead(r.left, r.top, r.right, r.bottom, e.Dir == 1 ? 1 : 0)) {
            e.Dir = e.Dir == 1 ? 0 : 1;
            e.Timer = EdgeWait;
        }
        if (e.Timer == 0) {
            // Pressed against a wall it turns back only for a player far away beyond it.
            if (e.Dir == 1) {
                if (!e.MoveRight(AuraWalkerSpeed) && PlayerDX(e) >= TurnFar) e.Dir = 0;
            } else {
                if (!e.MoveLeft(AuraWalkerSpeed) && PlayerDX(e) <= -TurnFar) e.Dir = 1;
            }
        }
        if (e.Timer > 0) --e.Timer;
        const double dx = PlayerDX(e);
        if (-TurnFar < dx && dx < -TurnNear) e.Dir = 0;
        if (TurnNear < dx && dx < TurnFar) e.Dir = 1;
        if (e.Age != 0 && e.Age % AuraEvery == 0) {
            e.State = Glowing;
            e.AttackTime = e.Age;
            e.Timer = 0;
        }
    }
    if (e.State != Glowing) return;
    const int32_t t = e.Age - e.AttackTime;
    if (t == AuraMakeAt) MakeAura(e, slot);
    if (GameState.Paused) {
        StopEnemyLoop(slot);
    } else if (SparkHeard(e) && GameState.FrameCount > SparkFromFrame && Player.Hp > 0) {
        PlayEnemyLoop(slot, SeSpark);
    }
    if (t >= AuraStandFrames) {
        e.State = Walking;
        StopEnemyLoop(slot);
    }
}

void AuraWalkerSprite(CEnemy& e, bool flattened) {
    int32_t image = e.State == Glowing ? 110 : Alternate(e.Age, 108, 109, 8);
    if (flattened) image = 111;
    SetEnemyCell(e, EnemyLayer, image);
}

constexpr EnemyKindFrame AuraWalkerFrame{
    .Body =
        {.Left = 2, .Right = 30, .Top = 14, .Bottom = 32, .Hp = 5, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = AuraWalkerBehave,
    .Sprite = AuraWalkerSprite};

// ---- The aura -----------------------------------------------------------------------------------

constexpr int32_t AuraGrowAt = 5;
constexpr int32_t AuraShrinkAfter = 105;
constexpr int32_t AuraLife = 110;
constexpr int32_t AuraSmallRadius = 30;
constexpr int32_t AuraLargeRadius = 60;
constexpr double DimAura = 0.5; // below this brightness the aura sinks behind the stage's front

// ---- Shell walker -------------------------------------------------------------------------------

constexpr double ShellWalkerSpeed = 1.0;
constexpr double ShellSpeed = 4.0;
constexpr int32_t ShellDeaf = 20;    // frames after the defeat the shell ignores the player
constexpr int32_t KickHarmless = 20; // frames after a kick the shell spares the player
constexpr int32_t ShellReviveHp = 10;
constexpr int32_t HurtShortens = 100;
constexpr int32_t ShellHitLoss = 30;
constexpr int32_t Lying = 0;
constexpr int32_t Sliding = 1;

void ShellWalkerBehave(CEnemy& e, int32_t, int32_t) {
    if (FallStep(e)) return;
    LedgeTurn(e);
    WalkStep(e, ShellWalkerSpeed);
}

void ShellBeaten(CEnemy& e, int32_t slot) {
    e.HopTimer = 0;
    if (e.Age - e.DeathMode > ShellDeaf && PlayerContactRect(e.HitRect()) != 0) {
        if (e.State == Lying) {
            e.State = Sliding;
            e.Timer = KickHarmless;
            RestartSe(SeTsukicked);
        }
        const double centre = e.X + (e.HitOffset[HitRight] - e.HitOffset[HitLeft]) / 2;
        const double playerCentre = Player.X + (Player.HitOffset[HitRight] - Player.HitOffset[HitLeft]) / 2;
        e.Dir = centre <= playerCentre ? 0 : 1;
    }
    if (e.State == Lying) {
        FallStep(e);
        const int32_t d = e.Age - e.DeathMode;
        if (d == 0) RestartSe(SeHone);
        if (ShakeFrom <= d && d < ReviveAfter) e.X += e.Age % 2 == 0 ? ShakeStep : -ShakeStep;
        if (d == ReviveAfter) {
            e.Alive = 1;
            e.DeathMode = 0;
            e.Hp = ShellReviveHp;
            e.State = Lying;
            e.Timer = 0;
        }
        return;
    }
    FallStep(e);
    WalkStep(e, ShellSpeed);
    if (e.Timer < 1) {
        const int32_t touch = EnemyTouchPlayer(slot, PlayerContactRect(e.HitRect()), 1, 1, 0);
        if (touch == TouchStomped) {
            e.State = Lying;
            RestartSe(SeStamp);
        } else if (touch == TouchHurt) {
            e.State = Lying;
            e.DeathMode = e.Age - HurtShortens;
        }
    } else {
        --e.Timer;
    }
    if (e.Active && e.DeathMode != DeathKnockedOff) SlidingBodyHits(slot, SeTsuhit, ShellHitLoss);
}

void ShellWalkerSprite(CEnemy& e, bool flattened) {
    if (flattened)
        SetEnemyCell(e, ShellLayer, 140);
    else
        SetEnemyCell(e, EnemyLayer, Alternate(e.Age, 138, 139, 10));
}

constexpr EnemyKindFrame ShellWalkerFrame{.Body = {.Left = 8,
                                                   .Right = 24,
                                                   .Top = 15,
                                                   .Bottom = 32,
                                                   .Hp = 10,
                                                   .Stompable = 1,
                                                   .Damage = 1,
                                                   .NoCrush = 0},
                                          .Behave = ShellWalkerBehave,
                                          .Sprite = ShellWalkerSprite};

} // namespace

void EnemySpinyWalker(int32_t slot) {
    RunEnemyFrame(slot, SpinyFrame);
}

void EnemyLunger(int32_t slot) {
    if (!IsEnemySlot(slot) || Enemies[slot].Active != 1) return;
    CEnemy& e = Enemies[slot];
    const int32_t touch = BeginEnemyFrame(slot, LungerFrame);
    e.CellCount = 1;
    if (touch >= 0 && e.Alive == 1) {
        LungerAlive(e, slot);
    } else if (e.Alive == 0) {
        if (e.DeathMode == DeathKnockedOff)
            UpdateDeadEnemy(slot);
        else
            LungerStunned(e);
    }
    EndReviverFrame(slot, LungerFrame);
}

void EnemyAuraWalker(int32_t slot) {
    if (!IsEnemySlot(slot) || Enemies[slot].Active != 1) return;
    const CEnemy& e = Enemies[slot];
    // The contact its frame is about to take: a player falling onto it silences the spark for that
    // frame, stomp or not. (Before its first frame sets its hit rectangle it holds no effect.)
    const bool fallenOnto = e.Alive == 1 && e.Age > 0 && PlayerContactRect(e.HitRect()) == 2;
    RunEnemyFrame(slot, AuraWalkerFrame);
    if (fallenOnto) StopEnemyLoop(slot);
}

void EnemyShellWalker(int32_t slot) {
    if (!IsEnemySlot(slot) || Enemies[slot].Active != 1) return;
    CEnemy& e = Enemies[slot];
    const int32_t touch = BeginEnemyFrame(slot, ShellWalkerFrame);
    if (touch >= 0 && e.Alive == 1) {
        ShellWalkerBehave(e, slot, touch);
    } else if (e.Alive == 0) {
        if (e.DeathMode == DeathKnockedOff)
            UpdateDeadEnemy(slot);
        else
            ShellBeaten(e, slot);
    }
    EndReviverFrame(slot, ShellWalkerFrame);
}

void ShotAura(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool large = AuraGrowAt <= s.Age && s.Age <= AuraShrinkAfter;
    const int32_t radius = large ? AuraLargeRadius : AuraSmallRadius;
    if (large)
        s.SetHitRect(4, 124, 4, 124);
    else
        s.SetHitRect(4, 60, 4, 60);
    s.WorkD[2] = large ? 2.0 : 1.0;
    EnemyShotTouchPlayer(slot, PlayerContactCircle(s.X, s.Y, radius), 0, 1);
    // The walker's slot may hold another enemy by now: the aura then goes out with it.
    const CEnemy* owner = ShotOwner(slot);
    if (owner) {
        s.X = owner->X + s.AuxX;
        s.Y = owner->Y + s.AuxY;
    }
    Player.CancelShotsInCircle(s.X, s.Y, radius);
    int32_t sx = 0, sy = 0;
    const bool outside = !WorldToScreen(s.X, s.Y, &sx, &sy);
    if (!owner || owner->DeathMode == DeathKnockedOff || s.Age >= AuraLife || outside) {
        s.Alpha = 0;
        FreeEnemyShot(slot);
        return;
    }
    const bool dim = GameState.Darkness != 0 && GetDarknessBrightness() < DimAura;
    SetSpriteCells(s, dim ? 3 : 5, DrawEnemy2Scaled, 1, 1, {Alternate(s.Age, 12, 13, 4)});
    ++s.Age;
}
