/*
 * Shows the player's stored sharing choice and keeps it in step with the toggle. Awake loads the
 * choice, subscribes to changes and applies the state once; from then on each change is saved
 * first and shown second through ShowSharing. The partner list is filled once from the service's
 * links, one copied cell per link.
 */
#include "screens/consent/GDPRConfigPopup.h"

#include <string>

#include "services/GDPRService.h"
#include "screens/consent/PartnerLinkCell.h"
#include "common/ResourcesData.h"
#include "common/Service.h"
#include "platform/core/World.h"
#include "platform/ui/UiStreams.h"
#include "screens/BuiltInResources.h"
#include "screens/ButtonClicks.h"
#include "services/PlayerService.h"

namespace quill {

void GDPRConfigPopup::Awake() {
    BasePopup::Awake();
    Toggle* toggle = shareMyDataToggle_.Get();
    // Set without a notification, because loading the stored choice is not a change by the player
    // and need not be saved again.
    if (toggle != nullptr) toggle->SetIsOnWithoutNotify(Service::Player().IsShareMyData());

    BindThrottledClick(deleteAllMyDataBtn_.Get(), InputInterval, *this,
                       [] { Service::GDPR().OpenDeleteAllMyDataMailer(); });

    if (toggle != nullptr) {
        const Ref<GDPRConfigPopup> self(this);
        ListenerStream(toggle, &Toggle::OnValueChanged)
            .Subscribe([self](bool share) {
                // Saved before the popup is looked up, so the choice is kept even if the popup is
                // gone.
                Service::Player().SetShareMyData(share);
                if (GDPRConfigPopup* popup = self.Get()) popup->ShowSharing(share);
            })
            .AddTo(*this);
        // The screen starts in the state of the stored choice, so the yes button is there
        // exactly while sharing is on.
        ShowSharing(toggle->IsOn());
    }
    // Outside the toggle's condition, so the links are listed even without a toggle.
    CreatePartnerCells();
}

// One argument drives the three parts, so the yes button and the disabled image are not shown
// together.
void GDPRConfigPopup::ShowSharing(bool share) {
    if (Button* yes = yesBtn_.Get()) yes->Owner()->SetActive(share);
    if (SceneObject* disabled = disableImageObject_.Get()) disabled->SetActive(!share);
    if (Button* remove = deleteAllMyDataBtn_.Get()) remove->SetInteractable(!share);
}

// Adds to what the content already holds: a second call would list each partner twice.
void GDPRConfigPopup::CreatePartnerCells() {
    SceneObject* content = scrollViewContent_.Get();
    if (content == nullptr) return;
    const SceneObject* original =
        LoadBuiltInTemplate(std::string(ResourcesData::PopupPath) + "/" + kPartnerCellResource);
    // Without the cell template the list stays empty and the rest of the popup still works.
    if (original == nullptr) return;
    for (const GDPRPartnerLinkEntity& link : Service::GDPR().GetGDPRPartnerLinks()) {
        SceneObject* cell = World::Current().Instantiate(*original, content->GetTransform());
        if (auto* partner = cell->GetComponent<PartnerLinkCell>()) partner->Init(link.Title, link.Url);
    }
}

void GDPRConfigPopup::RemapReferences(const RefMap& map) {
    BasePopup::RemapReferences(map);
    map.Remap(deleteAllMyDataBtn_);
    map.Remap(disableImageObject_);
    map.Remap(deleteAllMyDataBtnText_);
    map.Remap(shareMyDataToggle_);
    map.Remap(scrollViewContent_);
}

}  // namespace quill
