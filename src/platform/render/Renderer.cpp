/*
 * Turns renderer components into simple solids to draw, each with a local matrix and a material
 * slot. Enabling a renderer enters it in the world's registry, from which it can be asked for
 * parts, bounds and materials. A mesh renderer yields at most one solid. The figure works in two
 * stages: LateUpdate turns the animator's state and the distance moved into a pose, a stride phase
 * and a swing weight, and AppendParts builds the body from these without changing them. The
 * readers at the end fill both components from JSON, sharing materials by colour and keying poses
 * by the hash of the state name.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/ObjectTree.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/RenderRegistry.h"

namespace quill {

// ---- Bounds --------------------------------------------------------------------------------

Bounds Bounds::Transformed(const Matrix4& m) const {
    // The result is the axis-aligned box round the transformed box. Absolute matrix entries add up
    // the furthest reach of any corner on each axis: extents (1, 1, 1) turned 45 degrees about y
    // give about 1.41 in x and z, and 1 in y.
    Bounds out;
    out.center = m.MultiplyPoint(center);
    const float e[3] = {extents.x, extents.y, extents.z};
    float r[3];
    for (int row = 0; row < 3; ++row)
        r[row] = std::fabs(m.m[row][0]) * e[0] + std::fabs(m.m[row][1]) * e[1] + std::fabs(m.m[row][2]) * e[2];
    out.extents = {r[0], r[1], r[2]};
    return out;
}

// Works on corners, since centres and extents can't be merged directly: spans 0 to 2 and 6 to 8
// give centre 4 and extent 4. A box of zero size still counts as a point and stretches the result.
Bounds Bounds::Union(const Bounds& a, const Bounds& b) {
    const Vector3 lo = Vector3::Min(a.Min(), b.Min());
    const Vector3 hi = Vector3::Max(a.Max(), b.Max());
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// ---- Renderer ------------------------------------------------------------------------------

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<RenderMaterial>> materials) {
    materials_ = std::move(materials);
}

// Replaces slot 0 and leaves the other slots as they are; an empty list gains its first slot.
void Renderer::SetSharedMaterial(std::shared_ptr<RenderMaterial> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        return;
    }
    materials_.front() = std::move(material);
}

// Slots out of range are clamped, so a figure with one material draws its slot 1 parts (head and
// hands) in that one too, and a negative slot means the first. Null comes back for an empty list
// or an empty entry. The list keeps ownership, so the pointer is not for storing.
RenderMaterial* Renderer::MaterialForSlot(int slot) const {
    if (materials_.empty()) return nullptr;
    const size_t index = std::min(static_cast<size_t>(std::max(slot, 0)), materials_.size() - 1);
    return materials_[index].get();
}

// Enrolling twice is harmless because the registry skips duplicates. A subclass that overrides
// this must still call it, or enrol itself, to be listed for drawing.
void Renderer::OnEnable() { RenderRegistry::Enrol(this); }

// Does nothing when the world has no registry, so the order in which a world is taken down doesn't
// matter here.
void Renderer::OnDisable() { RenderRegistry::Withdraw(this); }

// ---- MeshRenderer --------------------------------------------------------------------------

namespace {
// Diameter and total height of a round solid (capsule, cylinder) from a size.
struct RoundSize {
    float diameter;
    float height;
};
// Negative sizes become 0, and a capsule is never shorter than its diameter: size (1, 0.5) gives
// diameter 1 and height 1, which is a ball. Drawing and bounds both use this, so they agree.
RoundSize RoundSizeOf(PrimitiveShape shape, Vector3 size) {
    const float d = std::max(size.x, 0.0f);
    const float h = shape == PrimitiveShape::Capsule ? std::max(size.y, d) : std::max(size.y, 0.0f);
    return {d, h};
}
}  // namespace

void MeshRenderer::AppendParts(std::vector<DrawPart>& out) const {
    DrawPart part;
    part.shape = shape;
    const Quaternion none = Quaternion::Identity();
    switch (shape) {
    case PrimitiveShape::Box:
        part.local = Matrix4::TRS(center, none, size);
        break;
    case PrimitiveShape::Sphere:
        part.local = Matrix4::TRS(center, none, {size.x, size.x, size.x});
        break;
    case PrimitiveShape::Cylinder: {
        const RoundSize r = RoundSizeOf(shape, size);
        part.local = Matrix4::TRS(center, none, {r.diameter, r.height, r.diameter});
        break;
    }
    case PrimitiveShape::Capsule: {
        const RoundSize r = RoundSizeOf(shape, size);
        // A capsule without width adds no part; the height ratio below would divide by zero.
        if (r.diameter <= 0) return;
        // The scale is uniform so that the round caps keep their form; the length travels
        // separately, counted in diameters. Width 0.5 and height 2 give scale 0.5 and
        // capsuleHeight 4.
        part.local = Matrix4::TRS(center, none, {r.diameter, r.diameter, r.diameter});
        part.capsuleHeight = r.height / r.diameter;
        break;
    }
    }
    out.push_back(part);
}

// Has to follow the size rules of AppendParts: a sphere takes its diameter from size.x alone, and
// round solids ignore size.z.
Bounds MeshRenderer::LocalBounds() const {
    switch (shape) {
    case PrimitiveShape::Box:
        return {center, size * 0.5f};
    case PrimitiveShape::Sphere:
        return {center, Vector3::One() * (size.x * 0.5f)};
    case PrimitiveShape::Capsule:
    case PrimitiveShape::Cylinder: {
        const RoundSize r = RoundSizeOf(shape, size);
        return {center, {r.diameter * 0.5f, r.height * 0.5f, r.diameter * 0.5f}};
    }
    }
    return {center, size * 0.5f};
}

// ---- SkinnedMeshRenderer -------------------------------------------------------------------

namespace {
// Proportions of the figure for a height of 1 (feet at 0, crown at 1).
constexpr float kHipY = 0.47f, kHipX = 0.07f, kLegLength = 0.45f, kLegWidth = 0.11f;
// The torso spans 0.64 ± 0.17, so its lower edge lies at 0.47, level with the hips. Moving one
// without the other opens a gap or an overlap.
constexpr float kTorsoY = 0.64f, kTorsoHeight = 0.34f, kTorsoWidth = 0.28f, kTorsoDepth = 0.17f;
constexpr float kShoulderY = 0.79f, kShoulderX = 0.185f, kArmLength = 0.36f, kArmWidth = 0.085f;
constexpr float kHeadY = 0.9f;
constexpr float kHandSize = 0.095f;
constexpr float kFootWidth = 0.1f, kFootHeight = 0.06f, kFootLength = 0.17f, kFootReach = 0.035f;
constexpr float kTeleportDistance = 2.0f;  // a jump this long in one frame is a warp, not a stride
constexpr float kMovingSpeed = 0.3f;       // units per second above which the figure strides

// A limb hanging from `pivot`, turned by `turn` (pitch about x swings it forward or back).
DrawPart Limb(Vector3 pivot, float length, float width, Quaternion turn, float scale) {
    DrawPart part;
    part.shape = PrimitiveShape::Capsule;
    // A ratio of two shares of the height, so the figure's scale cancels out: a leg is 0.45 /
    // 0.11, about 4.1 diameters long.
    part.capsuleHeight = length / width;
    const Matrix4 at = Matrix4::TRS(pivot * scale, turn, Vector3::One());
    // Lowers the capsule by half its length so that its top end sits on the pivot. This must apply
    // before the turn, otherwise the limb would spin about its own middle instead of swinging from
    // the joint.
    const Matrix4 hang = Matrix4::TRS({0, -length * 0.5f * scale, 0}, Quaternion::Identity(),
                                      Vector3::One() * (width * scale));
    part.local = at * hang;
    return part;
}

// A turn by `degrees` about the x axis through the point (0, y, 0).
Matrix4 PitchAbout(float y, float degrees) {
    if (degrees == 0) return Matrix4::TRS({}, Quaternion::Identity(), Vector3::One());
    // Read from right to left: the pivot height moves to the origin, the turn is made, and the
    // pivot moves back, so the point (0, y, 0) stays put.
    return Matrix4::TRS({0, y, 0}, Quaternion::Identity(), Vector3::One()) *
           Matrix4::TRS({}, Quaternion::Euler(degrees, 0, 0), Vector3::One()) *
           Matrix4::TRS({0, -y, 0}, Quaternion::Identity(), Vector3::One());
}

// The pose for a figure without a matching table entry: the defaults, with the walking swing
// switched on.
FigurePose StridePose() {
    FigurePose pose;
    pose.stride = true;
    return pose;
}
}  // namespace

// One phase cycle is a full stride: 0.25 gives the whole strideDegrees one way, 0.5 passes through
// rest and 0.75 gives the other way. The weight fades the swing in and out.
float SkinnedMeshRenderer::LimbSwing() const {
    return std::sin(stridePhase_ * 2.0f * Mathf::PI) * strideDegrees * swingWeight_;
}

// The phase grows with distance, not time, so the legs keep pace with the ground covered: with a
// strideLength of 2, moving 0.5 adds a quarter cycle. A strideLength of 0 or less freezes the
// phase and avoids the division.
void SkinnedMeshRenderer::AdvanceStride(float distance) {
    if (strideLength <= 0) return;
    stridePhase_ = Mathf::Repeat(stridePhase_ + distance / strideLength, 1.0f);
}

// Sets the baseline for the first LateUpdate, so that the spawn position isn't taken for a step.
void SkinnedMeshRenderer::Start() { lastPosition_ = GetTransform()->Position(); }

void SkinnedMeshRenderer::LateUpdate() {
    // Runs before the time check, so the pose follows the animator even while game time stands
    // still.
    FollowAnimator();
    const float dt = Time::DeltaTime();
    // Guards the speed division below. lastPosition_ is left alone here, so movement made during
    // stopped time counts in the next running frame.
    if (dt <= 0) return;
    const Vector3 now = GetTransform()->Position();
    Vector3 step = now - lastPosition_;
    // Height is dropped: jumping or falling on the spot doesn't move the legs.
    step.y = 0;
    // Stored before the warp test below, so a warp is skipped for one frame; stored after it, the
    // old position would make each later frame look like a warp too.
    lastPosition_ = now;
    const float distance = step.Magnitude();
    if (distance > kTeleportDistance) return;
    AdvanceStride(distance);
    const float target = distance / dt > kMovingSpeed ? 1.0f : 0.0f;
    // Changes by at most 5 per second, so the swing takes 0.2 seconds to fade fully in or out
    // instead of snapping when the figure starts or stops.
    swingWeight_ = Mathf::MoveTowards(swingWeight_, target, dt * 5.0f);
}

void SkinnedMeshRenderer::FollowAnimator() {
    // Cleared first, so that each early return below leaves the figure on the walking fallback.
    currentPose_ = nullptr;
    if (!poses || poses->empty()) return;
    const Animator* animator = Owner()->GetComponentInParent<Animator>();
    if (animator == nullptr || animator->LayerCount() == 0) return;
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    const auto it = poses->find(info.shortNameHash);
    if (it == poses->end()) return;
    // Points into the table that poses holds, so it is valid only as long as that table lives.
    currentPose_ = &it->second;
    const float t = info.normalizedTime;
    // A looping state keeps the fraction (2.3 becomes 0.3); a one-shot state stays at 1 after its
    // end and so holds its last pose.
    poseTime_ = info.loop ? t - std::floor(t) : Mathf::Clamp01(t);
}

void SkinnedMeshRenderer::AppendParts(std::vector<DrawPart>& out) const {
    static const FigurePose kStride = StridePose();
    const FigurePose& pose = currentPose_ != nullptr ? *currentPose_ : kStride;
    const float s = height;
    const float swing = pose.stride ? LimbSwing() : 0.0f;
    // Counts pose.waves full sine cycles over one pass of the state. With waves 1, a poseTime_ of
    // 0.25 gives the full wave angle and 0.75 its opposite.
    const float phase = 2.0f * Mathf::PI * poseTime_ * pose.waves;
    const float wave = pose.wave * std::sin(phase);
    // Half the phase and the absolute value make one hop per wave: on the ground at the start and
    // end, highest in the middle.
    const float lift = pose.lift + pose.bounce * std::fabs(std::sin(phase * 0.5f));
    // The whole figure: lifted, tumbled about its middle, leaning about its hips.
    const Matrix4 figure = Matrix4::TRS({0, lift * s, 0}, Quaternion::Identity(), Vector3::One()) *
                           PitchAbout(0.5f * s, pose.tumble * poseTime_) * PitchAbout(kHipY * s, pose.bodyPitch);
    // Parts are built for an upright figure standing at the origin; this puts the whole-body
    // movement on top, so parts must be added through it and not pushed directly.
    const auto add = [&](DrawPart part) {
        part.local = figure * part.local;
        out.push_back(part);
    };
    // Forward is a negative turn about x; left and right swing against each other.
    const auto leg = [&](int side, float sign) {
        return Quaternion::Euler(-pose.legs[side] + sign * (swing - wave), 0, 0);
    };
    const auto arm = [&](int side, float sign) {
        // The sign is opposite to the leg's, so an arm swings against the leg on its own side: a
        // swing of 30 turns the left leg by -30 (forward) and the left arm by +30 (back).
        // armSpread is mirrored to move both arms outwards.
        return Quaternion::Euler(-pose.arms[side] - sign * (swing - wave), 0, sign * pose.armSpread);
    };
    const Quaternion none = Quaternion::Identity();
    // Each limb, and at its end a hand (a ball) or a foot (a shoe pointing forward): they make the
    // pose read at a distance.
    const auto endOf = [&](Vector3 pivot, float length, Quaternion turn) {
        // Repeats the pivot and turn that Limb uses, applied to the limb's far end, so hands and
        // feet stay attached at any angle.
        return pivot * s + turn * Vector3{0, -length * s, 0};
    };
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        const Vector3 hip{sign * kHipX, kHipY, 0}, shoulder{sign * kShoulderX, kShoulderY, 0};
        const Quaternion legTurn = leg(side, sign), armTurn = arm(side, sign);
        add(Limb(hip, kLegLength, kLegWidth, legTurn, s));
        add(Limb(shoulder, kArmLength, kArmWidth, armTurn, s));
        DrawPart foot;
        foot.shape = PrimitiveShape::Box;
        // The extra reach is turned along with the leg. At height 1 the shoe extends 0.12 in front
        // of the ankle and 0.05 behind it.
        foot.local = Matrix4::TRS(endOf(hip, kLegLength, legTurn) + legTurn * Vector3{0, 0, kFootReach * s}, legTurn,
                                  Vector3(kFootWidth, kFootHeight, kFootLength) * s);
        add(foot);
        DrawPart hand;
        hand.shape = PrimitiveShape::Sphere;
        hand.materialSlot = 1;
        hand.local = Matrix4::TRS(endOf(shoulder, kArmLength, armTurn), none, Vector3::One() * (kHandSize * s));
        add(hand);
    }
    DrawPart torso;
    torso.shape = PrimitiveShape::Box;
    torso.local = Matrix4::TRS({0, kTorsoY * s, 0}, none, Vector3(kTorsoWidth, kTorsoHeight, kTorsoDepth) * s);
    add(torso);
    // Leaving the head out doesn't drop the accessories anchored to it.
    if (drawHead) {
        DrawPart head;
        head.shape = PrimitiveShape::Sphere;
        head.materialSlot = 1;
        head.local = Matrix4::TRS({0, kHeadY * s, 0}, none, Vector3::One() * (headSize * s));
        add(head);
    }
    for (const FigureAccessory& worn : accessories) {
        DrawPart part;
        part.shape = worn.shape;
        part.materialSlot = worn.materialSlot;
        const float anchorY = worn.anchor == FigureAccessory::Anchor::Head ? kHeadY : kTorsoY;
        // Accessory sizes and offsets are shares of the figure's height: on a figure of height 2,
        // a head offset of 0.1 upwards lands at (0.9 + 0.1) * 2 = 2.
        Vector3 size = worn.size * s;
        if (worn.shape == PrimitiveShape::Sphere) size = Vector3::One() * size.x;
        if (worn.shape == PrimitiveShape::Capsule && size.x > 0) {
            // Same convention as for limbs: uniform scale by the width, length in diameters and
            // never below 1. The width test above prevents a division by zero.
            part.capsuleHeight = std::max(size.y, size.x) / size.x;
            size = Vector3::One() * size.x;
        }
        part.local = Matrix4::TRS((Vector3{0, anchorY, 0} + worn.offset) * s, none, size);
        add(part);
    }
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    if (currentPose_ == nullptr) {
        // 0.185 + 0.085 gives 0.27 of the height to each side; the depth takes 0.6 of that.
        const float halfWidth = (kShoulderX + kArmWidth) * height;
        return {{0, height * 0.5f, 0}, {halfWidth, height * 0.5f, halfWidth * 0.6f}};
    }
    // A pose may raise the arms, lie the figure down or lift it: a box that holds any of them.
    const float reach = height * (0.75f + std::max(currentPose_->lift, 0.0f) + currentPose_->bounce);
    // The reach is equal on all axes because a pitch or tumble turns height into depth. Height 2
    // with lift 0.5 and bounce 0.25 gives 2 * 1.5 = 3; a negative lift doesn't shrink the box.
    return {{0, height * 0.5f, 0}, {reach, reach, reach}};
}

// ---- Reading from data ---------------------------------------------------------------------

namespace {

// One shared material per colour (figures and course boxes of one colour share it, as a
// loaded material would be shared); a colour with alpha below 1 is drawn faded.
std::shared_ptr<RenderMaterial> ColourMaterial(Color colour) {
    // The map holds its materials until the program ends. Changing one recolours everything read
    // with that colour, so clone it before altering a single object. Alpha is part of the key,
    // which keeps faded and solid versions apart.
    static std::map<std::array<float, 4>, std::shared_ptr<RenderMaterial>> shared;
    std::shared_ptr<RenderMaterial>& material = shared[{colour.r, colour.g, colour.b, colour.a}];
    if (!material) {
        material = std::make_shared<RenderMaterial>("Colour", colour);
        if (colour.a < 1) material->SetMode(MaterialBlend::Fade);
    }
    return material;
}

// "colors": one colour per material slot ("#hex", a colour name or [r, g, b(, a)]).
void ReadColours(Renderer& renderer, const Fields& f) {
    if (!f.Has("colors")) return;
    const nlohmann::json& list = f.Raw("colors");
    if (!list.is_array() || list.empty()) return f.Fail("field \"colors\": a list of colours is expected");
    // Collected aside and handed over only when each entry has parsed, so a bad entry leaves the
    // renderer's materials untouched.
    std::vector<std::shared_ptr<RenderMaterial>> materials;
    for (const nlohmann::json& entry : list) {
        std::optional<Color> colour;
        if (entry.is_string()) colour = TryParseHtmlColor(entry.get<std::string>());
        if (entry.is_array() && (entry.size() == 3 || entry.size() == 4) &&
            std::all_of(entry.begin(), entry.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            // Channels are taken as given, on a scale where 1 is full: [1, 0.5, 0] is orange. A
            // missing alpha means opaque.
            colour = Color{entry[0].get<float>(), entry[1].get<float>(), entry[2].get<float>(),
                           entry.size() == 4 ? entry[3].get<float>() : 1.0f};
        }
        if (!colour) return f.Fail("field \"colors\": " + entry.dump() + " is not a colour");
        materials.push_back(ColourMaterial(*colour));
    }
    renderer.SetSharedMaterials(std::move(materials));
}

PrimitiveShape ShapeChoice(const Fields& f, const std::string& key, PrimitiveShape fallback) {
    return f.Choice<PrimitiveShape>(key, fallback, {{"Box", PrimitiveShape::Box}, {"Sphere", PrimitiveShape::Sphere},
                                                    {"Capsule", PrimitiveShape::Capsule},
                                                    {"Cylinder", PrimitiveShape::Cylinder}});
}

// A pose table: {"<state>": {"legs": [l, r], "arms": [l, r], "armSpread": a, ...}, ...}.
std::shared_ptr<const SkinnedMeshRenderer::PoseTable> ReadPoseTable(const nlohmann::json& doc, std::string& error) {
    // A new pose field needs an entry here as well as a read below, or tables that use it are
    // rejected as unknown.
    static const char* const kKeys[] = {"legs", "arms", "armSpread", "bodyPitch", "lift", "tumble",
                                        "wave", "waves", "bounce", "stride"};
    if (!doc.is_object()) {
        error = "a pose table is an object of states";
        return nullptr;
    }
    auto table = std::make_shared<SkinnedMeshRenderer::PoseTable>();
    for (const auto& [state, fields] : doc.items()) {
        const std::string where = "pose \"" + state + "\": ";
        if (!fields.is_object()) {
            error = where + "an object of pose fields is expected";
            return nullptr;
        }
        FigurePose pose;
        for (const auto& [key, value] : fields.items()) {
            if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
                error = where + "unknown field \"" + key + "\"";
                return nullptr;
            }
            const bool pair = key == "legs" || key == "arms";
            // Types are checked before anything is read, so the conversions below can't throw; a
            // mistake is reported through error and the whole table is dropped.
            if (key == "stride" ? !value.is_boolean()
                                : pair ? !(value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
                                       : !value.is_number()) {
                error = where + "field \"" + key + "\" has the wrong type";
                return nullptr;
            }
        }
        const auto& poseFields = fields;  // a lambda may not capture a structured binding in clang 14
        const auto number = [&poseFields](const char* key, float fallback) { return poseFields.value(key, fallback); };
        // The first number is the left side (negative x), the second the right; positive degrees
        // swing the limb forward.
        if (fields.contains("legs")) pose.legs[0] = fields["legs"][0].get<float>(), pose.legs[1] = fields["legs"][1].get<float>();
        if (fields.contains("arms")) pose.arms[0] = fields["arms"][0].get<float>(), pose.arms[1] = fields["arms"][1].get<float>();
        pose.armSpread = number("armSpread", 0);
        pose.bodyPitch = number("bodyPitch", 0);
        pose.lift = number("lift", 0);
        pose.tumble = number("tumble", 0);
        pose.wave = number("wave", 0);
        // Defaults to 1 so that a pose giving just "wave" moves; 0 would hold the phase at 0 and
        // cancel both wave and bounce.
        pose.waves = number("waves", 1);
        pose.bounce = number("bounce", 0);
        // Poses from a table swing with the steps only on request, unlike the fallback pose.
        pose.stride = fields.value("stride", false);
        (*table)[StringToHash(state)] = pose;
    }
    return table;
}

}  // namespace

QUILL_COMPONENT_READER(MeshRenderer, [](MeshRenderer& r, const Fields& f) {
    r.shape = ShapeChoice(f, "shape", r.shape);
    r.size = f.Vec3("size", r.size);
    r.center = f.Vec3("center", r.center);
    r.castsShadows = f.Bool("shadow", r.castsShadows);
    ReadColours(r, f);
});

QUILL_COMPONENT_READER(SkinnedMeshRenderer, [](SkinnedMeshRenderer& r, const Fields& f) {
    r.height = f.Float("height", r.height);
    r.strideDegrees = f.Float("strideDegrees", r.strideDegrees);
    r.strideLength = f.Float("strideLength", r.strideLength);
    r.headSize = f.Float("headSize", r.headSize);
    r.drawHead = f.Bool("drawHead", r.drawHead);
    r.castsShadows = f.Bool("shadow", r.castsShadows);
    ReadColours(r, f);
    if (f.Has("poses")) r.poses = SharedJsonData<SkinnedMeshRenderer::PoseTable>(f, "poses", ReadPoseTable);
    // "accessories": [{"anchor": "Head"|"Body", "shape": ..., "size": [..], "offset": [..], "slot": n}]
    if (!f.Has("accessories")) return;
    const nlohmann::json& list = f.Raw("accessories");
    if (!list.is_array()) return f.Fail("field \"accessories\": a list is expected");
    // Accessories are added to those the figure already has, each as soon as it has passed its
    // checks.
    for (const nlohmann::json& entry : list) {
        FigureAccessory worn;
        const auto vec = [&](const char* key, Vector3 fallback) {
            // The key is tested first because indexing a const JSON object needs the key to exist.
            // A missing key and an explicit null both keep the default.
            const nlohmann::json& v = entry.contains(key) ? entry[key] : nlohmann::json();
            if (v.is_null()) return fallback;
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
                f.Fail(std::string("field \"accessories\": \"") + key + "\" must be [x, y, z]");
                return fallback;
            }
            return Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        };
        // Has to precede the value() calls below, which throw on anything but an object.
        if (!entry.is_object()) return f.Fail("field \"accessories\": each accessory is an object");
        for (const auto& [key, value] : entry.items()) {
            if (key != "anchor" && key != "shape" && key != "size" && key != "offset" && key != "slot")
                return f.Fail("field \"accessories\": unknown field \"" + key + "\"");
        }
        // value() also throws when a present field has another type, so the types are settled here
        // first.
        if ((entry.contains("anchor") && !entry["anchor"].is_string()) || (entry.contains("shape") && !entry["shape"].is_string()) ||
            (entry.contains("slot") && !entry["slot"].is_number_integer()))
            return f.Fail("field \"accessories\": anchor and shape are names, slot a whole number");
        const std::string anchor = entry.value("anchor", std::string("Head"));
        if (anchor != "Head" && anchor != "Body") return f.Fail("field \"accessories\": anchor \"" + anchor + "\"");
        worn.anchor = anchor == "Head" ? FigureAccessory::Anchor::Head : FigureAccessory::Anchor::Body;
        const std::string shape = entry.value("shape", std::string("Box"));
        const std::pair<const char*, PrimitiveShape> shapes[] = {{"Box", PrimitiveShape::Box}, {"Sphere", PrimitiveShape::Sphere},
                                                                 {"Capsule", PrimitiveShape::Capsule},
                                                                 {"Cylinder", PrimitiveShape::Cylinder}};
        // The match is exact, including case: "box" is refused.
        const auto known = std::find_if(std::begin(shapes), std::end(shapes), [&](const auto& s) { return shape == s.first; });
        if (known == std::end(shapes)) return f.Fail("field \"accessories\": shape \"" + shape + "\"");
        worn.shape = known->second;
        worn.size = vec("size", worn.size);
        worn.offset = vec("offset", worn.offset);
        // Any whole number passes here; MaterialForSlot clamps it on lookup, so slot 9 with two
        // materials uses the second.
        worn.materialSlot = entry.value("slot", worn.materialSlot);
        r.accessories.push_back(worn);
    }
});

}  // namespace quill
