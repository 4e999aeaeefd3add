/*
 * Assembles a round out of scene objects, templates and service state. Constructing it makes the
 * stage, the screen and the managers, and starts recording broker messages; the preparation steps
 * then fill in course, characters, rig and items. Start and PlaceCharacters copy from whatever
 * characters_ holds at that moment, and rely on the spawner and joystick made by BuildScreen.
 * Characters are looked up in the world on each read, not kept as pointers.
 */
#include "world/setup/RoundSetup.h"

#include <algorithm>
#include <utility>

#include "common/GlobalInGameTag.h"
#include "common/ProgramError.h"
#include "common/ResourcesData.h"
#include "common/Service.h"
#include "common/VelResource.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/reactive/MessageBroker.h"
#include "platform/render/RenderMaterial.h"
#include "platform/render/Renderer.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGamePresenter.h"
#include "round/InGameView.h"
#include "round/RoundLayers.h"
#include "services/GimmickService.h"
#include "world/CharacterSpawner.h"
#include "world/NpcInputManager.h"
#include "world/StageItemManager.h"

namespace quill {
namespace {

constexpr float kStickRadius = 100;

// The animation states every character template has, with clip lengths in seconds.
std::shared_ptr<const AnimatorController> PlainAnimations() {
    // Built on the first call and shared by every plain figure afterwards. A failed build stops
    // the program, since these states are fixed in code and no input can cause it.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        const std::pair<const char*, float> oneShots[] = {
            {"Roll", 0.5f},     {"SmallJump", 0.6f},    {"BigJump", 0.8f}, {"BigJump2", 0.8f}, {"BigJump3", 0.8f},
            {"ClimbLanding", 0.3f}, {"Vault", 0.6f},    {"Catch", 1.0f},   {"Caught", 1.0f},   {"Death", 1.2f},
            {"Win", 2.0f},      {"Lose", 2.0f},
        };
        std::vector<AnimatorStateDef> states;
        states.push_back({"Idle", 1.0f, true, 1, "Speed", ""});
        states.push_back({"Run", 0.6f, true, 1, "Speed", ""});
        states.push_back({"Climb", 0.8f, true, 1, "Speed", ""});
        for (const auto& [name, length] : oneShots) states.push_back({name, length, false, 1, "Speed", ""});
        std::string error;
        auto built = AnimatorController::Create("Character", {{"Speed", 1}}, {{"Base Layer", states, "Idle"}}, &error);
        if (!built) StopOnMisuse(("the plain character animations: " + error).c_str());
        return built;
    }();
    return controller;
}

// Chasers and the player are matched by tag; any other tag gets the escaper's colour. Figures of
// one kind share one material.
std::shared_ptr<RenderMaterial> PlainBodyMaterial(const std::string& tag) {
    static const auto chaser = std::make_shared<RenderMaterial>("Chaser", Color{0.9f, 0.25f, 0.25f, 1});
    static const auto escaper = std::make_shared<RenderMaterial>("Escaper", Color{0.25f, 0.45f, 0.95f, 1});
    static const auto player = std::make_shared<RenderMaterial>("Player", Color{1.0f, 0.8f, 0.2f, 1});
    if (tag == GlobalInGameTag::NpcChase) return chaser;
    return tag == GlobalInGameTag::Player ? player : escaper;
}

std::shared_ptr<SceneObject> PlainCharacter(const std::string& tag) {
    std::shared_ptr<SceneObject> root = SceneObject::CreateTemplate(tag);
    root->SetTag(tag);
    RoundLayers::SetCharacterLayer(*root, tag == GlobalInGameTag::Player);
    auto* controller = root->AddComponent<CharacterController>();
    controller->SetRadius(0.24f);
    controller->SetHeight(1.6f);
    // Half of the 1.6 height, which puts the bottom of the controller at the root's origin, so a
    // figure placed at y = 0 stands on the ground.
    controller->SetCenter({0, 0.8f, 0});
    root->AddComponent<CharacterPresenter>();
    SceneObject* model = root->CreateChild("CharacterModel");
    model->AddComponent<Animator>()->SetController(PlainAnimations());
    SceneObject* chase = model->CreateChild("ChaseModel");
    chase->CreateChild("Syringe");
    SceneObject* escape = model->CreateChild("EscapeModel");
    // Both looks get the same body in the colour of the tag, so a plain figure keeps its colour
    // whichever look is shown.
    for (SceneObject* look : {chase, escape}) {
        auto* body = look->AddComponent<SkinnedMeshRenderer>();
        body->height = 1.6f;
        body->SetSharedMaterial(PlainBodyMaterial(tag));
    }
    return root;
}

