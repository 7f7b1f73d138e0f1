// Punchers and throwers: the puncher patrols its beat, dashes at the player and punches; the big
// puncher charges with its fist out; both are only stunned by the player and get up again. The
// hammer thrower hops to and fro throwing three hammers a round; the tornado thrower hovers,
// throws two tornadoes and swoops down across the screen.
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

#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t EnemyLayer = 4;

bool IsEnemySlot(int32_t slot) {
    return slot >= 0 && slot < EnemyPoolSize;
}
bool IsShotSlot(int32_t slot) {
    return slot >= 0 && slot < EnemyShotPoolSize;
}

// Two cells of one row at their own positions (mirrored with the facing when drawn).
void SetTwoCells(CMovableObject& e, int32_t category, int32_t image0, double x0, int32_t image1, double x1) {
    SetSpriteCells(e, EnemyLayer, category, 1, 1, &image0);
    e.SpriteCells[0] = SpriteCell{image0, x0, e.Y};
    e.SpriteCells[1] = SpriteCell{image1, x1, e.Y};
    e.CellCount = 2;
}

bool GroundAhead(const CEnemy& e) {
    const RECT r = e.HitRect();
    return HasGroundAhead(r.left, r.top, r.right, r.bottom, e.Dir == 1 ? 1 : 0) != 0;
}

void Step(CEnemy& e, double v) {
    if (e.Dir == 1)
        e.MoveRight(v);
    else
        e.MoveLeft(v);
}

// The end of a puncher's frame: it runs its own defeat, so only the sprite, the removal outside
// the active area and Age + 1 remain.
void EndPuncherFrame(int32_t slot, void (*sprite)(CEnemy&)) {
    CEnemy& e = Enemies[slot];
    sprite(e);
    int32_t sx = 0, sy = 0;
    if (e.Active && !WorldToScreen(e.X, e.Y, &sx, &sy)) FreeEnemy(slot);
    ++e.Age;
}

// ---- Puncher ------------------------------------------------------------------------------------

constexpr int32_t BeatCells = 4; // its beat: from its cell to 4 cells left
constexpr int32_t EndWait = 50;
constexpr double PatrolSpeed = 1.0;
constexpr double DashSpeed = 3.0;
constexpr double ReturnSpeed = 2.0;
// These Timer values split the attack: the dash runs up to frame 59, the punch from 60 to 89, and
// the walk back from 90.
constexpr int32_t PunchFrom = 60;
constexpr int32_t ReturnFrom = 90;
constexpr double PunchReach = 32;
constexpr int32_t PuncherReviveAt = 300;
constexpr int32_t PuncherReviveHp = 7;
constexpr int32_t Patrol = 0;
constexpr int32_t Attack = 1;

// Work[1]: what the puncher did this frame, for its sprite.
enum PuncherPose : int32_t {
    PoseStand = 0,
    PoseWalk = 1,
    PoseDash = 2,
    PosePunch = 3,
    PoseGettingUp = 4, // the frame it revives still shows it beaten
};

// A beat end is matched by exact equality. There Timer counts to 50 with Dir 0; then it turns
// right at the left end and left at the home end.
void PuncherPatrol(CEnemy& e) {
    const double home = e.HomeCol * 32.0;
    const double left = (e.HomeCol - BeatCells) * 32.0;
    if (e.X == home || e.X == left) {
        e.Dir = 0;
        ++e.Timer;
        if (e.Timer == EndWait) {
            e.Dir = e.X == left ? 1 : 0;
            e.Timer = 0;
        }
    }
    if (e.Timer == 0) {
        LedgeTurn(e);
        WalkStep(e, PatrolSpeed);
        e.Work[1] = PoseWalk;
    }
    const double dx = PlayerDX(e);
    const double dy = PlayerDY(e);
    // It starts a dash when the player is more than 32 and less than 160 px to either side, and
    // within -96..64 in height, ends excluded. AuxX records where to come back to.
    if (-96 < dy && dy < 64 && ((-160 < dx && dx < -32) || (32 < dx && dx < 160))) {
        e.Dir = dx < 0 ? 0 : 1;
        e.AuxX = e.X;
        e.State = Attack;
        e.Timer = 0;
    }
}

