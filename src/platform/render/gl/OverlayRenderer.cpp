/*
 * Turns a 2D draw list into triangles and draws them over the target, once init() has succeeded.
 * draw() hands each quad or text to emit(), which lays out corners in target pixels through
 * batches_, and submit() uploads and draws what has been gathered. Glyphs and suitable pictures
 * share the atlas texture, so they can fall into the same draw. When the atlas is full, emit()
 * returns false; draw() then submits, clears the atlas and repeats the item with squeeze set,
 * which makes the layout carry on even if something still does not fit.
 */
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
    // Running one past the end closes the last line too: two newlines in a row give an empty line,
    // and an empty text gives one empty line. The views point into s, which must outlive them.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '\n') {
            lines.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

constexpr float tau = 6.28318530718f;

// Where a ray from the square's centre at angle a (0 up, clockwise on screen) leaves it.
Vec2 edgeAt(float a)
{
    // Dividing by the larger component stretches the unit vector d until it meets a side. At an
    // eighth of a turn d is about (0.707, -0.707) and the result (1, 0), the top right corner.
    const Vec2 d(std::sin(a), -std::cos(a));
    return Vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

// The part of the quad's 0..1 square (y down) a fill keeps, as a convex outline; its count.
int fillOutline(const Quad2D& q, Vec2 (&out)[8])
{
    const float amount = std::clamp(q.fillAmount, 0.0f, 1.0f);
    // Horizontal fills grow from the left for origin 0, otherwise from the right; vertical ones
    // from the bottom for origin 0, otherwise from the top. Vertical, origin 0 and amount 0.25
    // give y0 = 0.75, the lowest quarter.
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    if (q.fill == FillMethod::Horizontal) {
        (q.fillOrigin == 0 ? x1 : x0) = q.fillOrigin == 0 ? amount : 1 - amount;
    } else if (q.fill == FillMethod::Vertical) {
        (q.fillOrigin == 0 ? y0 : y1) = q.fillOrigin == 0 ? 1 - amount : amount;
    } else if (q.fill == FillMethod::Radial360 && amount < 1) {
        // A fan from the centre: where the sweep starts, the corners it passes, where it ends.
        const float start = static_cast<float>(q.fillOrigin) * (tau * 0.25f);
        const float end = start + amount * tau;
        // Less than a full turn passes at most four corners, so with centre, start and end there
        // are at most 7 points for the 8 places in out.
        int n = 0;
        out[n++] = Vec2(0.5f);
        out[n++] = edgeAt(start);
        // Corners lie at odd eighths of a turn. Two turns of them are tried, because a sweep from
        // origin 3 can run on past a full turn. Half a turn from origin 0 passes the corners at
        // 1/8 and 3/8, making five points.
        for (int k = 0; k < 8; ++k) {
            const float corner = tau * 0.125f + static_cast<float>(k) * tau * 0.25f;
            if (corner > start && corner < end) {
                out[n++] = edgeAt(corner);
            }
        }
        out[n++] = edgeAt(end);
        return n;
    }
    out[0] = {x0, y0};
    out[1] = {x1, y0};
    out[2] = {x1, y1};
    out[3] = {x0, y1};
    return 4;
}

bool withinUnit(const Vec4& uv)
{
    // Taking all four values together also accepts mirrored rectangles, where the first u or v is
    // the larger.
    return std::min({uv.x, uv.y, uv.z, uv.w}) >= 0 && std::max({uv.x, uv.y, uv.z, uv.w}) <= 1;
}

} // namespace

