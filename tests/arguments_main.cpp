// Test main for the suites that take paths on their command line: gtest reads
// its own options, then the remaining arguments must be those kTestUsage names.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "tests/test_arguments.h"

namespace {

std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

}  // namespace

const std::vector<std::string>& TestArguments() {
    return Arguments();
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::istringstream usage(kTestUsage);
    size_t expected = 0;
    for (std::string word; usage >> word;) {
        ++expected;
    }
    if (static_cast<size_t>(argc) != expected + 1) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], kTestUsage);
        return 2;
    }
    Arguments().assign(argv + 1, argv + argc);
    return RUN_ALL_TESTS();
}
