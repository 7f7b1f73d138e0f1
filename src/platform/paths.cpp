// Paths written in data files may use "\" between folders, and game authors do not keep to one
// letter case. Here a path is first tried as written (with "/"), then folder by folder ignoring case.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <string>

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals name but for letter case; empty when there is none.
std::string FindIgnoringCase(const std::string& dir, const std::string& name) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

} // namespace

std::string platform::ResolvePath(const char* path) {
    if (!path) return {};
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.empty() || Exists(p)) return p;
    // Walk the folders, matching each part without regard to case.
    std::string out;
    size_t pos = 0;
    if (p[0] == '/') {
        out = "/";
        pos = 1;
    }
    while (pos <= p.size()) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos) next = p.size();
        std::string part = p.substr(pos, next - pos);
        if (!part.empty()) {
            std::string dir = out.empty() ? "." : out;
            std::string candidate = out + part;
            if (part != "." && part != ".." && !Exists(candidate)) {
                std::string match = FindIgnoringCase(dir, part);
                if (match.empty()) return p;
                candidate = out + match;
            }
            out = candidate;
            if (next < p.size()) out += '/';
        }
        pos = next + 1;
    }
    return out;
}

const char* PlatformResolvePath(const char* path) {
    static std::string last;
    last = platform::ResolvePath(path);
    return last.c_str();
}
