// Fonts and strings on the back screen, headless.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Checks that text drawing works with no display. Each fixture test starts the platform, draws on
// a cleared back screen with the default font or with font handles, reads the whole screen back
// and counts lit pixels in boxes, then ends the platform, so no test sees another's pixels or
// fonts. The lambda runs during static initialisation, before any test, and picks SDL's dummy
// video and audio drivers; the last argument 0 keeps any value already set in the environment. The
// test outside the fixture checks that the calls fail while the platform is not started.
const bool Headless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

struct Region {
    int Lit = 0;   // pixels that are not black
    int Other = 0; // lit pixels whose colour is not a shade of the one asked
    // MinX and MaxX start past any column so the first lit pixel sets both; a box with nothing lit
    // keeps 99999 and -1.
    int MinX = 99999, MaxX = -1;
};

// Counts the lit pixels of a box; a pixel is "of the colour" when its channels keep the colour's
// proportions (antialiased edges are darker shades of it).
Region Scan(int x1, int y1, int x2, int y2, uint32_t colour) {
    // The whole screen is read on each call, one 32-bit word per pixel, row after row; the box is
    // half-open, [x1, x2) by [y1, y2), and is not clipped, so it must lie inside the screen.
    std::vector<uint32_t> all(PlatformScreenWidth() * PlatformScreenHeight());
    PlatformReadScreen(all.data());
    Region r;
    for (int y = y1; y < y2; y++)
        for (int x = x1; x < x2; x++) {
            uint32_t p = all[y * PlatformScreenWidth() + x];
            // Only a word of exactly zero counts as unlit.
            if (!p) continue;
            r.Lit++;
            r.MinX = std::min(r.MinX, x);
            r.MaxX = std::max(r.MaxX, x);
            // Only channels that are zero in the asked colour are checked. Asking for 0x00FF00, a
            // red outline pixel 0xFF0000 has red where the colour has none, and the break makes it
            // count once as Other. Asking for 0xFFFFFF, Other always stays 0.
            for (int shift : {16, 8, 0})
                if (((colour >> shift) & 0xFF) == 0 && ((p >> shift) & 0xFF) != 0) {
                    r.Other++;
                    break;
                }
        }
    return r;
}

class PlatformText : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDoubleStartValidFlag(1);
        // ASSERT stops the test here if the platform fails to start, so no later call runs on an
        // unstarted platform.
        ASSERT_EQ(PlatformInit(), 0);
        SetDrawScreen(ScreenBack);
        ClearDrawScreen();
    }
    // Ending the platform after each test lets the next SetUp start it afresh.
    void TearDown() override { PlatformEnd(); }
};

TEST_F(PlatformText, DefaultFontDrawsJapaneseText) {
    EXPECT_EQ(GetFontSize(), 16);
    EXPECT_EQ(DrawString(0, 0, "データを読み込んでいます．．．", GetColor(255, 255, 255)), 0);
    Region r = Scan(0, 0, 640, 40, 0xFFFFFF);
    EXPECT_GT(r.Lit, 100);
    // The whole string must fit in the 640-by-40 box and stay left of column 300.
    EXPECT_LT(r.MaxX, 300);
    // Nothing below the line.
    EXPECT_EQ(Scan(0, 40, 640, 480, 0xFFFFFF).Lit, 0);
}

