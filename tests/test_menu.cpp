// The menu bar and the two settings dialogs: the dialog procedures driven by their messages, the
// rewrite of "config_option.txt" on OK, the menu commands, and what the window shows.
#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/option_file.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "game_harness.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/window_hooks.h"
#include "shell/scene_machine.h"
#include "shell/screens/menu.h"
#include "temp_folder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

bool Contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// Log filled by the Record hooks further down, one entry per screen-switch step in call order. The
// full-screen test clears it before each measured run and compares whole sequences, so both the
// order and the arguments of the steps count.
std::vector<std::string> Calls;

// Each test works on its own copy of the fixture options file inside a temporary folder. The
// dialogs rewrite "config_option.txt" on OK, and Original keeps the copied bytes so a test can
// show that the file was left untouched.
class MenuTest : public ::testing::Test {
  protected:
    // The dialogs and menu commands read and write globals: options, game state, key states and
    // screen-switch hooks. All of them are reset here so each test starts from defaults.
    void SetUp() override {
        EnsureHeadlessPlatform();
        ASSERT_TRUE(Temp.Made());
        Path = Temp.File("config_option.txt");
        Original = ReadFileBytes(ORV_FIXTURES "/menu/config_option.txt");
        // The copy is written before entering the folder because Path is already a full path
        // inside it.
        WriteFileBytes(Path, Original);
        ASSERT_TRUE(Temp.Enter());
        SetOptionDefaults();
        GameState = GameStateRecord{};
        ResetKeyStates();
        // The full-screen test swaps these hooks for recorders. Restoring them here and in
        // TearDown keeps a failed test from passing its recorders on to the next one.
        ScreenSwitch = DefaultScreenSwitchCalls();
        ASSERT_NE(SettingsDialog, nullptr);
        ASSERT_NE(JoypadDialog, nullptr);
        // Both dialogs exist from start-up and are reused by every test. Hiding them and then
        // delivering the queued dialog actions makes each test begin with both closed and nothing
        // pending.
        ShowWindow(SettingsDialog, SW_HIDE);
        ShowWindow(JoypadDialog, SW_HIDE);
        PlatformDeliverDialogActions();
    }
    // A test that stops on a failed assertion may leave a dialog open; hiding both here keeps that
    // from leaking into the next test.
    void TearDown() override {
        ShowWindow(SettingsDialog, SW_HIDE);
        ShowWindow(JoypadDialog, SW_HIDE);
        ScreenSwitch = DefaultScreenSwitchCalls();
    }
    std::string FileNow() const { return ReadFileBytes(Path); }
    // Builds the WM_HSCROLL message a scroll bar would send. The code goes in the low word, the
    // thumb position in the high word (used only by the thumb codes), and the bar's handle goes in
    // lParam so the dialog can tell the BGM bar from the SE bar.
    static void Scroll(int barId, WORD code, int position = 0) {
        SendMessageW(SettingsDialog, WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)),
                     reinterpret_cast<LPARAM>(GetDlgItem(SettingsDialog, barId)));
    }
    // Sends a BN_CLICKED WM_COMMAND straight to the dialog procedure, so it runs at once.
    // PlatformDialogClick and PlatformDialogChoose only queue their action until
    // PlatformDeliverDialogActions.
    static void Command(HWND dialog, int id) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
    }
    // The volume labels are right-aligned to three characters, so 5 reads "  5" and 100 reads
    // "100".
    static std::string Label(int id) { return PlatformWindowText(GetDlgItem(SettingsDialog, id)); }

    TempFolder Temp{"menu"};
    std::string Path, Original;
};

// ---- Start-up state ----------------------------------------------------------------------------

TEST_F(MenuTest, StartUpInstallsTheMenuAndMakesBothDialogsHiddenWithFilledLists) {
    EXPECT_EQ(PlatformMenuInstalled(), 1);
    EXPECT_EQ(IsWindowVisible(SettingsDialog), 0);
    EXPECT_EQ(IsWindowVisible(JoypadDialog), 0);
    EXPECT_STREQ(PlatformWindowText(SettingsDialog), "ゲーム環境設定");
    EXPECT_STREQ(PlatformWindowText(JoypadDialog), "ジョイパッド設定");
    // Each pad list holds ten entries; a later test checks that they read "ボタン1" to "ボタン10".
    for (int id : PadComboIds) {
        EXPECT_EQ(SendDlgItemMessageW(JoypadDialog, id, CB_GETCOUNT, 0, 0), 10) << id;
    }
    // Both scroll bars run 0..100.
    HWND bar = GetDlgItem(SettingsDialog, IdBgmScroll);
    // Out-of-range positions are clamped rather than refused: 150 reads back as 100 and -4 as 0.
    SetScrollPos(bar, SB_CTL, 150, 1);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 100);
    SetScrollPos(bar, SB_CTL, -4, 1);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
}

