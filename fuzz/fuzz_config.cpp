// A game configuration file from the input, read over the built-in values.
#include "fuzz_support.h"

#include <cstring>

#include "data/config_file.h"

namespace {

// Both coordinates must lie within plus or minus ScreenPointLimit.
void CheckPair(const IntPair& p, const char* what) {
    CheckRange(p.X, -ScreenPointLimit, ScreenPointLimit, what);
    CheckRange(p.Y, -ScreenPointLimit, ScreenPointLimit, what);
}

// Taking the array by reference lets one function check folder fields of any fixed length.
template <size_t N> void CheckFolder(const char (&field)[N], const char* what) {
    CheckText(field, what);
    // A folder read from the file must hold no backslash.
    FUZZ_CHECK(std::strchr(field, '\\') == nullptr, "a folder keeps no backslash");
}

} // namespace

// The input is written as a configuration file and read with mode 0 over the defaults, then every
// field is checked against its range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    static const std::string path = FuzzFile("config.txt");
    if (!WriteBytes(path, data, size)) return 0;
    SetConfigDefaults();
    FUZZ_CHECK(ReadConfigFile(path.c_str(), 0) == 0, "ReadConfigFile of a file that is there");
    const GameConfigRecord& c = GameConfig;
    // StageNum bounds the mask count below, so it must be checked first.
    CheckRange(c.StageNum, 1, StageCount, "StageNum");
    CheckRange(c.InitialLife, 1, 0x7fffffff, "InitialLife");
    CheckRange(c.MenuItemNum, 1, 0x7fffffff, "MenuItemNum");
    CheckRange(c.MenuDisplayType, 0, 3, "MenuDisplayType");
    CheckRange(c.StagemenuDisplayType, 0, 2, "StagemenuDisplayType");
    CheckRange(c.PlayerCharsNum, 0, 10, "PlayerCharsNum");
    CheckRange(c.Stageintro, 0, 2, "Stageintro");
    CheckRange(c.RevivalOfEnemy, 0, 1, "RevivalOfEnemy");
    CheckRange(c.UseGameoverImage, 0, 1, "UseGameoverImage");
    CheckRange(c.DisplayVersion, 0, 1, "DisplayVersion");
    // This counts the listed stages among the first StageNum bits only. With StageNum 3 and bits 0
    // and 2 set, listed is 2, and DisplayedStageCount must be 2.
    int listed = 0;
    for (int k = 0; k < c.StageNum; ++k) listed += c.StageMask1.test(size_t(k)) ? 1 : 0;
    FUZZ_CHECK(listed == c.DisplayedStageCount, "DisplayedStageCount counts the listed stages");
    // any() looks at the whole mask, so a bit past StageNum would also satisfy it.
    FUZZ_CHECK(c.StageMask1.any(), "some stage is listed");
    CheckPair(c.MenuStringPoint, "MenuStringPoint");
    CheckPair(c.MenuStringSize, "MenuStringSize");
    CheckPair(c.StagemenuStringPoint, "StagemenuStringPoint");
    CheckPair(c.StagemenuStringSize, "StagemenuStringSize");
    CheckPair(c.MenuHighscorePoint, "MenuHighscorePoint");
    // Every caption slot must be valid text, used or not.
    for (const auto& caption : c.MenuCaption) CheckText(caption, "MenuCaption");
    CheckText(c.StringLogout, "StringLogout");
    CheckText(c.StringTitle, "StringTitle");
    CheckText(c.StringStagemenu, "StringStagemenu");
    CheckText(c.StringMainwindow, "StringMainwindow");
    CheckText(c.StringGameover, "StringGameover");
    CheckText(c.StringFontInfo, "StringFontInfo");
    CheckText(c.StringFontTitle, "StringFontTitle");
    // Folder fields get the text check plus the backslash check.
    CheckFolder(c.DirectoryOfMap, "DirectoryOfMap");
    CheckFolder(c.DirectoryOfImage, "DirectoryOfImage");
    CheckFolder(c.DirectoryOfChars, "DirectoryOfChars");
    CheckFolder(c.DirectoryOfEbosses, "DirectoryOfEbosses");
    return 0;
}
