#pragma once

#include "platform/nav/NavBuildInput.h"

namespace tf {

class Scene;

// The bake input of a scene: the static solid colliders of its active objects (enabled, not
// triggers, moving with no Rigidbody), in world space and named by their object's path. Boxes
// stay solid boxes and meshes stay surfaces; spheres and capsules become their bounding boxes,
// which keeps agents a little wider of them. A degenerate collider is passed on as it is, so
// the bake refuses it by name instead of baking a level with a hole in it.
NavBuildInput gatherStaticColliders(const Scene& scene);

} // namespace tf
