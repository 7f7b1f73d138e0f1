// Drawing on the back screen, checked pixel by pixel in a headless window.
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "png_chunks.h"
#include "temp_folder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const bool Headless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

constexpr uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, Yellow = 0xFFFF00, White = 0xFFFFFF;

std::string TempDir() {
    return ProgramTempFolder().Path();
}

// Writes a picture; with alpha the pixels are 0xAARRGGBB, without they are 0xRRGGBB.
std::string WritePng(const std::string& name, int w, int h, const std::vector<uint32_t>& px, bool alpha) {
    std::string path = TempDir() + "/" + name;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, alpha ? 32 : 24,
                                                    alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t p = px[y * w + x];
            Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
            if (alpha) {
                reinterpret_cast<Uint32*>(row)[x] = p;
            } else {
                row[x * 3] = (p >> 16) & 0xFF;
                row[x * 3 + 1] = (p >> 8) & 0xFF;
                row[x * 3 + 2] = p & 0xFF;
            }
        }
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

// An 8x8 opaque picture in four quadrants: red top-left, green top-right, yellow bottom-left,
// blue bottom-right.
std::string QuadrantPicture() {
    std::vector<uint32_t> px(64);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            px[y * 8 + x] = 0xFF000000u | (y < 4 ? (x < 4 ? Red : Green) : (x < 4 ? Yellow : Blue));
    return WritePng("quadrants.png", 8, 8, px, true);
}

// The quadrant colours of an 8x8 area at (x, y), sampled one pixel inside each quadrant's middle.
struct Quadrants {
    uint32_t TopLeft, TopRight, BottomLeft, BottomRight;
};
Quadrants ReadQuadrants(int x, int y) {
    return {PlatformGetPixel(x + 2, y + 2), PlatformGetPixel(x + 5, y + 2), PlatformGetPixel(x + 2, y + 5),
            PlatformGetPixel(x + 5, y + 5)};
}

int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

void ExpectNear(uint32_t actual, int r, int g, int b, int tolerance = 2) {
    EXPECT_NEAR(Channel(actual, 16), r, tolerance) << std::hex << actual;
    EXPECT_NEAR(Channel(actual, 8), g, tolerance) << std::hex << actual;
    EXPECT_NEAR(Channel(actual, 0), b, tolerance) << std::hex << actual;
}

class PlatformDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDoubleStartValidFlag(1);
        ASSERT_EQ(SetGraphMode(640, 480, 16), 0);
        ASSERT_EQ(PlatformInit(), 0);
        SetDrawScreen(ScreenBack);
        ClearDrawScreen();
    }
    void TearDown() override { PlatformEnd(); }
};

TEST_F(PlatformDraw, FilledBoxExcludesRightAndBottomEdges) {
    DrawBox(10, 10, 20, 15, GetColor(255, 0, 0), 1);
    EXPECT_EQ(PlatformGetPixel(10, 10), Red);
    EXPECT_EQ(PlatformGetPixel(19, 14), Red);
    EXPECT_EQ(PlatformGetPixel(20, 14), 0u);
    EXPECT_EQ(PlatformGetPixel(19, 15), 0u);
    EXPECT_EQ(PlatformGetPixel(9, 10), 0u);
    EXPECT_EQ(PlatformGetPixel(10, 9), 0u);
}

TEST_F(PlatformDraw, OutlineBoxDrawsOnlyTheBorderInsideTheRectangle) {
    DrawBox(30, 30, 40, 40, GetColor(0, 255, 0), 0);
    for (auto [x, y] : {std::pair{30, 30}, {39, 30}, {30, 39}, {39, 39}, {35, 30}, {30, 35}})
        EXPECT_EQ(PlatformGetPixel(x, y), Green) << x << "," << y;
    EXPECT_EQ(PlatformGetPixel(35, 35), 0u);
    EXPECT_EQ(PlatformGetPixel(40, 35), 0u);
    EXPECT_EQ(PlatformGetPixel(35, 40), 0u);
}

TEST_F(PlatformDraw, BoxWithSwappedCornersAndEmptyBox) {
    DrawBox(20, 20, 10, 10, GetColor(0, 0, 255), 1);
    EXPECT_EQ(PlatformGetPixel(10, 10), Blue);
    EXPECT_EQ(PlatformGetPixel(19, 19), Blue);
    EXPECT_EQ(PlatformGetPixel(20, 20), 0u);
    DrawBox(50, 50, 50, 60, GetColor(255, 255, 255), 1);
    EXPECT_EQ(PlatformGetPixel(50, 55), 0u);
}

