#pragma once
// The scene "Skin", built in code: a light and a camera on the skin model, the screen's canvas
// (tabs, the paged list, the buy, draw, video and back buttons) and the presenter that runs it.
// The home screen's skin button loads it by name; its back button loads "InGame".
//
// A special skin not owned is bought through the special-skin popup (SpecialSkinPopup::Open,
// "Prefabs/Popup/SpecialSkinPopup"), which takes the price (SkinEntity::Coin) and hands the skin
// to the screen's selection.

namespace quill {

class World;

void RegisterSkinScene(World& world);
// Builds the scene's objects in the current world (what loading "Skin" runs).
void BuildSkinScene();

}  // namespace quill
