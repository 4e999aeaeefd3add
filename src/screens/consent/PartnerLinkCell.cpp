#include "screens/consent/PartnerLinkCell.h"

#include "common/AppUrl.h"
#include "screens/ButtonClicks.h"

namespace quill {

void PartnerLinkCell::Init(const std::string& title, const std::string& url) {
    _url = url;
    if (Text* text = _btnText.Get()) text->SetText(title);
}

void PartnerLinkCell::Awake() {
    const Ref<PartnerLinkCell> self(this);
    BindThrottledClick(_linkBtn.Get(), InputInterval, *this, [self] {
        if (PartnerLinkCell* cell = self.Get()) AppUrl::Open(cell->_url);
    });
}

void PartnerLinkCell::RemapReferences(const RefMap& map) {
    map.Remap(_linkBtn);
    map.Remap(_btnText);
}

}  // namespace quill