TEST_F(PlatformDraw, BlendModesMixWithTheScreen) {
    struct Case {
        int Mode, Param;
        unsigned Color;
        int R, G, B;
    };
    // Over a grey of 100: alpha 128 of white, add 128 of (100, 50, 0), alpha above 255 clamps.
    const Case cases[] = {
        {.Mode = BlendAlpha, .Param = 128, .Color = GetColor(255, 255, 255), .R = 177, .G = 177, .B = 177},
        {.Mode = BlendAdd, .Param = 128, .Color = GetColor(100, 50, 0), .R = 150, .G = 125, .B = 100},
        {.Mode = BlendAdd, .Param = 255, .Color = GetColor(200, 0, 0), .R = 255, .G = 100, .B = 100},
        {.Mode = BlendAlpha, .Param = 300, .Color = GetColor(0, 0, 255), .R = 0, .G = 0, .B = 255},
        {.Mode = BlendAlpha, .Param = 0, .Color = GetColor(255, 0, 0), .R = 100, .G = 100, .B = 100},
        {.Mode = BlendNone, .Param = 10, .Color = GetColor(0, 255, 0), .R = 0, .G = 255, .B = 0}};
    int x = 0;
    for (const Case& c : cases) {
        SetDrawBlendMode(BlendNone, 0);
        DrawBox(x, 0, x + 10, 10, GetColor(100, 100, 100), 1);
        SetDrawBlendMode(c.Mode, c.Param);
        DrawBox(x, 0, x + 10, 10, c.Color, 1);
        SCOPED_TRACE(x / 10);
        ExpectNear(PlatformGetPixel(x + 5, 5), c.R, c.G, c.B);
        x += 10;
    }
}

TEST_F(PlatformDraw, DrawBrightMultipliesPicturesAndBoxes) {
    std::vector<uint32_t> white(16, 0xFFFFFFFFu);
    int h = LoadGraph(WritePng("white.png", 4, 4, white, true).c_str());
    ASSERT_NE(h, -1);
    SetDrawBright(128, 255, 0);
    DrawGraph(0, 0, h, 1);
    DrawBox(10, 0, 14, 4, GetColor(200, 100, 255), 1);
    SetDrawBright(255, 255, 255);
    ExpectNear(PlatformGetPixel(1, 1), 128, 255, 0);
    ExpectNear(PlatformGetPixel(11, 1), 100, 100, 0);
}

TEST_F(PlatformDraw, MirroredFlippedAndRotatedPictures) {
    int h = LoadGraph(QuadrantPicture().c_str());
    ASSERT_NE(h, -1);
    auto expect = [](Quadrants q, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br) {
        EXPECT_EQ(q.TopLeft, tl);
        EXPECT_EQ(q.TopRight, tr);
        EXPECT_EQ(q.BottomLeft, bl);
        EXPECT_EQ(q.BottomRight, br);
    };
    DrawGraph(0, 0, h, 1);
    expect(ReadQuadrants(0, 0), Red, Green, Yellow, Blue);
    DrawTurnGraph(20, 0, h, 1);
    expect(ReadQuadrants(20, 0), Green, Red, Blue, Yellow);
    // Rotated draws are centred on the point given.
    DrawRotaGraph(44, 4, 1.0, 0.0, h, 1, 1);
    expect(ReadQuadrants(40, 0), Green, Red, Blue, Yellow);
    // A quarter turn clockwise on screen (y down): the top-left corner goes to the top right.
    DrawRotaGraph(64, 4, 1.0, M_PI / 2, h, 1);
    expect(ReadQuadrants(60, 0), Yellow, Red, Blue, Green);
    DrawRotaGraphFlip(84, 4, 1.0, 0.0, h, 1, 0, 1);
    expect(ReadQuadrants(80, 0), Yellow, Blue, Red, Green);
    DrawRotaGraphF(104.0f, 4.0f, 1.0, M_PI, h, 1);
    expect(ReadQuadrants(100, 0), Blue, Yellow, Green, Red);
}

TEST_F(PlatformDraw, ScaledStretchedAndDistortedPictures) {
    int h = LoadGraph(QuadrantPicture().c_str());
    ASSERT_NE(h, -1);
    DrawRotaGraph(108, 8, 2.0, 0.0, h, 1); // 16x16 at (100, 0)
    EXPECT_EQ(PlatformGetPixel(103, 3), Red);
    EXPECT_EQ(PlatformGetPixel(112, 12), Blue);
    EXPECT_EQ(PlatformGetPixel(116, 8), 0u);
    DrawExtendGraph(0, 0, 32, 16, h, 1);
    EXPECT_EQ(PlatformGetPixel(28, 2), Green);
    EXPECT_EQ(PlatformGetPixel(4, 13), Yellow);
    EXPECT_EQ(PlatformGetPixel(32, 8), 0u);
    // Four corners: top-left, top-right, bottom-right, bottom-left.
    DrawModiGraph(200, 0, 216, 0, 216, 16, 200, 16, h, 1);
    EXPECT_EQ(PlatformGetPixel(203, 3), Red);
    EXPECT_EQ(PlatformGetPixel(212, 3), Green);
    EXPECT_EQ(PlatformGetPixel(203, 12), Yellow);
    EXPECT_EQ(PlatformGetPixel(212, 12), Blue);
    // Corners given right to left mirror the picture.
    DrawModiGraph(316, 0, 300, 0, 300, 16, 316, 16, h, 1);
    EXPECT_EQ(PlatformGetPixel(303, 3), Green);
    EXPECT_EQ(PlatformGetPixel(312, 3), Red);
    SetDrawBright(128, 128, 128);
    DrawModiGraph(400, 0, 416, 0, 416, 16, 400, 16, h, 1);
    SetDrawBright(255, 255, 255);
    ExpectNear(PlatformGetPixel(403, 3), 128, 0, 0);
}

