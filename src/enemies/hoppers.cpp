// The hoppers: the plain hopper that turns only at walls, the facing hopper that turns to the
// player before each hop, the leaper that jumps back the way it came, the quick hopper, and the two
// big hoppers that burst into four small ones when beaten.
#include "data/sound_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_round_frame.h"
#include "enemies/enemy_steps.h"
#include "world/actor_utils.h"
#include "world/draw_list.h"

#include <cmath>

namespace {

constexpr int32_t EnemyLayer = 4;

// ---- The plain hopper ---------------------------------------------------------------------------

constexpr int32_t HopperWait = 79;         // the frame of the Timer that starts the hop
constexpr double HopperForward = 1.411765; // px per frame in the air: 96 px over one hop
constexpr int32_t CrouchFrames = 6;        // crouching just after landing and before the hop

// Work[0]: the image of this frame's pose.
void Hop(CEnemy& e, int32_t, int32_t) {
    if (e.FallTime == 0) {
        e.VY = 0;
        const int32_t waited = e.Timer++;
        if (waited == HopperWait) {
            e.FallTime = 1;
            e.Timer = 0;
        }
        e.Work[0] = (e.Timer < CrouchFrames || e.Timer > HopperWait + 1 - CrouchFrames) ? 44 : 42;
        return;
    }
    WalkStep(e, HopperForward);
    JumpStep(e);
    e.Work[0] = 43;
}

void StandReady(CEnemy& e) {
    e.Work[0] = 44;
}

void HopperSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, EnemyLayer, flattened ? 45 : e.Work[0]);
}

