#include "render/SceneRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"
#include "render/SceneShaders.h"
#include "render/ShapeMeshes.h"

namespace quill::render {

namespace {

constexpr int kShapeCount = 4;                       // PrimitiveShape values
constexpr int kDetailLevels = 3;                     // meshes of a round shape, finest first
// The screen width in pixels of a part above which each level serves (the last serves below
// the rest): a round silhouette of fewer segments strays from the true one by under a pixel.
constexpr float kDetailWidth[kDetailLevels - 1] = {40.0f, 14.0f};
constexpr int kShadowMapSize = 1024;
constexpr float kShadowDepth = 60.0f;                // light-space depth the shadow map holds
constexpr float kShadowAhead = 0.55f;                // the shadowed area's centre: this share of
                                                     // its radius ahead of the camera's ground point

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
}

GLuint Link(const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) throw std::runtime_error("shader program does not link");
    return program;
}

GLenum GlBlendFactor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

void Uniform(GLuint program, const char* name, Color c) {
    glUniform3f(glGetUniformLocation(program, name), c.r, c.g, c.b);
}
void Uniform(GLuint program, const char* name, Vector3 v) {
    glUniform3f(glGetUniformLocation(program, name), v.x, v.y, v.z);
}
void Uniform(GLuint program, const char* name, const Matrix4& m) {
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_TRUE, &m.m[0][0]);
}

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei count = 0;                               // indices
};

// A triangle list as shared vertices and the indices of its corners: the rasteriser's vertex
// stage then shades each vertex once instead of once per triangle it belongs to.
struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<GLushort> indices;
};

IndexedMesh ShareVertices(const MeshData& mesh) {
    IndexedMesh out;
    std::map<std::vector<float>, GLushort> seen;
    for (const MeshVertex& v : mesh.vertices) {
        std::vector<float> key{v.position[0], v.position[1], v.position[2], v.normal[0], v.normal[1], v.normal[2], v.stretch};
        const auto [at, added] = seen.try_emplace(key, static_cast<GLushort>(out.vertices.size()));
        if (added) out.vertices.push_back(v);
        out.indices.push_back(at->second);
    }
    return out;
}

// What one drawn part hands the shaders: its model matrix by columns, its colour, its pattern
// colour and surface style, and (capsule stretch, rim weight, alpha cutoff, box flag).
struct Instance {
    float model[16];
    float color[4];
    float pattern[4];
    float params[4];
};

// One part to draw this frame.
struct DrawItem {
    PrimitiveShape shape;
    int detail;                                      // which of the shape's meshes, 0 the finest
    int variant;                                     // VariantKey of its shader (shadows aside)
    const RenderMaterial* material;
    Instance instance;
    float depth;                                     // distance from the camera along its view
    Bounds bounds;                                   // world box, for culling
    bool castsShadow;
};

Instance MakeInstance(const Matrix4& model, const RenderMaterial& material, const DrawPart& part, float rim) {
    Instance in{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) in.model[c * 4 + r] = model.m[r][c];
    const Color tint = part.tint;
    in.color[0] = material.color.r * tint.r;
    in.color[1] = material.color.g * tint.g;
    in.color[2] = material.color.b * tint.b;
    in.color[3] = material.color.a * tint.a;
    in.pattern[0] = material.patternColor.r;
    in.pattern[1] = material.patternColor.g;
    in.pattern[2] = material.patternColor.b;
    in.pattern[3] = static_cast<float>(material.surface);
    in.params[0] = part.shape == PrimitiveShape::Capsule ? (part.capsuleHeight - 1.0f) * 0.5f : 0.0f;
    in.params[1] = rim;
    in.params[2] = material.alphaTest ? material.alphaCutoff : -1.0f;
    in.params[3] = part.shape == PrimitiveShape::Box && material.surface != SurfaceStyle::Flat ? 1.0f : 0.0f;
    return in;
}