// The software renderer fills a distorted picture in 32-bit arithmetic that a wide picture over a
// large quad, or a corner far off the screen, overflows; such a quad is left undrawn, and a
// stretched and mirrored picture of the longest side the game takes is drawn.
TEST_F(PlatformDraw, DistortedAndMirroredDrawsOfLargePicturesStayInsideThem) {
    ASSERT_EQ(PlatformSoftwareRenderer(), 1);
    const int wide =
        LoadGraph(WritePng("wide_8.png", 8192, 8, std::vector<uint32_t>(8192 * 8, 0x00FF00), false).c_str());
    const int longest = LoadGraph(
        WritePng("longest.png", 32767, 2, std::vector<uint32_t>(32767 * 2, 0x0000FF), false).c_str());
    ASSERT_NE(wide, -1);
    ASSERT_NE(longest, -1);
    struct Case {
        const char* What;
        int Handle;
        std::array<int, 8> Corners;
        int Answer;
    };
    const Case cases[] = {
        {"a small quad", wide, {0, 0, 50, 5, 60, 70, 3, 40}, 0},
        {"the whole screen", wide, {0, 0, 640, 0, 640, 480, 0, 480}, -1},
        {"corners far off the screen", wide, {-10000, -8000, 12000, -9000, 11000, 9000, -9000, 8000}, -1},
        {"the longest side over a thin quad", longest, {0, 0, 640, 1, 640, 3, 0, 2}, 0},
        {"the longest side over the screen", longest, {0, 0, 640, 0, 640, 480, 0, 480}, -1},
    };
    for (const Case& c : cases) {
        ClearDrawScreen();
        const std::array<int, 8>& p = c.Corners;
        EXPECT_EQ(DrawModiGraph(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], c.Handle, 0), c.Answer)
            << c.What;
        ScreenFlip();
        EXPECT_EQ(PlatformGetPixel(20, 20), c.Answer == 0 ? (c.Handle == wide ? Green : 0u) : 0u) << c.What;
    }
    ClearDrawScreen();
    DrawExtendGraph(640, 480, 0, 0, longest, 0); // mirrored both ways
    ScreenFlip();
    EXPECT_EQ(PlatformGetPixel(320, 240), Blue);
}

TEST_F(PlatformDraw, RectGraphDrawsAPartOfThePicture) {
    int h = LoadGraph(QuadrantPicture().c_str());
    ASSERT_NE(h, -1);
    DrawRectGraph(10, 10, 4, 0, 4, 8, h, 1, 0); // the right half
    EXPECT_EQ(PlatformGetPixel(11, 11), Green);
    EXPECT_EQ(PlatformGetPixel(11, 16), Blue);
    EXPECT_EQ(PlatformGetPixel(14, 11), 0u);
    DrawRectGraph(30, 10, 4, 0, 4, 8, h, 1, 1); // mirrored, same place
    EXPECT_EQ(PlatformGetPixel(31, 11), Green);
    EXPECT_EQ(PlatformGetPixel(34, 11), 0u);
}

TEST_F(PlatformDraw, DivGraphCutsCellsRowByRow) {
    // Three columns and two rows of 4x4 cells, cell i coloured (40 i, 200, 255 - 40 i).
    std::vector<uint32_t> px(12 * 8);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 12; x++) {
            int i = (y / 4) * 3 + x / 4;
            px[y * 12 + x] = 0xFF000000u | GetColor(40 * i, 200, 255 - 40 * i);
        }
    std::string path = WritePng("sheet.png", 12, 8, px, true);
    int cells[8];
    ASSERT_EQ(LoadDivGraph(path.c_str(), 8, 3, 3, 4, 4, cells), 0);
    for (int i = 0; i < 6; i++) {
        ASSERT_NE(cells[i], -1) << i;
        int w = 0, hgt = 0;
        GetGraphSize(cells[i], &w, &hgt);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(hgt, 4);
        ClearDrawScreen();
        DrawGraph(0, 0, cells[i], 1);
        EXPECT_EQ(PlatformGetPixel(1, 1), GetColor(40 * i, 200, 255 - 40 * i)) << i;
        EXPECT_EQ(PlatformGetPixel(4, 1), 0u) << i;
    }
    // Cells past the picture's bottom are not there.
    EXPECT_EQ(cells[6], -1);
    EXPECT_EQ(cells[7], -1);
    // Deleting one cell leaves the others that share its picture.
    EXPECT_EQ(DeleteGraph(cells[0]), 0);
    ClearDrawScreen();
    DrawGraph(0, 0, cells[0], 1);
    DrawGraph(10, 0, cells[1], 1);
    EXPECT_EQ(PlatformGetPixel(1, 1), 0u);
    EXPECT_EQ(PlatformGetPixel(11, 1), GetColor(40, 200, 215));
}

