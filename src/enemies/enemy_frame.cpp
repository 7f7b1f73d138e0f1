// The common frame of the enemy kinds and the defeat paths of a beaten enemy.
#include "enemies/enemy_frame.h"

#include "data/config_file.h"
#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_contact.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <cmath>

namespace {

// Per-frame gravity of the knocked-off arc. KnockRise is the start speed for a 64 px peak from v²
// = 2gh: 2 × 0.2451675 × 64 = 31.38144.
constexpr double KnockGravity = 0.2451675;
// The start speed of the knocked-off arc: a rise of 64 px.
const double KnockRise = std::sqrt(31.38144);

// Counted from DeathMode, which holds the Age at the stomp. A body stomped at Age 100 is freed at
// Age 121, the first frame where Age − DeathMode exceeds 20.
constexpr int32_t StompFrames = 20;      // a flattened body leaves once this many frames are past
// A lying body's FallTime counts up from 0 each frame, so it is freed on the frame FallTime
// reaches 600.
constexpr int32_t KickedLieFrames = 599; // a kicked body left lying longer than this melts away
// Pixels per frame while sliding. FallTime −1 slides right and −2 slides left.
constexpr double KickedSpeed = 5.0;
// Hit points an ordinary enemy loses to a kicked body; KickedBodyHits takes only 1 from a boss.
constexpr int32_t KickedBodyLoss = 10;

bool IsEnemySlot(int32_t slot) {
    return slot >= 0 && slot < EnemyPoolSize;
}

// Hit-rectangle width from the offsets, used to find the centres that decide which way a kick
// sends the body.
int32_t Width(const CActor& a) {
    return a.HitOffset[HitRight] - a.HitOffset[HitLeft];
}

// What a sliding body does to one enemy it runs into.
void KickedBodyHits(CEnemy& other, SeId sound, int32_t loss) {
    // The sound plays for every reached enemy, even one that is no longer alive.
    RestartSe(sound);
    if (other.Alive != 1) return;
    other.Hp -= IsBossKind(other.Kind) ? 1 : loss;
    // A survivor gets 40 frames of Cooldown, so KickedBodyReaches skips it while the body still
    // overlaps. It also gets a 30-frame stagger that StaggerStep starts from its current position.
    if (other.Hp > 0) {
        other.Cooldown = 40;
        other.HopTimer = 30;
        other.HomeX = other.X;
        other.HomeY = other.Y;
        return;
    }
    // FallTime 0 starts the knocked-off arc. A reviving kind instead gets DeathMode = Age, as a
    // stomp does, and lies as a stomped body.
    other.Alive = 0;
    other.FallTime = 0;
    AddScore(100);
    other.DeathMode = KindRevives(other.Kind) ? other.Age : DeathKnockedOff;
}

bool KickedBodyReaches(const CEnemy& other, const RECT& body) {
    // Bodies already flying off or being kicked are not hit again.
    if (other.Active == 0 || other.DeathMode == DeathKnockedOff || other.DeathMode == DeathKicked)
        return false;
    if (other.Cooldown >= 1) return false;
    // A reviving kind lying beaten is passed over until it gets up.
    if (KindRevives(other.Kind) && other.Alive == 0) return false;
    if (KindHiddenAtRest(other.Kind, other.State)) return false;
    // Bosses can be hit only while the battle lock holds.
    if (IsBossKind(other.Kind) && !GameState.BattleLock) return false;
    return RectsOverlap(other.HitRect(), body);
}

} // namespace

// EndEnemyFrame passes the negation of this as the sprite's `flattened` flag.
bool ShowsNormalImage(const CMovableObject& e) {
    return e.Alive == 1 || e.DeathMode == DeathKnockedOff || e.DeathMode == DeathKicked;
}

// The draw category comes from the kind's row. A kind with no row falls back to DrawEnemy.
void SetEnemyCell(CEnemy& e, int32_t layer, int32_t image) {
    const EnemyKindRow* row = FindEnemyKind(e.Kind);
    SetSpriteCells(e, layer, row ? row->Category : DrawEnemy, 1, 1, &image);
}

void SpendSpawnCell(const CEnemy& e) {
    // With revival on, or with no home cell (negative row or column), the map is left alone. A
    // second call finds the cell already changed and does nothing.
    if (GameConfig.RevivalOfEnemy != 0 || e.HomeRow < 0 || e.HomeCol < 0) return;
    const int32_t cell = GetCell(e.HomeRow, e.HomeCol);
    if (cell == CellSpawned)
        SetCell(e.HomeRow, e.HomeCol, CellSpent);
    else if (cell == CellWaterSpawned)
        SetCell(e.HomeRow, e.HomeCol, CellWater);
}

void KnockOffEnemy(CEnemy& e) {
    // No score and no sound. FallTime 0 makes UpdateDeadEnemy start the arc from its first step.
    e.Alive = 0;
    e.FallTime = 0;
    e.DeathMode = DeathKnockedOff;
}

