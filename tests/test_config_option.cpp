// "config_option.txt": the keys, the two that act at once, and the rewrite the dialogs call.
#include "data/config_file.h"
#include "data/game_state.h"
#include "data/option_file.h"
#include "platform/text_codec.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Uses access with F_OK, which follows symbolic links, so a link whose target is gone counts as
// absent. The tests use it only to check that no leftover ".tmp" file or unwanted config file
// exists.
bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// Every test starts from the option defaults, with OptionRewriteFailAfter at -1 and a fresh
// temporary folder. Path names "config_option.txt" inside that folder, but SetUp does not create
// the file; each test writes it if it needs one.
class OptionFile : public ::testing::Test {
  protected:
    void SetUp() override {
        SetOptionDefaults();
        // -1 is the value every test starts and ends with. FailureMidWriteKeepsTheOldFile sets
        // another value to make the save stop partway, and TearDown puts -1 back so that setting
        // never reaches the next test.
        OptionRewriteFailAfter = -1;
        ASSERT_TRUE(Temp.Made());
        Path = Temp.File("config_option.txt");
    }
    // GRAPHIC MODE lines change the global ScreenWidth and ScreenHeight. Putting back 640x480 here
    // keeps the size one test sets from being seen by any other test.
    void TearDown() override {
        OptionRewriteFailAfter = -1;
        ScreenWidth = 640;
        ScreenHeight = 480;
    }
    // ParseOptionLine takes a writable char*, so the text is copied into a DataLineMax + 1 buffer
    // first. snprintf cuts longer text and always ends the copy with a terminator.
    static void Apply(const std::string& text) {
        char line[DataLineMax + 1];
        std::snprintf(line, sizeof line, "%s", text.c_str());
        ParseOptionLine(line);
    }
    TempFolder Temp{"option"};
    std::string Path;
};

// A button number n becomes the mask 16 << (n - 1): 1 gives 16, 3 gives 64 and 10 gives 8192,
// while 0 and 11 give 16 here. Volumes are held to 0..100, and a value past the int range is still
// held to 100. Any nonzero music flag is stored as 1. The screen size is checked as width * 10000
// + height, so 5120352 means 512x352. A line with a leading space is not matched, which leaves
// VolumeSe at its default of 50.
TEST_F(OptionFile, KeysAndTheirRules) {
    struct Case {
        const char* line;
        std::function<int()> field;
        int expected;
    } cases[] = {
        {.line = "[SCREEN MODE] = 2\n", .field = [] { return Options.ScreenMode; }, .expected = 2},
        {.line = "[JOYPAD X KEY] = 3\n", .field = [] { return Options.PadButton[1]; }, .expected = 64},
        {.line = "[JOYPAD X KEY] = 0\n", .field = [] { return Options.PadButton[1]; }, .expected = 16},
        {.line = "[JOYPAD X KEY] = 11\n", .field = [] { return Options.PadButton[1]; }, .expected = 16},
        {.line = "[JOYPAD T KEY] = 10\n", .field = [] { return Options.PadButton[4]; }, .expected = 8192},
        {.line = "[JOYPAD Z KEY] = 2\n", .field = [] { return Options.PadButton[0]; }, .expected = 32},
        {.line = "[JOYPAD C KEY] = 1\n", .field = [] { return Options.PadButton[2]; }, .expected = 16},
        {.line = "[VOLUME BGM] = 150\n", .field = [] { return Options.VolumeBgm; }, .expected = 100},
        {.line = "[VOLUME BGM] = -4\n", .field = [] { return Options.VolumeBgm; }, .expected = 0},
        {.line = "[VOLUME SE] = 80 // loud\n", .field = [] { return Options.VolumeSe; }, .expected = 80},
        {.line = "[VOLUME SE] = 99999999999\n", .field = [] { return Options.VolumeSe; }, .expected = 100},
        {.line = "[USE BACKGROUND MUSIC] = 3\n",
         .field = [] { return Options.UseBackgroundMusic; },
         .expected = 1},
        {.line = "[USE BACKGROUND MUSIC] = 0\n",
         .field = [] { return Options.UseBackgroundMusic; },
         .expected = 0},
        {.line = "[DISPLAY FPS] = 0\n", .field = [] { return Options.DisplayFps; }, .expected = 0},
        {.line = "[GRAPHIC MODE] = 1\n",
         .field = [] { return ScreenWidth * 10000 + ScreenHeight; },
         .expected = 5120352},
        {.line = "[GRAPHIC MODE] = 2\n",
         .field = [] { return ScreenWidth * 10000 + ScreenHeight; },
         .expected = 10240768},
        {.line = "[GRAPHIC MODE] = 7\n",
         .field = [] { return ScreenWidth * 10000 + ScreenHeight; },
         .expected = 6400480},
        {.line = " [VOLUME SE] = 10\n", .field = [] { return Options.VolumeSe; }, .expected = 50},
    };
    // Defaults are reset before each case so that no expected value depends on an earlier case.
    // The leading-space case in particular expects the untouched default.
    for (const Case& c : cases) {
        SetOptionDefaults();
        Apply(c.line);
        EXPECT_EQ(c.field(), c.expected) << c.line;
    }
}

