// Walkers: the plain walker that walks off ledges, the ledge walker that turns at them, the crawler
// that keeps its height over gaps, the spiked walker nobody stomps, and the roller patrolling the
// eight cells left of its spawn cell.
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_steps.h"

namespace {

// Pixels per frame for the three plain walkers.
constexpr double WalkSpeed = 1.0;
constexpr double SpikedSpeed = 1.5;
constexpr int32_t RollerPatrolCells = 8;

// No LedgeTurn here, so it walks straight off ledges.
void Walk(CEnemy& e, int32_t, int32_t) {
    if (FallStep(e)) return;
    WalkStep(e, WalkSpeed);
}

void WalkToLedges(CEnemy& e, int32_t, int32_t) {
    if (FallStep(e)) return;
    LedgeTurn(e);
    WalkStep(e, WalkSpeed);
}

// No FallStep, so its height never changes here.
void Crawl(CEnemy& e, int32_t, int32_t) {
    WalkStep(e, WalkSpeed);
}

void WalkSpiked(CEnemy& e, int32_t, int32_t) {
    if (FallStep(e)) return;
    e.VX = SpikedSpeed;
    LedgeTurn(e);
    WalkStep(e, SpikedSpeed);
}

// With HomeCol 12 it paces from x = 128 to x = 384, turning at either bound or when a 1 px move is
// refused; with no FallStep it never falls.
void Roll(CEnemy& e, int32_t, int32_t) {
    const double right = e.HomeCol * 32.0;
    const double left = (e.HomeCol - RollerPatrolCells) * 32.0;
    if (e.Dir == 1) {
        if (!e.MoveRight(1) || e.X >= right) e.Dir = 0;
    } else {
        if (!e.MoveLeft(1) || e.X <= left) e.Dir = 1;
    }
}

void WalkerSprite(CEnemy& e, bool flattened) {
    // All walkers draw on layer 4; Alternate swaps the two walking images.
    SetEnemyCell(e, 4, flattened ? 2 : Alternate(e.Age, 0, 1, 10));
}
void LedgeWalkerSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, 4, flattened ? 5 : Alternate(e.Age, 3, 4, 10));
}
void CrawlerSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, 4, flattened ? 8 : Alternate(e.Age, 6, 7, 10));
}
// Its spikes stay up whatever happens to it.
void SpikedWalkerSprite(CEnemy& e, bool) {
    SetEnemyCell(e, 4, Alternate(e.Age, 9, 10, 10));
}
void RollerSprite(CEnemy& e, bool) {
    SetEnemyCell(e, 4, 78);
}

// Walker and LedgeWalker share one body and differ only in behaviour and images.
constexpr EnemyKindFrame Walker{
    .Body =
        {.Left = 8, .Right = 24, .Top = 13, .Bottom = 32, .Hp = 3, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = Walk,
    .Sprite = WalkerSprite};
constexpr EnemyKindFrame LedgeWalker{
    .Body =
        {.Left = 8, .Right = 24, .Top = 13, .Bottom = 32, .Hp = 3, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = WalkToLedges,
    .Sprite = LedgeWalkerSprite};
constexpr EnemyKindFrame Crawler{
    .Body =
        {.Left = 1, .Right = 31, .Top = 12, .Bottom = 24, .Hp = 2, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = Crawl,
    .Sprite = CrawlerSprite};
// 18 hit points and Stompable 0 make it the toughest kind here.
constexpr EnemyKindFrame SpikedWalker{
    .Body =
        {.Left = 7, .Right = 22, .Top = 5, .Bottom = 32, .Hp = 18, .Stompable = 0, .Damage = 1, .NoCrush = 0},
    .Behave = WalkSpiked,
    .Sprite = SpikedWalkerSprite};
// Like the spiked walker, the roller cannot be stomped.
constexpr EnemyKindFrame Roller{
    .Body =
        {.Left = 1, .Right = 31, .Top = 8, .Bottom = 31, .Hp = 4, .Stompable = 0, .Damage = 1, .NoCrush = 0},
    .Behave = Roll,
    .Sprite = RollerSprite};

} // namespace

void EnemyWalker(int32_t slot) {
    RunEnemyFrame(slot, Walker);
}
void EnemyLedgeWalker(int32_t slot) {
    RunEnemyFrame(slot, LedgeWalker);
}
void EnemyCrawler(int32_t slot) {
    RunEnemyFrame(slot, Crawler);
}
void EnemySpikedWalker(int32_t slot) {
    RunEnemyFrame(slot, SpikedWalker);
}
void EnemyRoller(int32_t slot) {
    RunEnemyFrame(slot, Roller);
}
