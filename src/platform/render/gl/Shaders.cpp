/*
 * Holds the GLSL sources for meshes, shadow depth, sky, particles, image passes and the HUD as
 * string constants. They have no #version line, and the mesh and HUD sources switch features by
 * macros, so both must be put in front when a program is built. Stages connect by varying name:
 * skyVertex writes vNdc, which skyFragment ignores but the vignette, smoothing and upscale shaders
 * read, so its full-screen triangle fits them too. Uniforms are likewise found by name, and a name
 * changed on one side only leaves the uniform unset without an error.
 */
#include "platform/render/gl/Shaders.h"

namespace tf::shaders {

// Shared by lit shaders: exponential-squared fog toward uFogColor; density 0 turns it off.
#define TF_FOG_GLSL                                                                                \
    "uniform float uFogDensity;\n"                                                                 \
    "uniform vec3 uFogColor;\n"                                                                    \
    "float fogVisibility(float dist) {\n"                                                          \
    "    float x = uFogDensity * dist;\n"                                                          \
    "    return clamp(exp(-x * x), 0.0, 1.0);\n"                                                   \
    "}\n"

// The per-camera uniforms every mesh variant reads, one buffer (FrameBlock) bound once.
#define TF_FRAME_BLOCK_GLSL                                                                        \
    "layout(std140) uniform Frame {\n"                                                             \
    "    mat4 uViewProj;\n"                                                                        \
    "    mat4 uShadowMatrix;\n"                                                                    \
    "    vec4 uCameraPos;\n"                                                                       \
    "    vec4 uLightDir;\n"                                                                        \
    "    vec4 uLightColor;\n"                                                                      \
    "    vec4 uAmbient;\n"                                                                         \
    "    vec4 uFog;\n"                                                                             \
    "    vec4 uSeeFrom;\n"                                                                         \
    "    vec4 uSeeTo;\n"                                                                           \
    "    vec4 uShadowTexel;\n"                                                                     \
    "    vec4 uShadowArea;\n"                                                                      \
    "    vec4 uPointPos[4];\n"                                                                     \
    "    vec4 uPointColor[4];\n"                                                                   \
    "    ivec4 uPointCount;\n"                                                                     \
    "};\n"

// LIT and SHADOW_TAPS must be defined as numbers, because #if evaluates them. The ambient factor
// runs from 0.55 on a face pointing down through 0.815 on a wall to 1.08 on one pointing up. The
// shadow offset is one texel where the sun hits squarely and three where it only grazes.
// vShadowEdge runs from -1 to 1 across the shadowed area; in a frame without shadows the area's
// radius is 1e-4, so a point 5 units out gets 50000 and the fragment shader fades to full sun.
const char* const meshVertex = TF_FRAME_BLOCK_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec3 vAmbient;
#if LIT && SHADOW_TAPS > 0
out vec3 vShadowPos;
out vec2 vShadowEdge;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    // Sky light from above, a darker bounce from the ground below: it depends on the normal
    // alone, which is the same across a flat face.
    vAmbient = mix(uAmbient.rgb * 0.55, uAmbient.rgb * 1.08, vNormal.y * 0.5 + 0.5);
#if LIT && SHADOW_TAPS > 0
    // Where the point lies on the shadow map, pushed out along the normal by about a texel,
    // more on faces the sun grazes. Linear in the position and fixed across a flat face, so
    // worked out here instead of for every pixel.
    float ndl = max(dot(vNormal, -uLightDir.xyz), 0.0);
    vec3 offsetPos = world.xyz + vNormal * (uShadowTexel.x * (1.0 + 2.0 * (1.0 - ndl)));
    vShadowPos = (uShadowMatrix * vec4(offsetPos, 1.0)).xyz;
    vShadowEdge = (world.xz - uShadowArea.xy) / uShadowArea.z;
#endif
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProj * world;
}
)";

// Sun with filtered shadows, a sky/ground ambient, a highlight for metal, a faint rim and fog.
// TEXTURED, LIT, SEE_THROUGH and POINT_LIGHTS (0 or 1) and SHADOW_TAPS (0, 1, 2 or 4) are
// defined when the program is built: a software rasteriser runs both sides of a branch, so a draw
// runs only what its material uses.
const char* const meshFragment = TF_FRAME_BLOCK_GLSL R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec3 vAmbient;
#if LIT && SHADOW_TAPS > 0
in vec3 vShadowPos;
in vec2 vShadowEdge;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform float uSpecular;
uniform highp sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColor;

