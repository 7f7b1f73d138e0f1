// The enemy and enemy-shot pools: creation, the per-frame dispatch by kind, the end of a slot, and
// the records kept beside each slot (its generation, kept links, its looping effect).
#include "enemies/enemy_pool.h"

#include "data/boss_file.h"
#include "data/game_state.h"
#include "enemies/boss_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_kinds.h"
#include "platform/platform.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <array>

// Static storage: every field starts at zero, so every slot starts free.
CEnemy Enemies[EnemyPoolSize] __attribute__((init_priority(EnemyPoolBuilt)));
CMovableObject EnemyShots[EnemyShotPoolSize] __attribute__((init_priority(EnemyShotPoolBuilt)));

int32_t EnemyTop = 0;
int32_t ShotCount = 0;

namespace {

constexpr int32_t NoLoop = -1;

std::array<uint32_t, EnemyPoolSize> Generations{};
std::array<EnemyLink, EnemyPoolSize> Partners{};
std::array<EnemyLink, EnemyShotPoolSize> ShotOwners{};
// The shots the running shot step will visit: those in use when it began. A shot made during the
// step (a flame's split pieces) clears its mark and first runs in the next frame.
std::array<bool, EnemyShotPoolSize> ShotsToRun{};
std::array<int32_t, EnemyPoolSize> Loops = [] {
    std::array<int32_t, EnemyPoolSize> a{};
    a.fill(NoLoop);
    return a;
}();

// The stage's first random numbers are always these.
constexpr uint32_t EnemyRandStart = 0x9E3779B9u;
uint32_t RandState = EnemyRandStart;
std::array<int32_t, EnemyRandScriptMax> RandScript{};
int32_t RandScriptCount = 0;
int32_t RandScriptNext = 0;

bool IsEnemySlot(int32_t slot) {
    return slot >= 0 && slot < EnemyPoolSize;
}
bool IsShotSlot(int32_t slot) {
    return slot >= 0 && slot < EnemyShotPoolSize;
}

bool CellHasLiveEnemy(int32_t row, int32_t col) {
    for (const CEnemy& e : Enemies)
        if (e.Active && e.HomeRow == row && e.HomeCol == col) return true;
    return false;
}

bool OtherHolds(int32_t slot, int32_t id) {
    for (int32_t i = 0; i < EnemyPoolSize; ++i)
        if (i != slot && Loops[i] == id) return true;
    return false;
}

// An effect held by a slot whose enemy went away by any path (a direct write, a stage start that
// cleared the records) stops here at the latest.
void DropLoopsOfFreeSlots() {
    for (int32_t i = 0; i < EnemyPoolSize; ++i)
        if (Loops[i] != NoLoop && Enemies[i].Active != 1) StopEnemyLoop(i);
}

} // namespace

int FindFreeEnemySlot() {
    return LowestFreeSlot(Enemies);
}

int FindFreeEnemyShotSlot() {
    return LowestFreeSlot(EnemyShots);
}

int32_t EnemiesInUse() {
    int32_t n = 0;
    for (const CEnemy& e : Enemies)
        if (e.Active == 1) ++n;
    return n;
}

int32_t EnemyShotsInUse() {
    int32_t n = 0;
    for (const CMovableObject& s : EnemyShots)
        if (s.Active == 1) ++n;
    return n;
}

void InitEnemy(int32_t slot, int32_t row, int32_t col, int32_t kind) {
    if (GameState.BossDefeated) return;
    if (!FindEnemyKind(kind) || !IsEnemySlot(slot)) return;
    if (row >= 0 && col >= 0 && CellHasLiveEnemy(row, col)) return;
    CEnemy& e = Enemies[slot];
    if (e.Active) return;

    StopEnemyLoop(slot);
    ++Generations[slot];
    Partners[slot] = EnemyLink{};
    e.Active = 1;
    e.Alive = 1;
    e.Kind = kind;
    e.Hp = 1;
    e.X = col * 32.0;
    e.Y = row * 32.0;
    e.HomeX = e.X;
    e.HomeY = e.Y;
    e.HomeRow = row;
    e.HomeCol = col;
    e.VX = e.VY = 0;
    e.Dir = 0;
    e.Angle = 0;
    e.Alpha = 0;
    e.State = e.SubState = 0;
    e.Age = e.Timer = e.FallTime = e.AttackTime = 0;
    e.DeathMode = 0;
    e.Cooldown = 0;
    for (int32_t& w : e.Work) w = 0;
    for (double& w : e.WorkD) w = 0;
    e.HopDir = e.HopTimer = e.HopTime = 0;
    // Until its first frame sets them, nothing of the slot's last enemy is drawn.
    e.CellCount = 0;
    e.DrawLayer = 0;
    if (EnemyTop < slot) EnemyTop = slot;
}

