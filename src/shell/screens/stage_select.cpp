// The stage select: the list of stages shown in the menu with a scrolling cursor, and the shared
// cursor step of the menus.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/config_file.h"
#include "data/defaults.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/resources.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "platform/platform.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "shell/screens/screens.h"

// The cursor is kept in pixels, and its row is (SelectCursorY - 140) / 20.
int32_t SelectCursorY = SelectTopY;
int32_t SelectScroll = 0;
int32_t DownHold = 0;
int32_t UpHold = 0;

namespace {

// Stage pictures use cells 2 * (stage - 1), plus 1 when selected, so they fill cells 0..79 for up
// to 40 stages. The quit entry and the arrows use the cells after them.
constexpr int QuitCellNormal = 80;
constexpr int QuitCellSelected = 81;
constexpr int ArrowUpCell = 82;
constexpr int ArrowDownCell = 83;

void PlayEffect(SeId id) {
    PlaySoundMem(SeHandles[id], PlayBackground, 1);
}

void StopTrack(BgmId id) {
    if (BgmHandles[id] != -1) StopBgm(BgmHandles[id]);
}
void LoopTrack(BgmId id) {
    if (BgmHandles[id] != -1) PlayBgm(BgmHandles[id], PlayLoop);
}

int Count() {
    return GameConfig.DisplayedStageCount;
}
// Rows is at least 1, so ScrollEnd and the last-row arithmetic never work with zero rows.
int Rows() {
    return std::max(1, GameConfig.MenuItemNum);
}
// The list fits when every caption plus the quit row has a row. With 4 stages and 5 rows it fits,
// and quit sits on row 4. With 5 stages and 5 rows it does not, and the list scrolls.
bool ListFits() {
    return Count() < Rows();
}
// The scroll at which the quit entry shows on the last visible row.
int ScrollEnd() {
    return Count() - (Rows() - 1);
}
int CursorRow() {
    return (SelectCursorY - SelectTopY) / MenuRowStep;
}
int RowY(int row) {
    return SelectTopY + MenuRowStep * row;
}

// When the list fits, quit is the row just below the captions. Otherwise it is the last row, and
// only at the end of the scroll.
bool CursorOnQuit() {
    if (ListFits()) return SelectCursorY == RowY(Count());
    return SelectScroll == ScrollEnd() && SelectCursorY == RowY(Rows() - 1);
}

// A cursor left outside the list (the list shrank while the cursor stood low: a screen switch
// re-reads the lists of "config.txt") goes back to the top, so a confirm never names a row that
// is not shown.
void KeepCursorInList() {
    // The last valid row and the highest scroll follow the same fit rule as RowEntry. Any
    // misaligned y, row past lastRow or scroll outside 0..maxScroll sends both values back to the
    // start.
    const int lastRow = ListFits() ? Count() : Rows() - 1;
    const int maxScroll = ListFits() ? 0 : ScrollEnd();
    const bool aligned = (SelectCursorY - SelectTopY) % MenuRowStep == 0;
    if (!aligned || SelectCursorY < SelectTopY || CursorRow() > lastRow || SelectScroll < 0 ||
        SelectScroll > maxScroll) {
        SelectCursorY = SelectTopY;
        SelectScroll = 0;
    }
}

const char* CaptionOfStage(int stage) {
    // Stages beyond the caption table reuse its last caption rather than reading past it.
    const int index = std::clamp(stage - 1, 0, MenuCaptionCount - 1);
    return GameConfig.MenuCaption[index];
}

int PatternCell(int cell) {
    // Cells outside the pattern table give -1 instead of an out-of-range read.
    if (cell < 0 || cell >= MenuPatternCells) return -1;
    return GameConfig.FilenameMenuptn[cell];
}

bool ArrowsShown() {
    // This blinks: the expression is true for 10 of every 20 steps of 60 GetNowCount units, then
    // false for the next 10.
    return (GetNowCount() / 60 % 20) / 10 == 0;
}

// What row r of the list stands for: a list entry (>= 0) or the quit entry (-1).
int RowEntry(int row) {
    // While the list fits, SelectScroll stays 0 through KeepCursorInList, so row Count() is quit
    // and the rows above are entries 0.. in order.
    if (ListFits()) return row == Count() ? -1 : row + SelectScroll;
    if (row == Rows() - 1 && SelectScroll == ScrollEnd()) return -1;
    return row + SelectScroll;
}
// Rows drawn: the captions, then the quit row when the list fits.
int RowsShown() {
    // With 3 stages and 5 rows, 4 rows are drawn: three captions and quit.
    return ListFits() ? Count() + 1 : Rows();
}

void DrawTitleText() {
    const int w = GetDrawStringWidth(GameConfig.StringTitle, -1);
    DrawStringToHandle((ScreenWidth - w) / 2 - 20, 80, GameConfig.StringTitle, GameConfig.TitleTextColor,
                       FontTitle);
    if (GameConfig.DisplayVersion != 0) DrawString(430, 110, "ver0.950", ColorWhite);
}

void DrawTextRows() {
    const int x0 = GameConfig.MenuStringPoint.X;
    const int y0 = GameConfig.MenuStringPoint.Y;
    for (int r = 0; r < RowsShown(); ++r) {
        const int entry = RowEntry(r);
        const char* text = entry < 0 ? GameConfig.StringLogout : CaptionOfStage(StageOfListEntry(entry));
        const int w = GetDrawStringWidth(text, -1);
        // A MenuStringPoint.X of 1000 centres each caption by its own width; any other value is a
        // fixed left edge.
        const int x = x0 == 1000 ? (ScreenWidth - w) / 2 : x0;
        const int y = y0 + MenuRowStep * r;
        DrawString(x, y, text, GameConfig.MenuTextColor);
        // The cursor box reaches 10 pixels beyond each side of the text and spans 20 pixels from y
        // - 2.
        if (SelectCursorY == RowY(r)) DrawBox(x - 10, y - 2, x + w + 10, y + 18, GameConfig.MenuBoxColor, 0);
    }
    // The arrows show only when the list scrolls, one row above the first row and one row below
    // the last.
    if (!ListFits() && ArrowsShown()) {
        const int x = x0 == 1000 ? (ScreenWidth - GetDrawStringWidth("▲", -1)) / 2 : x0;
        DrawString(x, y0 - 20, "▲", GameConfig.MenuTextColor);
        DrawString(x, y0 + 20 * Rows(), "▼", GameConfig.MenuTextColor);
    }
}

void DrawPictureRows() {
    const int x0 = GameConfig.MenuStringPoint.X;
    const int y0 = GameConfig.MenuStringPoint.Y;
    const int h = GameConfig.MenuStringSize.Y;
    for (int r = 0; r < RowsShown(); ++r) {
        const int entry = RowEntry(r);
        const bool selected = SelectCursorY == RowY(r);
        int cell;
        if (entry < 0) {
            cell = selected ? QuitCellSelected : QuitCellNormal;
        } else {
            const int stage = StageOfListEntry(entry);
            // A row past the listed stages has no picture of its own.
            cell = stage <= StageCount ? 2 * (stage - 1) + (selected ? 1 : 0) : -1;
        }
        // The picture rows step by the configured picture height rather than by the 20-pixel
        // cursor step; the cursor still moves by rows.
        DrawGraph(x0, y0 + h * r, PatternCell(cell), 1);
    }
    if (!ListFits() && ArrowsShown()) {
        DrawGraph(x0, y0 - h, PatternCell(ArrowUpCell), 1);
        DrawGraph(x0, y0 + h * Rows(), PatternCell(ArrowDownCell), 1);
    }
}

// The grid shows the pictures of the first nine listed stages (highlighted under the cursor) in
// its cells, and caption 20 under them stands for the quit entry.
void DrawGrid() {
    // The grid has 3 columns 186 pixels apart and 3 rows 144 pixels apart. Row 4 lands in column 1
    // of grid row 1, at x 238 and y 176.
    const bool onQuit = SelectCursorY == RowY(Count());
    for (int i = 0; i < 9; ++i) {
        if (i >= Count()) break;
        const int stage = StageOfListEntry(i + SelectScroll);
        if (stage > StageCount) continue;
        const bool selected = !onQuit && CursorRow() == i;
        DrawGraph(52 + 186 * (i % 3), 32 + 144 * (i / 3), PatternCell(2 * (stage - 1) + (selected ? 1 : 0)),
                  0);
    }
    const char* caption = GameConfig.MenuCaption[20];
    const int w = GetDrawStringWidth(caption, -1);
    const int x = (ScreenWidth - w) / 2;
    DrawString(x, 448, caption, GameConfig.MenuTextColor);
    if (onQuit) {
        DrawBox(x - 10, 446, x + w + 10, 466, GameConfig.MenuBoxColor, 0);
    } else {
        // The cursor box is 4 pixels larger than its cell on each side. For row 4 it spans x
        // 234..402 and y 172..308.
        const int c = CursorRow();
        DrawBox(48 + 186 * (c % 3), 28 + 144 * (c / 3), 216 + 186 * (c % 3), 164 + 144 * (c / 3),
                GameConfig.MenuBoxColor, 0);
    }
}

void MoveCursor() {
    // Moving down from the quit row wraps to the top. Moving up from the top wraps to quit.
    SelectCursorY += MenuCursorStep();
    if (ListFits()) {
        if (SelectCursorY == RowY(Count()) + MenuRowStep) SelectCursorY = SelectTopY;
        if (SelectCursorY == SelectTopY - MenuRowStep) SelectCursorY = RowY(Count());
        return;
    }
    const int lastRow = Rows() - 1;
    // At the last visible row, a step down scrolls by one entry, or at the end of the scroll wraps
    // to the top with the scroll reset.
    if (SelectCursorY == RowY(lastRow) + MenuRowStep) {
        if (SelectScroll == ScrollEnd()) {
            SelectCursorY = SelectTopY;
            SelectScroll = 0;
        } else {
            SelectCursorY = RowY(lastRow);
            ++SelectScroll;
        }
    }
    // At the top row, a step up scrolls back by one entry, or at scroll 0 jumps to the quit row at
    // the end of the scroll.
    if (SelectCursorY == SelectTopY - MenuRowStep) {
        if (SelectScroll == 0) {
            SelectCursorY = RowY(lastRow);
            SelectScroll = ScrollEnd();
        } else {
            SelectCursorY = SelectTopY;
            --SelectScroll;
        }
    }
}

// The entry chosen lies past the stages of the game: the game is over as after its last stage.
void ChoosePastTheLast() {
    // The stage is clamped to 1..StageCount, so the ending reads a valid stage record.
    GameState.StageNo = std::clamp(GameConfig.StageNum, 1, StageCount);
    GameState.Scene = SceneEnding;
    if (BgmHandles[BgmGameClear] != -1) {
        StopBgm(BgmHandles[BgmGameClear]);
        PlayBgm(BgmHandles[BgmGameClear], PlayBackground);
    }
}

// The menu music always stops. Character-select music starts here only without an intro; with an
// intro, the stage's intro music plays instead when it has one.
void ChooseRow(int row) {
    RestartSe(SeKettei);
    StopTrack(BgmMenu);
    const int stage = StageOfListEntry(row + SelectScroll);
    // StageOfListEntry returns last + 1 once the listed stages run out, and that choice leads to
    // the ending.
    if (stage > std::min(GameConfig.StageNum, StageCount)) {
        ChoosePastTheLast();
        return;
    }
    if (GameConfig.Stageintro == 0) LoopTrack(BgmCharSelect);
    GameState.StageNo = stage;
    GameState.Lives = GameConfig.InitialLife;
    GameState.Scene = GameConfig.Stageintro != 0 ? SceneStageIntro : SceneCharSelect;
    LoadStageForPlay(stage);
    if (GameConfig.Stageintro != 0 && Stages[stage].BgmIntro != -1)
        PlaySoundMem(Stages[stage].BgmIntro, PlayLoop, 1);
}

} // namespace

