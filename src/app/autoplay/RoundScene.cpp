/*
 * Sets up a playable round in code and drives it. The first constructor makes its own game
 * manager, services and master lists, while the second leaves managerObject_ and players_ null so
 * that the accessors fall back to the booted game. Both then build the screen, controller, spawner
 * and character templates through BuildRound. Settings edit the scene's own rows and refresh the
 * services made from them, so they belong before Start, which passes side, order and templates on
 * and launches the presenter's routine. Steering goes through simulated pointer input for the
 * player and straight to the model's input for NPCs.
 */
#include "app/autoplay/RoundScene.h"

#include <algorithm>
#include <stdexcept>

#include "app/IDataManager.h"
#include "app/VelDataAccessor.h"
#include "app/VelGameManager.h"
#include "common/VelResource.h"
#include "master/VelDataManager.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "services/ABTestService.h"
#include "services/PlayerService.h"
#include "services/GimmickService.h"
#include "services/SkinService.h"
#include "storage/PlayerDataStore.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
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
#include "round/IInput.h"
#include "round/InGamePresenter.h"
#include "round/InGameView.h"
#include "screens/ingame/InGamePopups.h"
#include "round/RoundLayers.h"
#include "app/autoplay/RoundBalance.h"
#include "world/CharacterSpawner.h"
#include "world/NpcInputManager.h"
#include "world/StageItemManager.h"
#include "common/GlobalInGameTag.h"

namespace quill {
namespace {

// Shared by the joystick and Steer, so that a direction of length 1 puts the pointer exactly one
// joystick radius from the centre.
constexpr float kStickRadius = 100;
const Vector2 kStickCentre{320, 300};

// The animation states every character template has, with clip lengths in seconds.
std::shared_ptr<const AnimatorController> CharacterAnimations() {
    // Built on the first call and shared by the templates afterwards.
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
        // The one-shot clips differ from the three states above in their flag, false instead of
        // true, and in their lengths; the rest of the definition is the same.
        for (const auto& [name, length] : oneShots) states.push_back({name, length, false, 1, "Speed", ""});
        std::string error;
        auto built = AnimatorController::Create("Character", {{"Speed", 1}}, {{"Base Layer", states, "Idle"}}, &error);
        // The table is fixed in code, so a failure means it was edited wrongly. Throwing leaves
        // the static uninitialised, and the next call tries to build it again.
        if (!built) throw std::logic_error("character animations: " + error);
        return built;
    }();
    return controller;
}

std::shared_ptr<RenderMaterial> BodyMaterial(const char* tag) {
    static const auto chaser = std::make_shared<RenderMaterial>("Chaser", Color{0.9f, 0.25f, 0.25f, 1});
    static const auto escaper = std::make_shared<RenderMaterial>("Escaper", Color{0.25f, 0.45f, 0.95f, 1});
    static const auto player = std::make_shared<RenderMaterial>("Player", Color{1.0f, 0.8f, 0.2f, 1});
    // Copied into a string because comparing two char pointers with == would compare addresses,
    // not text. A tag other than "NpcChase" or "Player" gets the escaper's colour.
    const std::string name = tag;
    if (name == "NpcChase") return chaser;
    return name == "Player" ? player : escaper;
}

}  // namespace

// Requires a character whose Model is set, as it is for those returned by Characters().
CharacterModel& ModelOf(CharacterPresenter& character) { return *character.Model; }

