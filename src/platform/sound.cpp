// Sound handles over SDL_mixer. Short files are decoded whole into chunks and play on mixer
// channels, any number at once. Long files (music) stream as Mix_Music instead of decoding whole
// songs into memory; SDL_mixer streams one music at a time, so starting a second long file stops
// the one that was playing (it then reports not playing, and plays again when asked).
//
// The game's sounds are WAV, Ogg Vorbis or MP3 files, told apart by their first bytes. Nothing
// else reaches the mixer's decoders: a file in another format it happens to know is refused (its
// AIFF reader, for one, divides by a channel count of 0). A WAV is read by SDL alone, and one that
// SDL refuses is refused here too. The mixer's own WAV reader never sees the file: it reads its
// chunks otherwise than SDL does (the last fmt chunk where SDL takes the first, for one) and
// divides by what it finds there. A long WAV streams from a header made here of what SDL read,
// in front of the file's own samples, only when those samples are byte for byte what SDL decoded
// and the stream can carry the file (its rate, and what it converts at once); any other long WAV
// is held as SDL decoded it. A WAV is judged at load by the conversion its play will use, from what
// SDL read to what the mixer outputs: one that conversion cannot carry (more than 8 channels, for
// one, or a buffer past the bound for what it converts at once, which is tighter for a file too slow
// or too fast to be a real sound) gets no handle rather than one that never plays.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <SDL_mixer.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int SoundHandleBase = 0x03000000;
constexpr int MixChannels = 32;
// Files that last longer than this stream; shorter ones are held decoded.
constexpr double StreamSeconds = 10.0;
// A long WAV of fewer frames than this is held, not streamed. The stream holds back about a thousand
// of the file's frames (its resampler's reach) before a sample comes out, and the mixer takes ten
// reads in a row that bring none as the end of the music: a looped file of 102 frames or fewer goes
// round ten times without a sample and stops at once, whatever its rate or channels. Only a long
// file at under 13 Hz has so few, and held it loops as it should (when its conversion fits:
// ConversionFits).
constexpr Uint32 MinStreamFrames = 128;
// A WAV's rate stays under this. SDL's converter takes rates up to 4194302 Hz, but its resampler's
// arithmetic runs over in the last stretch below that (from 4194218 Hz when the mixer runs at
// 44100 Hz; lower when it runs faster), where the samples play unresampled, 95 times too long, or
// its padding is asked for in a negative size. Below half its limit that arithmetic holds for any
// mixer rate under 2^30 Hz; whether such a WAV streams is a matter of the stream's own reach
// (MaxStreamRateRatio), and no sound is made so fast.
constexpr int MaxWavRate = 1 << 21;
// The stream converts what it reads from a file in pieces of at most this many frames, one piece a
// read (SDL_mixer asks for exactly this many; the reads are capped at it all the same).
constexpr Sint64 StreamPieceFrames = 4096;
// The reach of SDL's resampler in frames on the slower side of a conversion: before it converts
// anything the stream gathers this many of the file's frames when it raises the rate, and this many
// of the mixer's (times the ratio of the file's) when it lowers it.
constexpr Sint64 ResamplerReachFrames = 512;
// A long WAV streams only at up to this many times the mixer's rate. The stream's first conversion
// brings no sample, so its first sample waits for two gatherings, and the mixer takes more than ten
// reads in a row that bring none as the end of the music. Two gatherings fit in ten reads up to 40
// times the mixer's rate (1.76 MHz at 44100 Hz); at 43 times (1.9 MHz) the music ended after a
// tenth of a second, its play answered as begun. Up to 32 times they take eight reads at most,
// whatever rate the device gives the mixer. A faster WAV is held, and judged as a held sound
// (ConversionFits).
constexpr Sint64 MaxStreamRateRatio = 32;

