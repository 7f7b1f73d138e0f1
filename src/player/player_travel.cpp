// The player's movement modes besides walking and jumping: pipe travel, ladders, free flight and
// the knockback after a hit; the ladder test of every frame, water splashes and the star.
#include "enemies/boss_frame.h"
#include "enemies/enemy_pool.h"
#include "player/player_physics.h"

#include "data/boss_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cells.h"

namespace {

// Frames the star lasts, counted from StarTime in UpdateStarPower.
constexpr int32_t StarFrames = 1200;

// A handle of -1 means no track, so it counts as silent without asking the sound library.
// Otherwise CheckSoundMem answering 1 means the track plays.
bool IsPlaying(int handle) {
    return handle != -1 && CheckSoundMem(handle) == 1;
}

// The moves of a pipe are half a pixel a frame and pass through the pipe's solid cells.
void EndPipeTravel(CPlayer& p, int32_t state) {
    p.PipeState = PipeNone;
    for (int32_t& s : p.SlotState) s = 0;
    // UpdatePipeTravel forced invincibility on for every frame of the travel. It stays on only
    // while the last hurt is under 100 frames old.
    if (!(GameState.FrameCount - p.HurtTime < 100)) p.Invincible = 0;
    p.Control = 1;
    p.Airborne = 0;
    p.PipeCounter = 0;
    // Only the side exits clear the jump arc; leaving upward keeps JumpTime and JumpHeight.
    if (state == PipeRightOut || state == PipeLeftOut) {
        p.JumpTime = 0;
        p.JumpHeight = 0;
    }
}

// Puts the player onto the ladder's column and clears the arc; the first frame also stops it.
int StartClimb(CPlayer& p, int32_t col) {
    // Snaps X to the ladder column's left edge, so column 3 gives 3 * CellSize. Answers 1 when
    // already climbing. Answers 2 on the first frame, which alone also clears VX, the jump,
    // FloorPush and the slot states.
    p.X = col * CellSize;
    p.RunCounter = 0;
    p.JumpTime = 0;
    p.JumpHeight = 0;
    if (p.Climbing != 0) return 1;
    p.Climbing = 1;
    p.VX = 0;
    p.Jumping = 0;
    p.FloorPush = 0;
    for (int32_t& s : p.SlotState) s = 0;
    return 2;
}

// The music of a boss fight that is on: the first active boss's own track, else the common one.
int BossFightMusic() {
    // There is no fight music outside a BattleLock. The first active enemy with a boss record
    // decides: its own BGM, or the common BgmVsBoss handle when that is -1.
    if (!GameState.BattleLock) return -1;
    for (const CEnemy& e : Enemies) {
        const BossInfo* rec = e.Active != 0 ? BossRecordOf(e) : nullptr;
        if (!rec) continue;
        int own = rec->BGM;
        return own != -1 ? own : BgmHandles[BgmVsBoss];
    }
    return -1;
}

// This tests the kind, not the boss record, so it can be true while BossFightMusic answers -1.
// UpdateStarPower checks for that.
bool AnyBossFightActive() {
    if (!GameState.BattleLock) return false;
    for (const CEnemy& e : Enemies)
        if (e.Active != 0 && IsBossKind(e.Kind)) return true;
    return false;
}

} // namespace

// The player stays invincible through the travel. Entry moves only slide. Each exit move counts
// its frames in PipeCounter and ends through EndPipeTravel.
void CPlayer::UpdatePipeTravel() {
    Invincible = 1;
    const int32_t state = PipeState;
    switch (state) {
    case PipeDownIn: Y += 0.5; return;
    case PipeRightIn: X += 0.5; return;
    case PipeLeftIn: X -= 0.5; return;
    case PipeUpOut:
        Y -= 0.5;
        // At half a pixel a frame, 2 * d frames cover d pixels: a HitOffset[HitBottom] of 30 ends
        // the rise after 60 frames and 30 pixels.
        if (++PipeCounter >= 2 * HitOffset[HitBottom]) EndPipeTravel(*this, state);
        return;
    case PipeRightOut:
        X += 0.5;
        if (++PipeCounter >= 2 * (CellSize - HitOffset[HitLeft])) EndPipeTravel(*this, state);
        return;
    case PipeLeftOut:
        X -= 0.5;
        if (++PipeCounter >= 2 * HitOffset[HitRight]) EndPipeTravel(*this, state);
        return;
    default: return;
    }
}

