/*
 * Runs the program through a shell pipe, draining its output before collecting the exit status.
 */
#include "support/RunProgram.h"

#include <cstdio>

#include <sys/wait.h>

namespace tf::test {

ProgramResult runProgram(const std::string& args, const std::string& env)
{
    const std::string cmd = env + " '" + std::string(TF_TREADFALL_EXE) + "' " + args + " 2>&1";
    ProgramResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) {
        return r;
    }
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) {
        r.output.append(buf, n);
    }
    const int raw = pclose(pipe);
    // pclose gives a wait status, not an exit code: on Linux exit(3) arrives as 768.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

} // namespace tf::test
