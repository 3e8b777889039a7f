#include "game/data/DataError.h"

#include <utility>

namespace game {

namespace {

std::string shownPath(const std::string& path)
{
    return path.empty() ? "/" : path;
}

} // namespace

DataError::DataError(std::string file, std::string path, std::string reason)
    : std::runtime_error(file + ": " + shownPath(path) + ": " + reason), file_(std::move(file)),
      path_(shownPath(path)), reason_(std::move(reason))
{
}

} // namespace game
