// The player's attacks on a small enemy stage: a character armed with one action kind, still
// targets placed where the attack must reach, and counts of what is in flight.
#pragma once

#include <initializer_list>

// The attack tests' floor: its top edge, and a one-screen stage of open air over one row of ground.
constexpr int FloorY = 7 * 32;
// clang-format off
inline const std::initializer_list<const char*> FlatStage = {
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "##############################",
};
// clang-format on

// SetUpEnemyStage's stage (its map characters) with character 0 of
// tests/fixtures/player/char_attacker.txt, whose normal slot holds `kind`, in control scheme `mode`.
// The player's whole record starts afresh: no shots, no grenade, every slot idle.
void SetUpAttackStage(std::initializer_list<const char*> rows, int kind, int mode, int mapchipNum = 1);
// The attacker standing with its feet at `bottom`, facing right (1) or left (0).
void PlaceAttacker(double x, int bottom, int facing = 1);
// An enemy of `kind` with a walker's body and `hp` hit points at world (x, y), in the lowest free
// slot; it stands still unless the test runs the enemy steps. Answers the slot (-1 none).
int PlaceTarget(int kind, double x, double y, int hp);
// Active entries of the player's Shots of a ProjectileType (-1: of any type).
int PlayerShotsOfType(int type);

// The sound table's effect `id` as a silent sound, looping from the start, for as long as this
// lives; the table's entry is given back afterwards. A play of it only when it is not playing
// leaves it be, so StartedAgain tells a start from the top (a restart) since it was made.
class LoopingEffect {
  public:
    explicit LoopingEffect(int id);
    ~LoopingEffect();
    LoopingEffect(const LoopingEffect&) = delete;
    LoopingEffect& operator=(const LoopingEffect&) = delete;
    bool Loaded() const { return Handle != -1; }
    bool StartedAgain() const;

  private:
    int Id;
    int Saved;
    int Handle;
    int Mark;
};
