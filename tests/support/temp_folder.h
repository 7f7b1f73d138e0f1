// A folder of its own for a test that writes files: made fresh under the system's temporary
// folder, optionally the working folder while the test runs, and removed with all it holds.
#pragma once

#include <cstdint>
#include <string>

class TempFolder {
  public:
    // Makes <temp>/orv_<tag>_XXXXXX; Made() tells whether that worked.
    explicit TempFolder(const char* tag);
    // Goes back to the folder Enter() left, then removes the folder and everything in it.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool Made() const { return !Dir.empty(); }
    const std::string& Path() const { return Dir; }
    // The path of a file inside the folder.
    std::string File(const std::string& name) const { return Dir + "/" + name; }
    // Makes the folder the working folder until the end; false when that fails.
    bool Enter();

  private:
    std::string Dir;
    std::string Home;
};

// One folder for the files a whole test program writes, made at its first use and removed when
// the program ends.
const TempFolder& ProgramTempFolder();

// A whole file as bytes ("" when it cannot be read), and a file written with exactly these bytes
// (false when it could not be written whole).
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// The fields of a PCM WAV's "fmt " chunk and its samples, for files right and wrong. The byte rate
// and block align follow from the others.
struct WavShape {
    uint16_t Format = 1;
    uint16_t Channels = 1;
    uint32_t Rate = 22050;
    uint16_t Bits = 16;
    std::string Samples;
};
std::string WavBytes(const WavShape& shape);

// A second of silence as a 16-bit mono WAV in the program's folder, long enough to be seen playing
// while it loops; answers its path.
std::string WriteSilence(const char* name);
