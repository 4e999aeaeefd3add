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

//
// A local pose change of a rect is told to the canvas it was laid out in: PoseMoved(walk,
// root) with the walk (BeginWalk's number) and the root canvas (its place in that walk's list)
// where the last layout placed it. When that walk is still the latest, only that canvas is
// laid out again (see UiSystem::Layout); a rect of an older walk counts as Changed().

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quill {

class LayoutInputs {
public:
    static void Changed() { ++version_; }
    static uint64_t Version() { return version_; }

    // ---- Moves inside one canvas ---------------------------------------------------------
    static void PoseMoved(uint64_t walk, uint32_t root) {
        if (walk != 0 && walk == walk_ && root < moved_.size()) {
            moved_[root] = 1;
            anyMoved_ = true;
        } else {
            Changed();
        }
    }
    // A layout of `roots` root canvases starts: its number, no canvas moved yet.
    static uint64_t BeginWalk(size_t roots) {
        moved_.assign(roots, 0);
        anyMoved_ = false;
        return ++walk_;
    }
    static bool AnyMoved(uint64_t walk) { return walk == walk_ && anyMoved_; }
    static bool Moved(uint32_t root) { return moved_[root] != 0; }
    // After laying out the moved canvases again: what those layouts set is what they read.
    static void ClearMoved() {
        std::fill(moved_.begin(), moved_.end(), 0);
        anyMoved_ = false;
    }

private:
    inline static uint64_t version_ = 1;
    inline static uint64_t walk_ = 0;
    inline static std::vector<unsigned char> moved_;      // per root canvas of the latest walk
    inline static bool anyMoved_ = false;
};

}  // namespace quill
