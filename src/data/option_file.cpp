#include "data/option_file.h"

#include "data/data_reader.h"
#include "data/game_state.h"
#include "platform/dialogs.h"
#include "platform/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include <cstring>
#include <string>
#include <vector>

OptionsRecord Options;
int OptionRewriteFailAfter = -1;

namespace {

constexpr const char* PadLetters[PadButtonCount] = {"Z", "X", "C", "S", "T"};

int Clamp100(int v) {
    return v < 0 ? 0 : (v > 100 ? 100 : v);
}

void PadKey(int i, char* key, size_t size) {
    std::snprintf(key, size, "[JOYPAD %s KEY]", PadLetters[i]);
}

// The line a known key is written as, with eol as its line end; empty when line holds no known key.
std::string FormatKnownLine(const char* line, const char* eol) {
    char text[64];
    text[0] = '\0';
    if (MatchKey(line, "[SCREEN MODE]")) {
        std::snprintf(text, sizeof text, "[SCREEN MODE] = %d", Options.ScreenMode);
    } else {
        for (int i = 0; i < PadButtonCount && text[0] == '\0'; ++i) {
            char key[32];
            PadKey(i, key, sizeof key);
            if (MatchKeyN(line, key, 14))
                std::snprintf(text, sizeof text, "%s = %d", key, PadMaskToButton(Options.PadButton[i]));
        }
        if (text[0] != '\0') {
        } else if (MatchKey(line, "[VOLUME BGM]")) {
            std::snprintf(text, sizeof text, "[VOLUME BGM] = %d", Options.VolumeBgm);
        } else if (MatchKey(line, "[VOLUME SE]")) {
            std::snprintf(text, sizeof text, "[VOLUME SE] = %d", Options.VolumeSe);
        } else if (MatchKey(line, "[USE BACKGROUND MUSIC]")) {
            std::snprintf(text, sizeof text, "[USE BACKGROUND MUSIC] = %d", Options.UseBackgroundMusic);
        } else if (MatchKey(line, "[DISPLAY FPS]")) {
            std::snprintf(text, sizeof text, "[DISPLAY FPS] = %d", Options.DisplayFps);
        }
    }
    if (text[0] == '\0') return {};
    return std::string(text) + eol;
}

// The raw pieces of the file as the reader sees them (at most 255 characters, a CRLF counting as
// the one line feed text mode makes of it), but with their bytes untouched so that every line the
// rewrite does not know goes back exactly as it was.
void SplitRawPieces(const std::string& raw, std::vector<std::string>& pieces) {
    size_t pos = 0;
    while (pos < raw.size()) {
        size_t end = pos;
        size_t chars = 0;
        while (end < raw.size() && chars < DataLineMax) {
            bool crlf = raw[end] == '\r' && end + 1 < raw.size() && raw[end + 1] == '\n';
            end += crlf ? 2 : 1;
            ++chars;
            if (crlf || raw[end - 1] == '\n') break;
        }
        pieces.emplace_back(raw, pos, end - pos);
        pos = end;
    }
}

bool ReadRaw(const char* path, std::string& raw) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) raw.append(buffer, got);
    bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

// The file the name stands for: a player who keeps the options file as a link elsewhere (a synced
// folder, a dotfiles repository) keeps the link, and the file it points at is the one rewritten.
std::string FollowLinks(const std::string& path) {
    char real[PATH_MAX];
    return realpath(path.c_str(), real) != nullptr ? std::string(real) : path;
}

// The temporary file made afresh: whatever a killed save left under its name (a part-written file,
// even a link to somewhere else) is removed first, never written through. It takes the mode of the
// file it replaces, so a file the player kept private stays so (and is never more open meanwhile).
FILE* CreateFresh(const std::string& path, const struct stat& like) {
    std::remove(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, like.st_mode & 0600);
    if (fd < 0) return nullptr;
    if (fchmod(fd, like.st_mode & 07777) != 0) {
        close(fd);
        std::remove(path.c_str());
        return nullptr;
    }
    FILE* f = fdopen(fd, "wb");
    if (f == nullptr) close(fd);
    return f;
}

// The rename reaches the disk only with the folder's entry; a folder that cannot be synced (some
// file systems refuse) leaves the rename as the system keeps it.
void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Every piece of the old file to out: the lines the rewrite knows with their current values,
// every other one as it was. False when a write failed.
bool WriteRewrite(const std::string& raw, FILE* out) {
    std::vector<std::string> pieces;
    SplitRawPieces(raw, pieces);
    // Rewritten lines keep the file's own line ends.
    const size_t firstLf = raw.find('\n');
    const char* fileEol =
        (firstLf != std::string::npos && firstLf > 0 && raw[firstLf - 1] == '\r') ? "\r\n" : "\n";
    int written = 0;
    for (const std::string& piece : pieces) {
        if (OptionRewriteFailAfter >= 0 && written >= OptionRewriteFailAfter) return false;
        const char* eol = piece.size() >= 2 && piece.compare(piece.size() - 2, 2, "\r\n") == 0 ? "\r\n"
                          : !piece.empty() && piece.back() == '\n'                             ? "\n"
                                                                                               : fileEol;
        std::string text = FormatKnownLine(piece.c_str(), eol);
        const std::string& line = text.empty() ? piece : text;
        if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) return false;
        ++written;
    }
    return true;
}

} // namespace

