// The enemy and enemy-shot kinds: one table row per kind with the facts the rest of the game asks
// of a kind (its handler, its sheet, whether it revives, hides at rest or is a boss). Adding a kind
// is its name in data/kinds.h, one row here and its handler in its family's file.
#pragma once

#include "data/kinds.h"

#include <cstdint>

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
    bool IsBoss = false; // a boss: run by its phase's AttackMode, beaten only in its fight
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

// The facts of a kind number; an unknown number has none of them.
bool IsBossKind(int32_t kind);
// 0..9 for boss kinds 1001..1010 (their Bosses record), -1 for every other kind.
int32_t BossIndexOf(int32_t kind);
bool KindRevives(int32_t kind);
// Whether an enemy of this kind in this state is out of reach: the pipe plant in its pipe, and
// with `perchedToo` the perched swooper as well.
bool KindHiddenAtRest(int32_t kind, int32_t state, bool perchedToo = false);
