/*
 * Each iteration spawns one child process, waits for it to end and hands the elapsed wall time to
 * the benchmark as manual time. The environment and argument arrays are built once before the loop
 * and reused by each spawn, so preparing them is not timed.
 */
#if TF_HAVE_RENDER

#include "ProgramTiming.h"

#include <chrono>
#include <cstdlib>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

void timeProgramRuns(benchmark::State& state, const std::vector<std::string>& args)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        env.emplace_back(*e);
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        env.emplace_back("SDL_VIDEODRIVER=offscreen");
    }
    // These pointers refer into the strings of env, so env must be complete by now: a later append
    // could move the strings.
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> words{TF_TREADFALL_EXE};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, words[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
            state.SkipWithError("cannot start " TF_TREADFALL_EXE);
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        // A child killed by a signal has no exit code, so WIFEXITED is tested before WEXITSTATUS
        // is read.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("treadfall failed (no display?)");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

} // namespace bench

#endif
