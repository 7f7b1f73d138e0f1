// The actor class family and the four fixed pools every actor of a stage lives in.
//
// The classes are plain records: public fields, no constructors that set anything (the pools
// have static storage, so every field starts at zero), and the four movement probes as the only
// virtual operations. A slot is free while its Active is 0.
#pragma once

#include "enemies/enemy_kinds.h" // IsBossKind: whether an Enemies slot holds a boss
#include "platform/platform.h"

#include <cstdint>

// One cell of a sprite: an image number of the category's sheet (for a few categories a radius
// or a text number) and the world position of the cell's top-left corner.
struct SpriteCell {
    int32_t Image;
    double X;
    double Y;
};

constexpr int SpriteCellMax = 9;

// Hit-rectangle offset order inside HitOffset.
enum HitSide : int {
    HitLeft = 0,
    HitRight = 1,
    HitTop = 2,
    HitBottom = 3,
};

class CActor {
  public:
    int32_t HitOffset[4]; // left, right, top, bottom, from the truncated position
    int32_t Hp;
    double X;
    double Y;
    double VX;
    double VY;

    // Distance n in whole pixels; 1 when the hit rectangle moved by n is free, 0 when blocked.
    // The horizontal probes may lift the actor onto a slope or a step and then answer 1.
    virtual int32_t CanMoveLeft(int32_t n);
    virtual int32_t CanMoveRight(int32_t n);
    virtual int32_t CanMoveUp(int32_t n);
    virtual int32_t CanMoveDown(int32_t n);

    // Places the actor so that its hit rectangle's bottom edge lies at y.
    void SetBottom(int32_t y);
    RECT HitRect() const;
    void GetHitRect(RECT* rect) const;
    // Argument order left, right, top, bottom (not the order of a rectangle).
    void SetHitRect(int32_t left, int32_t right, int32_t top, int32_t bottom);

    bool IsInWater() const;
    // False only when all four corners of the hit rectangle lie in water cells.
    bool IsNotFullyInWater() const;
    // 1 moved by the whole amount, 0 blocked (after creeping as close as whole pixels allow).
    int32_t MoveDown(double amount);
    int32_t MoveUp(double amount);
    int32_t MoveRight(double amount);
    int32_t MoveLeft(double amount);
};

class CMovableObject : public CActor {
  public:
    double Angle;
    double Rotation;
    double AuxX;
    double AuxY;
    int32_t Alpha; // 0 drawn without blending, else the alpha 0..255
    int32_t Dir;   // 0 left (or up), 1 right (or down)
    int32_t Kind;
    int32_t Active;
    int32_t Alive;
    int32_t State;
    int32_t SubState;
    int32_t Age;
    int32_t Timer;
    int32_t FallTime;
    int32_t AttackTime;
    int32_t DeathMode; // 0 alive, -1 knocked off, -2 kicked, >= 0 after a stomp: the Age it happened
    int32_t Cooldown;
    int32_t HomeRow; // the map cell it came from; -1 when another actor made it
    int32_t HomeCol;
    int32_t Work[3];
    double WorkD[3];
    int32_t HopDir;       // 2 left, 3 right
    int32_t DrawLayer;    // 1..9, 0 not drawn
    int32_t DrawCategory; // a DrawCategory value
    int32_t CellCount;    // 0..9
    SpriteCell SpriteCells[SpriteCellMax];
};

class CEnemy : public CMovableObject {
  public:
    int32_t HopTimer;
    int32_t HopTime;
    double HopSpeed;
    double HomeX;
    double HomeY;
};

constexpr int MapObjectPoolSize = 200;

// The player and the map objects live here, the enemies and their shots in enemies/enemy_pool.h.
// The pools are built before the program starts in the order player, enemies, enemy shots, map
// objects, whichever file defines them.
class CPlayer;
extern CPlayer Player;
extern CMovableObject MapObjects[MapObjectPoolSize];
constexpr int PlayerPoolBuilt = 1001;
constexpr int EnemyPoolBuilt = 1002;
constexpr int EnemyShotPoolBuilt = 1003;
constexpr int MapObjectPoolBuilt = 1004;

// The lowest free slot of a pool, or -1 when every slot is taken (the creation is then dropped).
template <class T, int N> int LowestFreeSlot(T (&pool)[N]) {
    for (int i = 0; i < N; i++)
        if (pool[i].Active == 0) return i;
    return -1;
}
int FindFreeMapObjectSlot();

// Stage start: every slot of the three slotted pools free, with nothing of its last actor that a new
// one would show before setting it; the enemy pools also drop the looping effects their enemies started.
void ClearActorPools();

// A double position truncated toward zero, saturated to the int range (positions far outside the
// world must not wrap around into it).
int32_t TruncToInt(double v);
