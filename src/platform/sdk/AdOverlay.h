#pragma once
// AdOverlay: the screens the ad stand-in puts up, built from the UI model so that the renderer
// draws them like any other canvas and the pointer reaches their close buttons.
//
//   Fullscreen   a dark full-screen panel (it swallows touches; a tap on it is a tap on the
//                ad) with a title, a line of detail, a countdown and a close button in the
//                top-right corner, hidden until the SDK shows it
//   Banner       an area of the banner's size anchored at the bottom or top centre
//   Diagnostics  a full-screen panel with a block of text and a close button
//
// Every root is an overlay canvas that survives scene loads.

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace quill {

class SceneObject;
class Text;

struct FullscreenOverlay {
    SceneObject* root = nullptr;
    SceneObject* closeButton = nullptr;   // starts inactive
    Text* countdown = nullptr;
};

class AdOverlay {
public:
    static constexpr Vector2 kBannerSize{320, 50};       // canvas units
    static constexpr Vector2 kRectangleSize{300, 250};

    // `onTap` runs when the ad itself (anywhere but the close button) is tapped.
    static FullscreenOverlay Fullscreen(const std::string& title, const std::string& detail, int sortingOrder,
                                        std::function<void()> onClose, std::function<void()> onTap);
    // `atTop` false: bottom centre.
    static SceneObject* Banner(const std::string& label, Vector2 size, bool atTop, int sortingOrder);
    static SceneObject* Diagnostics(int sortingOrder, std::function<void()> onClose, Text** body);
};

}  // namespace quill
