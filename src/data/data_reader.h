// The reader shared by every bracket-keyed text file of the game ("config.txt", "config_sound.txt",
// "config_option.txt" and the header of a stage file), and the value forms their keys use.
//
// A file is read as text with CRLF line ends turned into LF, in pieces of at most 255
// bytes up to and including the line feed, so a longer line goes on as a further piece. Pieces hand
// to a parser only when their first byte is "[". Lines stay in Shift-JIS up to the moment a value is
// taken out: the string and picture forms convert to UTF-8 on the way into their field.
//
// Every value form takes the whole line (key included) and finds its value the way the old C reader
// did with strtok: integers after the first "=", lists and colours after the key split at "=" and
// ",", strings between double quotes. A line that lacks its value leaves the field as it was and the
// form answers 0; nothing is ever reported.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Size in bytes of a UTF-8 text field that holds what a Shift-JIS field of sjisBytes bytes (its
// terminator included) held: no character of code page 932 needs more than three UTF-8 bytes.
constexpr size_t TextBytes(size_t sjisBytes) {
    return sjisBytes * 3;
}

// Longest piece a read hands over (the old 256-byte line buffer).
constexpr size_t DataLineMax = 255;

using DataLineParser = int (*)(char* line);

// Reads path piece by piece; hands every piece beginning with "[" to parser (writable, zero
// terminated, LF kept). 0 when read to its end, -1 when it could not be opened (nothing changed).
int ReadDataFile(const char* path, DataLineParser parser);
// Every piece of a file, in order, line ends as read (CRLF turned into LF). false when the file
// cannot be opened. For readers with sections of their own (stage files) and for the rewrite.
bool ReadDataPieces(const char* path, std::vector<std::string>& pieces);
// Splits text (already read) into pieces the same way.
void SplitDataPieces(const std::string& text, std::vector<std::string>& pieces);

// The walk through one section of a file with sections (the character and boss files): the lines
// after the first header that begins with Header, up to and including the next header of another
// name; a repeated header of the same name does not end it. Comment lines ("//") are skipped.
struct DataSection {
    const std::vector<std::string>* Pieces = nullptr;
    const char* Header = "";
    size_t Next = 0;
    bool Open = false;
};
// Copies the section's next line into line (writable, zero terminated, LF kept); false when the
// section has no more lines.
bool NextSectionLine(DataSection& section, char (&line)[DataLineMax + 1]);

// True when line begins with key, compared over the key's own length (case matters).
bool MatchKey(const char* line, const char* key);
// The same over the first n bytes of key (the generated keys compared over a fixed length).
bool MatchKeyN(const char* line, const char* key, size_t n);

// Screen positions read from files (texts, menus, the status display) stay within a few screens
// either way: the drawing adds offsets to them, and a value near the int bounds would overflow.
constexpr int ScreenPointLimit = 4096;
constexpr int ClampScreenPoint(int v) {
    return v < -ScreenPointLimit ? -ScreenPointLimit : v > ScreenPointLimit ? ScreenPointLimit : v;
}

// atoi: leading white space, optional sign, decimal digits to the first other byte; no digits give
// 0. Values beyond an int saturate at INT_MAX / INT_MIN.
int ParseCInt(const char* text);
// atof in the C locale whatever the process locale: "1.5" is one and a half everywhere.
double ParseCDouble(const char* text);

// ---- Value forms ------------------------------------------------------------------------------------
// Each answers 1 when the line carried the value (the field is set) and 0 when it did not (the
// field keeps its value).

// Integer: the text after the first "=" up to the next "=" or the end.
int ReadIntValue(const char* line, int* value);
// Decimal: as the integer form, read with atof.
int ReadDoubleValue(const char* line, double* value);
// List: the pieces after the key, split at "=" and ",", runs of delimiters counting as one. Fills
// at most maxCount values and answers how many it found.
int ReadListValues(const char* line, int* values, int maxCount);
// The same with decimals.
int ReadDoubleListValues(const char* line, double* values, int maxCount);
// Colour: three list values r, g, b; set to GetColor(r, g, b) only when all three lie in 0..255.
int ReadColorValue(const char* line, unsigned int* color);
// String, raw: the Shift-JIS bytes after the first double quote up to the next one, or to the end
// of the line (line feed included) when none follows; runs of quotes count as one.
int ReadRawStringValue(const char* line, std::string* sjis);
// String into a field: at most sjisBytes - 1 bytes of Shift-JIS text, never cut inside a
// double-byte character, stored as UTF-8 in out (outSize bytes, always terminated).
int ReadStringValue(const char* line, char* out, size_t outSize, size_t sjisBytes);
// For fields declared as char Field[TextBytes(N)] (or the tighter (N - 1) * 3 + 1): the Shift-JIS
// budget is N bytes, terminator included.
template <size_t OutSize> constexpr size_t SjisBudgetOf() {
    return (OutSize + 2) / 3;
}
template <size_t OutSize> int ReadStringValue(const char* line, char (&out)[OutSize]) {
    return ReadStringValue(line, out, OutSize, SjisBudgetOf<OutSize>());
}
// Copies UTF-8 text into a field bounded the same way (its Shift-JIS length below sjisBytes).
void CopyTextField(char* out, size_t outSize, size_t sjisBytes, const char* utf8);
template <size_t OutSize> void CopyTextField(char (&out)[OutSize], const char* utf8) {
    CopyTextField(out, OutSize, SjisBudgetOf<OutSize>(), utf8);
}
// A path as written in a file (Shift-JIS, "\" or "/") turned into the UTF-8 path the platform opens.
std::string DataPathToUtf8(const std::string& sjisPath);
// Picture: the string value is a path, loaded at once with LoadGraph exactly as written (not joined
// with any folder). The handle becomes the result, -1 when the load fails.
int ReadPictureValue(const char* line, int* handle);
// Picture sheet: the string value is a path cut at once by LoadDivGraph into count cells of
// width x height, columns per row, row by row, into handles. Answers LoadDivGraph's result (0 or
// -1), or -1 when the line has no path. A cell size of 0 or below fails with -1 (all handles -1).
int ReadPictureSheetValue(const char* line, int count, int columns, int rows, int width, int height,
                          int* handles);
// LoadDivGraph with the size check above, for every sheet the game cuts.
int LoadSheetChecked(const char* utf8Path, int count, int columns, int rows, int width, int height,
                     int* handles);