RoundScene::RoundScene(float courseYawDegrees)
    : course_(courseYawDegrees), parameters_(RoundBalance::Parameters()), players_(std::make_unique<PlayerDataStore>()) {
    World& world = World::Current();
    world.System<UiSystem>();

    managerObject_ = SceneObject::Create("GameManager");
    VelGameManager* manager = managerObject_->AddComponent<VelGameManager>();
    // The scene keeps parameters_ as its editable copy; SetParam changes a row there and hands the
    // whole list over again.
    manager->ParameterService = std::make_shared<ParameterService>(parameters_);
    manager->WordService = std::make_shared<WordService>(RoundBalance::Words());
    VelDataManagerModel* master = &managerObject_->AddComponent<VelDataManager>(DeliverySettings{}, nullptr, nullptr)->Model();
    // The player record lives in memory only: a round scene reads it and never saves it.
    PlayerEntity record;
    record.PlayerName = "You";
    record.PowerEnhanceLevel = 1;
    // PlayerRecord() reads through this entry without a check, so it has to be filled here.
    players_->PlayerEntity.emplace(record);
    manager->PlayerService = std::make_shared<PlayerService>(*players_);
    manager->StageService = std::make_shared<StageService>(*master);
    manager->AdService = std::make_shared<AdService>();
    manager->AnalyticsService = std::make_shared<AnalyticsService>();
    manager->SkinService = std::make_shared<SkinService>(*master, *players_);
    manager->GimmickService = std::make_shared<GimmickService>(*master, *players_);
    // Must come after ParameterService is set, because the A/B service is constructed from a
    // reference to it.
    RebuildABTest();

    master->ParkourNpcList = RoundBalance::Npcs();
    master->ParkourNpcChaseList = RoundBalance::ChaseRecords();
    master->ParkourNpcEscapeList = RoundBalance::EscapeRecords();
    master->ParkourNpcNameList = RoundBalance::Names();

    order_.Id = 1;
    order_.StageId = 1;
    order_.LimitTime = 45;
    order_.PlayerEscapeTouchTime = 1.0f;

    BuildRound();
    // Needs order_ filled in first, since the line-up rows take their StageId from it. One chaser
    // and one escaper are the default until a caller sets others.
    SetLineUp(1, 1);

    // Records each message received, not just results, in order of arrival from construction on.
    messageStream_ = MessageBroker::Default().Receive().Subscribe([this](const std::string& m) { messages_.push_back(m); });
}

// players_ and managerObject_ stay null here, which is what steers Manager(), Master() and
// PlayerRecord() to the booted game. No line-up is written either, so the game's own rows decide
// who appears.
RoundScene::RoundScene(OfBootedGame, const StageOrderEntity& order, float courseYawDegrees)
    : course_(courseYawDegrees), order_(order) {
    World::Current().System<UiSystem>();
    BuildRound();
    messageStream_ = MessageBroker::Default().Receive().Subscribe([this](const std::string& m) { messages_.push_back(m); });
}

void RoundScene::BuildRound() {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    SceneObject* stickArea = SceneObject::Create("JoystickArea", canvas->GetTransform());
    auto* area = stickArea->AddComponent<RectTransform>();
    area->Stretch();
    // An alpha of 0 keeps the area, which is stretched over its parent canvas, invisible.
    stickArea->AddComponent<Image>()->SetColor({0, 0, 0, 0});
    joystick_ = stickArea->AddComponent<Joystick>();
    joystick_->SetRadius(kStickRadius);

    roundObject_ = SceneObject::Create("InGame");
    roundObject_->AddComponent<InGamePresenter>();
    auto* view = roundObject_->AddComponent<InGameView>();
    view->BuildScreen(*canvas);
    view->SetPopups(InGamePopups::Build(*canvas));
    SceneObject::Create("CharacterSpawner")->AddComponent<CharacterSpawner>();
    SceneObject::Create("NpcInputManager")->AddComponent<NpcInputManager>();
    SceneObject::Create("StageItemManager")->AddComponent<StageItemManager>();

    // The templates are only kept here; Start makes the characters from them, which leaves time
    // for UseTemplateCharacters to swap them.
    chaserTemplate_ = CharacterTemplate("NpcChase");
    escaperTemplate_ = CharacterTemplate("NpcEscape");
    playerTemplate_ = CharacterTemplate("Player");
}

// The handler appends to messages_ through `this`, and the broker outlives the scene, so the
// subscription must end first.
RoundScene::~RoundScene() { messageStream_.Dispose(); }

// Builds a plain character whose tag also serves as its name and picks its layer and colour.
std::shared_ptr<SceneObject> RoundScene::CharacterTemplate(const char* tag) const {
    std::shared_ptr<SceneObject> root = SceneObject::CreateTemplate(tag);
    root->SetTag(tag);
    RoundLayers::SetCharacterLayer(*root, std::string(tag) == "Player");
    auto* controller = root->AddComponent<CharacterController>();
    controller->SetRadius(0.24f);
    controller->SetHeight(1.6f);
    // Half of the height 1.6 puts the capsule's bottom at 0.8 - 0.8 = 0, level with the
    // character's origin. A new height needs a new centre.
    controller->SetCenter({0, 0.8f, 0});
    root->AddComponent<CharacterPresenter>();
    SceneObject* model = root->CreateChild("CharacterModel");
    model->AddComponent<Animator>()->SetController(CharacterAnimations());
    SceneObject* chase = model->CreateChild("ChaseModel");
    chase->CreateChild("Syringe");
    SceneObject* escape = model->CreateChild("EscapeModel");
    // Both looks get the material of the tag, so a character keeps its colour whichever look is
    // shown.
    for (SceneObject* look : {chase, escape}) {
        auto* body = look->AddComponent<SkinnedMeshRenderer>();
        body->height = 1.6f;
        body->SetSharedMaterial(BodyMaterial(tag));
    }
    return root;
}

