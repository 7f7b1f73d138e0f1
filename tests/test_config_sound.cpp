// "config_sound.txt", the volume arithmetic and the play helpers that honour the sound switches.
#include "data/boss_file.h"
#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/option_file.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "player/player.h"
#include "shell/runner_support.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A two-second square wave: long enough to still be playing when a test looks.
void WriteWav(const std::string& path) {
    // Rate * 2 = 16000 samples at 8000 a second last two seconds. The value flips between 200 and
    // 56 every 20 samples, a 40-sample period, or 200 Hz.
    WavShape wav{.Rate = 8000, .Bits = 8, .Samples = {}};
    for (uint32_t i = 0; i < wav.Rate * 2; ++i) wav.Samples.push_back(char((i / 20) % 2 ? 200 : 56));
    WriteFileBytes(path, WavBytes(wav));
}

void ResetSounds() {
    // The handle tables and options are globals that outlive a test, so they go back to -1 and the
    // defaults. The folders return to Kv/se and Kv/bgm, the ones in force before any folder line
    // is read.
    for (int& h : SeHandles) h = -1;
    for (int& h : BgmHandles) h = -1;
    SetOptionDefaults();
    std::snprintf(GameConfig.DirectoryOfSound, sizeof GameConfig.DirectoryOfSound, "Kv/se");
    std::snprintf(GameConfig.DirectoryOfBgm, sizeof GameConfig.DirectoryOfBgm, "Kv/bgm");
}

TEST(SoundTable, KeyWordsAndBaseVolumes) {
    EXPECT_STREQ(SeKeyWord(SeKettei), "kettei");
    EXPECT_STREQ(SeKeyWord(Se1up), "1up");
    EXPECT_STREQ(SeKeyWord(SePunch2), "punch2");
    EXPECT_STREQ(SeKeyWord(SeSchiesereihit), "schiesereihit");
    // The enum value is pinned, since the effect handles are indexed by SeId.
    EXPECT_EQ(int(SeSchiesereihit), 133);
    // BgmKey answers the bracketed key text as it is written in the sound file.
    EXPECT_STREQ(BgmKey(BgmGameOver), "[BGM GAMEOVER0]");
    struct Case {
        SeId id;
        int base;
    } cases[] = {
        {.id = SeKettei, .base = 15},      {.id = SeBoomerang, .base = 10}, {.id = SeDaimonji, .base = 100},
        {.id = SeBlizzard, .base = 100},   {.id = SeSpark, .base = 5},      {.id = SeGogogo, .base = 50},
        {.id = SeMizunohadou, .base = 30}, {.id = SeKeyhole, .base = 30},   {.id = SeSenpu, .base = 10},
        {.id = SeBeshot, .base = 15},      {.id = SeExplosion, .base = 15}, {.id = SeThuhouden, .base = 15}};
    // Each effect has a base volume of its own, the value EffectVolume scales.
    for (const Case& c : cases) EXPECT_EQ(SeBaseVolume(c.id), c.base) << SeKeyWord(c.id);
}