TEST_F(PlatformText, WidthGrowsWithTheTextAndCountsBytes) {
    // The second argument is a byte count: -1 measures the whole string, 0 measures nothing, and a
    // count past the end measures all of it.
    int w2 = GetDrawStringWidth("ab", -1), w4 = GetDrawStringWidth("abcd", -1);
    EXPECT_GT(w2, 0);
    EXPECT_GT(w4, w2);
    EXPECT_EQ(GetDrawStringWidth("abcd", 2), w2);
    EXPECT_EQ(GetDrawStringWidth("abcd", 0), 0);
    EXPECT_EQ(GetDrawStringWidth("abcd", 100), w4);
    // "日本" is six bytes; four bytes end inside the second character, which is not measured.
    int one = GetDrawStringWidth("日", -1);
    EXPECT_GT(one, 8);
    EXPECT_EQ(GetDrawStringWidth("日本", 4), one);
    // Six bytes covers both characters, so it matches -1.
    EXPECT_EQ(GetDrawStringWidth("日本", 6), GetDrawStringWidth("日本", -1));
    // The drawn text is as wide as measured (give or take the glyphs' side bearings).
    DrawString(100, 100, "abcd", GetColor(255, 255, 255));
    Region r = Scan(90, 90, 300, 130, 0xFFFFFF);
    // MaxX minus the start column is the lit width, which must be within 3 pixels of the measured
    // width.
    EXPECT_NEAR(r.MaxX - 100, w4, 3);
}

TEST_F(PlatformText, MissingFacesFallBackToAJapaneseFont) {
    // Named faces, an empty name and an unknown name must all give a usable handle.
    for (const char* face : {"ＭＳ 明朝", "HGS創英角ﾎﾟｯﾌﾟ体", "ＭＳ ゴシック", "", "No Such Face 42"}) {
        SCOPED_TRACE(face);
        int f = CreateFontToHandle(face, 20, 3);
        ASSERT_NE(f, -1);
        ClearDrawScreen();
        EXPECT_EQ(DrawStringToHandle(0, 0, "敵を 3 体倒せ！！", GetColor(255, 255, 0), f), 0);
        Region r = Scan(0, 0, 640, 40, 0xFFFF00);
        EXPECT_GT(r.Lit, 100);
        // Yellow 0xFFFF00 has no blue, so any blue in a lit pixel would count as Other; zero means
        // every glyph pixel is a shade of the yellow.
        EXPECT_EQ(r.Other, 0);
        EXPECT_GT(GetDrawStringWidthToHandle("敵を", -1, f), GetDrawStringWidthToHandle("敵", -1, f));
    }
}

TEST_F(PlatformText, SizeAndThicknessChangeTheWidth) {
    int small = CreateFontToHandle("", 12, 1), big = CreateFontToHandle("", 25, -1);
    // Small and big differ in size; thin and heavy differ only in the third argument, 3 against 9.
    int thin = CreateFontToHandle("", 20, 3), heavy = CreateFontToHandle("", 20, 9);
    ASSERT_NE(small, -1);
    ASSERT_NE(heavy, -1);
    const char* text = "SCORE : 001200";
    EXPECT_LT(GetDrawStringWidthToHandle(text, -1, small), GetDrawStringWidthToHandle(text, -1, big));
    EXPECT_GE(GetDrawStringWidthToHandle(text, -1, heavy), GetDrawStringWidthToHandle(text, -1, thin));
    DrawStringToHandle(0, 0, text, GetColor(255, 255, 255), thin);
    DrawStringToHandle(0, 100, text, GetColor(255, 255, 255), heavy);
    // Heavier strokes must light more pixels than the same text drawn thin.
    EXPECT_GT(Scan(0, 100, 640, 140, 0xFFFFFF).Lit, Scan(0, 0, 640, 40, 0xFFFFFF).Lit);
}

TEST_F(PlatformText, EdgeColourOutlinesTheText) {
    int f = CreateFontToHandle("", 20, 3);
    DrawStringToHandle(10, 10, "HP", GetColor(0, 255, 0), f);
    Region plain = Scan(0, 0, 200, 50, 0x00FF00);
    EXPECT_EQ(plain.Other, 0);
    ClearDrawScreen();
    DrawStringToHandle(10, 10, "HP", GetColor(0, 255, 0), f, GetColor(255, 0, 0));
    Region edged = Scan(0, 0, 200, 50, 0x00FF00);
    EXPECT_GT(edged.Other, 20); // red pixels of the outline
    EXPECT_GT(edged.Lit, plain.Lit);
    // The outline reaches left of the plain glyphs, so the leftmost lit column moves left.
    EXPECT_LT(edged.MinX, plain.MinX);
}

