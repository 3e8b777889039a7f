#pragma once

#include <optional>
#include <ostream>
#include <utility>

namespace tf {

// How much the renderer spends on looks. Saved as an int: 0 low, 1 medium, 2 high.
enum class QualityLevel { Low = 0, Medium = 1, High = 2 };

// What a GL context can do that the optional features need.
struct GpuCaps {
    int maxSamples = 1;        // GL_MAX_SAMPLES for colour renderbuffers
    bool depthTextures = true; // a depth texture can be rendered to and compared against
    int maxTextureSize = 2048;
    // The processor rasterises (llvmpipe, softpipe): every sample is paid for in full.
    bool software = false;
};

// The features one quality level turns on. Low: no shadows, no multisampling, and the 3D view
// drawn at three quarters of the window's size each way, then scaled up (the HUD stays sharp).
// On a software rasteriser edges are smoothed by a pass over the finished view instead of by
// multisampling, which there costs as much as drawing the view again.
struct RenderQuality {
    QualityLevel level = QualityLevel::High;
    int shadowMapSize = 0;     // 0: no shadows
    int shadowTaps = 0;        // filtered lookups per pixel (each one a 2x2 comparison)
    int msaaSamples = 0;       // 0: no multisampling
    float resolutionScale = 1; // the 3D view's size to the window's, each way (0.25..1)
    bool smoothEdges = false;  // a post pass that blends along edges (instead of samples)

    bool shadows() const { return shadowMapSize > 0; }

    static constexpr QualityLevel defaultLevel = QualityLevel::High;
    static RenderQuality forLevel(QualityLevel level);
    // The level a saved value names; nothing saved gives the default, an unknown value the
    // default with one line on log.
    static QualityLevel fromSaved(std::optional<int> saved, std::ostream& log);
    // Turns off (or scales down) what the context cannot do, one line on log for each; on a
    // software rasteriser multisampling gives way to the post pass.
    RenderQuality fittedTo(const GpuCaps& caps, std::ostream& log) const;
};

const char* qualityName(QualityLevel level);

// The level the game asks for while it runs (the player's setting, the battery saver). The
// window's loop takes a new request at its next frame, so a change applies at once.
class QualityRequest {
public:
    static void set(QualityLevel level) { wanted_ = level; }
    // The request made since the last take, if any.
    static std::optional<QualityLevel> take() { return std::exchange(wanted_, std::nullopt); }

private:
    inline static std::optional<QualityLevel> wanted_;
};

} // namespace tf
