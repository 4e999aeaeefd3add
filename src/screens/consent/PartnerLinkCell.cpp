/*
 * Shows one partner's title on a button and opens that partner's page on a click.
 */
#include "screens/consent/PartnerLinkCell.h"

#include "common/AppUrl.h"
#include "screens/ButtonClicks.h"

namespace quill {

void PartnerLinkCell::Init(const std::string& title, const std::string& url) {
    url_ = url;
    if (Text* text = btnText_.Get()) text->SetText(title);
}

void PartnerLinkCell::Awake() {
    const Ref<PartnerLinkCell> self(this);
    BindThrottledClick(linkBtn_.Get(), InputInterval, *this, [self] {
        // The address is read at the click, so Init may run after Awake.
        if (PartnerLinkCell* cell = self.Get()) AppUrl::Open(cell->url_);
    });
}

void PartnerLinkCell::RemapReferences(const RefMap& map) {
    map.Remap(linkBtn_);
    map.Remap(btnText_);
}

}  // namespace quill
