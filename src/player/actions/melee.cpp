// The blows struck beside the player rather than flown: the sword (slash, down-thrust and the
// underwater fin attack), the punch-punch-kick combo and the air kick, the rising uppercut, and
// the quake tackle, a dash that shakes the ground when it runs into a wall.
#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_pool.h"
#include "player/actions.h"
#include "player/player_shots.h"
#include "world/cells.h"

#include <algorithm>
#include <array>
#include <cmath>

// Shared by every slot and every call, not per slot. It is cleared when an uppercut starts and set
// again on frame 0, when the slot's phase is 0 on the ground, or in water 60 frames after
// ActionTime.
uint8_t UppercutReady = 1;

namespace {

// Handed to the hit rule as the immune kinds of the sword and fin rows. The fist list lacks
// EnemyKindBigPuncher and EnemyKindVerticalDarter, so fists reach those two while blades do not.
constexpr std::array<int32_t, 9> BladeImmune = {
    EnemyKindMissile,
    EnemyKindBigPuncher,
    EnemyKindWallCrawler,
    EnemyKindBoulder,
    EnemyKindBouncer,
    EnemyKindSpikedVerticalSine,
    EnemyKindSpikedHorizontalSine,
    EnemyKindWallCrawlerReverse,
    EnemyKindVerticalDarter,
};
constexpr std::array<int32_t, 7> FistImmune = {
    EnemyKindMissile,
    EnemyKindWallCrawler,
    EnemyKindBoulder,
    EnemyKindBouncer,
    EnemyKindSpikedVerticalSine,
    EnemyKindSpikedHorizontalSine,
    EnemyKindWallCrawlerReverse,
};
// The uppercut reaches the missile and the bouncer, which both fist and blade lists exclude.
constexpr std::array<int32_t, 5> UppercutImmune = {
    EnemyKindWallCrawler,        EnemyKindBoulder, EnemyKindSpikedVerticalSine, EnemyKindSpikedHorizontalSine,
    EnemyKindWallCrawlerReverse,
};
// The tackle excludes only the two wall crawlers.
constexpr std::array<int32_t, 2> TackleImmune = {EnemyKindWallCrawler, EnemyKindWallCrawlerReverse};

// One row of the blows' numbers; R, C and H count down from the phase's frame e.
struct BlowRow {
    const int32_t* Immune;
    int ImmuneCount;
    int32_t Damage;
    int32_t BossDamage;
    // Strike turns it into RefuseCooldown = max(0, Refuse - e). For a sword hit at e = 11, that is
    // 40 - 11 = 29.
    int32_t Refuse;   // R
    // A -1 reaches the rule unchanged as SurvivorCooldown; any other value is reduced by e and
    // clamped at 0, like R.
    int32_t Cooldown; // C; -1 none
    int32_t Push;     // P
    // Handled like C: -1 passes through as HoldTimer -1, otherwise max(0, Hold - e). For the sword
    // at e = 11 that gives 14.
    int32_t Hold;     // H; -1 no stagger
    bool Hop;
    int32_t HitSound;
    // The area for the player facing right, relative to its cell; facing left mirrors it about x+16.
    RECT Right;
};

// Indexes Blows, so the enumerators must stay in the same order as the table's rows; BlowCount
// sizes the table.
enum Blow : int {
    BlowSword,
    BlowFin,
    BlowPunch1,
    BlowPunch2,
    BlowKick,
    BlowAirKick,
    BlowUppercut,
    BlowTackle,
    BlowCount,
};

// Gives an array's length at compile time, so each ImmuneCount follows its list when kinds are
// added or removed.
template <size_t N> constexpr int Count(const std::array<int32_t, N>&) {
    return static_cast<int>(N);
}

// Rows are positional: row n belongs to enumerator n of Blow.
constexpr std::array<BlowRow, BlowCount> Blows = {{
    {.Immune = BladeImmune.data(),
     .ImmuneCount = Count(BladeImmune),
     .Damage = 12,
     .BossDamage = HitNoDefault,
     .Refuse = 40,
     .Cooldown = 40,
     .Push = 10,
     .Hold = 25,
     .Hop = false,
     .HitSound = SeSwordhit,
     .Right = {32, 16, 59, 30}},
    {.Immune = BladeImmune.data(),
     .ImmuneCount = Count(BladeImmune),
     .Damage = 12,
     .BossDamage = HitNoDefault,
     .Refuse = 40,
     .Cooldown = 30,
     .Push = 0,
     .Hold = -1,
     .Hop = false,
     .HitSound = SeHireattackhit,
     .Right = {6, 16, 36, 30}},
    {.Immune = FistImmune.data(),
     .ImmuneCount = Count(FistImmune),
     .Damage = 4,
     .BossDamage = 2,
     .Refuse = 30,
     .Cooldown = -1,
     .Push = 3,
     .Hold = 30,
     .Hop = false,
     .HitSound = SePunchkickhit,
     .Right = {32, 4, 58, 26}},
    {.Immune = FistImmune.data(),
     .ImmuneCount = Count(FistImmune),
     .Damage = 4,
     .BossDamage = 2,
     .Refuse = 30,
     .Cooldown = -1,
     .Push = 3,
     .Hold = 25,
     .Hop = false,
     .HitSound = SePunch2hit,
     .Right = {32, 4, 58, 26}},
    {.Immune = FistImmune.data(),
     .ImmuneCount = Count(FistImmune),
     .Damage = 4,
     .BossDamage = 2,
     .Refuse = 30,
     .Cooldown = 30,
     .Push = 0,
     .Hold = 30,
     .Hop = true,
     .HitSound = SeKickhit,
     .Right = {32, 2, 64, 22}},
    {.Immune = FistImmune.data(),
     .ImmuneCount = Count(FistImmune),
     .Damage = 4,
     .BossDamage = 2,
     .Refuse = 50,
     .Cooldown = 30,
     .Push = 0,
     .Hold = 20,
     .Hop = true,
     .HitSound = SeKickhit,
     .Right = {28, 12, 62, 32}},
    {.Immune = UppercutImmune.data(),
     .ImmuneCount = Count(UppercutImmune),
     .Damage = 15,
     .BossDamage = 3,
     .Refuse = 40,
     .Cooldown = 40,
     .Push = 10,
     .Hold = 35,
     .Hop = false,
     .HitSound = SeUppercuthit,
     .Right = {8, -24, 38, 24}},
    {.Immune = TackleImmune.data(),
     .ImmuneCount = Count(TackleImmune),
     .Damage = 15,
     .BossDamage = HitNoDefault,
     .Refuse = 50,
     .Cooldown = 50,
     .Push = 10,
     .Hold = 35,
     .Hop = false,
     .HitSound = SeQuaketacklehit,
     .Right = {24, 10, 56, 30}},
}};

// The blow's area this frame, then the hit rule over every enemy. A timer that has run out by
// frame e leaves the enemy's own value alone.
void Strike(const CPlayer& p, int slot, Blow blow, int32_t e) {
    const BlowRow& row = Blows[blow];
    const int32_t x = static_cast<int32_t>(p.X);
    const int32_t y = static_cast<int32_t>(p.Y);
    // Facing left mirrors the right-hand box: left = x + 32 - right and right = x + 32 - left. The
    // sword at x = 100 covers 73..100 facing left and 132..159 facing right.
    const RECT area =
        p.Facing == 1 ? RECT{x + row.Right.left, y + row.Right.top, x + row.Right.right, y + row.Right.bottom}
                      : RECT{x + 32 - row.Right.right, y + row.Right.top, x + 32 - row.Right.left,
                             y + row.Right.bottom};
    EnemyHitRule rule;
    rule.ImmuneKinds = row.Immune;
    rule.ImmuneCount = row.ImmuneCount;
    rule.RefuseDownedRevivers = true;
    rule.OnlyAlive = blow == BlowTackle; // the dash passes the beaten by
    rule.ResetFallOnHit = true;
    rule.Damage = row.Damage;
    rule.BossDamage = row.BossDamage;
    // Later frames of a blow hand over shorter timers. Once e reaches R the timer is 0, which
    // leaves the enemy's own value alone.
    rule.RefuseCooldown = std::max(0, row.Refuse - e);
    rule.SurvivorCooldown = row.Cooldown < 0 ? -1 : std::max(0, row.Cooldown - e);
    rule.Push = row.Push;
    rule.HoldTimer = row.Hold < 0 ? -1 : std::max(0, row.Hold - e);
    rule.Hop = row.Hop;
    rule.HitSound = row.HitSound;
    rule.NoHitSound = SeDangunnohit;
    HitEnemiesInArea(area, slot, rule);
}

// The common start of a blow: the phase and the gauge, once.
void StartBlow(CPlayer& p, int slot, int32_t phase) {
    // The phase is written before the gauge is paid, so the slot is already in its blow when
    // PaySlotGauge runs.
    p.SlotState[slot] = phase;
    PaySlotGauge(p, slot);
}

// Invincibility given by a blow ends with it, unless a recent hurt or the star still grants it.
void EndBlowInvincibility(CPlayer& p) {
    if (!(GameState.FrameCount - p.HurtTime <= 100 || p.StarActive != 0)) p.Invincible = 0;
}

// Facing 1 moves right; any other facing moves left.
void StepForward(CPlayer& p, double pixels) {
    if (p.Facing == 1)
        p.MoveRight(pixels);
    else
        p.MoveLeft(pixels);
}

double PlayerGravity(const CPlayer& p) {
    // Scales the character's gravity into the per-frame unit used by the rise test g*JumpTime -
    // sqrt(2*g*JumpHeight) in ActionSword.
    return PlayedCharacter(p.CharIndex).Gravity * 0.2451675;
}

} // namespace