TEST_F(OptionFile, FixtureReadInFileOrder) {
    // The fixture has two VOLUME SE lines and a " [VOLUME BGM] = 20" line with a leading space.
    // That line is skipped, so VolumeBgm keeps the 100 from the earlier line. The pad masks follow
    // from the file's numbers 1 to 5: 16, 32, 64, 128 and 256.
    ASSERT_EQ(ReadConfigFile(ORV_FIXTURES "/config/config_option.txt", 2), 0);
    EXPECT_EQ(Options.ScreenMode, 0);
    EXPECT_EQ(Options.PadButton[0], 16);
    EXPECT_EQ(Options.PadButton[1], 32);
    EXPECT_EQ(Options.PadButton[2], 64);
    EXPECT_EQ(Options.PadButton[3], 128);
    EXPECT_EQ(Options.PadButton[4], 256);
    EXPECT_EQ(Options.VolumeSe, 70); // the last line of a key wins
    EXPECT_EQ(Options.VolumeBgm, 100);
    EXPECT_EQ(Options.UseBackgroundMusic, 1);
    EXPECT_EQ(Options.DisplayFps, 1);
}

// For every button 1 to 10, turning the number into a mask and back gives the number itself. A
// mask of two bits (48 = 16 + 32) or a bit past button 10 (16384) gives 0.
TEST_F(OptionFile, ButtonNumbersBothWays) {
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(PadMaskToButton(PadButtonToMask(n)), n);
    EXPECT_EQ(PadMaskToButton(64), 3);
    EXPECT_EQ(PadMaskToButton(48), 0);
    EXPECT_EQ(PadMaskToButton(16384), 0);
}

// Only lines that begin with a known key are rewritten, with the current value and the file's own
// CRLF ending. Both VOLUME SE lines become 50, and X becomes 6 because 512 is 16 << 5. The GRAPHIC
// MODE line, the comments, the unknown key and the indented line are copied byte for byte. The
// last comment line stays without a line feed.
TEST_F(OptionFile, RewriteUpdatesKnownKeysAndKeepsEveryOtherByte) {
    std::string original = ReadFileBytes(ORV_FIXTURES "/config/config_option.txt");
    WriteFileBytes(Path, original);
    ReadConfigFile(Path.c_str(), 2);
    Options.VolumeSe = 50;
    Options.PadButton[1] = 512; // button 6
    Options.ScreenMode = 1;
    Options.DisplayFps = 0;
    ASSERT_EQ(SaveOptionFile(Path.c_str()), 0);

    // The file is stored in Shift-JIS, so the expected comment lines are converted from the UTF-8
    // literals in this source.
    auto sj = [](const char* utf8) { return Utf8ToSjis(utf8); };
    std::string expected = sj("// プレイヤーの設定") + "\r\n" +
                           "[SCREEN MODE] = 1\r\n"
                           "[GRAPHIC MODE] = 0   // 0: 640x480\r\n"
                           "\r\n"
                           "[JOYPAD Z KEY] = 1\r\n"
                           "[JOYPAD X KEY] = 6\r\n"
                           "[JOYPAD C KEY] = 3\r\n"
                           "[JOYPAD S KEY] = 4\r\n"
                           "[JOYPAD T KEY] = 5\r\n" +
                           sj("// 音量") + "\r\n" +
                           "[VOLUME SE] = 50\r\n"
                           "[VOLUME BGM] = 100\r\n"
                           " [VOLUME BGM] = 20\r\n"
                           "[UNKNOWN OPTION] = 3\r\n"
                           "[USE BACKGROUND MUSIC] = 1\r\n"
                           "[DISPLAY FPS] = 0\r\n"
                           "[VOLUME SE] = 50\r\n" +
                           sj("// 最後の行には改行がない");
    EXPECT_EQ(ReadFileBytes(Path), expected);
    // A successful save leaves no temporary file beside the config file.
    EXPECT_FALSE(Exists(Path + ".tmp"));
}