TEST_F(PlatformDraw, FailedLoadsGiveMinusOneEverywhere) {
    int cells[5] = {7, 7, 7, 7, 7};
    EXPECT_EQ(LoadGraph((TempDir() + "/missing.png").c_str()), -1);
    EXPECT_EQ(LoadDivGraph((TempDir() + "/missing.png").c_str(), 5, 5, 1, 4, 4, cells), -1);
    for (int c : cells) EXPECT_EQ(c, -1);
    std::string good = QuadrantPicture();
    for (auto [xs, ys] : {std::pair{0, 4}, {4, 0}, {-4, 4}}) {
        int more[3] = {7, 7, 7};
        EXPECT_EQ(LoadDivGraph(good.c_str(), 3, 3, 1, xs, ys, more), -1);
        for (int c : more) EXPECT_EQ(c, -1);
    }
    // A file that is no picture.
    std::string junk = TempDir() + "/junk.png";
    FILE* f = fopen(junk.c_str(), "wb");
    fputs("not a picture", f);
    fclose(f);
    EXPECT_EQ(LoadGraph(junk.c_str()), -1);
}

TEST_F(PlatformDraw, DrawingAFailedHandleDoesNothing) {
    DrawBox(0, 0, 40, 40, GetColor(10, 20, 30), 1);
    DrawGraph(0, 0, -1, 1);
    DrawTurnGraph(0, 0, -1, 1);
    DrawExtendGraph(0, 0, 20, 20, -1, 1);
    DrawRotaGraph(10, 10, 1.0, 1.0, -1, 1, 1);
    DrawRotaGraphFlip(10, 10, 1.0, 1.0, -1, 1, 1, 1);
    DrawRotaGraphF(10, 10, 1.0, 1.0, -1, 1);
    DrawModiGraph(0, 0, 10, 0, 10, 10, 0, 10, -1, 1);
    DrawRectGraph(0, 0, 0, 0, 4, 4, -1, 1, 0);
    DrawGraph(0, 0, 12345, 1);
    EXPECT_EQ(DeleteGraph(-1), -1);
    int w = 9, h = 9;
    EXPECT_EQ(GetGraphSize(-1, &w, &h), -1);
    EXPECT_EQ(PlatformGetPixel(5, 5), GetColor(10, 20, 30));
}

TEST_F(PlatformDraw, TransparentColourOfPicturesWithoutAlpha) {
    std::vector<uint32_t> px = {0x000000, Red, 0x000000, Red};
    std::string path = WritePng("keyed.png", 2, 2, px, false);
    int h = LoadGraph(path.c_str());
    ASSERT_NE(h, -1);
    DrawBox(0, 0, 20, 2, GetColor(255, 255, 255), 1);
    DrawGraph(0, 0, h, 1);  // black is see-through
    DrawGraph(10, 0, h, 0); // drawn opaque: black shows
    EXPECT_EQ(PlatformGetPixel(0, 0), White);
    EXPECT_EQ(PlatformGetPixel(1, 0), Red);
    EXPECT_EQ(PlatformGetPixel(10, 0), 0u);
    EXPECT_EQ(PlatformGetPixel(11, 0), Red);
    // Another transparent colour applies to pictures loaded after it is set.
    SetTransColor(255, 0, 0);
    int h2 = LoadGraph(path.c_str());
    SetTransColor(0, 0, 0);
    ASSERT_NE(h2, -1);
    DrawBox(0, 0, 20, 2, GetColor(255, 255, 255), 1);
    DrawGraph(0, 0, h2, 1);
    EXPECT_EQ(PlatformGetPixel(0, 0), 0u);
    EXPECT_EQ(PlatformGetPixel(1, 0), White);
    // The first handle keeps the colour it was loaded with.
    DrawGraph(10, 0, h, 1);
    EXPECT_EQ(PlatformGetPixel(10, 0), White);
    EXPECT_EQ(PlatformGetPixel(11, 0), Red);
}

// A 2 x 1 palette picture, black then red, with a transparency chunk that lists these alphas
// (none: no chunk).
std::vector<PngChunk> PaletteChunks(const std::string& alphas) {
    const std::string row("\0\0\1", 3);
    std::string deflated(compressBound(row.size()), '\0');
    uLongf size = deflated.size();
    compress(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(row.data()),
             row.size());
    deflated.resize(size);
    std::vector<PngChunk> chunks = {{"IHDR", std::string("\0\0\0\2\0\0\0\1\x08\x03\0\0\0", 13)},
                                    {"PLTE", std::string("\0\0\0\xFF\0\0", 6)}};
    if (!alphas.empty()) chunks.push_back({"tRNS", alphas});
    chunks.push_back({"IDAT", deflated});
    chunks.push_back({"IEND", ""});
    return chunks;
}

