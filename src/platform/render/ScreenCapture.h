#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/StaticReset.h"

namespace tf {

// A request to write the next drawn frame to a PNG file. The game asks; the runtime that
// draws (the window or the offscreen target) serves the request after drawing a frame, so
// the picture holds everything that frame shows. A run that draws nothing cannot serve one.
class ScreenCapture {
public:
    struct Result {
        bool ok = false;
        std::string path;
        std::string error;
    };
    using Writer = std::function<bool(const std::string& path, std::string& error)>;

    // False when no runtime that draws is running.
    static bool available() { return available_; }
    static void setAvailable(bool available) { available_ = available; }

    static void request(std::string path) { pending_ = std::move(path); }
    static bool pending() { return pending_.has_value(); }
    // Writes the pending request with write and keeps its result for take().
    static void serve(const Writer& write);
    static std::optional<Result> take();
    static void reset();

private:
    inline static bool available_ = false;
    inline static std::optional<std::string> pending_;
    inline static std::optional<Result> result_;
    inline static StaticReset resetHook{&ScreenCapture::reset};
};

} // namespace tf
