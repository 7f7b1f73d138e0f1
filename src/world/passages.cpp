// Doors, warps, down and side pipes, and the pipes to other stages.
#include "world/passages.h"

#include "data/game_state.h"
#include "data/keys.h"
#include "data/map_codes.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "player/player.h"
#include "world/cell_handlers.h"
#include "world/cells.h"

#include <algorithm>

namespace {

// What a stage pipe changed before its destination was read, to be put back when it cannot be.
struct StagePipeTrip {
    bool Pending = false;
    int32_t Col = 0;
    int32_t Row = 0;
    int32_t RestartX = 0;
    int32_t RestartY = 0;
    uint8_t CheckpointReached = 0;
    int32_t StageEntryMode = EntryFresh;
};
StagePipeTrip Trip;

// The stage's size in cells, the screen counts held inside the map grid.
int32_t StageColumns(const StageInfo& s) {
    return std::clamp(s.MapchipNum, 1, MapScreenCols) * CellsPerScreen;
}
int32_t StageRows(const StageInfo& s) {
    return std::clamp(s.MapsetYNum, 1, MapScreenRows) * CellsPerScreen;
}

// The first cell in reading order with the partner's map code that is not the passage's own.
bool FindPartner(int32_t row, int32_t col, int32_t code, int32_t* pr, int32_t* pc) {
    const StageInfo& s = CurrentStageInfo();
    const int32_t rows = StageRows(s);
    const int32_t cols = StageColumns(s);
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < cols; ++j) {
            if (GetMapCode(i, j) != code || (i == row && j == col)) continue;
            *pr = i;
            *pc = j;
            return true;
        }
    }
    return false;
}

void LeavePlace(bool quiet) {
    Player.WaterState = WaterOut;
    GameState.BattleLock = 0;
    if (quiet) Player.SplashSoundOn = 0;
}

void ClearActionSlots() {
    for (int32_t i = 0; i < ActionSlotCount; ++i) {
        Player.SlotState[i] = 0;
        Player.SlotUseTime[i] = 0;
    }
}

// Standing at a passage blocks the player's actions for the frame, so that the key opens it;
// away from it they come back (a pipe gives them back itself once the trip is over).
void BlockActionsWhile(bool atPassage, bool pipe) {
    if (atPassage)
        Player.Control = -1;
    else if (Player.Hp > 0 && Player.Control == 0 && (!pipe || Player.PipeState == PipeNone))
        Player.Control = 1;
}

bool AlivePlayer() {
    return Player.Hp > 0;
}

// The top of a two-cell-wide pipe whose left cell is col.
bool OverPipe(int32_t col) {
    const RECT r = Player.HitRect();
    return r.left > col * CellSize + 16 && r.right < col * CellSize + 48;
}

bool OnPipeTop(int32_t row, int32_t col) {
    const int32_t bottom = Player.HitRect().bottom;
    return Player.PipeState == PipeNone && bottom >= row * CellSize - 2 && bottom <= row * CellSize + 2 &&
           OverPipe(col);
}

// One cell deep in a down pipe: the trip goes on.
bool DownInPipe(int32_t row, int32_t col) {
    const int32_t bottom = Player.HitRect().bottom;
    const int32_t floor = (row + 1) * CellSize;
    return Player.PipeState == PipeDownIn && bottom >= floor - 1 && bottom <= floor + 5 && OverPipe(col);
}

// Entering a pipe from above: DOWN pressed while on top.
bool EnterDownPipe(int32_t row, int32_t col) {
    const bool onTop = OnPipeTop(row, col);
    BlockActionsWhile(onTop, true);
    if (!onTop || !AlivePlayer() || !KeyIsPressed(KeyArrowDown)) return false;
    Player.PipeState = PipeDownIn;
    Player.RunCounter = 0;
    ClearActionSlots();
    return true;
}

// The side mouth of a pipe two cells high whose top cell is row.
bool MouthHeight(int32_t row) {
    const RECT r = Player.HitRect();
    return r.top >= row * CellSize + 16 && r.bottom <= (row + 2) * CellSize + 2;
}

