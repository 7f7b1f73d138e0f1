/*
 * Reads a key script into frame-ordered key changes and replays them against the main loop.
 * ParseKeyScript turns each line into a KeyChange, looks key names up in a fixed table and
 * stable-sorts the list by frame. PlayKeyScript walks that sorted list beside the frame count, and
 * ApplyKeyChange replaces the whole injected key set at each change.
 */
#include "runner_keys.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "data/keys.h"
#include "platform/platform.h"
#include "shell/main_loop.h"

namespace {

struct KeyName {
    const char* name;
    int code;
};

constexpr KeyName KeyNames[] = {
    {"left", KeyArrowLeft},
    {"right", KeyArrowRight},
    {"up", KeyArrowUp},
    {"down", KeyArrowDown},
    {"z", KeyZ},
    {"x", KeyX},
    {"c", KeyC},
    {"s", KeyS},
    {"t", KeyT},
    {"enter", KeyEnter},
    {"space", KeySpace},
    {"esc", KeyEsc},
    {"f11", KeyF11},
};

// Linear search; -1 for a name not in the table, which the parser reports as an unknown key.
int KeyByName(const std::string& name) {
    for (const KeyName& key : KeyNames)
        if (name == key.name) return key.code;
    return -1;
}

} // namespace

bool ParseKeyScript(std::istream& in, std::vector<KeyChange>* changes, std::string* error) {
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string frameText, keysText;
        if (!(words >> frameText)) continue; // blank line
        // A first word starting with '#' makes the line a comment.
        if (frameText[0] == '#') continue;
        KeyChange change;
        char* end = nullptr;
        const long frame = std::strtol(frameText.c_str(), &end, 10);
        // strtol stops at the first non-digit, so "12a" fails here, and "-3" fails the range
        // check.
        if (*end != '\0' || frame < 0 || frame > 100000000) {
            *error = "keys file line " + std::to_string(lineNo) + ": a frame number comes first";
            return false;
        }
        change.frame = static_cast<int>(frame);
        // Only the second word is read, so later words are ignored; a bare frame gives an empty
        // list, which releases every key.
        words >> keysText;
        std::istringstream parts(keysText);
        std::string part;
        while (std::getline(parts, part, '+')) {
            if (part.empty()) continue;
            std::transform(part.begin(), part.end(), part.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            const int code = KeyByName(part);
            if (code < 0) {
                *error = "keys file line " + std::to_string(lineNo) + ": unknown key \"" + part + "\"";
                return false;
            }
            change.keys.push_back(code);
        }
        changes->push_back(change);
    }
    // Stable, so two lines with the same frame stay in file order and the later one wins: "5 z"
    // then "5 x" leaves x held from frame 5.
    std::stable_sort(changes->begin(), changes->end(),
                     [](const KeyChange& a, const KeyChange& b) { return a.frame < b.frame; });
    return true;
}

void ApplyKeyChange(const KeyChange& change) {
    PlatformClearInjectedKeys();
    for (int code : change.keys) PlatformSetInjectedKey(code, 1);
}

int PlayKeyScript(const std::vector<KeyChange>& changes, int frames,
                  const std::function<void()>& afterFrame) {
    size_t next = 0;
    for (int frame = 0; frame < frames; ++frame) {
        while (next < changes.size() && changes[next].frame <= frame) {
            ApplyKeyChange(changes[next]);
            ++next;
        }
        // The frame that ends the loop is not counted and gets no afterFrame call.
        if (RunFrame() != 0) return frame;
        afterFrame();
    }
    return frames;
}
