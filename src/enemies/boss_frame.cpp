// The bosses' common frame and the steps every attack routine shares: the arena lock, the touch,
// the phase transitions, the stun and the defeat, and the removal that ends the fight.
#include "enemies/boss_frame.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "enemies/enemy_contact.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <algorithm>
#include <cmath>

double BossStompX = 0;
double BossStompY = 0;

namespace {

constexpr double KnockGravity = 0.2451675;
// The beaten boss's arc starts with a rise of 64 px.
const double KnockRise = std::sqrt(31.38144);

constexpr int32_t StompLoss = 10;
constexpr int32_t StunHoldEnd = 19;   // the player rides the stunned boss until here
constexpr int32_t StunBounceEnd = 30; // then springs off it
constexpr int32_t StunBounceHeight = 200;
constexpr int32_t KickedBodyFrames = 300;
constexpr int32_t TransitionDash = 8;        // px per frame across the arena
constexpr int32_t TransitionPause = 80;      // frames of a transition for a character that cannot run
constexpr int32_t TransitionCooldown = 3000; // the player's attacks miss through the whole transition
constexpr int32_t CryPeriod = 180;
constexpr int32_t KeptMargin = 160; // px beside the screen a boss may stray before it is removed
constexpr int32_t RightStageMargin = 69;
constexpr int32_t LeftStageMargin = 5;
constexpr int32_t RecoverScore = 200;
constexpr int32_t BeatenScore = 500;
constexpr int32_t KnockbackFrames = 10;
constexpr double KnockbackSpeed = 1.5;

bool IsEnemySlot(int32_t slot) {
    return slot >= 0 && slot < EnemyPoolSize;
}

CEnemy* BossAt(int32_t slot) {
    if (!IsEnemySlot(slot) || !IsBossKind(Enemies[slot].Kind)) return nullptr;
    return &Enemies[slot];
}

bool IsPlaying(int handle) {
    return handle != -1 && CheckSoundMem(handle) == 1;
}

int32_t StageWidth() {
    return CurrentStageInfo().MapchipNum * ScreenPixels;
}

void ClampScroll() {
    const double most = StageWidth() - ScreenWidth;
    if (ScrollX > most) ScrollX = most;
    if (ScrollX < 0) ScrollX = 0;
}

int32_t PhaseCountOf(const BossInfo& rec) {
    return std::clamp(rec.PhaseCount, 1, BossPhaseRecords);
}

// A transition is due when the Hp has fallen to the next phase's threshold; one phase per frame.
bool PhaseChangeDue(const CEnemy& e) {
    const BossInfo* rec = BossRecordOf(e);
    if (!rec || e.State == BossStateTransition) return false;
    const int32_t next = e.Work[1] + 1;
    return e.Work[1] >= 0 && next < PhaseCountOf(*rec) && e.Hp <= rec->Phases[next].PhaseHP;
}

// Lying stunned by a stomp with hit points left: it rises when the stun is over. A stomp that took
// the last hit points is a defeat.
bool StunnedToRise(const CEnemy& e) {
    return e.Alive == 0 && e.DeathMode >= 0 && e.Hp > 0;
}

// The fight's music: the boss's own track, or the common boss track; none while the star plays.
void StartFightMusic(const BossInfo& rec) {
    const int common = BgmHandles[BgmVsBoss];
    if ((common == -1 && rec.BGM == -1) || IsPlaying(BgmHandles[BgmMuteki])) return;
    const int music = CurrentStageInfo().BackgroundMusic;
    if (music != -1) StopBgm(music);
    StopStageMusic();
    PlayBgm(rec.BGM != -1 ? rec.BGM : common, PlayLoop);
}

void LockWhenNear(CEnemy& e) {
    const int32_t w = ScreenWidth;
    if (!(ScrollY - 32 < e.Y && e.Y < ScrollY + ScreenHeight - 32)) return;
    const double dx = Player.X - e.X;
    bool lock = false;
    double scroll = 0;
    if (e.Dir == 0) {
        const int32_t near = (e.HomeCol + 5 * w / 640) * CellSize;
        const int32_t far = (e.HomeCol + 6 * w / 640) * CellSize;
        const double right = ScrollX + w;
        lock = (near < right && right < far) || (-130 <= dx && dx <= 0);
        scroll = near - w;
    } else {
        const int32_t low = (e.HomeCol - 4 * w / 640) * CellSize;
        const int32_t high = (e.HomeCol - 3 * w / 640) * CellSize;
        lock = (low < ScrollX && ScrollX < high) || (0 <= dx && dx <= 120);
        scroll = high;
    }
    if (!lock) {
        if (GameState.FrameCount % CryPeriod == 0) RestartSe(SeBosscry);
        return;
    }
    ScrollX = scroll;
    ClampScroll();
    GameState.BattleLock = 1;
    for (CEnemy& b : Enemies)
        if (b.Active && IsBossKind(b.Kind)) b.Work[2] = b.Dir;
    if (const BossInfo* rec = BossRecordOf(e)) StartFightMusic(*rec);
    const int cry = SeHandles[SeBosscry];
    if (e.Dir == 0) {
        if (CheckSoundMem(cry) != 1) PlaySoundMem(cry, PlayBackground, 1);
    } else {
        RestartSe(SeBosscry);
    }
}

// A boss lost from view (no boss's centre on the screen) brings the camera back to it.
void RecoverCamera(const CEnemy& running) {
    const int32_t w = ScreenWidth;
    for (const CEnemy& b : Enemies) {
        if (!b.Active || !IsBossKind(b.Kind)) continue;
        const double centre = b.X + (b.HitOffset[HitRight] - b.HitOffset[HitLeft]) / 2;
        if (ScrollX <= centre && centre <= ScrollX + w) return;
    }
    for (const CEnemy& b : Enemies) {
        if (!b.Active || !IsBossKind(b.Kind)) continue;
        if (b.X + b.HitOffset[HitRight] > ScrollX + w)
            ScrollX = TruncToInt(b.X) + w * 160 / 640 - w;
        else if (b.X + b.HitOffset[HitLeft] < ScrollX)
            ScrollX = TruncToInt(running.X) - w * 96 / 640;
        ClampScroll();
    }
}

void ConfinePlayer() {
    const double left = ScrollX - Player.HitOffset[HitLeft];
    const double right = ScrollX + ScreenWidth - Player.HitOffset[HitRight];
    if (Player.X < left) {
        Player.X = left;
        Player.VX = 0;
    }
    if (Player.X > right) {
        Player.X = right;
        Player.VX = 0;
    }
}

// The dash of a transition, ending at the arena's far or home end by where the boss faced at the
// lock; 1 when it ends.
int32_t TransitionDashStep(CEnemy& e) {
    const int32_t w = ScreenWidth;
    const int32_t span = w / CellSize - 6;
    bool ends = false;
    if (e.Dir == 0) {
        e.X -= TransitionDash;
        const int32_t end = e.Work[2] == 0 ? (e.HomeCol - span) * CellSize : e.HomeCol * CellSize;
        ends = e.X <= end || e.X <= LeftStageMargin;
    } else {
        e.X += TransitionDash;
        const int32_t end = e.Work[2] == 0 ? e.HomeCol * CellSize : (e.HomeCol + span) * CellSize;
        ends = e.X >= end || e.X >= StageWidth() - RightStageMargin;
    }
    if (!ends) return 0;
    e.Dir = e.Dir == 0 ? 1 : 0;
    return 1;
}

// The last boss gone: the stage driver may glide the camera back.
void SignalDefeatUnlessOthers(int32_t slot) {
    if (!OtherBossActive(slot)) GameState.BossDefeated = 1;
}

void SpendBossCell(const CEnemy& e) {
    SetCell(e.HomeRow, e.HomeCol, CellSpent);
}

void ResumeStageMusic(int fightMusic) {
    StopBgm(fightMusic);
    const int music = CurrentStageInfo().BackgroundMusic;
    if (music == -1) return;
    StopBgm(music);
    PlayBgm(music, PlayLoop);
}

void SetBossSprite(CEnemy& e, const BossRoutine& r) {
    const int32_t base = BossIndexOf(e.Kind) * 6;
    int32_t image = 0;
    int32_t layer = 0;
    if (e.Alive == 1 || e.DeathMode == DeathKnockedOff) {
        int32_t pose = BossPoseIdle;
        if (e.State == BossStateTransition)
            pose = BossPoseTransition;
        else if (r.Pose)
            pose = r.Pose(e);
        image = r.FightImage >= 0 ? r.FightImage : base + pose;
        layer = 7;
    } else {
        image = r.StunImage >= 0 ? r.StunImage : base + BossPoseStunned;
        layer = 5;
    }
    SetSpriteCells(e, layer, DrawBoss, 1, 1, &image);
}

} // namespace

