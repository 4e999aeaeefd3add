#pragma once
// TrailRenderer: a ribbon left behind a moving object, drawn by the renderer as thin flat
// segments between the points the object passed. A point is recorded each late frame once the
// object has moved at least `minVertexDistance` from the last one, and lives `time` seconds;
// width and colour run from the head (newest) to the tail (oldest).
//
//   TrailSettings        the look: lifetime, widths, colours, point spacing
//   ParseTrailSettings   reads the settings from a JSON text (a trail settings resource)
//   TrailRenderer        the component: Apply(settings), Points, Clear
//
// The trail draws while the component is enabled; disabling it ends the trail at once and
// forgets the points, so a trail switched on again starts fresh at the object.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

namespace quill {

struct TrailSettings {
    float time = 0.4f;                              // seconds a point stays
    float startWidth = 0.3f;                        // at the head
    float endWidth = 0.0f;                          // at the tail
    Color startColor{1, 1, 1, 0.8f};                // at the head
    Color endColor{1, 1, 1, 0};                     // at the tail
    float minVertexDistance = 0.1f;                 // spacing of recorded points
};

// Fills `out` from a JSON object with any of the keys "time", "startWidth", "endWidth",
// "startColor", "endColor" ("#RRGGBB(AA)" or [r, g, b(, a)]) and "minVertexDistance". False
// with `error` set on bad JSON, a wrong type, an out-of-range value or an unknown key.
bool ParseTrailSettings(std::string_view json, TrailSettings& out, std::string& error);

class TrailRenderer final : public Renderer {
    QUILL_COMPONENT(TrailRenderer)
public:
    static constexpr int kColorSteps = 4;           // colour bands from head to tail

    // Takes the look; the points recorded so far stay.
    void Apply(const TrailSettings& settings);
    const TrailSettings& Settings() const { return settings_; }

    struct Point {
        Vector3 position;                           // world space
        double time;                                // game time it was recorded
    };
    const std::vector<Point>& Points() const { return points_; }
    void Clear() { points_.clear(); }

    // ---- Life cycle and drawing ------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void AppendParts(std::vector<DrawPart>& out) const override;
    Bounds LocalBounds() const override;

private:
    void BuildMaterials();
    void DropExpired(double now);

    TrailSettings settings_;
    std::vector<Point> points_;                     // oldest first
};

}  // namespace quill
