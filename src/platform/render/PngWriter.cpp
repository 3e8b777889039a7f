/*
 * Encodes RGBA8 pixels as a PNG in memory, then writes the result to disk in one call. writePng
 * checks the buffer's size, flips the rows if needed and has stb collect the encoded bytes through
 * appendBytes. The file is opened only once encoding has succeeded, so a failed encode leaves a
 * file already at that path as it was. Each failure sets error and returns false; success leaves
 * error unchanged.
 */
#include "platform/render/PngWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace tf {

namespace {

void appendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              bool bottomUp, std::string& error)
{
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // The width test comes first, so a stride made from a negative width is never used. A 2 x 2
    // image needs 16 bytes; a longer buffer passes and its tail is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < stride * static_cast<std::size_t>(height)) {
        error = "no image to write to " + path;
        return false;
    }
    std::vector<std::uint8_t> flipped;
    const std::uint8_t* rows = rgba.data();
    if (bottomUp) {
        flipped.resize(stride * static_cast<std::size_t>(height));
        // With a height of 3, rows 0, 1 and 2 are copied from rows 2, 1 and 0.
        for (int y = 0; y < height; ++y) {
            std::memcpy(flipped.data() + stride * static_cast<std::size_t>(y),
                        rgba.data() + stride * static_cast<std::size_t>(height - 1 - y), stride);
        }
        rows = flipped.data();
    }
    std::vector<std::uint8_t> encoded;
    // A lighter deflate: a screenshot a third bigger, written in a fraction of the time.
    stbi_write_png_compression_level = 4;
    if (!stbi_write_png_to_func(appendBytes, &encoded, width, height, 4, rows,
                                static_cast<int>(stride))) {
        error = "could not encode the PNG for " + path;
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = std::fwrite(encoded.data(), 1, encoded.size(), f) == encoded.size();
    // Closing flushes buffered bytes, so a write error may show only here. It runs even after a
    // short write, to release the handle.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        error = "cannot write " + path + ": the disk may be full";
        return false;
    }
    return true;
}

} // namespace tf
