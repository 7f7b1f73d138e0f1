// Sound handles with the silent audio driver: loading, playing, stopping and the state checks.
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "temp_folder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

const bool Headless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

std::string TempDir() {
    return ProgramTempFolder().Path();
}

// A mono 16-bit WAV of a 440 Hz tone.
std::string WriteWav(const std::string& name, double seconds, int rate = 22050) {
    const std::string path = TempDir() + "/" + name;
    WavShape wav{.Rate = static_cast<uint32_t>(rate), .Samples = {}};
    const auto samples = static_cast<uint32_t>(seconds * rate);
    for (uint32_t i = 0; i < samples; i++) {
        const auto v =
            static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate)));
        wav.Samples.push_back(static_cast<char>(v & 0xFF));
        wav.Samples.push_back(static_cast<char>(v >> 8));
    }
    WriteFileBytes(path, WavBytes(wav));
    return path;
}

std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

class PlatformSound : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDoubleStartValidFlag(1);
        ASSERT_EQ(PlatformInit(), 0);
    }
    void TearDown() override { PlatformEnd(); }
    // Waits (at most a few seconds) for a sound to stop on its own.
    static bool EndsWithin(int handle, int ms) {
        for (int waited = 0; waited < ms; waited += 10) {
            if (CheckSoundMem(handle) == 0) return true;
            SDL_Delay(10);
        }
        return false;
    }
};

TEST_F(PlatformSound, ShortSoundPlaysStopsAndEnds) {
    int h = LoadSoundMem(WriteWav("jump.wav", 0.2).c_str());
    ASSERT_NE(h, -1);
    EXPECT_EQ(CheckSoundMem(h), 0);
    EXPECT_EQ(PlaySoundMem(h, PlayBackground), 0);
    EXPECT_EQ(CheckSoundMem(h), 1);
    EXPECT_EQ(StopSoundMem(h), 0);
    EXPECT_EQ(CheckSoundMem(h), 0);
    // Played once, it ends by itself.
    PlaySoundMem(h, PlayBackground, 1);
    EXPECT_TRUE(EndsWithin(h, 5000));
}

TEST_F(PlatformSound, LoopingSoundKeepsPlayingUntilStopped) {
    int h = LoadSoundMem(WriteWav("coin.wav", 0.05).c_str());
    ASSERT_NE(h, -1);
    PlaySoundMem(h, PlayLoop);
    EXPECT_FALSE(EndsWithin(h, 300)); // six times its length
    StopSoundMem(h);
    EXPECT_EQ(CheckSoundMem(h), 0);
}

TEST_F(PlatformSound, SeveralHandlesPlayAtOnceAndRestartFromTheTop) {
    int a = LoadSoundMem(WriteWav("a.wav", 1.0).c_str());
    int b = LoadSoundMem(WriteWav("b.wav", 1.0).c_str());
    ASSERT_NE(a, -1);
    ASSERT_NE(b, -1);
    EXPECT_NE(a, b);
    EXPECT_EQ(PlatformSoundStartMark(a), 0);
    PlaySoundMem(a, PlayBackground);
    PlaySoundMem(b, PlayBackground);
    EXPECT_EQ(CheckSoundMem(a), 1);
    EXPECT_EQ(CheckSoundMem(b), 1);
    const int first = PlatformSoundStartMark(a);
    EXPECT_GT(PlatformSoundStartMark(b), first);
    // The game's way to restart an effect.
    StopSoundMem(a);
    PlaySoundMem(a, PlayBackground, 1);
    EXPECT_EQ(CheckSoundMem(a), 1);
    EXPECT_EQ(CheckSoundMem(b), 1);
    const int restarted = PlatformSoundStartMark(a);
    EXPECT_GT(restarted, PlatformSoundStartMark(b));
    PlaySoundMem(a, PlayBackground, 0); // already playing: goes on
    EXPECT_EQ(CheckSoundMem(a), 1);
    EXPECT_EQ(PlatformSoundStartMark(a), restarted);
    PlaySoundMem(a, PlayBackground, 1); // from the top while playing
    EXPECT_GT(PlatformSoundStartMark(a), restarted);
    EXPECT_EQ(PlatformSoundStartMark(-5), -1);
}

