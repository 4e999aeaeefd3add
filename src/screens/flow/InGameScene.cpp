#include "screens/flow/InGameScene.h"

#include <string>

#include "common/GlobalSceneName.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "round/InGameView.h"
#include "screens/BuiltInResources.h"
#include "screens/flow/FlowPopups.h"
#include "screens/flow/GlobalInGameView.h"
#include "screens/home/HomeScreens.h"
#include "world/setup/RoundSetup.h"
#include "screens/ingame/InGamePopups.h"

namespace quill {
namespace {

// A result popup of the scene, from its template, under the canvas and switched off.
Ref<ResultPopup> PlaceResultPopup(SceneObject& canvas, const char* resource) {
    const SceneObject* original = LoadBuiltInTemplate(resource);
    if (original == nullptr) return {};
    SceneObject* popup = World::Current().Instantiate(*original, canvas.GetTransform());
    popup->SetActive(false);
    return Ref<ResultPopup>(popup->GetComponent<ResultPopup>());
}

void BuildScene(const InGameSceneSettings& settings) {
    if (settings.beforeBuild) settings.beforeBuild();
    RegisterFlowStandIns(BuiltInRegistry());
    // The order record is the flow's to choose (its Init); the round reads it when it starts.
    auto round = std::make_shared<RoundSetup>(StageOrderEntity{});
    round->UseTemplateCharacters();
    round->BuildRig();
    round->PlaceCharacters();
    SceneObject& canvas = *round->RoundCanvas();
    // The round's own offers: the chase offer at the start and the half-time break.
    round->View().SetPopups(InGamePopups::Build(canvas));

    SceneObject* flowObject = SceneObject::Create("GlobalInGame");
    auto* view = flowObject->AddComponent<GlobalInGameView>();
    const HomeScreens home = BuildHomeScreens(canvas);
    view->homePanel_ = home.classic;
    view->newHomePanel_ = home.fresh;
    view->inGamePanel_ = round->View().inGamePanel_;
    view->interstitialEscapeButton_ = round->View().interstitialEscapeButton_;
    view->clearPopup_ = PlaceResultPopup(canvas, kClearPopupResource);
    view->gameOverPopup_ = PlaceResultPopup(canvas, kGameOverPopupResource);
    view->gimmickPopup_ = PlaceResultPopup(canvas, kGimmickPopupResource);

    auto* flow = flowObject->AddComponent<GlobalInGamePresenter>();
    flow->settings = settings.flow;
    flow->view_ = view;
    flow->round_ = std::move(round);
    if (settings.onBuilt) settings.onBuilt(*flow);
}

}  // namespace

void RegisterInGameScene(World& world, InGameSceneSettings settings) {
    world.RegisterScene(GlobalSceneName::InGame, [settings = std::move(settings)] { BuildScene(settings); });
}

}  // namespace quill
