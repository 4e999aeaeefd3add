/*
 * Turns clicks on the skin screen into changes of the player's record. Start selects the equipped
 * skin, builds the view and subscribes to the selection. List clicks, purchases and draws all go
 * through ChangeSkin, which only sets the model's skin; the subscription then calls OnSelected,
 * which grants, equips and shows it.
 */
#include "screens/skin/SkinPresenter.h"

#include "common/GlobalSceneName.h"
#include "common/Service.h"
#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "screens/VelPopupManager.h"
#include "screens/skin/SkinView.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"

namespace quill {

void SkinPresenter::Start() {
    if (VelPopupManager* popups = VelPopupManager::I()) {
        popups->HideKey();
        popups->ShowWallet();
    }
    SkinService& skins = Service::Skin();
    // Set before the view is built, because view->Init takes the model's current skin.
    model_.SetSkin(skins.GetSkinEntity(Service::Player().PlayerSkinId()));
    SkinView* view = view_.Get();
    if (view == nullptr) return;
    const Ref<SkinPresenter> self(this);
    view->Init(model_.Skin(), [self](const SkinEntity& skin) {
        if (SkinPresenter* presenter = self.Get()) presenter->ChangeSkin(skin);
    });
    // The subscription is tied to this component, and the lambdas hold a Ref, so a late call finds
    // an empty presenter instead of a dead one.
    model_.SkinReactiveProperty()
        .Subscribe([self](const SkinEntity* skin) {
            if (SkinPresenter* presenter = self.Get()) presenter->OnSelected(skin);
        })
        .AddTo(*this);
    if (Button* buy = view->UnlockSkinBtn.Get()) buy->OnClick().AddListener([self] {
        if (SkinPresenter* presenter = self.Get()) presenter->BuyNormalSkin();
    });
    if (Button* draw = view->UnlockItemBtn.Get()) draw->OnClick().AddListener([self] {
        if (SkinPresenter* presenter = self.Get()) presenter->DrawItem();
    });
    if (Button* back = view->BackBtn.Get())
        back->OnClick().AddListener([] { World::Current().LoadScene(GlobalSceneName::InGame); });
}

void SkinPresenter::ChangeSkin(const SkinEntity& skin) { model_.SetSkin(&skin); }

void SkinPresenter::OnSelected(const SkinEntity* skin) {
    if (skin == nullptr) return;
    // The grant happens here for every selection: BuyNormalSkin and DrawItem only select what they
    // drew and rely on this line to hand it over.
    Service::Skin().CreatePlayerSkin(skin->Id);
    SkinView* view = view_.Get();
    if (skin->SkinType == SkinType::Item) {
        // An item leaves early, so the standing model and the equipped PlayerSkinId stay as they
        // were.
        Service::Player().SetPlayerItemId(skin->Id);
        if (view != nullptr) view->UpdateItemView(skin);
        return;
    }
    model_.CreateSkinModel(*skin);
    Service::Player().SetPlayerSkinId(skin->Id);
    if (view == nullptr) return;
    if (skin->SkinType == SkinType::Special) view->UpdateSpecialSkinView(skin);
    else view->UpdateNormalSkinView(skin);
}

void SkinPresenter::BuyNormalSkin() {
    const ParameterService& param = Service::Param();
    PlayerService& player = Service::Player();
    // Payment comes first: when it fails, neither the gift progress nor the selection changes.
    if (!player.PayCoin(TruncateParam(param.GetParam("get_skin_coin")))) return;
    player.AddToPlayerNormalSkinParamCount(TruncateParam(param.GetParam("show_normal_skin_popup_by_gift_param")));
    if (const SkinEntity* skin = Service::Skin().GetGachaSkin(SkinType::Normal)) ChangeSkin(*skin);
    if (VelPopupManager* popups = VelPopupManager::I()) popups->ShowWallet();
    if (SkinView* view = view_.Get()) view->ShowUnlockSkinBtn();
}

void SkinPresenter::DrawItem() {
    // When the draw returns null, the current selection stays.
    if (const SkinEntity* skin = Service::Skin().GetGachaSkin(SkinType::Item)) ChangeSkin(*skin);
}

void SkinPresenter::RemapReferences(const RefMap& map) { map.Remap(view_); }

}  // namespace quill
