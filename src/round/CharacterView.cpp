/*
 * Assembles a character's visible parts and keeps its ground circle in place. Init finds the two
 * model children, applies the skin, shows the model of the current side, then adds the name label
 * and, if the test is on, a chaser's circle. The circle is a separate object in the world, so it
 * must be moved by the update methods and destroyed with the view. Templates, children or meshes
 * that cannot be found are skipped, leaving the rest of the look intact.
 */
#include "round/CharacterView.h"

#include "common/VelUtil.h"
#include "master/ParameterService.h"
#include "master/WordService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/LayerSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "round/InGameUtility.h"
#include "services/ABTestService.h"
#include "services/PlayerService.h"
#include "common/Service.h"
#include "services/SkinService.h"

namespace quill {
namespace {

SceneObject* FindChild(const Transform& root, const char* path) {
    Transform* found = root.Find(path);
    return found != nullptr ? found->Owner() : nullptr;
}

}  // namespace

void CharacterView::Init(CharacterMoveType type, bool isPlayer, const std::string& name) {
    chaseModelSize_ = Service::Param().GetParam("chase_model_size");
    // In creative mode setup ends with the size read: the model references stay empty and no label
    // or circle is made.
    if (Service::Modes().IsCreativeMode) return;
    const bool isChase = type == CharacterMoveType::Chase;
    chaseModel_ = FindChild(*GetTransform(), "CharacterModel/ChaseModel");
    escapeModel_ = FindChild(*GetTransform(), "CharacterModel/EscapeModel");
    if (isPlayer) SetPlayerSkin();
    else SetNpcSkin();
    if (isChase) {
        SetSize();
        if (SceneObject* chase = chaseModel_.Get()) {
            Vector3 position = chase->GetTransform()->LocalPosition();
            // The lift is half of the added scale, so a size of 1.4 raises the model by 0.2 and a
            // size of 1 leaves it where it was.
            position.y += (chaseModelSize_ - 1) * 0.5f;
            chase->GetTransform()->SetLocalPosition(position);
        }
    }
    // This runs after the skin step because SetPlayerSkin may put a new object in escapeModel_,
    // and that object must get the right visibility too.
    if (SceneObject* chase = chaseModel_.Get()) chase->SetActive(isChase);
    if (SceneObject* escape = escapeModel_.Get()) escape->SetActive(!isChase);
    InitName(isPlayer, isChase, name);
    if (Service::ABTest().IsChaseCircleActive()) InitChaseCircle(isChase);
}

// Only the escape model is replaced by the skin; the chase model stays as the template has it.
void CharacterView::SetPlayerSkin() {
    const SkinEntity* skin = Service::Skin().GetSkinEntity(Service::Player().PlayerSkinId());
    if (skin == nullptr) return;
    const SceneObject* original = InGameUtility::LoadTemplate("Prefabs/Skin/" + skin->Name);
    Transform* modelRoot = GetTransform()->Find("CharacterModel");
    if (original == nullptr || modelRoot == nullptr) return;  // keep the template's own model
    // The template model is hidden only after the skin and its parent are known to exist, so a
    // failed lookup never leaves the character without a body.
    if (SceneObject* templateModel = escapeModel_.Get()) templateModel->SetActive(false);
    SceneObject* copy = World::Current().Instantiate(*original, modelRoot);
    copy->GetTransform()->SetLocalPosition(Vector3::Zero());
    copy->GetTransform()->SetLocalRotation(Quaternion::Identity());
    escapeModel_ = copy;
}

std::shared_ptr<RenderMaterial> CharacterView::LoadNpcSweaterMaterial() {
    MaterialLibrary& library = MaterialLibrary::Current();
    // A material that already loads from this path wins over the built-in colour.
    if (auto loaded = library.Load(NpcSweaterMaterialPath)) return loaded;
    return library.Register(NpcSweaterMaterialPath, std::make_shared<RenderMaterial>("NpcSweater", NpcSweaterColor));
}

void CharacterView::SetNpcSkin() {
    // The sweater material goes into the second slot of the escape model's "TTBSweater" mesh;
    // models without that mesh keep their look.
    const SceneObject* escape = escapeModel_.Get();
    const Transform* sweater = escape != nullptr ? escape->GetTransform()->Find(NpcSweaterMeshName) : nullptr;
    SkinnedMeshRenderer* mesh = sweater != nullptr ? sweater->Owner()->GetComponent<SkinnedMeshRenderer>() : nullptr;
    if (mesh == nullptr) return;
    std::vector<std::shared_ptr<RenderMaterial>> slots = mesh->SharedMaterials();
    // A single slot is doubled before the second is overwritten, so one material A ends as A and
    // sweater. An empty list ends as null and sweater, and slots after the second are kept.
    if (slots.size() < 2) slots.resize(2, slots.empty() ? nullptr : slots.front());
    slots[1] = LoadNpcSweaterMaterial();
    mesh->SetSharedMaterials(std::move(slots));
}

void CharacterView::SetSize() {
    if (SceneObject* chase = chaseModel_.Get())
        chase->GetTransform()->SetLocalScale({chaseModelSize_, chaseModelSize_, chaseModelSize_});
}

void CharacterView::InitName(bool isPlayer, bool isChase, const std::string& name) {
    // The name is stored before the template is looked up, so NameShown works even when no label
    // can be made.
    name_ = name;
    const SceneObject* original = InGameUtility::LoadTemplate("Prefabs/UI/Name");
    if (original == nullptr) return;
    SceneObject* label = World::Current().Instantiate(*original, GetTransform()->Position(),
                                                      original->GetTransform()->Rotation(), GetTransform());
    nameText_ = label->GetComponentInChildren<Text>(true);
    if (Text* text = nameText_.Get()) text->SetText(name);
    SetNameColor(isPlayer, isChase);
}

// The player's colour comes from the word table whatever the side; NPC chasers are red and NPC
// escapers blue.
void CharacterView::SetNameColor(bool isPlayer, bool isChase) {
    Text* text = nameText_.Get();
    if (text == nullptr) return;
    if (isPlayer) text->SetColor(VelUtil::GetColorFromCode(Service::Word().GetWord("player_name_color_code")));
    else text->SetColor(isChase ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
}

void CharacterView::InitChaseCircle(bool active) {
    if (!active) return;
    const SceneObject* original = InGameUtility::LoadTemplate("Prefabs/UI/ChaseCircle");
    if (original == nullptr) return;
    SceneObject* circle = World::Current().Instantiate(*original, GetTransform()->Position(), original->GetTransform()->Rotation());
    // The circle must be active before its height is set, because UpdateChaseCircleHeight ignores
    // an inactive one.
    circle->SetActive(true);
    const float size = Service::Param().GetParam("chase_circle_size");
    circle->GetTransform()->SetLocalScale({size, size, size});
    chaseCircle_ = circle->GetTransform();
    UpdateChaseCircleHeight();
}

SceneObject* CharacterView::ChaseCircle() const { return chaseCircle_ ? chaseCircle_->Owner() : nullptr; }

// Follows the character in x and z but keeps the circle's own height, so a jump does not lift it
// off the ground.
void CharacterView::UpdateChaseCirclePos() {
    Transform* circle = chaseCircle_.Get();
    if (circle == nullptr || !circle->Owner()->ActiveInHierarchy()) return;
    const Vector3 character = GetTransform()->Position();
    chaseCirclePos_ = {character.x, circle->Position().y, character.z};
    circle->SetPosition(chaseCirclePos_);
}

void CharacterView::UpdateChaseCircleHeight() {
    Transform* circle = chaseCircle_.Get();
    if (circle == nullptr || !circle->Owner()->ActiveInHierarchy()) return;
    // The inverted mask leaves out the character layers, so the ray cannot stop at a character
    // instead of the ground. When nothing is hit, the circle keeps its last height.
    const int mask = ~LayerMask::GetMask({"Npc", "Player"});
    RaycastHit hit;
    if (!PhysicsWorld::Of(World::Current()).Raycast(GetTransform()->Position(), Vector3::Down(), hit,
                                                      PhysicsWorld::kInfinity, mask))
        return;
    Vector3 position = circle->Position();
    // The circle floats slightly above the surface: a hit at height 2.0 places it at 2.1.
    position.y = hit.point.y + 0.1f;
    circle->SetPosition(position);
}

void CharacterView::OnDestroy() {
    if (SceneObject* circle = ChaseCircle()) World::Current().Destroy(circle);
}

}  // namespace quill