const BossInfo* BossRecordOf(const CEnemy& e) {
    const int32_t b = BossIndexOf(e.Kind);
    return b >= 0 ? &Bosses[b] : nullptr;
}

const BossPhase* BossCurrentPhase(const CEnemy& e) {
    const BossInfo* rec = BossRecordOf(e);
    if (!rec) return nullptr;
    const int32_t phase = (e.Work[1] >= 0 && e.Work[1] < BossPhaseRecords) ? e.Work[1] : 0;
    return &rec->Phases[phase];
}

bool OtherBossActive(int32_t slot) {
    for (int32_t i = 0; i < EnemyPoolSize; ++i)
        if (i != slot && Enemies[i].Active && IsBossKind(Enemies[i].Kind)) return true;
    return false;
}

bool BossGate(const CEnemy& e, int32_t n) {
    return e.Age - e.AttackTime > n || (e.Age != 0 && e.AttackTime == 0);
}

bool BossInRange(const CEnemy& e, int32_t r) {
    const double dx = Player.X - e.X;
    return (-r < dx && dx < 0) || (32 < dx && dx < r);
}

void BossInit(int32_t slot) {
    CEnemy* e = BossAt(slot);
    if (!e) return;
    e->Hp = BossRecordOf(*e)->InitialHP;
    e->Work[1] = 0;
}

