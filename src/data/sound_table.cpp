/*
 * Loads the sound effects and the fixed music tracks into handle tables and keeps their volumes
 * and playback in line with the player's switches and percentages. Lines of "config_sound.txt" go
 * through ParseSoundConfigLine: folder and switch keys fill GameConfig and Options, and "[SE ...]"
 * or "[BGM ...]" lines load a file into SeHandles or BgmHandles. Folder and switch lines must come
 * before the sound lines, because a sound is loaded only when its line is read. ApplySoundVolumes
 * scales every loaded handle, including the stages' and bosses' music. The play and stop helpers
 * either honour the switches or go straight to the platform.
 */
#include "data/sound_table.h"

#include "data/boss_file.h"
#include "data/config_file.h"
#include "data/data_reader.h"
#include "data/game_state.h"
#include "data/option_file.h"
#include "data/stage_file.h"
#include "platform/platform.h"
#include "platform/text_codec.h"

#include <cstdio>
#include <cstring>
#include <string>

// Indexed by SeId; the last two entries, SeBeshot and SeExplosion, are filled by LoadSounds and
// never by a file key.
int SeHandles[SeCount];
int BgmHandles[BgmCount];

namespace {
// Every handle starts as no sound.
const bool HandlesStartEmpty = [] {
    // Runs during static initialisation, so every handle reads as -1 rather than the zero of a
    // plain global before anything is loaded.
    for (int& h : SeHandles) h = -1;
    for (int& h : BgmHandles) h = -1;
    return true;
}();
} // namespace

namespace {

// Index matches SeId. Only the first SeBeshot words become "[SE word]" keys; "beshot" and
// "explosion" are only answered by SeKeyWord.
constexpr const char* SeWords[SeCount] = {
    "kettei",
    "cursor",
    "coin",
    "flag",
    "star",
    "getitem",
    "1up",
    "jump",
    "stamp",
    "damaged",
    "killed",
    "water",
    "blockattack",
    "tail",
    "tailhit",
    "fireball1",
    "fireball1hit",
    "fireball2",
    "fireball2hit",
    "dangun",
    "dangunhit",
    "shooter",
    "shooterhit",
    "boomerang",
    "boomeranghit",
    "bakugeki",
    "bakugekiex",
    "grenade",
    "airmzbaku",
    "dokukinoko",
    "shitatsuki",
    "sword",
    "swordhit",
    "hireattack",
    "hireattackhit",
    "gameover",
    "alarm",
    "unlock",
    "intogate",
    "intodoor",
    "warp",
    "sengrenade",
    "daimonji",
    "blizzard",
    "freeze",
    "kaminari",
    "thuspark",
    "thuhouden",
    "denjiha",
    "spark",
    "dengeki",
    "lugergun",
    "flame",
    "balken",
    "bosscry",
    "marmizudeppou",
    "mizmizudeppou",
    "hinoko",
    "suncutter",
    "suncutterhit",
    "katakata",
    "gogogo",
    "medamahou",
    "sumi",
    "tornado",
    "aeroblast",
    "electricbar",
    "switch",
    "dossun",
    "taiatari",
    "thukanden",
    "spbkanden",
    "elbkanden",
    "senpu",
    "suihou",
    "dangunnohit",
    "fireblast",
    "fireblasthit",
    "icewave",
    "icewavehit",
    "icewavefreeze",
    "icewavekicked",
    "raidenhacharge",
    "raidenhaspark",
    "raidenhahit",
    "quaketackle",
    "quaketacklehit",
    "quaketacklecrash",
    "dunkelervollermond",
    "dvmhit",
    "rappetal",
    "tsukicked",
    "tsuhit",
    "khubunretsu",
    "senpuhit",
    "skusword",
    "wighhinotama",
    "hone",
    "redcoin",
    "bluecoin",
    "hollowstar",
    "herjishin",
    "evishadowball",
    "ghubunretsu",
    "1outkinoko",
    "ravoltu",
    "schieserei",
    "chindangun",
    "chindangunhit",
    "amkpierce",
    "lckpierce",
    "punch",
    "kick",
    "punchkickhit",
    "uppercut",
    "uppercuthit",
    "brake",
    "punch2",
    "punch2hit",
    "kickhit",
    "sekigunhou",
    "sekigunhousuper",
    "sekigunhoucharge",
    "sekigunhouhit",
    "helmet",
    "drill",
    "hifuki",
    "keyhole",
    "nadelneifersucht",
    "nadelnhit",
    "funka",
    "mizunohadou",
    "senpushot",
    "schiesereihit",
    "beshot",
    "explosion",
};

// Index matches BgmId; "[BGM GAMEOVER0]" is the key of BgmGameOver.
constexpr const char* BgmKeys[BgmCount] = {
    "[BGM STAGECLEAR]", "[BGM VSBOSS]", "[BGM MISSIONGATE]", "[BGM MUTEKI]",    "[BGM GAMECLEAR]",
    "[BGM TITLE]",      "[BGM MENU]",   "[BGM CHARSELECT]",  "[BGM GAMEOVER0]",
};

// SeBaseVolume searches these pairs in order and takes the first match.
struct SeBase {
    SeId Id;
    int Volume;
};
// Every effect not named here has 15.
constexpr SeBase SeBases[] = {
    {SeBoomerang, 10},
    {SeUnlock, 30},
    {SeIntogate, 30},
    {SeIntodoor, 30},
    {SeDaimonji, 100},
    {SeBlizzard, 100},
    {SeKaminari, 30},
    {SeSpark, 5},
    {SeDengeki, 30},
    {SeBalken, 30},
    {SeGogogo, 50},
    {SeTornado, 50},
    {SeAeroblast, 50},
    {SeElectricbar, 30},
    {SeSwitch, 30},
    {SeThukanden, 30},
    {SeSpbkanden, 30},
    {SeElbkanden, 30},
    {SeSenpu, 10},
    {SeRaidenhaspark, 30},
    {SeDunkelervollermond, 30},
    {SeKhubunretsu, 30},
    {SeWighhinotama, 30},
    {SeHollowstar, 30},
    {SeGhubunretsu, 30},
    {SeSekigunhousuper, 30},
    {SeKeyhole, 30},
    {SeMizunohadou, 30},
};

// A sound named in a file: its folder, "/", and the name (at most 127 Shift-JIS bytes).
int LoadKeyedSound(const char* folder, const char* line, int* handle) {
    std::string name;
    // A line without a quoted value leaves the handle and its old sound as they were.
    if (ReadRawStringValue(line, &name) == 0) return 0;
    // The name is cut to 127 Shift-JIS bytes before conversion, so folder "se" and name "jump.wav"
    // give "se/jump.wav".
    std::string path = std::string(folder) + "/" + DataPathToUtf8(SjisTruncate(name, 127));
    if (*handle >= 0) DeleteSoundMem(*handle); // the same key twice: the later file wins
    *handle = LoadSoundMem(path.c_str(), 3, -1);
    return 1;
}

void ReadSwitch(const char* line, int32_t* field) {
    int v;
    // Any nonzero number turns the switch on ("2" stores 1); a line without a number leaves the
    // field alone.
    if (ReadIntValue(line, &v)) *field = v != 0;
}

void ReadFolder(const char* line, char* field, size_t size) {
    if (ReadStringValue(line, field, size, 128) == 0) return;
    // Backslashes become slashes, so "sound\se" is stored as "sound/se"; a failed read leaves the
    // old folder.
    for (char* c = field; *c != '\0'; ++c)
        if (*c == '\\') *c = '/';
}

} // namespace