std::shared_ptr<SceneObject> CharacterAsset(const std::string& name) {
    SceneObject* root = VelResource::LoadTemplate(std::string(ResourcesData::CharacterPath) + "/" + name);
    // Turns the loader's plain pointer into shared ownership, so the round's templates hold the
    // asset for as long as they use it.
    return root != nullptr ? root->shared_from_this() : nullptr;
}

}  // namespace

std::optional<RoundCharacterTemplates> RoundCharacterTemplates::Load() {
    // The order follows the struct's fields: player, chaser, escaper.
    RoundCharacterTemplates loaded{CharacterAsset(GlobalInGameTag::Player), CharacterAsset(GlobalInGameTag::NpcChase),
                                   CharacterAsset(GlobalInGameTag::NpcEscape)};
    // All or nothing: one missing template drops the other two as well, so plain and template
    // figures are not mixed.
    if (!loaded.player || !loaded.chaser || !loaded.escaper) return std::nullopt;
    return loaded;
}

RoundCharacterTemplates RoundCharacterTemplates::Plain() {
    RoundCharacterTemplates plain;
    plain.chaser = PlainCharacter(GlobalInGameTag::NpcChase);
    plain.escaper = PlainCharacter(GlobalInGameTag::NpcEscape);
    plain.player = PlainCharacter(GlobalInGameTag::Player);
    return plain;
}

// The members come first, so course_ has already made the stage when BuildScreen adds the canvas
// and the managers.
RoundSetup::RoundSetup(const StageOrderEntity& order, float courseYawDegrees)
    : order_(order), course_(courseYawDegrees) {
    World::Current().System<UiSystem>();
    BuildScreen();
    // Plain figures from the start, so a round can begin without UseTemplateCharacters, or after
    // it has failed.
    characters_ = RoundCharacterTemplates::Plain();
    // The callback holds `this`, which is why the destructor ends the subscription and the class
    // cannot be copied.
    messageStream_ = MessageBroker::Default().Receive().Subscribe([this](const std::string& m) { messages_.push_back(m); });
}

// After this the broker no longer calls back into a set-up that is gone.
RoundSetup::~RoundSetup() { messageStream_.Dispose(); }

void RoundSetup::BuildScreen() {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas_ = canvas;
    SceneObject* stickArea = SceneObject::Create("JoystickArea", canvas->GetTransform());
    stickArea->AddComponent<RectTransform>()->Stretch();
    // Fully transparent: the area carries an image for the joystick without covering the screen.
    stickArea->AddComponent<Image>()->SetColor({0, 0, 0, 0});
    Joystick* joystick = stickArea->AddComponent<Joystick>();
    joystick->SetRadius(kStickRadius);
    joystick_ = joystick;

    SceneObject* round = SceneObject::Create("InGame");
    round->AddComponent<InGamePresenter>();
    // Needs the canvas made above, as the view puts its screen on it.
    round->AddComponent<InGameView>()->BuildScreen(*canvas);
    roundObject_ = round;
    SceneObject::Create("CharacterSpawner")->AddComponent<CharacterSpawner>();
    SceneObject::Create("NpcInputManager")->AddComponent<NpcInputManager>();
    SceneObject::Create("StageItemManager")->AddComponent<StageItemManager>();
}

bool RoundSetup::PrepareCourse(const ParkourStageEntity* stage, RoundRig rig) {
    // Only the course decides the return value; missing character templates leave the current
    // figures in place and are not reported here.
    const bool adopted = BuildCourse(stage);
    UseTemplateCharacters();
    if (rig == RoundRig::Cameras) BuildRig();
    InitItems();
    return adopted;
}

const SceneObject* RoundSetup::CourseAsset(const ParkourStageEntity* stage) {
    if (stage == nullptr) return nullptr;
    return VelResource::LoadTemplate(std::string(ResourcesData::StagePath) + "/" + stage->TemplateName);
}

// Meant to run once per set-up, as a second call would leave the first call's boxes in the scene.
// An adopted asset replaces the empty course, while the arena is built into it and so takes the
// yaw given to the constructor.
bool RoundSetup::BuildCourse(const ParkourStageEntity* stage) {
    const SceneObject* original = CourseAsset(stage);
    if (original != nullptr) {
        course_.Adopt(*original);
        return true;
    }
    course_.Arena(kFallbackCourseBoxes);
    return false;
}

