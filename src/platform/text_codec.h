// Code page 932 (Shift-JIS) at the file boundary. The game keeps its texts in UTF-8 inside.
#pragma once

#include <string>

// Bytes that cannot be converted come out as '?'.
std::string SjisToUtf8(const std::string& sjis);
std::string Utf8ToSjis(const std::string& utf8);
// Length in Shift-JIS bytes of a UTF-8 text (what the game's byte measures mean).
int SjisByteLength(const std::string& utf8);
// The longest prefix of a Shift-JIS byte string of at most maxBytes bytes that does not end
// inside a double-byte character.
std::string SjisTruncate(const std::string& sjis, size_t maxBytes);