std::string WriteTemp(const std::string& name, const std::string& bytes) {
    const std::string path = TempDir() + "/" + name;
    WriteFileBytes(path, bytes);
    return path;
}

// Draws the picture over white at the top left: its black must be see-through and its red show.
void ExpectBlackSeeThroughRedShows(const std::string& path, const std::string& what) {
    const int h = LoadGraph(path.c_str());
    ASSERT_NE(h, -1) << what;
    DrawBox(0, 0, 4, 1, GetColor(255, 255, 255), 1);
    DrawGraph(0, 0, h, 1);
    EXPECT_EQ(PlatformGetPixel(0, 0), White) << what;
    EXPECT_EQ(PlatformGetPixel(1, 0), Red) << what;
    DeleteGraph(h);
}

// A palette picture whose transparency chunk keeps every entry opaque draws as one without the
// chunk: its black is the transparent colour. One clear entry is see-through by itself.
TEST_F(PlatformDraw, PalettePicturesWithOpaqueAlphasUseTheTransparentColour) {
    const struct {
        const char* What;
        std::string Alphas;
        bool BlackShows;
        bool RedTranslucent = false;
    } cases[] = {
        {"no chunk", "", false},
        {"every entry opaque", "\xFF\xFF", false},
        {"the first entry opaque", "\xFF", false},
        {"black clear", std::string("\0\xFF", 2), false},
        {"red clear", std::string("\xFF\0", 2), true},
        // A translucent entry, however nearly opaque or clear, makes an alpha channel, and the
        // black then shows; the red is blended with what lies under it.
        {"red at 254", std::string("\xFF\xFE", 2), true, true},
        {"red at 1", std::string("\xFF\x01", 2), true, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        const int h = LoadGraph(
            WriteTemp("palette" + std::to_string(n++) + ".png", PngOf(PaletteChunks(c.Alphas))).c_str());
        ASSERT_NE(h, -1) << c.What;
        DrawBox(0, 0, 4, 1, GetColor(255, 255, 255), 1);
        DrawGraph(0, 0, h, 1);
        EXPECT_EQ(PlatformGetPixel(0, 0), c.BlackShows ? 0u : White) << c.What;
        if (!c.RedTranslucent) {
            EXPECT_EQ(PlatformGetPixel(1, 0), c.BlackShows ? White : Red) << c.What;
        }
        DeleteGraph(h);
    }
}

// A picture whose end chunk is missing or cut short, or whose chunks after the compressed stream
// are cut or damaged, draws as its whole twin does, its black the transparent colour.
TEST_F(PlatformDraw, PicturesDrawWhateverFollowsTheirPixels) {
    const struct {
        const char* What;
        std::vector<PngChunk> Whole;
    } twins[] = {
        {"palette", PaletteChunks("")},
        {"RGB", PngChunks(ReadFileBytes(WritePng("black_red.png", 2, 1, {0x000000, 0xFF0000}, false)))},
    };
    int n = 0;
    for (const auto& twin : twins) {
        const std::vector<PngChunk>& whole = twin.Whole;
        ASSERT_EQ(whole.back().Type, "IEND") << twin.What;
        std::vector<PngChunk> pixels(whole.begin(), whole.end() - 1);
        const std::string ended = PngOf(pixels);
        std::vector<PngChunk> text = pixels, extra = pixels;
        text.push_back({"tEXt", std::string("Comment\0", 8) + std::string(100, 'a')});
        extra.push_back({"IDAT", std::string(100, 'x'), true});
        extra.push_back(whole.back());
        const struct {
            const char* What;
            std::string Bytes;
        } cases[] = {
            {"whole", PngOf(whole)},
            {"no end chunk", ended},
            {"its end chunk cut short", PngOf(whole).substr(0, ended.size() + 6)},
            {"a text cut short after the pixels", PngOf(text).substr(0, ended.size() + 50)},
            {"an IDAT of a wrong checksum after the end of the stream", PngOf(extra)},
        };
        for (const auto& c : cases) {
            const std::string path = WriteTemp("twin" + std::to_string(n++) + ".png", c.Bytes);
            ExpectBlackSeeThroughRedShows(path, std::string(twin.What) + ", " + c.What);
        }
    }
}

TEST_F(PlatformDraw, PicturesWithAlphaKeepTheirBlackPixels) {
    std::vector<uint32_t> px = {0xFF000000u, 0x00FF0000u};
    int h = LoadGraph(WritePng("alpha.png", 2, 1, px, true).c_str());
    ASSERT_NE(h, -1);
    DrawBox(0, 0, 4, 1, GetColor(255, 255, 255), 1);
    DrawGraph(0, 0, h, 1);
    EXPECT_EQ(PlatformGetPixel(0, 0), 0u);
    EXPECT_EQ(PlatformGetPixel(1, 0), White);
}

// A picture is decoded only in the formats the game's pictures come in and at a size it can hold;
// the size is the one the header gives, so a header that lies costs nothing.
TEST_F(PlatformDraw, PicturesBeyondWhatTheGameHoldsAreRefused) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    const std::string bmp = TempDir() + "/tile.bmp";
    ASSERT_EQ(SDL_SaveBMP(s, bmp.c_str()), 0);
    SDL_FreeSurface(s);
    std::string claimsMore = ReadFileBytes(bmp);
    for (int i = 0; i < 4; ++i) {
        claimsMore[18 + i] = static_cast<char>((30000 >> (8 * i)) & 0xFF);  // width
        claimsMore[22 + i] = static_cast<char>((-30000 >> (8 * i)) & 0xFF); // height, rows top-down
    }
    WriteFileBytes(TempDir() + "/claims_more.bmp", claimsMore);
    // The smallest GIF: a 1 x 1 picture that SDL_image would read.
    WriteFileBytes(TempDir() + "/dot.gif", std::string("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xff\xff\xff"
                                                       ",\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;",
                                                       35));
    struct Case {
        std::string Path;
        int Width; // 0: refused
    };
    // A PNG cut before its end chunk, which loads as the image library loads it, and one whose
    // transparency chunk claims more bytes than the file holds (the image library would read it
    // again and again without end).
    const std::string whole =
        ReadFileBytes(WritePng("whole.png", 4, 4, std::vector<uint32_t>(16, 0x123456), false));
    WriteFileBytes(TempDir() + "/no_end.png", whole.substr(0, whole.size() - 12));
    const Case cases[] = {
        {WritePng("wide.png", 32767, 1, std::vector<uint32_t>(32767, 0x123456), false), 32767},
        {WritePng("too_wide.png", 32768, 1, std::vector<uint32_t>(32768, 0x123456), false), 0},
        {TempDir() + "/whole.png", 4},
        {TempDir() + "/no_end.png", 4},
        {std::string(ORV_FIXTURES) + "/pictures/chunk_past_end.png", 0},
        {WritePng("wider.png", 65536, 1, std::vector<uint32_t>(65536, 0x123456), false), 0},
        {bmp, 8},
        {TempDir() + "/claims_more.bmp", 0},
        {TempDir() + "/dot.gif", 0},
        // Headers made to show one reader 32 x 32 and the decoder the size they really decode at.
        {std::string(ORV_FIXTURES) + "/pictures/decoy_chunk_before_header.png", 0},
        {std::string(ORV_FIXTURES) + "/pictures/decoy_stuffed_marker.jpg", 0},
        // Small files that would cost far more than their pixels: a progressive JPEG that repeats
        // its last scan 200 times, and BMPs whose header claims 8192 x 4096 rows they do not hold
        // (one of them in a compression the decoder reads as plain rows).
        // Texts that inflate to megabytes cost nothing: the picture loads.
        {std::string(ORV_FIXTURES) + "/pictures/repeated_scans.jpg", 0},
        {std::string(ORV_FIXTURES) + "/pictures/rows_missing.bmp", 0},
        {std::string(ORV_FIXTURES) + "/pictures/unknown_compression.bmp", 0},
        {std::string(ORV_FIXTURES) + "/pictures/text_chunks.png", 8},
        // A stream that runs on after the rows, 16 MB of zeros in 16 KB: the rows are enough.
        {std::string(ORV_FIXTURES) + "/pictures/stream_after_rows.png", 64},
    };
    for (const Case& c : cases) {
        const int h = LoadGraph(c.Path.c_str());
        int w = 0, hh = 0;
        GetGraphSize(h, &w, &hh);
        EXPECT_EQ(w, c.Width) << c.Path;
    }
}

