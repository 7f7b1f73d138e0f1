// The shared data-file reader: pieces and line ends, key matching, and every value form.
#include "data/data_reader.h"
#include "platform/platform.h"
#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Leading blanks and one sign are skipped, and digits are read up to the first other character.
// Text with no digits, or with a space after the sign, gives 0. A value past the int range stops
// at INT_MAX or INT_MIN instead of wrapping.
TEST(DataReader, IntegersFollowAtoiAndSaturate) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {.text = "42", .value = 42},
        {.text = "  \t-17xyz", .value = -17},
        {.text = "+8 // comment", .value = 8},
        {.text = "abc", .value = 0},
        {.text = "", .value = 0},
        {.text = "- 5", .value = 0},
        {.text = "0012", .value = 12},
        {.text = "2147483647", .value = INT_MAX},
        {.text = "2147483648", .value = INT_MAX},
        {.text = "99999999999999999999999", .value = INT_MAX},
        {.text = "-2147483648", .value = INT_MIN},
        {.text = "-99999999999999", .value = INT_MIN},
        {.text = "12.9", .value = 12},
        {.text = "\n", .value = 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(DataReader, DecimalsReadInTheCLocaleWhateverTheProcessLocale) {
    // A locale with a decimal comma, when the system has one, must not change what files mean.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The locale name is copied because the pointer setlocale returns may be overwritten by the
    // next setlocale call.
    std::string saved = old != nullptr ? old : "C";
    const char* comma[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", nullptr};
    // The first decimal-comma locale the system accepts is kept. If it has none, the checks run in
    // the current locale.
    for (const char** l = comma; *l != nullptr; ++l)
        if (std::setlocale(LC_NUMERIC, *l) != nullptr) break;
    EXPECT_DOUBLE_EQ(ParseCDouble(" 1.5"), 1.5);
    EXPECT_DOUBLE_EQ(ParseCDouble("-0.25abc"), -0.25);
    EXPECT_DOUBLE_EQ(ParseCDouble("+3"), 3.0);
    EXPECT_DOUBLE_EQ(ParseCDouble("2e2"), 200.0);
    EXPECT_DOUBLE_EQ(ParseCDouble(".5"), 0.5);
    EXPECT_DOUBLE_EQ(ParseCDouble("x1.5"), 0.0);
    // Parsing stops at the comma, so "1,5" reads as 1 and not 1.5. A value too large for a double,
    // such as "1e999", comes back as infinity.
    EXPECT_DOUBLE_EQ(ParseCDouble("1,5"), 1.0);
    EXPECT_TRUE(std::isinf(ParseCDouble("1e999")));
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Only the key's own length of the line is compared, so text after the key does not matter. A
// leading space, a different letter case or a line shorter than the key fails.
TEST(DataReader, KeysMatchOverTheirOwnLength) {
    EXPECT_TRUE(MatchKey("[STAGE NUM] = 3", "[STAGE NUM]"));
    EXPECT_TRUE(MatchKey("[STAGE NUM]and more = 3", "[STAGE NUM]"));
    EXPECT_FALSE(MatchKey(" [STAGE NUM] = 3", "[STAGE NUM]"));
    EXPECT_FALSE(MatchKey("[stage num] = 3", "[STAGE NUM]"));
    EXPECT_FALSE(MatchKey("[STAGE NU", "[STAGE NUM]"));
    // With 18 characters compared, the first key reads "[STRING CONTINUE12". The second reads
    // "[STRING CONTINUE1]", which differs at its last character, so it does not match.
    EXPECT_TRUE(MatchKeyN("[STRING CONTINUE12] = \"a\"", "[STRING CONTINUE12]", 18));
    EXPECT_FALSE(MatchKeyN("[STRING CONTINUE12] = \"a\"", "[STRING CONTINUE1]", 18));
}

TEST(DataReader, IntegerAndListForms) {
    int v = -99;
    EXPECT_EQ(ReadIntValue("[K] = 12 // note\n", &v), 1);
    EXPECT_EQ(v, 12);
    // The value starts after the first run of "=" and stops at the next character that is not part
    // of a number, so "5=6" gives 5.
    EXPECT_EQ(ReadIntValue("[K]=5=6\n", &v), 1);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(ReadIntValue("[K]==7\n", &v), 1); // a run of "=" is one delimiter
    EXPECT_EQ(v, 7);
    v = -99;
    EXPECT_EQ(ReadIntValue("[K] 12\n", &v), 0); // no "=": the field keeps its value
    EXPECT_EQ(v, -99);

    int list[4] = {-1, -1, -1, -1};
    // Empty items between commas are skipped, so four slots receive 1, 2 and 3, and the answer is
    // the count stored. list[3] keeps -1.
    EXPECT_EQ(ReadListValues("[K] = 1, 2,,3\n", list, 4), 3);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 2);
    EXPECT_EQ(list[2], 3);
    EXPECT_EQ(list[3], -1);
    // Storing stops at the given maximum: of six values only 9 and 8 are stored, and the answer is
    // 2.
    EXPECT_EQ(ReadListValues("[K] = 9,8,7,6,5,4\n", list, 2), 2);
    EXPECT_EQ(list[1], 8);

    double d[2] = {0, 0};
    EXPECT_EQ(ReadDoubleListValues("[K] = 0.5, -1.25\n", d, 2), 2);
    EXPECT_DOUBLE_EQ(d[1], -1.25);
    double one = 0;
    EXPECT_EQ(ReadDoubleValue("[K] = 2.75\n", &one), 1);
    EXPECT_DOUBLE_EQ(one, 2.75);
}

TEST(DataReader, ColourNeedsThreeComponentsInRange) {
    unsigned int c = 12345;
    // All three components must be present and each within 0..255. Otherwise the answer is 0 and
    // the field keeps its old value. Spaces around the commas are allowed.
    EXPECT_EQ(ReadColorValue("[C] = 255, 255, 256\n", &c), 0);
    EXPECT_EQ(c, 12345u);
    EXPECT_EQ(ReadColorValue("[C] = 1, 2\n", &c), 0);
    EXPECT_EQ(ReadColorValue("[C] = -1, 2, 3\n", &c), 0);
    EXPECT_EQ(c, 12345u);
    EXPECT_EQ(ReadColorValue("[C] = 10 ,20, 30 // blue-ish\n", &c), 1);
    EXPECT_EQ(c, GetColor(10, 20, 30));
}

// The value is the text between the first pair of quotes, and no "=" is needed. An unclosed quote
// takes the rest of the line, line feed included. An empty pair takes the text after it. With no
// quote, or a quote as the last character, the answer is 0 and the field is untouched.
TEST(DataReader, StringForm) {
    struct Case {
        const char* line;
        int found;
        const char* value;
    } cases[] = {
        {.line = "[S] = \"abc\"\n", .found = 1, .value = "abc"},
        {.line = "[S]\"abc\"\n", .found = 1, .value = "abc"},
        {.line = "[S] = \"A\" more text \"third\"\n", .found = 1, .value = "A"},
        {.line = "[S] = \"open to the end\n", .found = 1, .value = "open to the end\n"},
        {.line = "[S] = \"\"rest\n", .found = 1, .value = "rest\n"},
        {.line = "[S] = no quotes\n", .found = 0, .value = "keep"},
        {.line = "[S] = \"", .found = 0, .value = "keep"},
    };
    for (const Case& c : cases) {
        char field[TextBytes(128)] = "keep";
        EXPECT_EQ(ReadStringValue(c.line, field), c.found) << c.line;
        EXPECT_STREQ(field, c.value) << c.line;
    }
}

// The limit is counted in Shift-JIS bytes, 63 for a TextBytes(64) field. 62 + 2 bytes would pass
// it, so the double-byte character is dropped whole; 61 + 2 fits. The stored text is UTF-8, as the
// comparison with "あ" shows.
TEST(DataReader, StringsAreBoundedAndNeverCutInsideADoubleByteCharacter) {
    // 62 single bytes and a double-byte character: the 64-byte field has room for 63 bytes only.
    std::string sjis = "[S] = \"" + std::string(62, 'x') + Utf8ToSjis("あ") + "\"\n";
    char small[TextBytes(64)] = "";
    EXPECT_EQ(ReadStringValue(sjis.c_str(), small), 1);
    EXPECT_EQ(std::string(small), std::string(62, 'x'));

    std::string fits = "[S] = \"" + std::string(61, 'x') + Utf8ToSjis("あ") + "\"\n";
    EXPECT_EQ(ReadStringValue(fits.c_str(), small), 1);
    EXPECT_EQ(std::string(small), std::string(61, 'x') + "あ");

    // Half-width katakana are one Shift-JIS byte but three UTF-8 bytes: 127 of them fit.
    std::string kana;
    for (int i = 0; i < 140; ++i) kana += "ｱ";
    std::string line = "[S] = \"" + Utf8ToSjis(kana) + "\"\n";
    char big[TextBytes(128)] = "";
    EXPECT_EQ(ReadStringValue(line.c_str(), big), 1);
    // The 127 kana take 381 bytes as UTF-8 in the field but count as 127 Shift-JIS bytes; the
    // other 13 are dropped.
    EXPECT_EQ(SjisByteLength(big), 127);

    char copied[TextBytes(64)] = "";
    // CopyTextField keeps the same 63-byte limit, so 70 'z' become 63.
    CopyTextField(copied, (std::string(70, 'z')).c_str());
    EXPECT_EQ(std::string(copied), std::string(63, 'z'));
}

TEST(DataReader, PathsTakeEitherSeparator) {
    EXPECT_EQ(DataPathToUtf8("Kv\\img\\a.png"), "Kv/img/a.png");
    // "ソ" ends in the byte of "\" in Shift-JIS; it must come through as itself.
    EXPECT_EQ(DataPathToUtf8(Utf8ToSjis("Kv\\ソ.png")), "Kv/ソ.png");
}

// A CRLF ending becomes LF, and "\n\r\n" gives "[B] = 2\n" followed by a piece that is only "\n".
// A CR not followed by LF stays in the piece.
TEST(DataReader, PiecesTurnCrlfIntoLfAndSplitLongLines) {
    std::vector<std::string> pieces;
    SplitDataPieces("[A] = 1\r\n[B] = 2\n\r\n[C]\r", pieces);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0], "[A] = 1\n");
    EXPECT_EQ(pieces[1], "[B] = 2\n");
    EXPECT_EQ(pieces[2], "\n");
    EXPECT_EQ(pieces[3], "[C]\r"); // a lone CR is kept

    // A piece holds at most 255 characters, so a longer line is split there, and the rest becomes
    // the next piece.
    std::string longLine = std::string(255, 'a') + "[REST]\n";
    SplitDataPieces(longLine, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].size(), 255u);
    EXPECT_EQ(pieces[1], "[REST]\n");

    // Exactly 255 characters and the line feed: the line feed is a piece of its own.
    SplitDataPieces(std::string(255, 'b') + "\n", pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1], "\n");
}