// Answers 0 away from ladders, and 2 when a climb starts. It answers 1 in a ladder cell with no
// climb started, or when already climbing.
int CPlayer::CheckLadder() {
    const RECT box = HitRect();
    // The column lies under the box's middle. With offsets 8 and 24, X 100.7 and a CellSize of 32,
    // (16 + 100) / 32 gives column 3. The row holds the box's lowest pixel.
    const int32_t c = ((HitOffset[HitLeft] + HitOffset[HitRight]) / 2 + TruncToInt(X)) / CellSize;
    const int32_t r = (box.bottom - 1) / CellSize;
    const bool upPressed = KeyIsPressed(KeyArrowUp);
    const bool downPressed = KeyIsPressed(KeyArrowDown);

    // Pressing down just above a ladder top climbs down through it, but only while alive. The
    // reach looks 2 pixels below the box, so standing on the top counts.
    if (GetCell(r + 1, c) == CellLadderTop && Hp > 0 && downPressed) {
        RECT reach = box;
        reach.bottom += 2;
        if (HitsPlatformTop(reach, r + 1, c, 2)) {
            // Down through the ladder top: into the ladder cell below it.
            Y = CellSize * (r + 1) - 16;
            return StartClimb(*this, c);
        }
    }
    const int32_t here = GetCell(r, c);
    if (here == CellLadder || here == CellLadderTop) {
        // Up or down starts the climb or keeps it going. With neither key this answers 1, which
        // UpdateClimb takes as staying on the ladder.
        if (Hp > 0 && (upPressed || downPressed)) return StartClimb(*this, c);
        return 1;
    }
    return 0;
}

void CPlayer::UpdateClimb() {
    // The climbing picture alternates every 16 pixels of height.
    Climbing = (TruncToInt(Y) % 32) / 16 == 0 ? 1 : 2;
    if (KeyStates[KeyArrowUp] == KeyHeld) {
        MoveUp(2);
    } else if (KeyStates[KeyArrowDown] == KeyHeld) {
        if (!MoveDown(2)) Climbing = 0; // the floor
    }
    // A jump leaves the ladder with JumpHeight 96 and 2 pixels a frame sideways, to the left when
    // left is held and otherwise to the right.
    if (KeyIsPressed(KeyZ) || KeyIsPressed(KeySpace)) {
        JumpHeight = 96;
        Airborne = 1;
        MotionState = MotionStand;
        Climbing = 0;
        RestartSe(SeJump);
        if (KeyIsDown(KeyArrowLeft)) {
            Facing = 0;
            VX = -2;
        } else {
            Facing = 1;
            VX = 2;
        }
    }
    // The ladder is tested after the move, so a step out of every ladder cell ends the climb.
    if (CheckLadder() == 0) Climbing = 0;
}