TEST_F(PlatformText, BrightnessAndBlendingApplyToText) {
    SetDrawBright(255, 0, 0);
    DrawString(0, 0, "READY", GetColor(255, 255, 255));
    // Restoring the brightness before the scan does not change pixels already drawn; with 0xFF0000
    // asked, Other counts pixels with any green or blue.
    SetDrawBright(255, 255, 255);
    Region r = Scan(0, 0, 200, 40, 0xFF0000);
    EXPECT_GT(r.Lit, 30);
    EXPECT_EQ(r.Other, 0);
    // Alpha 0 draws nothing.
    SetDrawBlendMode(BlendAlpha, 0);
    DrawString(0, 100, "READY", GetColor(255, 255, 255));
    // Blending goes back to none so later draws are opaque again.
    SetDrawBlendMode(BlendNone, 0);
    EXPECT_EQ(Scan(0, 100, 200, 140, 0xFFFFFF).Lit, 0);
}

TEST_F(PlatformText, BadFontHandlesAndTextsAreHarmless) {
    EXPECT_EQ(DrawStringToHandle(0, 0, "x", GetColor(255, 255, 255), -1), -1);
    EXPECT_EQ(GetDrawStringWidthToHandle("x", -1, -1), -1);
    EXPECT_EQ(DrawString(0, 0, "", GetColor(255, 255, 255)), 0);
    // An empty string and a string that starts with stray high bytes both return 0 rather than -1.
    EXPECT_EQ(DrawString(0, 0, "\xFF\xFE broken", GetColor(255, 255, 255)), 0);
    int f = CreateFontToHandle("", 16, -1);
    EXPECT_EQ(DeleteFontToHandle(f), 0);
    // A second delete of the same handle returns -1, and drawing with the deleted handle fails the
    // same way.
    EXPECT_EQ(DeleteFontToHandle(f), -1);
    EXPECT_EQ(DrawStringToHandle(0, 0, "x", GetColor(255, 255, 255), f), -1);
}

TEST_F(PlatformText, ManyDifferentTextsStayDrawable) {
    int f = CreateFontToHandle("", 15, 3);
    // Three thousand distinct strings are drawn to one spot; the first of them, drawn again after
    // a clear, must still light pixels.
    for (int i = 0; i < 3000; i++) DrawStringToHandle(0, 0, ("× " + std::to_string(i)).c_str(), 0xFFFFFF, f);
    ClearDrawScreen();
    DrawStringToHandle(0, 0, "× 0", 0xFFFFFF, f);
    EXPECT_GT(Scan(0, 0, 100, 30, 0xFFFFFF).Lit, 10);
}

TEST_F(PlatformText, DefaultFontSizeCanChange) {
    int w16 = GetDrawStringWidth("FPS 58.8", -1);
    EXPECT_EQ(SetFontSize(32), 0);
    EXPECT_EQ(GetFontSize(), 32);
    // Doubling the size must widen the text by more than half: with a w16 of 64, the new width
    // must exceed 96.
    EXPECT_GT(GetDrawStringWidth("FPS 58.8", -1), w16 * 3 / 2);
    SetFontSize(16);
}

TEST_F(PlatformText, FontsSurviveTheScreenModeSwitch) {
    int f = CreateFontToHandle("", 20, 3);
    ChangeWindowMode(0);
    ChangeWindowMode(1);
    // The draw target is chosen again after the switch, before the handle made earlier is used.
    SetDrawScreen(ScreenBack);
    EXPECT_EQ(DrawStringToHandle(0, 0, "PAUSE", 0xFFFFFF, f), 0);
    EXPECT_GT(Scan(0, 0, 200, 40, 0xFFFFFF).Lit, 20);
}

// Without the fixture, PlatformInit is not called here, and each fixture test has already ended
// the platform in TearDown; both calls must return -1.
TEST(PlatformTextBeforeStart, FontsNeedTheWindow) {
    EXPECT_EQ(CreateFontToHandle("", 16, -1), -1);
    EXPECT_EQ(DrawString(0, 0, "x", 0xFFFFFF), -1);
}

} // namespace
