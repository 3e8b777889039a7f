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

} // namespace

OverlayRenderer::~OverlayRenderer()
{
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteVertexArrays(1, &textVao_);
    glDeleteBuffers(1, &textBuffer_);
}

bool OverlayRenderer::init(std::string& error)
{
    if (!quad_.build("overlay", shaders::overlayVertex, shaders::overlayFragment, error) ||
        !text_.build("text", shaders::textVertex, shaders::textFragment, error)) {
        return false;
    }
    if (!atlas_.init(textError_)) {
        EngineLog::write("[render] " + textError_);
    }
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadBuffer_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenVertexArrays(1, &textVao_);
    glGenBuffers(1, &textBuffer_);
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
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
    for (const auto& item : list.items) {
        if (const auto* q = std::get_if<Quad2D>(&item)) {
            drawQuad(*q, drawCalls);
        } else if (const auto* t = std::get_if<Text2D>(&item)) {
            drawText(*t, std::min(scale_.x, scale_.y), drawCalls);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void OverlayRenderer::drawQuad(const Quad2D& q, int& drawCalls)
{
    if (q.rect.w <= 0 || q.rect.h <= 0 || q.color.a <= 0) {
        return;
    }
    if (q.fill != FillMethod::None && q.fillAmount <= 0) {
        return;
    }
    const Vec4 rect(q.rect.x * scale_.x, q.rect.y * scale_.y, q.rect.w * scale_.x,
                    q.rect.h * scale_.y);
    quad_.use();
    quad_.set("uRect", rect);
    quad_.set("uScreen", screen_);
    quad_.set("uRotation", glm::radians(q.rotationDegrees));
    quad_.set("uUvRect", q.uv);
    quad_.set("uColor", q.color);
    quad_.set("uFill", static_cast<int>(q.fill));
    quad_.set("uFillAmount", std::clamp(q.fillAmount, 0.0f, 1.0f));
    quad_.set("uFillOrigin", q.fillOrigin);
    const float radius = std::min(
        {q.cornerRadius * std::min(scale_.x, scale_.y), rect.z * 0.5f, rect.w * 0.5f});
    quad_.set("uRadius", std::max(0.0f, radius));
    quad_.set("uSize", Vec2(rect.z, rect.w));
    quad_.set("uHasTexture", q.texture ? 1.0f : 0.0f);
    quad_.set("uTexture", 0);
    if (q.texture) {
        glActiveTexture(GL_TEXTURE0);
        cache_.texture(q.texture);
    }
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++drawCalls;
}

void OverlayRenderer::emitText(const Text2D& t, int pixelSize, int outline)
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
                textVertices_.insert(textVertices_.end(),
                                     {x0, y0, u0, v0, x1, y0, u1, v0, x1, y1, u1, v1,
                                      x0, y0, u0, v0, x1, y1, u1, v1, x0, y1, u0, v1});
            }
            x += static_cast<float>(g->advance);
        }
        y += static_cast<float>(skip);
    }
}

void OverlayRenderer::drawText(const Text2D& t, float scale, int& drawCalls)
{
    if (!atlas_.ready() || t.text.empty() || t.color.a <= 0) {
        return;
    }
    const int pixelSize = std::clamp(static_cast<int>(std::lround(t.size * scale)), 4, 256);
    const int outline = t.outline ? std::max(1, pixelSize / 14) : 0;
    text_.use();
    text_.set("uScreen", screen_);
    text_.set("uAtlas", 0);
    glBindVertexArray(textVao_);
    for (int pass = t.outline ? 0 : 1; pass < 2; ++pass) {
        textVertices_.clear();
        const int resetsBefore = atlas_.resets();
        emitText(t, pixelSize, pass == 0 ? outline : 0);
        if (atlas_.resets() != resetsBefore) {
            // The atlas started over while laying out: lay out again on the fresh atlas.
            textVertices_.clear();
            emitText(t, pixelSize, pass == 0 ? outline : 0);
        }
        if (textVertices_.empty()) {
            continue;
        }
        const Color c = pass == 0 ? Color{0.05f, 0.06f, 0.08f, t.color.a * 0.85f} : t.color;
        text_.set("uColor", c);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas_.texture());
        glBindBuffer(GL_ARRAY_BUFFER, textBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textVertices_.size() * sizeof(float)),
                     textVertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(textVertices_.size() / 4));
        ++drawCalls;
    }
}

} // namespace tf