float fogVisibility(float dist) {
    float x = uFog.a * dist;
    return clamp(exp(-x * x), 0.0, 1.0);
}

#if POINT_LIGHTS
// Brief lights (muzzle flashes, blasts), in the variant for draws that one of them reaches.
vec3 pointLight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount.x) {
            break;
        }
        vec3 d = uPointPos[i].xyz - vWorldPos;
        float dist = length(d);
        float a = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
        sum += uPointColor[i].rgb * (a * a) * max(dot(n, d / max(dist, 0.001)), 0.0);
    }
    return sum;
}
#endif

float sunVisibility() {
#if SHADOW_TAPS == 0 || !LIT
    return 1.0;
#else
    vec3 p = vShadowPos;
#if SHADOW_TAPS == 1
    float lit = texture(uShadowMap, p);
#elif SHADOW_TAPS == 2
    // Two filtered lookups across a diagonal: an edge about two texels wide.
    vec2 t = vec2(uShadowTexel.y * 1.2);
    float lit = 0.5 * (texture(uShadowMap, vec3(p.xy + vec2(-0.55, -0.3) * t, p.z)) +
                       texture(uShadowMap, vec3(p.xy + vec2(0.55, 0.3) * t, p.z)));
#else
    // Four filtered lookups on a turned square: a soft edge about three texels wide.
    vec2 t = vec2(uShadowTexel.y * 1.2);
    float lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.35) * t, p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(0.35, -0.75) * t, p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.35) * t, p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(-0.35, 0.75) * t, p.z)));
#endif
    // Fade out towards the edge of the covered area instead of ending on a line; beyond
    // the box's depth (p.z past 1) there is nothing to shade.
    float edge = smoothstep(0.8, 0.97, max(abs(vShadowEdge.x), abs(vShadowEdge.y)));
    return mix(lit, 1.0, max(edge, step(1.0, p.z)));
#endif
}

// A wall the chase camera could not get in front of opens round the line to its tank in an
// ordered dither, densest on the line, so the tank shows and the wall stays in the opaque pass.
void openAlongSightLine() {
    vec3 line = uSeeTo.xyz - uSeeFrom.xyz;
    vec3 rel = vWorldPos - uSeeFrom.xyz;
    float t = clamp(dot(rel, line) / max(dot(line, line), 1e-4), 0.0, 1.0);
    float open = 1.0 - smoothstep(uSeeFrom.w * 0.5, uSeeFrom.w, length(rel - line * t));
    ivec2 q = ivec2(gl_FragCoord.xy) & 1;
    float rank = (float(2 * (q.x ^ q.y) + q.y) + 0.5) * 0.25;
    if (rank < open * 0.8) {
        discard;
    }
}

void main() {
#if SEE_THROUGH
    openAlongSightLine();
#endif
    vec4 base = uColor;
#if TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 rgb = base.rgb;
    vec3 toCamera = uCameraPos.xyz - vWorldPos;
    float dist = length(toCamera);
#if LIT
    vec3 n = normalize(vNormal);
    vec3 l = -uLightDir.xyz;
    vec3 v = toCamera / max(dist, 1e-4);
    float ndl = max(dot(n, l), 0.0);
    float sun = ndl * sunVisibility();
    vec3 h = normalize(l + v);
    // Powers by multiplying: pow() is an exp2 and a log2 per pixel on a software rasteriser.
    float s2 = max(dot(n, h), 0.0);
    s2 *= s2;
    float s16 = s2 * s2;
    s16 *= s16;
    s16 *= s16;
    float spec = s16 * s16 * s16 * uSpecular * 1.6 * sun; // the 48th power
    // A faint rim keeps silhouettes readable against the sky.
    float edgeOn = 1.0 - max(dot(n, v), 0.0);
    float rim = edgeOn * edgeOn * edgeOn * 0.15;
    vec3 light = vAmbient + uLightColor.rgb * sun;
#if POINT_LIGHTS
    light += pointLight(n);
#endif
    rgb = base.rgb * light + uLightColor.rgb * spec + uAmbient.rgb * rim;
#endif
    rgb += uEmission;
    rgb = mix(uFog.rgb, rgb, fogVisibility(dist));
    fragColor = vec4(rgb, base.a);
}
)";