struct SoundEntry {
    bool Live = false;
    Mix_Chunk* Chunk = nullptr;
    // A WAV effect as the file holds it (often a quarter of the mixer's size), turned into the
    // mixer's format on its first play.
    Uint8* Wav = nullptr;
    Uint32 WavBytes = 0;
    SDL_AudioSpec WavSpec{};
    Uint8* Converted = nullptr; // the chunk's samples, ours to free
    // A WAV with no samples at the mixer's rate (none at all, or too few to make one): it plays
    // as a sound that has ended at once.
    bool Empty = false;
    // A short compressed file, decoded on its first play rather than at load.
    std::string Deferred;
    Mix_MusicType DeferredType = MUS_NONE;
    Mix_Music* Music = nullptr;
    int Volume = 255;    // 0..255, see MixerVolume
    int Channel = -1;    // the channel a chunk last started on
    double ResumeAt = 0; // where a stopped music goes on when played without the top flag
    int StartMark = 0;   // the mark of its latest start from the top, 0 before the first
};

struct SoundRecord {
    bool Open = false;
    std::vector<SoundEntry> Entries;
    std::vector<int> ChannelOwner; // entry index that last started each channel
    int MusicOwner = -1;           // entry whose music holds the stream
    int LastMark = 0;              // the mark the latest start of any sound took
};

SoundRecord Snd;

SoundEntry* FindSound(int handle, int* indexOut = nullptr) {
    long i = static_cast<long>(handle) - SoundHandleBase;
    if (i < 0 || i >= static_cast<long>(Snd.Entries.size()) || !Snd.Entries[i].Live) return nullptr;
    if (indexOut) *indexOut = static_cast<int>(i);
    return &Snd.Entries[i];
}

// The handles' volume is logarithmic: 255 is full, 0 silent, and in between the attenuation in
// decibels is 10 * log10(v / 255) (so 127 is about -3 dB, 15 about -12 dB). SDL_mixer's volume
// is linear in amplitude 0..128, so the amplitude is sqrt(v / 255).
int MixerVolume(int v) {
    if (v <= 0) return 0;
    if (v >= 255) return MIX_MAX_VOLUME;
    double db = 10.0 * std::log10(v / 255.0);
    return std::clamp(static_cast<int>(std::lround(MIX_MAX_VOLUME * std::pow(10.0, db / 20.0))), 0,
                      MIX_MAX_VOLUME);
}

bool ChunkPlaying(const SoundEntry& e, int index) {
    return e.Chunk && e.Channel >= 0 && Snd.ChannelOwner[e.Channel] == index && Mix_Playing(e.Channel);
}

bool MusicPlaying(int index) {
    return Snd.MusicOwner == index && Mix_PlayingMusic();
}

void StopEntry(SoundEntry& e, int index) {
    if (e.Music && MusicPlaying(index)) {
        double pos = Mix_GetMusicPosition(e.Music);
        e.ResumeAt = pos > 0 ? pos : 0;
        Mix_HaltMusic();
        Snd.MusicOwner = -1;
    }
    if (ChunkPlaying(e, index)) Mix_HaltChannel(e.Channel);
}

void FreeEntry(SoundEntry& e, int index) {
    StopEntry(e, index);
    if (Snd.MusicOwner == index) Snd.MusicOwner = -1;
    if (e.Chunk) Mix_FreeChunk(e.Chunk);
    if (e.Music) Mix_FreeMusic(e.Music);
    if (e.Wav) SDL_FreeWAV(e.Wav);
    SDL_free(e.Converted);
    e = SoundEntry{};
}

using platform::MixerOutput;

bool QueryMixer(MixerOutput& out) {
    return Mix_QuerySpec(&out.Rate, &out.Format, &out.Channels) && out.Rate > 0;
}

// The conversion of a WAV's samples, as SDL read them, into what the mixer outputs: the one a held
// WAV's first play makes, and the judge of every WAV at load.
bool MixerConversion(const SDL_AudioSpec& spec, const MixerOutput& mixer, SDL_AudioCVT& cvt) {
    return SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, mixer.Format,
                             static_cast<Uint8>(mixer.Channels), mixer.Rate) >= 0;
}

