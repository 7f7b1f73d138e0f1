// Rectangles, the clock, random numbers and the Shift-JIS conversions: the platform calls that
// need no window.
#include "platform/platform.h"
#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct RectCase {
    RECT A, B;
    int Result;
    RECT Expected;
};

TEST(PlatformRect, IntersectRectLeavesRightAndBottomOut) {
    const RectCase cases[] = {
        {.A = {0, 0, 10, 10}, .B = {5, 5, 15, 15}, .Result = 1, .Expected = {5, 5, 10, 10}},
        // One inside the other
        {.A = {0, 0, 10, 10}, .B = {2, 3, 4, 5}, .Result = 1, .Expected = {2, 3, 4, 5}},
        // Touching edges: right is exclusive
        {.A = {0, 0, 10, 10}, .B = {10, 0, 20, 10}, .Result = 0, .Expected = {0, 0, 0, 0}},
        // Bottom is exclusive
        {.A = {0, 0, 10, 10}, .B = {0, 10, 10, 20}, .Result = 0, .Expected = {0, 0, 0, 0}},
        {.A = {0, 0, 10, 10}, .B = {9, 9, 11, 11}, .Result = 1, .Expected = {9, 9, 10, 10}}, // one pixel
        {.A = {0, 0, 10, 10}, .B = {20, 20, 30, 30}, .Result = 0, .Expected = {0, 0, 0, 0}}, // apart
        {.A = {5, 5, 5, 10}, .B = {0, 0, 10, 10}, .Result = 0, .Expected = {0, 0, 0, 0}},    // empty input
        {.A = {-20, -5, -10, 5}, .B = {-15, 0, 0, 3}, .Result = 1, .Expected = {-15, 0, -10, 3}},
        // Inverted counts as empty
        {.A = {10, 10, 0, 0}, .B = {0, 0, 10, 10}, .Result = 0, .Expected = {0, 0, 0, 0}},
    };
    for (const RectCase& c : cases) {
        RECT out{1, 2, 3, 4};
        EXPECT_EQ(IntersectRect(&out, &c.A, &c.B), c.Result);
        EXPECT_EQ(out.left, c.Expected.left);
        EXPECT_EQ(out.top, c.Expected.top);
        EXPECT_EQ(out.right, c.Expected.right);
        EXPECT_EQ(out.bottom, c.Expected.bottom);
        EXPECT_EQ(IsRectEmpty(&out), c.Result ? 0 : 1);
    }
}

TEST(PlatformRect, SetAndOffset) {
    RECT r;
    SetRect(&r, 1, 2, 33, 34);
    OffsetRect(&r, -5, 10);
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.top, 12);
    EXPECT_EQ(r.right, 28);
    EXPECT_EQ(r.bottom, 44);
    EXPECT_EQ(IsRectEmpty(&r), 0);
    SetRect(&r, 3, 3, 3, 9);
    EXPECT_EQ(IsRectEmpty(&r), 1);
}

TEST(PlatformClock, SteppedClockMovesOnlyWhenTold) {
    PlatformUseSteppedClock(1);
    int t0 = GetNowCount();
    EXPECT_EQ(GetNowCount(), t0);
    PlatformAdvanceClock(17);
    EXPECT_EQ(GetNowCount(), t0 + 17);
    WaitUntilCount(t0 + 100);
    EXPECT_EQ(GetNowCount(), t0 + 100);
    WaitUntilCount(t0 + 50); // a target in the past changes nothing
    EXPECT_EQ(GetNowCount(), t0 + 100);
    PlatformUseSteppedClock(0);
    EXPECT_GE(GetNowCount(), t0 + 100); // real time goes on from there, never back
}

TEST(PlatformClock, SteppedClockStartsAtItsFixedCountWhateverRealTimeWentBefore) {
    WaitUntilCount(GetNowCount() + 30);
    PlatformUseSteppedClock(1);
    EXPECT_EQ(GetNowCount(), SteppedClockStart);
    PlatformAdvanceClock(500);
    PlatformUseSteppedClock(0);
    WaitUntilCount(GetNowCount() + 30);
    PlatformUseSteppedClock(1);
    EXPECT_EQ(GetNowCount(), SteppedClockStart) << "a second stepped run starts where the first did";
    PlatformUseSteppedClock(1); // already on: the count stays where it stands
    PlatformAdvanceClock(17);
    PlatformUseSteppedClock(1);
    EXPECT_EQ(GetNowCount(), SteppedClockStart + 17);
    PlatformUseSteppedClock(0);
}

