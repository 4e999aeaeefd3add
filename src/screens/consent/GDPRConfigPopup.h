#pragma once
// GDPRConfigPopup: the data-sharing popup (at boot in a data-protection time zone, and from the
// settings). Its toggle is the player's sharing choice, saved at every change; with sharing on
// the yes button shows, with it off the disabled-state image shows and the delete-my-data
// button (a mail to support) can be used. The partners' privacy links are listed below.

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/BasePopup.h"

namespace quill {

class GDPRConfigPopup : public BasePopup {
    QUILL_COMPONENT(GDPRConfigPopup)
public:
    static constexpr const char* kPartnerCellResource = "GDPR/PartnerLinkCell";  // in the popup folder

    Ref<Button> deleteAllMyDataBtn_;
    Ref<SceneObject> disableImageObject_;
    Ref<Text> deleteAllMyDataBtnText_;
    Ref<Toggle> shareMyDataToggle_;
    Ref<SceneObject> scrollViewContent_;         // holds the partner cells
    float InputInterval = 0.5f;

    void Awake() override;
    void RemapReferences(const RefMap& map) override;

private:
    void ShowSharing(bool share);
    void CreatePartnerCells();
};

}  // namespace quill
