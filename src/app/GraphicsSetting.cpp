/*
 * Chooses the quality level from the option, then the saved setting, then the default. A setting
 * that was never saved gives the default without a log line.
 */
#include "app/GraphicsSetting.h"

#include "game/state/StateKeys.h"
#include "platform/store/Prefs.h"

namespace tf {

QualityLevel chooseQuality(std::optional<int> option, std::ostream& log)
{
    if (option) {
        return RenderQuality::fromSaved(option, log);
    }
    const auto kind = Prefs::current().kindOf(game::keys::graphicsQuality);
    if (!kind) {
        return RenderQuality::defaultLevel;
    }
    // Tested before getInt, so a saved value of another kind is reported and not read as a number.
    if (*kind != PrefKind::Int) {
        log << "treadfall: GraphicsQuality is not a number; using "
            << qualityName(RenderQuality::defaultLevel) << "\n";
        return RenderQuality::defaultLevel;
    }
    return RenderQuality::fromSaved(Prefs::getInt(game::keys::graphicsQuality), log);
}

} // namespace tf