TEST_F(MenuTest, OnlyTheJoypadDialogTakesEnterAndEsc) {
    // Enter and Esc sent to the settings dialog do nothing: it stays open and the file keeps its
    // bytes.
    MenuCommand(CommandSettings);
    PlatformDialogKey(SettingsDialog, DialogKeyEnter);
    PlatformDialogKey(SettingsDialog, DialogKeyEsc);
    PlatformDeliverDialogActions();
    EXPECT_EQ(IsWindowVisible(SettingsDialog), 1);
    EXPECT_EQ(FileNow(), Original);

    MenuCommand(CommandJoypad);
    // In the joypad dialog, Esc acts as Cancel: the dialog hides and writes nothing.
    PlatformDialogKey(JoypadDialog, DialogKeyEsc);
    PlatformDeliverDialogActions();
    EXPECT_EQ(IsWindowVisible(JoypadDialog), 0);
    EXPECT_EQ(FileNow(), Original);

    MenuCommand(CommandJoypad);
    // Enter acts as OK, so the file is rewritten even though no choice was changed.
    PlatformDialogKey(JoypadDialog, DialogKeyEnter);
    PlatformDeliverDialogActions();
    EXPECT_EQ(IsWindowVisible(JoypadDialog), 0);
    EXPECT_NE(FileNow(), Original); // OK rewrote the file (the fixture's comment goes)
}

// ---- Game-settings dialog ----------------------------------------------------------------------

TEST_F(MenuTest, SettingsCommandSetsTheControlsFromTheOptions) {
    // A screen mode of 0 checks the window radio, and any other value (1 or 2 here) checks the
    // full-screen one. Each label is the volume formatted to width three.
    struct Case {
        int screenMode, bgm, se, music, fps;
        const char *bgmLabel, *seLabel;
    } cases[] = {
        {.screenMode = 0, .bgm = 50, .se = 40, .music = 1, .fps = 1, .bgmLabel = " 50", .seLabel = " 40"},
        {.screenMode = 1, .bgm = 100, .se = 5, .music = 0, .fps = 0, .bgmLabel = "100", .seLabel = "  5"},
        {.screenMode = 2, .bgm = 0, .se = 0, .music = 1, .fps = 0, .bgmLabel = "  0", .seLabel = "  0"},
    };
    for (const Case& c : cases) {
        Options.ScreenMode = c.screenMode;
        Options.VolumeBgm = c.bgm;
        Options.VolumeSe = c.se;
        Options.UseBackgroundMusic = c.music;
        Options.DisplayFps = c.fps;
        // Opening the dialog refills every control from Options each time, which is why each case
        // only sets Options and reopens.
        MenuCommand(CommandSettings);
        SCOPED_TRACE(c.screenMode);
        EXPECT_EQ(IsWindowVisible(SettingsDialog), 1);
        EXPECT_EQ(IsDlgButtonChecked(SettingsDialog, IdWindowRadio),
                  c.screenMode == 0 ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(SettingsDialog, IdFullScreenRadio),
                  c.screenMode == 0 ? BST_UNCHECKED : BST_CHECKED);
        EXPECT_EQ(GetScrollPos(GetDlgItem(SettingsDialog, IdBgmScroll), SB_CTL), c.bgm);
        EXPECT_EQ(GetScrollPos(GetDlgItem(SettingsDialog, IdSeScroll), SB_CTL), c.se);
        EXPECT_EQ(Label(IdBgmLabel), c.bgmLabel);
        EXPECT_EQ(Label(IdSeLabel), c.seLabel);
        EXPECT_EQ(IsDlgButtonChecked(SettingsDialog, IdUseBgmCheck), c.music ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(SettingsDialog, IdFpsCheck), c.fps ? BST_CHECKED : BST_UNCHECKED);
        // The dialog is hidden between cases so that the next MenuCommand opens it fresh.
        ShowWindow(SettingsDialog, SW_HIDE);
    }
}