// Which scene shader variant a part needs: its surface style, a rim, the alpha test, colour
// premultiplied by its alpha; the shadow bit is added per frame.
constexpr int kRimBit = 1 << 4;
constexpr int kAlphaTestBit = 1 << 5;
constexpr int kPremultiplyBit = 1 << 6;
constexpr int kShadowBit = 1 << 8;
int VariantKey(const RenderMaterial& material, bool rim) {
    return static_cast<int>(material.surface) | (rim ? kRimBit : 0) | (material.alphaTest ? kAlphaTestBit : 0) |
           (material.alphaPremultiply ? kPremultiplyBit : 0);
}

// The order of the variants in the opaque pass: the ground last, since most of it lies behind
// everything else, whose pixels then hide it before it is shaded.
int DrawOrder(int variant) {
    return (variant & 15) == static_cast<int>(SurfaceStyle::Ground) ? (1 << 10) | variant : variant;
}

std::string VariantSource(int key) {
    std::string defines = "#version 330 core\n";
    defines += "#define STYLE " + std::to_string(key & 15) + "\n";
    defines += "#define RIM " + std::to_string((key >> 4) & 1) + "\n";
    if (key & kAlphaTestBit) defines += "#define ALPHA_TEST\n";
    defines += "#define PREMULTIPLY " + std::to_string((key & kPremultiplyBit) ? 1 : 0) + "\n";
    defines += "#define SHADOWS " + std::to_string((key & kShadowBit) ? 1 : 0) + "\n";
    return defines + kSceneFragment;
}

// How wide a part looks: the middle of its box's three sizes (a limb's thickness, a coin's
// face), which is what its round outline spans.
float Width(const Bounds& b) {
    const Vector3 e = b.extents;
    return 2.0f * std::max(std::min(e.x, e.y), std::min(std::max(e.x, e.y), e.z));
}

// The mesh level for a part `width` world units across at `depth` in front of the camera, with
// `pixelsPerUnit` pixels a unit at depth 1. Boxes have one mesh.
int DetailLevel(PrimitiveShape shape, float width, float depth, float pixelsPerUnit) {
    if (shape == PrimitiveShape::Box) return 0;
    const float pixels = width * pixelsPerUnit / std::max(depth, 1e-3f);
    int level = 0;
    while (level < kDetailLevels - 1 && pixels < kDetailWidth[level]) ++level;
    return level;
}

// Ground casts no shadow: nothing stands below it, and it is most of what the sun would see.
bool CastsShadow(const Renderer& renderer, const RenderMaterial& material) {
    return renderer.castsShadows && material.surface != SurfaceStyle::Ground;
}

// True when the world box lies wholly outside one side of the clip volume of `clip`.
bool Outside(const Bounds& b, const Matrix4& clip) {
    int outside[6] = {};
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{b.center.x + ((i & 1) ? b.extents.x : -b.extents.x),
                             b.center.y + ((i & 2) ? b.extents.y : -b.extents.y),
                             b.center.z + ((i & 4) ? b.extents.z : -b.extents.z)};
        float p[4];
        for (int r = 0; r < 4; ++r)
            p[r] = clip.m[r][0] * corner.x + clip.m[r][1] * corner.y + clip.m[r][2] * corner.z + clip.m[r][3];
        outside[0] += p[0] < -p[3];
        outside[1] += p[0] > p[3];
        outside[2] += p[1] < -p[3];
        outside[3] += p[1] > p[3];
        outside[4] += p[2] < -p[3];
        outside[5] += p[2] > p[3];
    }
    return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

// The sun's view of the area `radius` each way around `focus`, kShadowDepth deep. Its centre
// moves in steps of kShadowStepTexels whole texels, so that edges do not crawl as the camera
// moves and the course's depth can be kept between steps; the box is widened by half a step,
// so the area round `focus` is always inside.
constexpr float kShadowStepTexels = 64.0f;
Matrix4 LightViewProjection(Vector3 lightDirection, Vector3 focus, float radius) {
    const Matrix4 turn = Matrix4::TRS({}, Quaternion::LookRotation(lightDirection), Vector3::One()).Inverse();
    Vector3 c = turn.MultiplyPoint(focus);
    radius /= 1.0f - kShadowStepTexels / static_cast<float>(kShadowMapSize);  // half a step, of the widened box
    const float step = 2.0f * radius * kShadowStepTexels / static_cast<float>(kShadowMapSize);
    c.x = std::round(c.x / step) * step;
    c.y = std::round(c.y / step) * step;
    c.z = std::round(c.z / step) * step;
    const float half = kShadowDepth * 0.5f;
    Matrix4 ortho;
    ortho.m[0][0] = 1.0f / radius;
    ortho.m[0][3] = -c.x / radius;
    ortho.m[1][1] = 1.0f / radius;
    ortho.m[1][3] = -c.y / radius;
    ortho.m[2][2] = 1.0f / half;
    ortho.m[2][3] = -c.z / half;
    ortho.m[3][3] = 1.0f;
    return ortho * turn;
}