void CPlayer::ActionSword(int slot) {
    if (slot < 0 || slot >= ActionSlotCount) return;
    const int32_t mode = PlayedCharacter(CharIndex).ActionMode;
    const bool water = IsInWater();
    int32_t& phase = SlotState[slot];
    // Three starts. On the ground, or in shooter mode out of water, the slash starts (phase 1). In
    // the air out of water the down-thrust starts (phase 3). In the air in water the fin starts
    // (phase 4).
    if (Airborne == 0 || (mode == ActionModeShooter && !water)) {
        if (CanStartAction(slot, TriggerPress, true)) {
            StartBlow(*this, slot, 1);
            ActionTime = GameState.FrameCount;
        }
    } else if (!water) {
        // A fin left running when the player leaves the water is dropped before a thrust can
        // start. The water branch below drops a running thrust the same way.
        if (phase == 4) phase = 0;
        if (CanStartAction(slot, TriggerPress, true)) {
            // The thrust keeps the old ActionTime; it ends by landing, not by time.
            StartBlow(*this, slot, 3);
            RestartSe(SeShitatsuki);
        }
    } else {
        if (phase == 3) phase = 0;
        if (CanStartAction(slot, TriggerPress, true)) {
            StartBlow(*this, slot, 4);
            ActionTime = GameState.FrameCount;
            const double g = PlayerGravity(*this);
            if (g * JumpTime - std::sqrt(2 * g * JumpHeight) < 0) { // rising: the fin cuts the rise
                VY = 0;
                JumpTime = 0;
                JumpHeight = 0;
            }
        }
    }

    const int32_t e = GameState.FrameCount - ActionTime;
    // Slash timeline from the press: wind-up at e 0..10 with the sound at 10, strikes at e 11..19
    // in phase 2, recovery at e 20..29 back in phase 1, and phase 0 from e = 30.
    if (phase == 1 || phase == 2) {
        if (e == 10) RestartSe(SeSword);
        if (e >= 11 && e <= 19) {
            phase = 2;
            MotionState = MotionBrake;
            Strike(*this, slot, BlowSword, e);
        } else {
            phase = e < 30 ? 1 : 0;
        }
    } else if (phase == 3) {
        // The down-thrust plunges until the ground stops it; it stomps through the contact step.
        VY += Jumping == 1 ? 2 : 6;
        const double g = PlayerGravity(*this);
        // The fall distance for this frame, rounded up. When the player can no longer move down by
        // that much, the thrust ends.
        const int32_t fall =
            static_cast<int32_t>(std::ceil(VY - std::sqrt(2 * g * JumpHeight) + g * JumpTime));
        if (!CanMoveDown(fall)) phase = 0;
    } else if (phase == 4) {
        if (e == 1) RestartSe(SeHireattack);
        // For 20 frames the fin keeps the player invincible and, while alive, sinks a little and
        // edges forward. It strikes every frame; at e = 20 both the blow and its invincibility
        // end.
        if (e < 20) {
            Invincible = 1;
            if (Hp > 0) {
                VY += 2;
                StepForward(*this, 1);
            }
            Strike(*this, slot, BlowFin, e);
        } else {
            phase = 0;
            EndBlowInvincibility(*this);
        }
    }
    DropWhenEmpty(*this, slot, -1);
}

