#pragma once
// LayoutInputs: a counter of the changes to what the UI layout reads that the engine's own
// generations do not see. The layout (UiSystem::Layout) is redone only when this counter, the
// UI tree generation of SceneObject (a UI node's active flag, parent, sibling place, destroy,
// components or their enabled flags), the list of root canvases or the screen size moved
// since the last one; otherwise its results still hold as they are.
//
// Every setter of a value the layout reads calls Changed():
//   RectTransform   anchors, pivot, size delta (and the local pose of its Transform, which
//                   the RectTransform's own watcher compares with what the layout used)
//   Graphic         RaycastTarget            CanvasGroup   BlocksRaycasts
//   Canvas          render mode, sorting order, enabling (the canvas list)
//   CanvasScaler    every setting            GridLayoutGroup  every setting
// A spurious call only costs one layout; a missing one would leave a stale layout, so a new
// value the layout reads gets its setter a call here.

#include <cstdint>

namespace quill {

class LayoutInputs {
public:
    static void Changed() { ++version_; }
    static uint64_t Version() { return version_; }

private:
    inline static uint64_t version_ = 1;
};

}  // namespace quill
