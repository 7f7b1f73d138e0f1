#include "data/data_reader.h"

#include "platform/platform.h"
#include "platform/text_codec.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The white space atoi and atof skip.
bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// strtok over a copy: the tokens of text split at any byte of delimiters, runs counting as one.
// Only the first maxTokens are collected.
void Tokenize(const char* text, const char* delimiters, std::vector<std::string>& tokens, size_t maxTokens) {
    tokens.clear();
    const char* p = text;
    while (*p != '\0' && tokens.size() < maxTokens) {
        p += std::strspn(p, delimiters);
        if (*p == '\0') break;
        size_t len = std::strcspn(p, delimiters);
        tokens.emplace_back(p, len);
        p += len;
    }
}

bool ReadWholeFile(const char* path, std::string& text) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    text.clear();
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
    std::fclose(f);
    return true;
}

} // namespace

void SplitDataPieces(const std::string& raw, std::vector<std::string>& pieces) {
    pieces.clear();
    // Text mode: a CR right before an LF goes; a lone CR stays.
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text.push_back(raw[i]);
    }
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && end - pos < DataLineMax) {
            if (text[end++] == '\n') break;
        }
        pieces.emplace_back(text, pos, end - pos);
        pos = end;
    }
}

bool ReadDataPieces(const char* path, std::vector<std::string>& pieces) {
    std::string text;
    // Paths named inside data files may use "\" and any letter case.
    if (path == nullptr) return false;
    std::string resolved = PlatformResolvePath(path);
    if (!ReadWholeFile(resolved.c_str(), text)) return false;
    SplitDataPieces(text, pieces);
    return true;
}

bool NextSectionLine(DataSection& section, char (&line)[DataLineMax + 1]) {
    if (section.Pieces == nullptr || section.Header == nullptr) return false;
    const std::vector<std::string>& pieces = *section.Pieces;
    while (section.Next < pieces.size()) {
        const std::string& piece = pieces[section.Next++];
        if (piece.compare(0, 2, "//") == 0) continue;
        const bool inside = section.Open;
        if (!piece.empty() && piece[0] == '[') {
            if (MatchKey(piece.c_str(), section.Header))
                section.Open = true;
            else if (section.Open)
                section.Next = pieces.size(); // the next section's header is the last line handed
        }
        if (!inside) continue;
        // Up to a zero byte, as the C reader saw the line.
        std::snprintf(line, sizeof line, "%s", piece.c_str());
        return true;
    }
    return false;
}

int ReadDataFile(const char* path, DataLineParser parser) {
    std::vector<std::string> pieces;
    if (!ReadDataPieces(path, pieces)) return -1;
    char line[DataLineMax + 1];
    for (const std::string& piece : pieces) {
        if (piece.empty() || piece[0] != '[') continue;
        // A piece may hold a zero byte; the parser sees the text up to it, as the C reader did.
        std::memcpy(line, piece.data(), piece.size());
        line[piece.size()] = '\0';
        if (parser != nullptr) parser(line);
    }
    return 0;
}

bool MatchKey(const char* line, const char* key) {
    return std::strncmp(line, key, std::strlen(key)) == 0;
}

bool MatchKeyN(const char* line, const char* key, size_t n) {
    return std::strncmp(line, key, n) == 0;
}

int ParseCInt(const char* text) {
    const char* p = text;
    while (IsCSpace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > int64_t(INT_MAX) + 1) value = int64_t(INT_MAX) + 1; // saturate, keep scanning
    }
    if (negative) return value > INT_MAX ? INT_MIN : -int(value);
    return value > INT_MAX ? INT_MAX : int(value);
}

