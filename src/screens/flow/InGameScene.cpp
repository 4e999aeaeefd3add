#include "screens/flow/InGameScene.h"

#include <string>

#include "common/GlobalInGameTag.h"
#include "common/GlobalSceneName.h"
#include "common/VelResource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "round/CharacterPresenter.h"
#include "round/InGamePresenter.h"
#include "round/InGameView.h"
#include "screens/BuiltInResources.h"
#include "screens/flow/FlowPopups.h"
#include "screens/flow/GlobalInGameView.h"
#include "screens/home/HomeScreens.h"
#include "world/CharacterSpawner.h"
#include "world/NpcInputManager.h"
#include "world/StageItemManager.h"
#include "world/StageRig.h"

namespace quill {
namespace {

constexpr float kStickRadius = 100;

std::shared_ptr<SceneObject> CharacterTemplate(const char* name) {
    SceneObject* root = VelResource::LoadTemplate(std::string("Prefabs/Characters/") + name);
    return root != nullptr ? root->shared_from_this() : nullptr;
}

Joystick* BuildJoystick(SceneObject& canvas) {
    SceneObject* area = SceneObject::Create("JoystickArea", canvas.GetTransform());
    area->AddComponent<RectTransform>()->Stretch();
    area->AddComponent<Image>()->SetColor({0, 0, 0, 0});
    auto* joystick = area->AddComponent<Joystick>();
    joystick->SetRadius(kStickRadius);
    return joystick;
}

// A result popup of the scene, from its template, under the canvas and switched off.
Ref<ResultPopup> PlaceResultPopup(SceneObject& canvas, const char* resource) {
    const SceneObject* original = LoadBuiltInTemplate(resource);
    if (original == nullptr) return {};
    SceneObject* popup = World::Current().Instantiate(*original, canvas.GetTransform());
    popup->SetActive(false);
    return Ref<ResultPopup>(popup->GetComponent<ResultPopup>());
}

void BuildScene(const InGameSceneSettings& settings) {
    World::Current().System<UiSystem>();
    RegisterFlowStandIns(BuiltInRegistry());
    SceneObject* stage = SceneObject::Create("Stage");

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    const RoundPart round = BuildRoundPart(*canvas);

    SceneObject* flowObject = SceneObject::Create("GlobalInGame");
    auto* view = flowObject->AddComponent<GlobalInGameView>();
    const HomeScreens home = BuildHomeScreens(*canvas);
    view->homePanel_ = home.classic;
    view->newHomePanel_ = home.fresh;
    view->inGamePanel_ = round.view->inGamePanel_;
    view->interstitialEscapeButton_ = round.view->interstitialEscapeButton_;
    view->clearPopup_ = PlaceResultPopup(*canvas, kClearPopupResource);
    view->gameOverPopup_ = PlaceResultPopup(*canvas, kGameOverPopupResource);
    view->gimmickPopup_ = PlaceResultPopup(*canvas, kGimmickPopupResource);

    auto* flow = flowObject->AddComponent<GlobalInGamePresenter>();
    flow->settings = settings.flow;
    flow->view_ = view;
    flow->gamePresenter_ = round.presenter;
    flow->stageRoot_ = stage;
    if (settings.onBuilt) settings.onBuilt(*flow);
}

}  // namespace

RoundPart BuildRoundPart(SceneObject& canvas) {
    RoundPart part;
    part.joystick = BuildJoystick(canvas);
    SceneObject* roundObject = SceneObject::Create("InGame");
    part.presenter = roundObject->AddComponent<InGamePresenter>();
    part.view = roundObject->AddComponent<InGameView>();
    part.view->BuildScreen(canvas);
    auto* spawner = SceneObject::Create("CharacterSpawner")->AddComponent<CharacterSpawner>();
    spawner->chaseNpcTemplate_ = CharacterTemplate("NpcChase");
    spawner->escapeNpcTemplate_ = CharacterTemplate("NpcEscape");
    SceneObject::Create("NpcInputManager")->AddComponent<NpcInputManager>();
    SceneObject::Create("StageItemManager")->AddComponent<StageItemManager>();
    const StageRig rig = BuildStageRig();
    // The player stands in the scene from the start (the spawner places it at home or on start).
    if (const std::shared_ptr<SceneObject> player = CharacterTemplate(GlobalInGameTag::Player)) {
        SceneObject* made = World::Current().Instantiate(*player);
        if (auto* presenter = made->GetComponent<CharacterPresenter>()) presenter->SetJoystick(part.joystick);
        AimStageRig(rig, *made->GetTransform());
    }
    return part;
}

void RegisterInGameScene(World& world, InGameSceneSettings settings) {
    world.RegisterScene(GlobalSceneName::InGame, [settings = std::move(settings)] { BuildScene(settings); });
}

}  // namespace quill
