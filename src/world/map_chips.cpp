// The map-chip table. Codes are the numbers the stage files write (letter pairs from "AA" = 1000
// on); each block of rows is headed by the name the codes go by in data/map_codes.h.
#include "world/map_chips.h"

#include "enemies/enemy_kinds.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <cstddef>

namespace {

using enum ChipAction;
using enum CellWrite;
using enum ChipSpan;

// clang-format off
constexpr auto Chips = std::to_array<MapChip>({
    {}, // MapNone and every code without a row

    // MapBrick, MapBlock, MapBlockWide, MapIce
    {.First = 1, .Handler = GimmickBrick, .Cell = CellSolid, .Write = AtStart},
    {.First = 2, .Last = 10, .Layer = 4, .Category = DrawBlock, .Images = {1}, .Cell = CellSolid, .Write = Always},
    {.First = 11, .Last = 12, .Layer = 7, .Category = DrawBlock, .Images = {10}, .Cell = CellSolid, .Write = Always},
    {.First = 13, .Last = 15, .Layer = 4, .Category = DrawBlock, .Images = {12}, .Cell = CellSolid, .Write = Always},
    {.First = 16, .Layer = 7, .Category = DrawBlock, .Cols = 2, .Images = {28, 29}, .Cell = CellSolid, .Write = Always, .Span = Right},
    {.First = 17, .Layer = 7, .Category = DrawBlock, .Cols = 2, .Images = {38, 39}, .Cell = CellSolid, .Write = Always, .Span = Right},
    {.First = 18, .Layer = 7, .Category = DrawBlock, .Cols = 2, .Images = {26, 27}, .Cell = CellSolid, .Write = Always, .Span = Right},
    {.First = 19, .Layer = 7, .Category = DrawBlock, .Cols = 2, .Images = {36, 37}, .Cell = CellSolid, .Write = Always, .Span = Right},
    {.First = 20, .Handler = GimmickIce, .Layer = 4, .Category = DrawBlock, .Images = {33}, .Cell = CellSolid, .Write = Always},

    // MapEnemy: swimmers wait in water, so their cell reads as water while they live.
    {.First = 21, .Action = Enemy, .Spawn = EnemyKindWalker, .Cell = CellSpawned},
    {.First = 22, .Action = Enemy, .Spawn = EnemyKindLedgeWalker, .Cell = CellSpawned},
    {.First = 23, .Action = Enemy, .Spawn = EnemyKindHopper, .Cell = CellSpawned},
    {.First = 24, .Action = Enemy, .Spawn = EnemyKindMissile, .Cell = CellSpawned},
    {.First = 25, .Action = Enemy, .Spawn = EnemyKindCrawler, .Cell = CellSpawned},
    {.First = 26, .Action = Enemy, .Spawn = EnemyKindSpikedWalker, .Cell = CellSpawned},
    {.First = 27, .Action = Enemy, .Spawn = EnemyKindJumpShooter, .Cell = CellSpawned},
    {.First = 28, .Action = Enemy, .Spawn = EnemyKindFireBreather, .Cell = CellSpawned},
    {.First = 29, .Action = Enemy, .Spawn = EnemyKindPipePlant, .Cell = CellSpawned},
    {.First = 30, .Action = Enemy, .Spawn = EnemyKindBomber, .Cell = CellSpawned},
    {.First = 31, .Action = Enemy, .Spawn = EnemyKindFlamePatrol, .Cell = CellSpawned},
    {.First = 32, .Action = Enemy, .Spawn = EnemyKindChaser, .Cell = CellSpawned},
    {.First = 33, .Action = Enemy, .Spawn = EnemyKindPuncher, .Cell = CellSpawned},
    {.First = 34, .Action = Enemy, .Spawn = EnemyKindBigPuncher, .Cell = CellSpawned},
    {.First = 35, .Action = Enemy, .Spawn = EnemyKindTurret, .Cell = CellSpawned},
    {.First = 36, .Action = Enemy, .Spawn = EnemyKindVerticalSine, .Cell = CellSpawned},
    {.First = 37, .Action = Enemy, .Spawn = EnemyKindHorizontalSine, .Cell = CellSpawned},
    {.First = 38, .Action = Enemy, .Spawn = EnemyKindHammerThrower, .Cell = CellSpawned},
    {.First = 39, .Action = Enemy, .Spawn = EnemyKindTornadoThrower, .Cell = CellSpawned},
    {.First = 40, .Action = Enemy, .Spawn = EnemyKindRoller, .Cell = CellWaterSpawned},
    {.First = 41, .Action = Enemy, .Spawn = EnemyKindRadialShooter, .Cell = CellWaterSpawned},
    {.First = 42, .Action = Enemy, .Spawn = EnemyKindSuction, .Cell = CellSpawned},
    {.First = 43, .Action = Enemy, .Spawn = EnemyKindFacingHopper, .Cell = CellSpawned},
    {.First = 44, .Action = Enemy, .Spawn = EnemyKindSwimmer, .Cell = CellWaterSpawned},
    {.First = 45, .Action = Enemy, .Spawn = EnemyKindCloudRider, .Cell = CellSpawned},
    {.First = 46, .Action = Enemy, .Spawn = EnemyKindCloudRiderSpiny, .Cell = CellSpawned},
    {.First = 47, .Action = Enemy, .Spawn = EnemyKindSpinyWalker, .Cell = CellSpawned},
    {.First = 48, .Action = Enemy, .Spawn = EnemyKindLunger, .Cell = CellSpawned},
    {.First = 49, .Action = Enemy, .Spawn = EnemyKindWallCrawler, .Cell = CellSpawned},

    // MapBoss
    {.First = 50, .Action = Enemy, .Spawn = EnemyKindBoss1, .Cell = CellSpawned},
    {.First = 51, .Action = Enemy, .Spawn = EnemyKindBoss2, .Cell = CellSpawned},
    {.First = 52, .Action = Enemy, .Spawn = EnemyKindBoss3, .Cell = CellSpawned},
    {.First = 53, .Action = Enemy, .Spawn = EnemyKindBoss4, .Cell = CellSpawned},
    {.First = 54, .Action = Enemy, .Spawn = EnemyKindBoss5, .Cell = CellSpawned},
    {.First = 55, .Action = Enemy, .Spawn = EnemyKindBoss6, .Cell = CellSpawned},
    {.First = 56, .Action = Enemy, .Spawn = EnemyKindBoss7, .Cell = CellSpawned},
    {.First = 57, .Action = Enemy, .Spawn = EnemyKindBoss8, .Cell = CellSpawned},
    {.First = 58, .Action = Enemy, .Spawn = EnemyKindBoss9, .Cell = CellSpawned},
    {.First = 59, .Action = Enemy, .Spawn = EnemyKindBoss10, .Cell = CellSpawned},

    // MapItemBlock, MapItem
    {.First = 60, .Last = 66, .Action = BlockObject, .Spawn = ObjCoin, .Cell = CellSolid},
    {.First = 67, .Last = 69, .Action = HiddenBlock, .Spawn = ObjHiddenCoin, .Cell = CellSpent},
    {.First = 70, .Last = 77, .Action = Item, .Handler = GimmickCoin, .Cell = CellItem},
    {.First = 79, .Action = Item, .Handler = GimmickRefill, .Cell = CellItem},

    // MapWater, MapDecoration, MapDeadly, MapSpring, MapLift, MapLadderMaker, MapWind
    {.First = 80, .Cell = CellWater, .Write = Always},
    {.First = 81, .Layer = 2, .Category = DrawObject, .Cols = 2, .Images = {0, 1}, .Cell = CellSpent},
    {.First = 82, .Last = 83, .Handler = GimmickDeadlyB},
    {.First = 84, .Action = Object, .Spawn = ObjSpringBoard, .Cell = CellSpawned},
    {.First = 85, .Last = 91, .Action = Object, .Spawn = ObjLiftHorizontal, .Cell = CellSpawned},
    {.First = 92, .Layer = 2, .Category = DrawObject, .Images = {5}, .Frames = 2, .FrameTime = 10, .Cell = CellSpent},
    {.First = 93, .Layer = 2, .Category = DrawObject, .Images = {2}, .Cell = CellSpent},
    {.First = 94, .Handler = GimmickLadderMaker},
    {.First = 95, .Layer = 2, .Category = DrawObject, .Cols = 3, .Rows = 3, .Images = {37, 38, 39, 47, 48, 49, 57, 58, 59}, .Cell = CellSpent},
    {.First = 96, .Layer = 7, .Category = DrawObject, .Images = {36}, .Cell = CellSpent},
    {.First = 97, .Last = 98, .Handler = GimmickWindLeft, .Cell = CellSpent},
    {.First = 99, .Layer = 2, .Category = DrawObject, .Cols = 2, .Rows = 2, .Images = {100, 101, 110, 111}, .Cell = CellSpent},

    // MapSlope, MapBlock2, MapPlatform
    {.First = 1000, .Layer = 4, .Category = DrawBlock, .Images = {44}, .Cell = CellSlopeUp, .Write = Always},
    {.First = 1001, .Layer = 4, .Category = DrawBlock, .Images = {45}, .Cell = CellSlopeDown, .Write = Always},
    {.First = 1002, .Last = 1003, .Layer = 7, .Category = DrawBlock, .Images = {15}, .Cell = CellSolid, .Write = Always},
    {.First = 1004, .Layer = 4, .Category = DrawBlock, .Images = {17}, .Cell = CellSolid, .Write = Always},
    {.First = 1005, .Layer = 4, .Category = DrawBlock, .Images = {23}, .Cell = CellPlatform, .Write = Always},
    {.First = 1006, .Layer = 2, .Category = DrawBlock, .Rows = 2, .Images = {22, 32}, .Raised = 1, .Cell = CellPlatform, .Write = Always},

    // MapStagePipe
    {.First = 1007, .Handler = GimmickStagePipe1, .Layer = 7, .Category = DrawBlock, .Cols = 2, .Images = {26, 27}, .Cell = CellSolid, .Write = Always, .Span = Right},
    {.First = 1008, .Handler = GimmickStagePipe2, .Layer = 7, .Category = DrawBlock, .Cols = 2, .Images = {36, 37}, .Cell = CellSolid, .Write = Always, .Span = Right},
    {.First = 1009, .Handler = GimmickStagePipe3, .Layer = 7, .Category = DrawBlock, .Cols = 2, .Images = {46, 47}, .Cell = CellSolid, .Write = Always, .Span = Right},
    {.First = 1010, .Handler = GimmickStagePipe4, .Layer = 7, .Category = DrawBlock, .Cols = 2, .Images = {56, 57}, .Cell = CellSolid, .Write = Always, .Span = Right},

    // MapSidePipe: the mouths carry the handler, the other pieces are plain pipe.
    {.First = 1011, .Handler = GimmickPipeRight1, .Layer = 7, .Category = DrawBlock, .Rows = 2, .Images = {50, 60}, .Cell = CellSolid, .Write = Always, .Span = Down},
    {.First = 1012, .Layer = 7, .Category = DrawBlock, .Rows = 2, .Images = {51, 61}, .Cell = CellSolid, .Write = Always, .Span = Down},
    {.First = 1013, .Layer = 7, .Category = DrawBlock, .Rows = 2, .Images = {52, 62}, .Cell = CellSolid, .Write = Always, .Span = Down},
    {.First = 1014, .Handler = GimmickPipeRight2, .Layer = 7, .Category = DrawBlock, .Rows = 2, .Images = {53, 63}, .Cell = CellSolid, .Write = Always, .Span = Down},
    {.First = 1015, .Layer = 7, .Category = DrawBlock, .Rows = 2, .Images = {54, 64}, .Cell = CellSolid, .Write = Always, .Span = Down},
    {.First = 1016, .Layer = 7, .Category = DrawBlock, .Rows = 2, .Images = {55, 65}, .Cell = CellSolid, .Write = Always, .Span = Down},
    {.First = 1017, .Handler = GimmickPipeRight3, .Layer = 7, .Category = DrawBlock, .Rows = 2, .Images = {70, 80}, .Cell = CellSolid, .Write = Always, .Span = Down},
    {.First = 1018, .Layer = 7, .Category = DrawBlock, .Rows = 2, .Images = {71, 81}, .Cell = CellSolid, .Write = Always, .Span = Down},
    {.First = 1019, .Handler = GimmickPipeLeft1, .Layer = 7, .Category = DrawBlock, .Rows = 2, .Images = {72, 82}, .Cell = CellSolid, .Write = Always, .Span = Down},
    {.First = 1020, .Handler = GimmickPipeRight4, .Layer = 7, .Category = DrawBlock, .Rows = 2, .Images = {73, 83}, .Cell = CellSolid, .Write = Always, .Span = Down},
    {.First = 1021, .Layer = 7, .Category = DrawBlock, .Rows = 2, .Images = {74, 84}, .Cell = CellSolid, .Write = Always, .Span = Down},
    {.First = 1022, .Handler = GimmickPipeLeft2, .Layer = 7, .Category = DrawBlock, .Rows = 2, .Images = {75, 85}, .Cell = CellSolid, .Write = Always, .Span = Down},

    // MapConveyor, MapBlock2
    {.First = 1023, .Handler = GimmickConveyorB, .Layer = 4, .Category = DrawBlock, .Images = {24}, .Frames = 2, .FrameTime = 10, .FrameStep = 10, .Cell = CellSolid, .Write = Always},
    {.First = 1024, .Last = 1025, .Layer = 4, .Category = DrawBlock, .Images = {18}, .Cell = CellSolid, .Write = Always},

    // MapEnemy2
    {.First = 1026, .Action = Enemy, .Spawn = EnemyKindSwayShooter, .Cell = CellSpawned},
    {.First = 1027, .Action = Enemy, .Spawn = EnemyKindAuraWalker, .Cell = CellSpawned},
    {.First = 1028, .Action = Enemy, .Spawn = EnemyKindTetherFloater, .Cell = CellSpawned},
    {.First = 1029, .Action = Enemy, .Spawn = EnemyKindBoulder, .Cell = CellSpawned},
    {.First = 1030, .Action = Enemy, .Spawn = EnemyKindBouncer, .Cell = CellSpawned},
    {.First = 1031, .Action = Enemy, .Spawn = EnemyKindMortar, .Cell = CellSpawned},
    {.First = 1032, .Action = Enemy, .Spawn = EnemyKindLobber, .Cell = CellSpawned},
    {.First = 1033, .Action = Enemy, .Spawn = EnemyKindDasher, .Cell = CellSpawned},
    {.First = 1034, .Action = Enemy, .Spawn = EnemyKindFireRingCaster, .Cell = CellSpawned},
    {.First = 1035, .Action = Enemy, .Spawn = EnemyKindShellWalker, .Cell = CellSpawned},
    {.First = 1036, .Action = Enemy, .Spawn = EnemyKindBigHopper, .Cell = CellSpawned},
    {.First = 1037, .Action = Enemy, .Spawn = EnemyKindSpikedVerticalSine, .Cell = CellSpawned},
    {.First = 1038, .Action = Enemy, .Spawn = EnemyKindSpikedHorizontalSine, .Cell = CellSpawned},
    {.First = 1039, .Action = Enemy, .Spawn = EnemyKindLeaper, .Cell = CellSpawned},
    {.First = 1040, .Action = Enemy, .Spawn = EnemyKindSwooper, .Cell = CellSpawned},
    {.First = 1041, .Action = Enemy, .Spawn = EnemyKindAmbusher, .Cell = CellSpawned},
    {.First = 1042, .Action = Enemy, .Spawn = EnemyKindGroundPounder, .Cell = CellSpawned},
    {.First = 1043, .Action = Enemy, .Spawn = EnemyKindAimedBurst, .Cell = CellSpawned},
    {.First = 1044, .Action = Enemy, .Spawn = EnemyKindWallCrawlerReverse, .Cell = CellSpawned},
    {.First = 1045, .Action = Enemy, .Spawn = EnemyKindBigFacingHopper, .Cell = CellSpawned},
    {.First = 1046, .Action = Enemy, .Spawn = EnemyKindShootingPipePlant, .Cell = CellSpawned},
    {.First = 1047, .Action = Enemy, .Spawn = EnemyKindQuickHopper, .Cell = CellSpawned},
    {.First = 1048, .Action = Enemy, .Spawn = EnemyKindVerticalDarter, .Cell = CellSpawned},

    // MapItemBlock2
    {.First = 1052, .Last = 1073, .Action = BlockObject, .Spawn = Obj1Up, .Cell = CellSolid},

    // MapMissionGate: a gate and its exit, twice.
    {.First = 1078, .Handler = GimmickMissionGate1, .Cell = CellSpent},
    {.First = 1079, .Layer = 2, .Category = DrawObject, .Images = {42}, .Cell = CellSpent},
    {.First = 1080, .Handler = GimmickMissionGate2, .Cell = CellSpent},
    {.First = 1081, .Layer = 2, .Category = DrawObject, .Images = {52}, .Cell = CellSpent},

    // MapWarp: the cell stays as it is.
    {.First = 1082, .Handler = GimmickWarpA, .Layer = 2, .Category = DrawObject, .Images = {43}, .Frames = 4, .FrameTime = 5},
    {.First = 1083, .Handler = GimmickWarpB, .Layer = 2, .Category = DrawObject, .Images = {53}, .Frames = 4, .FrameTime = 5},

    // MapDoor: a door and its target, twice.
    {.First = 1084, .Handler = GimmickDoorA, .Layer = 3, .Category = DrawObject, .Images = {16}, .Cell = CellSpent},
    {.First = 1085, .Layer = 3, .Category = DrawObject, .Images = {17}, .Cell = CellSpent},
    {.First = 1086, .Handler = GimmickDoorB, .Layer = 3, .Category = DrawObject, .Images = {18}, .Cell = CellSpent},
    {.First = 1087, .Layer = 3, .Category = DrawObject, .Images = {19}, .Cell = CellSpent},

    // MapFlicker, MapSign, MapSpark (the spark block keeps its cell)
    {.First = 1088, .Handler = GimmickFlicker, .Cell = CellSpent},
    {.First = 1089, .Last = 1094, .Handler = GimmickSign1, .Cell = CellSpent},
    {.First = 1095, .Handler = GimmickSpark},
    {.First = 1096, .Last = 1097, .Handler = GimmickElectricBarH, .Cell = CellSpent},

    // MapRail, MapDecoration2
    {.First = 1098, .Layer = 3, .Category = DrawObject, .Images = {76}, .Cell = CellRail0},
    {.First = 1099, .Layer = 3, .Category = DrawObject, .Cols = 2, .Rows = 2, .Images = {84, 85, 94, 95}, .Cell = CellRail1},
    {.First = 1100, .Layer = 3, .Category = DrawObject, .Cols = 2, .Rows = 2, .Images = {86, 87, 96, 97}, .Cell = CellRail2},
    {.First = 1101, .Layer = 3, .Category = DrawObject, .Rows = 2, .Images = {88, 98}, .Cell = CellRail3},
    {.First = 1102, .Layer = 3, .Category = DrawObject, .Rows = 2, .Images = {89, 99}, .Cell = CellRail4},
    {.First = 1103, .Layer = 7, .Category = DrawObject, .Cols = 2, .Rows = 2, .Images = {102, 103, 112, 113}, .Cell = CellSpent},

    // MapObject2
    {.First = 1104, .Action = Object, .Spawn = ObjRefused, .Cell = CellSpawned},
    {.First = 1105, .Action = BlockObject, .Spawn = ObjFireBarCcw, .Cell = CellSolid},
    {.First = 1106, .Action = BlockObject, .Spawn = ObjFireBarCw, .Cell = CellSolid},
    {.First = 1107, .Action = Object, .Spawn = ObjRailCart, .Cell = CellSpawned},

    // MapCharItem, MapOptionItem, MapKey
    {.First = 1130, .Last = 1139, .Action = Item, .Handler = GimmickCharItem0, .Cell = CellItem},
    {.First = 1140, .Action = Item, .Handler = GimmickOptionItem, .Cell = CellItem},
    {.First = 1141, .Last = 1143, .Action = Item, .Handler = GimmickKey0, .Cell = CellItem},

    // MapConveyor2, MapStopper, MapCharGate, MapKeyhole, MapLadderTop, MapLauncher, MapTag. Gates
    // and keyholes are solid from the start; their handlers open them.
    {.First = 1156, .Handler = GimmickConveyorA, .Layer = 4, .Category = DrawBlock, .Images = {25}, .Frames = 2, .FrameTime = 10, .FrameStep = 10, .Cell = CellSolid, .Write = Always},
    {.First = 1157, .Handler = GimmickStopper, .Layer = 4, .Category = DrawBlock, .Images = {67}, .Cell = CellSolid, .Write = Always},
    {.First = 1158, .Last = 1167, .Handler = GimmickCharGate0, .Cell = CellSolid, .Write = AtStart},
    {.First = 1168, .Last = 1170, .Handler = GimmickKeyhole0, .Cell = CellSolid, .Write = AtStart},
    {.First = 1171, .Layer = 2, .Category = DrawObject, .Images = {105}, .Cell = CellLadderTop},
    {.First = 1234, .Handler = GimmickLauncher, .Cell = CellSpent},
    {.First = 1235, .Layer = 2, .Category = DrawObject, .Images = {104}, .Cell = CellTag},

    // MapSlope2, MapCannon, MapPipe
    {.First = -1, .Layer = 4, .Category = DrawBlock, .Images = {40}, .Cell = CellSlopeUp, .Write = Always},
    {.First = -2, .Layer = 4, .Category = DrawBlock, .Images = {41}, .Cell = CellSlopeDown, .Write = Always},
    {.First = -3, .Layer = 4, .Category = DrawBlock, .Images = {42}, .Cell = CellSlopeUp, .Write = Always},
    {.First = -4, .Layer = 4, .Category = DrawBlock, .Images = {43}, .Cell = CellSlopeDown, .Write = Always},
    {.First = -5, .Handler = GimmickCannon, .Layer = 5, .Category = DrawBlock, .Rows = 2, .Images = {21, 31}, .Cell = CellSolid, .Write = Always, .Span = Down},
    {.First = -6, .Handler = GimmickPipeDown1, .Layer = 7, .Category = DrawBlock, .Cols = 2, .Images = {26, 27}, .Cell = CellSolid, .Write = Always, .Span = Right},
    {.First = -7, .Handler = GimmickPipeDown2, .Layer = 7, .Category = DrawBlock, .Cols = 2, .Images = {36, 37}, .Cell = CellSolid, .Write = Always, .Span = Right},
    {.First = -8, .Handler = GimmickPipeDown3, .Layer = 7, .Category = DrawBlock, .Cols = 2, .Images = {46, 47}, .Cell = CellSolid, .Write = Always, .Span = Right},
    {.First = -9, .Handler = GimmickPipeDown4, .Layer = 7, .Category = DrawBlock, .Cols = 2, .Images = {56, 57}, .Cell = CellSolid, .Write = Always, .Span = Right},
});
// clang-format on

constexpr std::size_t CodeCount = MapChipLastCode - MapChipFirstCode + 1;

// Row number by code, built once by the compiler: the scan finds a chip's row with one load.
constexpr auto RowOfCode = [] {
    // The array is zero-initialised, so every code that no row names maps to row 0, the empty
    // MapChip; examples are 78, and 1049 to 1051. An entry's index is the code minus
    // MapChipFirstCode: code -9 is index 0 and code 1235 is index 1244, out of a CodeCount of
    // 1245.
    std::array<uint8_t, CodeCount> rows{};
    // Row 0 is skipped, since the zeros already point at it. A run writes its row number into each
    // of its codes: the row for 60..66 fills indexes 69 to 75. A code outside the index would
    // index past the array, which is not a constant expression, so such a table fails to compile
    // here.
    for (std::size_t i = 1; i < Chips.size(); ++i)
        for (int32_t c = Chips[i].First; c <= Chips[i].Last; ++c)
            rows[static_cast<std::size_t>(c - MapChipFirstCode)] = static_cast<uint8_t>(i);
    // RowOfCode is a constexpr variable, so this table is filled during compilation.
    return rows;
}();

// Every row names codes inside the index, no two rows share a code, and every picture fits the
// nine cells of a draw-list entry.
constexpr bool RowsAreSound() {
    // Row numbers are stored as uint8_t, so only rows 0 to 255 can be told apart; a 257th row
    // would be cast to 0, the empty row.
    if (Chips.size() > 256) return false;
    // This counts how many rows claim each code, indexed like RowOfCode.
    std::array<uint8_t, CodeCount> seen{};
    // Row 0 is not checked; it is the fallback for every code without a row.
    for (std::size_t i = 1; i < Chips.size(); ++i) {
        const MapChip& chip = Chips[i];
        // Last defaults to First, so a single-code row passes. A run written backwards, or one
        // reaching outside -9..1235, fails.
        if (chip.First > chip.Last || chip.First < MapChipFirstCode || chip.Last > MapChipLastCode)
            return false;
        // The 3x3 picture of code 95 uses all nine Images entries, while a 2x5 picture would be
        // rejected. Layer, Category, Spawn and Handler are not checked here.
        if (chip.Cols * chip.Rows > 9 || chip.Frames < 1 || chip.FrameTime < 1) return false;
        // The post-increment returns the old count, so the second row to claim a code fails.
        // Overlapping runs 85..91 and 90..92 would fail at code 90.
        for (int32_t c = chip.First; c <= chip.Last; ++c)
            if (seen[static_cast<std::size_t>(c - MapChipFirstCode)]++ != 0) return false;
    }
    return true;
}
// A table that breaks any of these rules does not build.
static_assert(RowsAreSound());

} // namespace

// The returned reference points into the namespace-scope table, which lives for the whole program,
// so callers may keep it.
const MapChip& MapChipOf(int32_t code) {
    // Codes outside -9..1235 return row 0 here, before RowOfCode is indexed, since its bounds are
    // those of the index.
    if (code < MapChipFirstCode || code > MapChipLastCode) return Chips[0];
    // Code 5 gives index 14 and the row for codes 2 to 10; code -5 gives the cannon row; code 1050
    // gives the empty row 0.
    return Chips[RowOfCode[static_cast<std::size_t>(code - MapChipFirstCode)]];
}
