// One row per enemy kind, shot kind and boss attack routine.
#include "enemies/enemy_kinds.h"

#include "enemies/enemy_handlers.h"
#include "world/draw_list.h"

#include <array>
#include <cstddef>

namespace {

// In kind order: row n is kind n.
constexpr std::array<EnemyKindRow, EnemyKindCount> EnemyRows{{
    {.Kind = EnemyKindNone, .Handler = EnemyNone, .Category = DrawEnemy},                 // 0
    {.Kind = EnemyKindWalker, .Handler = EnemyWalker, .Category = DrawEnemy},             // 1
    {.Kind = EnemyKindLedgeWalker, .Handler = EnemyLedgeWalker, .Category = DrawEnemy},   // 2
    {.Kind = EnemyKindCrawler, .Handler = EnemyCrawler, .Category = DrawEnemy},           // 3
    {.Kind = EnemyKindSpikedWalker, .Handler = EnemySpikedWalker, .Category = DrawEnemy}, // 4
    {.Kind = EnemyKindJumpShooter, .Handler = EnemyJumpShooter, .Category = DrawEnemy},   // 5
    {.Kind = EnemyKindFireBreather, .Handler = EnemyFireBreather, .Category = DrawEnemy}, // 6
    {.Kind = EnemyKindPipePlant,
     .Handler = EnemyPipePlant,
     .Category = DrawEnemy,
     .Rest = AtRest::Hidden},                                                                            // 7
    {.Kind = EnemyKindBomber, .Handler = EnemyBomber, .Category = DrawEnemy},                            // 8
    {.Kind = EnemyKindFlamePatrol, .Handler = EnemyFlamePatrol, .Category = DrawEnemy},                  // 9
    {.Kind = EnemyKindChaser, .Handler = EnemyChaser, .Category = DrawEnemy},                            // 10
    {.Kind = EnemyKindPuncher, .Handler = EnemyPuncher, .Category = DrawEnemy, .Revives = true},         // 11
    {.Kind = EnemyKindHopper, .Handler = EnemyHopper, .Category = DrawEnemy},                            // 12
    {.Kind = EnemyKindMissile, .Handler = EnemyMissile, .Category = DrawEnemy},                          // 13
    {.Kind = EnemyKindBigPuncher, .Handler = EnemyBigPuncher, .Category = DrawEnemy2, .Revives = true},  // 14
    {.Kind = EnemyKindTurret, .Handler = EnemyTurret, .Category = DrawEnemy},                            // 15
    {.Kind = EnemyKindVerticalSine, .Handler = EnemyVerticalSine, .Category = DrawEnemy},                // 16
    {.Kind = EnemyKindHorizontalSine, .Handler = EnemyHorizontalSine, .Category = DrawEnemy},            // 17
    {.Kind = EnemyKindHammerThrower, .Handler = EnemyHammerThrower, .Category = DrawEnemy},              // 18
    {.Kind = EnemyKindTornadoThrower, .Handler = EnemyTornadoThrower, .Category = DrawEnemy2},           // 19
    {.Kind = EnemyKindRoller, .Handler = EnemyRoller, .Category = DrawEnemy},                            // 20
    {.Kind = EnemyKindRadialShooter, .Handler = EnemyRadialShooter, .Category = DrawEnemy},              // 21
    {.Kind = EnemyKindSuction, .Handler = EnemySuction, .Category = DrawEnemy},                          // 22
    {.Kind = EnemyKindFacingHopper, .Handler = EnemyFacingHopper, .Category = DrawEnemy},                // 23
    {.Kind = EnemyKindSwimmer, .Handler = EnemySwimmer, .Category = DrawEnemy},                          // 24
    {.Kind = EnemyKindCloudRider, .Handler = EnemyCloudRider, .Category = DrawEnemy},                    // 25
    {.Kind = EnemyKindCloudRiderSpiny, .Handler = EnemyCloudRider, .Category = DrawEnemy},               // 26
    {.Kind = EnemyKindSpinyWalker, .Handler = EnemySpinyWalker, .Category = DrawEnemy},                  // 27
    {.Kind = EnemyKindLunger, .Handler = EnemyLunger, .Category = DrawEnemy, .Revives = true},           // 28
    {.Kind = EnemyKindWallCrawler, .Handler = EnemyWallCrawler, .Category = DrawEnemy},                  // 29
    {.Kind = EnemyKindSwayShooter, .Handler = EnemySwayShooter, .Category = DrawEnemy},                  // 30
    {.Kind = EnemyKindAuraWalker, .Handler = EnemyAuraWalker, .Category = DrawEnemy},                    // 31
    {.Kind = EnemyKindTetherFloater, .Handler = EnemyTetherFloater, .Category = DrawEnemy2},             // 32
    {.Kind = EnemyKindBoulder, .Handler = EnemyBoulder, .Category = DrawEnemy2},                         // 33
    {.Kind = EnemyKindBouncer, .Handler = EnemyBouncer, .Category = DrawEnemy},                          // 34
    {.Kind = EnemyKindMortar, .Handler = EnemyMortar, .Category = DrawEnemy},                            // 35
    {.Kind = EnemyKindLobber, .Handler = EnemyLobber, .Category = DrawEnemy},                            // 36
    {.Kind = EnemyKindDasher, .Handler = EnemyDasher, .Category = DrawEnemy},                            // 37
    {.Kind = EnemyKindFireRingCaster, .Handler = EnemyFireRingCaster, .Category = DrawEnemy},            // 38
    {.Kind = EnemyKindShellWalker, .Handler = EnemyShellWalker, .Category = DrawEnemy, .Revives = true}, // 39
    {.Kind = EnemyKindBigHopper, .Handler = EnemyBigHopper, .Category = DrawEnemy2},                     // 40
    {.Kind = EnemyKindSpikedVerticalSine, .Handler = EnemySpikedVerticalSine, .Category = DrawEnemy},    // 41
    {.Kind = EnemyKindSpikedHorizontalSine,
     .Handler = EnemySpikedHorizontalSine,
     .Category = DrawEnemy},                                                                             // 42
    {.Kind = EnemyKindLeaper, .Handler = EnemyLeaper, .Category = DrawEnemy},                            // 43
    {.Kind = EnemyKindSwooper, .Handler = EnemySwooper, .Category = DrawEnemy, .Rest = AtRest::Perched}, // 44
    {.Kind = EnemyKindAmbusher, .Handler = EnemyAmbusher, .Category = DrawEnemy},                        // 45
    {.Kind = EnemyKindGroundPounder, .Handler = EnemyGroundPounder, .Category = DrawEnemy},              // 46
    {.Kind = EnemyKindAimedBurst, .Handler = EnemyAimedBurst, .Category = DrawEnemy},                    // 47
    {.Kind = EnemyKindWallCrawlerReverse, .Handler = EnemyWallCrawlerReverse, .Category = DrawEnemy},    // 48
    {.Kind = EnemyKindBigFacingHopper, .Handler = EnemyBigFacingHopper, .Category = DrawEnemy2},         // 49
    {.Kind = EnemyKindShootingPipePlant, .Handler = EnemyShootingPipePlant, .Category = DrawEnemy},      // 50
    {.Kind = EnemyKindQuickHopper, .Handler = EnemyQuickHopper, .Category = DrawEnemy},                  // 51
    {.Kind = EnemyKindVerticalDarter, .Handler = EnemyVerticalDarter, .Category = DrawEnemyRotated},     // 52
}};

// Bosses 1001..1010: every boss runs the routine its phase names.
constexpr EnemyKindRow BossRow(int32_t kind) {
    // Boss rows set only IsBoss; Revives and Rest keep their defaults. The boss's phase, not the
    // row, picks what it does.
    return {.Kind = kind, .Handler = BossFrame, .Category = DrawBoss, .IsBoss = true};
}
// One row per boss kind from BossKindFirst to BossKindLast inclusive, in that order, so
// FindEnemyKind can index the array by kind − BossKindFirst.
constexpr std::array<EnemyKindRow, BossKindLast - BossKindFirst + 1> BossRows{{
    BossRow(EnemyKindBoss1),
    BossRow(EnemyKindBoss2),
    BossRow(EnemyKindBoss3),
    BossRow(EnemyKindBoss4),
    BossRow(EnemyKindBoss5),
    BossRow(EnemyKindBoss6),
    BossRow(EnemyKindBoss7),
    BossRow(EnemyKindBoss8),
    BossRow(EnemyKindBoss9),
    BossRow(EnemyKindBoss10),
}};

// Row n is shot kind n, so FindShotKind indexes the array directly. Most shots draw as DrawShot;
// the tornado, aura, blast and tether use their own categories.
constexpr std::array<ShotKindRow, ShotKindCount> ShotRows{{
    {.Kind = ShotKindNone, .Handler = ShotNone, .Category = DrawShot},                 // 0
    {.Kind = ShotKindAimed, .Handler = ShotAimed, .Category = DrawShot},               // 1
    {.Kind = ShotKindFlamePiece, .Handler = ShotFlamePiece, .Category = DrawShot},     // 2
    {.Kind = ShotKindBomb, .Handler = ShotBomb, .Category = DrawShot},                 // 3
    {.Kind = ShotKindFallingFlame, .Handler = ShotFallingFlame, .Category = DrawShot}, // 4
    {.Kind = ShotKindHorizontal, .Handler = ShotHorizontal, .Category = DrawShot},     // 5
    {.Kind = ShotKindHammer, .Handler = ShotHammer, .Category = DrawShot},             // 6
    {.Kind = ShotKindTornado, .Handler = ShotTornado, .Category = DrawShot2},          // 7
    {.Kind = ShotKindBubble, .Handler = ShotBubble, .Category = DrawShot},             // 8
    {.Kind = ShotKindEgg, .Handler = ShotEgg, .Category = DrawShot},                   // 9
    {.Kind = ShotKindSpinyEgg, .Handler = ShotSpinyEgg, .Category = DrawShot},         // 10
    {.Kind = ShotKindRadial, .Handler = ShotRadial, .Category = DrawShot},             // 11
    {.Kind = ShotKindAura, .Handler = ShotAura, .Category = DrawEnemy2Scaled},         // 12
    {.Kind = ShotKindBlast, .Handler = ShotBlast, .Category = DrawEnemy2Scaled},       // 13
    {.Kind = ShotKindTether, .Handler = ShotTether, .Category = DrawTether},           // 14
    {.Kind = ShotKindCharged, .Handler = ShotCharged, .Category = DrawShot},           // 15
    {.Kind = ShotKindLobRange, .Handler = ShotLobRange, .Category = DrawShot},         // 16
    {.Kind = ShotKindLob, .Handler = ShotLob, .Category = DrawShot},                   // 17
    {.Kind = ShotKindOrbitingFire, .Handler = ShotOrbitingFire, .Category = DrawShot}, // 18
    {.Kind = ShotKindEarthquake, .Handler = ShotEarthquake, .Category = DrawShot},     // 19
    {.Kind = ShotKindStraight, .Handler = ShotStraight, .Category = DrawShot},         // 20
    {.Kind = ShotKindSpinning, .Handler = ShotSpinning, .Category = DrawShot},         // 21
}};

// Boss shots start at ShotKindBossNone. FindShotKind reaches row i as kind ShotKindBossNone + i.
constexpr std::array<ShotKindRow, BossShotKindCount> BossShotRows{{
    {.Kind = ShotKindBossNone, .Handler = BossShotNone, .Category = DrawShot},             // 1000
    {.Kind = ShotKindBossLob, .Handler = BossShotLob, .Category = DrawShot},               // 1001
    {.Kind = ShotKindBossChargeBall, .Handler = BossShotChargeBall, .Category = DrawShot}, // 1002
    {.Kind = ShotKindBossBounce, .Handler = BossShotBounce, .Category = DrawShot},         // 1003
    {.Kind = ShotKindBossStar, .Handler = BossShotStar, .Category = DrawShot},             // 1004
    {.Kind = ShotKindBossSpiral, .Handler = BossShotSpiral, .Category = DrawShot},         // 1005
    {.Kind = ShotKindBossOrbit, .Handler = BossShotOrbit, .Category = DrawShot},           // 1006
    {.Kind = ShotKindBossBeam, .Handler = BossShotBeam, .Category = DrawShot},             // 1007
}};

// Compile-time check that each row sits at the index its Kind names. A row inserted, dropped or
// swapped breaks the check, so the lookups below can index without searching.
template <class Row, std::size_t N>
constexpr bool InKindOrder(const std::array<Row, N>& rows, int32_t first) {
    // Row i must hold kind first + i. For example, BossRows[3] must hold BossKindFirst + 3.
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].Kind != first + static_cast<int32_t>(i)) return false;
    return true;
}
// Any row out of order stops the build rather than calling the wrong handler at run time.
static_assert(InKindOrder(EnemyRows, 0));
static_assert(InKindOrder(BossRows, BossKindFirst));
static_assert(InKindOrder(ShotRows, 0));
static_assert(InKindOrder(BossShotRows, ShotKindBossNone));

} // namespace

