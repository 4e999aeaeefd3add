/*
 * Runs the UI of one world: it lays out the root canvases, delivers input to controls and gathers
 * the draw list. Layout stores the resolved transforms in the RectTransforms it reaches and lists
 * the graphics that catch touches in catchers_, bottom to top, for hit testing to read backwards.
 * ProcessInput lays out before each pointer event and dispatches it, with presses_ holding the
 * state of each pointer between events. BuildFrame lays out once more and walks the same trees to
 * emit draw items. Change counters let a repeated layout reuse earlier results.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutInputs.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace quill {

// What the walk down a canvas carries from parent to child.
struct UiSystem::Visit {
    const Canvas* canvas = nullptr;
    // The same index is used for catcherStarts_, laidOutRoots_ and the per-canvas record of moves.
    uint32_t root = 0;                              // the root canvas's place in the layout's list
    bool worldSpace = false;
    int screenHeight = 0;
    float alpha = 1;                                // the draw walk's opacity groups
    bool blocksRaycasts = true;                     // the layout walk's (catching touches)
    // While this is false, `clip` has no meaning; an empty clip with this true hides everything.
    bool clipped = false;
    Rect clip;                                      // screen pixels, y up
};

namespace {

// Accepts either winding, so an element mirrored by a negative scale can still be hit.
bool InsideQuad(const Vector2 c[4], Vector2 p) {
    // The point is inside a convex quad when it lies on the same side of all four edges.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = c[i];
        const Vector2 b = c[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge's line has no side there and is judged by the other edges, so the
        // border counts as inside.
        if (std::fabs(cross) < 1e-6f) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    // A quad shrunk to a point gives no side at all, and is not hit.
    return sign != 0;
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    world_.System<InputSystem>();  // events must be applied before this system reads them
    hook_ = world_.AddHook(FramePhase::Input, kHookOrder, [this] { ProcessInput(); });
}

// The hook's callback holds `this`, so it must not outlive the system.
UiSystem::~UiSystem() { world_.RemoveHook(hook_); }

// ---- Canvases -------------------------------------------------------------------------------

void UiSystem::AddCanvas(Canvas* canvas) {
    // Adding a canvas twice keeps one entry. The order of this list decides between canvases that
    // sort as equal.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
    LayoutInputs::Changed();
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
    // laidOutRoots_ still holds a raw pointer to this canvas. Reporting the change is meant to
    // bring on a full layout, which replaces that list before it is walked again.
    LayoutInputs::Changed();
}

const std::vector<Canvas*>& UiSystem::RootCanvases() const {
    std::vector<Canvas*>& roots = roots_;  // kept from frame to frame: no allocation in a steady frame
    // The returned list is this shared buffer, and the next call rewrites it. A caller looping
    // over it must not reach RootCanvases again inside the loop.
    roots.clear();
    for (Canvas* canvas : canvases_) {
        if (!canvas->IsActiveAndEnabled()) continue;
        const SceneObject* parent = canvas->Owner()->Parent();
        if (parent != nullptr && parent->GetComponentInParent<Canvas>() != nullptr) continue;  // drawn by its root
        roots.push_back(canvas);
    }
    // World-space canvases first (they belong to the scene), then overlays by sorting order;
    // equal ones keep their order. An insertion sort: stable without a buffer, and there are few.
    const auto before = [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->RenderMode() == CanvasRenderMode::WorldSpace;
        const bool bWorld = b->RenderMode() == CanvasRenderMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        return a->SortingOrder() < b->SortingOrder();
    };
    // Overlays of order 5 and 0 with a world-space canvas of order 9 come out as the world-space
    // one, then 0, then 5.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && before(roots[j], roots[j - 1]); --j) std::swap(roots[j], roots[j - 1]);
    return roots;
}

// ---- Layout ---------------------------------------------------------------------------------

UiSystem::InputsSeen UiSystem::CurrentInputs() {
    // The screen size belongs here because the root transforms are built from it, so a resized
    // window forces a full layout.
    return {LayoutInputs::Version(), SceneObject::UiTreeGeneration(), Screen::Width(), Screen::Height()};
}

UiSystem::EngineSeen UiSystem::CurrentEngine() {
    return {SceneObject::HierarchyGeneration(), SceneObject::ComponentGeneration(), Component::EnabledGeneration()};
}

bool UiSystem::SameRootCanvases() {
    const EngineSeen now = CurrentEngine();
    // Comparing three counters spares rebuilding the root list while no object, component or
    // enabled state has changed.
    if (now == rootsCheckedAt_) return true;
    if (RootCanvases() != laidOutRoots_) return false;
    // Something changed but the roots came out the same; remembering the counters lets the next
    // call take the short way.
    rootsCheckedAt_ = now;
    return true;
}

void UiSystem::Layout() {
    // Bumped on each call, even when the earlier results are reused, whereas layoutCount_ counts
    // the calls that walked something. ScrollRect compares this stamp to know whether its sum of
    // scrolled pixels still applies.
    ++layoutStamp_;
    // The walk reads the root canvases and, below them, UI nodes only (an object without a
    // rect is skipped with its subtree): when neither changed, the results hold.
    if (CurrentInputs() == laidOutFrom_ && SameRootCanvases()) {
        LayoutMovedCanvases();  // a rect moved inside a canvas: only that canvas is read again
        return;
    }
    ++layoutCount_;
    catchers_.clear();
    catcherStarts_.clear();
    const std::vector<Canvas*>& roots = RootCanvases();
    walk_ = LayoutInputs::BeginWalk(roots.size());
    for (uint32_t i = 0; i < roots.size(); ++i) {
        // Root i owns the catchers from catcherStarts_[i] up to catcherStarts_[i + 1]. Roots with
        // 3, 0 and 2 catchers give 0, 3, 3, 5.
        catcherStarts_.push_back(catchers_.size());
        LayoutCanvas(*roots[i], i);
    }
    // The closing entry gives the last root an end, which LayoutCanvasAgain reads as root + 1.
    catcherStarts_.push_back(catchers_.size());
    // A copy is needed: `roots` refers to the buffer that the next RootCanvases call rewrites, and
    // SameRootCanvases compares the two.
    laidOutRoots_.assign(roots.begin(), roots.end());
    // Taken after the walk: what the walk itself set (a grid's cells, a canvas's first rect)
    // is what it read, and setting it again gives the same.
    LayoutInputs::ClearMoved();
    laidOutFrom_ = CurrentInputs();
    rootsCheckedAt_ = CurrentEngine();
}

void UiSystem::LayoutMovedCanvases() {
    if (!LayoutInputs::AnyMoved(walk_)) return;
    ++layoutCount_;
    // A canvas's layout reads its own tree alone, so the others' results stand.
    for (uint32_t i = 0; i < laidOutRoots_.size(); ++i)
        if (LayoutInputs::Moved(i)) LayoutCanvasAgain(i);
    LayoutInputs::ClearMoved();
    laidOutFrom_ = CurrentInputs();  // as after a full layout: what the walks set, they read
}

void UiSystem::LayoutCanvasAgain(uint32_t root) {
    // Its catchers are replaced in place; those of the canvases after it follow.
    const auto begin = catchers_.begin() + static_cast<std::ptrdiff_t>(catcherStarts_[root]);
    const auto end = catchers_.begin() + static_cast<std::ptrdiff_t>(catcherStarts_[root + 1]);
    // Set aside before the erase, because LayoutCanvas appends at the end of the list and the
    // order across canvases decides which one is hit first.
    catcherTail_.assign(end, catchers_.end());
    catchers_.erase(begin, catchers_.end());
    LayoutCanvas(*laidOutRoots_[root], root);
    const size_t newEnd = catchers_.size();
    catchers_.insert(catchers_.end(), catcherTail_.begin(), catcherTail_.end());
    const size_t oldEnd = catcherStarts_[root + 1];
    // If this range ended at 5 and now ends at 6, a later start of 9 becomes 10. Entries from root
    // + 1 on are at least oldEnd, so the unsigned subtraction does not wrap.
    for (size_t i = root + 1; i < catcherStarts_.size(); ++i) catcherStarts_[i] = catcherStarts_[i] - oldEnd + newEnd;
}

void UiSystem::LayoutCanvas(Canvas& canvas, uint32_t root) {
    ++canvasLayoutCount_;
    SceneObject& object = *canvas.Owner();
    RectTransform* rootRect = object.GetComponent<RectTransform>();
    if (rootRect == nullptr) rootRect = object.AddComponent<RectTransform>();  // every canvas has a rect
    const Vector2 size = canvas.Size();
    // A root takes its size from the canvas, not from its anchors, and serves as its own parent
    // size.
    rootRect->hasLayout_ = true;
    rootRect->laidOutSize_ = size;
    rootRect->parentSize_ = size;
    if (canvas.RenderMode() == CanvasRenderMode::WorldSpace) {
        rootRect->localToScreen_ = Affine2();  // canvas units; the Transform places it in the world
    } else {
        const float factor = canvas.ScaleFactor();
        const Vector2 pivot = rootRect->Pivot();
        // On a 1920 by 1080 screen a pivot of 0.5, 0.5 puts the origin at pixel 960, 540; the
        // factor then turns canvas units into pixels.
        rootRect->localToScreen_ =
            Affine2::Translation({pivot.x * static_cast<float>(Screen::Width()), pivot.y * static_cast<float>(Screen::Height())}) *
            Affine2::Scale(factor, factor);
    }
    Visit visit = CanvasVisit(canvas);
    visit.root = root;
    // Comes before the children because it may change `visit` for them (touch blocking, clipping),
    // and because their graphics must follow this object's in the catcher list.
    CatchTouches(object, *rootRect, visit);
    LayoutChildren(object, *rootRect, visit);
}

void UiSystem::LayoutChildren(const SceneObject& parent, const RectTransform& parentRect, const Visit& visit) {
    const Vector2 parentSize = parentRect.Size();
    // The grid sets its children's rectangles, so it has to run before the loop below reads them.
    if (const auto* grid = parent.GetComponent<GridLayoutGroup>(); grid != nullptr && grid->Enabled())
        grid->Arrange(parentSize);
    const Rect parentLocal = parentRect.LocalRect();
    for (const auto& child : parent.Children()) {
        // This walk leaves an inactive child's rectangle as its last layout set it, including
        // hasLayout_.
        if (!child->ActiveSelf()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) continue;  // not a UI object (a 3D model under a popup): skipped with its subtree
        Transform* t = child->GetTransform();
        // Ties the child's transform to this walk and root, which is how a later move can lead to
        // one canvas being laid out again instead of all.
        rect->poseWatch_.Remember(*t, walk_, visit.root);
        rect->parentSize_ = parentSize;
        rect->laidOutSize_ = rect->SizeIn(parentSize);
        rect->hasLayout_ = true;
        const Vector2 at = rect->AnchorReferenceIn(parentLocal) + rect->AnchoredPosition();
        // Applied from right to left: rotate and scale about the child's own origin, shift to its
        // place in the parent, then apply the parent's transform. Under an unrotated parent of
        // scale 2, a shift of 10 units is 20 pixels.
        rect->localToScreen_ = parentRect.localToScreen_ * Affine2::Translation(at) *
                               Affine2::FromRotationScale(t->LocalRotation(), t->LocalScale());
        Visit here = visit;  // what this object changes holds for its subtree only
        CatchTouches(*child, *rect, here);
        LayoutChildren(*child, *rect, here);
    }
}

void UiSystem::CatchTouches(const SceneObject& object, const RectTransform& rect, Visit& visit) {
    if (visit.worldSpace) return;  // world-space canvases catch nothing
    // Once an enabled group turns blocking off, a group further down cannot turn it on again.
    for (const CanvasGroup* group : object.ComponentsOfType<CanvasGroup>())
        if (group->Enabled()) visit.blocksRaycasts = visit.blocksRaycasts && group->BlocksRaycasts();
    bool cornersKnown = false;
    Vector2 corners[4];  // y up: bottom-left, top-left, top-right, bottom-right
    for (const Graphic* graphic : object.ComponentsOfType<Graphic>()) {
        if (!graphic->Enabled() || !graphic->RaycastTarget() || !visit.blocksRaycasts) continue;
        // Worked out at most once per object, and not at all when none of its graphics catches
        // touches.
        if (!cornersKnown) rect.ScreenCorners(corners);
        cornersKnown = true;
        catchers_.push_back({const_cast<Graphic*>(graphic), {corners[0], corners[1], corners[2], corners[3]},
                             visit.clipped, visit.clip});
    }
    // Applied after the object's own graphics were listed, so a mask clips its children but not
    // itself. Collect keeps the same order, so what is drawn and what can be touched agree.
    ClipToMask(object, rect, visit);
}

void UiSystem::ClipToMask(const SceneObject& object, const RectTransform& rect, Visit& visit) {
    if (visit.worldSpace || object.GetComponent<RectMask2D>() == nullptr) return;
    const Rect mine = rect.ScreenRect();
    // Nested masks narrow each other: a child shows only where all the masks above it overlap.
    visit.clip = visit.clipped ? Rect::Intersect(visit.clip, mine) : mine;
    visit.clipped = true;
}

// ---- Collect (draw items) -------------------------------------------------------------------

UiSystem::Visit UiSystem::CanvasVisit(Canvas& canvas) {
    // Both walks start from this state. Only layout needs `root`, and LayoutCanvas sets it
    // afterwards.
    Visit visit;
    visit.canvas = &canvas;
    visit.worldSpace = canvas.RenderMode() == CanvasRenderMode::WorldSpace;
    visit.screenHeight = Screen::Height();
    return visit;
}

void UiSystem::Collect(const SceneObject& object, const Visit& visit, UiFrame& frame) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // An object without a laid-out rectangle is left out together with everything under it.
    if (rect == nullptr || !rect->HasLayout()) return;

    Visit here = visit;  // what this object changes holds for its subtree only
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
    for (const CanvasGroup* group : object.ComponentsOfType<CanvasGroup>())
        if (group->Enabled()) here.alpha *= group->Alpha();
    // Recorded before any graphic of this object is drawn, so the tint reaches a target here or
    // further down the tree.
    for (const Selectable* control : object.ComponentsOfType<Selectable>())
        if (const Graphic* target = control->TargetGraphic()) tints_[target] = control->StateTint();

    Vector2 corners[4];  // y up: bottom-left, top-left, top-right, bottom-right
    rect->ScreenCorners(corners);
    for (const Graphic* graphic : object.ComponentsOfType<Graphic>()) {
        if (!graphic->Enabled()) continue;
        UiDrawItem item;
        item.objectId = object.Id();
        item.canvasOrder = here.canvas->SortingOrder();
        const auto tint = tints_.find(graphic);
        item.color = tint != tints_.end() ? Multiply(graphic->GetColor(), tint->second) : graphic->GetColor();
        item.color.a *= here.alpha;

        const Affine2& m = rect->LocalToScreen();
        // The square root of the area factor: 2 for a uniform scale of 2, and also 2 for 1 by 4.
        // The absolute value keeps mirrored elements from giving a negative root.
        item.scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        // The sign flips because layout has y up while the item's angle is clockwise: a quarter
        // turn anticlockwise gives -90.
        item.rotationDegrees = -std::atan2(m.c, m.a) * 180.0f / 3.14159265358979f;
        const Vector2 ordered[4] = {corners[1], corners[2], corners[3], corners[0]};  // TL, TR, BR, BL
        if (here.worldSpace) {
            item.worldSpace = true;
            const Transform* canvasTransform = here.canvas->Owner()->GetTransform();
            // The corners are in canvas units on the plane z = 0, which the canvas's own transform
            // places in the world.
            for (int i = 0; i < 4; ++i) item.worldCorners[i] = canvasTransform->TransformPoint({ordered[i].x, ordered[i].y, 0});
            item.scale *= canvasTransform->LossyScale().y;  // world units per canvas unit
        } else {
            const float h = static_cast<float>(here.screenHeight);
            // Starts inside out, far beyond any screen, so the first corner replaces all four
            // values.
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (int i = 0; i < 4; ++i) {
                // Flips to y down: on a screen 1080 high, y 1000 becomes 80.
                item.corners[i] = {ordered[i].x, h - ordered[i].y};
                x0 = std::min(x0, item.corners[i].x);
                x1 = std::max(x1, item.corners[i].x);
                y0 = std::min(y0, item.corners[i].y);
                y1 = std::max(y1, item.corners[i].y);
            }
            item.bounds = {x0, y0, x1 - x0, y1 - y0};
            item.clipped = here.clipped;
            // The upper edge becomes the new y: on a screen 1080 high, a clip at y 100 with height
            // 200 starts at 780.
            if (here.clipped) item.clip = {here.clip.x, h - here.clip.YMax(), here.clip.width, here.clip.height};
        }

        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            item.kind = UiDrawKind::Image;
            item.sprite = image->GetSprite();
            item.imageType = image->Type();
            item.fillMethod = image->GetFillMethod();
            item.fillOrigin = image->GetFillOrigin();
            item.fillAmount = image->FillAmount();
            item.fillClockwise = image->FillClockwise();
            item.preserveAspect = image->PreserveAspect();
        } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
            item.kind = UiDrawKind::RawImage;
            item.texture = raw->Texture();
            item.uv = raw->UvRect();
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            item.kind = UiDrawKind::Text;
            item.text = text->GetText();
            // World-space text keeps its size in canvas units, because item.scale then converts to
            // world units and not to pixels.
            item.fontSizePixels = text->FontSize() * (here.worldSpace ? 1.0f : item.scale);
            item.alignment = text->Alignment();
            item.bold = text->Bold();
            item.wrap = text->Wrap();
            item.richText = text->RichText();
            item.lineSpacing = text->LineSpacing();
            item.outlineColor = text->OutlineColor();
            // The outline fades with the groups but does not take the control's tint.
            item.outlineColor.a *= here.alpha;
            item.outlineWidthPixels = text->OutlineWidth() * (here.worldSpace ? 1.0f : item.scale);
        } else {
            // Leaves before the push, so the half-filled item is dropped.
            continue;  // a graphic kind the renderer does not know
        }
        frame.items.push_back(std::move(item));
    }

    ClipToMask(object, *rect, here);
    // Children come after the object's own graphics, which gives the back-to-front order of the
    // list.
    for (const auto& child : object.Children())
        if (child->ActiveSelf()) Collect(*child, here, frame);
}

UiFrame UiSystem::BuildFrame() {
    Layout();
    UiFrame frame;
    frame.screenWidth = Screen::Width();
    frame.screenHeight = Screen::Height();
    // The keys are raw graphic pointers from the last frame, so old entries must go before the
    // walk looks any up.
    tints_.clear();
    for (Canvas* canvas : RootCanvases()) Collect(*canvas->Owner(), CanvasVisit(*canvas), frame);
    return frame;
}

// ---- Hit testing ----------------------------------------------------------------------------

PointerTarget* UiSystem::TargetOf(const SceneObject& object) {
    // The nearest enabled target wins even when it is not interactable, so a locked button stops
    // the press instead of passing it to a control above it.
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent())
        for (PointerTarget* target : o->GetComponents<PointerTarget>())
            if (target->Enabled()) return target;
    return nullptr;
}

PointerTarget* UiSystem::DragTargetAbove(const SceneObject& object) {
    // Starts at the parent, since the pressed target itself does not handle drags. Unlike
    // TargetOf, it passes over targets that are not interactable.
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent())
        for (PointerTarget* target : o->GetComponents<PointerTarget>())
            if (target->Enabled() && target->HandlesDrag() && target->IsInteractable()) return target;
    return nullptr;
}

// Reads catchers_ as the last layout left them, so Layout must have run. HitTest sees to that
// itself; Dispatch relies on ProcessInput having done it.
UiSystem::Hit UiSystem::HitTestLaidOut(Vector2 screenPoint) const {
    for (auto it = catchers_.rbegin(); it != catchers_.rend(); ++it) {
        if (it->clipped && !it->clip.Contains(screenPoint)) continue;
        if (!InsideQuad(it->corners, screenPoint)) continue;
        // The topmost graphic ends the search even when no target is found above it, so a plain
        // panel blocks what lies behind and gives a hit with a null target.
        return {it->graphic, TargetOf(*it->graphic->Owner())};
    }
    return {};
}

UiSystem::Hit UiSystem::HitTest(Vector2 screenPoint) {
    Layout();
    return HitTestLaidOut(screenPoint);
}

PointerTarget* UiSystem::InteractableAt(Vector2 screenPoint) {
    const Hit hit = HitTest(screenPoint);
    return hit.target != nullptr && hit.target->IsInteractable() ? hit.target : nullptr;
}

// ---- Events ---------------------------------------------------------------------------------

void UiSystem::ProcessInput() {
    const InputSystem& input = world_.System<InputSystem>();
    for (const PointerEvent& event : input.PointerEvents()) {
        Layout();  // a handler may have opened or moved something
        Dispatch(event);
    }
    // Read after the pointer events, so a field focused by one of them already gets this frame's
    // text.
    if (InputField* field = focused_.Get())
        field->ProcessKeyboard(input.TextThisFrame(), input.GetKeyDown(KeyCode::Backspace), input.GetKeyDown(KeyCode::Return));
}

void UiSystem::Dispatch(const PointerEvent& event) {
    PointerEventData data;
    data.pointerId = event.pointerId;
    data.position = event.position;
    const auto scaleOf = [](const PointerTarget* target) {
        const Canvas* canvas = target->Owner()->GetComponentInParent<Canvas>();
        return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    };

    switch (event.phase) {
        case PointerPhase::Down: {
            const Hit hit = HitTestLaidOut(event.position);
            // A press anywhere else, empty space included, ends the editing before the new target
            // hears of the press.
            if (InputField* field = focused_.Get(); field != nullptr && hit.target != field) field->DeactivateInputField();
            Press press;
            press.target = hit.target;
            press.pressPosition = press.lastPosition = event.position;
            data.pressPosition = event.position;
            if (hit.target != nullptr && hit.target->IsInteractable()) {
                data.scaleFactor = scaleOf(hit.target);
                // Moves and the release are passed on only if the target got the press, even if it
                // becomes interactable in between.
                press.delivered = true;
                presses_[event.pointerId] = press;
                hit.target->OnPointerDown(data);
            } else {
                // A press on nothing or on a locked control is still recorded, and its undelivered
                // state keeps the later events from reaching the target.
                presses_[event.pointerId] = press;
            }
            return;
        }
        case PointerPhase::Move: {
            const auto found = presses_.find(event.pointerId);
            // A pointer that moves without being pressed has no entry and is ignored.
            if (found == presses_.end()) return;
            Press& press = found->second;
            data.pressPosition = press.pressPosition;
            // Must be taken before lastPosition moves on, or it would be zero.
            data.delta = event.position - press.lastPosition;
            press.lastPosition = event.position;
            if (PointerTarget* drag = press.dragTarget.Get()) {
                data.scaleFactor = scaleOf(drag);
                drag->OnDrag(data);
                return;
            }
            PointerTarget* target = press.target.Get();
            if (target == nullptr || !press.delivered) return;
            data.scaleFactor = scaleOf(target);
            // A target that handles drags itself, such as a slider, gets its moves without a
            // threshold and keeps the press from a scroll view above it.
            if (target->HandlesDrag()) {
                target->OnPointerMove(data);
                return;
            }
            // Measured from where the press began, not from the last event, so many small steps
            // add up.
            if ((event.position - press.pressPosition).Magnitude() <= kDragThreshold) return;
            PointerTarget* drag = DragTargetAbove(*target->Owner());
            if (drag == nullptr) return;  // nothing scrolls here: the press stays a press
            press.cancelled = true;
            press.dragTarget = drag;
            // The pressed control is released before the drag begins, so a button does not stay
            // pressed while the content scrolls.
            target->OnPointerCancel();
            data.delta = event.position - press.pressPosition;  // the content follows the finger from the press
            // Has to come before OnDrag: Scroller ignores drags until its start has been marked.
            drag->OnBeginDrag(data);
            drag->OnDrag(data);
            return;
        }
        case PointerPhase::Up: {
            const auto found = presses_.find(event.pointerId);
            if (found == presses_.end()) return;
            // Copied and erased before any handler runs, so the pointer's entry is already gone
            // and no reference into the map is held.
            const Press press = found->second;
            presses_.erase(found);
            data.pressPosition = press.pressPosition;
            data.delta = event.position - press.lastPosition;
            // A press that turned into a drag ends here and gives no click.
            if (PointerTarget* drag = press.dragTarget.Get()) {
                data.scaleFactor = scaleOf(drag);
                drag->OnEndDrag(data);
                return;
            }
            PointerTarget* target = press.target.Get();
            if (target == nullptr || !press.delivered) return;
            data.scaleFactor = scaleOf(target);
            target->OnPointerUp(data);
            // Reached after a cancel when the drag target no longer exists; such a press still
            // does not count as a click.
            if (press.cancelled) return;
            // Sliding off before release gives no click. Whether the target is interactable is
            // asked again, because OnPointerUp may have changed it.
            if (HitTestLaidOut(event.position).target == target && target->IsInteractable()) target->OnPointerClick(data);
            return;
        }
    }
}

// ---- Focus ----------------------------------------------------------------------------------

void UiSystem::SetFocus(InputField* field) {
    InputField* current = focused_.Get();
    if (current == field) return;
    // Replaced before the old field is deactivated, so if that field calls ClearFocus on itself,
    // the new focus stays.
    focused_ = field;
    if (current != nullptr) current->DeactivateInputField();
}

InputField* UiSystem::Focused() const { return focused_.Get(); }

void UiSystem::ClearFocus(InputField* field) {
    // A late call from a field that has already lost the focus changes nothing.
    if (focused_.Get() == field) focused_ = nullptr;
}

// ---- Test helpers ---------------------------------------------------------------------------

Vector2 UiSystem::ScreenCenter(const SceneObject& object) {
    Layout();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // An object without a laid-out rectangle gives the default vector, which cannot be told from a
    // real centre there.
    return rect != nullptr && rect->HasLayout() ? rect->ScreenRect().Center() : Vector2();
}

void UiSystem::Tap(Vector2 screenPoint, int pointerId) {
    InputSystem& input = world_.System<InputSystem>();
    // This only feeds the input system; controls react once ProcessInput reads the events.
    input.PointerDown(pointerId, screenPoint);
    input.PointerUp(pointerId, screenPoint);
}

void UiSystem::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    InputSystem& input = world_.System<InputSystem>();
    // At least one step, as the loop divides by it. From 0 to 100 in 4 steps the moves land on 25,
    // 50, 75 and 100, so the release adds no further distance.
    steps = std::max(1, steps);
    input.PointerDown(pointerId, from);
    for (int i = 1; i <= steps; ++i)
        input.PointerMove(pointerId, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    input.PointerUp(pointerId, to);
}

}  // namespace quill
