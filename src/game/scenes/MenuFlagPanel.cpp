// The flag chooser: every flag of the data as a tile, the marker of the chosen one and a lock
// over each flag still to be opened by a video.
#include <string>

#include "game/data/MenuData.h"
#include "game/frontend/FlagTextures.h"
#include "game/frontend/MainManager.h"
#include "game/scenes/MenuBuild.h"
#include "game/scenes/MenuLook.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::menu {

namespace {

using hud::Place;

// Four tiles of 200 and three gaps of 28 take 884, which fits the grid node's width of 1000.
constexpr int kColumns = 4;
constexpr float kTileWidth = 200;
constexpr float kTileHeight = 128;
constexpr float kGap = 28;
// The 64 below each tile holds the flag's name, which starts 6 under the tile and is 32 high.
constexpr float kRowPitch = kTileHeight + 64;

// A padlock drawn from two shapes.
void padlock(tf::GameObject& parent)
{
    tf::Image& shackle = hud::image(parent, "Shackle", {{0.5f, 0.5f}, {30, 30}, {0, -26}},
                                    tf::Color{0.9f, 0.9f, 0.9f, 1}, 15);
    shackle.raycastTarget = false;
    // A smaller dark shape inside the light one turns it into a ring. The body, added afterwards,
    // covers the ring's lower 10 units so that the two parts join.
    hud::image(shackle.gameObject(), "Hole", {{0.5f, 0.5f}, {16, 16}, {0, 2}},
               tf::Color{0.08f, 0.1f, 0.12f, 1}, 8)
        .raycastTarget = false;
    hud::image(parent, "Body", {{0.5f, 0.5f}, {44, 34}, {0, -4}}, tf::Color{0.9f, 0.9f, 0.9f, 1}, 6)
        .raycastTarget = false;
}

// The cover is a button of its own, added to the slot after the flag's button and of the same
// size. While it is active, a click goes to flagClicked instead of selectFlag.
void lock(Build& b, tf::GameObject& tile, int lockIndex)
{
    tf::Button& cover = hud::button(tile, "FlagLock" + std::to_string(lockIndex),
                                    {{0.5f, 0.5f}, {kTileWidth, kTileHeight}},
                                    tf::Color{0.05f, 0.07f, 0.09f, 0.82f}, "", 12);
    padlock(cover.gameObject());
    hud::text(cover.gameObject(), "Watch", {{0.5f, 1}, {kTileWidth - 12, 30}, {0, -10}, {0.5f, 1}},
              "WATCH A VIDEO", 20);
    cover.onClick.addListener([ref = tf::Ref<MainManager>(b.m), lockIndex] {
        if (MainManager* m = ref.get()) {
            m->flagClicked(lockIndex);
        }
    });
    // lockIndex counts locked flags only and equals this entry's position in flagLocks, so the
    // order of building must be kept.
    b.m.flagLocks.emplace_back(cover.gameObject());
}

// Here index is the flag's position in the data, from zero, and locks is the caller's running
// count of locked flags.
void tile(Build& b, tf::GameObject& grid, const FlagData& flag, int index, int& locks)
{
    const int col = index % kColumns;
    const int row = index / kColumns;
    // Centres the four columns at -342, -114, 114 and 342. Flag index 5 falls in column 1 of row
    // 1, so x is -114 and y is 192.
    const float x = (float(col) - (kColumns - 1) / 2.0f) * (kTileWidth + kGap);
    const float y = float(row) * kRowPitch;
    tf::GameObject& slot = hud::node(grid, "FlagSlot" + std::to_string(index + 1),
                                     {{0.5f, 0}, {kTileWidth, kTileHeight}, {x, y}, {0.5f, 0}});
    // The texture is made once, and the same pointer goes to the manager's list and to the
    // button's image.
    tf::TexturePtr picture = FlagTextures::make(flag);
    b.m.flagTexture.push_back(picture);
    tf::Button& choose = hud::button(slot, "Flag" + std::to_string(index + 1),
                                     {{0.5f, 0.5f}, {kTileWidth, kTileHeight}},
                                     tf::Color{1, 1, 1, 1}, "", 12);
    choose.gameObject().getComponent<tf::Image>()->texture = picture;
    // selectFlag receives a number from one, unlike flagClicked, which receives a lock index from
    // zero.
    const int number = index + 1;
    choose.onClick.addListener([ref = tf::Ref<MainManager>(b.m), number] {
        if (MainManager* m = ref.get()) {
            m->selectFlag(number);
        }
    });
    tf::Image& marker = hud::image(slot, "Chosen", {{0.5f, 1}, {kTileWidth, 30}, {0, 0}, {0.5f, 1}},
                                   colour::play, 10);
    marker.raycastTarget = false;
    hud::text(marker.gameObject(), "Label", {{0.5f, 0.5f}, {kTileWidth, 30}}, "CHOSEN", 20);
    // Each flag has its own marker, hidden at first, at the flag's position in currentFlag.
    marker.gameObject().setActive(false);
    b.m.currentFlag.emplace_back(marker.gameObject());
    hud::text(slot, "Name", {{0.5f, 1}, {kTileWidth + kGap, 32}, {0, 6}, {0.5f, 0}}, flag.name, 20,
              false);
    // The count goes up after its value is used: if only the third and sixth flags are locked,
    // they get lock indexes 0 and 1.
    if (flag.locked) {
        lock(b, slot, locks++);
    }
}

} // namespace

void buildFlagPanel(Build& b)
{
    tf::GameObject& panel = hud::fill(b.canvas, "FlagPanel");
    backdrop(panel);
    hud::text(panel, "Title", {{0.5f, 0}, {700, 60}, {0, 24}, {0.5f, 0}}, "CHOOSE YOUR FLAG", 42);
    hud::text(panel, "Hint", {{0.5f, 0}, {800, 32}, {0, 82}, {0.5f, 0}},
              "Every tank flies the flag you choose.", 20, false);
    // Rounds up so that a part-filled row gets its height: 10 flags give (10 + 3) / 4 = 3 rows and
    // a grid 576 high.
    const std::size_t rows = (b.data.flags.size() + kColumns - 1) / kColumns;
    const float height = float(rows) * kRowPitch;
    tf::GameObject& grid = hud::node(panel, "FlagGrid", {{0.5f, 0.5f}, {1000, height}, {0, 10}});
    int locks = 0;
    for (std::size_t i = 0; i < b.data.flags.size(); ++i) {
        tile(b, grid, b.data.flags[i], int(i), locks);
    }
    navigable(panel, &button(b, panel, "FlagBack", {{0.5f, 1}, {240, 72}, {0, -30}, {0.5f, 1}},
                             colour::action, "BACK", &MainManager::closeFlagPanel));
    panel.setActive(false);
    b.m.flagPanel = panel;
}

} // namespace game::menu
