#pragma once
// CoinLook: how a coin (field or direct) shows its side of the round. Active: the coin body at
// full opacity; inactive (the player chases): at alpha 0.3, or not at all under the A/B flag
// IsHideCoin. The recording scenes may hide every coin: they set `HidesEveryCoin` (the creative
// layer's CreativeEnvironment::HidesCoins). The body's material is copied once per coin, so
// fading one never fades another.

#include <memory>

#include "platform/core/Ref.h"

namespace quill {

class MeshRenderer;
class RenderMaterial;
class RefMap;
class SceneObject;

class CoinLook {
public:
    CoinLook() = default;
    CoinLook(const CoinLook& other) : diamondBody_(other.diamondBody_) {}  // a copy fades its own
    CoinLook& operator=(const CoinLook&) = delete;

    // Whether every coin is hidden (asked on each change of a coin's look); none: never.
    static inline bool (*HidesEveryCoin)() = nullptr;

    void SetItemActive(SceneObject& coin, bool active);
    void Remap(const RefMap& map);

    Ref<MeshRenderer> diamondBody_;                 // the coin body
    std::shared_ptr<RenderMaterial> copiedMaterial_;
};

}  // namespace quill
