/*
 * Forwards static scene calls to the current engine and keeps no state of its own. Each call looks
 * the engine up afresh, and scenes can be loaded by build index or by name, at once or
 * asynchronously.
 */
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Engine.h"

namespace tf {

// The engine's scene calls under the names game code uses.
struct SceneManager {
    static void loadScene(int buildIndex) { Engine::current().loadScene(buildIndex); }
    static void loadScene(std::string_view name) { Engine::current().loadScene(name); }
    static std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex)
    {
        return Engine::current().loadSceneAsync(buildIndex);
    }
    static std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name)
    {
        return Engine::current().loadSceneAsync(name);
    }
    static Scene& getActiveScene() { return Engine::current().activeScene(); }
};

} // namespace tf
