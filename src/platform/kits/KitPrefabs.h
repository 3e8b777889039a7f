#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Scene.h"
#include "platform/kits/Ammunition.h"

namespace tf {

// The kit's own templates, by name: "ShellStandard", "ShellHighExplosive", "ShellPiercing"
// (shells with a KitShell), "ShellExplosion", "MuzzleSmoke", "GroundDust" (effects that remove
// themselves).
class KitPrefabs {
public:
    // The shared template, or nullptr for a name the kit does not have.
    static std::shared_ptr<const Prefab> find(std::string_view name);
    // Whether name is one of the kit's shell templates, the only things a gun can fire.
    // Inline, so the data loaders can check names without the kit's templates.
    static bool isShell(std::string_view name)
    {
        return name == "ShellStandard" || name == "ShellHighExplosive" || name == "ShellPiercing";
    }
    // The kit's default catalogue: a standard shell and a high-explosive one.
    static AmmunitionCatalogue standardCatalogue();

    // Layer of things only the minimap camera draws (map markers).
    static constexpr int mapLayer = 30;
    // Layer of ground only the minimap camera draws, under its markers (part of its picture of
    // the streets, not drawn fresh each frame as the markers are).
    static constexpr int mapGroundLayer = 28;
};

} // namespace tf
