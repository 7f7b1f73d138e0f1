// The game's entry: everything happens in GameMain.
#include "shell/main_loop.h"

int main() {
    return GameMain();
}
