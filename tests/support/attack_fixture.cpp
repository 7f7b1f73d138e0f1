/*
 * Builds attack-test scenes on the enemy stage: SetUpAttackStage resets the player and arms
 * character 0, PlaceAttacker and PlaceTarget put the player and still targets in the world, and
 * the shot counters read the player's Shots. LoopingEffect swaps one sound-table entry for a
 * looping silent sound while it lives and puts the saved handle back when destroyed.
 */
#include "attack_fixture.h"

#include "enemy_fixture.h"
#include "game_harness.h"
#include "player_fixture.h"
#include "temp_folder.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_pool.h"
#include "platform/platform.h"
#include "player/player.h"

void SetUpAttackStage(std::initializer_list<const char*> rows, int kind, int mode, int mapchipNum) {
    SetUpEnemyStage(rows, mapchipNum);
    Player = CPlayer{};
    UppercutReady = 1;
    AirBombReady = 1;
    LoadFixtureCharacter("char_attacker.txt");
    Characters[0].NormalAction0 = kind;
    Characters[0].ActionMode = mode;
    PlaceFixturePlayer(64, 0);
    // Lifted far above the floor so nothing touches the player until PlaceAttacker moves it.
    Player.Y = -200;
}

void PlaceAttacker(double x, int bottom, int facing) {
    PlaceFixturePlayer(x, bottom);
    Player.Facing = facing;
}

int PlaceTarget(int kind, double x, double y, int hp) {
    const int slot = FindFreeEnemySlot();
    if (slot < 0) return -1;
    InitEnemy(slot, -1, -1, kind);
    CEnemy& e = Enemies[slot];
    // InitEnemy can leave the slot unused, and then no target counts as placed.
    if (!e.Active) return -1;
    e.X = x;
    e.Y = y;
    e.Hp = hp;
    e.SetHitRect(8, 24, 13, 32);
    return slot;
}

int PlayerShotsOfType(int type) {
    int n = 0;
    for (const CPlayer::CFireball& s : Player.Shots)
        if (s.Active != 0 && (type < 0 || s.Hp == type)) ++n;
    return n;
}

CPlayer::CFireball* FirstPlayerShot(int type) {
    for (CPlayer::CFireball& s : Player.Shots)
        if (s.Active != 0 && s.Hp == type) return &s;
    return nullptr;
}

LoopingEffect::LoopingEffect(int id) : Id(id), Saved(-1), Handle(-1), Mark(0) {
    // Out-of-range ids load nothing, so Handle stays -1, Loaded is false and the destructor leaves
    // the table alone.
    if (id < 0 || id >= SeCount) return;
    EnsureHeadlessPlatform();
    Saved = SeHandles[id];
    Handle = LoadSoundMem(WriteSilence("effect.wav").c_str());
    SeHandles[id] = Handle;
    if (Handle != -1) PlaySoundMem(Handle, PlayLoop);
    // Taken after the first play, so StartedAgain sees only later restarts.
    Mark = PlatformSoundStartMark(Handle);
}

LoopingEffect::~LoopingEffect() {
    if (Id < 0 || Id >= SeCount) return;
    if (Handle != -1) DeleteSoundMem(Handle);
    SeHandles[Id] = Saved;
}

bool LoopingEffect::StartedAgain() const {
    return Handle != -1 && PlatformSoundStartMark(Handle) != Mark;
}
