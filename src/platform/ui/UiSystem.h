#pragma once
// UiSystem: lays out every canvas of a world, routes the pointer to the controls, and hands
// the renderer a flat view of what to draw. One per world (World::System<UiSystem>).
//
//   canvases    AddCanvas / RemoveCanvas (Canvas does it when enabled / disabled)
//   layout      Layout(): grid layouts, then every rect in screen pixels; LayoutStamp()
//               counts the calls, LayoutCount() the ones that laid out. A call that finds
//               none of its inputs changed since the last layout (see LayoutInputs) keeps
//               that layout's results: they are the same; when only rects inside some
//               canvases moved, only those canvases are laid out again.
//   view        BuildFrame(): the UiFrame of this moment, back to front
//   hit test    HitTest(point): the topmost graphic catching touches there and the control
//               it reaches; InteractableAt(point): that control if it takes input now
//   events      each frame at the input phase, after the input layer: pointer events to
//               controls (see PointerTarget), typed text to the focused input field
//   tests       Tap / Drag feed the input layer; ScreenCenter finds where to tap
//
// Draw order: overlay canvases by sorting order (then the order they were enabled); inside a
// canvas, depth first in sibling order — a parent under its children, later siblings on top.
// World-space canvases come first (they are drawn into the scene) and catch no touches.

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiTypes.h"

namespace quill {

class Canvas;
class Graphic;
class InputField;
class PointerTarget;
class RectTransform;
class SceneObject;
class World;
struct PointerEvent;

class UiSystem {
public:
    static constexpr int kHookOrder = 0;            // input phase, after InputSystem
    static constexpr float kDragThreshold = 10;     // pixels before a press becomes a drag

    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // ---- Canvases --------------------------------------------------------------------------
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

    // ---- Layout and view -------------------------------------------------------------------
    void Layout();
    uint64_t LayoutStamp() const { return layoutStamp_; }
    uint64_t LayoutCount() const { return layoutCount_; }
    uint64_t CanvasLayoutCount() const { return canvasLayoutCount_; }  // root canvases laid out
    UiFrame BuildFrame();

    // ---- Hit testing -----------------------------------------------------------------------
    struct Hit {
        Graphic* graphic = nullptr;                 // topmost graphic catching touches
        PointerTarget* target = nullptr;            // nearest control on or above it
    };
    Hit HitTest(Vector2 screenPoint);
    PointerTarget* InteractableAt(Vector2 screenPoint);

    // ---- Focus (input fields) --------------------------------------------------------------
    void SetFocus(InputField* field);
    void ClearFocus(InputField* field);
    InputField* Focused() const;

    // ---- Test helpers ----------------------------------------------------------------------
    // Where an object's rect centre is on screen (y up) after a fresh layout.
    Vector2 ScreenCenter(const SceneObject& object);
    // Feeds a tap (down, then up a frame later) or a drag of `steps` moves to the input layer.
    void Tap(Vector2 screenPoint, int pointerId = 1);
    void Drag(Vector2 from, Vector2 to, int steps = 4, int pointerId = 1);

private:
    struct Catcher {                                // a graphic that catches touches
        Graphic* graphic;
        Vector2 corners[4];                         // screen pixels, y up
        bool clipped;
        Rect clip;
    };
    struct Press {
        Ref<PointerTarget> target;                  // where the press landed
        Ref<PointerTarget> dragTarget;              // who took the gesture as a drag
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool delivered = false;                     // the target took the down
        bool cancelled = false;                     // a drag took the gesture away
    };
    struct Visit;
    // What the last layout was worked out from: when all of it is still the same, a layout
    // would give the same rects and catchers again.
    struct InputsSeen {
        uint64_t layoutInputs = 0;
        uint64_t uiTree = 0;                        // changes of UI nodes (SceneObject::IsUiNode)
        int screenWidth = 0;
        int screenHeight = 0;
        bool operator==(const InputsSeen&) const = default;
    };
    static InputsSeen CurrentInputs();
    // Which canvases are roots also hangs on objects that are no UI nodes (a canvas's
    // ancestors); the engine-wide generations say when the list may have changed.
    struct EngineSeen {
        uint64_t hierarchy = 0;
        uint64_t components = 0;
        uint64_t enabled = 0;
        bool operator==(const EngineSeen&) const = default;
    };
    static EngineSeen CurrentEngine();
    // The root canvases are those of the last layout (worked out again only after an
    // engine-wide change).
    bool SameRootCanvases();

    void ProcessInput();
    void Dispatch(const PointerEvent& event);
    // The canvases drawn from the top, in drawing order; valid until the next call.
    const std::vector<Canvas*>& RootCanvases() const;
    // The layout walks each canvas once: a rect is placed, then its graphics that catch
    // touches are listed (front ones later), then its children follow.
    void LayoutCanvas(Canvas& canvas, uint32_t root);
    // Lays out again the root canvases in which a rect moved since (LayoutInputs::PoseMoved).
    void LayoutMovedCanvases();
    void LayoutCanvasAgain(uint32_t root);
    void LayoutChildren(const SceneObject& parent, const RectTransform& parentRect, const Visit& visit);
    // Lists the object's catching graphics and narrows `visit` for its subtree (groups, mask).
    void CatchTouches(const SceneObject& object, const RectTransform& rect, Visit& visit);
    // The draw items of a laid-out canvas, back to front.
    void Collect(const SceneObject& object, const Visit& visit, UiFrame& frame);
    static Visit CanvasVisit(Canvas& canvas);
    static void ClipToMask(const SceneObject& object, const RectTransform& rect, Visit& visit);
    Hit HitTestLaidOut(Vector2 screenPoint) const;
    static PointerTarget* TargetOf(const SceneObject& object);
    static PointerTarget* DragTargetAbove(const SceneObject& object);

    World& world_;
    uint64_t hook_ = 0;
    uint64_t layoutStamp_ = 0;
    uint64_t layoutCount_ = 0;                      // calls that laid out
    uint64_t canvasLayoutCount_ = 0;                // LayoutCanvas calls
    InputsSeen laidOutFrom_;                        // of the last layout (none yet: all zero)
    std::vector<Canvas*> laidOutRoots_;             // the root canvases of the last layout
    EngineSeen rootsCheckedAt_;                     // when laidOutRoots_ was last found to hold
    std::vector<Canvas*> canvases_;                 // enabled, in order of enabling
    mutable std::vector<Canvas*> roots_;            // RootCanvases' answer, its buffer kept
    std::vector<Catcher> catchers_;                 // of the last layout, back to front
    std::vector<size_t> catcherStarts_;             // where each root canvas's catchers start, then the end
    std::vector<Catcher> catcherTail_;              // LayoutCanvasAgain's buffer, kept
    uint64_t walk_ = 0;                             // the number of the last full layout
    std::map<int, Press> presses_;
    std::unordered_map<const Graphic*, Color> tints_;  // target graphics of controls, per frame build
    Ref<InputField> focused_;
};

}  // namespace quill