// Where the shadow map should look: the ground in front of the camera.
Vector3 ShadowFocus(const Camera& camera, float radius) {
    const Transform* t = camera.GetTransform();
    const Vector3 eye = t->Position();
    const Vector3 forward = t->Forward();
    float reach = radius;
    if (forward.y < -0.05f) reach = std::min(radius * 2.5f, eye.y / -forward.y);  // to the ground plane
    Vector3 flat{forward.x, 0, forward.z};
    flat = flat.Magnitude() > 1e-3f ? flat.Normalized() : Vector3{0, 0, 1};
    const Vector3 ground = eye + forward * std::max(reach, 0.0f);
    return Vector3{ground.x, 0, ground.z} + flat * (radius * kShadowAhead * 0.5f);
}

// The sun: the first enabled light, or a default one.
struct Sun {
    Vector3 direction{0.3f, -1.0f, 0.45f};
    Color color{0.85f, 0.82f, 0.77f, 1.0f};
};

Sun FindSun(const RenderRegistry& registry) {
    Sun sun;
    for (const Light* light : registry.Lights()) {
        if (!light->IsActiveAndEnabled()) continue;
        const float k = light->intensity;
        sun.direction = light->Direction();
        sun.color = Color{light->color.r * k, light->color.g * k, light->color.b * k, 1};
        break;
    }
    sun.direction = sun.direction.Normalized();
    return sun;
}

}  // namespace

struct SceneRenderer::Impl {
    std::map<int, GLuint> scenePrograms;             // by VariantKey
    GLuint depthProgram = 0;
    GLuint skyProgram = 0;
    GLuint instanceBuffer = 0;
    GLuint skyVao = 0;
    GLuint shadowFramebuffer = 0;
    GLuint shadowTexture = 0;
    // The course's own shadow depth (its boxes, which stand still), kept while the sun's box
    // and those boxes stay as they were; each frame starts the shadow map from a copy of it.
    GLuint courseShadowFramebuffer = 0;
    GLuint courseShadowTexture = 0;
    std::vector<float> courseShadowKey;              // the sun's box and the boxes it was drawn for
    std::vector<float> key;
    std::vector<DrawItem> courseCasters;
    GpuMesh meshes[kShapeCount][kDetailLevels];
    GpuMesh shadowMeshes[kShapeCount];               // coarser: a shadow needs the outline only
    GLuint shadowInstanceBuffer = 0;                 // its own, so the two passes never wait on one
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<DrawItem> casters;
    std::vector<DrawPart> parts;
    std::vector<Instance> upload;

    Impl() {
        depthProgram = Link(kDepthVertex, kDepthFragment);
        skyProgram = Link(kSkyVertex, kSkyFragment);
        glGenBuffers(1, &instanceBuffer);
        constexpr int kRings[kDetailLevels] = {12, 8, 6}, kSegments[kDetailLevels] = {18, 12, 8};
        for (int level = 0; level < kDetailLevels; ++level) {
            const int rings = kRings[level], segments = kSegments[level];
            meshes[static_cast<int>(PrimitiveShape::Box)][level] = level == 0 ? Upload(BuildBox()) : GpuMesh{};
            meshes[static_cast<int>(PrimitiveShape::Sphere)][level] = Upload(BuildSphere(rings, segments));
            meshes[static_cast<int>(PrimitiveShape::Capsule)][level] = Upload(BuildCapsule(rings, segments));
            meshes[static_cast<int>(PrimitiveShape::Cylinder)][level] = Upload(BuildCylinder(segments));
        }
        shadowMeshes[static_cast<int>(PrimitiveShape::Box)] = Upload(BuildBox());
        shadowMeshes[static_cast<int>(PrimitiveShape::Sphere)] = Upload(BuildSphere(6, 8));
        shadowMeshes[static_cast<int>(PrimitiveShape::Capsule)] = Upload(BuildCapsule(6, 8));
        shadowMeshes[static_cast<int>(PrimitiveShape::Cylinder)] = Upload(BuildCylinder(8));
        glGenBuffers(1, &shadowInstanceBuffer);
        glGenVertexArrays(1, &skyVao);
        MakeDepthTarget(shadowTexture, shadowFramebuffer, true);
        MakeDepthTarget(courseShadowTexture, courseShadowFramebuffer, false);
    }

