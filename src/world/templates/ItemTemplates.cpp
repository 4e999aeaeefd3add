/*
 * Builds the item templates in code: a root with tag, layer and capsule trigger, child solids and
 * particle streams under it, and an item component that, except for the key, is handed pointers to
 * its parts. BuildItemTemplate picks a builder from the item type and the direct flag; the builder
 * calls Root first, then hangs the parts under it. The field and hand-placed variants of an item
 * share one function template, so they differ in name and component class but not in shape. The
 * magnet volume is built apart, without Root, as a kinematic trigger sphere.
 */
#include "world/templates/ItemTemplates.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "round/RoundLayers.h"
#include "world/CharacterMagnetTrigger.h"
#include "world/RotateItem.h"
#include "world/SpringAnimation.h"
#include "world/items/Coin.h"
#include "world/items/CoinDirect.h"
#include "world/items/Invisible.h"
#include "world/items/InvisibleDirect.h"
#include "world/items/Jump.h"
#include "world/items/JumpDirect.h"
#include "world/items/Key.h"
#include "world/items/MagnetDirect.h"
#include "world/items/SpeedUp.h"
#include "world/items/SpeedUpDirect.h"
#include "world/items/Warp.h"
#include "world/items/WarpDirect.h"

namespace quill {
namespace {

using Material = std::shared_ptr<RenderMaterial>;

constexpr float kTriggerRadius = 0.5f;
constexpr float kTriggerHeight = 1.6f;

// Each template gets materials of its own; item looks copy them before tinting.
Material Solid(const char* name, Color color) { return std::make_shared<RenderMaterial>(name, color); }
// Differs from the two-argument Solid in the blend mode only: a part whose alpha has to show needs
// this one.
Material Faded(const char* name, Color color) {
    return std::make_shared<RenderMaterial>(name, color, MaterialBlend::Fade);
}

const Color kGold{1.0f, 0.82f, 0.2f, 1};
const Color kGrey{0.55f, 0.57f, 0.6f, 1};
const Color kCyan{0.2f, 0.85f, 1.0f, 1};
const Color kOrange{1.0f, 0.55f, 0.15f, 1};
const Color kViolet{0.62f, 0.35f, 0.95f, 1};
const Color kRed{0.9f, 0.15f, 0.15f, 1};
const Color kWhite{0.95f, 0.95f, 0.95f, 1};

// Overload that makes a child part, told apart from the material maker above by its arguments. It
// returns the renderer, not the child, because item looks store renderers; a caller that wants to
// turn the part goes through Owner()->GetTransform(). The raw pointer is owned by the tree under
// `parent` and must not outlive it.
MeshRenderer* Solid(SceneObject& parent, const char* name, PrimitiveShape shape, Vector3 size, Vector3 position,
                    Material material) {
    SceneObject* part = parent.CreateChild(name);
    part->GetTransform()->SetLocalPosition(position);
    MeshRenderer* renderer = part->AddComponent<MeshRenderer>();
    renderer->shape = shape;
    renderer->size = size;
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

// The item root: tag, the layer "Item" and the capsule trigger every item carries. The layer
// meets all the default layer meets but the wall-fade volume, and the coin magnet besides.
std::shared_ptr<SceneObject> Root(const char* name, const char* tag) {
    auto root = SceneObject::CreateTemplate(name);
    root->SetTag(tag);
    root->SetLayer(RoundLayers::LayerOf("Item"));
    CapsuleCollider* trigger = root->AddComponent<CapsuleCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(kTriggerRadius);
    trigger->SetHeight(kTriggerHeight);
    // The centre lies at half the height, 1.6 * 0.5 = 0.8, so the volume rises from the ground
    // instead of being centred on the origin.
    trigger->SetCenter({0, kTriggerHeight * 0.5f, 0});
    return root;
}

// Leaves the system on its default settings apart from its place; Stream and InvisibleTemplate set
// what they need on the returned pointer.
ParticleSystem* Particles(SceneObject& parent, const char* name, Vector3 position) {
    SceneObject* object = parent.CreateChild(name);
    object->GetTransform()->SetLocalPosition(position);
    return object->AddComponent<ParticleSystem>();
}

// A steady upward stream of small particles, for as long as the item stands.
ParticleSystem* Stream(SceneObject& parent, const char* name, Color color, float rate, float speed, float size) {
    ParticleSystem* stream = Particles(parent, name, {0, 0.1f, 0});
    stream->loop = true;
    stream->duration = 1.0f;
    // No burst: the particles come from the rate alone, so the stream stays even from one loop to
    // the next. At rate 8 and a lifetime of 0.9 about seven particles are in the air at once.
    stream->burst = 0;
    stream->rateOverTime = rate;
    stream->startSpeed = speed;
    stream->startLifetime = 0.9f;
    stream->startSize = size;
    stream->spread = 0.15f;
    stream->SetStartColor(color);
    return stream;
}

// Shared by the field coin and the hand-placed one; CoinType needs a `Look` with a `diamondBody_`.
template <class CoinType>
std::shared_ptr<SceneObject> CoinTemplate(const char* name) {
    auto root = Root(name, "Item");
    // The first child is the visible coin (hidden when coins are hidden).
    MeshRenderer* body = Solid(*root, "Diamond", PrimitiveShape::Cylinder, {0.7f, 0.12f, 0.7f}, {0, 0.7f, 0},
                               Faded("Coin", kGold));
    // A cylinder's axis is its y, so a quarter turn about x stands the flat disc on its rim. With
    // a diameter of 0.7 and its centre at 0.7, the rim hangs 0.35 above the ground.
    body->Owner()->GetTransform()->SetLocalEulerAngles({90, 0, 0});
    root->AddComponent<CoinType>()->Look.diamondBody_ = body;
    return root;
}

// The solids hang under "Model" and not under the root, so RotateItem sits on the model while the
// trigger and the Key component stay on the root. Positions below are relative to the model, which
// is raised by 0.8: the shaft runs from -0.4 to 0.2 there, thus from 0.4 to 1.0 above the ground,
// and reaches 0.1 into the ring, whose lowest point is at 0.1.
std::shared_ptr<SceneObject> KeyTemplate() {
    auto root = Root("Key", "Item");
    SceneObject* model = root->CreateChild("Model");
    model->GetTransform()->SetLocalPosition({0, 0.8f, 0});
    model->AddComponent<RotateItem>();
    Solid(*model, "Ring", PrimitiveShape::Cylinder, {0.4f, 0.08f, 0.4f}, {0, 0.3f, 0}, Solid("Key", kGold))
        ->Owner()->GetTransform()->SetLocalEulerAngles({90, 0, 0});
    Solid(*model, "Shaft", PrimitiveShape::Box, {0.08f, 0.6f, 0.08f}, {0, -0.1f, 0}, Solid("Key", kGold));
    Solid(*model, "Bit", PrimitiveShape::Box, {0.2f, 0.08f, 0.08f}, {0.1f, -0.35f, 0}, Solid("Key", kGold));
    root->AddComponent<Parkour::Key>();
    return root;
}

// Fills the look shared by speed-ups and invisibility items: a button, rising particles and a
// floor disc, each with its inactive and active colour.
void GimmickLook(SceneObject& root, SpeedUpLook& look, Color active) {
    // Index 0 is the inactive entry and index 1 the active one, in both lists. The materials have
    // to be filled before the button is made, since the button takes entry 1 and so starts out in
    // the active look.
    look.activeMaterials_ = {Solid("Inactive", kGrey), Solid("Active", active)};
    // The inactive colour is the grey at half alpha, while the active one keeps the alpha it came
    // with.
    look.activeColors_ = {Color{kGrey.r, kGrey.g, kGrey.b, 0.5f}, active};
    look.button_ = Solid(root, "Button", PrimitiveShape::Cylinder, {0.8f, 0.12f, 0.8f}, {0, 0.06f, 0},
                         look.activeMaterials_[1]);
    // The plate is 0.01 thick and raised by half of that, so its underside lies at ground level.
    // It gets a fading material because the inactive colour is half transparent.
    look.spriteRenderer_ = Solid(root, "Sprite", PrimitiveShape::Box, {1.2f, 0.01f, 1.2f}, {0, 0.005f, 0},
                                 Faded("Sprite", active));
    look.teleport_ = Stream(root, "Teleport", active, 8, 1.2f, 0.15f);
}

// SpeedUpType needs a `Look` that GimmickLook accepts as a SpeedUpLook; the component is added
// first because GimmickLook writes into it.
template <class SpeedUpType>
std::shared_ptr<SceneObject> SpeedUpTemplate(const char* name) {
    auto root = Root(name, "Item");
    SpeedUpType* item = root->template AddComponent<SpeedUpType>();
    GimmickLook(*root, item->Look, kCyan);
    return root;
}

// Takes the speed-up's look in violet and adds a smoke system, which GimmickLook knows nothing of
// and which is therefore wired here.
template <class InvisibleType>
std::shared_ptr<SceneObject> InvisibleTemplate(const char* name) {
    auto root = Root(name, "Item");
    InvisibleType* item = root->template AddComponent<InvisibleType>();
    GimmickLook(*root, item->Look, kViolet);
    ParticleSystem* smoke = Particles(*root, "Smoke", {0, 0.6f, 0});
    smoke->playOnAwake = false;             // the item freezes its own puff
    smoke->burst = 14;
    smoke->duration = 0.5f;
    smoke->startLifetime = 1.6f;
    smoke->startSpeed = 0.7f;
    smoke->startSize = 0.55f;
    smoke->SetStartColor(kViolet);
    item->Look.smoke_ = smoke;
    return root;
}

// The base stays under the root while the coil and the button hang under "Pad" with the
// SpringAnimation, so the animated parts are kept apart from the fixed one. The coil stands on the
// base's top at 0.1 and ends at 0.6, the height of the button's centre.
template <class JumpType>
std::shared_ptr<SceneObject> JumpTemplate(const char* name) {
    auto root = Root(name, "Item");
    JumpType* item = root->template AddComponent<JumpType>();
    Solid(*root, "Base", PrimitiveShape::Cylinder, {1.0f, 0.1f, 1.0f}, {0, 0.05f, 0}, Solid("Base", kGrey));
    SceneObject* pad = root->CreateChild("Pad");
    SpringAnimation* spring = pad->AddComponent<SpringAnimation>();
    // The coil scales along its local z, which points up.
    SceneObject* coil = pad->CreateChild("Coil");
    coil->GetTransform()->SetLocalPosition({0, 0.1f, 0});
    coil->GetTransform()->SetLocalEulerAngles({-90, 0, 0});
    // The mesh turns by 90 to undo the coil's -90, which lines the cylinder's axis up with the
    // coil's z. Shifting it by 0.25, half its length of 0.5, puts its lower end on the coil's
    // origin, so scaling z keeps the foot in place: at a scale of 0.5 the top drops from 0.6 to
    // 0.35.
    Solid(*coil, "Mesh", PrimitiveShape::Cylinder, {0.35f, 0.5f, 0.35f}, {0, 0, 0.25f}, Solid("Coil", kWhite))
        ->Owner()->GetTransform()->SetLocalEulerAngles({90, 0, 0});
    // Inactive first, active second, as in GimmickLook; filled before the button is made, which
    // takes entry 1.
    item->Look.activeMaterials_ = {Solid("Inactive", kGrey), Solid("Active", kOrange)};
    MeshRenderer* button = Solid(*pad, "Button", PrimitiveShape::Cylinder, {0.85f, 0.1f, 0.85f}, {0, 0.6f, 0},
                                 item->Look.activeMaterials_[1]);
    item->Look.buttonRenderer_ = button;
    // The animation gets transforms, whereas the item's look gets the renderer of the same button:
    // one moves it, the other changes its material.
    spring->button_ = button->GetTransform();
    spring->spring_ = coil->GetTransform();
    return root;
}

// Unlike the other items this root is tagged "Warp". The two looks are sibling models with equal
// rings in the same place, so just one of them should be active at a time; the template starts
// with "Active" shown and "Disable" off.
template <class WarpType>
std::shared_ptr<SceneObject> WarpTemplate(const char* name) {
    auto root = Root(name, "Warp");
    WarpType* item = root->template AddComponent<WarpType>();
    SceneObject* active = root->CreateChild("Active");
    Solid(*active, "Ring", PrimitiveShape::Cylinder, {1.3f, 0.08f, 1.3f}, {0, 0.04f, 0}, Solid("Warp", kViolet));
    // The stream hangs under the active model and not the root, which makes it part of that look;
    // the disabled model has no particles.
    Stream(*active, "Swirl", kViolet, 10, 1.5f, 0.12f);
    SceneObject* disabled = root->CreateChild("Disable");
    Solid(*disabled, "Ring", PrimitiveShape::Cylinder, {1.3f, 0.08f, 1.3f}, {0, 0.04f, 0}, Solid("Warp", kGrey));
    disabled->SetActive(false);
    item->Look.activeModel_ = active;
    item->Look.disableModel_ = disabled;
    return root;
}

// The two poles span -0.375 to -0.125 and 0.125 to 0.375, and the bridge is 0.75 wide, so it ends
// flush with their outer sides. It rests on their tops at 1.1. The item is handed the poles but
// not the bridge, which therefore has a plain material instead of a fading one.
std::shared_ptr<SceneObject> MagnetTemplate() {
    auto root = Root("Magnet_Direct", "Item");
    auto* item = root->AddComponent<Parkour::MagnetDirect>();
    item->magnetRed_ = Solid(*root, "Red", PrimitiveShape::Box, {0.25f, 0.6f, 0.25f}, {-0.25f, 0.8f, 0}, Faded("Red", kRed));
    item->magnetWhite_ =
        Solid(*root, "White", PrimitiveShape::Box, {0.25f, 0.6f, 0.25f}, {0.25f, 0.8f, 0}, Faded("White", kWhite));
    Solid(*root, "Bridge", PrimitiveShape::Box, {0.75f, 0.2f, 0.25f}, {0, 1.2f, 0}, Solid("Bridge", kRed));
    return root;
}

}  // namespace

// Each call builds a new template; nothing is cached here. The switch has no default label, so a
// compiler can warn when a new ItemType is left out.
std::shared_ptr<SceneObject> BuildItemTemplate(ItemType type, bool direct) {
    switch (type) {
    case ItemType::Coin:
        return direct ? CoinTemplate<Parkour::CoinDirect>("Coin_Direct") : CoinTemplate<Parkour::Coin>("Coin");
    case ItemType::Key:
        return direct ? nullptr : KeyTemplate();
    case ItemType::SpeedUp:
        return direct ? SpeedUpTemplate<Parkour::SpeedUpDirect>("SpeedUp_Direct")
                      : SpeedUpTemplate<Parkour::SpeedUp>("SpeedUp");
    case ItemType::Jump:
        return direct ? JumpTemplate<Parkour::JumpDirect>("Jump_Direct") : JumpTemplate<Parkour::Jump>("Jump");
    case ItemType::Warp:
        return direct ? WarpTemplate<Parkour::WarpDirect>("Warp_Direct") : WarpTemplate<Parkour::Warp>("Warp");
    case ItemType::Invisible:
        return direct ? InvisibleTemplate<Parkour::InvisibleDirect>("Invisible_Direct")
                      : InvisibleTemplate<Parkour::Invisible>("Invisible");
    case ItemType::Magnet:
        return direct ? MagnetTemplate() : nullptr;
    }
    // Reached when `type` holds a value outside the enumerators above, such as a bad cast from an
    // integer.
    return nullptr;
}

std::shared_ptr<SceneObject> BuildMagnetTriggerTemplate() {
    auto root = SceneObject::CreateTemplate("MagnetTrigger");
    SphereCollider* volume = root->AddComponent<SphereCollider>();
    volume->SetTrigger(true);
    volume->SetRadius(1.0f);
    Rigidbody* body = root->AddComponent<Rigidbody>();  // a moving trigger: its overlaps report
    body->SetUseGravity(false);
    // Kinematic and without gravity, so the simulation neither drops nor pushes the volume and it
    // stays where its transform is put.
    body->SetKinematic(true);
    root->AddComponent<CharacterMagnetTrigger>();
    return root;
}

}  // namespace quill
