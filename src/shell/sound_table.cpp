/*
 * Defines the sound-effect and music handle tables. Every other function here answers a fixed
 * value: loaders -1, key lookups an empty string, parsers and volumes 0, the base volume 15, and
 * play and stop calls -1, with nothing played.
 */
#include "shell/sound_table.h"

int SeHandles[SeCount];
int BgmHandles[BgmCount];

const char* SeKeyWord(SeId) {
    return "";
}
const char* BgmKey(BgmId) {
    return "";
}
int SeBaseVolume(SeId) {
    return 15;
}
void LoadSounds() {}
int ParseSoundConfigLine(char*) {
    return 0;
}
int LoadSeKey(const char*, int*, const char*) {
    return 0;
}
int LoadBgmKey(const char*, int*, const char*) {
    return 0;
}
int LoadSe(const char*) {
    return -1;
}
int LoadBgm(const char*) {
    return -1;
}
int EffectVolume(int) {
    return 0;
}
int MusicVolume() {
    return 0;
}
int ScaledMusicVolume(int) {
    return 0;
}
void ApplySoundVolumes() {}
int StopBgm(int) {
    return -1;
}
int PlayBgm(int, int) {
    return -1;
}
int StopSe(int) {
    return -1;
}
int PlaySe(int, int) {
    return -1;
}
void RestartSe(SeId) {}
void StopAllMusicNow() {}
void SetMusicSwitch(int) {}
