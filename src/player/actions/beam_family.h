// What the beam family's actions share: the hit table of their shots (none of which a hit uses up)
// and the small steps of their slot work.
#pragma once

#include "player/player.h"

#include <cstdint>

namespace LongAction {

// The row of the family's hit table a shot uses.
enum HitTable : uint8_t {
    HitsBeam,
    HitsFlame,
    HitsIceWave,
    HitsLightning,
};

// The shot's rectangle against every enemy in slot order, with its row's numbers and sounds.
void HitWithShot(const CPlayer::CFireball& s, HitTable table);
int32_t Consumption(const CPlayer& p, int slot);
bool SlotInPhase(const CPlayer& p, int slot, int32_t phase);
// Invincibility given by an action ends with it, unless a recent hurt or the star still grants it.
void EndActionInvincibility(CPlayer& p);
// The entry `index` of the shot table, cleared and in use as the slot's shot of `type`.
CPlayer::CFireball& FreshShot(CPlayer& p, int index, int type, int slot);
// Free entries of the shot table.
int FreeShots();

} // namespace LongAction