TEST(SoundTable, VolumeArithmetic) {
    struct EffectCase {
        int percent, base, volume;
    } effects[] = {{.percent = 50, .base = 15, .volume = 7}, {.percent = 100, .base = 100, .volume = 100},
                   {.percent = 10, .base = 15, .volume = 1}, {.percent = 10, .base = 5, .volume = 0},
                   {.percent = 0, .base = 100, .volume = 0}, {.percent = 29, .base = 100, .volume = 28},
                   {.percent = 50, .base = 5, .volume = 2}};
    // The effect volume is the option percentage of the base, truncated. 50% of 15 gives 7, 10% of
    // 5 gives 0, and 29% of 100 gives 28 rather than 29.
    for (const EffectCase& c : effects) {
        Options.VolumeSe = c.percent;
        EXPECT_EQ(EffectVolume(c.base), c.volume) << c.percent << "% of " << c.base;
    }
    struct MusicCase {
        int percent, volume;
    } music[] = {{.percent = 50, .volume = 127},
                 {.percent = 100, .volume = 255},
                 {.percent = 0, .volume = -1},
                 {.percent = 1, .volume = 1},
                 {.percent = 33, .volume = 83}};
    // Music volume reaches 255 at 100% and 127 at 50%. 0% answers -1 rather than 0, and 1% still
    // gives 1.
    for (const MusicCase& c : music) {
        Options.VolumeBgm = c.percent;
        EXPECT_EQ(MusicVolume(), c.volume) << c.percent;
    }
    Options.VolumeBgm = 50;
    // At 50% the scaled volume is half the given one, truncated: 255 gives 127.
    EXPECT_EQ(ScaledMusicVolume(200), 100);
    EXPECT_EQ(ScaledMusicVolume(255), 127);
    // Restores the options for later tests, since Options is global.
    SetOptionDefaults();
}

TEST(SoundTable, SwitchesAndFoldersApplyToTheLinesBelowThem) {
    ResetSounds();
    auto apply = [](const char* text) {
        // The parser takes a char buffer, so each literal is copied into one sized DataLineMax +
        // 1.
        char line[DataLineMax + 1];
        std::snprintf(line, sizeof line, "%s", text);
        ParseSoundConfigLine(line);
    };
    // A backslash in the folder is stored as a forward slash.
    apply("[DIRECTORY OF SOUND] = \"Snd\\fx\"\n");
    EXPECT_STREQ(GameConfig.DirectoryOfSound, "Snd/fx");
    // A value of 7 is stored as 1.
    apply("[USE SOUND EFFECT] = 7\n");
    EXPECT_EQ(Options.UseSoundEffect, 1);
    apply("[USE SOUND EFFECT] = 0\n");
    EXPECT_EQ(Options.UseSoundEffect, 0);
    apply("[USE BACKGROUND MUSIC] = 0\n");
    EXPECT_EQ(Options.UseBackgroundMusic, 0);
    ResetSounds();
}

class SoundFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureHeadlessPlatform();
        ASSERT_TRUE(Temp.Enter());
        // Kv/se serves the lines above the file's folder line. snd/fx and snd/music are where the
        // loaded folders end up.
        for (const char* d : {"Kv", "Kv/se", "snd", "snd/fx", "snd/music"}) mkdir(d, 0755);
        WriteWav("Kv/se/before_dir.wav");
        WriteWav("snd/fx/punch.wav");
        WriteWav("snd/fx/coin.wav");
        WriteWav("snd/fx/beshot.mp3"); // the loader goes by content, not by name
        WriteWav("snd/music/title.wav");
        WriteWav("snd/music/menu.wav");
        // The fixture sound file is copied into the temporary folder, and closing the stream
        // flushes it before LoadSounds reads it.
        std::ifstream in(ORV_FIXTURES "/config/config_sound.txt", std::ios::binary);
        std::ofstream out("config_sound.txt", std::ios::binary);
        out << in.rdbuf();
        out.close();
        ResetSounds();
        // Stage and boss records go back to their defaults before each test.
        SetStageDefaults();
        SetBossDefaults();
    }
    void TearDown() override {
        // Each wave lasts two seconds, so anything still playing is stopped before the handles are
        // cleared.
        StopAllMusicNow();
        for (int h : SeHandles)
            if (h != -1) StopSoundMem(h);
        ResetSounds();
    }
    TempFolder Temp{"sound"};
};