// The mixer's samples of a WAV effect, made from the file's on the first play.
bool MakeChunk(SoundEntry& e) {
    if (e.Chunk || e.Empty) return true;
    if (!e.Wav) return false;
    SDL_AudioCVT cvt;
    MixerOutput mixer;
    if (!QueryMixer(mixer) || !MixerConversion(e.WavSpec, mixer, cvt)) return false;
    cvt.len = static_cast<int>(e.WavBytes);
    cvt.buf =
        static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult)));
    if (!cvt.buf) return false;
    SDL_memcpy(cvt.buf, e.Wav, e.WavBytes);
    if (SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(cvt.buf);
        return false;
    }
    SDL_FreeWAV(e.Wav);
    e.Wav = nullptr;
    if (cvt.len_cvt <= 0) {
        // Too short to leave a sample at the mixer's rate (asked to fit 0 bytes, realloc would
        // free the buffer and answer nothing).
        SDL_free(cvt.buf);
        e.Empty = true;
        return true;
    }
    // Keep what the samples take, not the room the conversion needed.
    Uint8* fitted = static_cast<Uint8*>(SDL_realloc(cvt.buf, static_cast<size_t>(cvt.len_cvt)));
    e.Converted = fitted ? fitted : cvt.buf;
    e.Chunk = Mix_QuickLoad_RAW(e.Converted, static_cast<Uint32>(cvt.len_cvt));
    if (!e.Chunk) {
        SDL_free(e.Converted);
        e.Converted = nullptr;
        e.Empty = true;
    }
    return true;
}

Mix_Music* LoadMusic(const std::string& file, Mix_MusicType type) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    return rw ? Mix_LoadMUSType_RW(rw, type, 1) : nullptr;
}

// A short compressed file becomes its decoded samples on the first play; one that will not
// decode whole plays as a stream instead, as it would have from the start. The mixer tells the
// file's kind again by its first bytes, which were found to be the kind it was loaded as.
void DecodeDeferred(SoundEntry& e) {
    if (e.Deferred.empty()) return;
    e.Chunk = Mix_LoadWAV(e.Deferred.c_str());
    if (!e.Chunk) e.Music = LoadMusic(e.Deferred, e.DeferredType);
    e.Deferred.clear();
}

enum class SoundFormat { Wav, Ogg, Mp3, Other };

// What a file holds by its first bytes: a RIFF WAVE, an Ogg stream, or an MP3 that begins with its
// tag or with the header of a layer III frame (the mixer tells its kinds apart by the same bytes).
SoundFormat FormatOf(const std::string& file) {
    unsigned char magic[12] = {};
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    const size_t got = rw ? SDL_RWread(rw, magic, 1, sizeof magic) : 0;
    if (rw) SDL_RWclose(rw);
    if (got == sizeof magic && SDL_memcmp(magic, "RIFF", 4) == 0 && SDL_memcmp(magic + 8, "WAVE", 4) == 0)
        return SoundFormat::Wav;
    if (got >= 4 && SDL_memcmp(magic, "OggS", 4) == 0) return SoundFormat::Ogg;
    if (got >= 3 && SDL_memcmp(magic, "ID3", 3) == 0) return SoundFormat::Mp3;
    if (got >= 2 && magic[0] == 0xFF && (magic[1] & 0xE6) == 0xE2) return SoundFormat::Mp3;
    return SoundFormat::Other;
}

// A WAV file as SDL reads it, samples and all; false when SDL refuses it or the mixer cannot take
// what SDL read. SDL reads up to 255 channels, and decodes a-law, mu-law and IMA ADPCM into 16-bit
// samples in as many; its converter takes 8.
bool ReadWav(const std::string& file, const MixerOutput& mixer, SoundEntry& e) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &e.WavSpec, &e.Wav, &e.WavBytes)) return false;
    SDL_AudioCVT cvt;
    if (e.WavSpec.channels == 0 || e.WavSpec.freq <= 0 || e.WavSpec.freq >= MaxWavRate ||
        !MixerConversion(e.WavSpec, mixer, cvt)) {
        SDL_FreeWAV(e.Wav);
        e.Wav = nullptr;
        return false;
    }
    e.Empty = e.WavBytes == 0;
    return true;
}

