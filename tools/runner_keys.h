// The runner's key script: "FRAME KEY[+KEY...]" lines.
#pragma once

#include <istream>
#include <string>
#include <vector>

struct KeyChange {
    int frame = 0;
    std::vector<int> keys; // key codes held from this frame on
};

// Sorted by frame. false with a one-line message on a bad line.
bool ParseKeyScript(std::istream& in, std::vector<KeyChange>* changes, std::string* error);
// Releases every injected key, then holds the change's keys.
void ApplyKeyChange(const KeyChange& change);
