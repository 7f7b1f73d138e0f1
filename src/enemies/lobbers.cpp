// The throwing enemies, the tether floater and the ground pounder: the mortar lobs volleys of
// four shells of random range, the lobber paces and throws one arc at a time, the floater drifts
// and fires a blast on a tether that drags the player along, and the ground pounder paces and
// jumps, each landing shaking the ground under a player standing anywhere.
#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_steps.h"
#include "enemies/lobber_shots.h"
#include "player/actions.h"
#include "player/player.h"
#include "world/actor_utils.h"

#include <cmath>

namespace {

constexpr int32_t EnemyLayer = 4;
// Marks Work[1] as holding no shot. The makers also answer -1 when their pool is full, so a failed
// throw and a finished one look the same to the release checks.
constexpr int32_t NoShot = -1;

// True once more than `period` frames have passed since AttackTime, or on any frame after the
// first while AttackTime is still 0, so a fresh enemy may attack at once. E.g. with period 120 and
// AttackTime 300, Age 420 is not ready and Age 421 is.
bool Ready(const CEnemy& e, int32_t period) {
    return e.Age - e.AttackTime > period || (e.Age != 0 && e.AttackTime == 0);
}

// The player's height against the enemy's lies in -reach..reach, the ends included.
bool PlayerLevel(const CEnemy& e, double reach) {
    const double dy = PlayerDY(e);
    return -reach <= dy && dy <= reach;
}

// Checks whether the truncated position lies inside the screen grown by 64 px on every side, edges
// excluded; only the mortar's opening shell uses it to gate its sound.
bool NearScreen(const CMovableObject& e) {
    const int32_t x = TruncToInt(e.X);
    const int32_t y = TruncToInt(e.Y);
    return ScrollX - 64 < x && x < ScrollX + ScreenWidth + 64 && ScrollY - 64 < y &&
           y < ScrollY + ScreenHeight + 64;
}

// ---- Mortar -------------------------------------------------------------------------------------

constexpr int32_t MortarWaiting = 0;
constexpr int32_t MortarVolley = 1;

void MortarBehave(CEnemy& e, int32_t, int32_t) {
    FacePlayer(e);
    // Against a character that flies or shoots its way through the stage it holds its height.
    const int32_t mode = PlayedCharacter(Player.CharIndex).ActionMode;
    if (mode == ActionModeSelect || mode == ActionModeDirect) FallStep(e);
    if (e.State == MortarWaiting) {
        const double dy = PlayerDY(e);
        // It fires only when these all hold: 120 frames have passed since the last volley ended,
        // the player's height is within -280..280 with the ends excluded, and InOpenReach accepts
        // the horizontal distance against 0 and 480.
        if (!Ready(e, 120) || !(-280 < dy && dy < 280) || !InOpenReach(PlayerDX(e), 0, 480)) return;
        // Shells start 16 px right of and below its position. The opening shell draws its range
        // step from EnemyRand(9) and the later three from EnemyRand(6); by the header's formula a
        // larger step gives a longer shell.
        LaunchShell(e.X + 16, e.Y + 16, e.Dir, EnemyRand(4), EnemyRand(9));
        if (NearScreen(e)) RestartSe(SeSuncutter);
        e.State = MortarVolley;
        e.AttackTime = e.Age;
        return;
    }
    const int32_t t = e.Age - e.AttackTime;
    // Shells two to four come at t = 30, 60 and 90. The one at 90 fires before the reset below, so
    // every volley has four shells.
    if (t == 30 || t == 60 || t == 90) {
        LaunchShell(e.X + 16, e.Y + 16, e.Dir, EnemyRand(4), EnemyRand(6));
        if (InSoundWindow(e)) RestartSe(SeSuncutter);
    }
    // The reset comes at the last shell, so the 120-frame wait counts from the end of the volley.
    // E.g. a volley begun at Age 1000 ends at 1090, and the next one can begin at 1211 at the
    // earliest.
    if (t >= 90) {
        e.State = MortarWaiting;
        e.AttackTime = e.Age;
    }
}

void MortarSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, EnemyLayer, flattened ? 121 : 120);
}

