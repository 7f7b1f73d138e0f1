// The enemy and shot steps allocate nothing, with both pools full, however long they run.
#include <gtest/gtest.h>

#include "enemy_fixture.h"

#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Shared by the replaced operator new and the test body. It is atomic, so allocations made on any
// thread are counted without a data race.
std::atomic<long> Allocations{0};
} // namespace

// Counts every allocation of this test program.
void* operator new(std::size_t size) {
    // The count goes up before malloc is tried, so a request that then fails is still counted.
    ++Allocations;
    // malloc(0) may return null, so a zero-size request asks for one byte. Without this, new of
    // size 0 could throw.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both delete forms free with std::free, to pair with the malloc in operator new above.
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form is replaced as well, so a sized deallocation also reaches std::free.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(EnemyAllocation, TheStepsAllocateNothingWithFullPools) {
    // clang-format off
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..........##..................",
        "..........##..................",
        "##############################",
    });
    // clang-format on
    Player.Hp = 3;
    Player.X = 300;
    Player.Y = 192;
    const int32_t kinds[] = {EnemyKindWalker,         EnemyKindLedgeWalker, EnemyKindCrawler,
                             EnemyKindSpikedWalker,   EnemyKindRoller,      EnemyKindHopper,
                             EnemyKindMissile,        EnemyKindChaser,      EnemyKindVerticalSine,
                             EnemyKindHorizontalSine, EnemyKindPipePlant};
    // Every slot is filled. Slot i goes to column i % 30 and row 1 + 2 * (i / 30), and the kinds
    // repeat through the eleven listed. For example, slot 31 lands at row 3, column 1, as
    // EnemyKindLedgeWalker.
    for (int i = 0; i < EnemyPoolSize; ++i) InitEnemy(i, 1 + 2 * (i / 30), i % 30, kinds[i % 11]);
    for (int i = 0; i < EnemyShotPoolSize; ++i) InitEnemyShot(i, ShotKindNone);
    ASSERT_EQ(ActiveEnemies(), EnemyPoolSize);

    // The snapshot is taken after setup, so only allocations made by the 600 stepped frames count.
    const long before = Allocations.load();
    EnemyStepFrames(600);
    EXPECT_EQ(Allocations.load() - before, 0);
    // Some enemy is still active after the run, so a zero count cannot come from a pool that
    // emptied itself.
    EXPECT_GT(ActiveEnemies(), 0);
}
