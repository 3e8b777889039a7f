/*
 * Checks which addresses Application agrees to open and that the process started to open one does
 * not linger. The first test runs with launching off and looks only at the verdicts and the
 * recorded list. The second puts a stub xdg-open on the PATH, launches it for real and watches
 * /proc until this process has no children left. Both use a fixture that resets the shared
 * Application and log state.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/Application.h"
#include "platform/core/EngineLog.h"

namespace tf::test {
namespace {

namespace fs = std::filesystem;

// Children of this process, as /proc lists them (zombies included).
int childCount()
{
    int count = 0;
    for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
        std::ifstream stat(e.path() / "stat");
        std::string line;
        // Entries of /proc that are not processes, and processes that have just ended, yield no
        // line and are passed over.
        if (!std::getline(stat, line)) {
            continue;
        }
        // Fields after the command name in parentheses: state, then the parent's id.
        const std::size_t close = line.rfind(')');
        // The search is for the last parenthesis because a command name may itself contain
        // parentheses or spaces.
        if (close == std::string::npos) {
            continue;
        }
        char state = 0;
        long parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) == 2 &&
            parent == static_cast<long>(getpid())) {
            ++count;
        }
    }
    return count;
}

class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest()
    {
        EngineLog::clear();
        EngineLog::setEcho(false);
    }
    ~ApplicationTest() override
    {
        // Launching is switched off again here, even after a failed assertion, so a later test
        // cannot start a real handler.
        Application::setLaunchURLs(false);
        Application::reset();
        EngineLog::setEcho(true);
    }
};

TEST_F(ApplicationTest, OnlyWebAndMailAddressesAreOpened)
{
    Application::setLaunchURLs(false);
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c", true},  {"http://example.org", true},
        {"mailto:someone@example.org", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},       {"https://example.org/a b", false},
        {"https://example.org/\n--x", false}, {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::openURL(c.url), c.opened) << c.url;
    }
    // Only the three accepted addresses are recorded; refused ones leave no trace in the list.
    EXPECT_EQ(Application::openedURLs().size(), 3u);
}

TEST_F(ApplicationTest, TheLaunchedHandlerIsReapedWhenItEnds)
{
    const fs::path dir = fs::temp_directory_path() / ("tf-xdg-open-" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        // The inner scope closes the script before it is run: its text must be written out, and
        // Linux refuses to execute a file still open for writing.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nexit 0\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string saved = oldPath ? oldPath : "";
    // The stub's directory becomes the whole PATH, so no installed xdg-open can be picked up
    // instead.
    setenv("PATH", dir.c_str(), 1);
    Application::setLaunchURLs(true);
    ASSERT_EQ(childCount(), 0) << "the test needs a process without other children";

    EXPECT_TRUE(Application::openURL("https://example.org"));
    setenv("PATH", saved.c_str(), 1);
    // An unreaped handler stays listed as a zombie for good; a reaped one disappears.
    for (int i = 0; i < 500 && childCount() > 0; ++i) {
        // Reaping happens some time after the exit, so this polls for up to 500 * 20 ms = 10 s and
        // stops as soon as no child is left.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(childCount(), 0);
    fs::remove_all(dir);
}

} // namespace
} // namespace tf::test