OverlayRenderer::~OverlayRenderer()
{
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

bool OverlayRenderer::init(std::string& error)
{
    if (!flat_.build("overlay", shaders::overlayVertex, shaders::overlayFragment, error) ||
        !textured_.build("overlay textured", shaders::overlayVertex, shaders::overlayFragment,
                         error, "#define TEXTURED 1\n")) {
        return false;
    }
    atlas_.init();
    // A failure here is only logged: quads still draw, and drawn() skips texts while text_ is not
    // ready.
    if (!text_.init(textError_)) {
        EngineLog::write("[render] " + textError_);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Component counts in the order OverlayBatches::corner() writes them. They add up to its 13
    // floats, with offsets 0, 2, 4, 6, 10 and 12.
    const int sizes[] = {2, 2, 2, 4, 2, 1};
    int offset = 0;
    for (int i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttribPointer(static_cast<GLuint>(i), sizes[i], GL_FLOAT, GL_FALSE,
                              OverlayBatches::floatsPerCorner * sizeof(float),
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
    batches_.clear();
    for (const DrawList2D::Item& item : list.items) {
        if (emit(item, false)) {
            continue;
        }
        // The atlas is full: what is laid out is drawn while its glyphs are still there, and
        // this item starts on a cleared atlas.
        batches_.dropItem();
        submit(drawCalls);
        atlas_.clear();
        // The result can be ignored, since with squeeze set no path returns false.
        emit(item, true);
    }
    submit(drawCalls);
}

void OverlayRenderer::submit(int& drawCalls)
{
    if (batches_.empty()) {
        return;
    }
    batches_.pack(vertices_, ranges_);
    batches_.clear();
    glViewport(0, 0, static_cast<int>(screen_.x), static_cast<int>(screen_.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while alpha itself is added at full weight, so the target's
    // alpha builds up as coverage.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The VAO's attributes already point at buffer_, so only its contents need replacing.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    const ShaderProgram* bound = nullptr;
    for (const OverlayBatches::Range& r : ranges_) {
        ShaderProgram& program = r.kind.textured ? textured_ : flat_;
        if (bound != &program) {
            program.use();
            program.set("uScreen", screen_);
            if (r.kind.textured) {
                program.set("uImage", 0);
            }
            bound = &program;
        }
        if (r.kind.textured) {
            glBindTexture(GL_TEXTURE_2D, r.kind.texture);
        }
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
        ++drawCalls;
    }
    // Depth writes and blending are put back, but depth testing and face culling stay off for
    // whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

bool OverlayRenderer::drawn(const Quad2D& q) const
{
    return q.rect.w > 0 && q.rect.h > 0 && q.color.a > 0 &&
           (q.fill == FillMethod::None || q.fillAmount > 0);
}

bool OverlayRenderer::drawn(const Text2D& t) const
{
    return text_.ready() && !t.text.empty() && t.color.a > 0;
}

bool OverlayRenderer::emit(const DrawList2D::Item& item, bool squeeze)
{
    if (const auto* q = std::get_if<Quad2D>(&item)) {
        // An item with nothing to show counts as done; false would make draw() clear the atlas for
        // it.
        return !drawn(*q) || emitQuad(*q, squeeze);
    }
    const auto& t = std::get<Text2D>(item);
    return !drawn(t) || emitText(t, squeeze);
}

bool OverlayRenderer::source(const Quad2D& q, bool squeeze, OverlayBatches::Kind& kind, Vec4& uv)
{
    uv = q.uv;
    kind = {};
    if (!q.texture) {
        return true;
    }
    kind.textured = true;
    // The atlas has no mip levels: a picture shrunk to less than half keeps its own texture.
    const bool bigEnough = q.rect.w * scale_.x * 2 >= static_cast<float>(q.texture->width()) &&
                           q.rect.h * scale_.y * 2 >= static_cast<float>(q.texture->height());
    // Coordinates outside 0..1 would reach into neighbouring pieces of the atlas, so such quads
    // use the picture's own texture.
    if (withinUnit(q.uv) && bigEnough) {
        Vec4 area;
        const OverlayAtlas::Fit fit = atlas_.picture(q.texture, area);
        if (fit == OverlayAtlas::Fit::Placed) {
            kind.texture = atlas_.texture();
            // Maps the quad's uv into the picture's area: if that spans u 0.25 to 0.5, the quad's
            // u of 0.5 becomes 0.375.
            uv = Vec4(glm::mix(area.x, area.z, q.uv.x), glm::mix(area.y, area.w, q.uv.y),
                      glm::mix(area.x, area.z, q.uv.z), glm::mix(area.y, area.w, q.uv.w));
            return true;
        }
        // With squeeze set, a picture without room falls through to its own texture, as an
        // unsuited one does.
        if (fit == OverlayAtlas::Fit::NoRoom && !squeeze) {
            return false;
        }
    }
    kind.texture = cache_.texture(q.texture);
    return true;
}

bool OverlayRenderer::emitQuad(const Quad2D& q, bool squeeze)
{
    OverlayBatches::Kind kind;
    Vec4 uv;
    if (!source(q, squeeze, kind, uv)) {
        return false;
    }
    Vec2 local[8];
    const int count = fillOutline(q, local);
    outline(q, uv, local, count);
    batches_.endItem(kind);
    return true;
}

void OverlayRenderer::outline(const Quad2D& q, const Vec4& uv, const Vec2* local, int count)
{
    const Vec2 size(q.rect.w * scale_.x, q.rect.h * scale_.y);
    const Vec2 centre = Vec2(q.rect.x * scale_.x, q.rect.y * scale_.y) + size * 0.5f;
    const float turn = glm::radians(q.rotationDegrees);
    const float s = std::sin(turn), c = std::cos(turn);
    // Held to half the shorter side: a 100 x 20 quad asking for radius 30 gets 10.
    const float radius = std::max(0.0f, std::min({q.cornerRadius * std::min(scale_.x, scale_.y),
                                                  size.x * 0.5f, size.y * 0.5f}));
    const auto corner = [&](Vec2 k) {
        const Vec2 d = (k - 0.5f) * size;
        // Turning after scaling, in target pixels, keeps the quad rectangular when the two scales
        // differ. With y down, a positive angle turns clockwise.
        const Vec2 pixel = centre + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
        const Vec2 at(glm::mix(uv.x, uv.z, k.x), glm::mix(uv.y, uv.w, k.y));
        batches_.corner(pixel, at, k, q.color, size, radius);
    };
    // A fan around point 0: four points give triangles 0 1 2 and 0 2 3. In a radial fill point 0
    // is the centre, so sweeps of more than half a turn come out right too.
    for (int i = 1; i + 1 < count; ++i) {
        corner(local[0]);
        corner(local[i]);
        corner(local[i + 1]);
    }
}

bool OverlayRenderer::emitText(const Text2D& t, bool squeeze)
{
    // The smaller scale keeps letters in proportion when the list is stretched unevenly.
    const float scale = std::min(scale_.x, scale_.y);
    const int pixelSize = std::clamp(static_cast<int>(std::lround(t.size * scale)), 4, 256);
    if (t.outline) {
        // The dark outline first, the letters over it.
        const Color dark{0.05f, 0.06f, 0.08f, t.color.a * 0.85f};
        // The outline is a fourteenth of the text size but at least 1: text of 28 pixels gets 2,
        // smaller text 1.
        if (!emitGlyphs(t, pixelSize, std::max(1, pixelSize / 14), dark, squeeze)) {
            return false;
        }
    }
    if (!emitGlyphs(t, pixelSize, 0, t.color, squeeze)) {
        return false;
    }
    // Outline and letters are filed as one item, so no other batch can come between them. The kind
    // matches that of pictures in the atlas, which lets them share a batch.
    batches_.endItem({true, atlas_.texture()});
    return true;
}

bool OverlayRenderer::emitGlyphs(const Text2D& t, int pixelSize, int outline, const Color& color,
                                 bool squeeze)
{
    const std::vector<std::string_view> lines = splitLines(t.text);
    const int skip = text_.lineSkip(pixelSize, t.bold);
    const float rx = t.rect.x * scale_.x, ry = t.rect.y * scale_.y;
    const float rw = t.rect.w * scale_.x, rh = t.rect.h * scale_.y;
    const float blockH = static_cast<float>(skip) * static_cast<float>(lines.size());
    float y = ry;
    if (t.valign == TextVAlign::Middle) {
        // Two lines of 20 in a box 100 high start 30 below its top.
        y = ry + (rh - blockH) * 0.5f;
    } else if (t.valign == TextVAlign::Bottom) {
        y = ry + rh - blockH;
    }
    const float inv = 1.0f / static_cast<float>(atlas_.size());
    for (std::string_view line : lines) {
        const auto w = static_cast<float>(text_.lineWidth(line, pixelSize, t.bold));
        float x = rx;
        if (t.align == TextAlign::Center) {
            x = rx + (rw - w) * 0.5f;
        } else if (t.align == TextAlign::Right) {
            x = rx + rw - w;
        }
        // Whole pixel positions let each glyph texel fall on one target pixel, which keeps linear
        // sampling from blurring the letters.
        x = std::round(x);
        const float top = std::round(y);
        std::uint32_t prev = 0;
        for (std::uint32_t cp : TextAtlas::decodeUtf8(line)) {
            if (prev) {
                x += static_cast<float>(text_.kerning(prev, cp, pixelSize, t.bold));
            }
            prev = cp;
            const GlyphLookup found = text_.glyph(cp, pixelSize, t.bold, outline);
            // Corners laid out before this return stay in the current item until draw() drops
            // them.
            if (found.noRoom && !squeeze) {
                return false;
            }
            const Glyph* g = found.glyph;
            if (!g) {
                continue;
            }
            // A glyph without pixels adds no corners but still moves x on.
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
                batches_.corner({x0, y0}, {u0, v0}, {0, 0}, color, size, 0);
                batches_.corner({x1, y0}, {u1, v0}, {1, 0}, color, size, 0);
                batches_.corner({x1, y1}, {u1, v1}, {1, 1}, color, size, 0);
                batches_.corner({x0, y0}, {u0, v0}, {0, 0}, color, size, 0);
                batches_.corner({x1, y1}, {u1, v1}, {1, 1}, color, size, 0);
                batches_.corner({x0, y1}, {u0, v1}, {0, 1}, color, size, 0);
            }
            x += static_cast<float>(g->advance);
        }
        y += static_cast<float>(skip);
    }
    return true;
}

} // namespace tf