const char* SeKeyWord(SeId id) {
    // An id outside the table gives "" instead of reading past it.
    return (id >= 0 && id < SeCount) ? SeWords[id] : "";
}

const char* BgmKey(BgmId id) {
    return (id >= 0 && id < BgmCount) ? BgmKeys[id] : "";
}

int SeBaseVolume(SeId id) {
    // For example, SeSpark gives 5, while SeJump is not listed and falls through to 15.
    for (const SeBase& b : SeBases)
        if (b.Id == id) return b.Volume;
    // Thuhouden was never given a volume of its own; it takes the common base like the rest.
    return 15;
}

int LoadSe(const char* name) {
    std::string path = std::string(GameConfig.DirectoryOfSound) + "/" + name;
    return LoadSoundMem(path.c_str(), 3, -1);
}

int LoadBgm(const char* name) {
    std::string path = std::string(GameConfig.DirectoryOfBgm) + "/" + name;
    return LoadSoundMem(path.c_str(), 3, -1);
}

int LoadSeKey(const char* key, int* handle, const char* line) {
    if (!MatchKey(line, key)) return 0;
    LoadKeyedSound(GameConfig.DirectoryOfSound, line, handle);
    return 1;
}

int LoadBgmKey(const char* key, int* handle, const char* line) {
    if (!MatchKey(line, key)) return 0;
    LoadKeyedSound(GameConfig.DirectoryOfBgm, line, handle);
    return 1;
}

int ParseSoundConfigLine(char* line) {
    if (MatchKey(line, "[DIRECTORY OF SOUND]"))
        ReadFolder(line, GameConfig.DirectoryOfSound, sizeof GameConfig.DirectoryOfSound);
    if (MatchKey(line, "[DIRECTORY OF BGM]"))
        ReadFolder(line, GameConfig.DirectoryOfBgm, sizeof GameConfig.DirectoryOfBgm);
    if (MatchKey(line, "[USE BACKGROUND MUSIC]")) ReadSwitch(line, &Options.UseBackgroundMusic);
    if (MatchKey(line, "[USE SOUND EFFECT]")) ReadSwitch(line, &Options.UseSoundEffect);
    // A music line is loaded only if the switch was already 1 when the line is read; the first key
    // that matches ends the search.
    if (Options.UseBackgroundMusic == 1)
        for (int b = 0; b < BgmCount; ++b)
            if (LoadBgmKey(BgmKeys[b], &BgmHandles[b], line)) break;
    // The prefix test spares building every effect key for lines that cannot match.
    if (Options.UseSoundEffect == 1 && std::strncmp(line, "[SE ", 4) == 0) {
        // The loop stops before SeBeshot, so the file cannot replace the two fixed effects.
        for (int id = 0; id < SeBeshot; ++id) {
            char key[40];
            std::snprintf(key, sizeof key, "[SE %s]", SeWords[id]);
            if (LoadSeKey(key, &SeHandles[id], line)) break;
        }
    }
    return 0;
}