// The hold counters count frames the key is held; a press frame sets them to 0. A step fires on
// the press and again when the count passes 30. Resetting to 27 then repeats the step every 4th
// frame (28, 29, 30, 31). When both keys act in the same frame, Up wins, though both play the
// cursor sound.
int32_t MenuCursorStep() {
    int32_t step = 0;
    if (KeyStates[KeyArrowDown] == KeyHeld)
        ++DownHold;
    else
        DownHold = 0;
    if (KeyStates[KeyArrowDown] == KeyPressed || DownHold > 30) {
        if (DownHold > 30) DownHold = 27;
        step = MenuRowStep;
        PlayEffect(SeCursor);
    }
    if (KeyStates[KeyArrowUp] == KeyHeld)
        ++UpHold;
    else
        UpHold = 0;
    if (KeyStates[KeyArrowUp] == KeyPressed || UpHold > 30) {
        if (UpHold > 30) UpHold = 27;
        step = -MenuRowStep;
        PlayEffect(SeCursor);
    }
    return step;
}

// For example, with StageNum 5 and stages 1, 3 and 4 listed, entry 1 is stage 3 and entry 3 is
// stage 6.
int StageOfListEntry(int entry) {
    const int last = std::min(GameConfig.StageNum, StageCount);
    int seen = 0;
    for (int stage = 1; stage <= last; ++stage) {
        if (!GameConfig.StageMask1.test(stage - 1)) continue;
        if (seen == entry) return stage;
        ++seen;
    }
    return last + 1;
}

