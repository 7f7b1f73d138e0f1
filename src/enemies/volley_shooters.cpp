// The volley shooters: the radial shooter blows rings of bubbles under water, the suction enemy
// pulls the player in and fires fans of charged shots, the sway shooter sways and fires rings,
// the fire-ring caster casts a widening ring of fire round where it stands and the aimed burst fires
// at the player. Each fires by its own period; the first volley comes as soon as the player is in
// range.
#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_steps.h"
#include "enemies/volley_shots.h"
#include "player/actions.h"
#include "player/player.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <cmath>

namespace {

constexpr int32_t EnemyLayer = 4;
// 45 degrees; eight steps of it make a full ring.
constexpr double EighthTurn = EnemyPi / 4;

// Ready when the period has passed since the last volley, or at the first chance after creation.
bool Ready(const CEnemy& e, int32_t period) {
    // Never true at Age 0. With period 300 and a volley at Age 40, the next comes no sooner than
    // Age 341; AttackTime 0 with Age above 0 reads as no volley yet.
    return e.Age - e.AttackTime > period || (e.Age != 0 && e.AttackTime == 0);
}

// Strictly inside the visible height, with no margin.
bool InsideScreenHeight(const CMovableObject& e) {
    const int32_t y = TruncToInt(e.Y);
    return ScrollY < y && y < ScrollY + ScreenHeight;
}

// The visible width with 64 px to spare on either side, and NearScreenHeight for the height.
bool NearScreen(const CMovableObject& e) {
    const int32_t x = TruncToInt(e.X);
    return ScrollX - 64 < x && x < ScrollX + ScreenWidth + 64 && NearScreenHeight(e);
}

int32_t SlotOf(const CEnemy& e) {
    // The index is the pointer's distance from the start of Enemies, so e must be an element of
    // that array.
    return static_cast<int32_t>(&e - Enemies);
}

// Against a character that flies or shoots its way through the stage it holds its height.
void FallUnlessShooterMode(CEnemy& e) {
    const int32_t mode = PlayedCharacter(Player.CharIndex).ActionMode;
    // It falls only in these two action modes; in the others it stays where it is.
    if (mode == ActionModeSelect || mode == ActionModeDirect) FallStep(e);
}

// ---- Radial shooter -----------------------------------------------------------------------------

void RadialShooterBehave(CEnemy& e, int32_t, int32_t) {
    FacePlayer(e);
    if (!Ready(e, 300) || !InOpenReach(PlayerDX(e), 32, 480)) return;
    // Eight bubbles leave its centre at 0, 45, and so on up to 315 degrees.
    for (int32_t i = 0; i < 8; ++i) MakeBubble(e.X + 16, e.Y + 16, i * EighthTurn);
    if (InsideScreenHeight(e)) RestartSe(SeSuihou);
    e.AttackTime = e.Age;
}

void RadialShooterSprite(CEnemy& e, bool) {
    SetEnemyCell(e, EnemyLayer, 79);
}

const EnemyKindFrame RadialShooterFrame{
    .Body =
        {.Left = 4, .Right = 28, .Top = 4, .Bottom = 30, .Hp = 9, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = RadialShooterBehave,
    .Sprite = RadialShooterSprite};

// ---- Suction enemy ------------------------------------------------------------------------------

constexpr double PullReachX = 350;
constexpr double PullReachY = 280;
constexpr double PullSpeed = 1.5;
// Pulled upward, the player moves twice as fast as along any other way.
constexpr double PullUpSpeed = 3.0;
constexpr int32_t SuctionWaiting = 0;
constexpr int32_t SuctionFiring = 1;

// A player climbing, in a pipe, invincible or out of hit points is not moved, though the rumble
// still plays.
bool PlayerCanBePulled() {
    return Player.Climbing == 0 && Player.PipeState == 0 && Player.Invincible == 0 && Player.Hp > 0;
}

void Pull(CEnemy& e, int32_t slot) {
    const double dx = PlayerDX(e);
    const double dy = PlayerDY(e);
    if (!(-PullReachY < dy && dy < PullReachY) || !InOpenReach(dx, 0, PullReachX)) return;
    // The angle runs from the player to the enemy, so moving the player along it draws them in.
    e.Angle = std::atan2(e.Y - Player.Y, e.X - Player.X);
    if (PlayerCanBePulled()) {
        const double c = std::cos(e.Angle);
        const double s = std::sin(e.Angle);
        if (c >= 0)
            Player.MoveRight(PullSpeed * c);
        else
            Player.MoveLeft(PullSpeed * -c);
        if (s >= 0)
            Player.MoveDown(PullSpeed * s);
        else
            Player.MoveUp(PullUpSpeed * -s);
    }
    PlayEnemyEffectHeld(slot, SeGogogo);
}

// Pull runs every frame in either state. Waiting turns to firing when Ready for 250, InReach
// accepts dx with 32 and 240 and the player lives; firing sends fans at t 0, 40 and 80 and ends
// after t 89.
void SuctionBehave(CEnemy& e, int32_t slot, int32_t) {
    Pull(e, slot);
    if (e.State == SuctionWaiting) {
        FacePlayer(e);
        if (Ready(e, 250) && InReach(PlayerDX(e), 32, 240) && Player.Hp > 0) {
            e.State = SuctionFiring;
            e.AttackTime = e.Age;
        }
    }
    // No return after the switch, so the first fan goes out on the same frame, at t = 0.
    if (e.State != SuctionFiring) return;
    const int32_t t = e.Age - e.AttackTime;
    if (t == 0 || t == 40 || t == 80) {
        const double aim = AimAtPlayer(e);
        for (int32_t i = 0; i < 3; ++i) {
            // Each fan spreads 45 degrees either side of one aim taken once per fan.
            MakeChargedShot(e.X + 16, e.Y + 16, aim + (i - 1) * EighthTurn);
            if (InsideScreenHeight(e)) RestartSe(SeMedamahou);
        }
    }
    if (t > 89) {
        e.State = SuctionWaiting;
        // Resetting AttackTime here makes the 250-frame wait count from the end of the volley.
        e.AttackTime = e.Age;
    }
}

void SuctionEye(CEnemy& e) {
    // Runs as the first frame: the eye is a shot tied to this enemy's slot.
    MakeSuctionEye(SlotOf(e), e.X + 16, e.Y + 16);
}

void SuctionSprite(CEnemy& e, bool) {
    const bool near = std::fabs(PlayerDX(e)) < 280 && std::fabs(PlayerDY(e)) < 280;
    // Drawn on layer 7, showing image 85 while the player is under 280 px away on both axes.
    SetEnemyCell(e, 7, near ? 85 : 84);
}

const EnemyKindFrame SuctionFrame{
    .Body =
        {.Left = 4, .Right = 28, .Top = 4, .Bottom = 30, .Hp = 8, .Stompable = 0, .Damage = 1, .NoCrush = 0},
    .Behave = SuctionBehave,
    .Sprite = SuctionSprite,
    .FirstFrame = SuctionEye};

// ---- Sway shooter -------------------------------------------------------------------------------

constexpr double SwayReach = 12.0 * 32 / 180; // px per frame at the sway's widest
constexpr int32_t Swaying = 0;
constexpr int32_t Standing = 1;

void FireRing(const CEnemy& e) {
    for (int32_t i = 0; i < 8; ++i) MakeRadialShot(e.X + 16, e.Y + 16, i * EighthTurn);
}

// One cycle: 180 frames of sway and a ring at their end, two more rings 60 and 120 frames into a
// 200-frame stand, then a sway the other way as Work[0] changes sign.
void SwayShooterBehave(CEnemy& e, int32_t, int32_t) {
    const int32_t t = e.Age - e.AttackTime;
    if (e.State == Swaying) {
        e.X += std::sin(t * EnemyPi / 180) * e.Work[0] * SwayReach;
        if (t == 180) {
            e.State = Standing;
            e.AttackTime = e.Age;
            FireRing(e);
            if (NearScreen(e)) RestartSe(SeDenjiha);
        }
        return;
    }
    if (t == 60 || t == 120) {
        FireRing(e);
        if (InSoundWindow(e)) RestartSe(SeDenjiha);
    }
    if (t == 200) {
        e.State = Swaying;
        e.AttackTime = e.Age;
        e.Work[0] = -e.Work[0];
    }
}

void SwayFirst(CEnemy& e) {
    // Starting at -1 makes the first sway go left, since sin is positive for t between 0 and 180.
    e.Work[0] = -1;
}

void SwayShooterSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, EnemyLayer, flattened ? 105 : 104);
}