// Needs only the position, read from location 0 as in meshVertex, so a vertex array laid out for
// meshes fits here as well. The brackets make this two matrix-by-vector products; without them
// GLSL would multiply from the left and form a full matrix product for every vertex.
const char* const shadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// Empty on purpose: the rasteriser writes depth by itself and there is no colour to output. The
// stage must still exist, because OpenGL ES does not link a program without a fragment shader.
const char* const shadowFragment = R"(
void main() {
}
)";

// A full-screen triangle at the far plane. The view ray is linear in screen position for both
// projections, so it is interpolated from the corners instead of unprojected per pixel.
const char* const skyVertex = R"(
uniform vec3 uRayX;
uniform vec3 uRayY;
uniform vec3 uRayZ;
out vec2 vNdc;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    vRay = uRayX * p.x + uRayY * p.y + uRayZ;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray is normalised here because interpolation between the corners does not keep its length.
// The exponent of 0.55 lifts the top colour down towards the horizon: at a height of 0.25 the mix
// is already 47 percent of the way to uTop. Below the horizon the colour settles at 0.9 of
// uHorizon, reached at a height of -0.25. Haze is strongest at and below the horizon and falls off
// fast; halfway up only 1/64 of uFogAmount is left.
const char* const skyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform float uFogAmount;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 c = mix(uHorizon, uTop, pow(up, 0.55));
    c = mix(c, uHorizon * 0.9, clamp(-dir.y * 4.0, 0.0, 1.0));
    float low = (1.0 - up) * (1.0 - up);
    float haze = low * low * low * uFogAmount; // the sixth power, without pow()
    fragColor = vec4(mix(c, uFogColor, haze), 1.0);
}
)";

// Turns each quad to face the camera by spreading its corners along the camera's right and up
// vectors. The corners must run from -0.5 to 0.5, since adding 0.5 makes them the texture
// coordinates; a size of 2 thus gives a quad 2 units wide. The rotation is in radians and is
// applied to the corner but not to vUv, so the image turns with the quad. Only the centre passes
// through uModel: a scale in it moves particles apart without enlarging them.
const char* const particleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCenter;
layout(location = 2) in vec2 aSizeRotation;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    float s = sin(aSizeRotation.y);
    float c = cos(aSizeRotation.y);
    vec2 r = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c);
    vec3 center = (uModel * vec4(aCenter, 1.0)).xyz;
    vec3 world = center + (uCameraRight * r.x + uCameraUp * r.y) * aSizeRotation.x;
    vUv = aCorner + 0.5;
    vColor = aColor;
    vWorldPos = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Takes fog from uniforms of its own, not from the Frame block the mesh shaders use. Ordinary
// particles blend towards the fog colour. Additive ones fade their alpha instead, since mixing in
// fog colour would add that light to the picture and make distant particles glow; this relies on a
// blend that weights the source by its alpha. With a density of 0.01 at a distance of 100, x is 1
// and about 37 percent of the particle remains.
const char* const particleFragment = TF_FOG_GLSL R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorldPos;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform float uAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (uFogDensity > 0.0) {
        float f = fogVisibility(length(uCameraPos - vWorldPos));
        if (uAdditive > 0.5) {
            c.a *= f;
        } else {
            c.rgb = mix(uFogColor, c.rgb, f);
        }
    }
    fragColor = c;
}
)";

// The colour split grows with the cube of the distance from the centre: none in the middle, and
// 0.01 of the view's width times uAberration at the side edge. Red is read nearer the centre and
// blue farther out. A roundness of 0 lets the darkening follow the view's shape, with r = 1 in the
// corners, and 1 makes it circular on screen. For example, smoothness 0.5 gives inner = 0.4, so r
// = 0.7 gives t = 0.5, and an intensity of 0.4 leaves shade at 0.8. Clamping smoothness keeps
// inner below 0.8, so the division never meets zero.
const char* const vignetteFragment = R"(
in vec2 vNdc;
uniform sampler2D uScene;
uniform vec4 uUvRect; // the viewport's part of the scene image: offset, scale
uniform float uIntensity;
uniform float uSmoothness;
uniform float uRoundness;
uniform float uAberration;
uniform float uAspect;
uniform vec3 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 local = vNdc * 0.5 + 0.5;
    vec2 uv = uUvRect.xy + local * uUvRect.zw;
    vec2 d = vNdc;
    vec2 split = d * dot(d, d) * uAberration * 0.01 * uUvRect.zw;
    vec3 scene = vec3(texture(uScene, uv - split).r, texture(uScene, uv).g,
                      texture(uScene, uv + split).b);
    d.x *= 1.0 + (uAspect - 1.0) * clamp(uRoundness, 0.0, 1.0);
    float r = length(d) * 0.7071;
    float inner = (1.0 - clamp(uSmoothness, 0.01, 1.0)) * 0.8;
    float t = clamp((r - inner) / (1.0 - inner), 0.0, 1.0);
    float shade = 1.0 - clamp(uIntensity, 0.0, 1.0) * t * t * (3.0 - 2.0 * t);
    fragColor = vec4(mix(uColor, scene, shade), 1.0);
}
)";