void CPlayer::ActionPunchCombo(int slot) {
    if (slot < 0 || slot >= ActionSlotCount) return;
    const int32_t frame = GameState.FrameCount;
    int32_t& phase = SlotState[slot];
    if (Airborne == 0) {
        // ActionTime is reset when a combo ends, so a new combo needs more than 5 frames after the
        // last one.
        if (frame - ActionTime > 5 && CanStartAction(slot, TriggerPress, true)) {
            StartBlow(*this, slot, 1);
            ActionTime = frame;
        }
    } else {
        if (phase >= 1 && phase <= 7) phase = 0; // a jump cuts the ground combo
        if (CanStartAction(slot, TriggerPress, true)) {
            StartBlow(*this, slot, 8);
            ActionTime = frame;
            RestartSe(SeKick);
        }
    }

    int32_t e = frame - ActionTime;
    // The first punch strikes on one frame only, at e = 5.
    if (phase == 1 && e == 5) {
        RestartSe(SePunch);
        phase = 2;
        if (Airborne == 0) MotionState = MotionBrake;
        Strike(*this, slot, BlowPunch1, e);
    } else if ((phase == 2 || phase == 5) && e >= 15 && e <= 24 &&
               CanStartAction(slot, TriggerPress, false) && SlotsAllowAction(slot, slot)) {
        StartBlow(*this, slot, 3);
        ActionTime = frame;
        e = 0;
        RestartSe(SePunch2);
        if (Airborne == 0) MotionState = MotionBrake;
        Strike(*this, slot, BlowPunch2, e);
    } else if ((phase == 3 || phase == 6) && e >= 15 && e <= 24 &&
               CanStartAction(slot, TriggerPress, false) && SlotsAllowAction(slot, slot)) {
        StartBlow(*this, slot, 4);
        ActionTime = frame;
        e = 0;
        RestartSe(SeKick);
    }
    if (phase == 4 && e < 10) {
        if (Airborne == 0) MotionState = MotionBrake;
        Strike(*this, slot, BlowKick, e);
    }
    if (phase >= 1 && phase <= 7) {
        // The chain window's closing frames, then the combo is over.
        if (e >= 20 && e <= 24 && phase >= 2 && phase <= 4) phase += 3;
        if (e > 24) {
            phase = 0;
            // Restarts ActionTime so the 5-frame wait before a new combo counts from here.
            ActionTime = frame;
        }
    }
    if (phase == 8) {
        // Strikes for 25 frames unless a landing ends it sooner.
        if (e < 25) Strike(*this, slot, BlowAirKick, e);
        if (e > 24 || Airborne == 0) { // landing ends the air kick at once
            phase = 0;
            ActionTime = frame;
        }
    }
    DropWhenEmpty(*this, slot, -1);
}

