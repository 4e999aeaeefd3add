/*
 * Opens popups by copying built-in templates under one root, and tracks them twice: as a plain
 * count, and as a list of references that RemoveAll walks to destroy what is left. One shared
 * panel blocks input: CreateObject switches it on, DecreaseCount and RemoveAll switch it off. The
 * wallet, key, setting and loading parts are optional and are skipped when absent. The hidden
 * diagnostics button reacts once Start has bound its clicks and the timer that ends its use.
 */
#include "screens/VelPopupManager.h"

#include <algorithm>

#include "monetization/AnalyticsService.h"
#include "platform/core/World.h"
#include "platform/sdk/AdMediationSdk.h"
#include "screens/BuiltInResources.h"
#include "platform/reactive/Timers.h"
#include "platform/ui/UiStreams.h"
#include "services/PlayerService.h"
#include "common/Service.h"

namespace quill {

SceneObject* VelPopupManager::CreateObject(Popup popup, bool wallet) {
    if (SceneObject* block = inputBlockPanel_.Get()) block->SetActive(true);
    const std::optional<std::string> path = PopupResourcePath(popup);
    SceneObject* original = path ? LoadBuiltInTemplate(*path) : nullptr;
    // An id without a path and a path without a template both end here, before the wallet shows or
    // the count rises.
    if (original == nullptr) return nullptr;
    if (wallet) ShowWallet();
    SceneObject* created = World::Current().Instantiate(*original, root_.Get());
    IncreaseCount(created);
    return created;
}

void VelPopupManager::IncreaseCount(SceneObject* popupObject) {
    ++popupCount_;
    // Destroyed popups leave dead references behind, since DecreaseCount does not touch the list;
    // they are dropped here so that it does not keep growing.
    std::erase_if(displayedStack_, [](const Ref<SceneObject>& o) { return !o; });
    displayedStack_.emplace_back(popupObject);
}

void VelPopupManager::DecreaseCount() {
    // Held at zero because RemoveAll clears the count before it destroys: a DecreaseCount that
    // follows gives max(0 - 1, 0) = 0, not -1.
    popupCount_ = std::max(popupCount_ - 1, 0);
    if (SceneObject* block = inputBlockPanel_.Get()) block->SetActive(false);
    // Loaded popup resources stay cached by the registry: there is nothing to unload.
}

void VelPopupManager::RemoveAll() {
    popupCount_ = 0;
    while (!displayedStack_.empty()) {
        const Ref<SceneObject> top = displayedStack_.back();
        // Taken off before Destroy, so the loop moves on even when the reference is dead.
        displayedStack_.pop_back();
        if (top) World::Current().Destroy(top.Get());
    }
    if (SceneObject* block = inputBlockPanel_.Get()) block->SetActive(false);
}

bool VelPopupManager::IsInputBlocked() const { return inputBlockPanel_ && inputBlockPanel_->ActiveSelf(); }

bool VelPopupManager::IsLoading() const { return loading_ && loading_->ActiveSelf(); }
void VelPopupManager::ShowLoading() {
    if (SceneObject* loading = loading_.Get()) loading->SetActive(true);
}
void VelPopupManager::HideLoading() {
    if (SceneObject* loading = loading_.Get()) loading->SetActive(false);
}

// Ask this before using Service::Player(): it is false both without a service set and with a set
// that lacks the player service.
bool VelPopupManager::PlayerServiceExists() {
    const ServiceSet* services = Service::Current();
    return services != nullptr && services->PlayerService != nullptr;
}

void VelPopupManager::ShowWallet() {
    if (!PlayerServiceExists()) return;
    WalletPanel* wallet = wallet_.Get();
    if (wallet == nullptr) return;
    // The amount is set before the panel shows, so an old number does not appear.
    wallet->SetCoin(Service::Player().Coin());
    wallet->Show();
}

void VelPopupManager::ShowKey(int32_t keyCount) {
    if (!PlayerServiceExists()) return;
    KeyPanel* key = key_.Get();
    if (key == nullptr) return;
    key->Init(keyCount);
    key->Show();
}

void VelPopupManager::HideWallet() {
    if (WalletPanel* wallet = wallet_.Get()) wallet->Hide();
}
void VelPopupManager::SetCoinText(int32_t coin) {
    if (WalletPanel* wallet = wallet_.Get()) wallet->SetCoin(coin);
}
void VelPopupManager::HideKey() {
    if (KeyPanel* key = key_.Get()) key->Hide();
}
void VelPopupManager::ShowSetting() {
    if (SettingPanel* setting = setting_.Get()) setting->Show();
}
void VelPopupManager::HideSetting() {
    if (SettingPanel* setting = setting_.Get()) setting->Hide();
}

void VelPopupManager::Start() {
    HideLoading();
    Button* button = showMaxMenuBtn_.Get();
    if (button == nullptr) return;
    // Both callbacks look the manager up through this Ref and do nothing once it is gone.
    const Ref<VelPopupManager> self(this);
    ListenerStream(button, &Button::OnClick)
        .Subscribe([self] {
            if (VelPopupManager* manager = self.Get()) manager->OnShowMaxMenuClick();
        })
        .AddTo(*this);
    Timer(kDiagnosticsWindowSeconds, TimeKind::Real)
        .Subscribe([self] {
            VelPopupManager* manager = self.Get();
            if (manager == nullptr) return;
            manager->isValidShowMaxMenu_ = false;
            if (Button* b = manager->showMaxMenuBtn_.Get()) b->Owner()->SetActive(false);
        })
        .AddTo(*this);
}

void VelPopupManager::OnShowMaxMenuClick() {
    ++tapShowMaxMenuCount_;
    // Tap 29 returns because 29 < 30, tap 30 goes on. The count is not reset, so the flag cleared
    // by the timer is what ends this.
    if (tapShowMaxMenuCount_ < kDiagnosticsTaps || !isValidShowMaxMenu_) return;
    World::Current().System<AdMediationSdk>().ShowMediationDebugger();
    const ServiceSet* services = Service::Current();
    // Without analytics the diagnostics screen still opens and the event below still fires.
    if (services != nullptr && services->AnalyticsService) services->AnalyticsService->SendShowMaxDebugMenuEvent();
    openAdDiagnostics_.OnNext(Unit{});
}

// A Ref part added to the class needs its own line here.
void VelPopupManager::RemapReferences(const RefMap& map) {
    map.Remap(root_);
    map.Remap(inputBlockPanel_);
    map.Remap(loading_);
    map.Remap(wallet_);
    map.Remap(key_);
    map.Remap(setting_);
    map.Remap(showMaxMenuBtn_);
}

}  // namespace quill
