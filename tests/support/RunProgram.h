#pragma once

#include <string>

namespace tf::test {

struct ProgramResult {
    int status = -1;    // exit status, -1 when the program did not exit normally
    std::string output; // stdout and stderr together
};

// Runs the treadfall program with args (shell words, quoted by the caller), env as
// "NAME=value ..." in front, and waits for it.
ProgramResult runProgram(const std::string& args, const std::string& env = "");

} // namespace tf::test
