#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tf {

// Writes RGBA8 pixels (rows from the top unless bottomUp) as a PNG. Returns false and sets
// error to one readable line when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              bool bottomUp, std::string& error);

} // namespace tf