void LoadSounds() {
    ReadConfigFile("config_sound.txt", 1);
    SeHandles[SeBeshot] = LoadSe("beshot.mp3");
    SeHandles[SeExplosion] = LoadSe("explosion.mp3");
    // Runs after loading so that the new handles are scaled before anything plays.
    ApplySoundVolumes();
}

int EffectVolume(int base) {
    // VolumeSe 50 with base 30 gives 15.
    return int(Options.VolumeSe / 100.0 * base);
}

int MusicVolume() {
    // VolumeBgm 100 gives 255, 50 gives 127, and 0 gives -1.
    return int(Options.VolumeBgm / 100.0 * 256) - 1;
}

int ScaledMusicVolume(int base) {
    // Base 200 at VolumeBgm 50 gives 100.
    return int(base * Options.VolumeBgm / 100.0);
}

void ApplySoundVolumes() {
    if (Options.UseSoundEffect == 1) {
        // SeCount takes in the two fixed effects as well.
        for (int id = 0; id < SeCount; ++id)
            if (SeHandles[id] != -1)
                ChangeVolumeSoundMem(EffectVolume(SeBaseVolume(SeId(id))), SeHandles[id]);
    }
    if (Options.UseBackgroundMusic == 1) {
        for (int h : BgmHandles)
            if (h != -1) ChangeVolumeSoundMem(MusicVolume(), h);
        // The stages' and bosses' own music follows the percentage whatever screen is up, so a
        // change made on a menu screen is heard once the stage or the fight begins.
        for (int n = 1; n <= StageCount; ++n) {
            // Starts at 1 because record 0 is never a stage.
            const StageInfo& s = Stages[n];
            if (s.BackgroundMusic != -1)
                ChangeVolumeSoundMem(ScaledMusicVolume(s.BackgroundMusicVolume), s.BackgroundMusic);
            if (s.BgmIntro != -1) ChangeVolumeSoundMem(MusicVolume(), s.BgmIntro);
        }
        for (const BossInfo& b : Bosses)
            if (b.BGM != -1) ChangeVolumeSoundMem(MusicVolume(), b.BGM);
    }
}

int StopBgm(int handle) {
    // With the switch off the platform is not called and -1 comes back.
    return Options.UseBackgroundMusic != 0 ? StopSoundMem(handle) : -1;
}

int PlayBgm(int handle, int playType) {
    return Options.UseBackgroundMusic != 0 ? PlaySoundMem(handle, playType, 1) : -1;
}

int StopSe(int handle) {
    return Options.UseSoundEffect != 0 ? StopSoundMem(handle) : -1;
}

int PlaySe(int handle, int playType) {
    return Options.UseSoundEffect != 0 ? PlaySoundMem(handle, playType, 1) : -1;
}

void RestartSe(SeId id) {
    if (id < 0 || id >= SeCount) return;
    // Not gated by the effect switch; with a handle of -1 both calls do nothing.
    StopSoundMem(SeHandles[id]);
    PlaySoundMem(SeHandles[id], PlayBackground, 1);
}

void PlaySeIfQuiet(SeId id) {
    if (id < 0 || id >= SeCount) return;
    // Only an effect not currently playing is started, so a repeat during playback extends
    // nothing.
    if (CheckSoundMem(SeHandles[id]) != 1) PlaySoundMem(SeHandles[id], PlayBackground, 1);
}

void StopAllMusicNow() {
    // The spark and game-over effects are stopped here along with the music tracks.
    StopSoundMem(SeHandles[SeSpark]);
    StopSoundMem(SeHandles[SeGameover]);
    for (int h : BgmHandles) StopSoundMem(h);
    for (int n = 1; n <= StageCount; ++n) {
        StopSoundMem(Stages[n].BackgroundMusic);
        StopSoundMem(Stages[n].BgmIntro);
    }
    for (const BossInfo& b : Bosses) StopSoundMem(b.BGM);
}

void SetMusicSwitch(int on) {
    // Off: stop first, while nothing stands in the way, then close the switch.
    if (on == 0) StopAllMusicNow();
    // Stored as 0 or 1, so the "== 1" tests elsewhere work: SetMusicSwitch(5) stores 1.
    Options.UseBackgroundMusic = on != 0;
}

int StopStageMusic() {
    // The stage comes from GameState.StageNo; a number out of range gives record 0.
    const int music = CurrentStageInfo().BackgroundMusic;
    if (music != -1) StopBgm(music);
    StopBgm(BgmHandles[BgmMuteki]);
    StopBgm(BgmHandles[BgmVsBoss]);
    StopBgm(BgmHandles[BgmMissionGate]);
    for (const BossInfo& b : Bosses) StopBgm(b.BGM);
    // The spark effect is stopped straight on the platform, whatever the effect switch says.
    StopSoundMem(SeHandles[SeSpark]);
    return 0;
}
