#pragma once
// VelPopupManager: creates the popups by their Popup id, counts the open ones, blocks input
// behind them, and owns the small panels above everything — the coin wallet, the key counter,
// the settings button and the loading indicator — and the hidden ad-diagnostics button.
//
//   creating    Create<T>(popup, wallet): block input, copy the popup's resource under root_,
//               count it; nullptr (input stays blocked) when the resource is missing
//   counting    IncreaseCount / DecreaseCount (a popup's destruction calls it) / RemoveAll
//   loading     IsLoading / ShowLoading / HideLoading
//   panels      ShowWallet / HideWallet / SetCoinText, ShowKey / HideKey, ShowSetting / HideSetting
//   diagnostics the 30th tap on the hidden button within 30 s of start opens the ad SDK's
//               diagnostics screen and sends its analytics event, and every tap after it
//               again (OnOpenAdDiagnostics tells each time)
//
// DecreaseCount unblocks input even while other popups are still open, as the flows expect.

#include <string>
#include <vector>

#include "common/SceneSingleton.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/reactive/Subject.h"
#include "platform/ui/Button.h"
#include "screens/KeyPanel.h"
#include "screens/Popup.h"
#include "screens/SettingPanel.h"
#include "screens/WalletPanel.h"

namespace quill {

class VelPopupManager : public SceneSingleton<VelPopupManager> {
    QUILL_COMPONENT(VelPopupManager)
public:
    static constexpr int kDiagnosticsTaps = 30;
    static constexpr double kDiagnosticsWindowSeconds = 30;

    // ---- Parts (set by the manager's scene) ------------------------------------------------
    Ref<Transform> root_;                        // parent of every created popup
    Ref<SceneObject> inputBlockPanel_;           // full-screen panel that swallows touches
    Ref<SceneObject> loading_;                   // loading indicator
    Ref<WalletPanel> wallet_;
    Ref<KeyPanel> key_;
    Ref<SettingPanel> setting_;
    Ref<Button> showMaxMenuBtn_;                 // the hidden ad-diagnostics button

    // ---- Creating and counting -------------------------------------------------------------
    template <class T>
    T* Create(Popup popup, bool wallet = false) {
        SceneObject* created = CreateObject(popup, wallet);
        return created != nullptr ? created->GetComponent<T>() : nullptr;
    }
    SceneObject* CreateObject(Popup popup, bool wallet = false);
    void IncreaseCount(SceneObject* popupObject);
    void DecreaseCount();
    void RemoveAll();
    int PopupCount() const { return popupCount_; }
    bool IsInputBlocked() const;

    // ---- Loading indicator -----------------------------------------------------------------
    bool IsLoading() const;
    void ShowLoading();
    void HideLoading();

    // ---- Panels ----------------------------------------------------------------------------
    void ShowWallet();                           // with the player's coins, once the player service exists
    void HideWallet();
    void SetCoinText(int32_t coin);
    void ShowKey(int32_t keyCount);              // once the player service exists
    void HideKey();
    void ShowSetting();
    void HideSetting();

    // ---- Ad diagnostics --------------------------------------------------------------------
    int TapShowMaxMenuCount() const { return tapShowMaxMenuCount_; }
    bool IsValidShowMaxMenu() const { return isValidShowMaxMenu_; }
    // One event each time the diagnostics screen is to open.
    Observable<Unit> OnOpenAdDiagnostics() const { return openAdDiagnostics_.AsObservable(); }

    // ---- Life cycle ------------------------------------------------------------------------
    void Start() override;
    void RemapReferences(const RefMap& map) override;

private:
    void OnShowMaxMenuClick();
    static bool PlayerServiceExists();

    int tapShowMaxMenuCount_ = 0;
    bool isValidShowMaxMenu_ = true;
    int popupCount_ = 0;                         // PopupCount
    std::vector<Ref<SceneObject>> displayedStack_;  // newest last
    Subject<Unit> openAdDiagnostics_;
};

}  // namespace quill
