#include "render/SceneRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"
#include "render/ShapeMeshes.h"

namespace quill::render {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aStretch;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform float uStretch;
out vec3 vNormal;
out vec2 vLocal;
void main() {
    vec3 p = aPosition + vec3(0.0, aStretch * uStretch, 0.0);
    vNormal = uNormalMatrix * aNormal;
    vLocal = aPosition.xz;
    gl_Position = uViewProjection * (uModel * vec4(p, 1.0));
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vLocal;
uniform vec4 uColor;
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform int uPremultiply;
uniform float uCutoff;          // < 0: no alpha test
uniform int uBlob;              // 1: a shadow blob, alpha falls off to the rim
out vec4 fragColor;
void main() {
    if (uBlob == 1) {
        float r = length(vLocal) * 2.0;
        float a = uColor.a * clamp(1.0 - r * r, 0.0, 1.0);
        fragColor = vec4(uColor.rgb * a, a);
        return;
    }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 lit = uColor.rgb * (ambient + uLightColor * diffuse);
    float a = uColor.a;
    if (uCutoff >= 0.0 && a < uCutoff) discard;
    if (uPremultiply == 1) lit *= a;
    fragColor = vec4(lit, a);
}
)";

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

// Row-major 4x4 (our matrices) to the 3x3 normal matrix, also row-major: the inverse
// transpose of the upper-left block.
void NormalMatrix(const Matrix4& model, float out[9]) {
    const Matrix4 inverse = model.Inverse();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[r * 3 + c] = inverse.m[c][r];
}

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLsizei count = 0;
};

GpuMesh Upload(const MeshData& mesh) {
    GpuMesh gpu;
    gpu.count = static_cast<GLsizei>(mesh.vertices.size());
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, stretch)));
    glBindVertexArray(0);
    return gpu;
}

// One solid to draw this frame.
struct DrawItem {
    PrimitiveShape shape;
    Matrix4 model;
    const RenderMaterial* material;
    float stretch;                                   // capsules: half the extra height, in diameters
    float depth;                                     // distance from the camera along its view
};

// Orders items by render queue, then by depth (near first or far first).
void SortByQueue(std::vector<DrawItem>& items, bool nearFirst) {
    std::sort(items.begin(), items.end(), [nearFirst](const DrawItem& a, const DrawItem& b) {
        const int qa = a.material->EffectiveQueue(), qb = b.material->EffectiveQueue();
        if (qa != qb) return qa < qb;
        return nearFirst ? a.depth < b.depth : a.depth > b.depth;
    });
}

// A box top a blob can land on.
struct Ground {
    Vector3 min;
    Vector3 max;
};

constexpr float kBlobMaxHeight = 8.0f;               // above this a caster leaves no blob
constexpr float kBlobAlpha = 0.45f;
constexpr float kBlobLift = 0.02f;                   // above the ground, against z-fighting

}  // namespace

struct SceneRenderer::Impl {
    GLuint program = 0;
    GpuMesh meshes[4];                               // by PrimitiveShape
    GpuMesh disc;
    GLint uModel = -1, uViewProjection = -1, uNormalMatrix = -1, uStretch = -1, uColor = -1, uLightDirection = -1,
          uLightColor = -1, uSky = -1, uGround = -1, uPremultiply = -1, uCutoff = -1, uBlob = -1;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<DrawPart> parts;
    std::vector<Ground> grounds;