    ~Impl() {
        for (int i = 0; i < kShapeCount; ++i) {
            for (GpuMesh& mesh : meshes[i]) Delete(mesh);
            Delete(shadowMeshes[i]);
        }
        glDeleteBuffers(1, &shadowInstanceBuffer);
        glDeleteVertexArrays(1, &skyVao);
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteFramebuffers(1, &shadowFramebuffer);
        glDeleteTextures(1, &shadowTexture);
        glDeleteFramebuffers(1, &courseShadowFramebuffer);
        glDeleteTextures(1, &courseShadowTexture);
        for (const auto& [key, program] : scenePrograms) glDeleteProgram(program);
        glDeleteProgram(depthProgram);
        glDeleteProgram(skyProgram);
    }

    static void Delete(GpuMesh& mesh) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
        glDeleteVertexArrays(1, &mesh.vao);
    }

    GpuMesh Upload(const MeshData& triangles) const {
        const IndexedMesh mesh = ShareVertices(triangles);
        GpuMesh gpu;
        gpu.count = static_cast<GLsizei>(mesh.indices.size());
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);  // kept by the vertex array
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(GLushort)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, stretch)));
        for (GLuint location = 3; location <= 9; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        glBindVertexArray(0);
        return gpu;
    }

    // A depth texture of the shadow map's size and a framebuffer drawing into it; `sampled`: set
    // up for the scene's shadow lookups.
    static void MakeDepthTarget(GLuint& texture, GLuint& framebuffer, bool sampled) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // 16 bits: a step of 1 / 65536 of the sun box's depth is well inside the shadow bias, and
        // the map takes half the memory and half the reads of a 24-bit one.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        if (sampled) SetShadowSampling();
        glBindTexture(GL_TEXTURE_2D, 0);
        GLint previous = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        if (status != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("the shadow map framebuffer is incomplete");
    }

    static void SetShadowSampling() {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);  // with the compare: 2 x 2 filtering
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Outside the map the edge's far depth (DrawShadows leaves the outermost texels clear)
        // leaves everything lit; clamping to the edge spares the software sampler the border
        // colour's test and choice on each of the four texels of every look-up.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }

    // Sends the instances of `items` (in order) to the instance buffer.
    void UploadInstances(const std::vector<DrawItem>& items, bool shadow = false) {
        upload.clear();
        upload.reserve(items.size());
        for (const DrawItem& item : items) upload.push_back(item.instance);
        glBindBuffer(GL_ARRAY_BUFFER, shadow ? shadowInstanceBuffer : instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload.size() * sizeof(Instance)), upload.data(),
                     GL_STREAM_DRAW);
    }

    // Draws instances [first, first + count) of the uploaded buffer with the mesh of `shape` at
    // `detail` (the shadow pass has one coarse mesh a shape).
    void DrawInstances(PrimitiveShape shape, int detail, size_t first, size_t count, bool shadow) {
        const int s = static_cast<int>(shape);
        const GpuMesh& mesh = shadow ? shadowMeshes[s] : meshes[s][detail];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, shadow ? shadowInstanceBuffer : instanceBuffer);
        const GLsizei stride = sizeof(Instance);
        const size_t base = first * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offsetof(Instance, model) + column * 4 * sizeof(float)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, pattern)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, params)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    }

    // Draws `items` (already uploaded) in runs of one shape and, in the scene pass, one shader
    // variant and material state; the shadow pass takes the coarse meshes. Returns the draws.
    int DrawRuns(const std::vector<DrawItem>& items, bool shadowPass) {
        int calls = 0;
        for (size_t i = 0; i < items.size();) {
            size_t j = i + 1;
            while (j < items.size() && items[j].shape == items[i].shape &&
                   (shadowPass || (items[j].detail == items[i].detail && items[j].variant == items[i].variant &&
                                   SameState(*items[j].material, *items[i].material))))
                ++j;
            if (!shadowPass) {
                UseVariant(items[i].variant);
                SetMaterialState(*items[i].material);
            }
            DrawInstances(items[i].shape, items[i].detail, i, j - i, shadowPass);
            ++calls;
            i = j;
        }
        return calls;
    }

    // The frame's scene uniforms, set on each variant the first time the frame uses it.
    struct PassState {
        SceneLook look;
        Sun sun;
        Matrix4 viewProjection, lightViewProjection;
        AmbientSettings ambient;
        Vector3 eye;
        bool shadows = false;
    } pass;
    std::vector<int> prepared;                       // variants whose uniforms this frame set

    void UseVariant(int variant) {
        const int key = variant | (pass.shadows ? kShadowBit : 0);
        GLuint& program = scenePrograms[key];
        if (program == 0) program = Link(kSceneVertex, VariantSource(key).c_str());
        glUseProgram(program);
        if (std::find(prepared.begin(), prepared.end(), key) != prepared.end()) return;
        prepared.push_back(key);
        SetSceneUniforms(program);
    }

    static bool SameState(const RenderMaterial& a, const RenderMaterial& b) {
        return a.srcBlend == b.srcBlend && a.dstBlend == b.dstBlend && a.zWrite == b.zWrite &&
               a.alphaPremultiply == b.alphaPremultiply && a.alphaTest == b.alphaTest;
    }

    void SetMaterialState(const RenderMaterial& material) const {
        const bool blends = material.srcBlend != BlendFactor::One || material.dstBlend != BlendFactor::Zero;
        if (blends) {
            glEnable(GL_BLEND);
            glBlendFunc(GlBlendFactor(material.srcBlend), GlBlendFactor(material.dstBlend));
        } else {
            glDisable(GL_BLEND);
        }
        glDepthMask(material.zWrite ? GL_TRUE : GL_FALSE);
    }

    // ---- A frame -------------------------------------------------------------------------------

    // Every part of every visible renderer, opaque and transparent; transparent ones outside
    // the view are dropped now, opaque ones only after the shadow pass (they may cast into it).
    // `pixelsPerUnit`: the pixels a world unit spans at depth 1, for the round meshes' level.
    void Collect(const RenderRegistry& registry, const Matrix4& view, const Matrix4& viewProjection,
                 float pixelsPerUnit, FrameStats& stats) {
        opaque.clear();
        transparent.clear();
        for (const Renderer* renderer : registry.Renderers()) {
            if (!renderer->IsActiveAndEnabled()) continue;
            const Matrix4& world = renderer->GetTransform()->LocalToWorldMatrix();
            parts.clear();
            renderer->AppendParts(parts);
            const float rim = renderer->rimLight ? 1.0f : 0.0f;
            for (const DrawPart& part : parts) {
                const RenderMaterial* material = renderer->MaterialForSlot(part.materialSlot);
                if (material == nullptr) continue;
                const Matrix4 model = world * part.local;
                Bounds unit{{}, {0.5f, 0.5f, 0.5f}};
                if (part.shape == PrimitiveShape::Capsule) unit.extents.y *= std::max(part.capsuleHeight, 1.0f);
                DrawItem item{part.shape, 0, VariantKey(*material, renderer->rimLight), material,
                              MakeInstance(model, *material, part, rim), 0.0f,
                              unit.Transformed(model), CastsShadow(*renderer, *material)};
                item.depth = view.MultiplyPoint(item.bounds.center).z;
                item.detail = DetailLevel(part.shape, Width(item.bounds), item.depth, pixelsPerUnit);
                const bool see = material->IsTransparentPass();
                if (see && Outside(item.bounds, viewProjection)) {
                    ++stats.culledParts;
                    continue;
                }
                (see ? transparent : opaque).push_back(item);
            }
        }
    }

    void Draw(int width, int height, const Camera* camera, FrameStats& stats) {
        const RenderRegistry* registry = World::Current().FindSystem<RenderRegistry>();
        const SceneLook look = registry != nullptr ? registry->look : SceneLook{};
        Color clear = camera != nullptr ? camera->backgroundColor : Color{0.55f, 0.75f, 0.95f, 1};
        if (look.sky.gradient) clear = look.sky.horizon;
        glViewport(0, 0, width, height);
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (camera == nullptr || registry == nullptr || width <= 0 || height <= 0) return;

        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const Matrix4 view = camera->WorldToCameraMatrix();
        const Matrix4 viewProjection = camera->ProjectionMatrix(aspect) * view;
        const Vector3 eye = camera->GetTransform()->Position();
        const Sun sun = FindSun(*registry);
        const float pixelsPerUnit = camera->ProjectionMatrix(aspect).m[1][1] * 0.5f * static_cast<float>(height);
        Collect(*registry, view, viewProjection, pixelsPerUnit, stats);

        const float radius = std::max(look.shadows.distance, 1.0f);
        const Matrix4 lightViewProjection = LightViewProjection(sun.direction, ShadowFocus(*camera, radius), radius);
        const bool shadows = look.shadows.enabled && look.shadows.strength > 0;
        if (shadows) DrawShadows(lightViewProjection, stats);

        glViewport(0, 0, width, height);
        std::erase_if(opaque, [&](const DrawItem& item) {
            const bool out = Outside(item.bounds, viewProjection);
            stats.culledParts += out ? 1 : 0;
            return out;
        });
        // Opaque near to far, so hidden pixels are skipped; runs of one shape share a draw.
        std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            const int qa = a.material->EffectiveQueue(), qb = b.material->EffectiveQueue();
            if (qa != qb) return qa < qb;
            if (a.variant != b.variant) return DrawOrder(a.variant) < DrawOrder(b.variant);
            if (a.shape != b.shape) return a.shape < b.shape;
            if (a.detail != b.detail) return a.detail < b.detail;
            return a.depth < b.depth;
        });
        // Transparent far to near, so blends layer correctly.
        std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
            const int qa = a.material->EffectiveQueue(), qb = b.material->EffectiveQueue();
            if (qa != qb) return qa < qb;
            return a.depth > b.depth;
        });

        pass = {look, sun, viewProjection, lightViewProjection, registry->ambient, eye, shadows};
        prepared.clear();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // outward winding seen through a left-handed view
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        UploadInstances(opaque);
        stats.drawCalls += DrawRuns(opaque, false);
        stats.opaqueParts = static_cast<int>(opaque.size());
        if (look.sky.gradient) {
            DrawSky(look, sun, viewProjection, eye);
            ++stats.drawCalls;
        }
        UploadInstances(transparent);
        stats.drawCalls += DrawRuns(transparent, false);
        stats.transparentParts = static_cast<int>(transparent.size());

        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindVertexArray(0);
        glUseProgram(0);
    }

    void SetSceneUniforms(GLuint p) const {
        const SceneLook& look = pass.look;
        Uniform(p, "uViewProjection", pass.viewProjection);
        Uniform(p, "uLightViewProjection", pass.lightViewProjection);
        Uniform(p, "uLightDirection", pass.sun.direction);
        Uniform(p, "uLightColor", pass.sun.color);
        Uniform(p, "uSky", pass.ambient.sky);
        Uniform(p, "uGround", pass.ambient.ground);
        Uniform(p, "uCameraPosition", pass.eye);
        Uniform(p, "uFogColor", look.fog.color);
        Uniform(p, "uEye", pass.eye);
        glUniform2f(glGetUniformLocation(p, "uFogRange"), look.fog.start, look.fog.enabled ? look.fog.end : look.fog.start);
        const float k = look.rimStrength;
        Uniform(p, "uRimColor", Color{look.rimColor.r * k, look.rimColor.g * k, look.rimColor.b * k, 1});
        glUniform1f(glGetUniformLocation(p, "uShadowStrength"), pass.shadows ? look.shadows.strength : 0.0f);
        glUniform1i(glGetUniformLocation(p, "uShadowMap"), 0);
    }

    // The depth of every opaque caster inside the sun's box, seen from the sun: the course's
    // boxes from their kept depth (drawn again when it no longer fits), then the rest.
    void DrawShadows(const Matrix4& lightViewProjection, FrameStats& stats) {
        courseCasters.clear();
        casters.clear();
        for (const DrawItem& item : opaque) {
            if (!item.castsShadow || Outside(item.bounds, lightViewProjection)) continue;
            (StandsStill(item) ? courseCasters : casters).push_back(item);
        }
        const auto byShape = [](const DrawItem& a, const DrawItem& b) { return a.shape < b.shape; };
        std::sort(casters.begin(), casters.end(), byShape);
        stats.shadowCasters = static_cast<int>(courseCasters.size() + casters.size());

        GLint previous = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // Every caster is a closed shape, so the faces towards the sun hold the nearest depth
        // and those away from it are culled as in the scene (GL_CW fronts: left-handed view).
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        glUseProgram(depthProgram);
        Uniform(depthProgram, "uLightViewProjection", lightViewProjection);
        // The map's outermost texels are never drawn and keep the cleared far depth, so a
        // look-up clamped to the edge outside the map finds everything lit.
        glScissor(1, 1, kShadowMapSize - 2, kShadowMapSize - 2);
        if (!CourseShadowFits(lightViewProjection)) {
            glBindFramebuffer(GL_FRAMEBUFFER, courseShadowFramebuffer);
            glDisable(GL_SCISSOR_TEST);
            glClear(GL_DEPTH_BUFFER_BIT);
            glEnable(GL_SCISSOR_TEST);
            UploadInstances(courseCasters, true);
            stats.drawCalls += DrawRuns(courseCasters, true);
            std::swap(courseShadowKey, key);
        }
        glDisable(GL_SCISSOR_TEST);      // the copy takes the whole map, its far edge too
        glBindFramebuffer(GL_READ_FRAMEBUFFER, courseShadowFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer);
        glBlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize, kShadowMapSize,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glEnable(GL_SCISSOR_TEST);
        UploadInstances(casters, true);
        stats.drawCalls += DrawRuns(casters, true);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    }

    // The course's boxes: not figures (whose boxes walk) and not round (coins and items turn).
    static bool StandsStill(const DrawItem& item) {
        return item.shape == PrimitiveShape::Box && (item.variant & kRimBit) == 0;
    }

    // True when the kept course depth was drawn for this sun's box and these boxes, where they
    // are now; `key` is left holding what the depth would be drawn for.
    bool CourseShadowFits(const Matrix4& lightViewProjection) {
        key.assign(&lightViewProjection.m[0][0], &lightViewProjection.m[0][0] + 16);
        for (const DrawItem& item : courseCasters) key.insert(key.end(), std::begin(item.instance.model), std::end(item.instance.model));
        return key == courseShadowKey;
    }

    // The sky behind everything drawn so far (depth test at the far plane).
    void DrawSky(const SceneLook& look, const Sun& sun, const Matrix4& viewProjection, Vector3 eye) {
        glUseProgram(skyProgram);
        Uniform(skyProgram, "uInverseViewProjection", viewProjection.Inverse());
        Uniform(skyProgram, "uCameraPosition", eye);
        Uniform(skyProgram, "uTop", look.sky.top);
        Uniform(skyProgram, "uHorizon", look.sky.horizon);
        Uniform(skyProgram, "uBottom", look.sky.bottom);
        Uniform(skyProgram, "uLightDirection", sun.direction);
        Uniform(skyProgram, "uLightColor", sun.color);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_CULL_FACE);
    }
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(int width, int height, const Camera* camera) {
    stats_ = {};
    impl_->Draw(width, height, camera != nullptr ? camera : Camera::Main(), stats_);
}

}  // namespace quill::render
