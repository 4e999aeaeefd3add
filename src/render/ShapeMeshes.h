#pragma once
// ShapeMeshes: the vertex data of the unit solids the scene renderer draws, built once on
// the CPU. Every vertex has a position, an outward normal and a stretch sign: capsules are
// spheres whose upper half moves up and lower half down by a per-draw amount, so one mesh
// serves every capsule length. Triangles wind so that (b - a) x (c - a) points outwards.
//
//   MeshVertex      position, normal, stretch sign (+1 upper half, -1 lower half, 0 none)
//   MeshData        a triangle list
//   Build*          box (side 1), sphere (diameter 1), cylinder (diameter 1, height 1),
//                   capsule (diameter 1 before stretching), disc (radius 0.5, facing up)

#include <vector>

#include "platform/core/Math.h"

namespace quill::render {

struct MeshVertex {
    float position[3];
    float normal[3];
    float stretch;
};

struct MeshData {
    std::vector<MeshVertex> vertices;               // three per triangle
};

MeshData BuildBox();
MeshData BuildSphere(int rings = 12, int segments = 18);
MeshData BuildCylinder(int segments = 18);
MeshData BuildCapsule(int rings = 12, int segments = 18);
MeshData BuildDisc(int segments = 24);

}  // namespace quill::render
