#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace tf {

// The overlay's triangles grouped into as few draws as blending allows. Each item is laid out
// on its own, then joins the latest earlier draw of its kind (program and texture) when
// nothing filed after that draw overlaps it: only overlapping pixels depend on the order.
// Everything ends up in one vertex array, each draw a range of it.
class OverlayBatches {
public:
    // Floats per corner: pixel 2, uv 2, local 2, colour 4, size 2, radius 1.
    static constexpr int floatsPerCorner = 13;

    struct Kind {
        bool textured = false;
        unsigned texture = 0;
        bool operator==(const Kind&) const = default;
    };
    struct Range {
        Kind kind;
        int first = 0; // corners
        int count = 0;
    };

    void clear();
    bool empty() const { return batches_.empty(); }
    // Adds a corner to the item being laid out.
    void corner(Vec2 pixel, Vec2 uv, Vec2 local, const Color& color, Vec2 size, float radius);
    // Files the item laid out so far as one of this kind.
    void endItem(const Kind& kind);
    // Forgets the item being laid out.
    void dropItem();

    // The vertices of every draw, back to back, and where each draw's are.
    void pack(std::vector<float>& vertices, std::vector<Range>& ranges) const;

private:
    struct Batch {
        Kind kind;
        std::vector<float> vertices;
        Vec4 bounds; // x0, y0, x1, y1 of everything in it
    };
    static bool overlap(const Vec4& a, const Vec4& b);
    Batch& batchFor(const Kind& kind);

    std::vector<Batch> batches_;
    std::size_t used_ = 0; // batches_ in use; the rest keep their storage for the next frame
    std::vector<float> item_;
    Vec4 itemBounds_{0};
};

} // namespace tf