TEST(PlatformClock, WaitUntilCountReachesTheTarget) {
    int target = GetNowCount() + 5;
    WaitUntilCount(target);
    EXPECT_GE(GetNowCount(), target);
    int now = GetNowCount();
    WaitUntilCount(now - 10);
    EXPECT_GE(GetNowCount(), now);
}

TEST(PlatformRandom, StaysInRangeAndRepeatsForASeed) {
    SRand(1234);
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 0; i < 2000; i++) {
        int r = GetRand(9);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 9);
        seen.insert(r);
        if (i < 20) first.push_back(r);
    }
    EXPECT_EQ(seen.size(), 10u); // both ends are reached
    SRand(1234);
    for (int v : first) EXPECT_EQ(GetRand(9), v);
    EXPECT_EQ(GetRand(0), 0);
    EXPECT_EQ(GetRand(-5), 0);
    for (int i = 0; i < 100; i++) {
        int r = GetRand(0x7FFFFFFF);
        EXPECT_GE(r, 0);
    }
}

TEST(PlatformCodec, JapaneseTextRoundTrips) {
    const std::string texts[] = {"データを読み込んでいます．．．",
                                 "[Enter]で再開",
                                 "敵を %d 体倒せ！！",
                                 "Block⇔Coin :",
                                 "ｶﾀｶﾅ and ASCII ~\\",
                                 "ＭＳ ゴシック",
                                 "①～"};
    for (const std::string& t : texts) {
        std::string sjis = Utf8ToSjis(t);
        EXPECT_EQ(SjisToUtf8(sjis), t);
        EXPECT_EQ(SjisByteLength(t), static_cast<int>(sjis.size()));
    }
    // Known bytes: "完了！" is 8a ae 97 b9 81 49.
    EXPECT_EQ(Utf8ToSjis("完了！"), std::string("\x8a\xae\x97\xb9\x81\x49"));
    EXPECT_EQ(SjisByteLength("ｱ"), 1); // half-width kana are one byte
    EXPECT_EQ(SjisByteLength("HP :"), 4);
}

TEST(PlatformCodec, BadBytesBecomeQuestionMarks) {
    // A lone lead byte at the end, an invalid byte, an unmapped lead+trail pair.
    EXPECT_EQ(SjisToUtf8(std::string("ab\x82")), "ab?");
    EXPECT_EQ(SjisToUtf8(std::string("a\xA0"
                                     "b")),
              "a?b");
    EXPECT_EQ(SjisToUtf8(std::string("x\x85\x40y")), "x?y");
    // Characters with no Shift-JIS form, and broken UTF-8.
    EXPECT_EQ(Utf8ToSjis("a\xF0\x9F\x98\x80z"), "a?z"); // an emoji
    EXPECT_EQ(Utf8ToSjis("a\xC3z"), "a?z");
    EXPECT_EQ(SjisToUtf8(""), "");
}

TEST(PlatformCodec, TruncateNeverCutsADoubleByteCharacter) {
    std::string s = Utf8ToSjis("Aあい"); // 41 82a0 82a2
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(SjisTruncate(s, 0), "");
    EXPECT_EQ(SjisTruncate(s, 1), "A");
    EXPECT_EQ(SjisTruncate(s, 2), "A");
    EXPECT_EQ(SjisTruncate(s, 3), Utf8ToSjis("Aあ"));
    EXPECT_EQ(SjisTruncate(s, 4), Utf8ToSjis("Aあ"));
    EXPECT_EQ(SjisTruncate(s, 5), s);
    EXPECT_EQ(SjisTruncate(s, 64), s);
    // A trail byte that looks like a lead byte (0x82 0x81) is still part of its pair.
    std::string t = Utf8ToSjis("ａ＝"); // 8281 8181
    EXPECT_EQ(SjisTruncate(t, 3), Utf8ToSjis("ａ"));
    EXPECT_EQ(SjisTruncate(Utf8ToSjis("ｱｲｳ"), 2), Utf8ToSjis("ｱｲ"));
}

} // namespace
