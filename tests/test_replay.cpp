// A replay gives the same frames however much real time went before it, even where the random
// numbers steer the play: every needle of the spray flies at a random angle, and which of them hit
// the walkers, and when, follows from that.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "enemies/enemy_pool.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "player/player.h"
#include "runner_keys.h"
#include "shell/runner_support.h"

namespace {

const std::string Folder = ORV_FIXTURES "/needle_spray";
constexpr int Frames = 600;

// The runner's state line with every shot and enemy in play: a needle's angle shows in its place
// from the frame it is thrown.
std::string FrameState() {
    std::string state = FormatRunnerState();
    char place[64];
    for (const CPlayer::CFireball& s : Player.Shots) {
        if (s.Active == 0) continue;
        std::snprintf(place, sizeof place, " shot %.2f,%.2f", s.X, s.Y);
        state += place;
    }
    for (const CEnemy& e : Enemies) {
        if (e.Active == 0) continue;
        std::snprintf(place, sizeof place, " enemy %.2f,%.2f", e.X, e.Y);
        state += place;
    }
    return state;
}

// Plays the needle replay as the runner does: the stepped clock switched on, the game started,
// the stage entered, the key script played. realTimeBefore is what a loaded machine may spend
// before the clock is switched on; countBefore moves the stepped clock on before start-up, as a
// start-up that read a later count would.
std::vector<std::string> PlayNeedles(std::chrono::milliseconds realTimeBefore, int countBefore) {
    EnsureHeadlessPlatform();
    PlatformUseSteppedClock(0);
    std::this_thread::sleep_for(realTimeBefore);
    PlatformUseSteppedClock(1);
    PlatformAdvanceClock(countBefore);
    StartGameIn(Folder);
    std::vector<std::string> states;
    if (EnterStageDirectly(1, 0) != 0) {
        ADD_FAILURE() << "the fixture stage was not entered";
        return states;
    }
    std::ifstream keys(Folder + "/needles.keys");
    std::vector<KeyChange> changes;
    std::string error;
    if (!ParseKeyScript(keys, &changes, &error) || changes.empty()) {
        ADD_FAILURE() << "the key script did not load: " << error;
        return states;
    }
    PlayKeyScript(changes, Frames, [&states] { states.push_back(FrameState()); });
    return states;
}

int ScoreOf(const std::string& state) {
    const size_t at = state.find(" score=");
    return at == std::string::npos ? -1 : std::atoi(state.c_str() + at + 7);
}

// The first frame where the two plays part, or -1.
int FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return static_cast<int>(i);
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

TEST(Replay, NeedleSprayPlaysTheSameFramesAfterADelay) {
    const std::vector<std::string> first = PlayNeedles(std::chrono::milliseconds(0), 0);
    const std::vector<std::string> second = PlayNeedles(std::chrono::milliseconds(300), 0);
    ASSERT_EQ(first.size(), static_cast<size_t>(Frames));
    const int part = FirstDifference(first, second);
    EXPECT_EQ(part, -1) << "frame " << part << ":\n  " << first[part] << "\n  "
                        << (part < static_cast<int>(second.size()) ? second[part] : "(no frame)");
    // The needles hit: the replay shows the spray at work, not an empty stage.
    EXPECT_GT(ScoreOf(first.back()), 0) << first.back();
}

// What a start-up that read the clock a little later plays: even one millisecond gives other frames.
TEST(Replay, AStartUpAtAnotherCountPlaysOtherFrames) {
    const std::vector<std::string> fixed = PlayNeedles(std::chrono::milliseconds(0), 0);
    ASSERT_EQ(fixed.size(), static_cast<size_t>(Frames));
    for (int count : {1, 17, 300}) {
        const std::vector<std::string> later = PlayNeedles(std::chrono::milliseconds(0), count);
        ASSERT_EQ(later.size(), static_cast<size_t>(Frames));
        EXPECT_NE(FirstDifference(fixed, later), -1) << "start-up at count " << count;
    }
}

} // namespace
