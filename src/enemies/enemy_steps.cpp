// The shared movement steps of the enemy families.
#include "enemies/enemy_steps.h"

#include "data/game_state.h"
#include "player/player.h"
#include "world/actor_utils.h"

#include <cmath>

// EnemyGravity x 96 x 2 = 31.38144, so this is the speed that stops rising after 96 px.
const double EnemyHopSpeed = std::sqrt(31.38144);

// VY is gravity times the frames already fallen, so the first frame moves 0 px and the tenth moves
// 1.63445 px; a blocked move ends the fall.
bool FallStep(CEnemy& e) {
    e.VY = EnemyGravity * e.FallTime;
    if (e.MoveDown(e.VY)) {
        ++e.FallTime;
        return true;
    }
    e.FallTime = 0;
    return false;
}

// VY stays below 0 while FallTime is at most 34 (5.602 / 0.163445 ≈ 34.3), so the rise lasts 35
// frames; only a blocked MoveDown on the way down resets FallTime.
void JumpStep(CEnemy& e) {
    e.VY = EnemyGravity * e.FallTime - EnemyHopSpeed;
    ++e.FallTime;
    if (e.VY < 0) {
        e.MoveUp(e.VY);
    } else if (!e.MoveDown(e.VY)) {
        e.FallTime = 0;
    }
}

void WalkStep(CEnemy& e, double v) {
    if (e.Dir == 1) {
        if (!e.MoveRight(v)) e.Dir = 0;
    } else {
        if (!e.MoveLeft(v)) e.Dir = 1;
    }
}

void LedgeTurn(CEnemy& e) {
    const RECT r = e.HitRect();
    // Any Dir but 1 counts as facing left and turns to 1.
    if (!HasGroundAhead(r.left, r.top, r.right, r.bottom, e.Dir == 1 ? 1 : 0)) e.Dir = e.Dir == 1 ? 0 : 1;
}

void FacePlayer(CEnemy& e) {
    e.Dir = PlayerDX(e) <= 0 ? 0 : 1;
}

double PlayerDX(const CMovableObject& a) {
    return Player.X - a.X;
}

double PlayerDY(const CMovableObject& a) {
    return Player.Y - a.Y;
}

double AimAtPlayer(const CMovableObject& a) {
    return std::atan2(PlayerDY(a), PlayerDX(a));
}

bool NearScreenHeight(const CMovableObject& a) {
    const int32_t y = TruncToInt(a.Y);
    // Truncated y within 64 px above or below the screen, ends left out.
    return ScrollY - 64 < y && y < ScrollY + ScreenHeight + 64;
}

bool InReach(double d, double near, double far) {
    // Example, near 32 and far 200: d = 32 or -200 is in reach here but not in InOpenReach; a near
    // above far puts nothing in reach.
    return (-far <= d && d <= -near) || (near <= d && d <= far);
}

bool InOpenReach(double d, double near, double far) {
    return (-far < d && d < -near) || (near < d && d < far);
}

bool InSoundWindow(const CMovableObject& a) {
    const int32_t x = TruncToInt(a.X);
    const int32_t y = TruncToInt(a.Y);
    // Horizontally a 64 px margin on each side; vertically only strictly inside the screen.
    return ScrollX - 64 < x && x < ScrollX + ScreenWidth + 64 && ScrollY < y && y < ScrollY + ScreenHeight;
}

bool ShotLeftActiveArea(const CMovableObject& s) {
    int32_t sx = 0, sy = 0;
    return !WorldToScreen(s.X - 16, s.Y - 16, &sx, &sy);
}
