/*
 * Collects overlay corners into batches that can each be drawn at once. corner() builds up the
 * current item and its bounds, endItem() files it in a batch or dropItem() discards it, and pack()
 * joins the batches in drawing order. clear() only sets used_ back, so batches and their storage
 * are reused.
 */
#include "platform/render/gl/OverlayBatches.h"

#include <algorithm>

namespace tf {

void OverlayBatches::clear()
{
    for (std::size_t i = 0; i < used_; ++i) {
        batches_[i].vertices.clear();
    }
    used_ = 0;
    item_.clear();
}

void OverlayBatches::corner(Vec2 pixel, Vec2 uv, Vec2 local, const Color& color, Vec2 size,
                            float radius)
{
    // The first corner starts the box afresh, so the previous item's bounds do not linger.
    if (item_.empty()) {
        itemBounds_ = Vec4(pixel.x, pixel.y, pixel.x, pixel.y);
    }
    itemBounds_ = Vec4(std::min(itemBounds_.x, pixel.x), std::min(itemBounds_.y, pixel.y),
                       std::max(itemBounds_.z, pixel.x), std::max(itemBounds_.w, pixel.y));
    item_.insert(item_.end(), {pixel.x, pixel.y, uv.x, uv.y, local.x, local.y, color.r, color.g,
                               color.b, color.a, size.x, size.y, radius});
}

bool OverlayBatches::overlap(const Vec4& a, const Vec4& b)
{
    // Touching edges share no pixel centre.
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

OverlayBatches::Batch& OverlayBatches::batchFor(const Kind& kind)
{
    // Searches from newest to oldest. With batches A then B, a new item of kind A joins A if it
    // misses B's bounds; if it overlaps them it must be drawn after B and gets a new batch.
    for (std::size_t i = used_; i-- > 0;) {
        Batch& b = batches_[i];
        if (b.kind == kind) {
            return b;
        }
        if (overlap(b.bounds, itemBounds_)) {
            break;
        }
    }
    if (used_ == batches_.size()) {
        batches_.emplace_back();
    }
    Batch& b = batches_[used_++];
    b.kind = kind;
    b.vertices.clear();
    b.bounds = itemBounds_;
    return b;
}

void OverlayBatches::endItem(const Kind& kind)
{
    if (item_.empty()) {
        return;
    }
    Batch& b = batchFor(kind);
    b.vertices.insert(b.vertices.end(), item_.begin(), item_.end());
    b.bounds = Vec4(std::min(b.bounds.x, itemBounds_.x), std::min(b.bounds.y, itemBounds_.y),
                    std::max(b.bounds.z, itemBounds_.z), std::max(b.bounds.w, itemBounds_.w));
    item_.clear();
}

void OverlayBatches::dropItem()
{
    item_.clear();
}

void OverlayBatches::pack(std::vector<float>& vertices, std::vector<Range>& ranges) const
{
    vertices.clear();
    ranges.clear();
    for (std::size_t i = 0; i < used_; ++i) {
        const Batch& b = batches_[i];
        // Counted in corners, not floats: 78 floats already packed give first = 6.
        const int first = static_cast<int>(vertices.size()) / floatsPerCorner;
        vertices.insert(vertices.end(), b.vertices.begin(), b.vertices.end());
        ranges.push_back({b.kind, first, static_cast<int>(b.vertices.size()) / floatsPerCorner});
    }
}

} // namespace tf