// Where the samples SDL decoded start in the file, or -1 when the file does not hold them there
// as they are (SDL turned them into another form, or the chunks cannot be followed). The chunks
// are walked as SDL walks them: the first fmt chunk, then the first data chunk, each chunk padded
// to an even length; the bytes found there are then compared with SDL's whole.
Sint64 WavSamplesAt(const std::string& file, const SoundEntry& e) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return -1;
    Sint64 at = 12, start = -1;
    bool fmt = false;
    Uint8 head[8];
    while (start < 0 && SDL_RWseek(rw, at, RW_SEEK_SET) == at && SDL_RWread(rw, head, 1, 8) == 8) {
        Uint32 size = 0;
        SDL_memcpy(&size, head + 4, 4);
        const Sint64 length = SDL_SwapLE32(size);
        if (SDL_memcmp(head, "fmt ", 4) == 0) fmt = true;
        if (fmt && SDL_memcmp(head, "data", 4) == 0) start = at + 8;
        at += 8 + length + (length & 1);
    }
    bool same = start >= 0 && SDL_RWseek(rw, start, RW_SEEK_SET) == start;
    std::vector<Uint8> block(1 << 16);
    for (Uint32 done = 0; same && done < e.WavBytes;) {
        const size_t want = std::min<size_t>(block.size(), e.WavBytes - done);
        same = SDL_RWread(rw, block.data(), 1, want) == want &&
               SDL_memcmp(block.data(), e.Wav + done, want) == 0;
        done += static_cast<Uint32>(want);
    }
    SDL_RWclose(rw);
    return same ? start : -1;
}

// A stream that reads as a plain WAV: a RIFF header with one fmt chunk holding what SDL read and
// one data chunk, then the file's samples from where they start.
struct CheckedWav {
    SDL_RWops* File = nullptr;
    std::array<Uint8, 44> Header{};
    Sint64 Start = 0;
    Sint64 Bytes = 0;
    Sint64 FrameBytes = 1;
    Sint64 At = 0;
};

CheckedWav& CheckedOf(SDL_RWops* rw) {
    return *static_cast<CheckedWav*>(rw->hidden.unknown.data1);
}

Sint64 SDLCALL CheckedSize(SDL_RWops* rw) {
    const CheckedWav& c = CheckedOf(rw);
    return static_cast<Sint64>(c.Header.size()) + c.Bytes;
}

Sint64 SDLCALL CheckedSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    CheckedWav& c = CheckedOf(rw);
    const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? c.At : CheckedSize(rw);
    if (offset < -from || offset > SDL_MAX_SINT64 - from) return SDL_SetError("seek outside the stream");
    c.At = from + offset;
    return c.At;
}

// A read hands over at most a stream piece of samples, so the stream never converts more of them
// at once than the load judged. It ends on a whole frame when the file comes short (cut since it
// loaded): the stream refuses a part of a frame and the music would end there, where a read that
// brings nothing loops it.
size_t SDLCALL CheckedRead(SDL_RWops* rw, void* into, size_t size, size_t count) {
    CheckedWav& c = CheckedOf(rw);
    if (size == 0) return 0;
    const Sint64 header = static_cast<Sint64>(c.Header.size());
    const Sint64 end = header + c.Bytes;
    const Sint64 last = std::min(end, std::max(c.At, header) + StreamPieceFrames * c.FrameBytes);
    const size_t room = c.At < last ? static_cast<size_t>(last - c.At) : 0;
    const auto wanted = static_cast<Sint64>(std::min(std::min(count, room / size + 1) * size, room));
    Uint8* out = static_cast<Uint8*>(into);
    Sint64 got = 0;
    while (got < wanted) {
        Sint64 step = 0;
        if (c.At < header) {
            step = std::min(header - c.At, wanted - got);
            SDL_memcpy(out + got, c.Header.data() + c.At, static_cast<size_t>(step));
        } else {
            const Sint64 from = c.Start + (c.At - header);
            const auto want = static_cast<size_t>(wanted - got);
            if (SDL_RWseek(c.File, from, RW_SEEK_SET) != from) break;
            step = static_cast<Sint64>(SDL_RWread(c.File, out + got, 1, want));
            if (step == 0) break;
        }
        got += step;
        c.At += step;
    }
    if (got < wanted && c.At > header) {
        const Sint64 partial = std::min((c.At - header) % c.FrameBytes, got);
        got -= partial;
        c.At -= partial;
    }
    return static_cast<size_t>(got) / size;
}

size_t SDLCALL CheckedWrite(SDL_RWops*, const void*, size_t, size_t) {
    return 0;
}

int SDLCALL CheckedClose(SDL_RWops* rw) {
    std::unique_ptr<CheckedWav> c(static_cast<CheckedWav*>(rw->hidden.unknown.data1));
    SDL_RWclose(c->File);
    SDL_FreeRW(rw);
    return 0;
}