const EnemyKindFrame MortarFrame{
    .Body =
        {.Left = 5, .Right = 27, .Top = 5, .Bottom = 32, .Hp = 5, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = MortarBehave,
    .Sprite = MortarSprite};

// ---- Lobber -------------------------------------------------------------------------------------

constexpr int32_t Pacing = 0;
constexpr int32_t Throwing = 1;
constexpr int32_t ThrowAt = 20;
constexpr int32_t ThrowLongest = 119;
constexpr int32_t BeatCells = 3;

// It paces right from its home cell and throws at each end of its beat. It stops on a ledge, on a
// blocked step or at a beat end; for HomeCol 10 the left end is X <= 320 and the right end is X >=
// 416. Work[0] stores the way it leaves the throw, opposite to the way it walked, because
// FacePlayer overrides Dir while it throws.
void LobberBehave(CEnemy& e, int32_t slot, int32_t) {
    if (FallStep(e)) return;
    if (e.State == Pacing) {
        const RECT r = e.HitRect();
        bool stop = !HasGroundAhead(r.left, r.top, r.right, r.bottom, e.Dir == 1 ? 1 : 0);
        if (!stop) {
            const bool moved = e.Dir == 1 ? e.MoveRight(1) : e.MoveLeft(1);
            stop = !moved || (e.Dir == 0 && e.X <= e.HomeCol * 32.0) ||
                   (e.Dir == 1 && e.X >= (e.HomeCol + BeatCells) * 32.0);
        }
        if (stop) {
            e.Work[0] = 1 - e.Dir;
            e.State = Throwing;
            e.Timer = 0;
        }
        return;
    }
    FacePlayer(e);
    if (e.Timer == ThrowAt) {
        e.Work[1] = ThrowLob(slot, e.X + 16, e.Y + 16, e.Dir);
        if (InSoundWindow(e)) RestartSe(SeMizmizudeppou);
    }
    // One lob in flight at a time; a lob that could not be thrown counts as landed.
    const bool lobGone = e.Work[1] == NoShot || !IsLobOf(e.Work[1], slot);
    // It goes back to pacing once the lob is gone after frame 20, or at Timer 120 whatever the lob
    // is doing, turning to the stored direction.
    if ((e.Timer > ThrowAt && lobGone) || e.Timer > ThrowLongest) {
        e.State = Pacing;
        e.Dir = e.Work[0];
        e.Work[1] = NoShot;
    }
    ++e.Timer;
}

void LobberFirst(CEnemy& e) {
    e.State = Throwing;
    e.Work[0] = 1;
    e.Work[1] = NoShot;
}

void LobberSprite(CEnemy& e, bool flattened) {
    int32_t image = e.State == Throwing ? 114 : Alternate(e.Age, 115, 116, 10);
    if (flattened) image = 117;
    SetEnemyCell(e, EnemyLayer, image);
}

const EnemyKindFrame LobberFrame{
    .Body =
        {.Left = 3, .Right = 29, .Top = 5, .Bottom = 32, .Hp = 6, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = LobberBehave,
    .Sprite = LobberSprite,
    .FirstFrame = LobberFirst};

// ---- Tether floater -----------------------------------------------------------------------------

constexpr int32_t Aiming = 0;
constexpr int32_t BlastOut = 1;
constexpr int32_t Resting = 2;
constexpr int32_t WindUp = 20;
constexpr int32_t BlastLongest = 200;
constexpr int32_t RestFrames = 5;
constexpr double LowAimSine = 0.13052619222005157; // sin(0.13089970833333334)

// It drifts on two slow waves: X by up to 0.125 px a frame with a period of 160 frames, and Y by
// up to 1/7 px with a period of 140. Angle aims from a point 16 px in from its position at the
// player.
void FloaterBehave(CEnemy& e, int32_t slot, int32_t) {
    e.X -= 0.125 * std::sin(e.Age * EnemyPi / 80);
    e.Y += 0.14285714285714285 * std::cos(e.Age * EnemyPi / 70);
    e.Angle = std::atan2(Player.Y - (e.Y + 16), Player.X - (e.X + 16));
    const int32_t t = e.Age - e.AttackTime;
    if (e.State == Aiming) {
        FacePlayer(e);
        static constexpr int32_t Breath[4] = {15, 16, 17, 16};
        e.Work[0] = Breath[(e.Age / 12) % 4];
        // Only X is checked, from the left screen edge to 64 px short of the right one, ends
        // included.
        const bool onScreen = ScrollX <= e.X && e.X <= ScrollX + ScreenWidth - 64;
        // Not at a player more than 60 degrees above or below it.
        if (Ready(e, 100) && onScreen && PlayerLevel(e, 300) && std::fabs(std::cos(e.Angle)) > 0.5) {
            e.State = BlastOut;
            e.AttackTime = e.Age;
            e.Work[0] = 18;
        }
        return;
    }
    if (e.State == BlastOut) {
        if (t == WindUp) {
            // The blast leaves 32 px right of and below its position. A failed launch leaves -1 in
            // Work[1] and keeps image 18.
            e.Work[1] = LaunchBlast(slot, e.X + 32, e.Y + 32, e.Dir);
            if (e.Work[1] != NoShot) {
                const double sine = std::sin(EnemyShots[e.Work[1]].Angle);
                // The image follows the blast's actual sine: above LowAimSine it is 19, from -0.5
                // up to LowAimSine it is 21, and below -0.5 it is 20.
                e.Work[0] = sine > LowAimSine ? 19 : (sine >= -0.5 ? 21 : 20);
            }
            if (Player.Hp > 0) RestartSe(SeSumi);
        }
        const bool blastGone = e.Work[1] == NoShot || !IsBlastOf(e.Work[1], slot);
        // The blast state ends on the first frame after the wind-up with no blast of its own, or
        // after 200 frames at most. AttackTime restarts so that Ready(100) counts from here.
        if ((t > WindUp && blastGone) || t > BlastLongest) {
            e.State = Resting;
            e.AttackTime = e.Age;
            e.Work[0] = 18;
            e.Work[1] = NoShot;
        }
        return;
    }
    // After five frames of rest it aims again. With Ready(100) and the 20-frame wind-up, the next
    // blast leaves no sooner than 121 frames after this one ended.
    if (t >= RestFrames) e.State = Aiming;
}

void FloaterFirst(CEnemy& e) {
    e.Work[0] = 15;
    e.Work[1] = NoShot;
}

void FloaterSprite(CEnemy& e, bool) {
    SetEnemyCell(e, 7, e.Work[0]);
}

const EnemyKindFrame FloaterFrame{
    .Body =
        {.Left = 4, .Right = 56, .Top = 4, .Bottom = 60, .Hp = 24, .Stompable = 0, .Damage = 1, .NoCrush = 1},
    .Behave = FloaterBehave,
    .Sprite = FloaterSprite,
    .FirstFrame = FloaterFirst};

// ---- Ground pounder -----------------------------------------------------------------------------

constexpr int32_t PounderPacing = 0;
constexpr int32_t PounderJumping = 1;
constexpr int32_t PauseFrames = 50;
constexpr int32_t BeatLeftCells = 4;
constexpr double JumpGravity = 0.2451675;
// VY = JumpGravity * FallTime - JumpRise, so the peak is about JumpRise^2 / (2 * JumpGravity) =
// 47.07216 / 0.490335 = 96 px above take-off.
const double JumpRise = std::sqrt(47.07216); // 96 px high
// Under water its steps are 0.7 px, so it comes to the ends of its beat between whole pixels.
constexpr double EndReach = 0.5;

// At one end of the beat, snapped onto it exactly: -1 the left end, 1 the right end, 0 neither.
int32_t AtBeatEnd(CEnemy& e) {
    // Snaps X when it is within 0.5 px of an end. E.g. with HomeCol 10, X = 319.7 becomes 320 and
    // answers 1, and X = 191.6 becomes 192 and answers -1.
    const double right = e.HomeCol * 32.0;
    const double left = (e.HomeCol - BeatLeftCells) * 32.0;
    if (std::fabs(e.X - right) < EndReach) {
        e.X = right;
        return 1;
    }
    if (std::fabs(e.X - left) < EndReach) {
        e.X = left;
        return -1;
    }
    return 0;
}

// A pause starts when Timer is 0 at a beat end, or whenever Timer was left above 0, as a landing
// does. It keeps Dir 0 through the pause; at frame 50 it turns right only at the left end and left
// otherwise, and it walks again on that same frame.
void Pace(CEnemy& e) {
    const int32_t end = e.Timer == 0 ? AtBeatEnd(e) : 0;
    if (end != 0 || e.Timer > 0) {
        e.Dir = 0;
        if (++e.Timer == PauseFrames) {
            const int32_t at = AtBeatEnd(e);
            e.Dir = at == -1 ? 1 : 0;
            e.Timer = 0;
        }
    }
    if (e.Timer != 0) return;
    LedgeTurn(e);
    WalkStep(e, 1);
}

void PounderBehave(CEnemy& e, int32_t, int32_t) {
    if (e.State == PounderPacing) {
        if (FallStep(e)) return;
        Pace(e);
        if (Ready(e, 180) && PlayerLevel(e, 280) && InReach(PlayerDX(e), 32, 240)) {
            e.State = PounderJumping;
            e.Timer = 0;
            e.AttackTime = e.Age;
            FacePlayer(e);
        }
        return;
    }
    // It moves only vertically. VY is negative while FallTime is 27 or less, and then it falls
    // until MoveDown is blocked.
    e.VY = JumpGravity * e.FallTime - JumpRise;
    ++e.FallTime;
    if (e.VY < 0) {
        e.MoveUp(-e.VY);
    } else if (!e.MoveDown(e.VY)) {
        e.FallTime = 0;
        e.State = PounderPacing;
        // Timer was set to 0 at take-off, so this 1 makes Pace hold a 49-frame pause after the
        // landing.
        ++e.Timer;
        StartEarthquake(e.X, e.Y, e.Dir);
        RestartSe(SeHerjishin);
    }
}

void PounderSprite(CEnemy& e, bool flattened) {
    const bool walking = e.State == PounderPacing && e.Timer == 0 && e.FallTime == 0;
    int32_t image = walking ? Alternate(e.Age, 162, 163, 10) : 162;
    if (flattened) image = 165;
    SetEnemyCell(e, EnemyLayer, image);
}

const EnemyKindFrame PounderFrame{
    .Body =
        {.Left = 5, .Right = 27, .Top = 10, .Bottom = 32, .Hp = 7, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = PounderBehave,
    .Sprite = PounderSprite};

} // namespace

// Each entry point runs one frame of the enemy in `slot` through RunEnemyFrame, using its kind's
// table.
void EnemyMortar(int32_t slot) {
    RunEnemyFrame(slot, MortarFrame);
}

void EnemyLobber(int32_t slot) {
    RunEnemyFrame(slot, LobberFrame);
}

void EnemyTetherFloater(int32_t slot) {
    RunEnemyFrame(slot, FloaterFrame);
}

void EnemyGroundPounder(int32_t slot) {
    RunEnemyFrame(slot, PounderFrame);
}
