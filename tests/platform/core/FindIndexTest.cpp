/*
 * Checks that lookups by type, tag and name give the right objects in the right order while the
 * scene changes under them. Each test builds a few objects, then hides, renames, retags or
 * destroys them and repeats the lookup. Hiding, showing and relabelling must show in the very next
 * lookup, with no frame in between. Lookups by tag and name are also checked between destroy and
 * the frame that completes it, when the object must already be gone.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace tf::test {
namespace {

// A base that is not attached itself here, so finding it has to go through the derived types.
struct Weapon : Component {};
struct Gun final : Weapon {};
struct Cannon final : Weapon {};

using FindIndex = EngineFixture;

// Keeps the order of the lookup, so comparing the names checks the order as well as the contents.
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
    // The Cannon was attached between two Guns, so results gathered one concrete type after
    // another would come out as a, c, b or b, a, c.
    EXPECT_EQ(ownersOf(findObjectsOfType<Weapon>()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(findObjectOfType<Cannon>()->gameObject().name(), "b");

    a.setActive(false);
    EXPECT_EQ(findObjectOfType<Weapon>()->gameObject().name(), "b");
    destroy(b);
    frames(1);
    std::vector<Weapon*> reused;
    // This form fills a vector supplied by the caller.
    findObjectsOfType(reused);
    EXPECT_EQ(ownersOf(reused), (std::vector<std::string>{"c"}));
    EXPECT_FALSE(findObjectOfType<Cannon>());
    a.setActive(true);
    // Coming back to life puts the first object in front again: attach order counts, not the order
    // of activation.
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
    // The first lookup of the base comes when no Cannon is left, so the type must not be written
    // off for having been empty at that moment.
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
    // The tag is set while the object is inactive and has to take effect once it is activated.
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
    // No frame has run since destroy, yet the object must already be left out.
    EXPECT_EQ(tagged("E2"), std::vector<GameObject*>{&other}) << "destroy pending";
    frames(1);
    EXPECT_EQ(GameObject::findWithTag("E2").get(), &other);
    // Untagged objects are not indexed but are still found.
    EXPECT_EQ(GameObject::findWithTag("Untagged").get(), &root);
}

TEST_F(FindIndex, NameLookupsFollowActivationRenamesAndTreeOrder)
{
    const auto find = [](const char* name) { return GameObject::find(name).get(); };
    GameObject& root = createObject("root");
    GameObject& stick = root.addChild("stick");
    stick.setActive(false);
    EXPECT_FALSE(find("stick")) << "inactive";
    root.setActive(false);
    // Activating a child under an inactive parent is not enough; it becomes findable only when the
    // parent is active too.
    stick.setActive(true);
    EXPECT_FALSE(find("stick")) << "parent inactive";
    root.setActive(true);
    EXPECT_EQ(find("stick"), &stick);
    stick.setName("pad");
    EXPECT_FALSE(find("stick")) << "renamed";
    // A path must match the parent's name as well, which is why the lookup under another parent
    // fails below.
    EXPECT_EQ(find("root/pad"), &stick);
    EXPECT_FALSE(find("other/pad"));

    // Namesakes: the first in tree order, whatever order they became active in.
    GameObject& later = createObject("pad");
    stick.setActive(false);
    // Switching off and on makes this object the latest to become active, yet it must still win
    // because it comes earlier in the tree.
    stick.setActive(true);
    EXPECT_EQ(find("pad"), &stick);
    EXPECT_EQ(find("root/pad"), &stick);
    destroy(stick);
    EXPECT_EQ(find("pad"), &later) << "destroy pending";
    frames(1);
    EXPECT_EQ(find("pad"), &later);

    // Namesakes leaving in any order leave the index whole.
    GameObject* shells[4];
    for (GameObject*& s : shells) {
        s = &createObject("shell");
    }
    // Of four namesakes, the first, third and second leave in turn, by hiding and by destruction,
    // so the only one left must be the fourth. It then leaves as well, and the first must be found
    // again on its return.
    shells[0]->setActive(false);
    destroy(*shells[2]);
    frames(1);
    shells[1]->setActive(false);
    EXPECT_EQ(find("shell"), shells[3]);
    shells[3]->setActive(false);
    shells[0]->setActive(true);
    EXPECT_EQ(find("shell"), shells[0]);
}

} // namespace
} // namespace tf::test
