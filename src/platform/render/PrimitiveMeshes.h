#pragma once

#include "platform/render/Mesh.h"

namespace tf {

// Built-in shapes, all centred on the origin with unit-ish extents:
// Box and BevelBox 1 x 1 x 1; Cylinder and Capsule 1 across, 2 tall along Y; Cone 1 across
// and 1 tall along Y, apex up; Sphere 1 across; Plane 10 x 10 in XZ facing +Y.
enum class PrimitiveType { Box, BevelBox, Cylinder, Cone, Sphere, Plane, Capsule };

// The shared mesh of a primitive, generated on first use and cached for the program's life.
MeshPtr primitiveMesh(PrimitiveType type);

// Generators, for shapes with other proportions (cached meshes use the defaults).
std::shared_ptr<Mesh> makeBox(float bevel = 0);
std::shared_ptr<Mesh> makeCylinder(int segments = 20);
std::shared_ptr<Mesh> makeCone(int segments = 20);
std::shared_ptr<Mesh> makeSphere(int segments = 24, int rings = 14);
std::shared_ptr<Mesh> makePlane(int divisions = 10);
std::shared_ptr<Mesh> makeCapsule(int segments = 20, int capRings = 6);

} // namespace tf