// Edge smoothing over the finished view. Four reads half a pixel off on the diagonals (each
// the mean of four pixels) give the brightness gradient; the edge runs across it. Two pairs of
// reads along the edge, near and far, are blended; the wider blend is kept unless it strays
// outside the brightness found around the pixel (a corner or a thin line it would wash out).
const char* const smoothFragment = R"(
in vec2 vNdc;
uniform sampler2D uScene;
uniform vec2 uTexel;
layout(location = 0) out vec4 fragColor;
float luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec2 h = uTexel * 0.5;
    float nw = luma(texture(uScene, uv + vec2(-h.x, h.y)).rgb);
    float ne = luma(texture(uScene, uv + vec2(h.x, h.y)).rgb);
    float sw = luma(texture(uScene, uv + vec2(-h.x, -h.y)).rgb);
    float se = luma(texture(uScene, uv + vec2(h.x, -h.y)).rgb);
    vec3 centre = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb; // the pixel itself
    float m = luma(centre);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    // Perpendicular to the gradient (east minus west, north minus south).
    vec2 along = vec2((sw + se) - (nw + ne), (ne + se) - (nw + sw));
    float damp = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(along.x), abs(along.y)) + damp);
    vec2 d = clamp(along * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (texture(uScene, uv - d * (1.0 / 6.0)).rgb +
                       texture(uScene, uv + d * (1.0 / 6.0)).rgb);
    vec3 wide = 0.5 * near + 0.25 * (texture(uScene, uv - d * 0.5).rgb +
                                     texture(uScene, uv + d * 0.5).rgb);
    float w = luma(wide);
    fragColor = vec4((w < lo || w > hi) ? near : wide, 1.0);
}
)";

// The 3D view drawn below the window's size, stretched over it with linear filtering.
const char* const upscaleFragment = R"(
in vec2 vNdc;
uniform sampler2D uScene;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, vNdc * 0.5 + 0.5).rgb, 1.0);
}
)";

// A kept image copied texel for texel into a viewport, shifted by whole pixels.
const char* const imageCopyFragment = R"(
uniform sampler2D uImage;
uniform vec2 uShift;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(texelFetch(uImage, ivec2(gl_FragCoord.xy + uShift), 0).rgb, 1.0);
}
)";

// The HUD in one vertex stream: each corner carries its pixel, texture coordinate, place in
// its rectangle (0..1, y down), colour, rectangle size and corner radius.
const char* const overlayVertex = R"(
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aSize;
layout(location = 5) in float aRadius;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
flat out vec2 vSize;
flat out float vRadius;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vSize = aSize;
    vRadius = aRadius;
    gl_Position = vec4(aPixel.x / uScreen.x * 2.0 - 1.0, 1.0 - aPixel.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Built twice: flat (no texture read at all, since a software rasteriser runs both sides of a
// branch) and TEXTURED. Fills are cut as geometry; vLocal is 0..1 across the whole rect, y down.
const char* const overlayFragment = R"(
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
flat in vec2 vSize;
flat in float vRadius;
#ifdef TEXTURED
uniform sampler2D uImage;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uImage, vUv);
#endif
    if (vRadius > 0.0) {
        vec2 p = (vLocal - 0.5) * vSize;
        vec2 q = abs(p) - (vSize * 0.5 - vRadius);
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        c.a *= clamp(0.5 - dist, 0.0, 1.0);
    }
    fragColor = c;
}
)";

} // namespace tf::shaders