constexpr EnemyKindFrame Hopper{
    .Body =
        {.Left = 6, .Right = 26, .Top = 4, .Bottom = 32, .Hp = 4, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = Hop,
    .Sprite = HopperSprite,
    .FirstFrame = StandReady};

// ---- The other hoppers --------------------------------------------------------------------------

// The small hops rise 96 px, the big ones 128 px.
constexpr double SmallHopGravity = EnemyGravity;
constexpr double BigHopGravity = 0.2451675;
const double SmallHopTakeOff = std::sqrt(31.38144);
const double BigHopTakeOff = std::sqrt(62.76288);

// The forward speed that covers `distance` px over one hop on level ground.
double HopForward(double distance, double takeOff, double gravity) {
    return distance / (2 * takeOff) * gravity;
}

struct HopKind {
    int32_t Wait; // frames on the ground before the hop
    double Gravity;
    double TakeOff;
    double Forward;
    bool FacesPlayer;    // turns to the player while it stands
    bool TurnsOnLanding; // jumps back the way it came
    int32_t CrouchAfter; // the Timer past which it crouches for the hop; 0: never crouches
    int32_t Ground;      // images
    int32_t Crouch;
    int32_t Rising;
    int32_t Falling;
    int32_t Flattened;
};

const HopKind FacingHop{.Wait = 50,
                        .Gravity = SmallHopGravity,
                        .TakeOff = SmallHopTakeOff,
                        .Forward = 1.8823529411764706,
                        .FacesPlayer = true,
                        .TurnsOnLanding = false,
                        .CrouchAfter = 44,
                        .Ground = 90,
                        .Crouch = 92,
                        .Rising = 91,
                        .Falling = 91,
                        .Flattened = 93};
const HopKind LeaperHop{.Wait = 5,
                        .Gravity = SmallHopGravity,
                        .TakeOff = SmallHopTakeOff,
                        .Forward = HopForward(128, SmallHopTakeOff, SmallHopGravity),
                        .FacesPlayer = false,
                        .TurnsOnLanding = true,
                        .CrouchAfter = 0,
                        .Ground = 144,
                        .Crouch = 144,
                        .Rising = 145,
                        .Falling = 146,
                        .Flattened = 147};
const HopKind QuickHop{.Wait = 2,
                       .Gravity = SmallHopGravity,
                       .TakeOff = SmallHopTakeOff,
                       .Forward = HopForward(96, SmallHopTakeOff, SmallHopGravity),
                       .FacesPlayer = false,
                       .TurnsOnLanding = false,
                       .CrouchAfter = 0,
                       .Ground = 168,
                       .Crouch = 168,
                       .Rising = 169,
                       .Falling = 170,
                       .Flattened = 171};
const HopKind BigHop{.Wait = 90,
                     .Gravity = BigHopGravity,
                     .TakeOff = BigHopTakeOff,
                     .Forward = HopForward(160, BigHopTakeOff, BigHopGravity),
                     .FacesPlayer = false,
                     .TurnsOnLanding = false,
                     .CrouchAfter = 78,
                     .Ground = 25,
                     .Crouch = 27,
                     .Rising = 26,
                     .Falling = 26,
                     .Flattened = 28};
const HopKind BigFacingHop{.Wait = 90,
                           .Gravity = BigHopGravity,
                           .TakeOff = BigHopTakeOff,
                           .Forward = HopForward(160, BigHopTakeOff, BigHopGravity),
                           .FacesPlayer = true,
                           .TurnsOnLanding = false,
                           .CrouchAfter = 78,
                           .Ground = 30,
                           .Crouch = 32,
                           .Rising = 31,
                           .Falling = 31,
                           .Flattened = 33};

// Standing it waits without gravity: ground that vanishes under it leaves it in the air until the
// hop.
void HopStep(CEnemy& e, const HopKind& k) {
    if (e.FallTime == 0) {
        if (k.FacesPlayer) FacePlayer(e);
        e.VY = 0;
        if (++e.Timer >= k.Wait) {
            e.FallTime = 1;
            e.Timer = 0;
        }
        return;
    }
    e.VY = k.Gravity * e.FallTime - k.TakeOff;
    ++e.FallTime;
    WalkStep(e, k.Forward);
    if (e.VY < 0) {
        e.MoveUp(e.VY);
    } else if (!e.MoveDown(e.VY)) {
        e.FallTime = 0;
        if (k.TurnsOnLanding) e.Dir = e.Dir == 1 ? 0 : 1;
    }
}

void HopSprite(CEnemy& e, const HopKind& k, bool flattened) {
    int32_t image = k.Ground;
    if (flattened) {
        image = k.Flattened;
    } else if (e.FallTime != 0) {
        image = e.VY <= 1 ? k.Rising : k.Falling;
    } else if (k.CrouchAfter > 0 && (e.Timer < CrouchFrames || e.Timer > k.CrouchAfter)) {
        image = k.Crouch;
    }
    SetEnemyCell(e, EnemyLayer, image);
}

constexpr EnemyBody SmallHopperBody{
    .Left = 6, .Right = 26, .Top = 4, .Bottom = 32, .Hp = 4, .Stompable = 1, .Damage = 1, .NoCrush = 0};
constexpr EnemyBody FacingHopperBody{
    .Left = 6, .Right = 26, .Top = 4, .Bottom = 32, .Hp = 5, .Stompable = 1, .Damage = 1, .NoCrush = 0};
constexpr EnemyBody BigHopperBody{
    .Left = 12, .Right = 52, .Top = 8, .Bottom = 64, .Hp = 8, .Stompable = 1, .Damage = 1, .NoCrush = 0};
constexpr EnemyBody BigFacingHopperBody{
    .Left = 12, .Right = 52, .Top = 8, .Bottom = 64, .Hp = 10, .Stompable = 1, .Damage = 1, .NoCrush = 0};

const EnemyKindFrame FacingHopper{
    .Body = FacingHopperBody,
    .Behave = [](CEnemy& e, int32_t, int32_t) { HopStep(e, FacingHop); },
    .Sprite = [](CEnemy& e, bool flattened) { HopSprite(e, FacingHop, flattened); }};
const EnemyKindFrame Leaper{.Body = SmallHopperBody,
                            .Behave = [](CEnemy& e, int32_t, int32_t) { HopStep(e, LeaperHop); },
                            .Sprite = [](CEnemy& e, bool flattened) { HopSprite(e, LeaperHop, flattened); }};
const EnemyKindFrame QuickHopper{
    .Body = SmallHopperBody,
    .Behave = [](CEnemy& e, int32_t, int32_t) { HopStep(e, QuickHop); },
    .Sprite = [](CEnemy& e, bool flattened) { HopSprite(e, QuickHop, flattened); }};
const EnemyKindFrame BigHopper{.Body = BigHopperBody,
                               .Behave = [](CEnemy& e, int32_t, int32_t) { HopStep(e, BigHop); },
                               .Sprite = [](CEnemy& e, bool flattened) { HopSprite(e, BigHop, flattened); }};
const EnemyKindFrame BigFacingHopper{
    .Body = BigFacingHopperBody,
    .Behave = [](CEnemy& e, int32_t, int32_t) { HopStep(e, BigFacingHop); },
    .Sprite = [](CEnemy& e, bool flattened) { HopSprite(e, BigFacingHop, flattened); }};

// ---- Splitting ----------------------------------------------------------------------------------

constexpr int32_t SplitDelay = 10; // frames after the stomp, or into the knocked-off arc
constexpr int32_t SplitChildren = 4;
constexpr double SplitSpread = 32; // px between two children in the parent's facing direction
constexpr double SplitDrop = 15;
constexpr int32_t ChildCooldown = 30;

struct SplitInto {
    int32_t Kind;
    int32_t Image;
    EnemyBody Body;
    SeId Sound;
};

const SplitInto BigHopperSplit{
    .Kind = EnemyKindHopper, .Image = 42, .Body = Hopper.Body, .Sound = SeKhubunretsu};
const SplitInto BigFacingHopperSplit{
    .Kind = EnemyKindFacingHopper, .Image = 90, .Body = FacingHopperBody, .Sound = SeGhubunretsu};

// A kicked body never splits.
bool SplitsNow(const CEnemy& e) {
    if (e.DeathMode >= 0) return e.Age - e.DeathMode == SplitDelay;
    return e.DeathMode == DeathKnockedOff && e.FallTime > SplitDelay - 1;
}

// The children start in mid-jump where the parent was, spread out in its facing direction; the
// parent leaves at once without points.
void Split(int32_t slot, const SplitInto& into) {
    const CEnemy parent = Enemies[slot];
    if (EnemiesInUse() < EnemyPoolSize) {
        for (int32_t i = 0; i < SplitChildren; ++i) {
            CEnemy* c = NewEnemy(into.Kind);
            if (!c) break;
            c->SetHitRect(into.Body.Left, into.Body.Right, into.Body.Top, into.Body.Bottom);
            c->X = parent.X + 16;
            c->Y = parent.Y + 16;
            c->Dir = i % 2 == 0 ? parent.Dir : 1 - parent.Dir;
            c->FallTime = parent.FallTime + 1;
            c->Cooldown = ChildCooldown;
            SetEnemyCell(*c, EnemyLayer, into.Image);
            if (i > 0) {
                if (parent.Dir == 1)
                    c->MoveRight(SplitSpread * i);
                else
                    c->MoveLeft(SplitSpread * i);
            }
            c->MoveDown(SplitDrop);
        }
    }
    RestartSe(into.Sound);
    FreeEnemy(slot);
}

void RunSplittingFrame(int32_t slot, const EnemyKindFrame& frame, const SplitInto& into) {
    if (slot < 0 || slot >= EnemyPoolSize || Enemies[slot].Active != 1) return;
    CEnemy& e = Enemies[slot];
    const int32_t touch = BeginEnemyFrame(slot, frame);
    if (touch >= 0 && e.Alive == 1 && frame.Behave) frame.Behave(e, slot, touch);
    if (e.Alive == 0) {
        UpdateDeadEnemy(slot);
        if (e.Active && SplitsNow(e)) {
            Split(slot, into);
            return;
        }
    }
    // The rest of the common frame; the defeat step above has run already.
    if (frame.Sprite) frame.Sprite(e, !ShowsNormalImage(e));
    int32_t sx = 0, sy = 0;
    if (e.Active && !WorldToScreen(e.X + frame.AreaDX, e.Y + frame.AreaDY, &sx, &sy)) FreeEnemy(slot);
    ++e.Age;
}

} // namespace

void EnemyHopper(int32_t slot) {
    RunEnemyFrame(slot, Hopper);
}
void EnemyFacingHopper(int32_t slot) {
    RunEnemyFrame(slot, FacingHopper);
}
void EnemyLeaper(int32_t slot) {
    RunEnemyFrame(slot, Leaper);
}
void EnemyQuickHopper(int32_t slot) {
    RunEnemyFrame(slot, QuickHopper);
}
void EnemyBigHopper(int32_t slot) {
    RunSplittingFrame(slot, BigHopper, BigHopperSplit);
}
void EnemyBigFacingHopper(int32_t slot) {
    RunSplittingFrame(slot, BigFacingHopper, BigFacingHopperSplit);
}