// The size a picture is judged by is the one its decoder reads: a chunk of no meaning before a
// PNG's header, or a stuffed byte after a JPEG's start that looks like a marker with a length,
// does not make the judge read another header than the decoder does.
TEST_F(PlatformDraw, PicturesAreMeasuredAsTheirDecoderReadsThem) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 10, 24, SDL_PIXELFORMAT_RGB24);
    const std::string jpg = TempDir() + "/measured.jpg";
    ASSERT_EQ(IMG_SaveJPG(s, jpg.c_str(), 90), 0);
    SDL_FreeSurface(s);
    struct Case {
        std::string Path;
        platform::PictureFormat Format;
        long long Width, Height;
    };
    const Case cases[] = {
        {WritePng("measured.png", 5, 3, std::vector<uint32_t>(15, 0x123456), false),
         platform::PictureFormat::Png, 5, 3},
        {jpg, platform::PictureFormat::Jpeg, 24, 10},
        {std::string(ORV_FIXTURES) + "/pictures/decoy_chunk_before_header.png", platform::PictureFormat::Png,
         9000, 9000},
        {std::string(ORV_FIXTURES) + "/pictures/decoy_stuffed_marker.jpg", platform::PictureFormat::Jpeg,
         12000, 12000},
        {std::string(ORV_FIXTURES) + "/pictures/chunk_past_end.png", platform::PictureFormat::None, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string file = ReadFileBytes(c.Path);
        ASSERT_FALSE(file.empty()) << c.Path;
        std::vector<Uint8> bytes(file.begin(), file.end());
        long long w = 0, h = 0;
        const platform::PictureFormat format = platform::PictureHeader(bytes, w, h);
        EXPECT_EQ(format, c.Format) << c.Path;
        if (c.Format == platform::PictureFormat::None) continue;
        EXPECT_EQ(w, c.Width) << c.Path;
        EXPECT_EQ(h, c.Height) << c.Path;
    }
    // Bytes the JPEG decoder passes over after the start marker spell a drawing in another format,
    // which the image library would find by itself and draw at the size it gives; the file is
    // decoded as the JPEG it was judged to be.
    const std::string whole = ReadFileBytes(jpg);
    const std::string drawing =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9000\" height=\"9000\"></svg>";
    WriteFileBytes(TempDir() + "/drawing.jpg", whole.substr(0, 2) + drawing + whole.substr(2));
    const int h = LoadGraph((TempDir() + "/drawing.jpg").c_str());
    int w = 0, hh = 0;
    EXPECT_EQ(GetGraphSize(h, &w, &hh), 0);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(hh, 10);
}