void InitEnemyShot(int32_t slot, int32_t kind) {
    if (!IsShotSlot(slot) || !FindShotKind(kind)) return;
    CMovableObject& s = EnemyShots[slot];
    if (s.Active) return;
    ShotOwners[slot] = EnemyLink{};
    ShotsToRun[slot] = false;
    s.Active = 1;
    s.Alive = 1;
    s.Kind = kind;
    s.Hp = 1;
    s.VX = s.VY = 0;
    s.Dir = 0;
    s.Angle = s.Rotation = 0;
    s.Alpha = 0;
    s.State = s.SubState = 0;
    s.Age = s.Timer = s.FallTime = s.AttackTime = 0;
    s.DeathMode = 0;
    s.Cooldown = 0;
    s.HopDir = 0;
    for (int32_t& w : s.Work) w = 0;
    for (double& w : s.WorkD) w = 0;
    SetSpriteCells(s, 0, DrawShot, 1, 1, {0});
    ++ShotCount;
}

CEnemy* NewEnemy(int32_t kind) {
    const int32_t slot = FindFreeEnemySlot();
    if (slot < 0) return nullptr;
    InitEnemy(slot, -1, -1, kind);
    return Enemies[slot].Active ? &Enemies[slot] : nullptr;
}

CMovableObject* NewEnemyShot(int32_t kind) {
    const int32_t slot = FindFreeEnemyShotSlot();
    if (slot < 0) return nullptr;
    InitEnemyShot(slot, kind);
    return EnemyShots[slot].Active ? &EnemyShots[slot] : nullptr;
}

void FreeEnemy(int32_t slot) {
    if (!IsEnemySlot(slot)) return;
    Enemies[slot].Active = 0;
    StopEnemyLoop(slot);
}

void FreeEnemyShot(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    if (s.Active && ShotCount > 0) --ShotCount;
    s.Active = 0;
}

void ResetEnemyPools() {
    for (int32_t i = 0; i < EnemyPoolSize; ++i) {
        CEnemy& e = Enemies[i];
        e.Active = 0;
        e.Age = 0;
        e.DrawLayer = 0;
        StopEnemyLoop(i);
        Partners[i] = EnemyLink{};
    }
    for (int32_t i = 0; i < EnemyShotPoolSize; ++i) {
        CMovableObject& s = EnemyShots[i];
        s.Active = 0;
        s.Age = 0;
        s.Dir = 0;
        s.Rotation = 0.0;
        s.State = 0;
        s.Alpha = 0;
        s.DrawLayer = 0;
        ShotOwners[i] = EnemyLink{};
    }
    ShotCount = 0;
    SeedEnemyRand(EnemyRandStart);
}

void UpdateEnemies() {
    if (GameState.FrameCount == 0) {
        ShotCount = EnemyShotsInUse();
        SeedEnemyRand(EnemyRandStart);
    }
    DropLoopsOfFreeSlots();
    if (EnemyTop >= EnemyPoolSize) EnemyTop = EnemyPoolSize - 1;
    if (EnemyTop < 0) EnemyTop = 0;
    while (EnemyTop > 0 && Enemies[EnemyTop].Active == 0) --EnemyTop;
    // A handler may create an enemy above the current top: it runs in this frame too.
    for (int32_t i = 0; i <= EnemyTop && i < EnemyPoolSize; ++i) {
        if (Enemies[i].Active != 1) continue;
        if (const EnemyKindRow* row = FindEnemyKind(Enemies[i].Kind)) row->Handler(i);
    }
}

void UpdateEnemyShots() {
    // Every slot is visited: a count that drifted from the pool can never leave a shot frozen.
    for (int32_t i = 0; i < EnemyShotPoolSize; ++i) ShotsToRun[i] = EnemyShots[i].Active == 1;
    for (int32_t i = 0; i < EnemyShotPoolSize; ++i) {
        if (!ShotsToRun[i] || EnemyShots[i].Active != 1) continue;
        if (const ShotKindRow* row = FindShotKind(EnemyShots[i].Kind)) row->Handler(i);
    }
    ShotCount = EnemyShotsInUse();
}

void EnemyNone(int32_t) {}
void ShotNone(int32_t) {}
void BossShotNone(int32_t) {}