// Line codes step by 1 and page codes by 10. SB_THUMBTRACK jumps to the thumb value, while
// SB_THUMBPOSITION and SB_ENDSCROLL leave the bar where it is. Steps past either end stop there:
// 95 paged right gives 100, 5 paged left gives 0, 0 lined left stays 0 and 100 lined right stays
// 100.
TEST_F(MenuTest, ScrollCodesMoveTheBarWithinItsRangeAndShowTheValue) {
    struct Case {
        int bar, start;
        WORD code;
        int thumb, expected;
        int label;
    } cases[] = {
        {.bar = IdBgmScroll,
         .start = 50,
         .code = SB_LINELEFT,
         .thumb = 0,
         .expected = 49,
         .label = IdBgmLabel},
        {.bar = IdBgmScroll,
         .start = 50,
         .code = SB_LINERIGHT,
         .thumb = 0,
         .expected = 51,
         .label = IdBgmLabel},
        {.bar = IdBgmScroll,
         .start = 50,
         .code = SB_PAGELEFT,
         .thumb = 0,
         .expected = 40,
         .label = IdBgmLabel},
        {.bar = IdSeScroll,
         .start = 50,
         .code = SB_PAGERIGHT,
         .thumb = 0,
         .expected = 60,
         .label = IdSeLabel},
        {.bar = IdSeScroll,
         .start = 50,
         .code = SB_THUMBTRACK,
         .thumb = 73,
         .expected = 73,
         .label = IdSeLabel},
        {.bar = IdSeScroll,
         .start = 50,
         .code = SB_THUMBPOSITION,
         .thumb = 73,
         .expected = 50,
         .label = IdSeLabel},
        {.bar = IdSeScroll,
         .start = 50,
         .code = SB_ENDSCROLL,
         .thumb = 0,
         .expected = 50,
         .label = IdSeLabel},
        {.bar = IdBgmScroll,
         .start = 95,
         .code = SB_PAGERIGHT,
         .thumb = 0,
         .expected = 100,
         .label = IdBgmLabel},
        {.bar = IdBgmScroll, .start = 5, .code = SB_PAGELEFT, .thumb = 0, .expected = 0, .label = IdBgmLabel},
        {.bar = IdSeScroll, .start = 0, .code = SB_LINELEFT, .thumb = 0, .expected = 0, .label = IdSeLabel},
        {.bar = IdSeScroll,
         .start = 100,
         .code = SB_LINERIGHT,
         .thumb = 0,
         .expected = 100,
         .label = IdSeLabel},
    };
    for (const Case& c : cases) {
        // The dialog is not opened here; its procedure still handles the messages sent to it.
        SetScrollPos(GetDlgItem(SettingsDialog, c.bar), SB_CTL, c.start, 1);
        Scroll(c.bar, c.code, c.thumb);
        SCOPED_TRACE(testing::Message() << "bar " << c.bar << " code " << c.code);
        EXPECT_EQ(GetScrollPos(GetDlgItem(SettingsDialog, c.bar), SB_CTL), c.expected);
        char text[8];
        // Expected label text, for example 73 becomes " 73" and 0 becomes "  0".
        std::snprintf(text, sizeof text, "%3d", c.expected);
        EXPECT_EQ(Label(c.label), text);
        // PendingVolume holds the value of whichever bar moved last, whether BGM or SE.
        EXPECT_EQ(PendingVolume, c.expected);
    }
    EXPECT_EQ(Options.VolumeBgm, 50); // nothing applied before OK
    EXPECT_EQ(Options.VolumeSe, 50);
}

TEST_F(MenuTest, CancelOrClosingKeepsTheOldVolumeAndWritesNothing) {
    Options.VolumeBgm = 50;
    // Pass 0 cancels with a direct IDCANCEL command. Pass 1 uses the close box, which is queued
    // and needs delivering before it takes effect.
    for (int how = 0; how < 2; ++how) {
        MenuCommand(CommandSettings);
        Scroll(IdBgmScroll, SB_THUMBTRACK, 80);
        if (how == 0)
            Command(SettingsDialog, IDCANCEL);
        else
            PlatformDialogCloseBox(SettingsDialog), PlatformDeliverDialogActions();
        EXPECT_EQ(IsWindowVisible(SettingsDialog), 0);
        EXPECT_EQ(Options.VolumeBgm, 50);
        EXPECT_EQ(FileNow(), Original);
        // The bar keeps its moved place until the dialog is opened again.
        EXPECT_EQ(GetScrollPos(GetDlgItem(SettingsDialog, IdBgmScroll), SB_CTL), 80);
        // Reopening reloads the bar and its label from Options, which still holds 50, so the 80 is
        // dropped.
        MenuCommand(CommandSettings);
        EXPECT_EQ(GetScrollPos(GetDlgItem(SettingsDialog, IdBgmScroll), SB_CTL), 50);
        EXPECT_EQ(Label(IdBgmLabel), " 50");
        ShowWindow(SettingsDialog, SW_HIDE);
    }
}