const EnemyKindFrame SwayShooterFrame{
    .Body =
        {.Left = 2, .Right = 30, .Top = 8, .Bottom = 24, .Hp = 5, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = SwayShooterBehave,
    .Sprite = SwayShooterSprite,
    .FirstFrame = SwayFirst};

// ---- Fire-ring caster ---------------------------------------------------------------------------

constexpr double RingFirstAngle = 1.963495625;

void FireRingCasterBehave(CEnemy& e, int32_t slot, int32_t) {
    FacePlayer(e);
    FallUnlessShooterMode(e);
    if (!Ready(e, 380) || !InReach(PlayerDX(e), 40, 480)) return;
    // Eight flames stepping back 45 degrees each from RingFirstAngle, with flicker phases 0 to 3
    // twice round, circling this spot as it stands at cast time.
    for (int32_t i = 0; i < 8; ++i) MakeOrbitingFire(slot, e.X, e.Y, RingFirstAngle - i * EighthTurn, i % 4);
    if (InSoundWindow(e)) RestartSe(SeRappetal);
    e.AttackTime = e.Age;
}

void FireRingCasterSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, EnemyLayer, flattened ? 133 : 132);
}

const EnemyKindFrame FireRingCasterFrame{
    .Body =
        {.Left = 5, .Right = 27, .Top = 5, .Bottom = 32, .Hp = 5, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = FireRingCasterBehave,
    .Sprite = FireRingCasterSprite};

// ---- Aimed burst --------------------------------------------------------------------------------

void AimedBurstBehave(CEnemy& e, int32_t, int32_t) {
    FacePlayer(e);
    const double dy = PlayerDY(e);
    // Needs Ready for 150, |dy| at most 280 and InReach to accept dx with 32 and 360.
    if (!Ready(e, 150) || !(-280 <= dy && dy <= 280) || !InReach(PlayerDX(e), 32, 360)) return;
    // One shot: a burst of shots at one point with one aim flies as one and hits only once.
    MakeStraightShot(e.X + 16, e.Y + 16, AimAtPlayer(e));
    if (NearScreenHeight(e)) RestartSe(SeEvishadowball);
    e.AttackTime = e.Age;
}

void AimedBurstSprite(CEnemy& e, bool flattened) {
    // Image 143 when flattened, else 148 and 149 in turn.
    SetEnemyCell(e, EnemyLayer, flattened ? 143 : Alternate(e.Age, 148, 149, 10));
}

const EnemyKindFrame AimedBurstFrame{
    .Body =
        {.Left = 4, .Right = 28, .Top = 4, .Bottom = 28, .Hp = 5, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = AimedBurstBehave,
    .Sprite = AimedBurstSprite};

} // namespace

void EnemyRadialShooter(int32_t slot) {
    RunEnemyFrame(slot, RadialShooterFrame);
}

void EnemySuction(int32_t slot) {
    RunEnemyFrame(slot, SuctionFrame);
}

void EnemySwayShooter(int32_t slot) {
    RunEnemyFrame(slot, SwayShooterFrame);
}

void EnemyFireRingCaster(int32_t slot) {
    RunEnemyFrame(slot, FireRingCasterFrame);
}

void EnemyAimedBurst(int32_t slot) {
    RunEnemyFrame(slot, AimedBurstFrame);
}
