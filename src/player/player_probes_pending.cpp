// The player's own probes before its collision rules are written: until then the player collides
// like any other actor.
#include "player/player.h"

int32_t CPlayer::CanMoveLeft(int32_t n) {
    return CActor::CanMoveLeft(n);
}
int32_t CPlayer::CanMoveRight(int32_t n) {
    return CActor::CanMoveRight(n);
}
int32_t CPlayer::CanMoveUp(int32_t n) {
    return CActor::CanMoveUp(n);
}
int32_t CPlayer::CanMoveDown(int32_t n) {
    return CActor::CanMoveDown(n);
}
