#pragma once

#include <optional>
#include <ostream>

#include "platform/render/RenderQuality.h"

namespace tf {

// The graphics quality of this run: the --quality option when given, else the player's
// saved "GraphicsQuality" (a value that is not a known level falls back to the default with
// one line on log).
QualityLevel chooseQuality(std::optional<int> option, std::ostream& log);

} // namespace tf
