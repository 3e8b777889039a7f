/*
 * Carries one capture request to the drawing side and its result back; each is consumed once.
 */
#include "platform/render/ScreenCapture.h"

namespace tf {

void ScreenCapture::serve(const Writer& write)
{
    if (!pending_) {
        return;
    }
    Result r;
    r.path = std::move(*pending_);
    // A moved-from optional still holds a value, so without this the request would stay pending.
    pending_.reset();
    r.ok = write(r.path, r.error);
    result_ = std::move(r);
}

std::optional<ScreenCapture::Result> ScreenCapture::take()
{
    std::optional<Result> r = std::move(result_);
    result_.reset();
    return r;
}

void ScreenCapture::reset()
{
    available_ = false;
    pending_.reset();
    result_.reset();
}

} // namespace tf
