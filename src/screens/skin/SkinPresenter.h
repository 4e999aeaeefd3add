#pragma once
// SkinPresenter: the skin screen, the scene "Skin". When the scene loads it hides the key panel,
// shows the wallet, selects the equipped skin, builds the view and follows the selection:
//
//   selecting   the skin is granted (no effect when owned); a normal or special skin stands as
//               the model, is equipped (PlayerSkinId) and its tab shown; an item is equipped as
//               the item (PlayerItemId) and the item tab shown
//   buying      the buy button pays "get_skin_coin" (nothing when the coins do not cover it),
//               adds "show_normal_skin_popup_by_gift_param" to the gift progress and selects
//               the next normal skin the draw hands out
//   drawing     the draw button selects the next item of the draw (free here)
//   back        loads "InGame"
//
// Every choice writes the player record at once, so leaving needs no save.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "screens/skin/SkinSceneModel.h"

namespace quill {

class SkinView;

class SkinPresenter final : public Component {
    QUILL_COMPONENT(SkinPresenter)
public:
    Ref<SkinView> view_;

    void Start() override;
    void ChangeSkin(const SkinEntity& skin);
    void BuyNormalSkin();
    void DrawItem();

    SkinSceneModel& Model() { return model_; }
    void RemapReferences(const RefMap& map) override;

private:
    void OnSelected(const SkinEntity* skin);

    SkinSceneModel model_;
};

}  // namespace quill
