// The playable characters: their built-in parameters and the character files that change them.
#pragma once

#include <cstdint>

#include "data/data_reader.h"
#include "data/kinds.h"

constexpr int CharacterCount = 10;
// Slots of the by-slot arrays: 0 the normal action, 4..6 items 1 to 3 (1..3 have no key).
constexpr int ActionSlotCount = 7;

struct CharacterInfo {
    int32_t InitialHP = 0;
    char CharName[TextBytes(128)] = "";
    int32_t Playable = 0;
    double RunningSpeedMax = 0;
    double WalkingSpeedMax = 0;
    int32_t RunMaxTime = 0;
    int32_t WalkMaxTime = 0;
    double Friction = 0;
    double Gravity = 0;
    int32_t BasicJumpingHeight = 0;
    int32_t IncreaseOfJumpingHeight = 0;
    double AerialAccelerationX = 0;
    double UnderwaterAccelerationX = 0;
    int32_t Stamp = 0;
    int32_t Float = 0;
    int32_t MidairJump = 0; // -1 without limit
    int32_t Unused[3] = {0, 0, 0};
    int32_t NormalAction0 = 0; // ActionKind, as are the three items
    int32_t EquipedItem1 = 0;
    int32_t EquipedItem2 = 0;
    int32_t EquipedItem3 = 0;
    int32_t ImgGroup[ActionSlotCount] = {};
    int32_t ImgPattern[3] = {};
    unsigned int GaugeColor[ActionSlotCount] = {};
    int32_t StartingGear[ActionSlotCount] = {}; // by Gear: 1..3 items, 4 grenades, 5 after-image jump
    int32_t GaugeConsumption[ActionSlotCount] = {};
    int32_t AutoCharge[ActionSlotCount] = {};
    int32_t Zanzoujump = 0;
    unsigned int BlastColor1 = 0;
    unsigned int BlastColor2 = 0;
    int32_t ActionMode = 0; // control scheme, an ActionModeCode
    int32_t DashMode = 0;
    int32_t Power[ActionSlotCount] = {};
    int32_t PowerToBoss[ActionSlotCount] = {};
    int32_t CanUseIn[ActionSlotCount][4] = {}; // ground, air, ground in water, air in water
    int32_t MidairjumpingHeight = 0;
    int32_t GaugeOption[ActionSlotCount] = {};
    int32_t PermanentItem1 = 0;
    int32_t PermanentItem2 = 0;
    int32_t Grenade = 0; // GrenadeType
};

extern CharacterInfo Characters[CharacterCount];

// The record of the played character, given the player's CharIndex. An index out of range reads
// character 0, the one a fresh player record plays.
inline const CharacterInfo& PlayedCharacter(int charIndex) {
    return Characters[(charIndex >= 0 && charIndex < CharacterCount) ? charIndex : 0];
}

// The built-in values of all ten characters.
void SetCharacterDefaults();
// Reads DirectoryOfChars + name ("/char1.txt") into Characters[character]: its "[Default]"
// section, then its "[Stage %d]" section for `stage`. -1 when the file cannot be opened.
int LoadCharFile(const char* name, int character, int stage);
// The same with a path used as given.
int ReadCharFile(const char* path, int character, int stage);
// Applies one "Key=Value" line (a writable buffer) to the record. Returns 0.
int ParseCharLine(char* line, CharacterInfo& record);