Uint32 FrameBytes(const SDL_AudioSpec& spec) {
    return spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
}

SDL_RWops* OpenCheckedWav(const std::string& file, const SoundEntry& e, Sint64 start) {
    const SDL_AudioSpec& spec = e.WavSpec;
    const Uint32 bits = SDL_AUDIO_BITSIZE(spec.format);
    const Uint32 frame = FrameBytes(spec);
    if (frame == 0 || e.WavBytes > SDL_MAX_UINT32 - 36) return nullptr;
    auto c = std::make_unique<CheckedWav>();
    Uint8* h = c->Header.data();
    auto put32 = [&](int at, Uint32 v) {
        for (int i = 0; i < 4; ++i) h[at + i] = static_cast<Uint8>(v >> (8 * i));
    };
    auto put16 = [&](int at, Uint32 v) {
        h[at] = static_cast<Uint8>(v);
        h[at + 1] = static_cast<Uint8>(v >> 8);
    };
    SDL_memcpy(h, "RIFF", 4);
    put32(4, 36 + e.WavBytes);
    SDL_memcpy(h + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, SDL_AUDIO_ISFLOAT(spec.format) ? 3 : 1);
    put16(22, spec.channels);
    put32(24, static_cast<Uint32>(spec.freq));
    put32(28, static_cast<Uint32>(spec.freq) * frame);
    put16(32, frame);
    put16(34, bits);
    SDL_memcpy(h + 36, "data", 4);
    put32(40, e.WavBytes);
    c->Start = start;
    c->Bytes = e.WavBytes;
    c->FrameBytes = frame;
    c->File = SDL_RWFromFile(file.c_str(), "rb");
    SDL_RWops* rw = c->File ? SDL_AllocRW() : nullptr;
    if (!rw) {
        if (c->File) SDL_RWclose(c->File);
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = CheckedSize;
    rw->seek = CheckedSeek;
    rw->read = CheckedRead;
    rw->write = CheckedWrite;
    rw->close = CheckedClose;
    rw->hidden.unknown.data1 = c.release();
    return rw;
}

double Seconds(const SoundEntry& e) {
    return e.WavBytes / (static_cast<double>(e.WavSpec.freq) * FrameBytes(e.WavSpec));
}

// SDL converts a WAV's samples for its play in a buffer of len * len_mult bytes that it counts in an
// int, and past that it writes outside the buffer (a 12 KB 24-bit WAV at 1 Hz, held because SDL
// widens its samples, crashed its first play). The buffer is bounded besides, to 64 MB, for a WAV
// unlike any real recording. Real sounds grow little on the way to the mixer (8-bit mono at 8000 Hz
// 96 times at 44100 Hz, at 4000 Hz 192; 768 on a 192 kHz mixer, 3 MB for a stream piece) and are no
// faster than FastestRealWavRate: a WAV that grows at most 256 times (on a mixer at 44100 Hz or
// slower, and as many times more as a faster mixer grows real sounds) at no more than that rate
// converts in any buffer SDL counts. A file at a few hertz grows hundreds of thousands of times, so
// that 9 KB held would take a gigabyte, and a 40 KB stream at 1 Hz took 1.8 GB as it looped. A file
// faster than any recording grows little, but held (short, too fast to stream, or widened by SDL) it
// converts whole, and its samples are many times what it plays as: 60 s of a-law at 1.4 MHz, which
// SDL widens to 16 bits, converted in a 1.35 GB buffer, and the game peaked near 900 MB for the 10 MB
// the song plays as. Held, such a file converts in 64 MB at most, 4194304 frames in mono or stereo on
// a stereo mixer whatever its format (10.92 s at 384001 Hz, 2.796 s at 1.5 MHz); a longer one gets
// no handle.
constexpr Sint64 MaxConversionGrowth = 256;
constexpr Sint64 MaxConversionBytes = Sint64{64} << 20;
constexpr Sint64 GrowthMixerRate = 44100;
// No recording is faster than 384 kHz (eight times 48 kHz), the top rate recorders and studio
// converters record at. It is a fact about files, so it holds whatever rate the device gives the
// mixer.
constexpr int FastestRealWavRate = 384000;

// The bytes of a streamed WAV's samples the stream converts at once: a read of them (a piece, or the
// whole file when shorter), or what it gathers before it converts anything when that is more.
Sint64 StreamBytesAtOnce(const SDL_AudioSpec& spec, Uint32 bytes, int mixerRate) {
    const Sint64 rate = spec.freq;
    const Sint64 gathered = rate == mixerRate  ? 0
                            : rate < mixerRate ? ResamplerReachFrames
                                               : (ResamplerReachFrames * rate + mixerRate - 1) / mixerRate;
    const Sint64 frames = bytes / FrameBytes(spec);
    return std::max(std::min(frames, StreamPieceFrames), gathered) * FrameBytes(spec);
}

} // namespace

