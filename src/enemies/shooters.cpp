// The shooting enemies: the jump shooter fires at the top of its jump, the fire breather walks
// and breathes a row of flames, the bomber drops bombs as it passes, the flame patrol drops flames
// that split and burst, and the turret fires along the ground. Each keeps its own firing rhythm,
// whatever the player does.
#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_steps.h"
#include "enemies/shooter_shots.h"
#include "player/actions.h"
#include "player/player.h"

#include <cmath>

namespace {

// The draw layer every sprite in this file passes to SetEnemyCell.
constexpr int32_t EnemyLayer = 4;

// ---- Jump shooter -------------------------------------------------------------------------------

constexpr int32_t ShooterRest = 79;     // frames on the ground before the next jump
// Tested against PlayerDX on both sides with strict bounds: a player at dx = 200 or -200 allows a
// jump, one at exactly 224 does not.
constexpr double ShooterReach = 224;    // it jumps only with the player this near
// Compared with FallTime, which a jump starts at 1, so the shot leaves on exactly one frame of
// each jump.
constexpr int32_t ShooterFireTime = 34; // the top of its jump

// A FallTime of 0 marks it as grounded, where it only counts Timer and waits. Setting FallTime to
// 1 begins a jump, and from then on JumpStep moves it every frame, including the frame it fires.
void JumpShooterBehave(CEnemy& e, int32_t, int32_t) {
    FacePlayer(e);
    if (e.FallTime == 0) {
        e.VY = 0;
        ++e.Timer;
        const double dx = PlayerDX(e);
        // Timer must exceed 79, so with the player in reach the first jump comes on the 80th
        // grounded frame; while the player stays away Timer keeps growing and the jump starts the
        // first frame the player comes within reach.
        if (e.Timer > ShooterRest && -ShooterReach < dx && dx < ShooterReach) {
            e.FallTime = 1;
            e.Timer = 0;
        }
        return;
    }
    if (e.FallTime == ShooterFireTime) {
        const double x = e.X + 16;
        const double y = e.Y + 16;
        // The shot leaves from the body's centre, 16 px in, but the aim runs from x - 16 and y -
        // 16, which are e.X and e.Y, to the player's X and Y, corner to corner.
        FireAimedShot(x, y, std::atan2(Player.Y - (y - 16), Player.X - (x - 16)));
        const int32_t iy = TruncToInt(e.Y);
        // The zap is heard only when the enemy lies within 64 px above or below the visible
        // screen; the shot goes out either way.
        if (ScrollY - 64 < iy && iy < ScrollY + ScreenHeight + 64) RestartSe(SeDengeki);
    }
    JumpStep(e);
}

void JumpShooterSprite(CEnemy& e, bool flattened) {
    // Image 18 on the ground, 19 while rising (negative VY), 20 while falling; a flattened body
    // always shows 21.
    int32_t image = e.FallTime == 0 ? 18 : (e.VY < 0 ? 19 : 20);
    if (flattened) image = 21;
    SetEnemyCell(e, EnemyLayer, image);
}

const EnemyKindFrame JumpShooterFrame{
    .Body =
        {.Left = 1, .Right = 30, .Top = 4, .Bottom = 32, .Hp = 5, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = JumpShooterBehave,
    .Sprite = JumpShooterSprite};

// ---- Fire breather ------------------------------------------------------------------------------

constexpr double BreatherSpeed = 2.5;
// Within 32 px either way it keeps its heading; between 32 and 320 it turns to face the player; at
// 320 or more it walks on as it was.
constexpr double BreatherTurnNear = 32;
constexpr double BreatherTurnFar = 320;
// A breath starts on each walking frame whose Age is a nonzero multiple of this.
constexpr int32_t BreathEvery = 100;
// Multiples of BreathEvery met while breathing are skipped, so a breath at Age 100 ends at 230,
// the check at 200 is missed, and the next breath comes at 300.
constexpr int32_t BreathLength = 130;
constexpr int32_t Walking = 0;
constexpr int32_t Breathing = 1;

// Piece 0 right at its mouth, pieces 1..3 30 px apart beyond it.
void BreatheFlame(const CEnemy& e, int32_t slot, int32_t piece) {
    const double y = e.Y + 16;
    if (e.Dir == 1) {
        // Facing right the pieces sit at X + 48, 78, 108 and 138.
        const double x = piece == 0 ? e.X + 48 : e.X + 78 + 30 * (piece - 1);
        MakeFlamePiece(slot, x, y, EnemyPi);
    } else {
        // Facing left they sit at X - 16, -46, -76 and -106, mirroring the right side with the
        // same 30 px gaps.
        const double x = piece == 0 ? e.X - 16 : e.X - 46 - 30 * (piece - 1);
        MakeFlamePiece(slot, x, y, 0);
    }
}

// Nothing else runs on a frame FallStep answers true. Walking, it moves, steers and may start a
// breath; breathing, it stands and adds three more pieces on a timetable counted from AttackTime.
void FireBreatherBehave(CEnemy& e, int32_t slot, int32_t) {
    if (FallStep(e)) return;
    if (e.State == Walking) {
        // Pressed against a wall it turns back only for a player far away beyond it.
        if (e.Dir == 1) {
            // A false answer from MoveRight means it was stopped this frame.
            if (!e.MoveRight(BreatherSpeed) && PlayerDX(e) >= BreatherTurnFar) e.Dir = 0;
        } else {
            if (!e.MoveLeft(BreatherSpeed) && PlayerDX(e) <= -BreatherTurnFar) e.Dir = 1;
        }
        const double dx = PlayerDX(e);
        // Steering runs after the move, so a turn takes effect on the next frame's step: dx = -100
        // turns it left, dx = 20 leaves it alone.
        if (-BreatherTurnFar < dx && dx < -BreatherTurnNear) e.Dir = 0;
        if (BreatherTurnNear < dx && dx < BreatherTurnFar) e.Dir = 1;
        if (e.Age != 0 && e.Age % BreathEvery == 0) {
            e.State = Breathing;
            e.AttackTime = e.Age;
            if (InSoundWindow(e)) RestartSe(SeFlame);
            // Piece 0 goes out on the breath's first frame, t = 0.
            BreatheFlame(e, slot, 0);
        }
        return;
    }
    const int32_t t = e.Age - e.AttackTime;
    // t = 7, 13 and 19 give (t - 1) / 6 = 1, 2 and 3, one piece further out every 6 frames.
    if (t == 7 || t == 13 || t == 19) BreatheFlame(e, slot, (t - 1) / 6);
    if (t == BreathLength) e.State = Walking;
}

void FireBreatherSprite(CEnemy& e, bool flattened) {
    // Walking swaps images 30 and 31 through Alternate with Age; the whole breath shows 32.
    int32_t image = e.State == Breathing ? 32 : Alternate(e.Age, 30, 31, 8);
    if (flattened) image = 33;
    SetEnemyCell(e, EnemyLayer, image);
}

const EnemyKindFrame FireBreatherFrame{
    .Body =
        {.Left = 1, .Right = 31, .Top = 14, .Bottom = 32, .Hp = 5, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = FireBreatherBehave,
    .Sprite = FireBreatherSprite};

// ---- Bomber -------------------------------------------------------------------------------------

constexpr double BomberSpeed = 1.5;
// Tested against Age with no Age != 0 guard, so a frame with Age 0 drops a bomb too.
constexpr int32_t BombEvery = 96;
constexpr double BombTilt = 0.78539825; // the bomb leaves tilted 45 degrees back

void BomberBehave(CEnemy& e, int32_t, int32_t) {
    WalkStep(e, BomberSpeed);
    // The bomb leaves from the middle of its underside; facing right it gets -BombTilt, facing
    // left +BombTilt.
    if (e.Age % BombEvery == 0) DropBomb(e.X + 16, e.Y + 32, e.Dir == 1 ? -BombTilt : BombTilt);
}

void BomberSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, EnemyLayer, flattened ? 37 : 36);
}

const EnemyKindFrame BomberFrame{
    .Body =
        {.Left = 1, .Right = 31, .Top = 12, .Bottom = 24, .Hp = 3, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = BomberBehave,
    .Sprite = BomberSprite};

// ---- Flame patrol -------------------------------------------------------------------------------

constexpr double PatrolSpeed = 0.8;
constexpr int32_t PatrolRightCells = 2; // its beat: from 10 cells left of its cell to 2 right
constexpr int32_t PatrolLeftCells = 10;
constexpr double PatrolBob = 0.5711987272727272; // 20 px deep
constexpr double PatrolBobFrames = 55;           // half its period
constexpr int32_t FlameEvery = 200;
constexpr double FlameTilt = 1.5707965;

// X and Y change directly rather than through the Move calls, so terrain never refuses a step.
void FlamePatrolBehave(CEnemy& e, int32_t, int32_t) {
    if (e.Dir == 1) {
        e.X += PatrolSpeed;
        // With HomeCol 20 it turns left once X passes (20 + 2) * 32 = 704 and turns right again
        // below (20 - 10) * 32 = 320.
        if (e.X > (e.HomeCol + PatrolRightCells) * 32.0) e.Dir = 0;
    } else {
        e.X -= PatrolSpeed;
        if (e.X < (e.HomeCol - PatrolLeftCells) * 32.0) e.Dir = 1;
    }
    // VY is a sine of Age, so it sinks for 55 frames and rises for 55; over a half period the
    // steps add up to about 0.5712 * 110 / pi, which is 20 px.
    e.VY = PatrolBob * std::sin(e.Age * EnemyPi / PatrolBobFrames);
    e.Y += e.VY;
    if (e.Age % FlameEvery == 0) {
        // The flame starts 40 px below its top and just ahead of it: X + 40 facing right, X - 8
        // facing left, with the tilt's sign set by its heading.
        if (e.Dir == 1)
            DropFallingFlame(e.X + 40, e.Y + 40, e.Dir, -FlameTilt, 0, 0);
        else
            DropFallingFlame(e.X - 8, e.Y + 40, e.Dir, FlameTilt, 0, 0);
    }
}

void FlamePatrolSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, EnemyLayer, flattened ? 25 : 24);
}

