/*
 * Generates the vertices of five solids as plain triangle lists centred on the origin, with no
 * index buffer and no GL calls. Sphere and capsule share one ring-and-segment builder and differ
 * in the stretch sign and the doubled equator; the other solids lay out their own corners. No
 * state is kept between calls. Round shapes raise too small counts to a minimum instead of
 * failing.
 */
#include "render/ShapeMeshes.h"

#include <cmath>

namespace quill::render {

namespace {

MeshVertex Vertex(Vector3 p, Vector3 n, float stretch = 0.0f) {
    return {{p.x, p.y, p.z}, {n.x, n.y, n.z}, stretch};
}

void Triangle(MeshData& mesh, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    mesh.vertices.push_back(a);
    mesh.vertices.push_back(b);
    mesh.vertices.push_back(c);
}

// A point of a sphere of diameter 1 at polar angle theta (0 at the top) and azimuth phi.
Vector3 SpherePoint(float theta, float phi) {
    return {0.5f * std::sin(theta) * std::cos(phi), 0.5f * std::cos(theta), 0.5f * std::sin(theta) * std::sin(phi)};
}

// A sphere of rings x segments quads; with `split` the equator ring is doubled so that the
// upper half can be stretched up and the lower half down (a capsule).
MeshData BuildRoundBody(int rings, int segments, bool split) {
    // An odd count goes up by one, so 5 becomes 6, and anything below 4 becomes 4. With an odd
    // count no ring would lie on the equator at i == rings / 2, and the split would be off centre.
    rings = std::max(rings + (rings % 2), 4);  // even: the equator is a ring
    segments = std::max(segments, 6);
    struct Ring {
        float theta;
        float stretch;
    };
    std::vector<Ring> ringList;
    for (int i = 0; i <= rings; ++i) {
        const float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        if (!split) {
            ringList.push_back({theta, 0.0f});
            continue;
        }
        if (i == rings / 2) {
            // The list runs from top to bottom, so the +1 copy must come first. Both copies
            // coincide until the stretch parts them; the band between them then becomes the
            // capsule's straight wall, its normals already horizontal.
            ringList.push_back({theta, 1.0f});
            ringList.push_back({theta, -1.0f});
        } else {
            ringList.push_back({theta, i < rings / 2 ? 1.0f : -1.0f});
        }
    }
    MeshData mesh;
    for (size_t i = 0; i + 1 < ringList.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            const float phi0 = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            const float phi1 = 2.0f * Mathf::PI * static_cast<float>(j + 1) / static_cast<float>(segments);
            const Ring& r0 = ringList[i];
            const Ring& r1 = ringList[i + 1];
            const auto at = [](const Ring& r, float phi) {
                const Vector3 p = SpherePoint(r.theta, phi);
                // The point lies 0.5 from the centre, so doubling it gives a unit normal.
                return Vertex(p, p * 2.0f, r.stretch);
            };
            const MeshVertex a = at(r0, phi0), b = at(r0, phi1), c = at(r1, phi1), d = at(r1, phi0);
            // At a pole one ring shrinks to a point, so one triangle of each quad has no area. The
            // tolerance below covers theta not rounding to exactly PI. A sphere of 12 rings and 18
            // segments keeps 12 * 18 * 2 - 2 * 18 = 396 triangles.
            if (r0.theta > 0.0f) Triangle(mesh, a, b, c);               // none at the top pole
            if (r1.theta < Mathf::PI - 1e-4f) Triangle(mesh, a, c, d);  // none at the bottom pole
        }
    }
    return mesh;
}

}  // namespace

MeshData BuildBox() {
    MeshData mesh;
    struct Face {
        Vector3 n, u, v;  // u x v = n
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        const Vector3 c = f.n * 0.5f;
        // The corners go round from -u -v, so (p1 - p0) x (p2 - p0) equals u x v, the outward
        // normal. For the +x face p0 is (0.5, -0.5, -0.5) and p1 is (0.5, 0.5, -0.5).
        const MeshVertex p0 = Vertex(c - f.u * 0.5f - f.v * 0.5f, f.n);
        const MeshVertex p1 = Vertex(c + f.u * 0.5f - f.v * 0.5f, f.n);
        const MeshVertex p2 = Vertex(c + f.u * 0.5f + f.v * 0.5f, f.n);
        const MeshVertex p3 = Vertex(c - f.u * 0.5f + f.v * 0.5f, f.n);
        Triangle(mesh, p0, p1, p2);
        Triangle(mesh, p0, p2, p3);
    }
    return mesh;
}

MeshData BuildSphere(int rings, int segments) { return BuildRoundBody(rings, segments, false); }

MeshData BuildCapsule(int rings, int segments) { return BuildRoundBody(rings, segments, true); }

MeshData BuildCylinder(int segments) {
    segments = std::max(segments, 6);
    MeshData mesh;
    const Vector3 up{0, 1, 0}, down{0, -1, 0};
    for (int j = 0; j < segments; ++j) {
        const float phi0 = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        const float phi1 = 2.0f * Mathf::PI * static_cast<float>(j + 1) / static_cast<float>(segments);
        const Vector3 n0{std::cos(phi0), 0, std::sin(phi0)}, n1{std::cos(phi1), 0, std::sin(phi1)};
        const Vector3 top0 = n0 * 0.5f + up * 0.5f, top1 = n1 * 0.5f + up * 0.5f;
        const Vector3 bottom0 = n0 * 0.5f + down * 0.5f, bottom1 = n1 * 0.5f + down * 0.5f;
        Triangle(mesh, Vertex(top0, n0), Vertex(top1, n1), Vertex(bottom1, n1));
        Triangle(mesh, Vertex(top0, n0), Vertex(bottom1, n1), Vertex(bottom0, n0));
        // The caps repeat the rim points with vertical normals; sharing the wall's sideways ones
        // would shade the edge as if it were round. Top and bottom take the rim in opposite order
        // so that both face outwards.
        Triangle(mesh, Vertex(up * 0.5f, up), Vertex(top1, up), Vertex(top0, up));
        Triangle(mesh, Vertex(down * 0.5f, down), Vertex(bottom0, down), Vertex(bottom1, down));
    }
    return mesh;
}

MeshData BuildDisc(int segments) {
    segments = std::max(segments, 6);
    MeshData mesh;
    const Vector3 up{0, 1, 0};
    for (int j = 0; j < segments; ++j) {
        const float phi0 = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        const float phi1 = 2.0f * Mathf::PI * static_cast<float>(j + 1) / static_cast<float>(segments);
        const Vector3 r0{0.5f * std::cos(phi0), 0, 0.5f * std::sin(phi0)};
        const Vector3 r1{0.5f * std::cos(phi1), 0, 0.5f * std::sin(phi1)};
        // r1 comes before r0 to make the triangle face up, as on the cylinder's top cap.
        Triangle(mesh, Vertex({}, up), Vertex(r1, up), Vertex(r0, up));
    }
    return mesh;
}

}  // namespace quill::render
