/*
 * Checks how overlay items are gathered into draws. Each table case lists rectangles with a kind;
 * batch() feeds them in as corners, packs them and turns the packed ranges back into a short
 * string such as "f02 t1", which is compared with the expected one. The order inside the string
 * matters, since it is the order of drawing. A second test covers dropping an item and clearing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/gl/OverlayBatches.h"

namespace tf {
namespace {

using Kind = OverlayBatches::Kind;
const Kind flat{false, 0};
// The texture number alone tells text from pictures when the draws are read back, so the two must
// differ.
const Kind text{true, 7};
const Kind picture{true, 9};

struct Item {
    Kind kind;
    float x, y, w, h;
};

struct BatchCase {
    const char* what;
    std::vector<Item> items;
    // Per draw, its kind's letter (f flat, t text, p picture) and its items in drawing order.
    std::string draws;
};

// Each item is one triangle pair tagged by its index in the colour's red channel.
std::string batch(const std::vector<Item>& items)
{
    OverlayBatches b;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        const Color tag{static_cast<float>(i), 0, 0, 1};
        // Two triangles sharing the diagonal from (0, 0) to (1, 1): six corners an item, which the
        // step of 6 below relies on.
        for (Vec2 k : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 0), Vec2(1, 1), Vec2(0, 1)}) {
            b.corner(Vec2(it.x + k.x * it.w, it.y + k.y * it.h), k, k, tag, Vec2(it.w, it.h), 0);
        }
        b.endItem(it.kind);
    }
    std::vector<float> vertices;
    std::vector<OverlayBatches::Range> ranges;
    b.pack(vertices, ranges);
    std::string out;
    for (const auto& r : ranges) {
        out += out.empty() ? "" : " ";
        out += !r.kind.textured ? 'f' : r.kind.texture == text.texture ? 't' : 'p';
        // Ranges count corners, not floats. Red is float 6 of a corner, after three pairs of
        // floats, so item 1 packed second is read at 6 * floatsPerCorner + 6.
        for (int c = r.first; c < r.first + r.count; c += 6) {
            out += std::to_string(
                static_cast<int>(vertices[c * OverlayBatches::floatsPerCorner + 6]));
        }
    }
    return out;
}

TEST(OverlayBatches, ItemsJoinAnEarlierDrawOnlyPastWhatTheyDoNotOverlap)
{
    // In the case of the latest draw, item 2 overlaps text 1 and opens a new draw; text 3 passes
    // it to join t1, and flat 4 meets f2 before f0, giving "f0 t13 f24".
    const BatchCase cases[] = {
        {"buttons apart, each with its label",
         {{flat, 0, 0, 10, 10}, {text, 2, 2, 5, 5}, {flat, 20, 0, 10, 10}, {text, 22, 2, 5, 5}},
         "f02 t13"},
        {"a quad over a label stays over it",
         {{flat, 0, 0, 10, 10}, {text, 2, 2, 5, 5}, {flat, 4, 4, 10, 10}},
         "f0 t1 f2"},
        {"a quad over a quad of its kind joins it in order",
         {{flat, 0, 0, 10, 10}, {text, 20, 0, 5, 5}, {flat, 5, 5, 10, 10}},
         "f02 t1"},
        {"no passing a draw it overlaps, even to reach its kind",
         {{flat, 0, 0, 10, 10},
          {text, 5, 5, 10, 10},
          {picture, 40, 0, 10, 10},
          {flat, 12, 12, 4, 4}},
         "f0 t1 p2 f3"},
        {"the latest draw of its kind is the one joined",
         {{flat, 0, 0, 10, 10},
          {text, 5, 5, 10, 10},
          {flat, 12, 12, 4, 4},
          {text, 30, 0, 5, 5},
          {flat, 40, 0, 5, 5}},
         "f0 t13 f24"},
        {"edges that only touch do not overlap",
         {{flat, 0, 0, 10, 10}, {text, 10, 0, 5, 10}, {flat, 15, 0, 5, 10}},
         "f02 t1"},
        {"nothing", {}, ""},
    };
    for (const BatchCase& c : cases) {
        EXPECT_EQ(batch(c.items), c.draws) << c.what;
    }
}

TEST(OverlayBatches, ADroppedItemLeavesNothingAndClearingKeepsNoDraw)
{
    OverlayBatches b;
    b.corner(Vec2(0), Vec2(0), Vec2(0), Color{1, 1, 1, 1}, Vec2(1), 0);
    b.dropItem();
    // With its corners dropped, ending the item must not leave an empty draw behind.
    b.endItem(flat);
    EXPECT_TRUE(b.empty());
    b.corner(Vec2(0), Vec2(0), Vec2(0), Color{1, 1, 1, 1}, Vec2(1), 0);
    b.endItem(flat);
    EXPECT_FALSE(b.empty());
    b.clear();
    std::vector<float> vertices;
    std::vector<OverlayBatches::Range> ranges;
    b.pack(vertices, ranges);
    EXPECT_TRUE(vertices.empty());
    EXPECT_TRUE(ranges.empty());
}

} // namespace
} // namespace tf