void PuncherAttack(CEnemy& e, int32_t slot) {
    // The dash moves 3 px a frame for up to 60 frames, 180 px at most. A ledge ahead, or the
    // player within 32 px, jumps Timer to 60 so that the punch starts at once.
    if (e.Timer < PunchFrom) {
        if (!GroundAhead(e)) e.Timer = PunchFrom;
        Step(e, DashSpeed);
        if (std::abs(PlayerDX(e)) <= PunchReach) e.Timer = PunchFrom;
        e.Work[1] = PoseDash;
    } else if (e.Timer < ReturnFrom) {
        const int32_t x = TruncToInt(e.X);
        const int32_t y = TruncToInt(e.Y);
        // The fist box is 32 px wide starting at X+15 when it faces right, and 15 px wide to the
        // left of X when it faces left. It is 23 px tall from Y.
        const RECT fist = e.Dir == 1 ? RECT{x + 15, y, x + 47, y + 23} : RECT{x - 15, y, x, y + 23};
        EnemyTouchPlayer(slot, PlayerContactRect(fist), 0, 1, 0);
        e.Work[1] = PosePunch;
    } else {
        // The walk back moves 2 px a frame toward AuxX and snaps onto it within 1 px. The Timer of
        // -1 becomes 0 with the increment below, so the patrol restarts at Timer 0.
        e.Work[1] = PoseWalk;
        const double off = e.X - e.AuxX;
        if (off > 1) {
            e.Dir = 0;
            e.MoveLeft(ReturnSpeed);
        } else if (off < -1) {
            e.Dir = 1;
            e.MoveRight(ReturnSpeed);
        } else {
            e.X = e.AuxX;
            e.State = Patrol;
            e.Timer = -1;
        }
    }
    if (e.Timer == PunchFrom) RestartSe(SeSkusword);
    ++e.Timer;
}

// The stun of a reviving puncher, d frames old: `shakeX` rattles it sideways, else up and down.
// Landing on it again stuns it anew, so a player can keep it down.
void PuncherStunned(int32_t slot, int32_t reviveAt, int32_t hp, int32_t attackTimer, bool shakeX) {
    // d is Age minus DeathMode, so DeathMode serves as the Age at which the stun began. The shake
    // fills the 59 frames before revival; for reviveAt 300 that is d = 241 to 299, at 2 px each
    // frame.
    CEnemy& e = Enemies[slot];
    StompStunnedEnemy(slot, PlayerContactRect(e.HitRect()));
    const int32_t d = e.Age - e.DeathMode;
    if (d == 0) RestartSe(SeHone);
    if (reviveAt - 60 < d && d < reviveAt) {
        if (shakeX)
            e.X += e.Age % 2 == 0 ? 2.0 : -2.0;
        else
            e.Y += d % 2 == 0 ? 2.0 : -2.0;
    }
    if (d == reviveAt) {
        e.Alive = 1;
        e.DeathMode = 0;
        e.Hp = hp;
        // A puncher revived mid-attack resumes at attackTimer. For the puncher, 90 sends it
        // straight into the walk back to AuxX; for the big puncher, 32 ends the charge after one
        // more frame of it.
        e.Timer = e.State == Attack ? attackTimer : 0;
        e.Work[1] = PoseGettingUp;
    }
}

void PuncherSprite(CEnemy& e) {
    if (e.Alive != 1 || e.Work[1] == PoseGettingUp) {
        SetEnemyCell(e, EnemyLayer, 57); // beaten, stunned or knocked off alike
        return;
    }
    switch (e.Work[1]) {
    case PosePunch:
        if (e.Dir == 1)
            SetTwoCells(e, DrawEnemy, 59, e.X, 58, e.X + 32);
        else
            SetTwoCells(e, DrawEnemy, 58, e.X - 32, 59, e.X);
        return;
    case PoseDash: SetEnemyCell(e, EnemyLayer, Alternate(e.Age, 55, 56, 5)); return;
    case PoseWalk: SetEnemyCell(e, EnemyLayer, Alternate(e.Age, 55, 56, 10)); return;
    default: SetEnemyCell(e, EnemyLayer, 54); return;
    }
}