    Impl() {
        const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) throw std::runtime_error("shader program does not link");
        uModel = glGetUniformLocation(program, "uModel");
        uViewProjection = glGetUniformLocation(program, "uViewProjection");
        uNormalMatrix = glGetUniformLocation(program, "uNormalMatrix");
        uStretch = glGetUniformLocation(program, "uStretch");
        uColor = glGetUniformLocation(program, "uColor");
        uLightDirection = glGetUniformLocation(program, "uLightDirection");
        uLightColor = glGetUniformLocation(program, "uLightColor");
        uSky = glGetUniformLocation(program, "uSky");
        uGround = glGetUniformLocation(program, "uGround");
        uPremultiply = glGetUniformLocation(program, "uPremultiply");
        uCutoff = glGetUniformLocation(program, "uCutoff");
        uBlob = glGetUniformLocation(program, "uBlob");
        meshes[static_cast<int>(PrimitiveShape::Box)] = Upload(BuildBox());
        meshes[static_cast<int>(PrimitiveShape::Sphere)] = Upload(BuildSphere());
        meshes[static_cast<int>(PrimitiveShape::Capsule)] = Upload(BuildCapsule());
        meshes[static_cast<int>(PrimitiveShape::Cylinder)] = Upload(BuildCylinder());
        disc = Upload(BuildDisc());
    }

    ~Impl() {
        for (GpuMesh& mesh : meshes) Release(mesh);
        Release(disc);
        glDeleteProgram(program);
    }

    static void Release(GpuMesh& mesh) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    }

    void SetMaterialState(const RenderMaterial& material) {
        const bool blends = material.srcBlend != BlendFactor::One || material.dstBlend != BlendFactor::Zero;
        if (blends) {
            glEnable(GL_BLEND);
            glBlendFunc(GlBlendFactor(material.srcBlend), GlBlendFactor(material.dstBlend));
        } else {
            glDisable(GL_BLEND);
        }
        glDepthMask(material.zWrite ? GL_TRUE : GL_FALSE);
        glUniform4f(uColor, material.color.r, material.color.g, material.color.b, material.color.a);
        glUniform1i(uPremultiply, material.alphaPremultiply ? 1 : 0);
        glUniform1f(uCutoff, material.alphaTest ? material.alphaCutoff : -1.0f);
    }

    void DrawMesh(const GpuMesh& mesh, const Matrix4& model, float stretch) {
        float normal[9];
        NormalMatrix(model, normal);
        glUniformMatrix4fv(uModel, 1, GL_TRUE, &model.m[0][0]);
        glUniformMatrix3fv(uNormalMatrix, 1, GL_TRUE, normal);
        glUniform1f(uStretch, stretch);
        glBindVertexArray(mesh.vao);
        glDrawArrays(GL_TRIANGLES, 0, mesh.count);
    }
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(int width, int height, const Camera* camera) {
    stats_ = {};
    Impl& s = *impl_;
    if (camera == nullptr) camera = Camera::Main();
    glViewport(0, 0, width, height);
    const Color sky = camera != nullptr ? camera->backgroundColor : Color{0.55f, 0.75f, 0.95f, 1};
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const RenderRegistry* registry = World::Current().FindSystem<RenderRegistry>();
    if (camera == nullptr || registry == nullptr || width <= 0 || height <= 0) return;

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Matrix4 view = camera->WorldToCameraMatrix();
    const Matrix4 viewProjection = camera->ProjectionMatrix(aspect) * view;

    // Collect the parts of every visible renderer and the box tops blobs can fall on.
    s.opaque.clear();
    s.transparent.clear();
    s.grounds.clear();
    std::vector<const Renderer*> casters;
    for (const Renderer* renderer : registry->Renderers()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const Matrix4& world = renderer->GetTransform()->LocalToWorldMatrix();
        s.parts.clear();
        renderer->AppendParts(s.parts);
        for (const DrawPart& part : s.parts) {
            const RenderMaterial* material = renderer->MaterialForSlot(part.materialSlot);
            if (material == nullptr) continue;
            DrawItem item{part.shape, world * part.local, material,
                          part.shape == PrimitiveShape::Capsule ? (part.capsuleHeight - 1.0f) * 0.5f : 0.0f, 0.0f};
            item.depth = view.MultiplyPoint(item.model.MultiplyPoint({})).z;
            (material->IsTransparentPass() ? s.transparent : s.opaque).push_back(item);
            if (part.shape == PrimitiveShape::Box && !material->IsTransparentPass() && !renderer->castsShadowBlob) {
                const Bounds b = Bounds{{}, {0.5f, 0.5f, 0.5f}}.Transformed(item.model);
                s.grounds.push_back({b.Min(), b.Max()});
            }
        }
        if (renderer->castsShadowBlob) casters.push_back(renderer);
    }
    SortByQueue(s.opaque, true);                     // near first: hidden pixels are skipped
    SortByQueue(s.transparent, false);               // far first: blends layer correctly

    glUseProgram(s.program);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // outward winding seen through a left-handed view
    glUniformMatrix4fv(s.uViewProjection, 1, GL_TRUE, &viewProjection.m[0][0]);
    Vector3 lightDirection{0.3f, -1.0f, 0.45f};
    Color lightColor{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 0.85f;
    for (const Light* light : registry->Lights()) {
        if (!light->IsActiveAndEnabled()) continue;
        lightDirection = light->Direction();
        lightColor = light->color;
        intensity = light->intensity;
        break;
    }
    lightDirection = lightDirection.Normalized();
    glUniform3f(s.uLightDirection, lightDirection.x, lightDirection.y, lightDirection.z);
    glUniform3f(s.uLightColor, lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity);
    glUniform3f(s.uSky, registry->ambient.sky.r, registry->ambient.sky.g, registry->ambient.sky.b);
    glUniform3f(s.uGround, registry->ambient.ground.r, registry->ambient.ground.g, registry->ambient.ground.b);
    glUniform1i(s.uBlob, 0);

    for (const DrawItem& item : s.opaque) {
        s.SetMaterialState(*item.material);
        s.DrawMesh(s.meshes[static_cast<int>(item.shape)], item.model, item.stretch);
    }
    stats_.opaqueParts = static_cast<int>(s.opaque.size());

    // Shadow blobs on the highest box top under each caster.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUniform1i(s.uBlob, 1);
    for (const Renderer* caster : casters) {
        const Vector3 feet = caster->GetTransform()->Position();
        float groundY = -1e30f;
        for (const Ground& g : s.grounds)
            if (feet.x >= g.min.x && feet.x <= g.max.x && feet.z >= g.min.z && feet.z <= g.max.z &&
                g.max.y <= feet.y + 0.05f)
                groundY = std::max(groundY, g.max.y);
        const float height = feet.y - groundY;
        if (height > kBlobMaxHeight) continue;       // over a gap or far up: no ground to mark
        const Bounds bounds = caster->LocalBounds().Transformed(caster->GetTransform()->LocalToWorldMatrix());
        const float diameter = std::max(bounds.extents.x, bounds.extents.z) * 2.4f * (1.0f - 0.5f * height / kBlobMaxHeight);
        const float alpha = kBlobAlpha * (1.0f - height / kBlobMaxHeight);
        glUniform4f(s.uColor, 0.0f, 0.0f, 0.0f, alpha);
        s.DrawMesh(s.disc, Matrix4::TRS({feet.x, groundY + kBlobLift, feet.z}, Quaternion::Identity(),
                                        {diameter, 1.0f, diameter}), 0.0f);
        ++stats_.shadowBlobs;
    }
    glUniform1i(s.uBlob, 0);

    for (const DrawItem& item : s.transparent) {
        s.SetMaterialState(*item.material);
        s.DrawMesh(s.meshes[static_cast<int>(item.shape)], item.model, item.stretch);
    }
    stats_.transparentParts = static_cast<int>(s.transparent.size());
    stats_.drawCalls = stats_.opaqueParts + stats_.shadowBlobs + stats_.transparentParts;

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace quill::render
