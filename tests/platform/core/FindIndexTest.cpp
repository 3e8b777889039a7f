#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace tf::test {
namespace {

struct Weapon : Component {};
struct Gun final : Weapon {};
struct Cannon final : Weapon {};

using FindIndex = EngineFixture;

std::vector<std::string> ownersOf(const std::vector<Weapon*>& found)
{
    std::vector<std::string> names;
    for (const Weapon* w : found) {
        names.push_back(w->gameObject().name());
    }
    return names;
}

TEST_F(FindIndex, TypeLookupsKeepAttachOrderAcrossDerivedTypes)
{
    GameObject& a = createObject("a");
    a.addComponent<Gun>();
    GameObject& b = createObject("b");
    b.addComponent<Cannon>();
    GameObject& c = createObject("c");
    c.addComponent<Gun>();
    EXPECT_EQ(ownersOf(findObjectsOfType<Weapon>()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(findObjectOfType<Cannon>()->gameObject().name(), "b");

    a.setActive(false);
    EXPECT_EQ(findObjectOfType<Weapon>()->gameObject().name(), "b");
    destroy(b);
    frames(1);
    std::vector<Weapon*> reused;
    findObjectsOfType(reused);
    EXPECT_EQ(ownersOf(reused), (std::vector<std::string>{"c"}));
    EXPECT_FALSE(findObjectOfType<Cannon>());
    a.setActive(true);
    EXPECT_EQ(ownersOf(findObjectsOfType<Weapon>()), (std::vector<std::string>{"a", "c"}));
}

// A type whose every component died before a lookup of a base was first made is still found
// when one of it comes back.
TEST_F(FindIndex, ATypeThatEmptiedBeforeALookupIsFoundWhenItReturns)
{
    GameObject& first = createObject("first");
    first.addComponent<Cannon>();
    destroy(first);
    frames(1);
    EXPECT_TRUE(findObjectsOfType<Weapon>().empty());
    createObject("again").addComponent<Cannon>();
    ASSERT_TRUE(findObjectOfType<Weapon>());
    EXPECT_EQ(findObjectOfType<Weapon>()->gameObject().name(), "again");
}

TEST_F(FindIndex, TagLookupsFollowTagsActivationAndDestruction)
{
    GameObject& root = createObject("root");
    GameObject& tank = root.addChild("tank");
    const auto tagged = [](const char* tag) { return GameObject::findGameObjectsWithTag(tag); };

    tank.setActive(false);
    tank.setTag("E1");
    EXPECT_FALSE(GameObject::findWithTag("E1")) << "inactive";
    tank.setActive(true);
    EXPECT_EQ(GameObject::findWithTag("E1").get(), &tank);
    root.setActive(false);
    EXPECT_TRUE(tagged("E1").empty()) << "parent inactive";
    root.setActive(true);
    tank.setTag("E2");
    EXPECT_TRUE(tagged("E1").empty()) << "retagged";
    EXPECT_EQ(tagged("E2"), std::vector<GameObject*>{&tank});

    GameObject& other = createObject("other");
    other.setTag("E2");
    EXPECT_EQ(tagged("E2"), (std::vector<GameObject*>{&tank, &other}));
    destroy(tank);
    EXPECT_EQ(tagged("E2"), std::vector<GameObject*>{&other}) << "destroy pending";
    frames(1);
    EXPECT_EQ(GameObject::findWithTag("E2").get(), &other);
    // Untagged objects are not indexed but are still found.
    EXPECT_EQ(GameObject::findWithTag("Untagged").get(), &root);
}

} // namespace
} // namespace tf::test
