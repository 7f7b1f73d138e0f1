// The screens outside play driven through the scene machine, with stage and character loads
// recorded instead of read.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

class ScreenFixture : public ::testing::Test {
  public:
    // "stage N" and "char K N" for every stage or character file a screen asked for.
    static std::vector<std::string> Loads;

  protected:
    void SetUp() override;
    void TearDown() override;

    // Reads tests/fixtures/screens/<name>/config.txt.
    void UseConfig(const char* name);
    // One frame of the scene machine with exactly these keys down.
    void Frame(std::initializer_list<int> down = {});
    // A key pressed for one frame, then one frame with every key up.
    void Press(int key);
    void Presses(int key, int times);
};
