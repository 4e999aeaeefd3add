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
    if (SceneObject* block = _inputBlockPanel.Get()) block->SetActive(true);
    const std::optional<std::string> path = PopupResourcePath(popup);
    SceneObject* original = path ? LoadBuiltInTemplate(*path) : nullptr;
    if (original == nullptr) return nullptr;
    if (wallet) ShowWallet();
    SceneObject* created = World::Current().Instantiate(*original, _root.Get());
    IncreaseCount(created);
    return created;
}

void VelPopupManager::IncreaseCount(SceneObject* popupObject) {
    ++popupCount_;
    std::erase_if(_displayedStack, [](const Ref<SceneObject>& o) { return !o; });
    _displayedStack.emplace_back(popupObject);
}

void VelPopupManager::DecreaseCount() {
    popupCount_ = std::max(popupCount_ - 1, 0);
    if (SceneObject* block = _inputBlockPanel.Get()) block->SetActive(false);
    // Loaded popup resources stay cached by the registry: there is nothing to unload.
}

void VelPopupManager::RemoveAll() {
    popupCount_ = 0;
    while (!_displayedStack.empty()) {
        const Ref<SceneObject> top = _displayedStack.back();
        _displayedStack.pop_back();
        if (top) World::Current().Destroy(top.Get());
    }
    if (SceneObject* block = _inputBlockPanel.Get()) block->SetActive(false);
}

bool VelPopupManager::IsInputBlocked() const { return _inputBlockPanel && _inputBlockPanel->ActiveSelf(); }

bool VelPopupManager::IsLoading() const { return _loading && _loading->ActiveSelf(); }
void VelPopupManager::ShowLoading() {
    if (SceneObject* loading = _loading.Get()) loading->SetActive(true);
}
void VelPopupManager::HideLoading() {
    if (SceneObject* loading = _loading.Get()) loading->SetActive(false);
}

bool VelPopupManager::PlayerServiceExists() {
    const ServiceSet* services = Service::Current();
    return services != nullptr && services->PlayerService != nullptr;
}

void VelPopupManager::ShowWallet() {
    if (!PlayerServiceExists()) return;
    WalletPanel* wallet = _wallet.Get();
    if (wallet == nullptr) return;
    wallet->SetCoin(Service::Player().Coin());
    wallet->Show();
}

void VelPopupManager::ShowKey(int32_t keyCount) {
    if (!PlayerServiceExists()) return;
    KeyPanel* key = _key.Get();
    if (key == nullptr) return;
    key->Init(keyCount);
    key->Show();
}

void VelPopupManager::HideWallet() {
    if (WalletPanel* wallet = _wallet.Get()) wallet->Hide();
}
void VelPopupManager::SetCoinText(int32_t coin) {
    if (WalletPanel* wallet = _wallet.Get()) wallet->SetCoin(coin);
}
void VelPopupManager::HideKey() {
    if (KeyPanel* key = _key.Get()) key->Hide();
}
void VelPopupManager::ShowSetting() {
    if (SettingPanel* setting = _setting.Get()) setting->Show();
}
void VelPopupManager::HideSetting() {
    if (SettingPanel* setting = _setting.Get()) setting->Hide();
}

void VelPopupManager::Start() {
    HideLoading();
    Button* button = _showMaxMenuBtn.Get();
    if (button == nullptr) return;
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
            manager->_isValidShowMaxMenu = false;
            if (Button* b = manager->_showMaxMenuBtn.Get()) b->Owner()->SetActive(false);
        })
        .AddTo(*this);
}

void VelPopupManager::OnShowMaxMenuClick() {
    ++_tapShowMaxMenuCount;
    if (_tapShowMaxMenuCount < kDiagnosticsTaps || !_isValidShowMaxMenu) return;
    World::Current().System<AdMediationSdk>().ShowMediationDebugger();
    const ServiceSet* services = Service::Current();
    if (services != nullptr && services->AnalyticsService) services->AnalyticsService->SendShowMaxDebugMenuEvent();
    openAdDiagnostics_.OnNext(Unit{});
}

void VelPopupManager::RemapReferences(const RefMap& map) {
    map.Remap(_root);
    map.Remap(_inputBlockPanel);
    map.Remap(_loading);
    map.Remap(_wallet);
    map.Remap(_key);
    map.Remap(_setting);
    map.Remap(_showMaxMenuBtn);
}

}  // namespace quill
