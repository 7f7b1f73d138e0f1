// Sound effects and the fixed music tracks: the handle tables, "config_sound.txt", the volumes and
// the play helpers that honour the player's sound switches.
#pragma once

// Effects in the order of their keys in "config_sound.txt" ("[SE kettei]" is SeKettei), then the
// two effects with fixed file names.
enum SeId : int {
    SeKettei,
    SeCursor,
    SeCoin,
    SeFlag,
    SeStar,
    SeGetitem,
    Se1up,
    SeJump,
    SeStamp,
    SeDamaged,
    SeKilled,
    SeWater,
    SeBlockattack,
    SeTail,
    SeTailhit,
    SeFireball1,
    SeFireball1hit,
    SeFireball2,
    SeFireball2hit,
    SeDangun,
    SeDangunhit,
    SeShooter,
    SeShooterhit,
    SeBoomerang,
    SeBoomeranghit,
    SeBakugeki,
    SeBakugekiex,
    SeGrenade,
    SeAirmzbaku,
    SeDokukinoko,
    SeShitatsuki,
    SeSword,
    SeSwordhit,
    SeHireattack,
    SeHireattackhit,
    SeGameover,
    SeAlarm,
    SeUnlock,
    SeIntogate,
    SeIntodoor,
    SeWarp,
    SeSengrenade,
    SeDaimonji,
    SeBlizzard,
    SeFreeze,
    SeKaminari,
    SeThuspark,
    SeThuhouden,
    SeDenjiha,
    SeSpark,
    SeDengeki,
    SeLugergun,
    SeFlame,
    SeBalken,
    SeBosscry,
    SeMarmizudeppou,
    SeMizmizudeppou,
    SeHinoko,
    SeSuncutter,
    SeSuncutterhit,
    SeKatakata,
    SeGogogo,
    SeMedamahou,
    SeSumi,
    SeTornado,
    SeAeroblast,
    SeElectricbar,
    SeSwitch,
    SeDossun,
    SeTaiatari,
    SeThukanden,
    SeSpbkanden,
    SeElbkanden,
    SeSenpu,
    SeSuihou,
    SeDangunnohit,
    SeFireblast,
    SeFireblasthit,
    SeIcewave,
    SeIcewavehit,
    SeIcewavefreeze,
    SeIcewavekicked,
    SeRaidenhacharge,
    SeRaidenhaspark,
    SeRaidenhahit,
    SeQuaketackle,
    SeQuaketacklehit,
    SeQuaketacklecrash,
    SeDunkelervollermond,
    SeDvmhit,
    SeRappetal,
    SeTsukicked,
    SeTsuhit,
    SeKhubunretsu,
    SeSenpuhit,
    SeSkusword,
    SeWighhinotama,
    SeHone,
    SeRedcoin,
    SeBluecoin,
    SeHollowstar,
    SeHerjishin,
    SeEvishadowball,
    SeGhubunretsu,
    Se1outkinoko,
    SeRavoltu,
    SeSchieserei,
    SeChindangun,
    SeChindangunhit,
    SeAmkpierce,
    SeLckpierce,
    SePunch,
    SeKick,
    SePunchkickhit,
    SeUppercut,
    SeUppercuthit,
    SeBrake,
    SePunch2,
    SePunch2hit,
    SeKickhit,
    SeSekigunhou,
    SeSekigunhousuper,
    SeSekigunhoucharge,
    SeSekigunhouhit,
    SeHelmet,
    SeDrill,
    SeHifuki,
    SeKeyhole,
    SeNadelneifersucht,
    SeNadelnhit,
    SeFunka,
    SeMizunohadou,
    SeSenpushot,
    SeSchiesereihit,
    SeBeshot,    // "beshot.mp3"
    SeExplosion, // "explosion.mp3"
    SeCount,
};
static_assert(SeBeshot == 134 && SeExplosion == 135);

enum BgmId : int {
    BgmStageClear,
    BgmVsBoss,
    BgmMissionGate,
    BgmMuteki,
    BgmGameClear,
    BgmTitle,
    BgmMenu,
    BgmCharSelect,
    BgmGameOver,
    BgmCount,
};

// Handles by id; -1 until loaded (playing or stopping -1 does nothing).
extern int SeHandles[SeCount];
extern int BgmHandles[BgmCount];

// The word of an effect's key ("kettei" for SeKettei; "beshot" and "explosion" for the fixed two).
const char* SeKeyWord(SeId id);
// The key of a track ("[BGM TITLE]").
const char* BgmKey(BgmId id);
// Base volume of an effect on the platform's 0..255 scale, before the player's percentage.
int SeBaseVolume(SeId id);

// Reads "config_sound.txt" in the working directory, loads the two fixed effects whatever the
// switches say, then sets the volumes.
void LoadSounds();
// One line of "config_sound.txt". Returns 0.
int ParseSoundConfigLine(char* line);
// 1 when line begins with key: the file name between the first pair of double quotes is loaded
// from the effect (music) folder into *handle. 0 otherwise.
int LoadSeKey(const char* key, int* handle, const char* line);
int LoadBgmKey(const char* key, int* handle, const char* line);
// LoadSoundMem of folder + "/" + name (name in UTF-8).
int LoadSe(const char* name);
int LoadBgm(const char* name);

// Volume of an effect of base volume at the player's effect percentage.
int EffectVolume(int base);
// Volume of a music track at the player's music percentage ((int)(VolumeBgm / 100 x 256) - 1).
int MusicVolume();
// Volume of music with its own base (0..255) at the player's music percentage.
int ScaledMusicVolume(int base);
// Every loaded effect and track to the player's percentages: the effects under the effect switch,
// the nine tracks, the current stage's music, its intro music and the bosses' music under the
// music switch. Called at start-up and when the settings dialog is confirmed.
void ApplySoundVolumes();

// Under the music switch: the platform's StopSoundMem / PlaySoundMem(handle, playType, 1) and its
// result; with the switch off nothing happens and the answer is -1.
int StopBgm(int handle);
int PlayBgm(int handle, int playType);
// The same under the effect switch.
int StopSe(int handle);
int PlaySe(int handle, int playType);
// Gameplay's restart of an effect: stop it and play it again from the top in the background,
// straight on the platform (the switches are not consulted).
void RestartSe(SeId id);
// Plays the effect in the background unless it is already playing (it rings on instead of
// starting over), straight on the platform.
void PlaySeIfQuiet(SeId id);
// Stops every music track that may be playing (the nine, the stage's, its intro's, the bosses'),
// straight on the platform.
void StopAllMusicNow();
// Sets the music switch; turning it off stops the music that is playing first.
void SetMusicSwitch(int on);
// Stops every track that can play inside a stage (the stage's music, the star, boss and mission-gate
// tracks, every boss's own) under the music switch, and the spark effect. Returns 0.
int StopStageMusic();