// A rewritten known key on the last line gets a line feed even though the original line had none.
// In the previous test, a comment line kept its missing line feed.
TEST_F(OptionFile, KnownLastLineWithoutLineFeedGetsOne) {
    WriteFileBytes(Path, "[VOLUME BGM] = 10\n[DISPLAY FPS] = 1");
    Options.DisplayFps = 1;
    Options.VolumeBgm = 30;
    ASSERT_EQ(SaveOptionFile(Path.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(Path), "[VOLUME BGM] = 30\n[DISPLAY FPS] = 1\n");
}

// The save only rewrites a file that already exists. With no file it answers -1 and creates
// neither the file nor its temporary file.
TEST_F(OptionFile, MissingFileIsNotCreated) {
    EXPECT_EQ(SaveOptionFile(Path.c_str()), -1);
    EXPECT_FALSE(Exists(Path));
    EXPECT_FALSE(Exists(Path + ".tmp"));
}

TEST_F(OptionFile, FailureMidWriteKeepsTheOldFile) {
    std::string original = ReadFileBytes(ORV_FIXTURES "/config/config_option.txt");
    WriteFileBytes(Path, original);
    Options.VolumeSe = 5;
    // Setting this to 3 makes the save fail before it finishes. The test then checks that the
    // original bytes are untouched and no temporary file remains.
    OptionRewriteFailAfter = 3;
    EXPECT_EQ(SaveOptionFile(Path.c_str()), -1);
    EXPECT_EQ(ReadFileBytes(Path), original);
    EXPECT_FALSE(Exists(Path + ".tmp"));
}

// A save killed between writing its temporary file and the rename leaves that file behind; the
// next save makes it afresh, and never writes through a link left under its name.
TEST_F(OptionFile, AStrayTemporaryFileIsReplacedByTheNextSave) {
    WriteFileBytes(Path, "[VOLUME BGM] = 10\n[DISPLAY FPS] = 1\n");
    Options.VolumeBgm = 30;
    Options.DisplayFps = 1;
    const std::string elsewhere = Temp.File("elsewhere.txt");
    WriteFileBytes(elsewhere, "someone else's file");
    struct Stray {
        const char* What;
        std::function<void()> Leave;
    };
    // The part-written file is longer than the new content, so any leftover tail would show in the
    // result. The link points at a file whose content must stay as it is.
    const Stray strays[] = {
        {.What = "a part-written file",
         .Leave =
             [&] { WriteFileBytes(Path + ".tmp", "[VOLUME BGM] = 9999 a much longer half-written line\n"); }},
        {.What = "a link",
         .Leave = [&] { ASSERT_EQ(symlink(elsewhere.c_str(), (Path + ".tmp").c_str()), 0); }},
    };
    // The second stray is left after the first save has already written 30. The expected bytes are
    // still the same because the values have not changed.
    for (const Stray& stray : strays) {
        stray.Leave();
        ASSERT_EQ(SaveOptionFile(Path.c_str()), 0) << stray.What;
        EXPECT_EQ(ReadFileBytes(Path), "[VOLUME BGM] = 30\n[DISPLAY FPS] = 1\n") << stray.What;
        EXPECT_FALSE(Exists(Path + ".tmp")) << stray.What;
        EXPECT_EQ(ReadFileBytes(elsewhere), "someone else's file") << stray.What;
    }
}

// The rewrite replaces the file by a new one; the player's own arrangements of it survive that.
TEST_F(OptionFile, RewriteKeepsTheLinkAndTheMode) {
    const std::string target = Temp.File("kept_elsewhere.txt");
    struct Case {
        const char* What;
        bool Linked;
        mode_t Mode;
    };
    const Case cases[] = {
        {.What = "a private file", .Linked = false, .Mode = 0600},
        {.What = "a link to a private file", .Linked = true, .Mode = 0600},
        {.What = "a link to a shared file", .Linked = true, .Mode = 0664},
    };
    // Path is removed at the start of each case so that a link from the previous case is not
    // reused. In the linked cases the content and mode go on the target, and Path becomes a link
    // to it.
    for (const Case& c : cases) {
        std::remove(Path.c_str());
        const std::string& file = c.Linked ? target : Path;
        WriteFileBytes(file, "[VOLUME BGM] = 10\n");
        ASSERT_EQ(chmod(file.c_str(), c.Mode), 0) << c.What;
        if (c.Linked) {
            ASSERT_EQ(symlink(target.c_str(), Path.c_str()), 0) << c.What;
        }
        Options.VolumeBgm = 30;
        ASSERT_EQ(SaveOptionFile(Path.c_str()), 0) << c.What;

        struct stat st {};
        // lstat looks at Path itself, to check that a link is still a link. The stat call below
        // follows it to the file that holds the content, to check that the mode was kept.
        ASSERT_EQ(lstat(Path.c_str(), &st), 0) << c.What;
        EXPECT_EQ(S_ISLNK(st.st_mode), c.Linked) << c.What;
        EXPECT_EQ(ReadFileBytes(file), "[VOLUME BGM] = 30\n") << c.What;
        ASSERT_EQ(stat(file.c_str(), &st), 0) << c.What;
        EXPECT_EQ(st.st_mode & 07777, c.Mode) << c.What;
        EXPECT_FALSE(Exists(file + ".tmp")) << c.What;
    }
}

// Root may write any file, so where modes matter the save runs as a user who is not root: in a
// child process that gives root up, when the test runs as root. Answers what the save answered.
constexpr uid_t Nobody = 65534;
// Without root, the save runs directly. As root, the child drops its extra groups, then the group,
// then the user, so that the setgid call still runs with root rights. The child exits with the
// answer + 1, so -1 becomes 0 and 0 becomes 1. A failed drop exits with 99, which comes back as
// 98. A failed fork, wait or abnormal child end answers 99.
int SaveAsPlayer(const std::string& path) {
    if (geteuid() != 0) return SaveOptionFile(path.c_str());
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(Nobody) == 0 && setuid(Nobody) == 0;
        // _exit ends the child without running exit handlers or flushing stdio buffers copied from
        // the parent, so the test process's output is not doubled.
        _exit(dropped ? SaveOptionFile(path.c_str()) + 1 : 99);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 99;
    return WEXITSTATUS(status) - 1;
}

// A file the player made read-only keeps its content; a folder closed to new files still lets
// the settings be kept, in the file itself.
TEST_F(OptionFile, RewriteRespectsTheModesOfFileAndFolder) {
    const bool root = geteuid() == 0;
    // As root, the temporary folder is opened to everyone so that the child running as Nobody can
    // reach the case folders inside it.
    if (root) {
        ASSERT_EQ(chmod(Temp.Path().c_str(), 0755), 0);
    }
    struct Case {
        const char* What;
        mode_t FileMode;
        mode_t FolderMode;
        int Answer;
        bool Rewritten;
    };
    // A read-only file answers -1 even when its folder allows new files. A writable file in a
    // read-only folder is still rewritten, and its mode is kept in every case.
    const Case cases[] = {
        {"a file and folder the player may write", 0644, 0755, 0, true},
        {"a read-only file", 0444, 0755, -1, false},
        {"a read-only file in a read-only folder", 0444, 0555, -1, false},
        {"a file the player may write in a read-only folder", 0644, 0555, 0, true},
    };
    const std::string before = "// mine\n[VOLUME BGM] = 10\n[GRAPHIC MODE] = 2\n[VOLUME SE] = 90 // loud\n";
    // The known keys get their new values and lose their trailing comments. The comment line and
    // GRAPHIC MODE line are kept exactly.
    const std::string after = "// mine\n[VOLUME BGM] = 30\n[GRAPHIC MODE] = 2\n[VOLUME SE] = 40\n";
    int n = 0;
    for (const Case& c : cases) {
        const std::string folder = Temp.File("case" + std::to_string(n++));
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0) << c.What;
        const std::string file = folder + "/config_option.txt";
        WriteFileBytes(file, before);
        // Giving the folder and file to Nobody lets their modes, not ownership by root, decide
        // what the child may do.
        if (root) {
            ASSERT_EQ(chown(folder.c_str(), Nobody, Nobody), 0) << c.What;
            ASSERT_EQ(chown(file.c_str(), Nobody, Nobody), 0) << c.What;
        }
        ASSERT_EQ(chmod(file.c_str(), c.FileMode), 0) << c.What;
        ASSERT_EQ(chmod(folder.c_str(), c.FolderMode), 0) << c.What;
        Options.VolumeBgm = 30;
        Options.VolumeSe = 40;
        EXPECT_EQ(SaveAsPlayer(file), c.Answer) << c.What;
        EXPECT_EQ(ReadFileBytes(file), c.Rewritten ? after : before) << c.What;
        EXPECT_FALSE(Exists(file + ".tmp")) << c.What;
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0) << c.What;
        EXPECT_EQ(st.st_mode & 07777, c.FileMode) << c.What;
        chmod(folder.c_str(), 0755); // so that the folder can be removed
    }
}

