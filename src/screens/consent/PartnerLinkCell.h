#pragma once
// PartnerLinkCell: one partner of the data-sharing popup — its name on a button that opens the
// partner's privacy page (at most once per InputInterval).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace quill {

class PartnerLinkCell : public Component {
    QUILL_COMPONENT(PartnerLinkCell)
public:
    Ref<Button> linkBtn_;
    Ref<Text> btnText_;
    std::string url_;
    float InputInterval = 0.5f;

    void Init(const std::string& title, const std::string& url);
    void Awake() override;                       // binds the button
    void RemapReferences(const RefMap& map) override;
};

}  // namespace quill
