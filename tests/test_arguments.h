// For a suite whose main() is arguments_main.cpp: the paths it is given after
// gtest's own options (the program under test, a folder of expected files).
// The suite names them in kTestUsage, a word each: "PROGRAM GOLDEN_DIR".
#pragma once

#include <string>
#include <vector>

extern const char* const kTestUsage;

// The arguments, as many as kTestUsage has words, in its order.
const std::vector<std::string>& TestArguments();