TEST_F(PlatformSound, LongFilesStreamAndOneStreamPlaysAtATime) {
    // Twelve seconds each: longer than what is decoded whole.
    int m1 = LoadSoundMem(WriteWav("stage.wav", 12, 8000).c_str());
    int m2 = LoadSoundMem(WriteWav("boss.wav", 12, 8000).c_str());
    int se = LoadSoundMem(WriteWav("hit.wav", 0.5).c_str());
    ASSERT_NE(m1, -1);
    ASSERT_NE(m2, -1);
    PlaySoundMem(m1, PlayLoop);
    PlaySoundMem(se, PlayBackground);
    EXPECT_EQ(CheckSoundMem(m1), 1);
    EXPECT_EQ(CheckSoundMem(se), 1);
    ChangeVolumeSoundMem(127, m1);
    PlaySoundMem(m2, PlayLoop);
    EXPECT_EQ(CheckSoundMem(m2), 1);
    EXPECT_EQ(CheckSoundMem(m1), 0); // the second long file took the stream
    EXPECT_EQ(CheckSoundMem(se), 1);
    StopSoundMem(m1); // not playing: harmless
    EXPECT_EQ(CheckSoundMem(m2), 1);
    StopSoundMem(m2);
    EXPECT_EQ(CheckSoundMem(m2), 0);
    PlaySoundMem(m1, PlayBackground, 0);
    EXPECT_EQ(CheckSoundMem(m1), 1);
}

// A short compressed effect plays beside the music as an effect does, decoded when it first
// plays; one whose file is gone by then fails to play and nothing else is disturbed.
TEST_F(PlatformSound, ShortCompressedEffectsPlayBesideTheMusic) {
    const std::string copy = TempDir() + "/shot.mp3";
    {
        FILE* in = fopen(ORV_GAME_DIR "/Kv/se/beshot.mp3", "rb");
        FILE* out = fopen(copy.c_str(), "wb");
        ASSERT_TRUE(in && out);
        for (int c; (c = fgetc(in)) != EOF;) fputc(c, out);
        fclose(in);
        fclose(out);
    }
    const int music = LoadSoundMem(WriteWav("song.wav", 12, 8000).c_str());
    const int shot = LoadSoundMem(ORV_GAME_DIR "/Kv/se/explosion.mp3");
    const int gone = LoadSoundMem(copy.c_str());
    ASSERT_NE(music, -1);
    ASSERT_NE(shot, -1);
    ASSERT_NE(gone, -1);
    EXPECT_EQ(CheckSoundMem(shot), 0);
    PlaySoundMem(music, PlayLoop);
    EXPECT_EQ(PlaySoundMem(shot, PlayBackground), 0);
    EXPECT_EQ(CheckSoundMem(shot), 1);
    EXPECT_EQ(CheckSoundMem(music), 1); // the effect did not take the stream
    EXPECT_TRUE(EndsWithin(shot, 5000));
    EXPECT_EQ(PlaySoundMem(shot, PlayBackground), 0); // again, from what was decoded
    EXPECT_EQ(CheckSoundMem(shot), 1);
    std::remove(copy.c_str());
    EXPECT_EQ(PlaySoundMem(gone, PlayBackground), -1);
    EXPECT_EQ(CheckSoundMem(gone), 0);
    EXPECT_EQ(CheckSoundMem(music), 1);
}

TEST_F(PlatformSound, FailedLoadsAndBadHandles) {
    EXPECT_EQ(LoadSoundMem((TempDir() + "/missing.wav").c_str()), -1);
    std::string junk = TempDir() + "/junk.mp3";
    FILE* f = fopen(junk.c_str(), "wb");
    fputs("this is not sound", f);
    fclose(f);
    EXPECT_EQ(LoadSoundMem(junk.c_str()), -1);
    EXPECT_EQ(LoadSoundMem(""), -1);
    EXPECT_EQ(PlaySoundMem(-1, PlayBackground), -1);
    EXPECT_EQ(StopSoundMem(-1), -1);
    EXPECT_EQ(CheckSoundMem(-1), -1);
    EXPECT_EQ(ChangeVolumeSoundMem(100, -1), -1);
    EXPECT_EQ(DeleteSoundMem(-1), -1);
}

