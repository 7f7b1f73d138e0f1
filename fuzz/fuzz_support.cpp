/*
 * Gives every fuzz target its shared setup and its checks. FuzzStart starts the headless platform
 * once and moves the process into a new temporary folder, which is removed at exit.
 * LLVMFuzzerInitialize first makes libFuzzer's path arguments absolute so they survive that move.
 * WriteBytes and ReadBytes carry inputs to and from files in the folder. CheckTextField,
 * CheckRange and CheckDecimal end the run through FuzzFail, whose abort libFuzzer records as a
 * finding. Folder stays empty until FuzzStart has run, so FuzzFile must be called after it.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "data/data_reader.h"
#include "data/defaults.h"
#include "platform/platform.h"
#include "platform/text_codec.h"
#include "shell/main_loop.h"

namespace {

std::string Folder;

// Runs at process exit through atexit; a failure is only reported, because the exit is already
// under way.
void RemoveFolder() {
    if (Folder.empty()) return;
    const std::string command = "rm -rf '" + Folder + "'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "fuzz: could not remove %s\n", Folder.c_str());
}

// Only the lead byte's top bits and the continuation bytes are checked: a lead byte of 0xE3 needs
// two more bytes of the form 10xxxxxx. A sequence that reaches past length is rejected, so the
// bytes E3 81 with length 2 give false. A lead byte matching no pattern gets 9, which means
// invalid.
bool ValidUtf8(const char* text, size_t length) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        const unsigned char c = p[i];
        const size_t extra = c < 0x80           ? 0
                             : (c >> 5) == 0x6  ? 1
                             : (c >> 4) == 0xE  ? 2
                             : (c >> 3) == 0x1E ? 3
                                                : 9;
        if (extra == 9 || i + extra >= length) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

// Only the first call does anything. The SDL drivers are set before the platform starts so that it
// needs no display or sound device, and the folder is entered before any input is written.
void FuzzStart() {
    if (!Folder.empty()) return;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char pattern[] = "/tmp/orv_fuzz_XXXXXX";
    if (mkdtemp(pattern) == nullptr) FuzzFail("no temporary folder");
    Folder = pattern;
    std::atexit(RemoveFolder);
    if (chdir(Folder.c_str()) != 0) FuzzFail("cannot enter the temporary folder");
    SetDoubleStartValidFlag(1);
    PlatformUseSteppedClock(1);
    PlatformInjectKeys(1);
    if (StartPlatform() != 0) FuzzFail("the headless platform did not start");
    MakeColors();
}

const std::string& FuzzFolder() {
    return Folder;
}

std::string FuzzFile(const char* name) {
    return Folder + "/" + name;
}

// An empty input writes an empty file without calling fwrite. The fclose result counts too,
// because buffered bytes may only fail to be written at that point.
bool WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    return WriteBytes(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const std::string& path) {
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
    std::fclose(f);
    return bytes;
}

void FuzzFail(const char* what, const char* detail) {
    std::fprintf(stderr, "fuzz: broken invariant: %s %s\n", what, detail);
    std::abort();
}

void CheckTextField(const char* field, size_t size, const char* what) {
    const void* end = std::memchr(field, '\0', size);
    if (end == nullptr) FuzzFail(what, "is not terminated");
    const size_t length = static_cast<const char*>(end) - field;
    if (!ValidUtf8(field, length)) FuzzFail(what, "is not valid UTF-8");
    const std::string text(field, length);
    // A field of N bytes allows (N + 2) / 3 bytes of Shift-JIS, terminator included. A 30-byte
    // field allows 10, so the converted text may take at most 9.
    if (Utf8ToSjis(text).size() + 1 > (size + 2) / 3) FuzzFail(what, "is beyond its Shift-JIS budget");
}

void CheckRange(long long value, long long low, long long high, const char* what) {
    if (value < low || value > high) {
        char detail[96];
        std::snprintf(detail, sizeof detail, "%lld outside %lld..%lld", value, low, high);
        FuzzFail(what, detail);
    }
}

void CheckDecimal(double value, double low, double high, const char* what) {
    if (!std::isfinite(value) || value < low || value > high) {
        char detail[96];
        std::snprintf(detail, sizeof detail, "%g outside %g..%g", value, low, high);
        FuzzFail(what, detail);
    }
}

// The targets change the working folder, and libFuzzer reads its corpus files and writes its
// findings by the paths it was given: those are made absolute before it looks at them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // These are static because the argv that libFuzzer keeps points into these strings after this
    // function returns. pointers is filled only once args is complete, so no string moves
    // afterwards.
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == nullptr) return 0;
    const std::string here = cwd;
    bool prefixed = false;
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        // argv[0], flags and absolute paths stay as given; any other argument is taken as a path
        // relative to the starting folder.
        if (i > 0 && !arg.empty() && arg[0] != '-' && arg[0] != '/') arg = here + "/" + arg;
        if (arg.rfind("-artifact_prefix=", 0) == 0) prefixed = true;
        args.push_back(arg);
    }
    if (!prefixed) args.push_back("-artifact_prefix=" + here + "/");
    for (std::string& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();
    // Started here so that the folder changes only after every path above has been made absolute.
    FuzzStart();
    return 0;
}