TEST_F(MenuTest, OkAppliesTheValuesAndRewritesTheOptionsFile) {
    MenuCommand(CommandSettings);
    // SE starts at 50 from SetUp's defaults, so paging left gives the 40 checked after OK.
    Scroll(IdBgmScroll, SB_THUMBTRACK, 80);
    Scroll(IdSeScroll, SB_PAGELEFT);
    PlatformDialogClick(SettingsDialog, IdFpsCheck); // on -> off, as the box's own click does
    PlatformDeliverDialogActions();
    EXPECT_EQ(IsDlgButtonChecked(SettingsDialog, IdFpsCheck), BST_UNCHECKED);
    // OK copies the controls into Options, hides the dialog and rewrites the file in one
    // synchronous call.
    Command(SettingsDialog, IDOK);

    EXPECT_EQ(IsWindowVisible(SettingsDialog), 0);
    EXPECT_EQ(Options.VolumeBgm, 80);
    EXPECT_EQ(Options.VolumeSe, 40);
    EXPECT_EQ(Options.DisplayFps, 0);
    EXPECT_EQ(Options.UseBackgroundMusic, 1);
    EXPECT_EQ(Options.ScreenMode, 0);
    const std::string now = FileNow();
    // The file keeps its CRLF line ends; what followed a value goes.
    EXPECT_TRUE(Contains(now, "[VOLUME BGM] = 80\r\n"));
    EXPECT_TRUE(Contains(now, "[VOLUME SE] = 40\r\n"));
    EXPECT_TRUE(Contains(now, "[DISPLAY FPS] = 0\r\n"));
    EXPECT_TRUE(Contains(now, "[GRAPHIC MODE] = 0\r\n")); // copied as it was
    // rfind with position 0 can only match at offset 0, so this checks that the file still opens
    // with its first comment line ending in CRLF. The literal is split before "C" because a hex
    // escape would otherwise swallow that letter as another hex digit.
    EXPECT_EQ(now.rfind("// \x83v\x83\x8c\x83"
                        "C\x83\x84\x81[\x90\xdd\x92\xe8\r\n",
                        0),
              0u);
}

TEST_F(MenuTest, OkWithoutAnOptionsFileKeepsTheValuesAndCreatesNoFile) {
    // With the file gone, OK must still apply the values to Options but must not create a new
    // file; the access check with F_OK fails only when the file is absent.
    std::remove(Path.c_str());
    MenuCommand(CommandSettings);
    Scroll(IdSeScroll, SB_THUMBTRACK, 12);
    Command(SettingsDialog, IDOK);
    EXPECT_EQ(Options.VolumeSe, 12);
    EXPECT_NE(access(Path.c_str(), F_OK), 0);
}

// Puts a loaded track in as stage 3's background music and places the game in that stage, so the
// dialog's music box acts on music that is really playing.
class MusicTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        Music = LoadSoundMem(ORV_GAME_DIR "/Kv/bgm/boss.ogg");
        // LoadSoundMem reports failure as -1.
        ASSERT_NE(Music, -1);
        SavedStageMusic = Stages[3].BackgroundMusic;
        Stages[3].BackgroundMusic = Music;
        GameState.Scene = SceneStage;
        GameState.StageNo = 3;
    }
    void TearDown() override {
        StopSoundMem(Music);
        // Stage 3's old handle is put back before the sound is deleted, so Stages never holds a
        // deleted handle.
        Stages[3].BackgroundMusic = SavedStageMusic;
        DeleteSoundMem(Music);
        MenuTest::TearDown();
    }
    int Music = -1;
    int SavedStageMusic = -1;
};

TEST_F(MusicTest, UncheckingTheMusicBoxStopsTheStageMusicAtOnce) {
    Options.UseBackgroundMusic = 1;
    ASSERT_EQ(PlayBgm(Music, PlayLoop), 0);
    ASSERT_EQ(CheckSoundMem(Music), 1);
    MenuCommand(CommandSettings);
    PlatformDialogClick(SettingsDialog, IdUseBgmCheck);
    PlatformDeliverDialogActions();
    // Unchecking only takes effect on OK; the music then stops at once rather than at the next
    // scene change.
    Command(SettingsDialog, IDOK);
    EXPECT_EQ(Options.UseBackgroundMusic, 0);
    EXPECT_EQ(CheckSoundMem(Music), 0);
    EXPECT_TRUE(Contains(FileNow(), "[USE BACKGROUND MUSIC] = 0\r\n"));

    // Checking it again starts nothing.
    MenuCommand(CommandSettings);
    EXPECT_EQ(IsDlgButtonChecked(SettingsDialog, IdUseBgmCheck), BST_UNCHECKED);
    PlatformDialogClick(SettingsDialog, IdUseBgmCheck);
    PlatformDeliverDialogActions();
    // Turning the option back on only sets the flag; the stage music stays stopped.
    Command(SettingsDialog, IDOK);
    EXPECT_EQ(Options.UseBackgroundMusic, 1);
    EXPECT_EQ(CheckSoundMem(Music), 0);
}

TEST_F(MusicTest, ResetMidStageStopsTheMusicAndStartsANewGameForfeitingTheScore) {
    Options.UseBackgroundMusic = 1;
    // InitialLife is set to 4 so the lives after the reset can be told apart from the 1 left in
    // the game state.
    GameConfig.InitialLife = 4;
    GameState.Score = 1200;
    GameState.HighScore = 500;
    GameState.Lives = 1;
    GameState.Coins = 42;
    GameState.Paused = 1;
    GameState.GameOverTimer = 30;
    GameState.CheckpointReached = 1;
    GameState.StageEntryMode = EntryRunning;
    ASSERT_EQ(PlayBgm(Music, PlayLoop), 0);

    // Reset returns 0, stops the music and goes back to the title. It clears the run's score,
    // coins, pause, timer, checkpoint and entry mode, and takes lives from GameConfig. The high
    // score is left as it was and the stage number stays 3.
    EXPECT_EQ(MenuCommand(CommandReset), 0);
    EXPECT_EQ(CheckSoundMem(Music), 0);
    EXPECT_EQ(GameState.Scene, SceneTitle);
    EXPECT_EQ(GameState.HighScore, 500) << "the abandoned run's 1200 never becomes the high score";
    EXPECT_EQ(GameState.Score, 0);
    EXPECT_EQ(GameState.Lives, 4);
    EXPECT_EQ(GameState.Coins, 0);
    EXPECT_EQ(GameState.Paused, 0);
    EXPECT_EQ(GameState.GameOverTimer, 0);
    EXPECT_EQ(GameState.CheckpointReached, 0);
    EXPECT_EQ(GameState.StageEntryMode, EntryFresh);
    EXPECT_EQ(GameState.StageNo, 3);
}