bool RoundSetup::UseTemplateCharacters() {
    std::optional<RoundCharacterTemplates> loaded = RoundCharacterTemplates::Load();
    // Returning before the assignment keeps the current templates whole.
    if (!loaded) return false;
    // Affects only characters copied from now on, so call it before Start or PlaceCharacters.
    characters_ = std::move(*loaded);
    return true;
}

void RoundSetup::BuildRig() { rig_ = BuildStageRig(); }

void RoundSetup::InitItems() {
    // Start stores the order again, which picks up changes made through Order() in between.
    Service::Stage().NowStageOrderEntity = order_;  // the items read the stage's order (its key)
    StageItemManager* items = StageItemManager::I();
    if (items == nullptr) return;
    // The season is optional so that 0 can be asked for: only a season that was never set leads to
    // the plain Init.
    if (shownSeason_) items->Init(Service::Gimmick().GetSeasonGimmickList(*shownSeason_));
    else items->Init();
}

// The steps depend on each other: the service has side and order before any character is made, the
// spawner has its templates before it creates NPCs, and the player exists before the spawner's
// start step and the aiming of the rig.
void RoundSetup::Start(StartType side) {
    StageService& stage = Service::Stage();
    stage.StartType = side;
    stage.NowStageOrderEntity = order_;

    GiveSpawnerTemplates();
    CharacterSpawner& spawner = *CharacterSpawner::I();
    spawner.CreateNpcAtHome();
    CreatePlayer();
    spawner.CreatePlayerOnStart();

    InGamePresenter& presenter = Presenter();
    // Init returns a routine, which is started on the presenter.
    StartRoutine(presenter, presenter.Init(order_));
    AimRig();
}

// Unlike Start, it sets no side or order in the stage service, creates no NPCs and does not start
// the presenter; the caller sees to these.
void RoundSetup::PlaceCharacters() {
    GiveSpawnerTemplates();
    CreatePlayer();
    AimRig();
}

// Hands over only the two NPC templates, because CreatePlayer copies the player itself. The
// spawner must exist, which BuildScreen sees to.
void RoundSetup::GiveSpawnerTemplates() const {
    CharacterSpawner& spawner = *CharacterSpawner::I();
    spawner.chaseNpcTemplate_ = characters_.chaser;
    spawner.escapeNpcTemplate_ = characters_.escaper;
}

void RoundSetup::CreatePlayer() const {
    SceneObject* player = World::Current().Instantiate(*characters_.player);
    // The template needs a CharacterPresenter on its root, also when it was given through
    // UseCharacters.
    player->GetComponent<CharacterPresenter>()->SetJoystick(joystick_.Get());
}

void RoundSetup::AimRig() const {
    // No rig is normal for RoundRig::None, so there is nothing to aim.
    if (!rig_) return;
    if (CharacterPresenter* placed = Player()) AimStageRig(*rig_, *placed->GetTransform());
}

// These four return references and expect the objects from BuildScreen to be still in the world;
// Model also needs the presenter to hold a model.
InGamePresenter& RoundSetup::Presenter() const { return *roundObject_.Get()->GetComponent<InGamePresenter>(); }
InGameModel& RoundSetup::Model() const { return *Presenter().Model; }
InGameView& RoundSetup::View() const { return *roundObject_.Get()->GetComponent<InGameView>(); }
Joystick& RoundSetup::Stick() const { return *joystick_.Get(); }

// Found by tag on each call; null while no player stands in the scene.
CharacterPresenter* RoundSetup::Player() const {
    SceneObject* player = World::Current().FindWithTag(GlobalInGameTag::Player);
    return player != nullptr ? player->GetComponent<CharacterPresenter>() : nullptr;
}

std::vector<CharacterPresenter*> RoundSetup::Characters() const {
    std::vector<CharacterPresenter*> out;
    // Characters without a model are left out, since the sort below and Character read the id from
    // it.
    for (CharacterPresenter* character : World::Current().FindObjectsOfType<CharacterPresenter>(true))
        if (character->Model) out.push_back(character);
    // Stable, so characters with equal ids keep the order in which the world returned them.
    std::stable_sort(out.begin(), out.end(), [](const CharacterPresenter* a, const CharacterPresenter* b) {
        return a->Model->CharacterID < b->Model->CharacterID;
    });
    return out;
}

// Searches a freshly built list, so a character without a model is not found; with equal ids the
// first one wins.
CharacterPresenter* RoundSetup::Character(int id) const {
    for (CharacterPresenter* character : Characters())
        if (character->Model->CharacterID == id) return character;
    return nullptr;
}

}  // namespace quill