void CPlayer::UpdateFreeFlight() {
    const CharacterInfo& ch = PlayedCharacter(CharIndex);
    Facing = 1;
    MotionState = MotionStand;
    Airborne = 0;

    const bool wet = IsInWater();
    // The first wet frame marks the entry. Its sound waits for SplashSoundOn, which Update sets at
    // frame 77.
    if (wet && WaterState == WaterOut) {
        WaterState = WaterEntered;
        Jumping = 0;
        if (SplashSoundOn) RestartSe(SeWater);
    }
    if (WaterState > 0) {
        FloorPush = 0;
        if (!wet) {
            WaterState = WaterOut;
            // Leaving the water above the stage's last 16 pixels plays the sound, and from then on
            // entering the water sounds too.
            if (Y < StagePixelHeight() - 16) {
                RestartSe(SeWater);
                SplashSoundOn = 1;
            }
        }
    }

    // Holding a jump key flies slowly.
    const double s = (!KeyIsDown(KeyZ) && !KeyIsDown(KeySpace)) ? ch.RunningSpeedMax : ch.WalkingSpeedMax;
    // Every move in water is two thirds: an s of 3 gives 2.
    const double swim = WaterState != 0 ? 2 * s / 3 : s;
    if (KeyIsDown(KeyArrowLeft)) {
        MotionState = KeyIsDown(KeyZ) ? MotionWalk : MotionRun;
        MoveLeft(swim);
        VX = -s;
    } else if (KeyIsDown(KeyArrowRight)) {
        MotionState = KeyIsDown(KeyZ) ? MotionWalk : MotionRun;
        MoveRight(swim);
        VX = s;
    } else {
        VX = 0;
    }
    if (KeyIsDown(KeyArrowUp)) {
        Airborne = 1;
        MotionState = MotionStand;
        MoveUp(swim);
        VY = -s;
    } else if (KeyIsDown(KeyArrowDown)) {
        Airborne = 1;
        MotionState = MotionStand;
        // Sinking in water is 7/3 of the swimming speed: an s of 3 gives 2 * 7 / 3, about 4.67
        // pixels.
        MoveDown(WaterState != 0 ? swim * 7 / 3 : s);
    } else {
        VY = 0;
    }

    const int32_t floor = StagePixelHeight();
    // Only while alive does the stage's bottom hold the box's bottom.
    if (Hp > 0 && Y + HitOffset[HitBottom] > floor) {
        Y = floor - HitOffset[HitBottom];
        Jumping = 0;
        JumpTime = 0;
        JumpHeight = 0;
    }
}

void CPlayer::UpdateKnockback() {
    MotionState = MotionStand;
    Climbing = 0;
    // The controls are taken for this frame; Update turns -1 into 0 at the start of the next.
    Control = -1;

    // The vertical speed is worked out from the arc each frame and clamped. The sideways speed is
    // clamped to MaxSideSpeed.
    VY = ClampSpeed(ArcSpeed(JumpTime, JumpHeight), -MaxRiseSpeed, MaxFallSpeed);
    VX = ClampSpeed(VX, -MaxSideSpeed, MaxSideSpeed);
    if (VX > 0) {
        if (!MoveRight(VX)) VX = 0;
    } else if (VX < 0) {
        if (!MoveLeft(VX)) VX = 0;
    }

    if (VY >= 0) {
        if (!MoveDown(VY)) {
            // Landing after a fall clamps RunCounter into -40..40, so 55 becomes 40.
            if (JumpTime > 0) RunCounter = RunCounter < -40 ? -40 : (RunCounter > 40 ? 40 : RunCounter);
            JumpTime = 0;
            JumpHeight = 0;
            Airborne = 0;
        } else {
            if (VY > 1) {
                MotionState = MotionStand;
                Airborne = 1;
            }
            JumpTime++;
        }
    } else {
        JumpTime++;
        Airborne = 1;
        if (!MoveUp(VY)) {
            Jumping = 0;
            JumpTime = 0;
            JumpHeight = 0;
        }
    }

    // The timer counts down one a frame. Below 1 the controls return and it rests at 0, so Update
    // stops choosing knockback.
    if (--KnockbackTimer < 1) {
        Control = 1;
        KnockbackTimer = 0;
    }
}

