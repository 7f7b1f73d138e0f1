// The enemy and enemy-shot kinds: their names, as stage files, cells and shots speak of them by
// number, and one table row per kind with the facts the rest of the game asks of a kind (its
// handler, its sheet, whether it revives, hides at rest, spawns in water or is a boss). Adding a
// kind is one row here and its handler in its family's file.
#pragma once

#include <cstdint>

enum EnemyKind : int32_t {
    EnemyKindNone = 0,
    EnemyKindWalker = 1,
    EnemyKindLedgeWalker = 2,
    EnemyKindCrawler = 3,
    EnemyKindSpikedWalker = 4,
    EnemyKindJumpShooter = 5,
    EnemyKindFireBreather = 6,
    EnemyKindPipePlant = 7,
    EnemyKindBomber = 8,
    EnemyKindFlamePatrol = 9,
    EnemyKindChaser = 10,
    EnemyKindPuncher = 11,
    EnemyKindHopper = 12,
    EnemyKindMissile = 13,
    EnemyKindBigPuncher = 14,
    EnemyKindTurret = 15,
    EnemyKindVerticalSine = 16,
    EnemyKindHorizontalSine = 17,
    EnemyKindHammerThrower = 18,
    EnemyKindTornadoThrower = 19,
    EnemyKindRoller = 20,
    EnemyKindRadialShooter = 21,
    EnemyKindSuction = 22,
    EnemyKindFacingHopper = 23,
    EnemyKindSwimmer = 24,
    EnemyKindCloudRider = 25,
    EnemyKindCloudRiderSpiny = 26,
    EnemyKindSpinyWalker = 27,
    EnemyKindLunger = 28,
    EnemyKindWallCrawler = 29,
    EnemyKindSwayShooter = 30,
    EnemyKindAuraWalker = 31,
    EnemyKindTetherFloater = 32,
    EnemyKindBoulder = 33,
    EnemyKindBouncer = 34,
    EnemyKindMortar = 35,
    EnemyKindLobber = 36,
    EnemyKindDasher = 37,
    EnemyKindFireRingCaster = 38,
    EnemyKindShellWalker = 39,
    EnemyKindBigHopper = 40,
    EnemyKindSpikedVerticalSine = 41,
    EnemyKindSpikedHorizontalSine = 42,
    EnemyKindLeaper = 43,
    EnemyKindSwooper = 44,
    EnemyKindAmbusher = 45,
    EnemyKindGroundPounder = 46,
    EnemyKindAimedBurst = 47,
    EnemyKindWallCrawlerReverse = 48,
    EnemyKindBigFacingHopper = 49,
    EnemyKindShootingPipePlant = 50,
    EnemyKindQuickHopper = 51,
    EnemyKindVerticalDarter = 52,
    EnemyKindBoss1 = 1001,
    EnemyKindBoss2 = 1002,
    EnemyKindBoss3 = 1003,
    EnemyKindBoss4 = 1004,
    EnemyKindBoss5 = 1005,
    EnemyKindBoss6 = 1006,
    EnemyKindBoss7 = 1007,
    EnemyKindBoss8 = 1008,
    EnemyKindBoss9 = 1009,
    EnemyKindBoss10 = 1010,
};

enum ShotKind : int32_t {
    ShotKindNone = 0,
    ShotKindAimed = 1,
    ShotKindFlamePiece = 2,
    ShotKindBomb = 3,
    ShotKindFallingFlame = 4,
    ShotKindHorizontal = 5,
    ShotKindHammer = 6,
    ShotKindTornado = 7,
    ShotKindBubble = 8,
    ShotKindEgg = 9,
    ShotKindSpinyEgg = 10,
    ShotKindRadial = 11,
    ShotKindAura = 12,
    ShotKindBlast = 13,
    ShotKindTether = 14,
    ShotKindCharged = 15,
    ShotKindLobRange = 16,
    ShotKindLob = 17,
    ShotKindOrbitingFire = 18,
    ShotKindEarthquake = 19,
    ShotKindStraight = 20,
    ShotKindSpinning = 21,
    ShotKindBossNone = 1000,
    ShotKindBossLob = 1001,
    ShotKindBossChargeBall = 1002,
    ShotKindBossBounce = 1003,
    ShotKindBossStar = 1004,
    ShotKindBossSpiral = 1005,
    ShotKindBossOrbit = 1006,
    ShotKindBossBeam = 1007,
};

// The routine a boss's current phase runs as its whole frame, 0..11 (the boss file's values).
enum AttackMode : int32_t {
    AttackNone = 0,
    AttackLob = 1,
    AttackChargeBall = 2,
    AttackBounce = 3,
    AttackStar = 4,
    AttackSpiral = 5,
    AttackOrbit = 6,
    AttackBeam = 7,
    AttackIdle = 8,
    AttackIdle2 = 9,
    AttackAimed = 10,
    AttackForward = 11,
    AttackModeCount = 12,
};

constexpr int32_t EnemyKindCount = 53; // 0..52
constexpr int32_t BossKindFirst = EnemyKindBoss1;
constexpr int32_t BossKindLast = EnemyKindBoss10;
constexpr int32_t ShotKindCount = 22;    // 0..21
constexpr int32_t BossShotKindCount = 8; // 1000..1007

// Every handler gets only its slot index and reaches its record through the pool.
using EnemyHandler = void (*)(int32_t slot);
using ShotHandler = void (*)(int32_t slot);

// What a kind shows while it rests (State 0): most are there to be hit; the pipe plant sits in its
// pipe where nothing reaches it; the swooper perches where only some of the player's shots miss it.
enum class AtRest : uint8_t {
    Shown,
    Hidden,
    Perched,
};

struct EnemyKindRow {
    int32_t Kind;
    EnemyHandler Handler;
    int32_t Category;     // DrawCategory of its normal sprite
    bool Revives = false; // stunned rather than beaten, it gets up again by itself
    AtRest Rest = AtRest::Shown;
    bool SpawnsInWater = false; // its map chip marks the cell as water with a spawned enemy
    bool IsBoss = false;        // a boss: run by its phase's AttackMode, beaten only in its fight
};

struct ShotKindRow {
    int32_t Kind;
    ShotHandler Handler;
    int32_t Category; // DrawCategory of its sprite
};

// The row of an enemy kind (0..52 and the bosses 1001..1010); nullptr for any other number.
const EnemyKindRow* FindEnemyKind(int32_t kind);
// The row of a shot kind (0..21 and 1000..1007); nullptr for any other number.
const ShotKindRow* FindShotKind(int32_t kind);
// The routine of an AttackMode; a value outside 0..11 runs AttackNone's.
EnemyHandler BossAttackRoutine(int32_t attackMode);

// The facts of a kind number; an unknown number has none of them.
bool IsBossKind(int32_t kind);
// 0..9 for boss kinds 1001..1010 (their Bosses record), -1 for every other kind.
int32_t BossIndexOf(int32_t kind);
bool KindRevives(int32_t kind);
bool KindSpawnsInWater(int32_t kind);
// Whether an enemy of this kind in this state is out of reach: the pipe plant in its pipe, and
// with `perchedToo` the perched swooper as well.
bool KindHiddenAtRest(int32_t kind, int32_t state, bool perchedToo = false);