// Behave and Sprite stay empty because EnemyPuncher runs the behaviour and the sprite itself after
// BeginEnemyFrame.
constexpr EnemyKindFrame PuncherFrame{
    .Body =
        {.Left = 1, .Right = 31, .Top = 2, .Bottom = 32, .Hp = 9, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = nullptr,
    .Sprite = nullptr};

// ---- Big puncher --------------------------------------------------------------------------------

constexpr double BigWalk = 0.5;
constexpr double ChargeSpeed = 6.0;
constexpr int32_t ChargeFrames = 32;
constexpr int32_t ChargeRest = 90;
constexpr int32_t BigReviveAt = 200;
constexpr int32_t BigReviveHp = 10;

// The charge needs the player more than 32 and less than 256 px to the left, or more than 64 and
// less than 288 px to the right, and within -32..64 in height. It also needs more than 90 frames
// since the last charge ended, unless it has never charged.
void BigPuncherAlive(CEnemy& e, int32_t slot) {
    if (FallStep(e)) return;
    if (e.State == Patrol) {
        LedgeTurn(e);
        WalkStep(e, BigWalk);
        const double dx = PlayerDX(e);
        const double dy = PlayerDY(e);
        const bool rested = e.AttackTime == -1 || e.Age - e.AttackTime > ChargeRest;
        if (rested && -32 < dy && dy < 64 && ((-256 < dx && dx < -32) || (64 < dx && dx < 288))) {
            e.Dir = dx < 0 ? 0 : 1;
            e.AuxX = e.X;
            e.State = Attack;
            e.Timer = 0;
            RestartSe(SeAmkpierce);
        }
        return;
    }
    // The fist reaches from X+48 to X+112 when it faces right, and from X-48 to X when it faces
    // left, 30 to 48 px below Y.
    const int32_t x = TruncToInt(e.X);
    const int32_t y = TruncToInt(e.Y);
    const RECT fist = e.Dir == 1 ? RECT{x + 48, y + 30, x + 112, y + 48} : RECT{x - 48, y + 30, x, y + 48};
    EnemyTouchPlayer(slot, PlayerContactRect(fist), 0, 1, 0);
    // If the contact left it no longer alive, it neither moves nor counts on this frame.
    if (e.Alive != 1) return;
    // It charges 6 px a frame for 32 frames, 192 px at most; a ledge ahead ends the charge on this
    // frame.
    if (!GroundAhead(e))
        e.Timer = ChargeFrames;
    else
        Step(e, ChargeSpeed);
    ++e.Timer;
    if (e.Timer >= ChargeFrames) {
        e.State = Patrol;
        e.AttackTime = e.Age;
    }
}

void BigPuncherSprite(CEnemy& e) {
    if (e.Alive == 1 && e.State == Attack && e.Work[1] != PoseGettingUp) {
        if (e.Dir == 1)
            SetTwoCells(e, DrawEnemy2, 4, e.X, 3, e.X + 64);
        else
            SetTwoCells(e, DrawEnemy2, 3, e.X - 64, 4, e.X);
        return;
    }
    int32_t image = e.FallTime == 0 ? Alternate(e.Age, 0, 1, 30) : 0;
    if (e.Alive != 1 || e.Work[1] == PoseGettingUp) image = 2; // beaten, stunned or knocked off alike
    SetEnemyCell(e, EnemyLayer, image);
}

// AttackTime -1 marks it as never having charged, so its first charge needs no rest.
void BigPuncherFirstFrame(CEnemy& e) {
    e.AttackTime = -1;
}

constexpr EnemyKindFrame BigPuncherFrame{.Body = {.Left = 20,
                                                  .Right = 44,
                                                  .Top = 2,
                                                  .Bottom = 64,
                                                  .Hp = 12,
                                                  .Stompable = 1,
                                                  .Damage = 1,
                                                  .NoCrush = 0},
                                         .Behave = nullptr,
                                         .Sprite = nullptr,
                                         .FirstFrame = BigPuncherFirstFrame};

// ---- Hammer thrower -----------------------------------------------------------------------------

constexpr double HopWalk = 1.411765;
// It spends this many frames on the ground before each hop, and all three throws fall inside them.
constexpr int32_t HopAfter = 180;

// The type goes into the shot's AttackTime, and ShotHammer uses it to pick the HammerThrows row.
// The sound plays even when the pool was full and no hammer was made.
void ThrowHammer(const CEnemy& e, int32_t type) {
    CMovableObject* s = NewEnemyShot(ShotKindHammer);
    if (s) {
        s->X = e.X + 16;
        s->Y = e.Y + 16;
        s->Dir = e.Dir;
        s->Rotation = 0;
        s->FallTime = 0;
        s->AttackTime = type;
        s->SetHitRect(-9, 9, -9, 9);
    }
    if (InSoundWindow(e)) RestartSe(SeMarmizudeppou);
}

// On the ground Timer counts up. At 40 it faces the player and throws type 0, at 70 type 1 and at
// 100 type 2, all in that same direction. At 180 it hops, right when State is 1 and left
// otherwise.
void HammerThrowerBehave(CEnemy& e, int32_t, int32_t) {
    if (e.FallTime == 0) {
        e.VY = 0;
        ++e.Timer;
        if (e.Timer == 40) {
            FacePlayer(e);
            ThrowHammer(e, 0);
        }
        if (e.Timer == 70) ThrowHammer(e, 1);
        if (e.Timer == 100) ThrowHammer(e, 2);
        if (e.Timer == HopAfter) {
            e.FallTime = 1;
            e.Timer = 0;
            e.Dir = e.State == 1 ? 1 : 0;
        }
        return;
    }
    WalkStep(e, HopWalk);
    JumpStep(e);
    if (e.FallTime == 0) e.State = e.State == 1 ? 0 : 1; // its hops alternate right and left
}

void HammerThrowerSprite(CEnemy& e, bool flattened) {
    // The throw pose shows from Timer 40 to 119 inclusive; in the air it shows 74 while rising and
    // 75 while falling.
    int32_t image = 40 <= e.Timer && e.Timer <= 119 ? 73 : 72;
    if (e.FallTime != 0) image = e.VY < 0 ? 74 : 75;
    if (flattened) image = 76;
    SetEnemyCell(e, EnemyLayer, image);
}

constexpr EnemyKindFrame HammerThrowerFrame{
    .Body =
        {.Left = 3, .Right = 29, .Top = 5, .Bottom = 32, .Hp = 7, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = HammerThrowerBehave,
    .Sprite = HammerThrowerSprite};

// ---- Tornado thrower ----------------------------------------------------------------------------

constexpr int32_t SwoopAt = 200;
constexpr double SwoopStep = 4.0;
constexpr int32_t SwoopLengthRight = 250;
constexpr int32_t SwoopLengthLeft = 240;
constexpr int32_t SwoopDepth = 250;

// AuxX keeps the horizontal distance to the player, and AuxY keeps the height offset less 16.
// ShotTornado uses them as the run and the drop of its arc.
void ThrowTornado(const CEnemy& e) {
    CMovableObject* s = NewEnemyShot(ShotKindTornado);
    if (!s) return;
    s->X = e.X;
    s->Y = e.Y;
    s->Dir = e.Dir;
    s->AuxX = std::abs(PlayerDX(e));
    s->AuxY = PlayerDY(e) - 16;
    s->State = 0;
    s->SetHitRect(16, 48, 8, 62);
}

// The swoop's length D (it travels 2·D): its usual length while the screen leaves room for it.
int32_t SwoopLength(const CEnemy& e) {
    const int32_t x = TruncToInt(e.X);
    if (e.Dir == 1)
        return x + 250 < ScrollX + ScreenWidth ? SwoopLengthRight : ScrollX + ScreenWidth - x - 64;
    // With little room on the left it swoops just as far as the screen's left edge, so it ends in
    // sight rather than hovering off screen until its next round.
    return x - 250 > ScrollX ? SwoopLengthLeft : (x - ScrollX) / 2;
}

void TornadoThrowerBehave(CEnemy& e, int32_t, int32_t) {
    if (e.Work[0] == 0) {
        ++e.Timer;
        FacePlayer(e);
        if (e.Timer == 60 || e.Timer == 120) {
            ThrowTornado(e);
            if (e.Timer == 60)
                RestartSe(SeTornado);
            else
                PlaySe(SeHandles[SeTornado], PlayBackground);
        }
        if (e.Timer == SwoopAt) {
            e.Timer = 0;
            const int32_t length = SwoopLength(e);
            // No room to swoop toward the player: it stays and starts its round again.
            if (length < 1) return;
            const int32_t y = TruncToInt(e.Y);
            e.Work[0] = 1;
            e.AuxX = length;
            // The depth is 250 when Y + 300 is above the screen bottom; otherwise it is the
            // distance from Y to 96 px above the bottom.
            e.AuxY = y + 300 < ScrollY + ScreenHeight ? SwoopDepth : ScrollY + ScreenHeight - e.Y - 96;
        }
        return;
    }
    const int32_t d = TruncToInt(e.AuxX);
    const int32_t depth = TruncToInt(e.AuxY);
    if (d < 1) {
        e.Work[0] = 0;
        return;
    }
    e.VX = SwoopStep;
    // With x = 4 * Work[0] px covered, VY is the slope of a parabola: Y sinks `depth` below the
    // start at x = d and comes back level at x = 2d. The swoop stops once Work[0] exceeds 2d/4 in
    // integer division. E.g. d = 240 and depth 250 give 120 frames, deepest at frame 60.
    e.VY = -8.0 * depth * (4.0 * e.Work[0] - d) / (static_cast<double>(d) * d);
    e.X += e.Dir == 1 ? SwoopStep : -SwoopStep;
    e.Y += e.VY;
    ++e.Work[0];
    if (e.Work[0] > 2 * d / 4) e.Work[0] = 0;
}

void TornadoThrowerSprite(CEnemy& e, bool flattened) {
    if (flattened) {
        SetEnemyCell(e, EnemyLayer, 7);
        return;
    }
    const bool throwing =
        e.Work[0] == 0 && ((60 <= e.Timer && e.Timer < 80) || (120 <= e.Timer && e.Timer < 140));
    const int32_t body = throwing ? 6 : 5;
    SetTwoCells(e, DrawEnemy2, Alternate(e.Age, 8, 9, 10), e.X, body, e.X);
}

constexpr EnemyKindFrame TornadoThrowerFrame{
    .Body =
        {.Left = 15, .Right = 49, .Top = 5, .Bottom = 64, .Hp = 9, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = TornadoThrowerBehave,
    .Sprite = TornadoThrowerSprite};

// ---- Shots --------------------------------------------------------------------------------------

struct HammerThrow {
    double Rise;
    double Speed;
};
constexpr HammerThrow HammerThrows[] = {
    {.Rise = 64, .Speed = 1.6551724137931034},
    {.Rise = 128, .Speed = 1.7777777777777777},
    {.Rise = 96, .Speed = 3.0588235294117645},
};
constexpr int32_t HammerRadius = 9;
constexpr double TornadoNear = 64;
constexpr double TornadoSpeed = 3;
constexpr double TornadoSlow = 1.5;
constexpr double TornadoFastest = 10;

// With x = speed * Age covered, VY is the slope of an arc that has changed Y by AuxY when x
// reaches AuxX and stays level after that. E.g. with AuxX 200, AuxY 100 and speed 3, VY starts at
// 3 and drops to 0 from Age 67.
double TornadoVY(const CMovableObject& s, double speed) {
    if (speed * s.Age >= s.AuxX) return 0;
    return -2.0 * s.AuxY * speed * (speed * s.Age - s.AuxX) / (s.AuxX * s.AuxX);
}

} // namespace

void EnemyPuncher(int32_t slot) {
    // The puncher kinds run their own frame. BeginEnemyFrame comes first, then behaviour only
    // while the enemy is alive and touch is not negative, then the sprite and the off-screen
    // removal in EndPuncherFrame.
    if (!IsEnemySlot(slot) || Enemies[slot].Active != 1) return;
    CEnemy& e = Enemies[slot];
    const int32_t touch = BeginEnemyFrame(slot, PuncherFrame);
    // Work[1] is reset each frame, so the sprite shows only what this frame did.
    e.Work[1] = PoseStand;
    if (touch >= 0 && e.Alive == 1) {
        if (!FallStep(e)) {
            if (e.State == Patrol)
                PuncherPatrol(e);
            else
                PuncherAttack(e, slot);
        }
    } else if (e.Alive == 0) {
        if (e.DeathMode == DeathKnockedOff)
            UpdateDeadEnemy(slot);
        else
            PuncherStunned(slot, PuncherReviveAt, PuncherReviveHp, ReturnFrom, true);
    }
    EndPuncherFrame(slot, PuncherSprite);
}

void EnemyBigPuncher(int32_t slot) {
    if (!IsEnemySlot(slot) || Enemies[slot].Active != 1) return;
    CEnemy& e = Enemies[slot];
    const int32_t touch = BeginEnemyFrame(slot, BigPuncherFrame);
    e.Work[1] = PoseStand;
    if (touch >= 0 && e.Alive == 1) {
        BigPuncherAlive(e, slot);
    } else if (e.Alive == 0) {
        if (e.DeathMode == DeathKnockedOff)
            UpdateDeadEnemy(slot);
        else
            PuncherStunned(slot, BigReviveAt, BigReviveHp, ChargeFrames, false);
    }
    EndPuncherFrame(slot, BigPuncherSprite);
}

void EnemyHammerThrower(int32_t slot) {
    RunEnemyFrame(slot, HammerThrowerFrame);
}

void EnemyTornadoThrower(int32_t slot) {
    RunEnemyFrame(slot, TornadoThrowerFrame);
}

void ShotHammer(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    const int32_t contact = PlayerContactCircle(s.X, s.Y, HammerRadius);
    EnemyShotTouchPlayer(slot, contact, 0, 1);
    const int32_t type = s.AttackTime >= 0 && s.AttackTime <= 2 ? s.AttackTime : 0;
    const HammerThrow& t = HammerThrows[type];
    s.VX = t.Speed;
    // VY = -sqrt(2 g Rise) + g * FallTime with g = EnemyGravity. It reaches 0 when FallTime is
    // sqrt(2 Rise / g), at the apex Rise px above the throw.
    s.VY = -std::sqrt(2 * EnemyGravity * t.Rise) + EnemyGravity * s.FallTime;
    if (s.Dir == 1)
        s.MoveRight(s.VX);
    else
        s.MoveLeft(s.VX);
    // The result of the horizontal move is ignored. Only a blocked vertical move breaks the
    // hammer, and FallTime advances only after a vertical move that succeeds.
    const bool moved = s.VY < 0 ? s.MoveUp(s.VY) : s.MoveDown(s.VY);
    if (moved) ++s.FallTime;
    s.Rotation = s.Dir == 1 ? std::atan2(s.VY, s.VX) : std::atan2(-s.VY, s.VX);
    // It breaks on whatever it strikes, the player included, blinking or not.
    if (!moved || contact == 1 || outside) {
        FreeEnemyShot(slot);
        return;
    }
    SetSpriteCells(s, EnemyLayer, DrawShot, 1, 1, {Alternate(s.Age, 70, 71, 6)});
    ++s.Age;
}

void ShotTornado(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    EnemyShotTouchPlayer(slot, PlayerContactRect(s.HitRect()), 0, 1);
    // Beyond 64 px the tornado flies its arc at 3 px a frame. Once its speed would exceed 10 px a
    // frame, that is once |VY| is above about 9.54, it switches for good to the 1.5 px arc, and it
    // goes back to 3 px across once that arc's VY is 0.
    if (TruncToInt(s.AuxX) > TornadoNear) {
        s.VX = TornadoSpeed;
        s.VY = TornadoVY(s, TornadoSpeed);
        if (std::sqrt(s.VX * s.VX + s.VY * s.VY) > TornadoFastest || s.State == 1) {
            // Too steep for its speed: a slower, steeper tornado from here on.
            s.State = 1;
            s.VY = TornadoVY(s, TornadoSlow);
            s.VX = s.VY == 0 ? TornadoSpeed : TornadoSlow;
        }
    } else {
        s.VX = 0;
        s.VY = 3;
    }
    s.X += s.Dir == 1 ? s.VX : -s.VX;
    s.Y += s.VY;
    int32_t sx = 0, sy = 0;
    // It ignores terrain and is freed only when WorldToScreen reports it outside.
    if (!WorldToScreen(s.X, s.Y, &sx, &sy)) {
        FreeEnemyShot(slot);
        return;
    }
    SetSpriteCells(s, EnemyLayer, DrawShot2, 1, 1, {Alternate(s.Age, 10, 11, 6)});
    ++s.Age;
}