TEST_F(SoundFiles, LoadSoundsFollowsTheFileLineByLine) {
    LoadSounds();
    EXPECT_STREQ(GameConfig.DirectoryOfSound, "snd/fx");
    EXPECT_STREQ(GameConfig.DirectoryOfBgm, "snd/music");
    // Above the folder line: looked for in the folder in force then.
    EXPECT_NE(SeHandles[SeKettei], -1);
    EXPECT_NE(SeHandles[SePunch], -1);
    // "[SE punch2]" names a missing file and is its own key: punch keeps its sound.
    EXPECT_EQ(SeHandles[SePunch2], -1);
    EXPECT_NE(BgmHandles[BgmTitle], -1);
    EXPECT_EQ(BgmHandles[BgmGameOver], -1); // its file is missing
    // Below the switches turned off: skipped although the files are there.
    EXPECT_EQ(SeHandles[SeCoin], -1);
    EXPECT_EQ(BgmHandles[BgmMenu], -1);
    // The fixed two are tried whatever the switches say.
    EXPECT_NE(SeHandles[SeBeshot], -1);
    EXPECT_EQ(SeHandles[SeExplosion], -1);
    // The switches end at 0, as read from the file.
    EXPECT_EQ(Options.UseSoundEffect, 0);
    EXPECT_EQ(Options.UseBackgroundMusic, 0);
}

TEST_F(SoundFiles, MissingSoundFileKeepsTheDefaults) {
    std::remove("config_sound.txt");
    LoadSounds();
    EXPECT_STREQ(GameConfig.DirectoryOfSound, "Kv/se");
    EXPECT_EQ(Options.UseSoundEffect, 1);
    for (int id = 0; id < SeCount; ++id) EXPECT_EQ(SeHandles[id], -1) << SeKeyWord(SeId(id));
}

TEST_F(SoundFiles, PlayHelpersHonourTheirSwitch) {
    int effect = LoadSoundMem("snd/fx/punch.wav");
    int music = LoadSoundMem("snd/music/title.wav");
    ASSERT_NE(effect, -1);
    ASSERT_NE(music, -1);

    // With effects off, PlaySe answers -1 and the sound does not start.
    Options.UseSoundEffect = 0;
    EXPECT_EQ(PlaySe(effect, PlayBackground), -1);
    EXPECT_EQ(CheckSoundMem(effect), 0);
    // The music switch does not stand in the way of effects.
    Options.UseSoundEffect = 1;
    Options.UseBackgroundMusic = 0;
    EXPECT_EQ(PlaySe(effect, PlayBackground), 0);
    EXPECT_EQ(CheckSoundMem(effect), 1);
    EXPECT_EQ(PlayBgm(music, PlayLoop), -1);
    EXPECT_EQ(CheckSoundMem(music), 0);
    // StopSe also refuses while effects are off, answering -1 and leaving the sound playing.
    Options.UseSoundEffect = 0;
    EXPECT_EQ(StopSe(effect), -1);
    EXPECT_EQ(CheckSoundMem(effect), 1);
    Options.UseSoundEffect = 1;
    EXPECT_EQ(StopSe(effect), 0);
    EXPECT_EQ(CheckSoundMem(effect), 0);

    Options.UseBackgroundMusic = 1;
    EXPECT_EQ(PlayBgm(music, PlayLoop), 0);
    EXPECT_EQ(CheckSoundMem(music), 1);
    EXPECT_EQ(StopBgm(music), 0);
    EXPECT_EQ(CheckSoundMem(music), 0);
    DeleteSoundMem(effect);
    DeleteSoundMem(music);
}

TEST_F(SoundFiles, TurningMusicOffStopsWhatIsPlaying) {
    BgmHandles[BgmTitle] = LoadSoundMem("snd/music/title.wav");
    Stages[3].BackgroundMusic = LoadSoundMem("snd/music/menu.wav");
    ASSERT_NE(BgmHandles[BgmTitle], -1);
    ASSERT_NE(Stages[3].BackgroundMusic, -1);
    PlayBgm(BgmHandles[BgmTitle], PlayLoop);
    // The stage's music is started directly, not through PlayBgm, yet SetMusicSwitch(0) stops it
    // as well.
    PlaySoundMem(Stages[3].BackgroundMusic, PlayLoop);
    ASSERT_EQ(CheckSoundMem(BgmHandles[BgmTitle]), 1);
    SetMusicSwitch(0);
    EXPECT_EQ(Options.UseBackgroundMusic, 0);
    EXPECT_EQ(CheckSoundMem(BgmHandles[BgmTitle]), 0);
    EXPECT_EQ(CheckSoundMem(Stages[3].BackgroundMusic), 0);
    SetMusicSwitch(1);
    EXPECT_EQ(Options.UseBackgroundMusic, 1);
    // Stages is global, so the loaded sound is deleted and its slot set back to -1.
    DeleteSoundMem(Stages[3].BackgroundMusic);
    Stages[3].BackgroundMusic = -1;
}

