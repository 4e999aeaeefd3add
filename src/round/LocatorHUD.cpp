/*
 * Draws an edge marker for the object that carries the component. Each OnGUI call projects the
 * object's position, blends in its camera angles when the projection is far off, and turns the
 * result into a Placement, which DisplayRect makes into a GUI rectangle. The per-direction arrays
 * are all indexed by the Direction value, so that one index selects image, colour, rotation and
 * scaling. The constructor sets defaults, the template reader at the end overwrites the fields a
 * template names, and Awake then loads images from the names, so names must be in place before
 * Awake. The fade alpha and the last enabled placement are the state carried between draws.
 */
#include "round/LocatorHUD.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "common/VelResource.h"
#include "platform/assets/ObjectTree.h"
#include "platform/assets/Sprite.h"
#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/ImmediateGui.h"

namespace quill {
namespace {

using Direction = LocatorHUD::Direction;

constexpr float kNearEdge = 0.3f;        // viewport distance past an edge a projection is trusted
constexpr float kCorrectionSpan = 0.7f;  // from there, the distance over which angles take over
constexpr Vector2 kMissingTextureSize{64, 64};  // a marker whose image is missing draws this big

int Index(Direction direction) { return static_cast<int>(direction); }

// Relies on the four corners being numbered 4 to 7 without a gap in the enum.
bool IsDiagonal(int i) { return i >= Index(Direction::Left_Up) && i <= Index(Direction::Right_Down); }

// The amount for one axis: 0 inside [-0.3, 1.3], rising to 1 a whole screen past the edge.
float AxisCorrection(float v) {
    // At v = -0.65 this gives (0.65 - 0.3) / 0.7 = 0.5, and from v = -1 on it stays at 1.
    if (v < -kNearEdge) return std::min(1.0f, (std::fabs(v) - kNearEdge) / kCorrectionSpan);
    if (v > 1 + kNearEdge) return std::min(1.0f, (v - 1 - kNearEdge) / kCorrectionSpan);
    // Real amounts are never negative here, so -1 lets CorrectionAmount tell an axis that does not
    // apply from one whose amount is about 0.
    return -1;  // this axis does not apply
}

// The position on one angular axis: 0 below -half, 1 above half, linear between.
float AngularAxis(float angle, float field) {
    const float half = field / 2;
    if (angle < -half) return 0;
    if (angle > half) return 1;
    // With a field of 60, an angle of 15 gives (15 + 30) / 60 = 0.75, and an angle of 0 gives the
    // middle, 0.5.
    return (angle + half) / field;
}

// A disabled corner changes only the direction drawn: Place still pins the marker to both edges,
// so it sits in the corner with the side's image.
Direction Corner(Direction corner, Direction side, bool cornerEnabled) { return cornerEnabled ? corner : side; }

}  // namespace

const std::array<const char*, LocatorHUD::NumDirections>& LocatorHUD::DefaultTextureNames() {
    // The order must follow the Direction enum. Corners have no image of their own: Left_Up takes
    // Left's, Right_Up takes Up's, Left_Down takes Down's and Right_Down takes Right's, each
    // turned by the constructor's 45 degrees clockwise.
    static const std::array<const char*, NumDirections> names{
        "LeftIndicator", "RightIndicator", "UpIndicator", "DownIndicator",
        "LeftIndicator", "UpIndicator", "DownIndicator", "RightIndicator", "OnScreenIndicator"};
    return names;
}

LocatorHUD::LocatorHUD() {
    for (int i = 0; i < NumDirections; ++i) {
        directionEnabled[i] = i != Index(Direction::On_Screen);
        directionRotation[i] = IsDiagonal(i) ? 45.0f : 0.0f;
        directionBaseScale[i] = 1;
        directionColor[i] = Color{1, 1, 1, 1};
        directionDistScalingEnabled[i] = false;
        directionDistScalingMinDistance[i] = 2;
        directionDistScalingMaxDistance[i] = 100;
        directionDistScalingNearScale[i] = 2;
        directionDistScalingFarScale[i] = 0.25f;
        directionTextureName[i] = DefaultTextureNames()[i];
    }
}

// The alpha passed in has no effect on drawing, since DisplayDirection replaces it with the
// fade's.
void LocatorHUD::SetColorToAll(Color color) { directionColor.fill(color); }

// ---- Placement ----------------------------------------------------------------------------------

float LocatorHUD::CorrectionAmount(Vector3 viewport) {
    // Behind the camera a perspective projection comes out mirrored, so x and y cannot be used at
    // all and the angles take over completely.
    if (viewport.z < 0) return 1;
    const float x = AxisCorrection(viewport.x);
    // The horizontal axis wins whenever it applies, even if the vertical one is further out:
    // (1.65, 3) gives 0.5 from x, although y alone would give 1.
    if (x >= 0) return x;
    const float y = AxisCorrection(viewport.y);
    return y >= 0 ? y : 0;
}

Vector2 LocatorHUD::AngularViewport(float yawDegrees, float pitchDegrees, float fieldOfView, float aspect) {
    const float horizontal = fieldOfView * aspect;
    // Pitch grows downwards, the viewport's y upwards.
    return {AngularAxis(yawDegrees, horizontal), 1 - AngularAxis(pitchDegrees, fieldOfView)};
}

LocatorHUD::Placement LocatorHUD::Place(Vector2 viewport, float width, float height) const {
    // Clamping first puts every off-screen point at 0 or at the full size, so the edge tests below
    // catch it as well as points inside the margin. With a width of 640 and a spacing of 10, x =
    // 1.4 becomes 640 and counts as Right.
    const float sx = width * Mathf::Clamp01(viewport.x);
    const float sy = height * Mathf::Clamp01(viewport.y);
    Placement p;
    if (sx <= horizontalSpacing) {
        p.horizontalOffset = Direction::Left;
        p.screen.x = 0;
    } else if (sx >= width - horizontalSpacing) {
        p.horizontalOffset = Direction::Right;
        p.screen.x = width;
    } else {
        p.screen.x = sx;
    }
    const Direction side = p.horizontalOffset;  // Left, Right or On_Screen (the middle)
    if (sy <= verticalSpacing) {
        p.screen.y = 0;
        p.verticalOffset = Direction::Down;
        p.direction = side == Direction::Left    ? Corner(Direction::Left_Down, side, IsEnabled(Direction::Left_Down))
                      : side == Direction::Right ? Corner(Direction::Right_Down, side, IsEnabled(Direction::Right_Down))
                                                 : Direction::Down;
    } else if (sy >= height - verticalSpacing) {
        p.screen.y = height;
        p.verticalOffset = Direction::Up;
        p.direction = side == Direction::Left    ? Corner(Direction::Left_Up, side, IsEnabled(Direction::Left_Up))
                      : side == Direction::Right ? Corner(Direction::Right_Up, side, IsEnabled(Direction::Right_Up))
                                                 : Direction::Up;
    } else {
        p.screen.y = sy;
        p.direction = side;
    }
    return p;
}

Rect LocatorHUD::DisplayRect(const Placement& placement, Vector2 textureSize, float distance, float width,
                             float height) const {
    const int d = Index(placement.direction);
    float w = textureSize.x * directionBaseScale[d];
    float h = textureSize.y * directionBaseScale[d];
    if (directionDistScalingEnabled[d]) {
        const float near = directionDistScalingMinDistance[d], far = directionDistScalingMaxDistance[d];
        // Testing both ends before dividing means equal near and far distances never divide by
        // zero. With the defaults, distance 51 gives t = 49 / 98 = 0.5 and a scale of 2 - 1.75 *
        // 0.5 = 1.125, so a 64 pixel image becomes 72.
        const float t = distance <= near ? 0 : distance >= far ? 1 : (distance - near) / (far - near);
        const float scale = directionDistScalingNearScale[d] +
                            (directionDistScalingFarScale[d] - directionDistScalingNearScale[d]) * t;
        w *= scale;
        h *= scale;
    }
    const float hs = static_cast<float>(horizontalSpacing), vs = static_cast<float>(verticalSpacing);
    // A pinned point lies on the screen edge itself, so the offset moves the centre inwards by the
    // margin plus half the image. For Right, x becomes width - hs - w, which leaves exactly the
    // margin free. Vertical signs are reversed because the rectangle counts y from the top.
    Vector2 offset;
    if (placement.horizontalOffset == Direction::Right) offset.x = -hs - w / 2;
    else if (placement.horizontalOffset == Direction::Left) offset.x = w / 2 + hs;
    if (placement.verticalOffset == Direction::Down) offset.y = -vs - h / 2;
    else if (placement.verticalOffset == Direction::Up) offset.y = h / 2 + vs;
    Rect rect{placement.screen.x - w / 2 + offset.x, height - placement.screen.y - h / 2 + offset.y, w, h};
    // An on-screen marker stays centred on its target, even where its image reaches into the
    // margin.
    if (placement.direction == Direction::On_Screen) return rect;
    // This matters for the axis that is not pinned: on the left edge of a 1136 high screen, a 64
    // pixel image at y = 1120 would start at 1136 - 1120 - 32 = -16 and is moved to the margin of
    // 10.
    if (rect.x < hs) rect.x = hs;
    else if (rect.x + w > width - hs) rect.x = width - hs - w;
    if (rect.y < vs) rect.y = vs;
    else if (rect.y + h > height - vs) rect.y = height - vs - h;
    return rect;
}

// ---- Drawing ------------------------------------------------------------------------------------

void LocatorHUD::Awake() {
    // A sprite assigned beforehand is kept, and an empty name leaves the direction without one, to
    // be sized by kMissingTextureSize.
    for (int i = 0; i < NumDirections; ++i)
        if (!directionTexture[i] && !directionTextureName[i].empty())
            directionTexture[i] = VelResource::LoadSprite(directionTextureName[i]);
}

void LocatorHUD::OnGUI() {
    const Camera* camera = Camera::Main();
    // A hidden marker keeps running until its alpha reaches 0, otherwise Hide would cut it off
    // without a fade.
    if (camera == nullptr || (!isVisible && currentAlpha_ <= 0)) return;
    const float width = Gui::ScreenWidth(), height = Gui::ScreenHeight();
    if (width <= 0 || height <= 0) return;
    const float aspect = width / height;
    const Transform& eye = *camera->GetTransform();
    const Vector3 target = GetTransform()->Position();
    Vector3 viewport = camera->WorldToViewportPoint(target, aspect);
    const float correction = Mathf::Clamp01(CorrectionAmount(viewport));
    if (correction > 0) {
        const Vector3 look = Quaternion::LookRotation(target - eye.Position()).EulerAngles();
        const Vector3 view = eye.Rotation().EulerAngles();
        const Vector2 angular = AngularViewport(Mathf::DeltaAngle(view.y, look.y), Mathf::DeltaAngle(view.x, look.x),
                                                camera->fieldOfView, aspect);
        // Halfway corrected, a raw x of 1.65 with an angular x of 1 becomes 1.325; Place then
        // clamps it.
        viewport.x = Mathf::Lerp(viewport.x, angular.x, correction);
        viewport.y = Mathf::Lerp(viewport.y, angular.y, correction);
    }
    const Placement placement = Place({viewport.x, viewport.y}, width, height);
    const float distance = Vector3::Distance(eye.Position(), target);
    if (isVisible && IsEnabled(placement.direction)) {
        // Alpha rises only in this branch, after last_ is written, so a fade-out always has a real
        // placement to draw.
        last_ = placement;
        lastDepth_ = viewport.z;
        currentAlpha_ = std::min(1.0f, currentAlpha_ + fadeInSpeed * Time::DeltaTime());
        DisplayDirection(distance, width, height);
        return;
    }
    // The fade-out draws the last enabled placement, not the new one, whose direction may be
    // disabled. Its scale still follows the current distance.
    if (currentAlpha_ <= 0) return;
    currentAlpha_ -= fadeOutSpeed * Time::DeltaTime();
    if (currentAlpha_ <= 0) {
        currentAlpha_ = 0;
        return;
    }
    DisplayDirection(distance, width, height);
}

void LocatorHUD::DisplayDirection(float distance, float width, float height) const {
    const int d = Index(last_.direction);
    const SpriteRef& texture = directionTexture[d];
    // The sprite's own rectangle gives the size, so direction scales multiply the image's pixels.
    const Vector2 size = texture ? Vector2{texture->rect.width, texture->rect.height} : kMissingTextureSize;
    const Rect rect = DisplayRect(last_, size, distance, width, height);
    // Matrix and colour belong to the whole GUI pass, so both are put back after drawing;
    // otherwise the rotation and tint would carry over to whatever draws next.
    const Affine2 savedMatrix = Gui::Matrix();
    const Color savedColor = Gui::GetColor();
    Gui::RotateAroundPivot(directionRotation[d], {rect.x + rect.width / 2, rect.y + rect.height / 2});
    Color tint = directionColor[d];
    tint.a = currentAlpha_ * baseAlpha;
    Gui::SetColor(tint);
    Gui::DrawTexture(rect, texture);
    Gui::SetMatrix(savedMatrix);
    Gui::SetColor(savedColor);
}

// ---- Template fields ----------------------------------------------------------------------------

namespace {

// A per-direction field: a list of nine values, or one value for every direction.
template <class T, class Read>
void ReadPerDirection(const Fields& f, const std::string& key, std::array<T, LocatorHUD::NumDirections>& out,
                      Read read) {
    // An absent key leaves the constructor's defaults in place.
    if (!f.Has(key)) return;
    const nlohmann::json& raw = f.Raw(key);
    if (!raw.is_array()) {
        out.fill(read(raw));
        return;
    }
    // A list of the wrong length, an empty one included, is reported and none of it is applied.
    if (raw.size() != out.size()) {
        f.Fail("field \"" + key + "\": nine values expected, one per direction");
        return;
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] = read(raw[i]);
}

// A flag is converted to the field's type, so true becomes 1 in a float array. A value that is
// neither number nor flag is reported, and T{} stands in for it if Fail returns.
template <class T>
void ReadNumbers(const Fields& f, const std::string& key, std::array<T, LocatorHUD::NumDirections>& out) {
    ReadPerDirection(f, key, out, [&](const nlohmann::json& v) {
        if (!v.is_number() && !v.is_boolean()) f.Fail("field \"" + key + "\": a number or flag expected");
        return v.is_boolean() ? static_cast<T>(v.get<bool>()) : v.is_number() ? v.get<T>() : T{};
    });
}

}  // namespace

// Scalar fields pass their current value as the fallback, so a template needs to name only what
// differs. Colours are not read here and stay white until set in code.
QUILL_COMPONENT_READER(LocatorHUD, [](LocatorHUD& c, const Fields& f) {
    c.isVisible = f.Bool("isVisible", c.isVisible);
    c.horizontalSpacing = f.Int("horizontalSpacing", c.horizontalSpacing);
    c.verticalSpacing = f.Int("verticalSpacing", c.verticalSpacing);
    c.fadeInSpeed = f.Float("fadeInSpeed", c.fadeInSpeed);
    c.fadeOutSpeed = f.Float("fadeOutSpeed", c.fadeOutSpeed);
    c.baseAlpha = f.Float("baseAlpha", c.baseAlpha);
    ReadNumbers(f, "directionEnabled", c.directionEnabled);
    ReadNumbers(f, "directionRotation", c.directionRotation);
    ReadNumbers(f, "directionBaseScale", c.directionBaseScale);
    ReadNumbers(f, "directionDistScalingEnabled", c.directionDistScalingEnabled);
    ReadNumbers(f, "directionDistScalingMinDistance", c.directionDistScalingMinDistance);
    ReadNumbers(f, "directionDistScalingMaxDistance", c.directionDistScalingMaxDistance);
    ReadNumbers(f, "directionDistScalingNearScale", c.directionDistScalingNearScale);
    ReadNumbers(f, "directionDistScalingFarScale", c.directionDistScalingFarScale);
    // The key is "directionTexture" but it fills the name array; the sprites themselves come from
    // Awake. A single string gives all nine directions the same image.
    ReadPerDirection(f, "directionTexture", c.directionTextureName, [&](const nlohmann::json& v) {
        if (!v.is_string()) f.Fail("field \"directionTexture\": resource names expected");
        return v.is_string() ? v.get<std::string>() : std::string();
    });
});

}  // namespace quill