void BossFrame(int32_t slot) {
    if (!IsEnemySlot(slot)) return;
    if (const BossPhase* phase = BossCurrentPhase(Enemies[slot]))
        RunBossFrame(slot, BossAttackRoutine(phase->AttackMode));
}

uint32_t EnemyGeneration(int32_t slot) {
    return IsEnemySlot(slot) ? Generations[slot] : 0;
}

EnemyLink LinkToEnemy(int32_t slot) {
    if (!IsEnemySlot(slot)) return EnemyLink{};
    return EnemyLink{.Slot = slot, .Generation = Generations[slot]};
}

CEnemy* FollowLink(const EnemyLink& link) {
    if (!IsEnemySlot(link.Slot)) return nullptr;
    CEnemy& e = Enemies[link.Slot];
    if (e.Active == 0 || Generations[link.Slot] != link.Generation) return nullptr;
    return &e;
}

void SetShotOwner(int32_t shot, int32_t owner) {
    if (!IsShotSlot(shot)) return;
    EnemyShots[shot].HomeRow = owner;
    ShotOwners[shot] = LinkToEnemy(owner);
}

CEnemy* ShotOwner(int32_t shot) {
    if (!IsShotSlot(shot)) return nullptr;
    const EnemyLink& link = ShotOwners[shot];
    // The owner's slot as the shot reads it must still be the one the link was made for.
    if (EnemyShots[shot].HomeRow != link.Slot) return nullptr;
    return FollowLink(link);
}

void SetEnemyPartner(int32_t slot, int32_t partner) {
    if (!IsEnemySlot(slot)) return;
    Partners[slot] = LinkToEnemy(partner);
}

CEnemy* EnemyPartner(int32_t slot) {
    return IsEnemySlot(slot) ? FollowLink(Partners[slot]) : nullptr;
}

void PlayEnemyLoop(int32_t slot, SeId id) {
    if (!IsEnemySlot(slot) || id < 0 || id >= SeCount) return;
    if (Loops[slot] != NoLoop && Loops[slot] != id) StopEnemyLoop(slot);
    Loops[slot] = id;
    const int handle = SeHandles[id];
    if (CheckSoundMem(handle) != 1) PlaySoundMem(handle, PlayLoop, 1);
}

void StopEnemyLoop(int32_t slot) {
    if (!IsEnemySlot(slot)) return;
    const int32_t id = Loops[slot];
    if (id == NoLoop) return;
    Loops[slot] = NoLoop;
    if (!OtherHolds(slot, id)) StopSoundMem(SeHandles[id]);
}

int32_t EnemyLoopOf(int32_t slot) {
    return IsEnemySlot(slot) ? Loops[slot] : NoLoop;
}

void PauseEnemyLoops() {
    for (int32_t i = 0; i < EnemyPoolSize; ++i)
        if (Loops[i] != NoLoop) StopSoundMem(SeHandles[Loops[i]]);
}

int32_t EnemyRand(int32_t max) {
    if (RandScriptCount > 0) {
        const int32_t v = RandScript[RandScriptNext];
        RandScriptNext = (RandScriptNext + 1) % RandScriptCount;
        if (max <= 0) return 0;
        const int32_t m = v % (max + 1);
        return m < 0 ? m + max + 1 : m;
    }
    // xorshift32: small, fast, and the same sequence on every machine.
    RandState ^= RandState << 13;
    RandState ^= RandState >> 17;
    RandState ^= RandState << 5;
    if (max <= 0) return 0;
    return static_cast<int32_t>(RandState % (static_cast<uint32_t>(max) + 1u));
}

void SeedEnemyRand(uint32_t seed) {
    RandState = seed != 0 ? seed : EnemyRandStart;
    RandScriptCount = 0;
}

void ScriptEnemyRand(const int32_t* values, int32_t count) {
    if (!values || count < 0) count = 0;
    if (count > EnemyRandScriptMax) count = EnemyRandScriptMax;
    for (int32_t i = 0; i < count; ++i) RandScript[i] = values[i];
    RandScriptCount = count;
    RandScriptNext = 0;
}

void PlayEnemyEffectHeld(int32_t slot, SeId id) {
    if (!IsEnemySlot(slot) || id < 0 || id >= SeCount) return;
    if (Loops[slot] != NoLoop && Loops[slot] != id) StopEnemyLoop(slot);
    Loops[slot] = id;
    const int handle = SeHandles[id];
    if (CheckSoundMem(handle) != 1) PlaySoundMem(handle, PlayBackground, 1);
}