// The Record functions fill the ScreenSwitch hook slots. Each one appends its step name with its
// arguments, so two switches can be compared entry by entry.
void RecordReadConfig() {
    Calls.push_back("config");
}
void RecordFonts() {
    Calls.push_back("fonts");
}
void RecordImages() {
    Calls.push_back("images");
}
void RecordStage(int stage) {
    Calls.push_back("stage " + std::to_string(stage));
}
void RecordChar(int character, int stage) {
    Calls.push_back("char " + std::to_string(character) + " " + std::to_string(stage));
}
void RecordWindowMode(int windowed) {
    Calls.push_back(windowed ? "window" : "fullscreen");
}
void RecordGraphMode(int w, int h) {
    Calls.push_back("graph " + std::to_string(w) + "x" + std::to_string(h));
}
void RecordRemoveMenu() {
    Calls.push_back("remove menu");
}
void RecordInstallMenu() {
    Calls.push_back("install menu");
}

TEST_F(MenuTest, ChoosingFullScreenAndOkSwitchesLikeF11) {
    ScreenSwitch = {RecordReadConfig, RecordFonts,     RecordImages,     RecordStage,      RecordChar,
                    RecordWindowMode, RecordGraphMode, RecordRemoveMenu, RecordInstallMenu};
    // Two player characters and stage 12 give the stage and character reload hooks arguments worth
    // recording.
    GameConfig.PlayerCharsNum = 2;
    GameState.Scene = SceneStage;
    GameState.StageNo = 12;
    Calls.clear();
    // The first F11-style switch goes to full screen and is the reference sequence; the second
    // switch returns to window mode so the dialog can make the same change.
    SwitchScreenMode();
    const std::vector<std::string> f11 = Calls;
    SwitchScreenMode(); // back to window mode
    ASSERT_EQ(Options.ScreenMode, 0);

    Calls.clear();
    MenuCommand(CommandSettings);
    PlatformDialogClick(SettingsDialog, IdFullScreenRadio);
    PlatformDeliverDialogActions();
    EXPECT_EQ(IsDlgButtonChecked(SettingsDialog, IdWindowRadio), BST_UNCHECKED);
    Command(SettingsDialog, IDOK);
    EXPECT_EQ(Options.ScreenMode, 1);
    // Choosing full screen in the dialog and pressing OK must run exactly the steps F11 runs, in
    // the same order.
    EXPECT_EQ(Calls, f11);
    EXPECT_TRUE(Contains(FileNow(), "[SCREEN MODE] = 1\r\n"));

    // The dialog already matching the mode switches nothing.
    Calls.clear();
    MenuCommand(CommandSettings);
    // OK with the mode unchanged must call none of the hooks.
    Command(SettingsDialog, IDOK);
    EXPECT_TRUE(Calls.empty());
}

// ---- Joypad dialog -----------------------------------------------------------------------------

TEST_F(MenuTest, PadMasksSelectTheirListEntries) {
    // Each single-bit mask from 0x10 upward selects the entry at its bit number minus four: 0x10
    // gives 0, 0x100 gives 4 and 0x2000 gives 9. Zero, a two-bit mask, a bit past the tenth entry
    // and a negative value select nothing (-1).
    struct Case {
        int mask, position;
    } cases[] = {
        {.mask = 0x10, .position = 0},  {.mask = 0x20, .position = 1},    {.mask = 0x40, .position = 2},
        {.mask = 0x100, .position = 4}, {.mask = 0x2000, .position = 9},  {.mask = 0, .position = -1},
        {.mask = 0x30, .position = -1}, {.mask = 0x4000, .position = -1}, {.mask = -16, .position = -1}};
    for (const Case& c : cases) {
        Options.PadButton[3] = c.mask;
        // Position 5 is preselected so the test shows that an unmatched mask clears the old
        // selection instead of leaving it in place.
        SendDlgItemMessageW(JoypadDialog, 208, CB_SETCURSEL, 5, 0);
        SelectPadCombo(208, 3);
        EXPECT_EQ(SendDlgItemMessageW(JoypadDialog, 208, CB_GETCURSEL, 0, 0), c.position) << c.mask;
    }
}

