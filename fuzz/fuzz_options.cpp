// A command line: the input's NUL-separated words are the arguments after the program name.
// Paths in it name files the run only checks (nothing is written while parsing). The usage
// texts of refusals go to stdout, which scripts/fuzz closes, and stderr.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> words{"treadfall"};
    std::string word;
    for (std::size_t i = 0; i < size && words.size() < 64; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += char(data[i]);
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    tf::AppOptions options;
    (void)tf::parseAppOptions(int(words.size()), argv.data(), options);
    return 0;
}
