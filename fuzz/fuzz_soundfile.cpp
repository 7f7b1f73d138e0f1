// A sound file from the input (WAV, Ogg, MP3, or anything else), loaded as an effect or music
// would be and played, stopped, resumed and deleted as the game does.
#include "fuzz_support.h"

#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    static const std::string path = FuzzFile("input.wav");
    if (!WriteBytes(path, data, size)) return 0;
    const int h = LoadSoundMem(path.c_str(), 3, -1);
    if (h == -1) return 0;
    FUZZ_CHECK(CheckSoundMem(h) == 0, "a sound just loaded is not playing");
    FUZZ_CHECK(ChangeVolumeSoundMem(127, h) == 0, "the volume of a loaded sound");
    for (int type : {PlayBackground, PlayLoop}) {
        const int played = PlaySoundMem(h, type, 1);
        FUZZ_CHECK(played == 0 || played == -1, "a play answers 0 or -1");
        const int playing = CheckSoundMem(h);
        FUZZ_CHECK(playing == 0 || playing == 1, "a loaded sound plays or not");
        // Again without the top flag: goes on, or starts where it stopped.
        FUZZ_CHECK(PlaySoundMem(h, type, 0) >= -1, "a play answers 0 or -1");
        FUZZ_CHECK(ChangeVolumeSoundMem(0, h) == 0, "the volume of a playing sound");
        FUZZ_CHECK(StopSoundMem(h) == 0, "a stop of a loaded sound");
        FUZZ_CHECK(CheckSoundMem(h) == 0, "a stopped sound is not playing");
    }
    PlaySoundMem(h, PlayBackground, 0);
    FUZZ_CHECK(DeleteSoundMem(h) == 0, "a delete of a loaded sound");
    FUZZ_CHECK(CheckSoundMem(h) == -1, "a deleted handle is gone");
    return 0;
}