TEST_F(MenuTest, JoypadCommandShowsTheButtonsInForce) {
    // A mask of 0 leaves its list unselected (-1), and 0x80 selects entry 3.
    const int masks[5] = {0x40, 0x10, 0x2000, 0, 0x80};
    for (int k = 0; k < 5; ++k) Options.PadButton[k] = masks[k];
    MenuCommand(CommandJoypad);
    EXPECT_EQ(IsWindowVisible(JoypadDialog), 1);
    const int expected[5] = {2, 0, 9, -1, 3};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(SendDlgItemMessageW(JoypadDialog, PadComboIds[k], CB_GETCURSEL, 0, 0), expected[k]) << k;
    // A list with nothing selected reads as button 1.
    ReadPadDialog(JoypadDialog);
    const int read[5] = {0x40, 0x10, 0x2000, 0x10, 0x80};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Options.PadButton[k], read[k]) << k;
}

TEST_F(MenuTest, ButtonThreeForXActsAsXAtOnceAndIsWritten) {
    MenuCommand(CommandJoypad);
    // Choosing only changes the list; Options keeps its old value until OK.
    PlatformDialogChoose(JoypadDialog, 206, 2); // "ボタン3"
    PlatformDeliverDialogActions();
    EXPECT_EQ(Options.PadButton[1], 0x20); // not before OK
    Command(JoypadDialog, IDOK);
    EXPECT_EQ(IsWindowVisible(JoypadDialog), 0);
    EXPECT_EQ(Options.PadButton[1], 0x40);
    // The file stores the 1-based button number, so mask 0x40 is written as 3.
    EXPECT_TRUE(Contains(FileNow(), "[JOYPAD X KEY] = 3\r\n"));
    EXPECT_TRUE(Contains(FileNow(), "[JOYPAD C KEY] = 3\r\n"));

    // Pad input with bit 0x40 now drives the X key. The injection is cleared and key states reset
    // afterwards so no pad button stays held for later tests.
    PlatformInjectPad(1, 1, 0x40);
    ResetKeyStates();
    UpdateKeyStates(0);
    EXPECT_EQ(KeyStates[KeyX], KeyPressed);
    PlatformInjectPad(0, 0, 0);
    ResetKeyStates();
}

TEST_F(MenuTest, JoypadCancelAndCloseKeepTheButtons) {
    for (int how = 0; how < 2; ++how) {
        MenuCommand(CommandJoypad);
        // Entry 7 of the first list is chosen, then dropped by Cancel or the close box; button 0
        // stays 0x10 and the file keeps its bytes.
        PlatformDialogChoose(JoypadDialog, 201, 7);
        PlatformDeliverDialogActions();
        if (how == 0)
            Command(JoypadDialog, IDCANCEL);
        else
            PlatformDialogCloseBox(JoypadDialog), PlatformDeliverDialogActions();
        EXPECT_EQ(IsWindowVisible(JoypadDialog), 0);
        EXPECT_EQ(Options.PadButton[0], 0x10);
        EXPECT_EQ(FileNow(), Original);
    }
}

// ---- Menu commands -----------------------------------------------------------------------------

TEST_F(MenuTest, ExitEndsTheMainLoopAndOnlyTheLowSixteenBitsCount) {
    // Only the low 16 bits pick the command: 299 with a high bit set does nothing and returns 0,
    // while CommandExit under high bits still exits. After that, one frame of the main loop
    // returns 0.
    EXPECT_EQ(MenuCommand(0x10000 | 299), 0);
    EXPECT_EQ(GameState.QuitRequested, 0);
    EXPECT_EQ(GameState.Scene, SceneTitle);
    MenuCommand(0x70000 | CommandExit);
    EXPECT_EQ(GameState.QuitRequested, 1);
    EXPECT_EQ(RunFrames(1), 0);
}

TEST_F(MenuTest, MenuChoicesRunInsideTheMessageProcessing) {
    // A menu choice is only queued; it runs during the next ProcessMessage, which still returns 0.
    PlatformMenuChoose(CommandExit);
    EXPECT_EQ(GameState.QuitRequested, 0); // queued while the window was drawn
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GameState.QuitRequested, 1);
}

TEST_F(MenuTest, VersionCommandShowsTheBoxUntilOk) {
    MenuCommand(CommandVersion);
    EXPECT_EQ(PlatformMessageBoxShown(), 1);
    // The box is drawn as part of the frame, and flipping while it is open must not fail.
    ScreenFlip(); // drawn without trouble
    PlatformMessageBoxOk();
    PlatformDeliverDialogActions();
    EXPECT_EQ(PlatformMessageBoxShown(), 0);
}

