// The stage map as its file wrote it: one two-character code per 32-pixel cell, and the names of
// those codes. What each code does in the world is the map-chip scan's business.
#pragma once

#include <cstdint>

// Screens of a stage and cells of a screen. Each screen keeps one spare cell row (row 30) that no
// stage file writes.
constexpr int MapScreenRows = 10;
constexpr int MapScreenCols = 10;
constexpr int MapScreenCells = 30;
constexpr int MapBlockRows = MapScreenCells + 1;
constexpr int MapMaxCellRows = MapScreenRows * MapScreenCells; // 300
constexpr int MapMaxCellCols = MapScreenCols * MapScreenCells; // 300

// [screen row][screen column][cell row][cell column].
using MapCodeGrid = int32_t[MapScreenRows][MapScreenCols][MapBlockRows][MapScreenCells];

// The map of the stage whose file was read last; shared by all stages.
extern MapCodeGrid MapCodes;

// The code of world cell (row, col); MapNone for any cell outside the 300 x 300 grid.
int32_t MapCodeAt(int row, int col);

// The code a stage file's letter pair stands for: "AA" 1000 .. "ZZ" 1675 ("PL" is 1401).
constexpr int32_t MapLetterCode(char first, char second) {
    return 1000 + 26 * (first - 'A') + (second - 'A');
}

// The map-chip vocabulary. A name stands for the first code of its range; ranges end at the
// matching ...Last value. Codes with no entry do nothing.
enum MapCode : int32_t {
    MapCannon = -5,
    MapPipe = -6, // -6 .. -9, down pipes 1 to 4
    MapPipeLast = -9,
    MapSlope2 = -1, // -1, -3 up; -2, -4 down
    MapSlope2Last = -4,
    MapNone = 0,
    MapBrick = 1,
    MapBlock = 2, // 2 .. 15
    MapBlockLast = 15,
    MapBlockWide = 16, // 16 .. 19, two cells across
    MapBlockWideLast = 19,
    MapIce = 20,
    MapEnemy = 21, // 21 .. 49
    MapEnemyLast = 49,
    MapBoss = 50, // 50 .. 59, bosses 1001 .. 1010
    MapBossLast = 59,
    MapItemBlock = 60, // 60 .. 66 item blocks, 67 .. 69 hidden ones
    MapHiddenItemBlock = 67,
    MapItemBlockLast = 69,
    MapItem = 70, // 70 .. 77 and 79
    MapRedCoin = 75,
    MapItemLast = 79,
    MapWater = 80,
    MapDecoration = 81, // also 92, 93, 95, 96, 99
    MapDeadly = 82,     // 82, 83
    MapDeadlyLast = 83,
    MapSpring = 84,
    MapLift = 85, // 85 .. 91, lifts and the crusher
    MapLiftLast = 91,
    MapLadderMaker = 94,
    MapWind = 97, // 97, 98
    MapWindLast = 98,
    MapSlope = 1000, // "AA" up, "AB" down
    MapSlopeLast = 1001,
    MapBlock2 = 1002,   // 1002 .. 1004, 1024, 1025
    MapPlatform = 1005, // 1005, 1006
    MapPlatformLast = 1006,
    MapStagePipe = 1007, // 1007 .. 1010, stage pipes 1 to 4
    MapStagePipeLast = 1010,
    MapSidePipe = 1011, // 1011 .. 1022
    MapSidePipeLast = 1022,
    MapConveyor = 1023, // also 1156
    MapEnemy2 = 1026,   // 1026 .. 1048
    MapEnemy2Last = 1048,
    MapItemBlock2 = 1052, // 1052 .. 1073
    MapItemBlock2Last = 1073,
    MapMissionGate = 1078, // 1078 .. 1081
    MapMissionGateLast = 1081,
    MapWarp = 1082, // 1082, 1083
    MapWarpLast = 1083,
    MapDoor = 1084, // 1084 .. 1087
    MapDoorLast = 1087,
    MapFlicker = 1088,
    MapSign = 1089, // 1089 .. 1094, signboards 1 to 6
    MapSignLast = 1094,
    MapSpark = 1095, // 1095 .. 1097
    MapSparkLast = 1097,
    MapRail = 1098, // 1098 .. 1102
    MapRailLast = 1102,
    MapDecoration2 = 1103,
    MapObject2 = 1104, // 1104 .. 1107
    MapObject2Last = 1107,
    MapCharItem = 1130, // 1130 .. 1139
    MapCharItemLast = 1139,
    MapOptionItem = 1140,
    MapKey = 1141, // 1141 .. 1143
    MapKeyLast = 1143,
    MapConveyor2 = 1156,
    MapStopper = 1157,
    MapCharGate = 1158, // 1158 .. 1167
    MapCharGateLast = 1167,
    MapKeyhole = 1168, // 1168 .. 1170
    MapKeyholeLast = 1170,
    MapLadderTop = 1171,
    MapLauncher = 1234,
    MapTag = 1235,
    MapPlayerStart = 1401, // "PL"
};

static_assert(MapLetterCode('P', 'L') == MapPlayerStart);
