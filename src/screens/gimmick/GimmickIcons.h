#pragma once
// GimmickIcons: the icon objects of the gimmick screens. A panel holds one icon per gimmick kind,
// each a child named after the gimmick's GimmickName (the item type names "Jump", "SpeedUp",
// "Warp", "Invisible", "Magnet"), all hidden; the panel shows the one of the gimmick it offers.
//
//   AddGimmickIcons   the icons under a parent (a coloured tile with the gimmick's initial)
//   ShowGimmickIcon   shows the icon named `gimmickName` and hides the others; the shown one
//                     or nullptr when the parent has none of that name

#include <string>

#include "platform/core/Math.h"

namespace quill {

class SceneObject;

void AddGimmickIcons(SceneObject& parent, Vector2 size, Vector2 position);
SceneObject* ShowGimmickIcon(SceneObject& parent, const std::string& gimmickName);

}  // namespace quill