// Ordinary kinds index EnemyRows directly; bosses index BossRows by offset from BossKindFirst. Any
// other value, negative ones included, gives nullptr, and every caller below checks for it.
const EnemyKindRow* FindEnemyKind(int32_t kind) {
    if (kind >= 0 && kind < EnemyKindCount) return &EnemyRows[kind];
    // For example, BossKindFirst + 2 finds BossRows[2].
    if (kind >= BossKindFirst && kind <= BossKindLast) return &BossRows[kind - BossKindFirst];
    return nullptr;
}

// The same two-range lookup for shots. It yields nullptr for kinds between ShotKindCount and
// ShotKindBossNone, and for any kind past the last boss shot.
const ShotKindRow* FindShotKind(int32_t kind) {
    if (kind >= 0 && kind < ShotKindCount) return &ShotRows[kind];
    if (kind >= ShotKindBossNone && kind < ShotKindBossNone + BossShotKindCount)
        return &BossShotRows[kind - ShotKindBossNone];
    return nullptr;
}

// Only BossRow sets IsBoss, so this is true exactly for kinds in the boss range. A kind with no
// row answers false.
bool IsBossKind(int32_t kind) {
    const EnemyKindRow* row = FindEnemyKind(kind);
    return row && row->IsBoss;
}

// Zero-based position of a boss kind among the bosses, or −1 for any kind that is not a boss.
int32_t BossIndexOf(int32_t kind) {
    return IsBossKind(kind) ? kind - BossKindFirst : -1;
}

// Revives is set on four rows: the puncher, the big puncher, the lunger and the shell walker.
// Kinds with no row answer false.
bool KindRevives(int32_t kind) {
    const EnemyKindRow* row = FindEnemyKind(kind);
    return row && row->Revives;
}

// Only state 0 counts as at rest; any other state answers false at once. Hidden kinds, the pipe
// plant here, count whenever they rest.
bool KindHiddenAtRest(int32_t kind, int32_t state, bool perchedToo) {
    if (state != 0) return false;
    const EnemyKindRow* row = FindEnemyKind(kind);
    if (!row) return false;
    // Perched kinds, the swooper here, count only when perchedToo is true.
    return row->Rest == AtRest::Hidden || (perchedToo && row->Rest == AtRest::Perched);
}
