// Mission gates: a gate coming into view locks the camera on it and plays the mission music; the
// gate opens once enough enemies are beaten, and UP in front of the open gate takes the player to
// its exit. A gate lock object remembers that the gate was triggered and ends the lock when the
// gate leaves the screen.
#include "world/mission_gates.h"

#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/map_codes.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"
#include "world/passages.h"

#include <algorithm>

int32_t GateAliveCount = 0;

namespace {

// An enemy that never dies by the player's hand: a shell left lying does not hold a gate shut.
constexpr int32_t NeverBeatenKind = EnemyKindShellWalker;

int32_t AliveEnemies() {
    int32_t n = 0;
    for (const CEnemy& e : Enemies)
        if (e.Alive == 1) ++n;
    return n;
}

bool OnScreen(const CEnemy& e) {
    const RECT r = e.HitRect();
    return r.top < ScrollY + ScreenHeight && r.bottom - 1 > ScrollY && r.left < ScrollX + ScreenWidth &&
           r.right > ScrollX;
}

int32_t AliveEnemiesOnScreen() {
    int32_t n = 0;
    for (const CEnemy& e : Enemies)
        if (e.Active && e.Alive == 1 && OnScreen(e)) ++n;
    return n;
}

bool AnyEnemyDying() {
    for (const CEnemy& e : Enemies)
        if (e.Active && e.Alive == 0 && e.Kind != NeverBeatenKind) return true;
    return false;
}

// The camera position that centres the gate, held inside the stage.
double GateScrollX(int32_t col) {
    const int32_t x = col * CellSize - ScreenWidth / 2;
    return std::max(std::min(x, StagePixelWidth() - ScreenWidth), 0);
}

double GateScrollY(int32_t row) {
    const int32_t y = row * CellSize - ScreenHeight / 2;
    return std::max(std::min(y, StagePixelHeight() - ScreenHeight), 0);
}

bool HasLockObject(int32_t row, int32_t col) {
    for (const CMovableObject& o : MapObjects)
        if (o.Active != 0 && o.Kind == ObjGateLock && o.HomeRow == row && o.HomeCol == col) return true;
    return false;
}

bool MissionMusicLoaded() {
    return BgmHandles[BgmMissionGate] != -1;
}

void StartMission(int32_t row, int32_t col, int32_t gate) {
    const StageInfo& stage = CurrentStageInfo();
    if (MissionMusicLoaded()) {
        if (stage.BackgroundMusic != -1) StopBgm(stage.BackgroundMusic);
        StopBgm(BgmHandles[BgmVsBoss]);
        StopBgm(BgmHandles[BgmMissionGate]);
        PlayBgm(BgmHandles[BgmMissionGate], PlayLoop);
    }
    RestartSe(SeAlarm);
    const int32_t need = stage.MissiongateBeatenEnemiesNum[gate];
    const int32_t slot = FindFreeMapObjectSlot();
    if (slot >= 0 && InitMapObject(slot, row, col, ObjGateLock) == 1) MapObjects[slot].Work[0] = need;
    GameState.EnemiesToBeat = need;
    GateAliveCount = AliveEnemies();
    GameState.BattleLock = 1;
}

void TriggerGate(int32_t row, int32_t col, int32_t gate) {
    if (Player.Hp <= 0 || GameState.BattleLock != 0) return;
    const int32_t y = row * CellSize;
    if (!(ScrollY + 32 < y && y < ScrollY + ScreenHeight + 64)) return;
    ScrollY = GateScrollY(row);
    // A gate whose lock object still stands was triggered already: either the player has been
    // through it, or (enemies not reviving) it stays open for the rest of the stage.
    if (HasLockObject(row, col)) {
        GameState.EnemiesToBeat = 0;
        return;
    }
    StartMission(row, col, gate);
}

void KeepPlayerOnScreen() {
    CPlayer& p = Player;
    if (p.X < ScrollX - p.HitOffset[HitLeft]) {
        p.X = ScrollX - p.HitOffset[HitLeft];
        p.VX = 0;
    }
    if (p.X > ScrollX + ScreenWidth - p.HitOffset[HitRight]) {
        p.X = ScrollX + ScreenWidth - p.HitOffset[HitRight];
        p.VX = 0;
    }
}

void ReleaseMusic() {
    RestartSe(SeUnlock);
    if (!MissionMusicLoaded()) return;
    StopStageMusic();
    const int music = CurrentStageInfo().BackgroundMusic;
    if (music != -1) PlayBgm(music, PlayLoop);
}

void CountBeatenEnemies(int32_t col) {
    if (GameState.EnemiesToBeat <= 0) return;
    const int32_t alive = AliveEnemies();
    const int32_t seen = AliveEnemiesOnScreen();
    // Nothing left to beat on the screen once the camera has settled: the gate opens.
    if ((alive == 0 || seen == 0) && !AnyEnemyDying() && ScrollX == GateScrollX(col))
        GameState.EnemiesToBeat = 0;
    if (GateAliveCount > alive) GameState.EnemiesToBeat -= GateAliveCount - alive;
    if (GameState.EnemiesToBeat <= 0) ReleaseMusic();
    GateAliveCount = alive;
}

void HoldLock(int32_t col) {
    if (GameState.BattleLock != 1) return;
    const double target = GateScrollX(col);
    if (ScrollX < target)
        ScrollX = std::min(ScrollX + 1, target);
    else if (ScrollX > target)
        ScrollX = std::max(ScrollX - 1, target);
    KeepPlayerOnScreen();
    CountBeatenEnemies(col);
}

bool FindExit(int32_t row, int32_t col, int32_t exitCode, int32_t* pr, int32_t* pc) {
    const StageInfo& s = CurrentStageInfo();
    const int32_t rows = std::clamp(s.MapsetYNum, 1, MapScreenRows) * MapScreenCells;
    const int32_t cols = std::clamp(s.MapchipNum, 1, MapScreenCols) * MapScreenCells;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < cols; ++j) {
            if (GetMapCode(i, j) != exitCode || (i == row && j == col)) continue;
            *pr = i;
            *pc = j;
            return true;
        }
    return false;
}