TEST_F(SoundFiles, RestartSeIgnoresTheSwitch) {
    SeHandles[SeCoin] = LoadSoundMem("snd/fx/coin.wav");
    // Unlike PlaySe, RestartSe starts the effect with the effect switch off.
    Options.UseSoundEffect = 0;
    RestartSe(SeCoin);
    EXPECT_EQ(CheckSoundMem(SeHandles[SeCoin]), 1);
    StopSoundMem(SeHandles[SeCoin]);
}

// The sample game with a broken file as its jump effect: the game starts, the stage plays and the
// player jumps again and again, without a sound.
TEST(BrokenEffectFile, TheSampleGamePlaysOnWithASilentJump) {
    namespace fs = std::filesystem;
    const fs::path game = ORV_GAME_DIR;
    struct Case {
        const char* What;
        std::string Bytes;
    };
    const Case cases[] = {
        {"no channels", WavBytes({.Channels = 0, .Samples = std::string(4, '\0')})},
        {"one sample at 192 kHz", WavBytes({.Rate = 192000, .Samples = std::string(2, '\x10')})},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh temporary folder, entered before the links are made by relative
        // paths.
        TempFolder temp{"jump"};
        ASSERT_TRUE(temp.Enter());
        // The sample game's files by links, but for its effect folder, which holds the broken jump.
        for (const char* file : {"config.txt", "config_option.txt", "config_sound.txt"})
            fs::create_symlink(game / file, file);
        // Everything in Kv but se is linked as a whole. se is a real folder, so jump.wav alone can
        // be replaced.
        fs::create_directories("Kv/se");
        for (const fs::directory_entry& entry : fs::directory_iterator(game / "Kv")) {
            if (entry.path().filename() != "se")
                fs::create_directory_symlink(entry.path(), "Kv" / entry.path().filename());
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(game / "Kv/se")) {
            if (entry.path().filename() != "jump.wav")
                fs::create_symlink(entry.path(), "Kv/se" / entry.path().filename());
        }
        // The broken bytes take jump.wav's place, the only file in Kv/se that is not a link.
        WriteFileBytes("Kv/se/jump.wav", c.Bytes);

        StartGameIn(temp.Path());
        ASSERT_EQ(EnterStageDirectly(1, 0), 0) << c.What;
        ASSERT_EQ(RunFrames(80), 80) << c.What; // past the READY countdown
        ASSERT_EQ(GameState.Scene, SceneStage) << c.What;
        // Screen y grows downward, so a jump shows as a smaller Player.Y. Each of five jumps must
        // rise more than 32 pixels within 60 frames.
        const double ground = Player.Y;
        for (int jump = 0; jump < 5; ++jump) {
            PressKey(KeyZ);
            double top = Player.Y;
            for (int frame = 0; frame < 60; ++frame) {
                ASSERT_EQ(RunFrames(1), 1) << c.What;
                top = std::min(top, Player.Y);
                // The jump effect never reports playing, for either broken file.
                EXPECT_NE(CheckSoundMem(SeHandles[SeJump]), 1) << c.What;
            }
            EXPECT_LT(top, ground - 32) << c.What << ", jump " << jump;
        }
        EXPECT_EQ(GameState.Scene, SceneStage) << c.What;
        InitSoundMem(); // what the shut-down frees
    }
}

} // namespace