TEST_F(PlatformDraw, JpegPicturesLoadAndAreOpaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 120, 200));
    std::string path = TempDir() + "/Bg07.jpg";
    ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0);
    SDL_FreeSurface(s);
    int h = LoadGraph(path.c_str());
    ASSERT_NE(h, -1);
    int w = 0, hh = 0;
    GetGraphSize(h, &w, &hh);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(hh, 16);
    DrawGraph(0, 0, h, 1);
    ExpectNear(PlatformGetPixel(8, 8), 40, 120, 200, 6);
}

TEST_F(PlatformDraw, BackslashPathsAndLetterCaseFindTheFile) {
    std::string dir = TempDir() + "/Img";
    mkdir(dir.c_str(), 0700);
    std::vector<uint32_t> px(4, 0xFF00FF00u);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 2, 2, 32, 8, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(IMG_SavePNG(s, (dir + "/Block.png").c_str()), 0);
    SDL_FreeSurface(s);
    EXPECT_NE(LoadGraph((TempDir() + "\\Img\\Block.png").c_str()), -1);
    EXPECT_NE(LoadGraph((TempDir() + "/img/BLOCK.PNG").c_str()), -1);
    EXPECT_EQ(LoadGraph((TempDir() + "/img/other.png").c_str()), -1);
}

TEST_F(PlatformDraw, CirclesLinesAndPixels) {
    DrawCircle(50, 50, 10, GetColor(255, 0, 0), 1);
    EXPECT_EQ(PlatformGetPixel(50, 50), Red);
    EXPECT_EQ(PlatformGetPixel(60, 50), Red);
    EXPECT_EQ(PlatformGetPixel(61, 50), 0u);
    EXPECT_EQ(PlatformGetPixel(58, 58), 0u); // outside the circle, inside its box
    DrawCircle(100, 50, 10, GetColor(0, 255, 0), 0);
    EXPECT_EQ(PlatformGetPixel(100, 50), 0u);
    EXPECT_EQ(PlatformGetPixel(110, 50), Green);
    EXPECT_EQ(PlatformGetPixel(100, 40), Green);
    DrawLine(0, 100, 20, 100, GetColor(0, 0, 255));
    EXPECT_EQ(PlatformGetPixel(10, 100), Blue);
    EXPECT_EQ(PlatformGetPixel(10, 101), 0u);
    DrawLine(0, 110, 20, 110, GetColor(0, 0, 255), 4);
    EXPECT_EQ(PlatformGetPixel(10, 111), Blue);
    DrawPixel(5, 5, GetColor(255, 255, 0));
    EXPECT_EQ(PlatformGetPixel(5, 5), Yellow);
    EXPECT_EQ(PlatformGetPixel(6, 5), 0u);
}

TEST_F(PlatformDraw, DrawAreaClipsLaterDrawing) {
    SetDrawArea(10, 10, 20, 20);
    DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), 1);
    EXPECT_EQ(PlatformGetPixel(9, 9), 0u);
    EXPECT_EQ(PlatformGetPixel(10, 10), White);
    EXPECT_EQ(PlatformGetPixel(19, 19), White);
    EXPECT_EQ(PlatformGetPixel(20, 20), 0u);
    SetDrawArea(0, 0, 640, 480);
    DrawPixel(100, 100, GetColor(255, 255, 255));
    EXPECT_EQ(PlatformGetPixel(100, 100), White);
}

