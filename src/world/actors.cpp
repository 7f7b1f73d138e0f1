// The actor pools and the geometry every actor shares.
#include "world/actors.h"

#include "enemies/enemy_pool.h"
#include "player/player.h"

#include <cmath>
#include <limits>

// Static storage: every field of every actor starts at zero, so every slot starts free.
CPlayer Player __attribute__((init_priority(PlayerPoolBuilt)));
CMovableObject MapObjects[MapObjectPoolSize] __attribute__((init_priority(MapObjectPoolBuilt)));

int32_t TruncToInt(double v) {
    if (!(v == v)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (v <= lo) return std::numeric_limits<int32_t>::min();
    if (v >= hi) return std::numeric_limits<int32_t>::max();
    return (int32_t)v;
}

void CActor::SetBottom(int32_t y) {
    Y = (double)y - HitOffset[HitBottom];
}

RECT CActor::HitRect() const {
    // Wide offsets on a position near the int range must not overflow: saturate in 64 bits.
    auto edge = [](int32_t base, int32_t offset) {
        int64_t v = (int64_t)base + offset;
        if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
        if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
        return (int32_t)v;
    };
    int32_t x = TruncToInt(X);
    int32_t y = TruncToInt(Y);
    return RECT{edge(x, HitOffset[HitLeft]), edge(y, HitOffset[HitTop]), edge(x, HitOffset[HitRight]),
                edge(y, HitOffset[HitBottom])};
}

void CActor::GetHitRect(RECT* rect) const {
    if (rect) *rect = HitRect();
}

void CActor::SetHitRect(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    HitOffset[HitLeft] = left;
    HitOffset[HitRight] = right;
    HitOffset[HitTop] = top;
    HitOffset[HitBottom] = bottom;
}

int FindFreeMapObjectSlot() {
    return LowestFreeSlot(MapObjects);
}

void ClearActorPools() {
    ResetEnemyPools();
    for (CMovableObject& o : MapObjects) {
        o.Active = 0;
        o.Age = 0;
        o.Alive = 0;
        o.DrawLayer = 0;
    }
}