bool RoundScene::UseTemplateCharacters() {
    const auto load = [](const char* name) -> std::shared_ptr<SceneObject> {
        SceneObject* root = VelResource::LoadTemplate(std::string("Prefabs/Characters/") + name);
        // Takes a share in the ownership of the loaded template, so the scene can hold it like the
        // ones it builds itself.
        return root != nullptr ? root->shared_from_this() : nullptr;
    };
    auto player = load("Player"), chaser = load("NpcChase"), escaper = load("NpcEscape");
    // Checked before anything is assigned, so a missing template leaves the three code-built ones
    // in place and never a mixture.
    if (!player || !chaser || !escaper) return false;
    playerTemplate_ = std::move(player);
    chaserTemplate_ = std::move(chaser);
    escaperTemplate_ = std::move(escaper);
    return true;
}

void RoundScene::SetParam(const std::string& key, float value) {
    // Replaces the first row with this keyword or appends a new one. With the 57 rows of
    // RoundBalance untouched, an unknown key becomes row 58. In a booted scene parameters_ starts
    // empty, so the list cached below would hold just the rows set here.
    const auto row = std::find_if(parameters_.begin(), parameters_.end(),
                                  [&key](const ParameterEntity& p) { return p.Keyword == key; });
    if (row != parameters_.end()) {
        row->Number = value;
    } else {
        ParameterEntity added;
        added.Id = static_cast<int32_t>(parameters_.size()) + 1;
        added.Keyword = key;
        added.Number = value;
        parameters_.push_back(added);
    }
    Manager().ParameterService->CacheMasterData(parameters_);
    RebuildABTest();  // the A/B service reads a parameter too
}

void RoundScene::SetFlag(const std::string& key, bool on) {
    // Dropping the old row first leaves one row per flag, so the last call for a key wins.
    std::erase_if(abTests_, [&key](const ABTestEntity& row) { return row.Keyword == key; });
    ABTestEntity row;
    row.Id = static_cast<int32_t>(abTests_.size()) + 1;
    row.Keyword = key;
    row.IsTest = on;
    abTests_.push_back(row);
    RebuildABTest();
}

void RoundScene::RebuildABTest() {
    VelGameManager& manager = Manager();
    // Puts a new service in place of the old one. Code that kept a pointer to the earlier service
    // goes on seeing the earlier flags, which is one reason to set flags before Start.
    manager.ABTestService = std::make_shared<ABTestService>(abTests_, *manager.ParameterService, [] { return 1; });
}

void RoundScene::SetLineUp(int chasers, int escapers) {
    std::vector<ParkourNpcAppearEntity>& rows = Master().ParkourNpcAppearList;
    // A new line-up replaces the old one entirely. SetLineUp(2, 3) gives row 1 with two chasers
    // and row 2 with three escapers; a count of 0 still writes its row.
    rows.clear();
    for (const bool chase : {true, false}) {
        ParkourNpcAppearEntity row;
        row.Id = static_cast<int32_t>(rows.size()) + 1;
        row.StageId = order_.StageId;
        // Refers to the single NPC of RoundBalance::Npcs(), which serves both sides through its
        // chase and escape records.
        row.NpcId = 1;
        row.Count = chase ? chasers : escapers;
        row.IsStartChase = chase;
        rows.push_back(row);
    }
}

void RoundScene::SetAdService(std::shared_ptr<AdService> ads) { Manager().AdService = std::move(ads); }

VelGameManager& RoundScene::Manager() const {
    return managerObject_ != nullptr ? *managerObject_->GetComponent<VelGameManager>() : *VelGameManager::I();
}
PlayerEntity& RoundScene::PlayerRecord() const {
    // Decided by players_ rather than managerObject_, but the two are set together in the first
    // constructor and both stay null in the second.
    return (players_ ? *players_ : *VelDataAccessor::Manager().PlayerData()).PlayerEntity->Value();
}