void EnterSidePipe(int32_t row, int32_t state) {
    Player.PipeState = state;
    Player.RunCounter = 0;
    const int32_t lowest = (row + 2) * CellSize - 3;
    if (Player.HitRect().bottom > lowest) Player.SetBottom(lowest);
    ClearActionSlots();
}

// Out of the partner's mouth: the player's bottom 3 pixels above the mouth's lower edge.
void ExitSidePipe(int32_t row, int32_t col, int32_t partner, int32_t state) {
    Player.PipeState = state;
    int32_t i = 0;
    int32_t j = 0;
    if (!FindPartner(row, col, partner, &i, &j)) return;
    Player.X = j * CellSize;
    Player.Y = (i + 2) * CellSize - 3 - Player.HitOffset[HitBottom];
    RecentreCamera();
    LeavePlace(true);
}

// A stage pipe's destination that cannot be read: everything the trip set goes back and the
// player rises out of the pipe it went down.
void CancelStagePipeTrip() {
    if (!Trip.Pending) return;
    Trip.Pending = false;
    GameState.RestartX = Trip.RestartX;
    GameState.RestartY = Trip.RestartY;
    GameState.CheckpointReached = Trip.CheckpointReached;
    GameState.StageEntryMode = Trip.StageEntryMode;
    const int music = CurrentStageInfo().BackgroundMusic;
    if (music != -1) PlayBgm(music, PlayLoop);
}

} // namespace

void RecentreCamera() {
    const int32_t w = ScreenWidth;
    const int32_t h = ScreenHeight;
    const int32_t x = TruncToInt(Player.X) - w * 3 / 8;
    const int32_t y = TruncToInt(Player.Y) - h * 3 / 8;
    // Never left of or above the stage, also where the stage is smaller than the screen.
    ScrollX = std::max(std::min(x, StagePixelWidth() - w), 0);
    ScrollY = std::max(std::min(y, StagePixelHeight() - h), 0);
}

void DoorCell(int32_t row, int32_t col, int32_t targetCode) {
    const double x = Player.X;
    const double y = Player.Y;
    const bool inFront = y >= row * CellSize - 8 && y <= row * CellSize + 1 && x > col * CellSize - 16 &&
                         x < col * CellSize + 16;
    BlockActionsWhile(inFront, false);
    if (!inFront || !AlivePlayer() || !KeyIsPressed(KeyArrowUp)) return;
    Player.RunCounter = 0;
    int32_t i = 0;
    int32_t j = 0;
    if (!FindPartner(row, col, targetCode, &i, &j)) return;
    Player.X = j * CellSize;
    Player.Y = i * CellSize;
    RecentreCamera();
    Player.Control = 1;
    LeavePlace(true);
    RestartSe(SeIntodoor);
}

void WarpCell(int32_t row, int32_t col, int32_t code) {
    const double x = Player.X;
    const double y = Player.Y;
    if (!(y >= row * CellSize - 16 && y <= row * CellSize + 16 && x > col * CellSize - 16 &&
          x < col * CellSize + 16))
        return;
    Player.RunCounter = 0;
    if (Player.VY > 0) {
        Player.JumpHeight = 0;
        Player.JumpTime = 0;
    }
    if (!AlivePlayer()) return;
    int32_t i = 0;
    int32_t j = 0;
    if (!FindPartner(row, col, code, &i, &j)) return;
    // One cell beside the partner on the side the player moves to; where that side lies outside
    // the stage, on the other side.
    int32_t side = Player.VX < 0 ? j - 1 : j + 1;
    if (side < 0) side = j + 1;
    if (side >= StageColumns(CurrentStageInfo())) side = j - 1;
    Player.X = side * CellSize;
    Player.Y = i * CellSize;
    RecentreCamera();
    LeavePlace(false);
    RestartSe(SeWarp);
}

void PipeDownCell(int32_t row, int32_t col, int32_t code) {
    if (EnterDownPipe(row, col)) return;
    if (!DownInPipe(row, col)) return;
    // Out of the partner pipe, centred on its two cells; without a partner, out of this one.
    Player.PipeState = PipeUpOut;
    int32_t i = 0;
    int32_t j = 0;
    if (!FindPartner(row, col, code, &i, &j)) return;
    Player.X = j * CellSize + 16;
    Player.Y = i * CellSize;
    RecentreCamera();
    LeavePlace(true);
}

