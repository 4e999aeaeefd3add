#pragma once
// SkinList: one page of the skin list — six cells filled in order with the page's skins (SkinData),
// the rest hidden. The page stands where the scroll position puts it: UpdatePosition(p) with p
// the page's offset from the centred page (0 centred, 1 one page to the right).

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "screens/skin/SkinCell.h"

namespace quill {

// One page: up to six skins and what a click on an owned one does.
struct SkinData {
    static constexpr int kPerPage = 6;
    std::vector<const SkinEntity*> SkinList;
    SkinCell::SkinAction OnClick;
    SkinCell::SkinAction OnSpecialPurchase;
};

class SkinList final : public Component {
    QUILL_COMPONENT(SkinList)
public:
    std::vector<Ref<SkinCell>> skinCells_;
    float pageWidth_ = 600;

    void UpdateContent(const SkinData& page);
    void UpdatePosition(float position);
    float CurrentPosition() const { return currentPosition_; }
    void OnEnable() override { UpdatePosition(currentPosition_); }   // a re-enabled page stands where it was

    void RemapReferences(const RefMap& map) override;

private:
    float currentPosition_ = 0;
};

}  // namespace quill
