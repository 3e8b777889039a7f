#include "platform/render/gl/OverlayRenderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "platform/core/EngineLog.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/Shaders.h"

namespace tf {

namespace {

std::vector<std::string_view> splitLines(std::string_view s)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '\n') {
            lines.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

// Floats per corner: pixel 2, uv 2, local 2, colour 4, size 2, style 4, radius 1.
constexpr int kFloatsPerCorner = 17;
constexpr float kFlat = 0, kTextured = 1, kGlyph = 2;

} // namespace

OverlayRenderer::~OverlayRenderer()
{
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

bool OverlayRenderer::init(std::string& error)
{
    if (!program_.build("overlay", shaders::overlayVertex, shaders::overlayFragment, error)) {
        return false;
    }
    if (!atlas_.init(textError_)) {
        EngineLog::write("[render] " + textError_);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const int sizes[] = {2, 2, 2, 4, 2, 4, 1};
    int offset = 0;
    for (int i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttribPointer(static_cast<GLuint>(i), sizes[i], GL_FLOAT, GL_FALSE,
                              kFloatsPerCorner * sizeof(float),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += sizes[i];
    }
    glBindVertexArray(0);
    return true;
}

void OverlayRenderer::draw(const DrawList2D& list, int width, int height, int& drawCalls)
{
    if (list.items.empty()) {
        return;
    }
    screen_ = Vec2(static_cast<float>(width), static_cast<float>(height));
    // Items are laid out in the list's pixels; stretch them to the target.
    scale_ = Vec2(list.screenWidth > 0 ? screen_.x / static_cast<float>(list.screenWidth) : 1.0f,
                  list.screenHeight > 0 ? screen_.y / static_cast<float>(list.screenHeight) : 1.0f);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("uScreen", screen_);
    program_.set("uTexture", 0);
    program_.set("uAtlas", 1);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    vertices_.clear();
    runTexture_.reset();
    runTextured_ = false;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const int resetsBefore = atlas_.resets();
        if (!emit(list.items[i])) {
            // Another texture: the run so far is drawn and this item starts the next.
            flush(drawCalls);
            runStart = i;
            emit(list.items[i]);
        }
        if (atlas_.resets() != resetsBefore) {
            // The atlas started over: the run's glyphs are laid out again on the fresh atlas.
            vertices_.clear();
            for (std::size_t j = runStart; j <= i; ++j) {
                emit(list.items[j]);
            }
        }
    }
    flush(drawCalls);
    runTexture_.reset();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void OverlayRenderer::flush(int& drawCalls)
{
    if (!vertices_.empty()) {
        // Bound now: laying glyphs out binds the atlas wherever it renders a new one.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, atlas_.texture());
        glActiveTexture(GL_TEXTURE0);
        if (runTextured_) {
            cache_.texture(runTexture_);
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                     vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerCorner));
        ++drawCalls;
    }
    vertices_.clear();
    runTexture_.reset();
    runTextured_ = false;
}

bool OverlayRenderer::drawn(const Quad2D& q) const
{
    return q.rect.w > 0 && q.rect.h > 0 && q.color.a > 0 &&
           (q.fill == FillMethod::None || q.fillAmount > 0);
}

bool OverlayRenderer::drawn(const Text2D& t) const
{
    return atlas_.ready() && !t.text.empty() && t.color.a > 0;
}

bool OverlayRenderer::emit(const DrawList2D::Item& item)
{
    if (const auto* q = std::get_if<Quad2D>(&item)) {
        if (!drawn(*q)) {
            return true;
        }
        if (q->texture) {
            if (runTextured_ && runTexture_ != q->texture) {
                return false;
            }
            runTexture_ = q->texture;
            runTextured_ = true;
        }
        emitQuad(*q);
    } else if (const auto* t = std::get_if<Text2D>(&item)) {
        if (drawn(*t)) {
            emitText(*t);
        }
    }
    return true;
}

void OverlayRenderer::corner(Vec2 pixel, Vec2 uv, Vec2 local, const Color& color, Vec2 size,
                             const Vec4& style, float radius)
{
    vertices_.insert(vertices_.end(),
                     {pixel.x, pixel.y, uv.x, uv.y, local.x, local.y, color.r, color.g, color.b,
                      color.a, size.x, size.y, style.x, style.y, style.z, style.w, radius});
}

void OverlayRenderer::emitQuad(const Quad2D& q)
{
    const Vec2 size(q.rect.w * scale_.x, q.rect.h * scale_.y);
    const Vec2 centre = Vec2(q.rect.x * scale_.x, q.rect.y * scale_.y) + size * 0.5f;
    const float turn = glm::radians(q.rotationDegrees);
    const float s = std::sin(turn), c = std::cos(turn);
    const float radius = std::max(0.0f, std::min({q.cornerRadius * std::min(scale_.x, scale_.y),
                                                  size.x * 0.5f, size.y * 0.5f}));
    const Vec4 style(q.texture ? kTextured : kFlat, static_cast<float>(q.fill),
                     std::clamp(q.fillAmount, 0.0f, 1.0f), static_cast<float>(q.fillOrigin));
    static constexpr Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (const Vec2& k : corners) {
        const Vec2 local = (k - 0.5f) * size;
        const Vec2 pixel = centre + Vec2(local.x * c - local.y * s, local.x * s + local.y * c);
        const Vec2 uv(q.uv.x + (q.uv.z - q.uv.x) * k.x, q.uv.y + (q.uv.w - q.uv.y) * k.y);
        corner(pixel, uv, k, q.color, size, style, radius);
    }
}

void OverlayRenderer::emitText(const Text2D& t)
{
    const float scale = std::min(scale_.x, scale_.y);
    const int pixelSize = std::clamp(static_cast<int>(std::lround(t.size * scale)), 4, 256);
    if (t.outline) {
        // The dark outline first, the letters over it.
        const Color dark{0.05f, 0.06f, 0.08f, t.color.a * 0.85f};
        emitGlyphs(t, pixelSize, std::max(1, pixelSize / 14), dark);
    }
    emitGlyphs(t, pixelSize, 0, t.color);
}

void OverlayRenderer::emitGlyphs(const Text2D& t, int pixelSize, int outline, const Color& color)
{
    const std::vector<std::string_view> lines = splitLines(t.text);
    const int skip = atlas_.lineSkip(pixelSize, t.bold);
    const float rx = t.rect.x * scale_.x, ry = t.rect.y * scale_.y;
    const float rw = t.rect.w * scale_.x, rh = t.rect.h * scale_.y;
    const float blockH = static_cast<float>(skip) * static_cast<float>(lines.size());
    float y = ry;
    if (t.valign == TextVAlign::Middle) {
        y = ry + (rh - blockH) * 0.5f;
    } else if (t.valign == TextVAlign::Bottom) {
        y = ry + rh - blockH;
    }
    const float inv = 1.0f / static_cast<float>(atlas_.size());
    const Vec4 style(kGlyph, 0, 1, 0);
    for (std::string_view line : lines) {
        const auto w = static_cast<float>(atlas_.lineWidth(line, pixelSize, t.bold));
        float x = rx;
        if (t.align == TextAlign::Center) {
            x = rx + (rw - w) * 0.5f;
        } else if (t.align == TextAlign::Right) {
            x = rx + rw - w;
        }
        x = std::round(x);
        const float top = std::round(y);
        std::uint32_t prev = 0;
        for (std::uint32_t cp : TextAtlas::decodeUtf8(line)) {
            if (prev) {
                x += static_cast<float>(atlas_.kerning(prev, cp, pixelSize, t.bold));
            }
            prev = cp;
            const Glyph* g = atlas_.glyph(cp, pixelSize, t.bold, outline);
            if (!g) {
                continue;
            }
            if (g->w > 0 && g->h > 0) {
                const float x0 = x + static_cast<float>(g->offsetX);
                const float y0 = top + static_cast<float>(g->offsetY);
                const float x1 = x0 + static_cast<float>(g->w);
                const float y1 = y0 + static_cast<float>(g->h);
                const float u0 = static_cast<float>(g->x) * inv;
                const float v0 = static_cast<float>(g->y) * inv;
                const float u1 = static_cast<float>(g->x + g->w) * inv;
                const float v1 = static_cast<float>(g->y + g->h) * inv;
                const Vec2 size(x1 - x0, y1 - y0);
                corner({x0, y0}, {u0, v0}, {0, 0}, color, size, style, 0);
                corner({x1, y0}, {u1, v0}, {1, 0}, color, size, style, 0);
                corner({x1, y1}, {u1, v1}, {1, 1}, color, size, style, 0);
                corner({x0, y0}, {u0, v0}, {0, 0}, color, size, style, 0);
                corner({x1, y1}, {u1, v1}, {1, 1}, color, size, style, 0);
                corner({x0, y1}, {u0, v1}, {0, 1}, color, size, style, 0);
            }
            x += static_cast<float>(g->advance);
        }
        y += static_cast<float>(skip);
    }
}

} // namespace tf