TEST_F(PlatformDraw, FrontScreenShowsDrawingAtOnceAndFlipShowsTheBackScreen) {
    SetDrawScreen(ScreenFront);
    DrawBox(0, 0, 10, 10, GetColor(255, 0, 0), 1);
    EXPECT_EQ(PlatformGetPixel(5, 5), Red); // read from the front screen now
    SetDrawScreen(ScreenBack);
    ClearDrawScreen();
    DrawBox(0, 0, 10, 10, GetColor(0, 255, 0), 1);
    EXPECT_EQ(ScreenFlip(), 0);
    EXPECT_EQ(PlatformGetPixel(5, 5), Green);
    // Going back to the front screen continues from what is shown.
    SetDrawScreen(ScreenFront);
    EXPECT_EQ(PlatformGetPixel(5, 5), Green);
    std::string shot = TempDir() + "/shot.png";
    EXPECT_EQ(PlatformSaveScreenPng(shot.c_str()), 0);
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 480);
    SDL_FreeSurface(s);
}

TEST_F(PlatformDraw, ClearDrawScreenClearsEverythingToBlack) {
    SetDrawArea(0, 0, 5, 5);
    SetDrawBlendMode(BlendAlpha, 10);
    DrawBox(0, 0, 5, 5, GetColor(255, 255, 255), 1);
    SetDrawArea(0, 0, 640, 480);
    DrawBox(100, 100, 110, 110, GetColor(255, 255, 255), 1);
    SetDrawBlendMode(BlendNone, 0);
    ClearDrawScreen();
    std::vector<uint32_t> all(640 * 480, 1);
    ASSERT_EQ(PlatformReadScreen(all.data()), 0);
    for (uint32_t p : all) ASSERT_EQ(p, 0u);
}

TEST_F(PlatformDraw, HandlesSurviveTheScreenModeSwitch) {
    int h = LoadGraph(QuadrantPicture().c_str());
    ASSERT_NE(h, -1);
    EXPECT_EQ(PlatformIsWindowMode(), 1);
    EXPECT_EQ(ChangeWindowMode(0), 0);
    EXPECT_EQ(PlatformIsWindowMode(), 0);
    EXPECT_EQ(ChangeWindowMode(1), 0);
    SetDrawScreen(ScreenBack);
    DrawGraph(0, 0, h, 1);
    EXPECT_EQ(PlatformGetPixel(2, 2), Red);
}

TEST_F(PlatformDraw, GraphModeSizes) {
    EXPECT_EQ(SetGraphMode(800, 600, 16), -1);
    EXPECT_EQ(PlatformScreenWidth(), 640);
    EXPECT_EQ(SetGraphMode(512, 352, 16), 0);
    EXPECT_EQ(PlatformScreenWidth(), 512);
    EXPECT_EQ(PlatformScreenHeight(), 352);
    SetDrawScreen(ScreenBack);
    DrawBox(500, 340, 512, 352, GetColor(255, 0, 0), 1);
    EXPECT_EQ(PlatformGetPixel(511, 351), Red);
    EXPECT_EQ(PlatformGetPixel(512, 351), 0u); // outside the screen reads 0
}

TEST_F(PlatformDraw, ColoursPackAndUnpack) {
    EXPECT_EQ(GetColor(0x12, 0x34, 0x56), 0x123456u);
    EXPECT_EQ(GetColor(300, -5, 255), 0xFF00FFu);
    int r = 0, g = 0, b = 0;
    GetColor2(0xABCDEF, &r, &g, &b);
    EXPECT_EQ(r, 0xAB);
    EXPECT_EQ(g, 0xCD);
    EXPECT_EQ(b, 0xEF);
}

// A second copy is refused while the first holds the lock.
TEST(PlatformStart, SecondCopyIsRefusedUnlessAllowed) {
    std::string dir = TempDir() + "/run";
    mkdir(dir.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    std::string lock = dir + "/orv-" + std::to_string(getuid()) + ".lock";
    int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0); // as if another copy ran
    SetDoubleStartValidFlag(0);
    EXPECT_EQ(PlatformInit(), -1);
    SetDoubleStartValidFlag(1);
    EXPECT_EQ(PlatformInit(), 0);
    PlatformEnd();
    flock(fd, LOCK_UN);
    SetDoubleStartValidFlag(0);
    EXPECT_EQ(PlatformInit(), 0);
    PlatformEnd();
    SetDoubleStartValidFlag(1);
    close(fd);
}

} // namespace

namespace {

TEST(PlatformStart, NoDisplayMeansNoStart) {
    std::string saved = getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    SetDoubleStartValidFlag(1);
    EXPECT_EQ(PlatformInit(), -1);
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_EQ(LoadGraph("x.png"), -1);
    setenv("SDL_VIDEODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);
    EXPECT_EQ(PlatformInit(), 0); // and a later start still works
    EXPECT_EQ(ProcessMessage(), 0);
    PlatformEnd();
}

} // namespace