int NextStageAfter(int stageNo) {
    const int next = StageAfter(stageNo);
    // A next stage beyond StageNum gives 0, which the stage clear treats as the end of the game.
    return next <= GameConfig.StageNum ? next : 0;
}

void DrawStageSelect() {
    if (GameConfig.FilenameMenubg != -1) DrawGraph(0, 0, GameConfig.FilenameMenubg, 0);
    char text[64];
    std::snprintf(text, sizeof text, "HIGHSCORE : %06d", GameState.HighScore);
    DrawStringToHandle(GameConfig.MenuHighscorePoint.X, GameConfig.MenuHighscorePoint.Y, text,
                       GameConfig.MenuTextColor, FontInfo);
    // The field-map type draws nothing here, because UpdateStageSelect leaves for the map on its
    // first frame.
    switch (GameConfig.MenuDisplayType) {
    case MenuText:
        DrawTitleText();
        DrawTextRows();
        break;
    case MenuImages:
        DrawTitleText();
        DrawPictureRows();
        break;
    case MenuGrid: DrawGrid(); break;
    default: break;
    }
}

void UpdateStageSelect() {
    if (GameConfig.MenuDisplayType == MenuFieldMap) {
        GameState.Scene = SceneFieldMap;
        StopTrack(BgmMenu);
        return;
    }
    // The cursor is checked before the confirm, so a confirm always reads a row that is on screen.
    KeepCursorInList();
    const bool confirm = KeyStates[KeyEnter] == KeyPressed || KeyStates[KeyZ] == KeyPressed;
    if (confirm && CursorOnQuit()) {
        GameState.QuitRequested = 1;
        return;
    }
    // The cursor still moves after a confirm in the same frame, though the scene has already
    // changed.
    if (confirm) ChooseRow(CursorRow());
    MoveCursor();
}

// Only the screen variables go back to their start values; GameState and GameConfig are untouched.
void ResetScreenState() {
    TitleTimer = 0;
    SelectCursorY = SelectTopY;
    SelectScroll = 0;
    DownHold = 0;
    UpHold = 0;
    FieldX = 0;
    FieldY = 0;
    CharCursorY = 1200;
}
