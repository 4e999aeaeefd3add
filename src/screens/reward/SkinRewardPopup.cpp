/*
 * Hands a new skin to the popup's SkinFigure, first to show it and later to play the reveal.
 */
#include "screens/reward/SkinRewardPopup.h"

namespace quill {

void SkinRewardPopup::InitReward(const SkinEntity* skin) {
    BasePopup::Init();
    if (skin == nullptr) return;
    if (Text* name = skinName_.Get()) name->SetText(skin->Name);
    if (SkinFigure* figure = figure_.Get()) figure->Show(*skin, PlaysFigureStates());
}

void SkinRewardPopup::ShowAnimation(std::function<void()> done) {
    SkinFigure* figure = figure_.Get();
    if (figure == nullptr) {
        // Without a figure the callback runs at once, so a caller waiting for the reveal still
        // goes on.
        if (done) done();
        return;
    }
    figure->Joy(std::move(done));
}

void SkinRewardPopup::RemapReferences(const RefMap& map) {
    RewardPopup::RemapReferences(map);
    map.Remap(skinName_);
    map.Remap(figure_);
}

}  // namespace quill
