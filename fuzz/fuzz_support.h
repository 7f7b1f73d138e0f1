// What every fuzz target shares: the headless platform, a folder of its own for the files it
// writes, and the checks of the texts the readers store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Starts the headless platform once, with its colours made, and enters an empty folder of the
// process's own (so that a relative picture or sound path in an input names nothing).
void FuzzStart();
// The process's own folder, and a file path inside it.
const std::string& FuzzFolder();
std::string FuzzFile(const char* name);
// Writes bytes to path; false when that fails.
bool WriteBytes(const std::string& path, const uint8_t* data, size_t size);
bool WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

// Reports a broken invariant and stops the run, which libFuzzer records as a finding.
[[noreturn]] void FuzzFail(const char* what, const char* detail = "");
#define FUZZ_CHECK(condition, what)                                                                          \
    do {                                                                                                     \
        if (!(condition)) FuzzFail(what, #condition);                                                        \
    } while (0)

// A text field: terminated inside its size, valid UTF-8, and its Shift-JIS form inside the budget
// the field's size stands for (terminator included).
void CheckTextField(const char* field, size_t size, const char* what);
template <size_t N> void CheckText(const char (&field)[N], const char* what) {
    CheckTextField(field, N, what);
}
// value within low..high, else a finding.
void CheckRange(long long value, long long low, long long high, const char* what);
// A decimal finite and within low..high.
void CheckDecimal(double value, double low, double high, const char* what);