// Files with broken headers give no handle, or one that plays as a sound already over; either way
// playing, stopping, deleting it and shutting down go on safely.
TEST_F(PlatformSound, BrokenSoundFilesAreRefusedOrSilent) {
    // An AIFF of two 16-bit frames at 22050 Hz in no channels: the mixer's music reader divides by
    // the count as it does for a WAV.
    const std::string noChannelAiff = FromHex("464f524d00000032"
                                              "41494646434f4d4d00000012"
                                              "0000000000020010"
                                              "400dac44000000000000"
                                              "53534e440000000c"
                                              "000000000000000000000000");
    const std::string oneSecond = WavBytes({.Samples = std::string(44100, '\0')});
    struct Case {
        const char* What;
        std::string Bytes;
        bool Loads; // a handle that plays silently; else -1
    };
    const Case cases[] = {
        {"no channels", WavBytes({.Channels = 0, .Samples = std::string(4, '\0')}), false},
        {"256 channels", WavBytes({.Channels = 256, .Samples = std::string(4, '\0')}), false},
        {"512 channels", WavBytes({.Channels = 512, .Samples = std::string(4, '\0')}), false},
        {"no channels, long enough to stream",
         WavBytes({.Channels = 0, .Rate = 8, .Bits = 8, .Samples = std::string(200, '\0')}), false},
        {"one sample at 192 kHz", WavBytes({.Rate = 192000, .Samples = std::string(2, '\x10')}), true},
        {"no samples", WavBytes({}), true},
        {"a rate of 0", WavBytes({.Rate = 0, .Samples = std::string(4, '\0')}), false},
        {"0 bits", WavBytes({.Bits = 0, .Samples = std::string(4, '\0')}), false},
        {"cut inside the fmt chunk", oneSecond.substr(0, 30), false},
        {"an AIFF in no channels", noChannelAiff, false},
        {"an Ogg page header and nothing after", "OggS" + std::string(40, '\0'), false},
    };
    for (const Case& c : cases) {
        const std::string path = TempDir() + "/broken.wav";
        WriteFileBytes(path, c.Bytes);
        const int h = LoadSoundMem(path.c_str());
        EXPECT_EQ(h != -1, c.Loads) << c.What;
        if (h == -1) continue;
        for (int type : {PlayBackground, PlayLoop, PlayWait}) {
            EXPECT_EQ(PlaySoundMem(h, type), 0) << c.What;
            EXPECT_EQ(CheckSoundMem(h), 0) << c.What;
        }
        EXPECT_EQ(StopSoundMem(h), 0) << c.What;
        EXPECT_EQ(DeleteSoundMem(h), 0) << c.What;
        // Another, left played for the shut-down to free.
        const int kept = LoadSoundMem(path.c_str());
        EXPECT_EQ(PlaySoundMem(kept, PlayBackground), 0) << c.What;
    }
}

