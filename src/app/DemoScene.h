#pragma once

namespace tf {

class Scene;

// Scene 0 until the game's own scenes exist: lit ground, boxes, a turning cylinder, falling
// snow and a UI panel (a button that changes a text, a music volume slider, a half-filled
// radial image).
void buildDemoScene(Scene& scene);

} // namespace tf