void CPlayer::SpawnWaterSplash(int kind) {
    // A splash comes only when the kind changes. Frame 0 just records the kind, so the stage's
    // start makes none.
    if (kind == SplashKind || GameState.FrameCount == 0) {
        SplashKind = kind;
        return;
    }
    // Look from where the player was a frame ago (its box moved back by its speed).
    const double v = ClampSpeed(ArcSpeed(JumpTime, JumpHeight), -MaxRiseSpeed, MaxFallSpeed);
    const int32_t iv = (int32_t)v;
    const int32_t ivx = (int32_t)ClampSpeed(VX, -MaxSideSpeed, MaxSideSpeed);
    const RECT box = HitRect();
    const int32_t r0 = (box.bottom - iv - 1) / CellSize;
    const int32_t left = box.left - ivx;
    // A left edge exactly on a cell boundary belongs to the cell before it: 64 with a CellSize of
    // 32 gives column 1, not 2.
    const int32_t cL = left / CellSize - ((left > 0 && left % CellSize == 0) ? 1 : 0);
    const int32_t cR = (box.right - ivx) / CellSize;

    WaterSplash* splash = nullptr;
    for (WaterSplash& s : Splashes) {
        if (!s.Active) {
            splash = &s;
            break;
        }
    }
    // With every splash in use none is made, but the kind is still recorded below.
    if (splash) {
        splash->Active = 1;
        splash->Timer = 0;
        splash->X = TruncToInt(X);
        const int32_t lastRow = CurrentStageInfo().MapsetYNum * CellsPerScreen;
        if (kind == 1) {
            // Entering: the first dry row beyond the water, upward when falling in.
            const int32_t step = v >= 0 ? -1 : 1;
            for (int32_t row = r0; row >= 0 && row <= lastRow; row += step) {
                if (!IsWaterAt(row, cL) && !IsWaterAt(row, cR)) {
                    // Kind 1 when rising into the water, 0 when falling in. Y is the top of the
                    // dry row found.
                    splash->Kind = v < 0 ? 1 : 0;
                    splash->Y = CellSize * row;
                    break;
                }
            }
        } else {
            // Leaving: the first water row beyond the player, back where it came from.
            const int32_t step = v < 0 ? 1 : -1;
            for (int32_t row = r0; row >= 1 && row <= lastRow; row += step) {
                if (IsWaterAt(row, cL) || IsWaterAt(row, cR)) {
                    splash->Kind = v >= 0 ? 1 : 0;
                    // The splash sits one row from the water row found, toward the player.
                    splash->Y = v < 0 ? CellSize * (row - 1) : CellSize * (row + 1);
                    break;
                }
            }
        }
    }
    SplashKind = kind;
}

void CPlayer::UpdateStarPower() {
    Invincible = 1;
    for (CEnemy& e : Enemies) {
        if (e.Active == 0) continue;
        // A boss can be beaten only in its fight.
        if (IsBossKind(e.Kind) && !GameState.BattleLock) continue;
        if (PlayerContactRect(e.HitRect()) == 0) continue;
        // Only an enemy still alive gives the sound, 100 points and a Dir of 1 when Facing is 0,
        // else 0. A body already down is just marked again.
        if (e.Alive) {
            e.FallTime = 0;
            e.Dir = Facing == 0 ? 1 : 0;
            RestartSe(SeTaiatari);
            AddScore(100);
        }
        e.Alive = 0;
        e.DeathMode = -1;
    }

    const int stageMusic = CurrentStageInfo().BackgroundMusic;
    const int muteki = BgmHandles[BgmMuteki];
    // The stage music is swapped for the star track once. This happens only while the stage music
    // plays and the star track exists and is silent.
    if (IsPlaying(stageMusic) && muteki != -1 && !IsPlaying(muteki)) {
        StopBgm(stageMusic);
        PlayBgm(muteki, 3);
    }

    if (GameState.FrameCount - StarTime >= StarFrames) {
        Invincible = 0;
        StarActive = 0;
        StopBgm(muteki);
        if (AnyBossFightActive()) {
            // The fight started under the star music: its own music takes over, not the stage's.
            const int fight = BossFightMusic();
            if (fight != -1 && !IsPlaying(fight)) PlayBgm(fight, 3);
        } else if (!IsPlaying(BgmHandles[BgmMissionGate]) && stageMusic != -1 && !IsPlaying(stageMusic)) {
            PlayBgm(stageMusic, 3);
        }
    }
}