TEST(DataReader, OnlyBracketLinesReachTheParser) {
    // seen is static so that the lambda, which captures nothing, can still reach it.
    static std::vector<std::string> seen;
    seen.clear();
    int r = ReadDataFile(ORV_FIXTURES "/config/config_option.txt", [](char* line) {
        seen.emplace_back(line);
        return 0;
    });
    EXPECT_EQ(r, 0);
    ASSERT_FALSE(seen.empty());
    for (const std::string& s : seen) EXPECT_EQ(s[0], '[');
    EXPECT_EQ(seen.front(), "[SCREEN MODE] = 0\n");
    // A missing file answers -1, even with no callback given.
    EXPECT_EQ(ReadDataFile(ORV_FIXTURES "/config/no_such_file.txt", nullptr), -1);
}

// The lines a section walk hands over, in order.
std::vector<std::string> SectionLines(const std::string& text, const char* header) {
    std::vector<std::string> pieces;
    SplitDataPieces(text, pieces);
    // The section holds a pointer to pieces, which must stay alive for the whole walk.
    DataSection section{.Pieces = &pieces, .Header = header};
    std::vector<std::string> lines;
    char line[DataLineMax + 1];
    while (NextSectionLine(section, line)) lines.emplace_back(line);
    return lines;
}

// Comment lines inside a section are not handed over. A header that never appears gives no lines.
TEST(DataReader, ASectionRunsFromItsHeaderToTheNextHeaderOfAnotherName) {
    const std::string file = R"([Default]
A=1
// B=2
[Stage 1]
C=3
[Default]
D=4
[Stage 1]
E=5
)";
    struct Case {
        const char* Header;
        std::vector<std::string> Lines;
    } cases[] = {
        // The next header is handed over too, and ends the walk: later sections of the name are
        // not read.
        {.Header = "[Default]", .Lines = {"A=1\n", "[Stage 1]\n"}},
        {.Header = "[Stage 1]", .Lines = {"C=3\n", "[Default]\n"}},
        {.Header = "[Stage 2]", .Lines = {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SectionLines(file, c.Header), c.Lines) << c.Header;
}

// Meeting the same header again hands it over and keeps reading. Only a header of another name
// ends the walk. A section built with no pieces or header gives nothing.
TEST(DataReader, ARepeatedHeaderKeepsTheSectionOpen) {
    const std::string file = "[Phase 1]\nA=1\n[Phase 1]\nB=2\n[Phase 2]\nC=3\n";
    const std::vector<std::string> expected = {"A=1\n", "[Phase 1]\n", "B=2\n", "[Phase 2]\n"};
    EXPECT_EQ(SectionLines(file, "[Phase 1]"), expected);
    EXPECT_EQ(SectionLines(file + "[Phase 3]\n", "[Phase 2]"),
              (std::vector<std::string>{"C=3\n", "[Phase 3]\n"}));
    DataSection none;
    char line[DataLineMax + 1];
    EXPECT_FALSE(NextSectionLine(none, line));
}

// Both loaders answer -1 and set the handles they were given to -1 instead of leaving the old 7 in
// place.
TEST(DataReader, SheetWithEmptyCellsFailsWithoutLoading) {
    int handles[4] = {7, 7, 7, 7};
    EXPECT_EQ(LoadSheetChecked("whatever.png", 4, 2, 2, 0, 20, handles), -1);
    for (int h : handles) EXPECT_EQ(h, -1);
    handles[0] = 7;
    EXPECT_EQ(ReadPictureSheetValue("[P] = \"x.png\"\n", 4, 2, 2, 16, -3, handles), -1);
    EXPECT_EQ(handles[0], -1);
}

} // namespace
