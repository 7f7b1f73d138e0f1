// The kinds the data files, the map chips and the records speak of by number: enemy and enemy-shot
// kinds, boss attack modes, action kinds, control schemes and map-object kinds. Only the names and
// their numbers live here, where every layer can read them; what a kind does is one row in its
// family's table (enemies/enemy_kinds.cpp, enemies/boss_attacks.cpp, player/action_kinds.cpp,
// world/map_objects.cpp).
#pragma once

#include <cstdint>

// ---- Enemy kinds (the Kind of an Enemies slot) -----------------------------------------------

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

constexpr int32_t EnemyKindCount = EnemyKindVerticalDarter + 1; // 0..52
constexpr int32_t BossKindFirst = EnemyKindBoss1;
constexpr int32_t BossKindLast = EnemyKindBoss10;

// ---- Enemy-shot kinds (the Kind of an EnemyShots slot) -------------------------------------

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

constexpr int32_t ShotKindCount = ShotKindSpinning + 1;                        // 0..21
constexpr int32_t BossShotKindCount = ShotKindBossBeam - ShotKindBossNone + 1; // 1000..1007

// ---- Boss attack modes (the AttackMode of a boss phase) ------------------------------------

// The routine a boss's current phase runs as its whole frame (the boss file's values). A new mode
// goes before AttackModeCount.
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
    AttackModeCount, // one past the last mode; every mode below it has a routine
};

// ---- Action kinds (NormalAction0 and EquipedItem1..3 of a character) -----------------------

// Several names are also the CPlayer routines that run them; inside CPlayer's own members write
// ActionKind::ActionSword for the kind.
enum ActionKind : int32_t {
    ActionNone = 0,
    ActionBullet = 1,
    ActionBulletThrough = 2,
    ActionSword = 3,
    ActionSpread = 4,
    ActionSpreadThrough = 5,
    ActionTail = 6,
    ActionAirBomb = 7,
    ActionFireball1 = 8,
    ActionFireball2 = 9,
    ActionWhirlwind = 10,
    ActionWhirlwindThrough = 11,
    ActionBoomerang = 12,
    ActionBeam = 13,
    ActionFlameBlast = 14,
    ActionIceWave = 15,
    ActionLightning = 16,
    ActionQuakeTackle = 17,
    ActionOrbs = 18,
    ActionHoming = 19,
    ActionSlowBullet = 20,
    ActionSlowBulletThrough = 21,
    ActionPunchKick = 22,
    ActionUppercut = 23,
    ActionGrenade1 = 24,
    ActionGrenade2 = 25,
    ActionGrenade3 = 26,
    ActionChargeCannon = 27,
    ActionFireball2Back = 28,
    ActionNeedles = 29,
    ActionKindCount, // one past the last kind; every kind below it has a row
};

// ---- Control schemes (the ActionMode of a character) ---------------------------------------

enum ActionModeCode : int32_t {
    ActionModeSelect = 0,       // C cycles the selected gear, X (or DOWN) uses it
    ActionModeDirect = 1,       // X alone, or with DOWN, forward or UP for items 1, 2, 3
    ActionModeShooter = 2,      // free flight; X fires the normal action and items 1 and 2, C item 3
    ActionModeShooterFixed = 3, // stands still; the keys fire nothing
    ActionMode4 = 4,            // stands still; the keys fire nothing
};

constexpr int32_t ActionModeLast = ActionMode4;

// ---- Map-object kinds (the Kind of a MapObjects slot) --------------------------------------

enum ObjectKind : int32_t {
    ObjCoin = 0,
    ObjMultiCoin = 1,
    ObjPowerUp1 = 2,
    ObjPowerUp2 = 3,
    ObjStar = 4,
    ObjHeartMushroom = 5,
    ObjBigHeart = 6,
    ObjHiddenCoin = 7,
    ObjHiddenHeartMushroom = 8,
    ObjHidden1Up = 9,
    Obj1Up = 10,
    ObjZanzouItem = 11,
    ObjGrenade = 12,
    ObjGrenade3 = 13,
    ObjPoisonMushroom = 14,
    ObjCharItem0 = 15,
    ObjCharItem1 = 16,
    ObjCharItem2 = 17,
    ObjCharItem3 = 18,
    ObjCharItem4 = 19,
    ObjPowerUp3 = 20,
    ObjClock = 21,
    ObjDeadlyMushroom = 22,
    ObjCharItem5 = 23,
    ObjCharItem6 = 24,
    ObjCharItem7 = 25,
    ObjCharItem8 = 26,
    ObjCharItem9 = 27,
    ObjRefill = 28,
    ObjStompItem = 29,
    ObjPermanentItem1 = 30,
    ObjPermanentItem2 = 31,
    ObjLiftHorizontal = 100,
    ObjLiftVertical = 101,
    ObjLiftCircleB = 102,
    ObjLiftCircleA = 103,
    ObjLiftFalling = 104,
    ObjLiftFallingDelayed = 105,
    ObjCrusher = 106,
    ObjRailCart = 110,
    ObjRefused = 111, // what map chip 1104 asks for: the pool makes nothing of it
    ObjSpringBoard = 1000,
    ObjFireBarCcw = 1001,
    ObjFireBarCw = 1002,
    ObjBrickBump = 1003,
    ObjGateLock = 1004,
    ObjFlicker = 1005,
    ObjCellRestorer = 1006,
};

// The numbers the pool accepts come in three ranges, each from its first name to its last number
// (the item range from below ObjCoin). A number of a range that names no kind only occupies its
// slot; every number between the ranges is refused.
constexpr int32_t ObjItemKindLast = 32;      // item blocks and their contents
constexpr int32_t ObjLiftKindLast = 110;     // from ObjLiftHorizontal: lifts, the crusher, the cart
constexpr int32_t ObjGimmickKindLast = 1020; // from ObjSpringBoard