void StagePipeCell(int32_t row, int32_t col, int32_t pipe) {
    if (EnterDownPipe(row, col)) return;
    if (!DownInPipe(row, col) || pipe < 0 || pipe >= DokanCount) return;
    const DokanDestination& d = CurrentStageInfo().DestinationOfDokan[pipe];
    Player.PipeState = PipeUpOut;
    StopStageMusic();
    Trip.Pending = true;
    Trip.Col = d.Col;
    Trip.Row = d.Row;
    Trip.RestartX = GameState.RestartX;
    Trip.RestartY = GameState.RestartY;
    Trip.CheckpointReached = GameState.CheckpointReached;
    Trip.StageEntryMode = GameState.StageEntryMode;
    GameState.RestartX = d.Col * CellSize + 16;
    GameState.RestartY = d.Row * CellSize;
    GameState.CheckpointReached = 0;
    GameState.StageEntryMode = EntryPipe;
    // The new stage is read at the end of the frame, once nothing reads the old map any more.
    RequestStageFromPipe(d.Stage);
}

void PipeRightCell(int32_t row, int32_t col, int32_t partnerCode) {
    const RECT r = Player.HitRect();
    const int32_t mouth = col * CellSize;
    const bool atMouth =
        Player.PipeState == PipeNone && MouthHeight(row) && r.right >= mouth - 2 && r.right <= mouth + 2;
    BlockActionsWhile(atMouth, true);
    if (atMouth && AlivePlayer() && KeyStates[KeyArrowRight] == KeyHeld) {
        EnterSidePipe(row, PipeRightIn);
        return;
    }
    const int32_t left = TruncToInt(Player.X) + Player.HitOffset[HitLeft];
    if (Player.PipeState == PipeRightIn && left >= mouth + 1 && left <= mouth + 3 && MouthHeight(row))
        ExitSidePipe(row, col, partnerCode, PipeRightOut);
}

void PipeLeftCell(int32_t row, int32_t col, int32_t partnerCode) {
    const RECT r = Player.HitRect();
    const int32_t mouth = (col + 1) * CellSize;
    const bool atMouth =
        Player.PipeState == PipeNone && MouthHeight(row) && r.left >= mouth - 2 && r.left <= mouth + 2;
    BlockActionsWhile(atMouth, true);
    if (atMouth && AlivePlayer() && KeyStates[KeyArrowLeft] == KeyHeld) {
        EnterSidePipe(row, PipeLeftIn);
        return;
    }
    const int32_t right = TruncToInt(Player.X) + Player.HitOffset[HitRight];
    if (Player.PipeState == PipeLeftIn && right >= col * CellSize + 29 && right <= col * CellSize + 31 &&
        MouthHeight(row))
        ExitSidePipe(row, col, partnerCode, PipeLeftOut);
}

int32_t LoadStageThroughPipe(int32_t stage) {
    if (stage < 1 || stage > StageCount) {
        CancelStagePipeTrip();
        return 0;
    }
    // A file that cannot be read may still have applied its header before its map failed.
    static StageInfo saved;
    saved = Stages[stage];
    char name[32];
    StageFileName(stage, name, sizeof name);
    if (LoadStageFile(name, stage) != 0) {
        Stages[stage] = saved;
        CancelStagePipeTrip();
        return 0;
    }
    GameState.StageNo = stage;
    if (Trip.Pending) {
        // The header checked the cell against the stage the pipe is in; it must lie in this one.
        Trip.Pending = false;
        const StageInfo& s = Stages[stage];
        const int32_t col = (Trip.Col >= 0 && Trip.Col < StageColumns(s)) ? Trip.Col : 1;
        const int32_t row = (Trip.Row >= 0 && Trip.Row < StageRows(s)) ? Trip.Row : 1;
        GameState.RestartX = col * CellSize + 16;
        GameState.RestartY = row * CellSize;
    }
    return 1;
}
