// The runner's key script: "FRAME KEY[+KEY...]" lines.
#pragma once

#include <functional>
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
// Runs up to frames main-loop frames, each key change held from its frame on, and calls afterFrame
// after every frame that ran. Answers how many ran before the loop ended.
int PlayKeyScript(const std::vector<KeyChange>& changes, int frames, const std::function<void()>& afterFrame);
