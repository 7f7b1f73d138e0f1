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
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) != nullptr) Dir = name.data();
}

TempFolder::~TempFolder() {
    if (!Home.empty() && chdir(Home.c_str()) != 0)
        std::fprintf(stderr, "temp folder: cannot go back to %s\n", Home.c_str());
    if (Dir.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(Dir, error);
}

bool TempFolder::Enter() {
    if (Dir.empty()) return false;
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) return false;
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

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string WriteSilence(const char* name) {
    std::string path = ProgramTempFolder().File(name);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return path;
    const uint32_t rate = 22050, bytes = rate * 2;
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (uint32_t i = 0; i < bytes; ++i) std::fputc(0, f);
    std::fclose(f);
    return path;
}