void BossArenaLock(int32_t slot) {
    CEnemy* e = BossAt(slot);
    if (!e) return;
    if (GameState.BattleLock == 0) LockWhenNear(*e);
    if (GameState.BattleLock == 1) {
        RecoverCamera(*e);
        ConfinePlayer();
    }
}

int32_t BossContact(int32_t slot, int32_t contact, int32_t stompable, int32_t damage) {
    CEnemy* b = BossAt(slot);
    if (!b) return TouchNothing;
    CEnemy& e = *b;
    if (e.Cooldown > 0 && e.State != BossStateTransition) --e.Cooldown;
    if (GameState.BattleLock == 1 && e.State != BossStateTransition && PlayerStompLands(contact, stompable)) {
        if (e.Alive == 1) e.Hp -= StompLoss;
        e.Alive = 0;
        e.DeathMode = e.Age;
        Player.Jumping = 1;
        Player.JumpTime = 1;
        BossStompX = Player.X;
        BossStompY = e.Y + 48 - Player.HitOffset[HitBottom];
        return TouchStomped;
    }
    if (contact == 0 || Player.Hp <= 0 || Player.Invincible) return TouchNothing;
    Player.Hp -= damage;
    if (Player.Hp > 0) {
        // Unlike an ordinary enemy's touch, the boss's leaves the player's control alone.
        Player.KnockbackTimer = KnockbackFrames;
        Player.Invincible = 1;
        for (int32_t& s : Player.SlotState) s = 0;
        Player.HurtTime = GameState.FrameCount;
        Player.RunCounter = 0;
        Player.VX = e.X >= Player.X ? -KnockbackSpeed : KnockbackSpeed;
        RestartSe(SeDamaged);
    } else {
        Player.JumpTime = 0;
        RestartSe(SeKilled);
    }
    return TouchHurt;
}

int32_t BossPhaseChange(int32_t slot) {
    CEnemy* b = BossAt(slot);
    if (!b) return 0;
    CEnemy& e = *b;
    if (PhaseChangeDue(e)) {
        e.State = BossStateTransition;
        e.Timer = 0;
        ++e.Work[1];
        e.FallTime = 0;
        e.SubState = 0;
        e.Cooldown = TransitionCooldown;
    }
    if (e.State != BossStateTransition) return 0;
    const int32_t mode = PlayedCharacter(Player.CharIndex).ActionMode;
    if (mode == ActionModeSelect || mode == ActionModeDirect) {
        if (TransitionDashStep(e) == 0) return 0;
    } else if (++e.Timer >= TransitionPause) {
        e.Timer = 0;
    } else {
        return 0;
    }
    e.State = 0;
    e.Cooldown = 0;
    return 1;
}