void CPlayer::ActionUppercut(int slot) {
    if (slot < 0 || slot >= ActionSlotCount) return;
    const int32_t frame = GameState.FrameCount;
    int32_t& phase = SlotState[slot];
    // Once per stay in the air: ready again on the ground, or after a long while in water.
    if (frame == 0 || (phase == 0 && Airborne == 0) || (IsInWater() && frame - ActionTime > 60))
        UppercutReady = 1;
    if (UppercutReady == 1 && CanStartAction(slot, TriggerUpX, true)) {
        StartBlow(*this, slot, 1);
        ActionTime = frame;
        UppercutReady = 0;
    }
    if (phase > 0) {
        const int32_t e = frame - ActionTime;
        // At e = 5 the player is launched: the jump state is zeroed with JumpHeight 40 and
        // Airborne set.
        if (e == 5) {
            RestartSe(SeUppercut);
            JumpTime = 0;
            JumpHeight = 40;
            MotionState = MotionStand;
            Airborne = 1;
        }
        // From e 6 to 34 the player rises faster each frame, drifts half a pixel forward, stays
        // invincible and strikes. Phase 1 holds until e 44, and the uppercut ends at 45.
        if (e >= 6 && e <= 34) {
            phase = 2;
            Invincible = 1;
            VY -= 1;
            StepForward(*this, 0.5);
            Strike(*this, slot, BlowUppercut, e);
        } else if (e < 45) {
            phase = 1;
        } else {
            phase = 0;
            EndBlowInvincibility(*this);
        }
        // A landing from e = 7 on ends it at once. Frame 6, right after the launch, is not
        // checked.
        if (e > 6 && Airborne == 0) {
            phase = 0;
            EndBlowInvincibility(*this);
        }
    }
    DropWhenEmpty(*this, slot, -1);
}

