// A sound table ("config_sound.txt") from the input, read over the built-in values.
#include "fuzz_support.h"

#include <cstring>

#include "data/config_file.h"
#include "data/option_file.h"
#include "data/sound_table.h"
#include "platform/platform.h"

// The input becomes a sound table that is read with mode 1 after the configuration, options and
// sound memory are reset.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    static const std::string path = FuzzFile("config_sound.txt");
    if (!WriteBytes(path, data, size)) return 0;
    SetConfigDefaults();
    SetOptionDefaults();
    InitSoundMem();
    // Every handle is set to -1 first, so any handle left afterwards came from this read.
    for (int& h : SeHandles) h = -1;
    for (int& h : BgmHandles) h = -1;
    // The file was just written, so the read must report success.
    FUZZ_CHECK(ReadConfigFile(path.c_str(), 1) == 0, "ReadConfigFile of a file that is there");
    CheckText(GameConfig.DirectoryOfSound, "DirectoryOfSound");
    CheckText(GameConfig.DirectoryOfBgm, "DirectoryOfBgm");
    FUZZ_CHECK(std::strchr(GameConfig.DirectoryOfSound, '\\') == nullptr, "a folder keeps no backslash");
    FUZZ_CHECK(std::strchr(GameConfig.DirectoryOfBgm, '\\') == nullptr, "a folder keeps no backslash");
    // Only the two switches from the options record are range-checked here.
    CheckRange(Options.UseBackgroundMusic, 0, 1, "UseBackgroundMusic");
    CheckRange(Options.UseSoundEffect, 0, 1, "UseSoundEffect");
    // A handle is no sound or one the platform knows.
    for (int h : SeHandles) FUZZ_CHECK(h == -1 || CheckSoundMem(h) >= 0, "an effect handle");
    // CheckSoundMem must accept any handle the read created.
    for (int h : BgmHandles) FUZZ_CHECK(h == -1 || CheckSoundMem(h) >= 0, "a music handle");
    // Volumes are applied to whatever handles the read left, so that step also sees fuzzed values.
    ApplySoundVolumes();
    return 0;
}