// The menu's font holds the characters it was built for; a text set while the game runs that
// brings others has them by the frame that shows it.
bool FontHas(ImWchar c) {
    // This checks the first font in the atlas without fallback, so the fallback glyph does not
    // count. With no ImGui context or no fonts, the answer is false.
    ImFontAtlas* atlas = ImGui::GetCurrentContext() ? ImGui::GetIO().Fonts : nullptr;
    return atlas && !atlas->Fonts.empty() && atlas->Fonts[0]->FindGlyphNoFallback(c) != nullptr;
}

// Without one of these the menu falls back on a font with ASCII alone.
bool JapaneseFontInstalled() {
    // Either of the two IPA Gothic files is enough; without them the test is skipped.
    return access("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", R_OK) == 0 ||
           access("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", R_OK) == 0;
}

TEST_F(MenuTest, TextsSetWhileRunningBringTheirCharactersIntoTheFont) {
    if (!JapaneseFontInstalled()) GTEST_SKIP() << "no Japanese font installed";
    ChangeWindowMode(1);
    ShowMenuBar(1);
    ScreenFlip();
    ASSERT_TRUE(FontHas(u'A'));
    ASSERT_TRUE(FontHas(u'ル')); // a character of the menu's own texts
    const struct {
        const char* Name;
        ImWchar Character;
        const char* Text;
        bool InBox;
    } Cases[] = {
        {.Name = "message box", .Character = u'鬱', .Text = "鬱蒼", .InBox = true},
        {.Name = "dialog text", .Character = u'麒', .Text = "麒麟", .InBox = false},
    };
    for (const auto& c : Cases) {
        // The character must be missing before its text is set, so that finding it later proves
        // the font was extended.
        EXPECT_FALSE(FontHas(c.Character)) << c.Name;
        if (c.InBox)
            MessageBoxW(nullptr, c.Text, "orv", 0);
        else
            SetWindowTextW(SettingsDialog, c.Text), ShowWindow(SettingsDialog, SW_SHOW);
        // A single flip after setting the text must be enough to add the new character, and ASCII
        // must still be there after the rebuild.
        ScreenFlip();
        EXPECT_TRUE(FontHas(c.Character)) << c.Name;
        EXPECT_TRUE(FontHas(u'A')) << c.Name;
        // The box or dialog is closed and flipped once more so that the next case starts with
        // nothing of this one on screen.
        if (c.InBox) PlatformMessageBoxOk();
        ShowWindow(SettingsDialog, SW_HIDE);
        PlatformDeliverDialogActions();
        ScreenFlip();
    }
}