int32_t BeginEnemyFrame(int32_t slot, const EnemyKindFrame& frame) {
    CEnemy& e = Enemies[slot];
    // Set-up runs whenever Age is 0. Age can stay at 0 for a body beaten on its first frame, since
    // its defeat path undoes the Age increment; this block then re-runs, and only the hit
    // rectangle and Hp are set again.
    if (e.Age == 0) {
        // A body beaten before its first frame holds its Age at 0: its set-up moves it only once.
        if (frame.FirstFrame && e.Alive == 1) frame.FirstFrame(e);
        const EnemyBody& b = frame.Body;
        e.SetHitRect(b.Left, b.Right, b.Top, b.Bottom);
        e.Hp = b.Hp;
    }
    // Beaten bodies skip the contact test and answer −1, which RunEnemyFrame reads as no
    // behaviour.
    if (e.Alive != 1) return -1;
    const RECT rect = e.HitRect();
    const EnemyBody& b = frame.Body;
    return EnemyTouchPlayer(slot, PlayerContactRect(rect), b.Stompable, b.Damage, b.NoCrush);
}

void EndEnemyFrame(int32_t slot, const EnemyKindFrame& frame) {
    CEnemy& e = Enemies[slot];
    // The defeat step runs before the sprite, so a body beaten in this frame's contact is drawn as
    // it now lies.
    if (e.Alive == 0) UpdateDeadEnemy(slot);
    if (frame.Sprite) frame.Sprite(e, !ShowsNormalImage(e));
    int32_t sx = 0, sy = 0;
    // Once Active is cleared, for example after FreeEnemy ran above, the area test is skipped.
    if (e.Active && !WorldToScreen(e.X + frame.AreaDX, e.Y + frame.AreaDY, &sx, &sy)) FreeEnemy(slot);
    // Age rises every frame. The knocked-off and kicked paths take 1 off first, so their Age and
    // DeathMode stay fixed.
    ++e.Age;
}

void RunEnemyFrame(int32_t slot, const EnemyKindFrame& frame) {
    // Out-of-range slots and inactive slots do nothing, not even the Age increment.
    if (!IsEnemySlot(slot) || Enemies[slot].Active != 1) return;
    CEnemy& e = Enemies[slot];
    const int32_t touch = BeginEnemyFrame(slot, frame);
    // A stomp or a crush in the contact ends the behaviour for good.
    if (touch >= 0 && e.Alive == 1 && frame.Behave) frame.Behave(e, slot, touch);
    EndEnemyFrame(slot, frame);
}

void UpdateDeadEnemy(int32_t slot) {
    if (!IsEnemySlot(slot)) return;
    CEnemy& e = Enemies[slot];
    // Runs on every frame of every defeat path.
    StopEnemyLoop(slot);
    if (e.DeathMode == DeathKnockedOff) {
        // Step = 0.2451675 × FallTime − 5.60. At FallTime 0 the body goes up 5.60 px; it rises
        // until about FallTime 23, then falls ever faster.
        e.Y += KnockGravity * e.FallTime - KnockRise;
        // Drifts 1 px a frame against its facing: Dir 0 moves right.
        e.X += e.Dir == 0 ? 1.0 : -1.0;
        ++e.FallTime;
        --e.Age;
        e.Cooldown = 0;
        // Repeated each frame; only the first call changes the cell.
        SpendSpawnCell(e);
    } else if (e.DeathMode == DeathKicked) {
        UpdateKickedBody(slot);
    } else if (e.DeathMode >= 0) {
        // DeathMode was set to this Age during the contact, so the stomp sound plays in the
        // stomp's own frame.
        if (e.Age == e.DeathMode) RestartSe(SeStamp);
        if (e.Age - e.DeathMode > StompFrames) {
            FreeEnemy(slot);
            AddScore(100);
            SpendSpawnCell(e);
        }
    }
}

void UpdateKickedBody(int32_t slot) {
    if (!IsEnemySlot(slot)) return;
    CEnemy& e = Enemies[slot];
    // Cancels EndEnemyFrame's increment, as the knocked-off arc does.
    --e.Age;
    if (PlayerContactRect(e.HitRect()) != 0) {
        // The kick sound plays only when a lying body (FallTime ≥ 0) is kicked, not on each frame
        // of touching a sliding one.
        if (e.FallTime >= 0) RestartSe(SeIcewavekicked);
        const double centre = e.X + Width(e) / 2;
        const double playerCentre = Player.X + Width(Player) / 2;
        // With the body's centre at or left of the player's, −2 sends it left; otherwise −1 sends
        // it right.
        e.FallTime = centre <= playerCentre ? -2 : -1; // away from the player
    }
    if (e.FallTime < 0) {
        e.X += e.FallTime == -1 ? KickedSpeed : -KickedSpeed;
        SlidingBodyHits(slot, SeIcewavefreeze, KickedBodyLoss);
    } else {
        // A body at rest counts its lying frames toward KickedLieFrames.
        ++e.FallTime;
    }
    // Off-screen means its hit rectangle is fully past the screen edge by 8 more pixels.
    const bool offLeft = e.X < ScrollX - e.HitOffset[HitRight] - 8;
    const bool offRight = e.X > ScrollX + ScreenWidth + 8 + e.HitOffset[HitLeft];
    if (e.FallTime > KickedLieFrames || offLeft || offRight) FreeEnemy(slot);
}

void SlidingBodyHits(int32_t slot, SeId sound, int32_t loss) {
    if (!IsEnemySlot(slot)) return;
    const RECT body = Enemies[slot].HitRect();
    // Every other slot is tested; the body never hits itself.
    for (int32_t i = 0; i < EnemyPoolSize; ++i) {
        if (i == slot || !KickedBodyReaches(Enemies[i], body)) continue;
        KickedBodyHits(Enemies[i], sound, loss);
    }
}
