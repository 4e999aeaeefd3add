#include "creative/CreativeScene.h"

#include "app/VelGameManager.h"
#include "bot/AutoplayBot.h"
#include "common/GlobalInGameTag.h"
#include "common/GlobalSceneName.h"
#include "common/Service.h"
#include "creative/CreativeEnvironment.h"
#include "creative/CreativeNpc.h"
#include "creative/CreativePlayer.h"
#include "creative/CreativeSceneManager.h"
#include "creative/CustomTeleporter.h"
#include "master/entities/StageOrderEntity.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "round/CharacterPresenter.h"
#include "round/InGameModel.h"
#include "round/InGamePresenter.h"
#include "round/InGameView.h"
#include "screens/VelPopupManager.h"
#include "world/setup/RoundSetup.h"

namespace quill {
namespace {

// The scene's layout: the actors open at the far end (+z) and run towards -z.
constexpr float kOpeningZ = 14;
constexpr float kOpeningHeight = 0.3f;     // on the opening's stage, before they come down
constexpr float kOpeningScale = 1.25f;     // the doctor and nurse as the opening shows them
constexpr float kCourseWidth = 16;
constexpr float kCourseLength = 90;

void BuildCourse(CourseBuilder& course) {
    course.FlatGround(kCourseWidth, kCourseLength);
    for (const float side : {-1.0f, 1.0f})
        course.SideGuard({side * (kCourseWidth / 2 + 0.5f), 1, 0}, {1, 2, kCourseLength});
    course.WallOnGround({-3, 0, -12}, {3, 1.6f, 1});
    course.WallOnGround({3.5f, 0, -24}, {3, 1.6f, 1});
    course.VaultBox({0, 0.4f, -34}, {4, 0.8f, 1});
}

// Two pads that send the player between them, at once.
void BuildTeleportPads(CourseBuilder& course) {
    const Vector3 places[] = {{1, 0, -14}, {-5, 0, -30}};
    CustomTeleporter* pads[2];
    for (int i = 0; i < 2; ++i) {
        SceneObject* pad = course.Box("Untagged", {places[i].x, 0.02f, places[i].z}, {2, 0.04f, 2});
        pad->SetName("TeleportPad" + std::to_string(i));
        pad->GetComponent<BoxCollider>()->SetTrigger(true);
        pad->GetComponent<BoxCollider>()->SetSize({1, 50, 1});   // tall: the player stands inside it
        pads[i] = pad->AddComponent<CustomTeleporter>();
        pads[i]->instantTeleport = true;
        pads[i]->objectTag = GlobalInGameTag::CreativePlayer;
    }
    pads[0]->destinationPad = {pads[1]->GetTransform()};
    pads[1]->destinationPad = {pads[0]->GetTransform()};
}

// Creative mode switches no role model, so the scene shows the one its side wears: the escape
// model on the player, the chase model (with the syringe) on the chasers.
void WearModelOfSide(SceneObject& character, bool chaser) {
    const Transform& root = *character.GetTransform();
    if (Transform* chase = root.Find("CharacterModel/ChaseModel")) chase->Owner()->SetActive(chaser);
    if (Transform* escape = root.Find("CharacterModel/EscapeModel")) escape->Owner()->SetActive(!chaser);
}

SceneObject* PlaceCharacter(const SceneObject& original, Vector3 position) {
    SceneObject* character = World::Current().Instantiate(original);
    WearModelOfSide(*character, character->CompareTag(GlobalInGameTag::NpcChase));
    character->GetTransform()->SetPosition(position);
    character->GetTransform()->SetRotation(Quaternion::Euler({0, 180, 0}));   // facing the run
    return character;
}

CreativeNpc& AddChaser(const SceneObject& original, Vector3 position, int npcId, bool doctor) {
    SceneObject* chaser = PlaceCharacter(original, position);
    auto* npc = chaser->AddComponent<CreativeNpc>();
    npc->NpcId = npcId;
    npc->IsDoctor = doctor;
    if (Transform* syringe = chaser->GetTransform()->Find("CharacterModel/ChaseModel/Syringe")) npc->syringeTransform_ = syringe;
    return *npc;
}

VirtualCamera& AddCamera(const char* name, int priority, bool active) {
    SceneObject* object = SceneObject::Create(name);
    auto* camera = object->AddComponent<VirtualCamera>();
    camera->priority = priority;
    camera->fieldOfView = 50;
    object->SetActive(active);
    return *camera;
}

// The main camera, the opening view from in front of the runners, the view behind the
// player while it plays, and the game-over view beside the fallen player.
void BuildCameras(CreativeSceneManager& scene, Transform& player) {
    SceneObject* main = SceneObject::Create("Main Camera");
    main->SetTag(Camera::MainCameraTag);
    main->AddComponent<Camera>()->fieldOfView = 50;
    auto* brain = main->AddComponent<CameraBrain>();
    brain->defaultBlend = {BlendStyle::EaseInOut, CreativeSceneManager::TransitionDuration};
    // The opening faces the runners and play films them from behind: a blend would swing the
    // view half round over the side guards, so the shot cuts as the opening lights go out.
    brain->customBlends.push_back({"OpeningCam", "PlayingCam", {BlendStyle::Cut, 0}});

    VirtualCamera& opening = AddCamera("OpeningCam", 5, true);
    opening.followEnabled = false;
    opening.GetTransform()->SetPosition({0, 2.2f, kOpeningZ - scene.openingDistance_ - 7});
    opening.lookAt = &player;
    opening.aimOffset = {0, 1, 0};

    VirtualCamera& playing = AddCamera("PlayingCam", 20, false);
    playing.follow = &player;
    playing.lookAt = &player;
    playing.followOffset = {0, 6, 8};
    playing.followDamping = {0.3f, 0.3f, 0.3f};
    playing.aimOffset = {0, 1, 0};
    scene.playingCam_ = playing.Owner();

    VirtualCamera& gameOver = AddCamera("GameOverCam", 60, false);
    gameOver.follow = &player;
    gameOver.lookAt = &player;
    gameOver.followOffset = {2.5f, 2.2f, -3.5f};
    gameOver.followDamping = {0.4f, 0.4f, 0.4f};
    gameOver.aimOffset = {0, 0.4f, 0};
    scene.gameOverCam_ = gameOver.Owner();
}

void BuildLights(CreativeSceneManager& scene) {
    SceneObject* sun = SceneObject::Create("Directional Light");
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    const Color colours[] = {{1.0f, 0.55f, 0.35f, 1}, {0.45f, 0.6f, 1.0f, 1}};
    const float yaws[] = {-60, 60};
    for (int i = 0; i < 2; ++i) {
        SceneObject* lamp = SceneObject::Create("OpeningLight" + std::to_string(i));
        lamp->GetTransform()->SetEulerAngles({25, yaws[i], 0});
        Light* light = lamp->AddComponent<Light>();
        light->color = colours[i];
        light->intensity = 0.6f;
        scene.openingLights_.push_back(lamp);
    }
}

void BuildCast(CreativeSceneManager& scene, RoundSetup& round) {
    std::optional<RoundCharacterTemplates> loaded = RoundCharacterTemplates::Load();
    const RoundCharacterTemplates cast = loaded ? std::move(*loaded) : RoundCharacterTemplates::Plain();

    SceneObject* player = PlaceCharacter(*cast.player, {0, kOpeningHeight, kOpeningZ});
    player->GetComponent<CharacterPresenter>()->SetJoystick(&round.Stick());
    auto* creative = player->AddComponent<CreativePlayer>();

    CreativeNpc& doctor = AddChaser(*cast.chaser, {-1.4f, kOpeningHeight, kOpeningZ + 2.2f}, 1, true);
    doctor.isControl = Service::Modes().IsControlDoctor;   // --control-doctor: the arrow keys steer it
    CreativeNpc& nurse = AddChaser(*cast.chaser, {1.4f, kOpeningHeight, kOpeningZ + 2.2f}, 1, false);
    AddChaser(*cast.chaser, {-4, 0, kOpeningZ + 9}, 1, false);
    AddChaser(*cast.chaser, {4, 0, kOpeningZ + 11}, 1, false);
    for (CreativeNpc* big : {&doctor, &nurse}) big->GetTransform()->SetLocalScale(Vector3::One() * kOpeningScale);

    // The fallen player lies just in front of the doctor.
    SceneObject* lying = SceneObject::Create("GameOverPoint", doctor.GetTransform());
    lying->GetTransform()->SetLocalPosition({0, 0, 0.9f});
    creative->gameOverTrn_ = lying->GetTransform();

    scene.openingPlayer_ = player->GetTransform();
    scene.openingDoctor_ = doctor.GetTransform();
    scene.openingNurse_ = nurse.GetTransform();
}

// The recording shows the course and the characters only: no wallet, key or settings panel and
// no round panel.
void HideRoundScreens(RoundSetup& round) {
    if (VelPopupManager* popups = VelPopupManager::I()) {
        popups->HideWallet();
        popups->HideKey();
        popups->HideSetting();
    }
    round.View().SwitchInGamePanel(false);
}

void UseEnvironment() {
    SceneObject* object = SceneObject::Create("CreativeEnvironment");
    auto* environment = object->AddComponent<CreativeEnvironment>();
    environment->IsHideCoinItem = true;
    if (VelGameManager* game = VelGameManager::I()) game->CreativeEnvironment = environment;
}

}  // namespace

void CreativeStage::Update() {
    if (ended_ || !round) return;
    InGamePresenter& presenter = round->Presenter();
    if (!presenter.Model || presenter.Model->CurrentInGameState.Value() != InGameStateType::Lose) return;
    sinceCatch_ = sinceCatch_ < 0 ? 0 : sinceCatch_ + Time::DeltaTime();
    if (sinceCatch_ + 1e-6 < CreativeSceneSettings::kEndShotSeconds) return;
    ended_ = true;
    if (settings.ended) settings.ended();
}

CreativeStage& BuildCreativeScene(CreativeSceneSettings settings) {
    if (settings.seed) Random::Seed(*settings.seed);   // the same seed plays the same scene
    SceneObject* root = SceneObject::Create("CreativeStage");
    auto* stage = root->AddComponent<CreativeStage>();
    stage->round = std::make_shared<RoundSetup>(StageOrderEntity{});
    RoundSetup& round = *stage->round;
    BuildCourse(round.Course());
    BuildTeleportPads(round.Course());
    UseEnvironment();

    auto* scene = SceneObject::Create("CreativeSceneManager")->AddComponent<CreativeSceneManager>();
    scene->presenter_ = &round.Presenter();
    scene->openingDistance_ = 8;
    scene->openingDuration_ = 3;
    scene->characterScale_ = Vector3::One();
    BuildCast(*scene, round);
    BuildCameras(*scene, *scene->openingPlayer_.Get());
    BuildLights(*scene);
    HideRoundScreens(round);
    if (settings.steerPlayer) root->AddComponent<AutoplayBot>();
    stage->settings = std::move(settings);
    return *stage;
}

void RegisterCreativeScene(World& world, CreativeSceneSettings settings) {
    world.RegisterScene(GlobalSceneName::Creative, [settings = std::move(settings)] { BuildCreativeScene(settings); });
}

}  // namespace quill
