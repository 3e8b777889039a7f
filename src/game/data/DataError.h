#pragma once

#include <stdexcept>
#include <string>

namespace game {

// A data file that cannot be used: which file, where in it (a JSON pointer, "/" for the whole
// document) and why. what() reads "<file>: <path>: <reason>".
class DataError : public std::runtime_error {
public:
    DataError(std::string file, std::string path, std::string reason);

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string path_;
    std::string reason_;
};

} // namespace game
