#pragma once
// SettingPanel: the settings button above the home screen. It is shown only to players in the
// data-protection time zones; a tap opens the settings popup, from which the data-sharing
// popup can be opened (the bottom banner is hidden while it is up).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace quill {

class SettingPanel : public Component {
    QUILL_COMPONENT(SettingPanel)
public:
    Ref<Button> settingBtn_;

    // Shows the settings button when the device is in a data-protection time zone; otherwise
    // the button keeps its state.
    void Show();
    void Hide();                                 // hides the settings button
    bool IsShown() const;                        // the settings button is active

    void Start() override;                       // binds the button
    void RemapReferences(const RefMap& map) override { map.Remap(settingBtn_); }

private:
    void OnClickSetting();
};

}  // namespace quill