int PadMaskToButton(int mask) {
    for (int n = 1; n <= 10; ++n)
        if (mask == (16 << (n - 1))) return n;
    return 0;
}

int PadButtonToMask(int button) {
    return (button >= 2 && button <= 10) ? (16 << (button - 1)) : 16;
}

void ShowMenuBar(int show) {
    SetDisplayMenuFlag(show != 0);
    SetUseMenuFlag(show != 0);
}

void SetOptionDefaults() {
    Options = OptionsRecord{};
}

int ParseOptionLine(char* line) {
    int v;
    if (MatchKey(line, "[SCREEN MODE]") && ReadIntValue(line, &v)) {
        Options.ScreenMode = v;
        // Full screen has no menu bar; the start-up shows it again only in window mode.
        if (v == 1) {
            ShowMenuBar(0);
            ChangeWindowMode(0);
        }
    }
    for (int i = 0; i < PadButtonCount; ++i) {
        char key[32];
        PadKey(i, key, sizeof key);
        if (MatchKeyN(line, key, 14) && ReadIntValue(line, &v)) Options.PadButton[i] = PadButtonToMask(v);
    }
    if (MatchKey(line, "[VOLUME BGM]") && ReadIntValue(line, &v)) Options.VolumeBgm = Clamp100(v);
    if (MatchKey(line, "[VOLUME SE]") && ReadIntValue(line, &v)) Options.VolumeSe = Clamp100(v);
    if (MatchKey(line, "[USE BACKGROUND MUSIC]") && ReadIntValue(line, &v))
        Options.UseBackgroundMusic = v != 0;
    if (MatchKey(line, "[GRAPHIC MODE]") && ReadIntValue(line, &v)) {
        if (v == 1) {
            ScreenWidth = 512;
            ScreenHeight = 352;
        } else if (v == 2) {
            ScreenWidth = 1024;
            ScreenHeight = 768;
        } else {
            ScreenWidth = 640;
            ScreenHeight = 480;
        }
        SetGraphMode(ScreenWidth, ScreenHeight, 16, 60);
    }
    if (MatchKey(line, "[DISPLAY FPS]") && ReadIntValue(line, &v)) Options.DisplayFps = v != 0;
    return 0;
}

int FormatOptionLine(const char* line, FILE* out) {
    std::string text = FormatKnownLine(line, "\n");
    if (text.empty()) return 0;
    std::fwrite(text.data(), 1, text.size(), out);
    return 1;
}

int SaveOptionFile(const char* path) {
    std::string raw;
    if (path == nullptr) return -1;
    const std::string target = FollowLinks(PlatformResolvePath(path));
    struct stat st {};
    if (!ReadRaw(target.c_str(), raw) || stat(target.c_str(), &st) != 0) return -1;
    // The file itself must be open to writing: a player who made it read-only to keep their
    // settings keeps them, though the folder would let a new file take its place.
    const int self = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (self < 0) return -1;

    // The new content goes to a file beside the old one and replaces it only once it is complete,
    // so a failed write never costs the player the file. It is on the disk before the rename, so a
    // power loss leaves the old file or the new one, never an empty one.
    const std::string temp = target + ".tmp";
    FILE* out = CreateFresh(temp, st);
    if (out != nullptr) {
        close(self);
        bool ok = WriteRewrite(raw, out) && std::fflush(out) == 0 && fsync(fileno(out)) == 0;
        if (std::fclose(out) != 0) ok = false;
        if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
            std::remove(temp.c_str());
            return -1;
        }
        SyncFolderOf(target);
        return 0;
    }
    // A folder closed to new files leaves the file itself, written over in place: the settings
    // are kept, though a failure part-way would leave the file part-written.
    out = fdopen(self, "wb");
    if (out == nullptr) {
        close(self);
        return -1;
    }
    bool ok = WriteRewrite(raw, out);
    const long end = ok ? std::ftell(out) : -1;
    if (end < 0 || std::fflush(out) != 0 || ftruncate(fileno(out), end) != 0 || fsync(fileno(out)) != 0)
        ok = false;
    if (std::fclose(out) != 0) ok = false;
    return ok ? 0 : -1;
}