// Every text the open joypad dialog can show, its drop-down entries among them, is drawn with its
// own characters, none with the font's stand-in question mark.
TEST_F(MenuTest, TheJoypadDialogsEntriesAreAllInTheFont) {
    if (!JapaneseFontInstalled()) GTEST_SKIP() << "no Japanese font installed";
    ChangeWindowMode(1);
    ShowMenuBar(1);
    MenuCommand(CommandJoypad);
    ScreenFlip();
    std::vector<std::string> texts = {PlatformWindowText(JoypadDialog)};
    // Collects the dialog title, its static texts and both buttons, then every list entry.
    for (int id : {200, 202, 203, 204, 205, IDOK, IDCANCEL})
        texts.emplace_back(PlatformWindowText(GetDlgItem(JoypadDialog, id)));
    for (int id : PadComboIds) {
        for (int i = 0; i < 10; ++i) {
            const LRESULT length =
                SendDlgItemMessageW(JoypadDialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
            ASSERT_GT(length, 0) << id << " " << i;
            // One extra byte leaves room for the terminating NUL that CB_GETLBTEXT writes; the
            // resize then drops it.
            std::string entry(static_cast<size_t>(length) + 1, '\0');
            SendDlgItemMessageW(JoypadDialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                reinterpret_cast<LPARAM>(entry.data()));
            entry.resize(static_cast<size_t>(length));
            EXPECT_EQ(entry, "ボタン" + std::to_string(i + 1)) << id;
            texts.push_back(entry);
        }
    }
    for (const std::string& text : texts) {
        const char* end = text.c_str() + text.size();
        for (const char* p = text.c_str(); p < end;) {
            unsigned int c = 0;
            // ImTextCharFromUtf8 returns the number of bytes it used. A result of 0 would stall
            // the loop, so it is asserted to be positive before advancing.
            const int n = ImTextCharFromUtf8(&c, p, end);
            ASSERT_GT(n, 0) << text;
            EXPECT_TRUE(FontHas(static_cast<ImWchar>(c))) << text << " at byte " << (p - text.c_str());
            p += n;
        }
    }
}

// ---- What the window shows ---------------------------------------------------------------------

bool LooksLikeMenuBar(uint32_t p) {
    // A menu-bar pixel is light and nearly grey: every channel above 150 and neighbouring channels
    // within 30 of each other. The red 0xFF0000 fails because green and blue are 0.
    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r > 150 && g > 150 && b > 150 && std::abs(r - g) < 30 && std::abs(g - b) < 30;
}

void FillBackScreenRed() {
    SetDrawScreen(ScreenBack);
    DrawBox(0, 0, 640, 480, GetColor(255, 0, 0), 1);
    // The capture is requested before the flip that shows the red frame, and the pixels are read
    // back after it.
    PlatformCaptureWindow();
    ScreenFlip();
}

TEST_F(MenuTest, TheMenuBarIsDrawnAboveTheGameScreenInWindowModeOnly) {
    ChangeWindowMode(1);
    ShowMenuBar(1);
    EXPECT_EQ(PlatformMenuBarShown(), 1);
    FillBackScreenRed();
    const int bar = PlatformMenuBarHeight();
    ASSERT_GT(bar, 0);
    // The pixel near the top right lies on the bar, and the pixel just below the bar's height
    // shows the red game screen.
    EXPECT_TRUE(LooksLikeMenuBar(PlatformWindowPixel(PlatformCapturedWidth() - 5, 2)))
        << std::hex << PlatformWindowPixel(PlatformCapturedWidth() - 5, 2);
    EXPECT_EQ(PlatformWindowPixel(5, bar + 5), 0xFF0000u);

    // Full screen: no bar, the game screen starts at the top.
    ChangeWindowMode(0);
    EXPECT_EQ(PlatformMenuBarShown(), 0);
    FillBackScreenRed();
    EXPECT_FALSE(LooksLikeMenuBar(PlatformWindowPixel(PlatformCapturedWidth() / 2, 2)));

    // The F11 switch's hide and remove, then back: the bar comes again.
    ShowMenuBar(0);
    RemoveMenu();
    ChangeWindowMode(1);
    EXPECT_EQ(PlatformMenuBarShown(), 0);
    InstallMenu();
    ShowMenuBar(1);
    EXPECT_EQ(PlatformMenuBarShown(), 1);
    FillBackScreenRed();
    EXPECT_TRUE(LooksLikeMenuBar(PlatformWindowPixel(PlatformCapturedWidth() - 5, 2)));
}

// The bar kept as a picture between its changes shows the window as drawing it every frame does.
TEST_F(MenuTest, TheMenuBarKeptAsAPictureShowsTheSameWindow) {
    ChangeWindowMode(1);
    ShowMenuBar(1);
    auto window = [] {
        std::vector<uint32_t> px;
        for (int y = 0; y < PlatformCapturedHeight(); ++y)
            for (int x = 0; x < PlatformCapturedWidth(); ++x) px.push_back(PlatformWindowPixel(x, y));
        return px;
    };
    // With shortcuts off, every frame is drawn in full and captured as the reference. With them
    // on, three frames in a row must match it pixel for pixel.
    PlatformUseDrawShortcuts(0);
    FillBackScreenRed();
    const std::vector<uint32_t> plain = window();
    PlatformUseDrawShortcuts(1);
    for (int frame = 0; frame < 3; ++frame) {
        FillBackScreenRed();
        ASSERT_EQ(window(), plain) << "frame " << frame;
    }
    EXPECT_TRUE(LooksLikeMenuBar(PlatformWindowPixel(PlatformCapturedWidth() - 5, 2)));
}

// Keys typed into a focused dialog are the dialog's, not the game's.
TEST_F(MenuTest, KeysTypedIntoAFocusedDialogDoNotReachTheGame) {
    ChangeWindowMode(1);
    PlatformInjectKeys(0);
    // Pushes one SDL key event and processes messages right away, so the key is handled before the
    // check that follows.
    auto key = [](SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&e);
        ProcessMessage();
    };
    auto xDown = [] {
        char k[256];
        GetHitKeyStateAll(k);
        return k[RawKeyX] != 0;
    };
    MenuCommand(CommandJoypad);
    // The test flips twice so the newly opened dialog has taken the focus before any key is sent.
    ScreenFlip(); // the dialog comes up with the focus
    ScreenFlip();
    key(SDL_SCANCODE_X, true);
    EXPECT_FALSE(xDown());
    key(SDL_SCANCODE_X, false);
    // Esc in the joypad dialog is its Cancel, and the game does not see it.
    key(SDL_SCANCODE_ESCAPE, true);
    // The extra ProcessMessage lets the Cancel that Esc triggered take effect before visibility
    // and key state are checked.
    ProcessMessage();
    EXPECT_EQ(IsWindowVisible(JoypadDialog), 0);
    char k[256];
    GetHitKeyStateAll(k);
    EXPECT_EQ(k[RawKeyEscape], 0);
    key(SDL_SCANCODE_ESCAPE, false);

    // One flip after the dialog closes is enough for keys to reach the game again.
    ScreenFlip(); // no dialog any more: keys are the game's again
    key(SDL_SCANCODE_X, true);
    EXPECT_TRUE(xDown());
    key(SDL_SCANCODE_X, false);
    EXPECT_FALSE(xDown());
    // Injection is turned back on so later tests drive keys by injection again.
    PlatformInjectKeys(1);
}

} // namespace
