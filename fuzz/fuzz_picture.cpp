// A picture file from the input (PNG, JPEG, BMP, or anything else), loaded whole and cut into cells
// as the sheets are, then drawn the ways the game draws: plain, mirrored, stretched, turned, in
// parts, at another brightness over several frames (so that the coloured copies are made) and
// with the see-through colour changed.
#include "fuzz_support.h"

#include <array>

#include "platform/platform.h"

namespace {

// The game turns and scales only the cells of its sheets, none larger than this on a side. The
// software renderer turns the whole cell before it clips, so a turned half of a picture 32767
// pixels wide would cost a copy of hundreds of megapixels, a draw the game never makes.
constexpr int LargestTurnedCell = 64;

void DrawEveryWay(int handle, bool cell) {
    DrawGraph(10, 10, handle, 1);
    DrawGraph(-5, 400, handle, 0);
    DrawTurnGraph(20, 20, handle, 1);
    DrawExtendGraph(0, 0, 64, 48, handle, 1);
    DrawExtendGraph(64, 48, 0, 0, handle, 0);
    int w = 0, h = 0;
    GetGraphSize(handle, &w, &h);
    if (cell && w <= LargestTurnedCell && h <= LargestTurnedCell) {
        DrawRotaGraph(320, 240, 1.5, 0.7, handle, 1, 1);
        DrawRotaGraphFlip(100, 100, 0.25, 3.0, handle, 1, 0, 1);
    }
    DrawModiGraph(0, 0, 50, 5, 60, 70, 3, 40, handle, 1);
    DrawRectGraph(5, 5, 8, 8, 16, 16, handle, 1, 1);
    DrawRectGraph(5, 5, -8, -8, 4000, 4000, handle, 1, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    static const std::string path = FuzzFile("input.png");
    if (!WriteBytes(path, data, size)) return 0;
    SetDrawScreen(ScreenBack);
    SetTransColor(0, 0, 0);
    const int whole = LoadGraph(path.c_str());
    int width = 0, height = 0;
    if (whole != -1) {
        FUZZ_CHECK(GetGraphSize(whole, &width, &height) == 0, "the size of a loaded picture");
        FUZZ_CHECK(width > 0 && height > 0, "a loaded picture has pixels");
        for (int frame = 0; frame < 4; ++frame) {
            SetDrawBright(255, 128 + frame % 2, 64);
            DrawEveryWay(whole, false);
            SetDrawBright(255, 255, 255);
            SetDrawBlendMode(BlendAlpha, 128);
            DrawTurnGraph(0, 0, whole, 1);
            SetDrawBlendMode(BlendNone, 255);
            ScreenFlip();
        }
    }

    // The sheets' layouts, and one of two by two cells of half the picture.
    struct Cut {
        int All, XNum, YNum, XSize, YSize;
    };
    const std::array<Cut, 3> cuts = {
        {{100, 10, 10, 32, 32}, {35, 5, 7, 64, 64}, {4, 2, 2, width / 2, height / 2}}};
    std::array<int, 100> cells{};
    for (const Cut& cut : cuts) {
        const int got =
            LoadDivGraph(path.c_str(), cut.All, cut.XNum, cut.YNum, cut.XSize, cut.YSize, cells.data());
        FUZZ_CHECK(got == 0 || got == -1, "a cut answers 0 or -1");
        for (int i = 0; i < cut.All; ++i) {
            const int cell = cells[static_cast<size_t>(i)];
            if (cell == -1) continue;
            FUZZ_CHECK(got == 0, "a failed cut leaves every cell -1");
            int w = 0, h = 0;
            FUZZ_CHECK(GetGraphSize(cell, &w, &h) == 0 && w == cut.XSize && h == cut.YSize, "a cell's size");
            if (i < 3) DrawEveryWay(cell, true);
            FUZZ_CHECK(DeleteGraph(cell) == 0, "a delete of a cell");
        }
    }
    // A see-through colour other than black keys the same file again.
    SetTransColor(255, 0, 255);
    const int keyed = LoadGraph(path.c_str());
    FUZZ_CHECK((keyed == -1) == (whole == -1), "a picture loads whatever its see-through colour");
    if (keyed != -1) DrawEveryWay(keyed, false);
    ScreenFlip();
    if (keyed != -1) FUZZ_CHECK(DeleteGraph(keyed) == 0, "a delete of a picture");
    if (whole != -1) {
        FUZZ_CHECK(DeleteGraph(whole) == 0, "a delete of a picture");
        int w = 0, h = 0;
        FUZZ_CHECK(GetGraphSize(whole, &w, &h) == -1, "a deleted handle is gone");
    }
    SetTransColor(0, 0, 0);
    return 0;
}
