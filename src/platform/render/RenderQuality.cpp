/*
 * Turns a saved quality number into the settings the renderer can use on this machine. fromSaved
 * gives a level, forLevel its fixed settings, and fittedTo a copy cut down to what the GL context
 * offers, leaving the original unchanged.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <cmath>

namespace tf {

const char* qualityName(QualityLevel level)
{
    switch (level) {
    case QualityLevel::Low:
        return "low";
    case QualityLevel::Medium:
        return "medium";
    case QualityLevel::High:
        return "high";
    }
    // Reached only by a value outside the enum.
    return "high";
}

RenderQuality RenderQuality::forLevel(QualityLevel level)
{
    switch (level) {
    case QualityLevel::Low:
        // Values follow the order of the struct's fields: level, shadow map size, taps, samples,
        // scale. smoothEdges keeps its default of false.
        return {level, 0, 0, 0, 0.75f};
    case QualityLevel::Medium:
        return {level, 1024, 1, 2, 1};
    case QualityLevel::High:
        break;
    }
    return {QualityLevel::High, 2048, 4, 4, 1};
}

QualityLevel RenderQuality::fromSaved(std::optional<int> saved, std::ostream& log)
{
    if (!saved) {
        return defaultLevel;
    }
    if (*saved < 0 || *saved > 2) {
        log << "treadfall: GraphicsQuality " << *saved << " is not 0, 1 or 2; using "
            << qualityName(defaultLevel) << "\n";
        return defaultLevel;
    }
    return static_cast<QualityLevel>(*saved);
}

RenderQuality RenderQuality::fittedTo(const GpuCaps& caps, std::ostream& log) const
{
    RenderQuality q = *this;
    // Clamping would let a NaN through, so anything not finite becomes full size.
    q.resolutionScale = std::isfinite(q.resolutionScale)
                            ? std::clamp(q.resolutionScale, 0.25f, 1.0f)
                            : 1.0f;
    if (q.shadows() && !caps.depthTextures) {
        log << "treadfall: this GL context cannot render depth textures; shadows are off\n";
        q.shadowMapSize = 0;
        q.shadowTaps = 0;
    }
    // A 2048 map on a context limited to 1024 becomes 1024, with nothing logged.
    if (q.shadows() && caps.maxTextureSize < q.shadowMapSize) {
        q.shadowMapSize = caps.maxTextureSize;
    }
    // Comes before the sample limit: with the samples set to 0, the check below is skipped and
    // logs no second line.
    if (q.msaaSamples > 1 && caps.software) {
        log << "treadfall: software rasteriser: edges are smoothed after drawing instead of "
               "multisampled\n";
        q.msaaSamples = 0;
        q.smoothEdges = true;
    }
    if (q.msaaSamples > 1 && caps.maxSamples < q.msaaSamples) {
        if (caps.maxSamples < 2) {
            log << "treadfall: this GL context offers no multisampling; edges are not smoothed\n";
            q.msaaSamples = 0;
        } else {
            log << "treadfall: this GL context offers " << caps.maxSamples
                << " samples at most; using them\n";
            q.msaaSamples = caps.maxSamples;
        }
    }
    return q;
}

} // namespace tf