namespace {

// The first dash entry of the tackle (-1 none).
int FindDashEntry() {
    for (int i = 0; i < PlayerShotCount; ++i) {
        const CPlayer::CFireball& s = Player.Shots[i];
        // Mode 0 marks the dash entry. Once it turns into a quake (Mode 1) it is no longer found,
        // so a second wall cannot set it off again.
        if (s.Active != 0 && s.Hp == ProjectileQuakeArea && s.Mode == 0) return i;
    }
    return -1;
}

// The quake's ground shake: everything on the ground in reach, whatever the character's powers.
void QuakeHits(const CPlayer::CFireball& q) {
    const RECT area = q.HitRect();
    for (int i = 0; i < EnemyPoolSize; ++i) {
        CEnemy& e = Enemies[i];
        if (e.Active == 0 || e.Cooldown > 0) continue;
        const RECT own = e.HitRect();
        RECT overlap{};
        if (!IntersectRect(&overlap, &area, &own)) continue;
        // Downed revivers are skipped.
        if (IsReviverKind(i) && e.Alive == 0) continue;
        if (KindHiddenAtRest(e.Kind, e.State)) continue;
        const bool boss = IsBossKind(e.Kind);
        if (boss && !GameState.BattleLock) continue;
        if (e.Alive != 1) continue;
        e.Hp -= boss ? 1 : 5;
        // A survivor gets Cooldown 40, which the check at the top of the loop honours. Over the
        // nine hitting frames each enemy is struck only once.
        if (e.Hp < 1)
            DefeatIfBeaten(i);
        else
            e.Cooldown = 40;
    }
}

void UpdateQuakeEntries(CPlayer& p) {
    for (CPlayer::CFireball& s : p.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileQuakeArea) continue;
        if (s.Mode == 0) {
            // A dash entry lives only while its slot's phase is nonzero. A dash that never meets a
            // wall leaves no quake.
            if (s.Slot < 0 || s.Slot >= ActionSlotCount || p.SlotState[s.Slot] == 0) s.Active = 0;
            continue;
        }
        if (p.Hp < 1) {
            s.Active = 0;
            continue;
        }
        // The camera jolts +10 at ages 0, 6, …, 36 and -10 at ages 3, 9, …, 39. The 40 updates end
        // with no net shift.
        if (s.Age % 6 == 0) ScrollX += 10;
        if (s.Age % 6 == 3) ScrollX -= 10;
        s.Age++;
        if (s.Age > 39) {
            s.Active = 0;
            // Near the right end the shake leaves the camera on the last screen; a stage narrower
            // than the screen keeps it at its left edge.
            const double last = static_cast<double>(StagePixelWidth()) - ScreenWidth;
            if (ScrollX >= last - 10) ScrollX = std::max(0.0, last);
        }
        // Age has already been incremented, so the quake hits on its first nine updates (ages
        // 1..9).
        if (s.Age < 10) QuakeHits(s);
    }
}

} // namespace

void CPlayer::ActionQuakeTackle(int slot) {
    if (slot < 0 || slot >= ActionSlotCount) return;
    const int32_t frame = GameState.FrameCount;
    int32_t& phase = SlotState[slot];
    if (CanStartAction(slot, TriggerPress, true)) {
        const int free = FindFreeShot();
        // The quake entry is claimed before the blow starts.
        if (free >= 0) { // no free entry: nothing starts and nothing is paid
            CFireball& s = Shots[free];
            s = CFireball{};
            s.Active = 1;
            s.Hp = ProjectileQuakeArea;
            s.Dir = Facing;
            s.X = Facing == 1 ? X + 24 : X - 24;
            s.Y = Y;
            // Far wider than the tackle's own box. It only strikes once it turns into a quake.
            s.SetHitRect(-96, 128, -64, 96);
            s.Mode = 0;
            s.Slot = slot;
            StartBlow(*this, slot, 1);
            ActionTime = frame;
        }
    }
    if (phase > 0) {
        const int dash = FindDashEntry();
        const int32_t e = frame - ActionTime;
        if (e == 10) RestartSe(SeQuaketackle);
        // The dash moves 6 pixels a frame from e 11 to 39 and strikes every frame.
        if (e >= 11 && e <= 39) {
            phase = 2;
            if (Hp > 0) {
                const int32_t moved = Facing == 1 ? MoveRight(6) : MoveLeft(6);
                if (!moved && dash >= 0) {
                    CFireball& q = Shots[dash];
                    q.Mode = 1;
                    q.X = Facing == 1 ? X + 32 : X - 32;
                    q.Y = Y;
                    // The next frame sees e = 41, so the dash stops and phase 1 recovery runs
                    // until e = 60.
                    ActionTime = frame - 40; // the wall ends the dash
                    RestartSe(SeQuaketacklecrash);
                }
            }
            Strike(*this, slot, BlowTackle, e);
        } else {
            // Covers the wind-up (e 0..10) and the recovery (e 40..59). Phase 0 comes from e = 60.
            phase = e < 60 ? 1 : 0;
        }
    }
    DropWhenEmpty(*this, slot, -1);
    // Runs after the phase is updated this frame, so an ended tackle drops its dash entry straight
    // away.
    UpdateQuakeEntries(*this);
}