double ParseCDouble(const char* text) {
    const char* p = text;
    while (IsCSpace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    // from_chars reads the C locale's form regardless of the process locale; a second sign is not
    // a number.
    if (*p == '+' || *p == '-') return 0.0;
    double value = 0.0;
    const char* end = p + std::strlen(p);
    std::from_chars_result r = std::from_chars(p, end, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large: atof gives infinity, too small: zero. Tell them apart by the exponent's sign.
        const char* e = std::strpbrk(p, "eE");
        value = (e != nullptr && e < r.ptr && e[1] == '-') ? 0.0 : HUGE_VAL;
    } else if (r.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

int ReadIntValue(const char* line, int* value) {
    std::vector<std::string> tokens;
    Tokenize(line, "=", tokens, 2);
    // The first token is the key; a line beginning with "=" never reaches a parser.
    if (tokens.size() < 2) return 0;
    *value = ParseCInt(tokens[1].c_str());
    return 1;
}

int ReadDoubleValue(const char* line, double* value) {
    std::vector<std::string> tokens;
    Tokenize(line, "=", tokens, 2);
    if (tokens.size() < 2) return 0;
    *value = ParseCDouble(tokens[1].c_str());
    return 1;
}

int ReadListValues(const char* line, int* values, int maxCount) {
    if (maxCount <= 0) return 0;
    std::vector<std::string> tokens;
    Tokenize(line, "=,", tokens, size_t(maxCount) + 1);
    int found = 0;
    for (size_t i = 1; i < tokens.size(); ++i) values[found++] = ParseCInt(tokens[i].c_str());
    return found;
}

int ReadDoubleListValues(const char* line, double* values, int maxCount) {
    if (maxCount <= 0) return 0;
    std::vector<std::string> tokens;
    Tokenize(line, "=,", tokens, size_t(maxCount) + 1);
    int found = 0;
    for (size_t i = 1; i < tokens.size(); ++i) values[found++] = ParseCDouble(tokens[i].c_str());
    return found;
}

int ReadColorValue(const char* line, unsigned int* color) {
    int rgb[3];
    if (ReadListValues(line, rgb, 3) < 3) return 0;
    for (int c : rgb)
        if (c < 0 || c > 255) return 0;
    *color = GetColor(rgb[0], rgb[1], rgb[2]);
    return 1;
}

int ReadRawStringValue(const char* line, std::string* sjis) {
    std::vector<std::string> tokens;
    Tokenize(line, "\"", tokens, 2);
    // Without a quote the whole line is the first token and there is no value.
    if (tokens.size() < 2 || std::strchr(line, '"') == nullptr) return 0;
    *sjis = tokens[1];
    return 1;
}

void CopyTextField(char* out, size_t outSize, size_t sjisBytes, const char* utf8) {
    if (outSize == 0) return;
    std::string sjis = Utf8ToSjis(utf8 != nullptr ? utf8 : "");
    std::string text = SjisToUtf8(SjisTruncate(sjis, sjisBytes > 0 ? sjisBytes - 1 : 0));
    // The budget keeps the UTF-8 inside the field; a smaller field still never overflows.
    size_t n = text.size() < outSize ? text.size() : outSize - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

int ReadStringValue(const char* line, char* out, size_t outSize, size_t sjisBytes) {
    std::string sjis;
    if (!ReadRawStringValue(line, &sjis) || outSize == 0) return 0;
    std::string text = SjisToUtf8(SjisTruncate(sjis, sjisBytes > 0 ? sjisBytes - 1 : 0));
    size_t n = text.size() < outSize ? text.size() : outSize - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return 1;
}

std::string DataPathToUtf8(const std::string& sjisPath) {
    // Converted first: in Shift-JIS a "\" byte can be the second half of a double-byte character.
    std::string path = SjisToUtf8(sjisPath);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

int ReadPictureValue(const char* line, int* handle) {
    std::string sjis;
    if (!ReadRawStringValue(line, &sjis)) return 0;
    *handle = LoadGraph(DataPathToUtf8(sjis).c_str());
    return 1;
}

int LoadSheetChecked(const char* utf8Path, int count, int columns, int rows, int width, int height,
                     int* handles) {
    if (handles == nullptr || count <= 0) return -1;
    if (width <= 0 || height <= 0 || columns <= 0 || rows <= 0) {
        for (int i = 0; i < count; ++i) handles[i] = -1;
        return -1;
    }
    return LoadDivGraph(utf8Path, count, columns, rows, width, height, handles);
}

int ReadPictureSheetValue(const char* line, int count, int columns, int rows, int width, int height,
                          int* handles) {
    std::string sjis;
    if (!ReadRawStringValue(line, &sjis)) return -1;
    return LoadSheetChecked(DataPathToUtf8(sjis).c_str(), count, columns, rows, width, height, handles);
}
