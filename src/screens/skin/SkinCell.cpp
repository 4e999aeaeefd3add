#include "screens/skin/SkinCell.h"

#include "common/ResourcesData.h"
#include "common/Service.h"
#include "common/VelResource.h"
#include "common/VelUtil.h"
#include "master/WordService.h"
#include "platform/core/SceneObject.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"

namespace quill {
namespace {

const char* OutlineWord(SkinType type) {
    switch (type) {
        case SkinType::Special: return "special_skin_thumb_outline_color_code";
        case SkinType::Item: return "item_thumb_outline_color_code";
        default: return "normal_skin_thumb_outline_color_code";
    }
}

// The tile's colour of a skin without a thumbnail, by kind.
Color TileColor(SkinType type) {
    switch (type) {
        case SkinType::Special: return {0.98f, 0.78f, 0.25f, 1};
        case SkinType::Item: return {0.55f, 0.8f, 0.55f, 1};
        default: return {0.5f, 0.7f, 0.98f, 1};
    }
}

// The skin's thumbnail in its own colours when owned and as a black silhouette when not; the
// tile of its kind's colour (black when not owned) without one.
void ShowThumb(Image& image, const SkinEntity& skin, bool owned) {
    SpriteRef thumb = VelResource::LoadSprite(std::string(ResourcesData::SkinThumbPath) + "/" + skin.Name);
    if (thumb) {
        image.SetSprite(thumb);
        image.SetPreserveAspect(true);
    }
    if (!owned) image.SetColor({0, 0, 0, 1});
    else image.SetColor(thumb ? Color{1, 1, 1, 1} : TileColor(skin.SkinType));
}

}  // namespace

void SkinCell::Init(const SkinEntity& skin, SkinAction onClick, SkinAction onSpecialPurchase) {
    skin_ = &skin;
    SkinService& skins = Service::Skin();
    const bool owned = skins.IsPlayerUnlock(skin.Id);
    locked_ = !owned;
    Image* image = skinImage_.Get();
    Button* button = skinBtn_.Get();
    if (image != nullptr) ShowThumb(*image, skin, owned);
    if (Text* name = skinName_.Get()) name->SetText(owned || skin.SkinType == SkinType::Special ? skin.Name : "");
    if (Image* frame = outLine_.Get()) frame->SetColor(VelUtil::GetColorFromCode(Service::Word().GetWord(OutlineWord(skin.SkinType))));
    if (SceneObject* mark = quetion_.Get()) mark->SetActive(!owned && skin.SkinType == SkinType::Item);
    const int32_t equipped = skin.SkinType == SkinType::Item ? Service::Player().PlayerItemId() : Service::Player().PlayerSkinId();
    if (SceneObject* mark = selectImage_.Get()) mark->SetActive(skin.Id == equipped);
    if (button == nullptr) return;
    button->OnClick().RemoveAllListeners();
    const SkinEntity* entity = &skin;
    const bool special = skin.SkinType == SkinType::Special;
    button->SetInteractable(owned || special);
    // A disabled cell lets its touches through to the list, so a drag that starts on it still turns the page.
    if (image != nullptr) image->SetRaycastTarget(owned || special);
    if (owned) {
        button->OnClick().AddListener([entity, onClick] {
            if (onClick) onClick(*entity);
        });
    } else if (special) {
        button->OnClick().AddListener([entity, onSpecialPurchase] {
            if (onSpecialPurchase) onSpecialPurchase(*entity);
        });
    }
}

bool SkinCell::IsEquipped() const {
    const SceneObject* mark = selectImage_.Get();
    return mark != nullptr && mark->ActiveSelf();
}

void SkinCell::RemapReferences(const RefMap& map) {
    map.Remap(skinImage_);
    map.Remap(skinBtn_);
    map.Remap(selectImage_);
    map.Remap(skinName_);
    map.Remap(outLine_);
    map.Remap(quetion_);
}

}  // namespace quill