bool platform::ConversionFits(const SDL_AudioSpec& spec, Sint64 bytesAtOnce, const MixerOutput& mixer) {
    SDL_AudioCVT cvt;
    if (!MixerConversion(spec, mixer, cvt) || bytesAtOnce > SDL_MAX_SINT32 / cvt.len_mult) return false;
    const Sint64 buffer = bytesAtOnce * cvt.len_mult;
    const Sint64 growth =
        MaxConversionGrowth * std::max<Sint64>(mixer.Rate, GrowthMixerRate) / GrowthMixerRate;
    const bool realRate = cvt.len_mult <= growth && spec.freq <= FastestRealWavRate;
    return realRate || buffer <= MaxConversionBytes;
}

// The stream carries a long WAV when it has the frames the stream needs to loop, a rate the stream
// reaches its first sample at, and pieces whose conversion fits.
bool platform::StreamCarries(const SDL_AudioSpec& spec, Uint32 bytes, const MixerOutput& mixer) {
    const Uint32 frame = FrameBytes(spec);
    return frame > 0 && bytes / frame >= MinStreamFrames && spec.freq <= MaxStreamRateRatio * mixer.Rate &&
           ConversionFits(spec, StreamBytesAtOnce(spec, bytes, mixer.Rate), mixer);
}