void OpenGate(int32_t row, int32_t col, int32_t exitCode) {
    if (GameState.EnemiesToBeat > 0) return;
    CPlayer& p = Player;
    const bool inFront = p.Y >= row * CellSize - 8 && p.Y <= row * CellSize + 1 &&
                         p.X > col * CellSize - 16 && p.X < col * CellSize + 16;
    if (!inFront) {
        if (p.Hp > 0 && p.Control == 0) p.Control = 1;
        return;
    }
    p.Control = -1;
    if (p.Hp <= 0 || !KeyIsPressed(KeyArrowUp)) return;
    p.RunCounter = 0;
    int32_t i = 0;
    int32_t j = 0;
    // A gate without an exit stays a wall to walk past.
    if (!FindExit(row, col, exitCode, &i, &j)) return;
    p.X = j * CellSize;
    p.Y = i * CellSize;
    RecentreCamera();
    p.WaterState = WaterOut;
    p.Control = 1;
    p.SplashSoundOn = 0;
    GameState.BattleLock = 0;
    RestartSe(SeIntogate);
}

} // namespace

void ResetMissionGates() {
    GateAliveCount = 0;
}

void MissionGateCell(int32_t row, int32_t col, int32_t gate, int32_t exitCode) {
    if (gate < 0 || gate > 1) return;
    TriggerGate(row, col, gate);
    HoldLock(col);
    OpenGate(row, col, exitCode);
    const int32_t image = (GameState.EnemiesToBeat <= 0 ? 41 : 40) + 10 * gate;
    AddSprites(StageDrawList, col * CellSize, row * CellSize, 3, DrawObject, 1, 1, &image);
}

void MissionGateLock(int32_t slot) {
    if (slot < 0 || slot >= MapObjectPoolSize) return;
    CMovableObject& o = MapObjects[slot];
    o.DrawLayer = 0;
    o.CellCount = 0;
    int32_t sx = 0;
    int32_t sy = 0;
    if (WorldToScreen(o.HomeCol * CellSize, o.HomeRow * CellSize, &sx, &sy) && sx >= -128 &&
        sx <= ScreenWidth + 128)
        return;
    if (o.State != 0) return;
    Player.Control = 1;
    GameState.BattleLock = 0;
    GameState.EnemiesToBeat = 0;
    o.State = 1;
    if (MissionMusicLoaded()) {
        StopBgm(BgmHandles[BgmMissionGate]);
        const int music = CurrentStageInfo().BackgroundMusic;
        if (music != -1 && CheckSoundMem(music) == 0) PlayBgm(music, PlayLoop);
    }
    // With reviving enemies the gate is a new mission each time it comes back into view.
    if (GameConfig.RevivalOfEnemy != 0) o.Active = 0;
}