// A RIFF WAVE made of the chunks given, each padded to an even length as the format wants.
std::string RiffWave(const std::vector<std::pair<std::string, std::string>>& chunks) {
    auto u32 = [](uint32_t v) {
        std::string b;
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return b;
    };
    std::string body = "WAVE";
    for (const auto& [id, payload] : chunks) {
        body += id + u32(static_cast<uint32_t>(payload.size())) + payload;
        if (payload.size() % 2) body.push_back('\0');
    }
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

// The payload of an fmt chunk (the 16 bytes after its size).
std::string FmtPayload(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t format = 1) {
    const std::string whole =
        WavBytes({.Format = format, .Channels = channels, .Rate = rate, .Bits = bits, .Samples = {}});
    return whole.substr(20, 16);
}

// A mono IMA ADPCM WAV of silent blocks of 256 bytes, 505 frames each, which SDL decodes to 16 bits.
std::string ImaAdpcmSilence(uint32_t rate, size_t blocks) {
    std::string fmt = FmtPayload(1, rate, 4, 0x11);
    // The byte rate and the block's size, which a PCM header takes from the bits.
    const auto byteRate = static_cast<uint32_t>(uint64_t{rate} * 256 / 505);
    for (int i = 0; i < 4; ++i) fmt[8 + i] = static_cast<char>((byteRate >> (8 * i)) & 0xFF);
    fmt[12] = '\0';
    fmt[13] = '\1';
    return RiffWave({{"fmt ", fmt}, {"data", std::string(256 * blocks, '\0')}});
}

// WAVs that SDL reads but the mixer cannot play give no handle; the shapes beside them load and play
// as what they are, a looped one still playing after a wait longer than the short ones last and
// than a stream that gives up goes on for. The long ones here are at low rates to stay small, but
// for those at and past the stream's top rate (14 to 21 MB each: a stream fails by its rate, not its
// size, and a file past it is refused held by the bytes its conversion takes) and those SDL widens
// at and past the fastest rate of a recording (2 to 13 MB, just more than a file that fast may
// convert held).
TEST_F(PlatformSound, WavsTheMixerCannotPlayGetNoHandleAndTheirNeighboursPlay) {
    auto silence = [](size_t bytes) { return std::string(bytes, '\x80'); };
    // One frame more than a mono file faster than the mixer converts in 64 MB, 16 bytes a frame.
    const size_t pastBound = (size_t{64} << 20) / 16 + 1;
    const size_t pastBoundBlocks = pastBound / 505 + 1;
    struct Case {
        const char* What;
        std::string Bytes;
        bool Plays; // else -1
        bool Streams;
    };
    const Case cases[] = {
        {"9 channels", WavBytes({.Channels = 9, .Rate = 8000, .Bits = 8, .Samples = silence(9 * 800)}), false,
         false},
        {"9 channels for 12 s, long enough to stream",
         WavBytes({.Channels = 9, .Rate = 100, .Bits = 8, .Samples = silence(9 * 1200)}), false, false},
        {"255 channels of float",
         WavBytes({.Format = 3,
                   .Channels = 255,
                   .Rate = 8000,
                   .Bits = 32,
                   .Samples = std::string(255 * 16, '\0')}),
         false, false},
        {"9 channels of a-law, which SDL decodes to 16 bits",
         WavBytes({.Format = 6, .Channels = 9, .Rate = 8000, .Bits = 8, .Samples = silence(9 * 800)}), false,
         false},
        {"4194300 Hz, where SDL's resampler runs over",
         WavBytes({.Rate = 4194300, .Samples = std::string(2000, '\0')}), false, false},
        {"2097151 Hz, the fastest rate taken",
         WavBytes({.Rate = 2097151, .Samples = std::string(2000, '\0')}), true, false},
        {"2097152 Hz", WavBytes({.Rate = 2097152, .Samples = std::string(2000, '\0')}), false, false},
        {"24-bit at 1 Hz for 10000 s, more than SDL can convert whole",
         WavBytes({.Rate = 1, .Bits = 24, .Samples = std::string(3 * 10000, '\0')}), false, false},
        {"24-bit at 1 Hz for 3000 s, 9 KB that would take a gigabyte to convert",
         WavBytes({.Rate = 1, .Bits = 24, .Samples = std::string(3 * 3000, '\0')}), false, false},
        {"a-law at 8000 Hz for 100 s, held as SDL widened it and converted in 77 MB",
         WavBytes({.Format = 6, .Rate = 8000, .Bits = 8, .Samples = silence(8000 * 100)}), true, false},
        {"8 channels", WavBytes({.Channels = 8, .Rate = 8000, .Bits = 8, .Samples = silence(8 * 800)}), true,
         false},
        {"8 channels for 12 s",
         WavBytes({.Channels = 8, .Rate = 100, .Bits = 8, .Samples = silence(8 * 1200)}), true, true},
        {"6 channels of 24-bit for 12 s, held as SDL widened them",
         WavBytes({.Channels = 6, .Rate = 100, .Bits = 24, .Samples = std::string(18 * 1200, '\0')}), true,
         false},
        {"3 channels of mu-law",
         WavBytes({.Format = 7, .Channels = 3, .Rate = 8000, .Bits = 8, .Samples = silence(3 * 800)}), true,
         false},
        {"12 s at 1 Hz, too few frames for the stream to loop",
         WavBytes({.Rate = 1, .Bits = 8, .Samples = silence(12)}), true, false},
        {"1000 s at 1 Hz, 700 MB to convert held or streamed",
         WavBytes({.Rate = 1, .Bits = 8, .Samples = silence(1000)}), false, false},
        {"128 s at 1 Hz, just long enough to stream, 90 MB to convert held",
         WavBytes({.Rate = 1, .Bits = 8, .Samples = silence(128)}), false, false},
        {"16-bit at 1 Hz for 20000 s, a stream piece of 8 KB that would take 2.9 GB",
         WavBytes({.Rate = 1, .Samples = std::string(2 * 20000, '\0')}), false, false},
        {"128 frames at 12 Hz, the fewest that stream",
         WavBytes({.Rate = 12, .Bits = 8, .Samples = silence(128)}), true, true},
        {"127 frames at 12 Hz, held", WavBytes({.Rate = 12, .Bits = 8, .Samples = silence(127)}), true,
         false},
        {"130 frames at 3 Hz, dearer to stream than to hold: the stream gathers 512 frames",
         WavBytes({.Rate = 3, .Bits = 8, .Samples = silence(130)}), true, false},
        {"600 frames at 20 Hz, cheap enough to stream",
         WavBytes({.Rate = 20, .Bits = 8, .Samples = silence(600)}), true, true},
        {"8-bit mono at 4000 Hz for 12 s", WavBytes({.Rate = 4000, .Bits = 8, .Samples = silence(4000 * 12)}),
         true, true},
        {"1 MHz", WavBytes({.Rate = 1000000, .Bits = 8, .Samples = silence(20000)}), true, false},
        {"32 times the mixer's rate for 10 s",
         WavBytes({.Rate = 32 * 44100, .Bits = 8, .Samples = silence(32 * 44100 * 10 + 1)}), true, true},
        {"1 Hz over 32 times the mixer's rate for 10 s, 226 MB to convert held",
         WavBytes({.Rate = 32 * 44100 + 1, .Bits = 8, .Samples = silence((32 * 44100 + 1) * 10 + 1)}), false,
         false},
        {"1.5 MHz for 2 s, held in 48 MB",
         WavBytes({.Rate = 1500000, .Bits = 8, .Samples = silence(1500000 * 2)}), true, false},
        {"a-law at 384 kHz for 10.92 s, held as SDL widened it and converted in just over 64 MB",
         WavBytes({.Format = 6, .Rate = 384000, .Bits = 8, .Samples = silence(pastBound)}), true, false},
        {"the same a-law at 384001 Hz, faster than any recording",
         WavBytes({.Format = 6, .Rate = 384001, .Bits = 8, .Samples = silence(pastBound)}), false, false},
        {"mu-law at 384 kHz for 10.92 s",
         WavBytes({.Format = 7, .Rate = 384000, .Bits = 8, .Samples = silence(pastBound)}), true, false},
        {"the same mu-law at 384001 Hz",
         WavBytes({.Format = 7, .Rate = 384001, .Bits = 8, .Samples = silence(pastBound)}), false, false},
        {"IMA ADPCM at 384 kHz for 10.92 s", ImaAdpcmSilence(384000, pastBoundBlocks), true, false},
        {"the same IMA ADPCM at 384001 Hz", ImaAdpcmSilence(384001, pastBoundBlocks), false, false},
        {"24-bit at 384 kHz for 10.92 s, held as SDL widened it to 32 bits",
         WavBytes({.Rate = 384000, .Bits = 24, .Samples = std::string(3 * pastBound, '\0')}), true, false},
        {"the same 24-bit at 384001 Hz",
         WavBytes({.Rate = 384001, .Bits = 24, .Samples = std::string(3 * pastBound, '\0')}), false, false},
        {"1.75 MHz for 10 s, which the stream carries only just, 280 MB to convert held",
         WavBytes({.Rate = 1750000, .Bits = 8, .Samples = silence(1750000 * 10 + 1)}), false, false},
        {"1.9 MHz for 10 s, faster than the stream gives a sample at, 304 MB to convert held",
         WavBytes({.Rate = 1900000, .Bits = 8, .Samples = silence(1900000 * 10 + 1)}), false, false},
        {"2097151 Hz for 10 s, 336 MB to convert held",
         WavBytes({.Rate = 2097151, .Bits = 8, .Samples = silence(size_t{2097151} * 10 + 1)}), false, false},
    };
    const int other = LoadSoundMem(WriteWav("other.wav", 12, 8000).c_str());
    ASSERT_NE(other, -1);
    for (const Case& c : cases) {
        const std::string path = TempDir() + "/shape.wav";
        WriteFileBytes(path, c.Bytes);
        const int h = LoadSoundMem(path.c_str());
        EXPECT_EQ(h != -1, c.Plays) << c.What;
        if (h == -1) continue;
        EXPECT_EQ(PlaySoundMem(h, PlayLoop), 0) << c.What;
        EXPECT_FALSE(EndsWithin(h, 300)) << c.What;
        EXPECT_EQ(StopSoundMem(h), 0) << c.What;
        EXPECT_EQ(CheckSoundMem(h), 0) << c.What;
        EXPECT_EQ(PlaySoundMem(h, PlayLoop), 0) << c.What;
        EXPECT_EQ(PlaySoundMem(other, PlayBackground), 0) << c.What;
        EXPECT_EQ(CheckSoundMem(h), c.Streams ? 0 : 1) << c.What;
        StopSoundMem(other);
        EXPECT_EQ(DeleteSoundMem(h), 0) << c.What;
    }
}

// A long WAV whose file is cut inside a frame while it streams (rewritten, say, as the game runs)
// loops over the whole frames that are left: the stream takes no part of a frame, and one handed
// to it ended the music.
TEST_F(PlatformSound, AStreamedWavCutInsideAFrameLoopsOverWhatIsLeft) {
    const std::string path = TempDir() + "/cut.wav";
    const std::string whole =
        WavBytes({.Channels = 2, .Rate = 8000, .Samples = std::string(4 * 8000 * 12, '\0')});
    WriteFileBytes(path, whole);
    const int h = LoadSoundMem(path.c_str());
    ASSERT_NE(h, -1);
    WriteFileBytes(path, whole.substr(0, 44 + 4 * 1000 + 2));
    EXPECT_EQ(PlaySoundMem(h, PlayLoop), 0);
    EXPECT_FALSE(EndsWithin(h, 300));
}

// Long WAVs whose chunks can be read in more than one way: each reader of sound files takes a
// different fmt chunk or stops at another place, and the one that streams the file divides by the
// channel count it finds. Whatever the file holds beside its first fmt and data chunks, what is
// played is what the first fmt chunk says, and such a file still streams as long files do.
TEST_F(PlatformSound, LongWavsPlayAsTheirFirstFmtChunkSays) {
    std::string samples(12 * 8000, '\0');
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<char>(128 + 60 * ((i / 9) % 2));
    const std::string mono = FmtPayload(1, 8000, 8);
    std::string wide(12 * 8000 * 3, '\0');
    for (size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<char>(i * 7);
    struct Case {
        const char* What;
        std::string Bytes;
        bool Loads;
        bool Streams; // shares the one stream with the other long files
    };
    const Case cases[] = {
        {"plain", RiffWave({{"fmt ", mono}, {"data", samples}}), true, true},
        {"two fmt chunks, the second in no channels",
         RiffWave({{"fmt ", mono}, {"fmt ", FmtPayload(0, 8000, 8)}, {"data", samples}}), true, true},
        {"two fmt chunks, the second in 256 channels",
         RiffWave({{"fmt ", mono}, {"fmt ", FmtPayload(256, 8000, 8)}, {"data", samples}}), true, true},
        {"two fmt chunks, the first in no channels",
         RiffWave({{"fmt ", FmtPayload(0, 8000, 8)}, {"fmt ", mono}, {"data", samples}}), false, false},
        {"an fmt chunk in no channels after the data",
         RiffWave({{"fmt ", mono}, {"data", samples}, {"fmt ", FmtPayload(0, 8000, 8)}}), true, true},
        {"the data before the only fmt chunk", RiffWave({{"data", samples}, {"fmt ", mono}}), false, false},
        {"a LIST chunk between fmt and data",
         RiffWave({{"fmt ", mono}, {"LIST", std::string("INFOISFT\x03\0\0\0ab\0", 15)}, {"data", samples}}),
         true, true},
        {"a second data chunk", RiffWave({{"fmt ", mono}, {"data", samples}, {"data", "xyz"}}), true, true},
        {"24-bit samples, which SDL widens to 32",
         RiffWave({{"fmt ", FmtPayload(1, 8000, 24)}, {"data", wide}}), true, false},
    };
    const int other = LoadSoundMem(WriteWav("other.wav", 12, 8000).c_str());
    ASSERT_NE(other, -1);
    for (const Case& c : cases) {
        const std::string path = TempDir() + "/chunks.wav";
        WriteFileBytes(path, c.Bytes);
        const int h = LoadSoundMem(path.c_str());
        EXPECT_EQ(h != -1, c.Loads) << c.What;
        if (h == -1) continue;
        EXPECT_EQ(PlaySoundMem(h, PlayLoop), 0) << c.What;
        EXPECT_EQ(CheckSoundMem(h), 1) << c.What;
        EXPECT_EQ(PlaySoundMem(other, PlayBackground), 0) << c.What;
        EXPECT_EQ(CheckSoundMem(h), c.Streams ? 0 : 1) << c.What;
        StopSoundMem(other);
        EXPECT_EQ(PlaySoundMem(h, PlayBackground, 0), 0) << c.What;
        SDL_Delay(30);
        EXPECT_EQ(CheckSoundMem(h), 1) << c.What;
        EXPECT_EQ(DeleteSoundMem(h), 0) << c.What;
    }
}

TEST_F(PlatformSound, VolumesAreClampedAndDeletedHandlesAreGone) {
    int h = LoadSoundMem(WriteWav("vol.wav", 0.5).c_str(), 3, -1);
    ASSERT_NE(h, -1);
    for (int v : {-1, 0, 7, 127, 255, 1000}) EXPECT_EQ(ChangeVolumeSoundMem(v, h), 0);
    PlaySoundMem(h, PlayBackground);
    EXPECT_EQ(ChangeVolumeSoundMem(15, h), 0);
    EXPECT_EQ(DeleteSoundMem(h), 0);
    EXPECT_EQ(CheckSoundMem(h), -1);
    int g = LoadSoundMem(WriteWav("again.wav", 0.5).c_str());
    ASSERT_NE(g, -1);
    EXPECT_NE(g, h); // a new load never takes an old handle's number
    EXPECT_EQ(InitSoundMem(), 0);
    EXPECT_EQ(CheckSoundMem(g), -1);
}

TEST_F(PlatformSound, BackslashPathsFindTheFile) {
    WriteWav("Se_Jump.wav", 0.1);
    EXPECT_NE(LoadSoundMem((TempDir() + "\\se_jump.WAV").c_str()), -1);
}

// The judgement of a WAV by its samples alone, for mixers the silent driver does not open: whether
// its conversion fits held (all its samples at once) and whether the stream carries it. A WAV at a
// real rate, no faster than 384 kHz whatever the mixer's rate, holds and streams in any buffer SDL
// counts while it grows no more than a real sound does on that mixer; a file slower than that, or
// faster than any recording, converts in 64 MB at most. The widened encodings are judged as what
// SDL decodes them to: a-law, mu-law and IMA ADPCM as 16-bit, 24-bit as 32-bit.
TEST(PlatformSoundJudgement, HeldAndStreamedConversionsByTheMixersRate) {
    struct Case {
        const char* What;
        int MixerRate;
        Uint16 Format;
        Uint8 Channels;
        int Rate;
        Sint64 Bytes;
        bool Held;    // fits when held
        bool Streams; // the stream carries it
    };
    // The frames of a mono file faster than the mixer that convert in 64 MB, 16 bytes each.
    const Sint64 bound = (Sint64{64} << 20) / 16;
    const Case cases[] = {
        {"60 s at 32 times the mixer's rate, 85 MB: streams, 1.35 GB to convert held", 44100, AUDIO_U8, 1,
         1411200, Sint64{1411200} * 60, false, true},
        {"60 s at 1 Hz over 32 times, 1.35 GB to convert held", 44100, AUDIO_U8, 1, 1411201,
         Sint64{1411201} * 60, false, false},
        {"40 s at 1.5 MHz", 44100, AUDIO_U8, 1, 1500000, Sint64{1500000} * 40, false, false},
        {"30 s at 2 MHz", 44100, AUDIO_U8, 1, 2000000, Sint64{2000000} * 30, false, false},
        {"60 s at 2097151 Hz", 44100, AUDIO_U8, 1, 2097151, Sint64{2097151} * 60, false, false},
        {"4 MB at 1.5 MHz, held in 64 MB", 44100, AUDIO_U8, 1, 1500000, bound, true, false},
        {"a byte more at 1.5 MHz", 44100, AUDIO_U8, 1, 1500000, bound + 1, false, false},
        {"4 MB at 32 times the mixer's rate, held in 64 MB", 44100, AUDIO_U8, 1, 1411200, bound, true, true},
        {"a byte more at 32 times the mixer's rate", 44100, AUDIO_U8, 1, 1411200, bound + 1, false, true},
        {"16-bit at 384 kHz, a frame past 64 MB: a real rate", 44100, AUDIO_S16SYS, 1, 384000,
         2 * (bound + 1), true, true},
        {"16-bit at 384001 Hz, a frame past 64 MB", 44100, AUDIO_S16SYS, 1, 384001, 2 * (bound + 1), false,
         true},
        {"16-bit at 384001 Hz, held in 64 MB", 44100, AUDIO_S16SYS, 1, 384001, 2 * bound, true, true},
        {"32-bit at 384 kHz, a frame past 64 MB: a real rate", 44100, AUDIO_S32SYS, 1, 384000,
         4 * (bound + 1), true, true},
        {"32-bit at 384001 Hz, a frame past 64 MB", 44100, AUDIO_S32SYS, 1, 384001, 4 * (bound + 1), false,
         true},
        {"a-law or IMA ADPCM for 60 s at 1411200 Hz, as 16-bit: 1.35 GB to convert held", 44100, AUDIO_S16SYS,
         1, 1411200, Sint64{1411200} * 2 * 60, false, true},
        {"24-bit for 40 s at 705600 Hz, as 32-bit: 452 MB to convert held", 44100, AUDIO_S32SYS, 1, 705600,
         Sint64{705600} * 4 * 40, false, true},
        {"24-bit stereo for 30 s at 384 kHz, as 32-bit: 184 MB held", 44100, AUDIO_S32SYS, 2, 384000,
         Sint64{384000} * 8 * 30, true, true},
        {"24-bit stereo for 120 s at 192 kHz, as 32-bit: 369 MB held", 44100, AUDIO_S32SYS, 2, 192000,
         Sint64{192000} * 8 * 120, true, true},
        {"a-law for 300 s at 22050 Hz, as 16-bit: 212 MB held", 44100, AUDIO_S16SYS, 1, 22050,
         22050 * 2 * 300, true, true},
        {"600 s at 4000 Hz, 460 MB held as it grows 192 times", 44100, AUDIO_U8, 1, 4000, 4000 * 600, true,
         true},
        {"60 s of 8 channels of float at 384 kHz, 737 MB", 44100, AUDIO_F32SYS, 8, 384000,
         Sint64{384000} * 32 * 60, true, true},
        {"90 s of 8 channels of float at 384 kHz, more than SDL counts held", 44100, AUDIO_F32SYS, 8, 384000,
         Sint64{384000} * 32 * 90, false, true},
        {"9 channels", 44100, AUDIO_U8, 9, 8000, 9 * 8000 * 12, false, false},
        {"22050 Hz mixer: 60 s at 32 times its rate, 677 MB to convert held", 22050, AUDIO_U8, 1, 705600,
         705600 * 60, false, true},
        {"22050 Hz mixer: 60 s at 1 Hz over 32 times", 22050, AUDIO_U8, 1, 705601, 705601 * 60, false, false},
        {"22050 Hz mixer: 600 s at 2000 Hz grows 192 times, within the bound it never goes below", 22050,
         AUDIO_U8, 1, 2000, 2000 * 600, true, true},
        {"8000 Hz mixer: 24-bit stereo for 30 s at 384 kHz, too fast to stream, 184 MB held", 8000,
         AUDIO_S32SYS, 2, 384000, Sint64{384000} * 8 * 30, true, false},
        {"8000 Hz mixer: the same at 384001 Hz", 8000, AUDIO_S32SYS, 2, 384001, Sint64{384001} * 8 * 30,
         false, false},
        {"192 kHz mixer: 60 s at 4000 Hz grows 768 times, as a real sound does there", 192000, AUDIO_U8, 1,
         4000, 4000 * 60, true, true},
        {"192 kHz mixer: 60 s at 1000 Hz grows 3072 times, 184 MB held, a piece in 12 MB", 192000, AUDIO_U8,
         1, 1000, 1000 * 60, false, true},
        {"192 kHz mixer: 30 s at 2 MHz, 11 times its rate: streams, 960 MB to convert held", 192000, AUDIO_U8,
         1, 2000000, Sint64{2000000} * 30, false, true},
        {"192 kHz mixer: 16-bit at 384001 Hz, a frame past 64 MB", 192000, AUDIO_S16SYS, 1, 384001,
         2 * (bound + 1), false, true},
    };
    for (const Case& c : cases) {
        const platform::MixerOutput mixer{.Rate = c.MixerRate, .Format = AUDIO_S16SYS, .Channels = 2};
        SDL_AudioSpec spec{};
        spec.freq = c.Rate;
        spec.format = c.Format;
        spec.channels = c.Channels;
        EXPECT_EQ(platform::ConversionFits(spec, c.Bytes, mixer), c.Held) << c.What;
        EXPECT_EQ(platform::StreamCarries(spec, static_cast<Uint32>(c.Bytes), mixer), c.Streams) << c.What;
    }
}

TEST(PlatformSoundBeforeStart, LoadsNeedTheStart) {
    EXPECT_EQ(LoadSoundMem("x.wav"), -1);
    EXPECT_EQ(CheckSoundMem(0), -1);
}

} // namespace