namespace {

// A long WAV streams when the stream carries it, its samples lie in the file as SDL decoded them,
// and the mixer takes the stream; otherwise it stays held whole, as SDL read it.
void LoadWav(const std::string& file, const MixerOutput& mixer, SoundEntry& e) {
    if (Seconds(e) <= StreamSeconds || !platform::StreamCarries(e.WavSpec, e.WavBytes, mixer)) return;
    const Sint64 start = WavSamplesAt(file, e);
    if (start < 0) return;
    SDL_RWops* rw = OpenCheckedWav(file, e, start);
    Mix_Music* music = rw ? Mix_LoadMUSType_RW(rw, MUS_WAV, 1) : nullptr;
    if (!music) return;
    SDL_FreeWAV(e.Wav);
    e.Wav = nullptr;
    e.Music = music;
}

// An Ogg or MP3 file: long ones stream, short ones are decoded whole, but only when they first
// play, so loading reads headers alone. False when the decoder refuses it.
bool LoadCompressed(const std::string& file, Mix_MusicType type, SoundEntry& e) {
    Mix_Music* music = LoadMusic(file, type);
    if (!music) return false;
    const double length = Mix_MusicDuration(music);
    if (length < 0 || length > StreamSeconds) {
        e.Music = music;
    } else {
        Mix_FreeMusic(music);
        e.Deferred = file;
        e.DeferredType = type;
    }
    return true;
}

bool OpenMixer() {
    return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

} // namespace

bool platform::SoundStartup() {
    Snd = SoundRecord{};
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer();
    if (!ok) {
        // No sound device: carry on with the silent driver, so sounds still load and "play".
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer();
    }
    if (!ok) return false;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(MixChannels);
    Snd.ChannelOwner.assign(MixChannels, -1);
    Snd.Open = true;
    return true;
}

void platform::SoundShutdown() {
    InitSoundMem();
    if (Snd.Open) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Snd = SoundRecord{};
}

int LoadSoundMem(const char* path, int, int) {
    if (!Snd.Open || !path || !*path) return -1;
    std::string file = platform::ResolvePath(path);
    struct stat st {};
    if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    SoundEntry e;
    e.Live = true;
    switch (FormatOf(file)) {
    case SoundFormat::Wav: {
        MixerOutput mixer;
        if (!QueryMixer(mixer) || !ReadWav(file, mixer, e)) return -1;
        LoadWav(file, mixer, e);
        if (e.Wav && !platform::ConversionFits(e.WavSpec, e.WavBytes, mixer)) {
            SDL_FreeWAV(e.Wav);
            return -1;
        }
        break;
    }
    case SoundFormat::Ogg:
        if (!LoadCompressed(file, MUS_OGG, e)) return -1;
        break;
    case SoundFormat::Mp3:
        if (!LoadCompressed(file, MUS_MP3, e)) return -1;
        break;
    case SoundFormat::Other: return -1;
    }
    Snd.Entries.push_back(e);
    return SoundHandleBase + static_cast<int>(Snd.Entries.size()) - 1;
}

int DeleteSoundMem(int handle) {
    int i = 0;
    SoundEntry* e = FindSound(handle, &i);
    if (!e) return -1;
    FreeEntry(*e, i);
    return 0;
}

int PlaySoundMem(int handle, int playType, int topPositionFlag) {
    int i = 0;
    SoundEntry* e = FindSound(handle, &i);
    if (!e) return -1;
    DecodeDeferred(*e);
    bool loop = playType == PlayLoop;
    if (e->Music) {
        if (MusicPlaying(i)) {
            if (!topPositionFlag) return 0;
            Mix_HaltMusic();
        }
        double from = topPositionFlag ? 0 : e->ResumeAt;
        e->ResumeAt = 0;
        if (Mix_FadeInMusicPos(e->Music, loop ? -1 : 0, 0, from) != 0) return -1;
        Snd.MusicOwner = i;
        Mix_VolumeMusic(MixerVolume(e->Volume));
    } else {
        if (ChunkPlaying(*e, i)) {
            if (!topPositionFlag) return 0;
            Mix_HaltChannel(e->Channel);
        }
        if (!MakeChunk(*e)) return -1;
        if (e->Empty) return 0;
        int ch = Mix_PlayChannel(-1, e->Chunk, loop ? -1 : 0);
        if (ch < 0) {
            // Every channel busy: the sound that started first gives way.
            int oldest = Mix_GroupOldest(-1);
            if (oldest >= 0) {
                Mix_HaltChannel(oldest);
                ch = Mix_PlayChannel(oldest, e->Chunk, loop ? -1 : 0);
            }
        }
        if (ch < 0 || ch >= MixChannels) return -1;
        Mix_Volume(ch, MixerVolume(e->Volume));
        Snd.ChannelOwner[ch] = i;
        e->Channel = ch;
    }
    e->StartMark = ++Snd.LastMark;
    if (playType == PlayWait) {
        // The blocking play: wait for the end (a looping sound is not waited for).
        while (CheckSoundMem(handle) == 1) SDL_Delay(5);
    }
    return 0;
}

int StopSoundMem(int handle) {
    int i = 0;
    SoundEntry* e = FindSound(handle, &i);
    if (!e) return -1;
    StopEntry(*e, i);
    return 0;
}

int CheckSoundMem(int handle) {
    int i = 0;
    SoundEntry* e = FindSound(handle, &i);
    if (!e) return -1;
    return (e->Music ? MusicPlaying(i) : ChunkPlaying(*e, i)) ? 1 : 0;
}

int ChangeVolumeSoundMem(int volume, int handle) {
    int i = 0;
    SoundEntry* e = FindSound(handle, &i);
    if (!e) return -1;
    e->Volume = std::clamp(volume, 0, 255);
    if (e->Music && Snd.MusicOwner == i) Mix_VolumeMusic(MixerVolume(e->Volume));
    if (ChunkPlaying(*e, i)) Mix_Volume(e->Channel, MixerVolume(e->Volume));
    return 0;
}

int InitSoundMem() {
    for (size_t i = 0; i < Snd.Entries.size(); i++)
        if (Snd.Entries[i].Live) FreeEntry(Snd.Entries[i], static_cast<int>(i));
    // The dead entries stay, so an old handle never names a sound loaded later.
    return 0;
}

int PlatformSoundStartMark(int handle) {
    const SoundEntry* e = FindSound(handle);
    return e ? e->StartMark : -1;
}
