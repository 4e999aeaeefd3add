/*
 * Keeps a time-stamped list of world positions that the object passed and turns it into flat
 * boxes, one for each stretch between neighbouring points. LateUpdate drops old points and then
 * adds new ones at the back, so the list stays ordered oldest first, which AppendParts relies on
 * when it walks back from the object. Fading is done in steps: BuildMaterials makes kColorSteps
 * materials, and AppendParts picks one by the age of the stretch. New settings therefore have to
 * go through Apply, which rebuilds those materials.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ObjectTree.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace quill {
namespace {

constexpr float kRibbonThickness = 0.02f;           // the flat ribbon's depth

Color LerpColor(Color a, Color b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), Mathf::Lerp(a.a, b.a, t)};
}

}  // namespace

bool ParseTrailSettings(std::string_view json, TrailSettings& out, std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    // With exceptions switched off in the call above, malformed text comes back as a discarded
    // value and has to be tested for here.
    if (doc.is_discarded() || !doc.is_object()) {
        error = "trail settings: expected a JSON object";
        return false;
    }
    static AssetRegistry noAssets;                  // the settings refer to no other asset
    // Reading into a copy leaves `out` untouched on failure, and its present values serve as
    // defaults for absent keys.
    TrailSettings read = out;
    const bool ok = ReadFields(doc, noAssets, "trail settings", [&read](const Fields& f) {
        read.time = f.Float("time", read.time);
        read.startWidth = f.Float("startWidth", read.startWidth);
        read.endWidth = f.Float("endWidth", read.endWidth);
        read.startColor = f.Colour("startColor", read.startColor);
        read.endColor = f.Colour("endColor", read.endColor);
        read.minVertexDistance = f.Float("minVertexDistance", read.minVertexDistance);
        // Written as a negation so that NaN fails too; AppendParts divides by this time.
        if (!(read.time > 0) || read.time > 60) f.Fail("\"time\" must lie in (0, 60] seconds");
        if (read.startWidth < 0 || read.endWidth < 0) f.Fail("widths must not be negative");
        if (read.minVertexDistance < 0) f.Fail("\"minVertexDistance\" must not be negative");
    }, error);
    if (!ok) return false;
    out = read;
    return true;
}

void TrailRenderer::Apply(const TrailSettings& settings) {
    settings_ = settings;
    BuildMaterials();
}

void TrailRenderer::BuildMaterials() {
    // One material per colour band, owned by this trail (from head to tail).
    std::vector<std::shared_ptr<RenderMaterial>> bands;
    for (int i = 0; i < kColorSteps; ++i) {
        // Samples the middle of each band: t is 0.125, 0.375, 0.625 and 0.875, so alpha running
        // from 0.8 to 0 gives 0.7, 0.5, 0.3 and 0.1.
        const float t = (static_cast<float>(i) + 0.5f) / kColorSteps;
        bands.push_back(std::make_shared<RenderMaterial>(
            "Trail", LerpColor(settings_.startColor, settings_.endColor, t), MaterialBlend::Fade));
    }
    SetSharedMaterials(std::move(bands));
}

void TrailRenderer::Awake() {
    if (static_cast<int>(SharedMaterials().size()) != kColorSteps) BuildMaterials();
    else Apply(settings_);                          // a copy gets bands of its own
}

void TrailRenderer::OnEnable() {
    points_.clear();
    Renderer::OnEnable();
}

void TrailRenderer::OnDisable() {
    points_.clear();
    Renderer::OnDisable();
}

void TrailRenderer::DropExpired(double now) {
    const double lifetime = settings_.time;
    // A point exactly `lifetime` old goes as well. The erase keeps the order of the rest.
    std::erase_if(points_, [now, lifetime](const Point& p) { return now - p.time >= lifetime; });
}

void TrailRenderer::LateUpdate() {
    const double now = World::Current().Clock().time;
    // Expiry comes before the distance test: once an object at rest has lost its last point, the
    // list is empty and its position is recorded afresh.
    DropExpired(now);
    const Vector3 here = GetTransform()->Position();
    if (!points_.empty() && Vector3::Distance(points_.back().position, here) < settings_.minVertexDistance) return;
    points_.push_back({here, now});
}

void TrailRenderer::AppendParts(std::vector<DrawPart>& out) const {
    if (points_.empty()) return;
    const Transform& transform = *GetTransform();
    // Points are in world space but parts are in object space; this matrix cancels the object's
    // own motion, so the ribbon stays where it was laid.
    const Matrix4 toLocal = transform.WorldToLocalMatrix();
    const double now = World::Current().Clock().time;
    // The head of the ribbon is the object itself, between recorded points.
    Vector3 newer = transform.Position();
    double newerTime = now;
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        const Vector3 older = it->position;
        const Vector3 along = newer - older;
        const float length = along.Magnitude();
        // A stretch this short has no usable direction for LookRotation. The walk still moves on
        // to the older point.
        if (length > 1e-4f) {
            // Mean age of the two ends as a share of the lifetime. With a lifetime of 0.4 and ends
            // 0.1 and 0.2 seconds old, it is 0.15 / 0.4 = 0.375, which selects band 1 and narrows
            // a 0.3 to 0 ribbon to 0.1875.
            const float age = static_cast<float>(((now - newerTime) + (now - it->time)) * 0.5 / settings_.time);
            const float width = Mathf::Lerp(settings_.startWidth, settings_.endWidth, age);
            DrawPart part;
            part.shape = PrimitiveShape::Box;
            part.materialSlot = std::clamp(static_cast<int>(age * kColorSteps), 0, kColorSteps - 1);
            // The unit box is centred on the stretch with its z axis along it, hence length as the
            // z scale.
            const Matrix4 world =
                Matrix4::TRS((newer + older) * 0.5f, Quaternion::LookRotation(along), {width, kRibbonThickness, length});
            part.local = toLocal * world;
            if (width > 0) out.push_back(part);
        }
        newer = older;
        newerTime = it->time;
    }
}

Bounds TrailRenderer::LocalBounds() const {
    const Matrix4 toLocal = GetTransform()->WorldToLocalMatrix();
    // Starts with a box at the object's origin, since the ribbon's head is there even when no
    // point is recorded.
    Bounds bounds{{}, Vector3::One() * (settings_.startWidth * 0.5f)};
    for (const Point& p : points_)
        bounds = Bounds::Union(bounds, {toLocal.MultiplyPoint(p.position), Vector3::One() * (settings_.startWidth * 0.5f)});
    return bounds;
}

}  // namespace quill
