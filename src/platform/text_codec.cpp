// Shift-JIS (code page 932) and UTF-8 through iconv. Bytes that do not convert become '?', one
// per bad character, and the rest of the text still converts.
#include "platform/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace {

// Length of the UTF-8 character at s[i] when it is well formed, else 0.
size_t Utf8CharLength(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    for (size_t k = 1; k < len; k++)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return len;
}

bool IsSjisLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

std::string Convert(const std::string& in, const char* to, const char* from, bool fromUtf8) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return in;
    std::string out;
    out.reserve(in.size() * 3 / 2 + 4);
    size_t pos = 0;
    char buf[1024];
    while (pos < in.size()) {
        char* src = const_cast<char*>(in.data()) + pos;
        size_t srcLeft = in.size() - pos;
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        int err = errno;
        out.append(buf, static_cast<size_t>(dst - buf));
        pos = in.size() - srcLeft;
        if (rc != static_cast<size_t>(-1)) continue;
        if (err == E2BIG) continue;
        // A character that cannot be read or written: one '?' for it, then go on after it.
        out += '?';
        if (fromUtf8) {
            size_t len = Utf8CharLength(in, pos);
            pos += len ? len : 1;
        } else {
            size_t len = IsSjisLead(static_cast<unsigned char>(in[pos])) && pos + 1 < in.size() &&
                                 static_cast<unsigned char>(in[pos + 1]) >= 0x40
                             ? 2
                             : 1;
            pos += len;
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

} // namespace

std::string SjisToUtf8(const std::string& sjis) {
    return Convert(sjis, "UTF-8", "CP932", false);
}

std::string Utf8ToSjis(const std::string& utf8) {
    return Convert(utf8, "CP932", "UTF-8", true);
}

int SjisByteLength(const std::string& utf8) {
    return static_cast<int>(Utf8ToSjis(utf8).size());
}

std::string SjisTruncate(const std::string& sjis, size_t maxBytes) {
    size_t i = 0;
    while (i < sjis.size()) {
        size_t len = IsSjisLead(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size() ? 2 : 1;
        if (i + len > maxBytes) break;
        i += len;
    }
    return sjis.substr(0, i);
}