VelDataManagerModel& RoundScene::Master() const {
    return managerObject_ != nullptr ? managerObject_->GetComponent<VelDataManager>()->Model() : VelDataAccessor::Model();
}

void RoundScene::Start(StartType side) {
    StageService& stage = *Manager().StageService;
    // Side and order go into the stage service before the spawner and the presenter are started.
    stage.StartType = side;
    stage.NowStageOrderEntity = order_;
    // The self-contained scene's line-up rows follow its order; a booted game's master data is left alone.
    if (managerObject_ != nullptr)
        for (auto& row : Master().ParkourNpcAppearList) row.StageId = order_.StageId;

    CharacterSpawner& spawner = *CharacterSpawner::I();
    // The spawner must have its NPC templates before it is told to create the NPCs.
    spawner.chaseNpcTemplate_ = chaserTemplate_;
    spawner.escapeNpcTemplate_ = escaperTemplate_;
    spawner.CreateNpcAtHome();
    SceneObject* player = World::Current().Instantiate(*playerTemplate_);
    // The player is instantiated here rather than from a spawner template, and gets its joystick
    // before the spawner and the presenter go on with it.
    player->GetComponent<CharacterPresenter>()->SetJoystick(joystick_);
    spawner.CreatePlayerOnStart();

    InGamePresenter& presenter = Presenter();
    // Init is run as a routine on the presenter, so the round's setup need not be finished when
    // Start returns.
    StartRoutine(presenter, presenter.Init(order_));
}

void RoundScene::Steer(Vector2 direction) {
    InputSystem& input = Input::System();
    // Pressed once at the centre and then held, so repeated calls drag the same pointer instead of
    // starting new touches.
    if (!stickHeld_) input.PointerDown(0, kStickCentre);
    stickHeld_ = true;
    const float length = direction.Magnitude();
    // Longer directions are cut to length 1 and shorter ones stay partial pushes. (3, 4) has
    // length 5 and becomes (0.6, 0.8), an offset of (60, 80), which puts the pointer at (380,
    // 380). A zero direction rests it on the centre, still pressed.
    const Vector2 offset = length > 1 ? direction * (1 / length) : direction;
    input.PointerMove(0, kStickCentre + offset * kStickRadius);
}

void RoundScene::ReleaseStick() {
    // Without a held stick there is no press to end, so no stray release is sent.
    if (!stickHeld_) return;
    stickHeld_ = false;
    Input::System().PointerUp(0, kStickCentre);
}

void RoundScene::NpcSteer(CharacterPresenter& npc, Vector2 direction) {
    // Does nothing for a character that has no model or no input yet.
    if (npc.Model && npc.Model->Input != nullptr) npc.Model->Input->SetDirection(direction);
}

// These accessors dereference without a check. BuildRound adds both components, while Model() also
// needs the presenter to have its model.
InGamePresenter& RoundScene::Presenter() const { return *roundObject_->GetComponent<InGamePresenter>(); }
InGameModel& RoundScene::Model() const { return *Presenter().Model; }
InGameView& RoundScene::View() const { return *roundObject_->GetComponent<InGameView>(); }

CharacterPresenter* RoundScene::Player() const {
    // Looked up by tag on each call rather than stored; the result is null when no object with the
    // tag is found.
    SceneObject* player = World::Current().FindWithTag(GlobalInGameTag::Player);
    return player != nullptr ? player->GetComponent<CharacterPresenter>() : nullptr;
}

std::vector<CharacterPresenter*> RoundScene::Characters() const {
    // Returns a snapshot, so characters added later need a new call. Those without a model are
    // skipped because the sort reads CharacterID through it.
    std::vector<CharacterPresenter*> out;
    for (CharacterPresenter* character : World::Current().FindObjectsOfType<CharacterPresenter>(true))
        if (character->Model) out.push_back(character);
    std::stable_sort(out.begin(), out.end(), [](const CharacterPresenter* a, const CharacterPresenter* b) {
        return a->Model->CharacterID < b->Model->CharacterID;
    });
    return out;
}

CharacterPresenter* RoundScene::Character(int id) const {
    // Collects and sorts the characters anew on each call; an unknown id gives nullptr.
    for (CharacterPresenter* character : Characters())
        if (character->Model->CharacterID == id) return character;
    return nullptr;
}

}  // namespace quill
