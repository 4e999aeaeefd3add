/*
 * Builds the loading scene in two steps: first the managers that outlive scene loads, then a new
 * loading screen whose presenter gets the progress bar and the boot status. The scene can be built
 * directly or registered with a world, which then builds it from a stored setup. The popup
 * templates have to be registered before that, because the popup manager is made from one.
 */
#include "app/BootScene.h"

#include "screens/consent/ConsentPopupTemplates.h"
#include "common/GlobalSceneName.h"
#include "app/LoadingPresenter.h"
#include "common/VelVibrateManager.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "screens/BuiltInResources.h"
#include "screens/PopupTemplates.h"
#include "screens/gimmick/GimmickPopup.h"
#include "screens/UiBuild.h"
#include "screens/result/ResultPopupTemplates.h"
#include "screens/reward/RewardPopupTemplates.h"

namespace quill {
namespace {

void BuildSurvivors(const BootSceneSetup& setup) {
    if (VelGameManager::I() == nullptr) {
        // Fields are set on a template first, so the manager wakes with them, as in a scene.
        std::shared_ptr<SceneObject> original = SceneObject::CreateTemplate("GameManager");
        auto* prototype = original->AddComponent<VelGameManager>();
        prototype->IsDontDestroy = true;
        // Assigns just the GameModes part of the manager, so its other fields, such as
        // IsDontDestroy, keep their values.
        static_cast<GameModes&>(*prototype) = setup.modes;
        VelGameManager::Collaborators with = setup.collaborators;
        SceneObject* object = World::Current().Instantiate(*original);
        // The hook works on a local copy of the collaborators, so it can add to them while the
        // setup stays unchanged for later builds. SetCollaborators has to follow it, or the
        // additions would be lost.
        if (setup.addToManager) setup.addToManager(*object, with);
        object->GetComponent<VelGameManager>()->SetCollaborators(with);
    }
    if (VelVibrateManager::I() == nullptr) {
        SceneObject* vibrate = SceneObject::Create("VelVibrateManager");
        vibrate->AddComponent<VelVibrateManager>();
        World::Current().DontDestroyOnLoad(vibrate);
    }
    // Unlike the two managers above, this one is instantiated without a check for an existing one.
    // It is skipped when the template cannot be loaded.
    if (SceneObject* popups = LoadBuiltInTemplate(kPopupManagerResource)) World::Current().Instantiate(*popups);
}

SceneObject* BuildLoadingScreen(BootStatus* status) {
    SceneObject* root = SceneObject::Create("LoadingCanvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    UiBuild::AddImage(*root->AddComponent<RectTransform>()->Owner(), {0.16f, 0.2f, 0.32f, 1});
    UiBuild::AddLabel(*root, "Logo", "QUILLRUN", {560, 140}, {0, 220}, 84)->SetColor({1, 0.86f, 0.3f, 1});

    SceneObject* barObject = UiBuild::AddPanel(*root, "ProgressBar", {480, 28}, {0, -360}, {0.08f, 0.1f, 0.16f, 1});
    auto* bar = barObject->AddComponent<Slider>();
    // The bar shows progress and takes no input from the player.
    bar->SetInteractable(false);
    SceneObject* fill = UiBuild::AddPanel(*barObject, "Fill", {0, 0}, {}, {0.3f, 0.8f, 0.45f, 1});
    auto* fillRect = fill->GetComponent<RectTransform>();
    fillRect->Stretch();
    bar->SetFillRect(fillRect);
    bar->SetValueWithoutNotify(0);

    auto* presenter = root->AddComponent<LoadingPresenter>();
    presenter->progressBar_ = bar;
    // A plain pointer, null unless the setup names a status; the caller owns it and has to keep it
    // alive while the presenter uses it.
    presenter->status = status;
    return root;
}

}  // namespace

SceneObject* BuildLoadingScene(const BootSceneSetup& setup) {
    BuildSurvivors(setup);
    return BuildLoadingScreen(setup.status);
}

void RegisterLoadingScene(World& world, BootSceneSetup setup) {
    // The lambda owns the setup, so the scene can be built again after the caller's copy is gone.
    // What the setup points to, such as the status, still has to outlive the registration.
    world.RegisterScene(GlobalSceneName::Loading, [setup = std::move(setup)] { BuildLoadingScene(setup); });
}

void RegisterBootResources() {
    RegisterCommonPopupTemplates(BuiltInRegistry());
    RegisterConsentPopupTemplates(BuiltInRegistry());
    RegisterGimmickTemplates(BuiltInRegistry());
    RegisterResultPopupTemplates(BuiltInRegistry());
    RegisterRewardPopupTemplates(BuiltInRegistry());
}

}  // namespace quill
