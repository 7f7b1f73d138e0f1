// Fliers, all through walls: the chaser that homes in on a player within reach and bobs, the
// missile flying straight on, the sine fliers swinging up and down or left and right (and their
// spiked kin nobody stomps), the dasher that takes aim once it is on screen and dashes, the swooper
// that swoops from its perch and waves back home, the ambusher that shadows the player and charges,
// and the vertical darter.
#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_round_frame.h"
#include "enemies/enemy_steps.h"
#include "player/player.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <cmath>

namespace {

// Speeds in px per frame.
constexpr double ChaseSpeed = 2.0;
constexpr double MissileSpeed = 4.0;

// A player with dy between -128 and 320 and less than 224 px to either side starts the chase; a
// player at the same x starts nothing.
void Chase(CEnemy& e, int32_t, int32_t) {
    const double dx = PlayerDX(e);
    const double dy = PlayerDY(e);
    if (-128 < dy && dy < 320) {
        if (-224 < dx && dx < 0) {
            e.Dir = 0;
            e.State = 1;
        } else if (0 < dx && dx < 224) {
            e.Dir = 1;
            e.State = 1;
        }
    }
    // Once started, the chase heads straight at the player and ends only when, after the move, the
    // player is over 320 px away horizontally; leaving the height window does not stop it.
    if (e.State == 1) {
        e.Angle = std::atan2(dy, dx);
        e.X += ChaseSpeed * std::cos(e.Angle);
        e.Y += ChaseSpeed * std::sin(e.Angle);
        if (std::fabs(PlayerDX(e)) > 320) e.State = 0;
    }
    // A bob of 100 frames, chasing or not.
    e.Y += 1.8 * std::cos(e.Age * EnemyPi / 50);
}

void FlyStraight(CEnemy& e, int32_t, int32_t) {
    // Only on its first frame, and only when its truncated y lies strictly within the screen's
    // height, does it play the launch sound; then it flies 4 px a frame, left for Dir 0 and right
    // otherwise, with nothing here stopping it.
    if (e.Age == 0) {
        const int32_t y = TruncToInt(e.Y);
        if (ScrollY < y && y < ScrollY + ScreenHeight) RestartSe(SeLugergun);
    }
    e.X += e.Dir == 0 ? -MissileSpeed : MissileSpeed;
}

// From its spawn height up 64 px and back, every 128 frames.
void SwingVertically(CEnemy& e, int32_t, int32_t) {
    FacePlayer(e);
    // Summed over Age, 1.5707965 x 64 / 3.141593 ≈ 32, so Y = spawn - 32 x (1 - cos), 64 px up at
    // Age 64.
    e.Y += -1.5707965 * std::sin(e.Age * EnemyPi / 64);
}

// About 163 px to the left of its spawn point and back, every 360 frames.
void SwingHorizontally(CEnemy& e, int32_t, int32_t) {
    // Summed, 1.4222 x 180 / 3.141593 ≈ 81.5, so X = spawn - 81.5 x (1 - cos), about 163 px left
    // at Age 180; Dir follows the sign of VX, 0 on a still frame.
    e.VX = -1.4222222222222223 * std::sin(e.Age * EnemyPi / 180);
    e.X += e.VX;
    e.Dir = e.VX <= 0 ? 0 : 1;
}

// Flattened shows 50; only a chasing body alternates 48 and 49.
void ChaserSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, 4, flattened ? 50 : (e.State == 1 ? Alternate(e.Age, 48, 49, 15) : 48));
}
void MissileSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, 4, flattened ? 47 : 46);
}
void SineFlierSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, 4, flattened ? 53 : Alternate(e.Age, 51, 52, 7));
}

