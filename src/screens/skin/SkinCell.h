#pragma once
// SkinCell: one skin of a page of the skin list — its thumbnail (the sprite named after the
// skin under "Sprites/Skin"; a tile of the kind's colour with the skin's name while there is
// none), a frame coloured by kind, the equipped mark, and the question mark of an unowned item.
//
//   Init(skin, onClick)   by kind and ownership: an owned skin selects on a click; an unowned
//                         one shows black and its button is off, except a special skin, whose
//                         click opens the purchase (onSpecialPurchase)

#include <functional>

#include "master/entities/SkinEntity.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quill {

class SkinCell final : public Component {
    QUILL_COMPONENT(SkinCell)
public:
    using SkinAction = std::function<void(const SkinEntity&)>;

    Ref<Image> skinImage_;
    Ref<Button> skinBtn_;
    Ref<SceneObject> selectImage_;               // the equipped mark
    Ref<Text> skinName_;                         // the name on a tile without a thumbnail
    Ref<Image> outLine_;
    Ref<SceneObject> quetion_;                   // the question mark over an unowned item

    void Init(const SkinEntity& skin, SkinAction onClick, SkinAction onSpecialPurchase);
    const SkinEntity* Skin() const { return skin_; }
    bool IsEquipped() const;
    bool IsLocked() const { return locked_; }

    void RemapReferences(const RefMap& map) override;

private:
    const SkinEntity* skin_ = nullptr;
    bool locked_ = false;
};

}  // namespace quill