// The file holds 400 comment lines and a 300-character line before the one known key. All of it
// must be copied unchanged, including the over-long line, which must be neither split nor cut.
TEST_F(OptionFile, LongFilesAreKeptWhole) {
    std::string text;
    for (int i = 0; i < 400; ++i) text += "// line " + std::to_string(i) + "\r\n";
    text += std::string(300, 'c') + "\r\n"; // one line longer than a read
    text += "[VOLUME BGM] = 1\r\n";
    WriteFileBytes(Path, text);
    Options.VolumeBgm = 42;
    ASSERT_EQ(SaveOptionFile(Path.c_str()), 0);
    // The expected text is the original with only its final line replaced, using the new value 42
    // and the original CRLF ending.
    std::string expected =
        text.substr(0, text.size() - std::string("[VOLUME BGM] = 1\r\n").size()) + "[VOLUME BGM] = 42\r\n";
    EXPECT_EQ(ReadFileBytes(Path), expected);
}

// FormatOptionLine writes a known key line with the current value and answers 1. For GRAPHIC MODE
// or a comment it writes nothing and answers 0. Apply clamps 150 to 100, and the mask 64 is
// written back as button 3.
TEST_F(OptionFile, FormatOptionLineWritesOnlyKnownKeys) {
    Options.VolumeBgm = 100;
    Apply("[VOLUME BGM] = 150\n");
    char* buffer = nullptr;
    size_t size = 0;
    // open_memstream collects the output in memory. buffer and size are only up to date after
    // fclose, and the buffer must then be freed.
    FILE* out = open_memstream(&buffer, &size);
    EXPECT_EQ(FormatOptionLine("[VOLUME BGM] = 3 // old\n", out), 1);
    EXPECT_EQ(FormatOptionLine("[GRAPHIC MODE] = 1\n", out), 0);
    EXPECT_EQ(FormatOptionLine("// [VOLUME BGM]\n", out), 0);
    Options.PadButton[1] = 64;
    EXPECT_EQ(FormatOptionLine("[JOYPAD X KEY] = 1\n", out), 1);
    std::fclose(out);
    EXPECT_EQ(std::string(buffer, size), "[VOLUME BGM] = 100\n[JOYPAD X KEY] = 3\n");
    std::free(buffer);
}

} // namespace
