/*
 * Makes a unique folder with mkdtemp, lets a test change into it, and on destruction changes back
 * and removes the whole tree. A failure at construction leaves Dir empty, which Made() and Enter()
 * check. ProgramTempFolder is a function-local static, made on its first call and destroyed at
 * program exit, so every file placed in it goes at that point. WavBytes writes a little-endian
 * RIFF header in front of the samples.
 */
#include "temp_folder.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

TempFolder::TempFolder(const char* tag) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return;
    const std::string pattern = (base / ("orv_" + std::string(tag) + "_XXXXXX")).string();
    // mkdtemp rewrites its argument, so it gets a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) != nullptr) Dir = name.data();
}

TempFolder::~TempFolder() {
    if (!Home.empty() && chdir(Home.c_str()) != 0)
        std::fprintf(stderr, "temp folder: cannot go back to %s\n", Home.c_str());
    if (Dir.empty()) return;
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(Dir, error);
}

bool TempFolder::Enter() {
    if (Dir.empty()) return false;
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) return false;
    // Only the first Enter records Home, so after a second Enter the destructor still goes back to
    // the folder the test began in.
    if (Home.empty()) Home = here.string();
    return chdir(Dir.c_str()) == 0;
}

const TempFolder& ProgramTempFolder() {
    static const TempFolder folder("test");
    return folder;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return !out.fail();
}

std::string WavBytes(const WavShape& shape) {
    std::string bytes;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    const uint32_t frame = static_cast<uint32_t>(shape.Channels) * (shape.Bits / 8);
    bytes += "RIFF";
    // 36 = 4 for "WAVE", 24 for the fmt chunk with its header, and 8 for the data chunk header.
    u32(36 + static_cast<uint32_t>(shape.Samples.size()));
    bytes += "WAVEfmt ";
    u32(16);
    u16(shape.Format);
    u16(shape.Channels);
    u32(shape.Rate);
    u32(shape.Rate * frame);
    u16(static_cast<uint16_t>(frame));
    u16(shape.Bits);
    bytes += "data";
    u32(static_cast<uint32_t>(shape.Samples.size()));
    return bytes + shape.Samples;
}

std::string WriteSilence(const char* name) {
    std::string path = ProgramTempFolder().File(name);
    // 22050 * 2 zero bytes make 22050 16-bit mono samples, which is one second at the default
    // 22050 Hz.
    WriteFileBytes(path, WavBytes({.Samples = std::string(22050 * 2, '\0')}));
    return path;
}