const EnemyKindFrame FlamePatrolFrame{
    .Body =
        {.Left = 8, .Right = 24, .Top = 6, .Bottom = 24, .Hp = 3, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = FlamePatrolBehave,
    .Sprite = FlamePatrolSprite};

// ---- Turret -------------------------------------------------------------------------------------

constexpr int32_t TurretReload = 120;
// It fires only while the player is between 64 and 480 px away on either side.
constexpr double TurretNear = 64;
constexpr double TurretFar = 480;

void TurretBehave(CEnemy& e, int32_t, int32_t) {
    FacePlayer(e);
    // Against a character that flies or shoots its way through the stage it holds its height.
    const int32_t mode = PlayedCharacter(Player.CharIndex).ActionMode;
    // Only in these two action modes does it fall. VY grows as gravity times FallTime while each
    // downward move succeeds, and a blocked move resets FallTime to 0, so the next fall starts
    // from no speed.
    if (mode == ActionModeSelect || mode == ActionModeDirect) {
        e.VY = EnemyGravity * e.FallTime;
        if (e.MoveDown(e.VY))
            ++e.FallTime;
        else
            e.FallTime = 0;
    }
    // Loaded once more than 120 frames have passed since the last shot, or, before any shot, on
    // the first frame with Age above 0; a shot at Age 50 allows the next at Age 171.
    const bool loaded = e.Age - e.AttackTime > TurretReload || (e.Age != 0 && e.AttackTime == 0);
    const double dx = PlayerDX(e);
    const bool inRange = (-TurretFar < dx && dx < -TurretNear) || (TurretNear < dx && dx < TurretFar);
    if (!loaded || !inRange) return;
    // The shot starts just ahead of its front, X + 40 facing right or X - 8 facing left, 16 px
    // below its top.
    if (e.Dir == 1)
        FireHorizontalShot(e.X + 40, e.Y + 16, 1);
    else
        FireHorizontalShot(e.X - 8, e.Y + 16, 0);
    if (InSoundWindow(e)) RestartSe(SeHinoko);
    e.AttackTime = e.Age;
}

void TurretSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, EnemyLayer, flattened ? 67 : 66);
}

const EnemyKindFrame TurretFrame{
    .Body =
        {.Left = 5, .Right = 27, .Top = 5, .Bottom = 32, .Hp = 5, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = TurretBehave,
    .Sprite = TurretSprite};

} // namespace

void EnemyJumpShooter(int32_t slot) {
    RunEnemyFrame(slot, JumpShooterFrame);
}

void EnemyFireBreather(int32_t slot) {
    RunEnemyFrame(slot, FireBreatherFrame);
}

void EnemyBomber(int32_t slot) {
    RunEnemyFrame(slot, BomberFrame);
}

void EnemyFlamePatrol(int32_t slot) {
    RunEnemyFrame(slot, FlamePatrolFrame);
}

void EnemyTurret(int32_t slot) {
    RunEnemyFrame(slot, TurretFrame);
}