int32_t BossHitAndDeath(int32_t slot) {
    CEnemy* b = BossAt(slot);
    if (!b || b->Active != 1 || b->Alive != 0) return 0;
    CEnemy& e = *b;
    if (e.DeathMode == DeathKnockedOff) {
        e.Y += KnockGravity * e.FallTime - KnockRise;
        e.X += e.Dir == 0 ? 1.0 : -1.0;
        ++e.FallTime;
        --e.Age;
        e.Cooldown = 0;
        // Whatever the revival setting, a beaten boss never comes back.
        SpendBossCell(e);
        return 0;
    }
    if (e.DeathMode == DeathKicked) {
        ++e.FallTime;
        --e.Age;
        if (e.FallTime >= KickedBodyFrames) {
            FreeEnemy(slot);
            // A boss's body that melts away ends the fight as a defeat does, or the lock would stay.
            SignalDefeatUnlessOthers(slot);
            SpendBossCell(e);
        }
        return 0;
    }
    if (e.DeathMode < 0) return 0;
    const int32_t d = e.Age - e.DeathMode;
    if (d == 0) {
        RestartSe(SeStamp);
    } else if (d >= 1 && d <= StunHoldEnd) {
        Player.X = BossStompX;
        Player.Y = BossStompY;
        Player.JumpTime = 1;
        Player.Invincible = 1;
    } else if (d > StunHoldEnd && d <= StunBounceEnd) {
        Player.JumpHeight = StunBounceHeight;
        Player.Invincible = 0;
    } else if (d > StunBounceEnd) {
        if (e.Hp > 0) {
            e.Alive = 1;
            AddScore(RecoverScore);
        } else {
            FreeEnemy(slot);
            SignalDefeatUnlessOthers(slot);
            AddScore(BeatenScore);
            SpendBossCell(e);
        }
    }
    return 0;
}

bool BossOffscreenCheck(int32_t slot) {
    CEnemy* b = BossAt(slot);
    if (!b || b->Active != 1) return false;
    CEnemy& e = *b;
    int32_t sx = 0, sy = 0;
    if (WorldToScreen(e.X, e.Y, &sx, &sy) && sx >= -KeptMargin && sx <= ScreenWidth + KeptMargin)
        return false;
    FreeEnemy(slot);
    if (e.DeathMode == DeathKnockedOff) {
        SignalDefeatUnlessOthers(slot);
        return true;
    }
    // Left behind alive: the fight is off, and its cell brings the boss back when it comes near.
    GameState.BattleLock = 0;
    const BossInfo* rec = BossRecordOf(e);
    const int common = BgmHandles[BgmVsBoss];
    if (rec && IsPlaying(rec->BGM))
        ResumeStageMusic(rec->BGM);
    else if (IsPlaying(common))
        ResumeStageMusic(common);
    return true;
}

void RunBossFrame(int32_t slot, const BossRoutine& r) {
    CEnemy* b = BossAt(slot);
    if (!b || b->Active != 1) return;
    CEnemy& e = *b;
    const BossInfo& rec = *BossRecordOf(e);
    if (e.Age == 0) {
        BossInit(slot);
        e.SetHitRect(r.Left, r.Right, r.Top, r.Bottom);
    }
    const RECT rect = e.HitRect();
    BossArenaLock(slot);
    if (e.Alive == 1) {
        BossContact(slot, PlayerContactRect(rect), 1, 1);
        // A stomp ends the fighting for this frame: the stun starts at once.
        if (e.Alive == 1 && GameState.BattleLock == 0) {
            e.Dir = Player.X - e.X <= 0 ? 0 : 1;
        } else if (e.Alive == 1) {
            if (r.Release && PhaseChangeDue(e)) r.Release(e, slot);
            if (BossPhaseChange(slot) == 1) e.AttackTime = 0;
            if (e.Hp <= rec.Phases[0].PhaseHP && e.State != BossStateTransition) {
                RunBossMove(slot, BossCurrentPhase(e)->MoveMode);
                if (r.Attack) r.Attack(e, slot);
            }
        }
    }
    if (e.Alive == 0) {
        // A stun only pauses the routine's hold: the boss rises with it and takes the player again.
        if (r.Release && !StunnedToRise(e)) r.Release(e, slot);
        BossHitAndDeath(slot);
    }
    if (e.Active) SetBossSprite(e, r);
    if (e.Active) BossOffscreenCheck(slot);
    if (!e.Active && r.Release) r.Release(e, slot);
    ++e.Age;
}