constexpr EnemyKindFrame Chaser{
    .Body =
        {.Left = 4, .Right = 30, .Top = 6, .Bottom = 27, .Hp = 4, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = Chase,
    .Sprite = ChaserSprite};
constexpr EnemyKindFrame Missile{
    .Body =
        {.Left = 0, .Right = 32, .Top = 7, .Bottom = 23, .Hp = 2, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = FlyStraight,
    .Sprite = MissileSprite};
constexpr EnemyKindFrame VerticalSine{
    .Body =
        {.Left = 3, .Right = 29, .Top = 10, .Bottom = 29, .Hp = 3, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = SwingVertically,
    .Sprite = SineFlierSprite};
constexpr EnemyKindFrame HorizontalSine{
    .Body =
        {.Left = 3, .Right = 29, .Top = 10, .Bottom = 29, .Hp = 3, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = SwingHorizontally,
    .Sprite = SineFlierSprite};

// ---- The dasher ---------------------------------------------------------------------------------

constexpr int32_t DasherAimAt = 70; // frames after it is wholly on screen
constexpr double DasherSpeed = 7;
constexpr int32_t Waiting = 0;
constexpr int32_t Moving = 1;

// The 32 px body lies inside the screen on both axes, ends included, with the scroll values
// truncated.
bool WhollyOnScreen(const CEnemy& e) {
    const int32_t x = TruncToInt(e.X);
    const int32_t y = TruncToInt(e.Y);
    const int32_t sx = TruncToInt(ScrollX);
    const int32_t sy = TruncToInt(ScrollY);
    return sx <= x && x <= sx + ScreenWidth - 32 && sy <= y && y <= sy + ScreenHeight - 32;
}

// Waiting only faces the player until WhollyOnScreen; the frame that switches to Moving still
// returns, so Timer 0 means no moving frame has run yet.
void Dash(CEnemy& e, int32_t, int32_t) {
    if (e.State == Waiting) {
        FacePlayer(e);
        if (WhollyOnScreen(e)) {
            e.State = Moving;
            e.Timer = 0;
        }
        return;
    }
    // Timer climbs to 71 and stays there, so it equals 70 on exactly one frame: the 70th moving
    // frame takes the one aim, and every later frame dashes 7 px along that fixed angle with no
    // re-aim.
    if (e.Timer <= DasherAimAt) ++e.Timer;
    if (e.Timer == DasherAimAt) {
        e.Angle = std::atan2(PlayerDY(e), PlayerDX(e));
        FacePlayer(e);
    } else if (e.Timer > DasherAimAt) {
        e.X += DasherSpeed * std::cos(e.Angle);
        e.Y += DasherSpeed * std::sin(e.Angle);
    }
}

void DasherSprite(CEnemy& e, bool) {
    // Cells 128..131, each for 4 Age steps; a flattened body shows the same cycle.
    SetEnemyCell(e, 4, 128 + (e.Age / 4) % 4);
}

// ---- The spiked sine fliers ---------------------------------------------------------------------

// 102.4 px up from its spawn height and back, every 128 frames.
void SwingVerticallySpiked(CEnemy& e, int32_t, int32_t) {
    FacePlayer(e);
    // 2.5132744 x 64 / 3.141593 ≈ 51.2, so Y = spawn - 51.2 x (1 - cos).
    e.Y += -2.5132744 * std::sin(e.Age * EnemyPi / 64);
}

// About 183 px to the left of its spawn point and back, every 240 frames.
void SwingHorizontallySpiked(CEnemy& e, int32_t, int32_t) {
    // 2.4 x 120 / 3.141593 ≈ 91.7, so X = spawn - 91.7 x (1 - cos), at most about 183 px left at
    // Age 120.
    e.VX = -2.4 * std::sin(e.Age * EnemyPi / 120);
    e.X += e.VX;
    e.Dir = e.VX > 0 ? 1 : 0;
}

void SpikedSineSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, 4, flattened ? 141 : Alternate(e.Age, 141, 142, 5));
}

// ---- The swooper --------------------------------------------------------------------------------

constexpr int32_t Perched = 0;
constexpr int32_t Swooping = 1;
constexpr int32_t Waving = 2;
constexpr int32_t Returning = 3;
constexpr double SwoopSpeed = 3;
constexpr double WaveSpeed = 2;
constexpr double WaveRise = 4.188790666666667;   // a wave 80 px high
constexpr double WaveStep = 0.10471976666666666; // every 60 frames
constexpr double SwoopReachX = 200;
constexpr double SwoopNearX = 32;
constexpr double SwoopReachY = 280;
constexpr double TurnBackX = 180; // from the player
constexpr double TurnBackY = 300;
constexpr double TurnBackHome = 320;

// Home comes from HomeCol and HomeRow, not HomeX and HomeY; the states run Perched, Swooping,
// Waving, Returning and back to Perched.
void Swoop(CEnemy& e, int32_t, int32_t) {
    const double homeX = e.HomeCol * 32.0;
    const double homeY = e.HomeRow * 32.0;
    switch (e.State) {
    case Perched: {
        FacePlayer(e);
        const double dx = PlayerDX(e);
        const double dy = PlayerDY(e);
        // Only a player strictly within 280 px up or down and strictly between 32 and 200 px to
        // either side sets it off.
        if (dy <= -SwoopReachY || dy >= SwoopReachY) return;
        if (-SwoopReachX < dx && dx < -SwoopNearX) {
            e.Dir = 0;
            // AuxX is the point 32 px on the swooper's own side of the player, where the swoop
            // ends.
            e.AuxX = Player.X + 32;
        } else if (SwoopNearX < dx && dx < SwoopReachX) {
            e.Dir = 1;
            e.AuxX = Player.X - 32;
        } else {
            return;
        }
        // Aimed at a point beside the player: atan2 needs no distance, so a player right under it
        // still gives a direction.
        e.Angle = std::atan2(Player.Y - 8 - e.Y, e.AuxX - e.X);
        e.State = Swooping;
        return;
    }
    case Swooping:
        e.X += SwoopSpeed * std::cos(e.Angle);
        e.Y += SwoopSpeed * std::sin(e.Angle);
        // The horizontal step is at most 3 px and the window is 4 px wide, so the swoop cannot
        // jump past AuxX.
        if (std::fabs(e.X - e.AuxX) <= 2) e.State = Waving;
        return;
    case Waving: {
        // It keeps its Dir past the player; FallTime counts the wave, and 4.18879 / 0.10472 = 40
        // gives Y = start - 40 x (1 - cos), 0..80 px up every 60 frames.
        e.X += e.Dir == 1 ? WaveSpeed : -WaveSpeed;
        e.Y += -WaveRise * std::sin(e.FallTime * WaveStep);
        ++e.FallTime;
        // SubState 0 until the one turn: being 180 px horizontally or 300 px vertically from the
        // player, or 320 px from home on either axis, reverses Dir once.
        if (e.SubState == 0) {
            const bool farFromPlayer =
                std::fabs(PlayerDX(e)) >= TurnBackX || std::fabs(PlayerDY(e)) >= TurnBackY;
            const bool farFromHome =
                std::fabs(e.X - homeX) >= TurnBackHome || std::fabs(e.Y - homeY) >= TurnBackHome;
            if (farFromPlayer || farFromHome) {
                e.Dir = e.Dir == 1 ? 0 : 1;
                e.SubState = 1;
            }
        }
        // Checked whether or not it has turned: any pass within 1 px of home x ends the wave, and
        // the 2 px step cannot jump over that closed 2 px window.
        if (std::fabs(e.X - homeX) <= 1) {
            e.State = Returning;
            e.SubState = 0;
            e.FallTime = 0;
        }
        return;
    }
    case Returning:
        // Y moves 2 px a frame toward home height and perches once it reaches or passes it; X
        // stays where the wave left it.
        if (e.Y < homeY) {
            e.Y += WaveSpeed;
            if (e.Y >= homeY) e.State = Perched;
        } else if (e.Y > homeY) {
            e.Y -= WaveSpeed;
            if (e.Y <= homeY) e.State = Perched;
        } else {
            e.State = Perched;
        }
        return;
    // Any other State number perches.
    default: e.State = Perched;
    }
}

// Perched shows 150 and a swoop 151; waving and returning alternate 151 and 152; flattened 153
// overrides all.
void SwooperSprite(CEnemy& e, bool flattened) {
    int32_t image = 150;
    if (flattened)
        image = 153;
    else if (e.State == Swooping)
        image = 151;
    else if (e.State != Perched)
        image = Alternate(e.Age, 151, 152, 8);
    SetEnemyCell(e, 4, image);
}

// ---- The ambusher -------------------------------------------------------------------------------

constexpr int32_t Shadowing = 1;
constexpr int32_t Charging = 2;
constexpr double AmbushReach = 200;
constexpr double AmbushNear = 32;
constexpr double ShadowStep = 4;
constexpr double ShadowFar = 96; // it keeps this far from the player
constexpr double ShadowNear = 92;
constexpr double ShadowBand = 4; // the height difference it settles within
constexpr int32_t ShadowFrames = 119;
constexpr double ChargeSpeed = 5;

// Work[0] latches once the height settles, and from then on Y copies Player.Y each frame; before
// that Y moves 4 px a frame toward Player.Y until PlayerDY lands in 0..4.
void LockHeight(CEnemy& e) {
    if (e.Work[0] != 0) {
        e.Y = Player.Y;
        return;
    }
    const double d = PlayerDY(e);
    if (d < 0) {
        e.Y -= ShadowStep;
        if (PlayerDY(e) >= 0) e.Work[0] = 1;
    } else if (d > ShadowBand) {
        e.Y += ShadowStep;
        if (PlayerDY(e) <= ShadowBand) e.Work[0] = 1;
    }
}

// `side` 1 while it keeps to the player's right (Dir 0), -1 to the left.
void LockDistance(CEnemy& e) {
    // Example, Dir 0: side 1, so it settles 92..96 px on the player's larger-x side and, once
    // Work[1] latches, sits at Player.X + 96.
    const double side = e.Dir == 0 ? 1 : -1;
    if (e.Work[1] != 0) {
        e.X = Player.X + side * ShadowFar;
        return;
    }
    // The distance on its own side of the player: 92..96 is where it settles.
    const double d = -side * PlayerDX(e);
    // Beyond 96 it closes in 4 px a frame, inside 92 it backs off 4 px, and it latches on the
    // frame it crosses into the band from either side.
    if (d > ShadowFar) {
        e.X -= side * ShadowStep;
        if (-side * PlayerDX(e) <= ShadowFar) e.Work[1] = 1;
    } else if (d < ShadowNear) {
        e.X += side * ShadowStep;
        if (-side * PlayerDX(e) >= ShadowNear) e.Work[1] = 1;
    }
}

void Ambush(CEnemy& e, int32_t, int32_t) {
    if (e.State == Waiting) {
        const double dx = PlayerDX(e);
        const double dy = PlayerDY(e);
        // Shadowing starts only with the player strictly within 200 px up or down and strictly
        // between 32 and 200 px to either side, and it keeps the side it was on.
        if (dy <= -AmbushReach || dy >= AmbushReach) return;
        if (-AmbushReach < dx && dx < -AmbushNear) {
            e.Dir = 0;
            e.State = Shadowing;
        } else if (AmbushNear < dx && dx < AmbushReach) {
            e.Dir = 1;
            e.State = Shadowing;
        }
        return;
    }
    if (e.State == Shadowing) {
        LockHeight(e);
        LockDistance(e);
        // FallTime counts only frames with both locks held; the 120th such frame starts the charge
        // and clears the locks and the counter.
        if (e.Work[0] != 0 && e.Work[1] != 0 && ++e.FallTime > ShadowFrames) {
            e.State = Charging;
            e.Work[0] = e.Work[1] = 0;
            e.FallTime = 0;
        }
        return;
    }
    // Charging is 5 px a frame along Dir, toward the side the player was on, with no further check
    // here.
    e.X += e.Dir == 1 ? ChargeSpeed : -ChargeSpeed;
}

void AmbusherSprite(CEnemy& e, bool flattened) {
    // 158 while charging, else 156 and 157 in turn; 159 when flattened.
    int32_t image = e.State == Charging ? 158 : Alternate(e.Age, 156, 157, 7);
    if (flattened) image = 159;
    SetEnemyCell(e, 4, image);
}

// ---- The vertical darter ------------------------------------------------------------------------

constexpr double DartReach = 96;
constexpr double DartSpeed = 5;

void Dart(CEnemy& e, int32_t, int32_t) {
    if (e.State == Waiting) {
        const double dx = PlayerDX(e);
        // Waits until the player is strictly within 96 px horizontally; height does not matter.
        if (dx <= -DartReach || dx >= DartReach) return;
        // A player at or above its Y (Player.Y no greater) sends it toward smaller Y as Dir 1 with
        // Rotation π, otherwise toward larger Y as Dir 0; the sound plays once at launch, wherever
        // it is.
        const bool up = Player.Y <= e.Y;
        e.Dir = up ? 1 : 0;
        e.Rotation = up ? EnemyPi : 0;
        e.State = Moving;
        RestartSe(SeLugergun);
        return;
    }
    e.Y += e.Dir == 1 ? -DartSpeed : DartSpeed;
    // Besides 5 px a frame vertically, it drifts 1 px a frame toward the player's x, left when the
    // player is at or left of it.
    e.X += PlayerDX(e) <= 0 ? -1 : 1;
}

void DarterSprite(CEnemy& e, bool flattened) {
    if (flattened) {
        SetSpriteCells(e, 4, DrawEnemy, 1, 1, {173});
        return;
    }
    SetEnemyCell(e, 4, 172);
}

constexpr EnemyKindFrame Dasher{
    .Body =
        {.Left = 2, .Right = 30, .Top = 2, .Bottom = 30, .Hp = 7, .Stompable = 0, .Damage = 1, .NoCrush = 1},
    .Behave = Dash,
    .Sprite = DasherSprite};
// The player is touched by a 15 px circle about (X + 16, Y + 16), the middle of the 32 px body;
// the 2..30 rectangle still serves walls and shots.
constexpr RoundTouch DasherTouch{.DX = 16, .DY = 16, .Radius = 15};
// The spiked kin take 30 Hp and cannot be stomped.
constexpr EnemyKindFrame SpikedVerticalSine{
    .Body =
        {.Left = 5, .Right = 27, .Top = 7, .Bottom = 30, .Hp = 30, .Stompable = 0, .Damage = 1, .NoCrush = 1},
    .Behave = SwingVerticallySpiked,
    .Sprite = SpikedSineSprite};
constexpr EnemyKindFrame SpikedHorizontalSine{
    .Body =
        {.Left = 5, .Right = 27, .Top = 7, .Bottom = 30, .Hp = 30, .Stompable = 0, .Damage = 1, .NoCrush = 1},
    .Behave = SwingHorizontallySpiked,
    .Sprite = SpikedSineSprite};
constexpr EnemyKindFrame Swooper{
    .Body =
        {.Left = 1, .Right = 31, .Top = 8, .Bottom = 28, .Hp = 4, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = Swoop,
    .Sprite = SwooperSprite};
constexpr EnemyKindFrame Ambusher{.Body = {.Left = 1,
                                           .Right = 31,
                                           .Top = 12,
                                           .Bottom = 28,
                                           .Hp = 10,
                                           .Stompable = 1,
                                           .Damage = 1,
                                           .NoCrush = 1},
                                  .Behave = Ambush,
                                  .Sprite = AmbusherSprite};
constexpr EnemyKindFrame VerticalDarter{
    .Body =
        {.Left = 0, .Right = 32, .Top = 7, .Bottom = 23, .Hp = 2, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = Dart,
    .Sprite = DarterSprite};

} // namespace

// Only the dasher runs the round frame; every other kind here meets the player by its hit
// rectangle through RunEnemyFrame.
void EnemyDasher(int32_t slot) {
    RunRoundEnemyFrame(slot, Dasher, DasherTouch);
}
void EnemySpikedVerticalSine(int32_t slot) {
    RunEnemyFrame(slot, SpikedVerticalSine);
}
void EnemySpikedHorizontalSine(int32_t slot) {
    RunEnemyFrame(slot, SpikedHorizontalSine);
}
void EnemySwooper(int32_t slot) {
    RunEnemyFrame(slot, Swooper);
}
void EnemyAmbusher(int32_t slot) {
    RunEnemyFrame(slot, Ambusher);
}
void EnemyVerticalDarter(int32_t slot) {
    RunEnemyFrame(slot, VerticalDarter);
}

void EnemyChaser(int32_t slot) {
    RunEnemyFrame(slot, Chaser);
}
void EnemyMissile(int32_t slot) {
    RunEnemyFrame(slot, Missile);
}
void EnemyVerticalSine(int32_t slot) {
    RunEnemyFrame(slot, VerticalSine);
}
void EnemyHorizontalSine(int32_t slot) {
    RunEnemyFrame(slot, HorizontalSine);
}
