/*
 * Composes the message while its arguments are still intact, as the base class is initialised
 * before the strings are moved into the members.
 */
#include "game/data/DataError.h"

#include <utility>

namespace game {

namespace {

std::string shownPath(std::string path)
{
    if (path.empty()) {
        path = "/";
    }
    return path;
}

} // namespace

DataError::DataError(std::string file, std::string path, std::string reason)
    : std::runtime_error(file + ": " + shownPath(path) + ": " + reason),
      file_(std::move(file)),
      path_(shownPath(std::move(path))),
      reason_(std::move(reason))
{
}

} // namespace game
