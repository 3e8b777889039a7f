/*
 * Checks how scenes replace one another: held asynchronous loads, objects that outlive a load, and
 * refusal of unregistered scenes. Both registered scenes share one build function, so going from
 * one to the other makes a second Singleton and a new Ground. A requested load takes effect while
 * frames are stepped, so the tests step some before looking at the new scene.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/core/StaticReset.h"
#include "support/EngineFixture.h"

namespace tf::test {
namespace {

// Keeps the first instance across loads; later copies remove themselves, as a music player or
// a settings holder would.
class Singleton : public Component {
public:
    inline static Singleton* instance = nullptr;
    static void resetStatics() { instance = nullptr; }
    // Lets StaticReset clear the pointer. One left over from an earlier engine would make the next
    // engine's first Singleton destroy itself.
    inline static StaticReset resetHook{&Singleton::resetStatics};

    void awake() override
    {
        if (instance && instance != this) {
            destroy(gameObject());
            // destroy() takes effect later, so without this return the duplicate would go on to
            // replace instance and be kept across loads.
            return;
        }
        instance = this;
        dontDestroyOnLoad(gameObject());
    }
    void onDestroy() override
    {
        // The duplicate is destroyed too, and must not clear the pointer to the first one.
        if (instance == this) {
            instance = nullptr;
        }
    }
};

class Scenes : public EngineFixture {
protected:
    Scenes()
    {
        auto build = [](Scene& s) {
            s.createObject("Audio").addComponent<Singleton>();
            s.createObject("Ground");
        };
        engine->registerScene(0, "Menu", build);
        engine->registerScene(2, "GamePlay", build);
    }
};

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed)
{
    SceneManager::loadScene("Menu");
    frames(1);
    Ref<GameObject> ground = GameObject::find("Ground");
    ASSERT_TRUE(ground);

    auto op = SceneManager::loadSceneAsync("GamePlay");
    // Set before any frame is stepped, so the load cannot complete first.
    op->allowSceneActivation = false;
    frames(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::getActiveScene().name(), "Menu");
    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::getActiveScene().buildIndex(), 2);
    EXPECT_FALSE(ground) << "the old scene's objects are gone";
    // This is GamePlay's own Ground. Both scenes use the name, so only the Ref can tell that
    // Menu's object is gone.
    EXPECT_TRUE(GameObject::find("Ground"));
}

TEST_F(Scenes, PersistentSingletonSurvivesWhileItsDuplicateDestroysItself)
{
    SceneManager::loadScene(0);
    frames(1);
    Singleton* first = Singleton::instance;
    ASSERT_NE(first, nullptr);
    SceneManager::loadScene(2);
    // The second frame leaves time for the duplicate to go, since destruction waits for the end of
    // a frame.
    frames(2);
    EXPECT_EQ(Singleton::instance, first);
    EXPECT_EQ(findObjectsOfType<Singleton>().size(), 1u);
    EXPECT_EQ(&first->gameObject().scene(), &engine->persistentScene());
}

TEST_F(Scenes, ReparentingMovesTheWholeSubtreeIntoTheNewScene)
{
    SceneManager::loadScene(0);
    frames(1);
    GameObject& keeper = createObject("Keeper");
    dontDestroyOnLoad(keeper);
    GameObject& moved = createObject("Moved");
    // Two levels deep, so a move that updated only direct children would be caught.
    GameObject& grandchild = moved.addChild("Child").addChild("Grandchild");
    moved.setParent(&keeper);
    EXPECT_EQ(&grandchild.scene(), &engine->persistentScene());

    SceneManager::loadScene(2);
    frames(1);
    // Would reach the unloaded scene if the descendant still belonged to it.
    grandchild.setParent(nullptr);
    EXPECT_EQ(&grandchild.scene(), &engine->persistentScene());
    EXPECT_EQ(grandchild.addChild("Late").scene().name(), "DontDestroyOnLoad");
}

TEST_F(Scenes, UnknownSceneIsRefused)
{
    // Refused in the call itself, by name and by index alike; only 0 and 2 are registered.
    EXPECT_THROW(SceneManager::loadScene("Nowhere"), std::invalid_argument);
    EXPECT_THROW(SceneManager::loadScene(7), std::invalid_argument);
}

} // namespace
} // namespace tf::test
