/*
 * Turns events fed at arbitrary moments into state that stays steady for a frame. The feed methods
 * append to queue_, and a hook in the input phase clears the last frame's edges, runs due
 * scheduled actions and then applies the queue in order. Applying stops at the first event that
 * has to wait, and the rest stays queued for the next frame. The queries read the resulting held
 * flags, edge lists and positions. Axis values are the exception: they bypass the queue and count
 * at once.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/World.h"

namespace quill {

// The order inside the hook matters. Clearing comes first so that old edges vanish before new ones
// are recorded, and the schedule runs before the queue so that events fed by an action are applied
// in the same frame.
InputSystem::InputSystem(World& world) : world_(world) {
    hook_ = world_.AddHook(FramePhase::Input, kHookOrder, [this] {
        BeginFrame();
        RunSchedule();
        ApplyQueue();
    });
    BindAxisKeys("HorizontalStick", KeyCode::LeftArrow, KeyCode::RightArrow);
    BindAxisKeys("VerticalStick", KeyCode::DownArrow, KeyCode::UpArrow);
}

// The hook captures this, so it must not outlive the object.
InputSystem::~InputSystem() { world_.RemoveHook(hook_); }

// ---- Feed -----------------------------------------------------------------------------------

InputSystem::Queued InputSystem::PointerEntry(int pointerId, PointerPhase phase, Vector2 position) {
    Queued q;
    q.kind = Kind::Pointer;
    q.pointer = {pointerId, phase, position};
    return q;
}

InputSystem::Queued InputSystem::Entry(Kind kind, KeyCode key, std::string text) {
    Queued q;
    q.kind = kind;
    q.key = key;
    q.text = std::move(text);
    return q;
}

void InputSystem::PointerDown(int pointerId, Vector2 position) {
    queue_.push_back(PointerEntry(pointerId, PointerPhase::Down, position));
}

void InputSystem::PointerMove(int pointerId, Vector2 position) {
    queue_.push_back(PointerEntry(pointerId, PointerPhase::Move, position));
}

void InputSystem::PointerUp(int pointerId, Vector2 position) {
    queue_.push_back(PointerEntry(pointerId, PointerPhase::Up, position));
}

void InputSystem::KeyDown(KeyCode key) {
    // Invalid codes are dropped before they are queued, because Apply uses the code as an index
    // into keysHeld_ without another check.
    if (ValidKey(key)) queue_.push_back(Entry(Kind::KeyDown, key));
}

void InputSystem::KeyUp(KeyCode key) {
    if (ValidKey(key)) queue_.push_back(Entry(Kind::KeyUp, key));
}

void InputSystem::TypeText(const std::string& utf8) {
    if (!utf8.empty()) queue_.push_back(Entry(Kind::Text, KeyCode::None, utf8));
}

void InputSystem::SetAxis(const std::string& name, float value) { axes_[name] = Mathf::Clamp(value, -1.0f, 1.0f); }

// Queued rather than done at once, so that events fed earlier are applied before everything is let
// go.
void InputSystem::ReleaseAll() { queue_.push_back(Entry(Kind::ReleaseAll)); }

void InputSystem::Schedule(double unscaledTime, std::function<void(InputSystem&)> action) {
    // An empty function is dropped here, since calling one would throw.
    if (action) schedule_.push_back({unscaledTime, std::move(action)});
}

// ---- Frame ----------------------------------------------------------------------------------

void InputSystem::BeginFrame() {
    // Only the per-frame edges, events and text are reset. Held flags, positions and axis values
    // carry over until something changes them.
    primaryDown_ = false;
    primaryUp_ = false;
    pressedThisFrame_.clear();
    frameEvents_.clear();
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
}

void InputSystem::RunSchedule() {
    const double now = world_.Clock().unscaledTime;
    // Actions may schedule more; run the due ones in the order they were given.
    std::vector<Scheduled> due;
    // Due actions are moved out of schedule_ before any of them runs, because an action that calls
    // Schedule may reallocate that vector. Whatever it adds is looked at in the next frame at the
    // earliest, even if its time has already passed.
    for (auto it = schedule_.begin(); it != schedule_.end();) {
        // The small tolerance absorbs rounding in the clock: an action set for 1.0 also runs when
        // now is 0.9999999999.
        if (it->at <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = schedule_.erase(it);
        } else {
            ++it;
        }
    }
    // Earlier times run first, and the stable sort keeps equal times in the order they were
    // scheduled.
    std::stable_sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) { return a.at < b.at; });
    for (auto& s : due) s.action(*this);
}

void InputSystem::ApplyQueue() {
    // Nothing overtakes an event that has to wait. If Down, Up, Down for one pointer arrive
    // together, this frame applies the first Down, and the next applies Up and the second Down.
    size_t applied = 0;
    while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
}

bool InputSystem::Apply(const Queued& event) {
    switch (event.kind) {
        case Kind::Pointer: {
            const PointerEvent& p = event.pointer;
            const bool pressedNow = std::find(pressedThisFrame_.begin(), pressedThisFrame_.end(), p.pointerId) !=
                                    pressedThisFrame_.end();
            // The release waits until BeginFrame has cleared pressedThisFrame_, so the pointer
            // reads as held for the frame of its press.
            if (p.phase == PointerPhase::Up && pressedNow) return false;
            ApplyPointer(p);
            return true;
        }
        case Kind::KeyDown: {
            const int code = static_cast<int>(event.key);
            if (keysHeld_[code]) return true;  // key repeat: still held
            keysHeld_[code] = true;
            keysDown_.push_back(event.key);
            return true;
        }
        case Kind::KeyUp: {
            const int code = static_cast<int>(event.key);
            // Only a press from this same frame delays the release; a key held since an earlier
            // frame is let go at once.
            if (std::find(keysDown_.begin(), keysDown_.end(), event.key) != keysDown_.end()) return false;
            // A release without a press is consumed and leaves no key-up edge.
            if (!keysHeld_[code]) return true;
            keysHeld_[code] = false;
            keysUp_.push_back(event.key);
            return true;
        }
        case Kind::Text:
            text_ += event.text;
            return true;
        case Kind::ReleaseAll: {
            // All held pointers are checked before any is released, so a refusal changes nothing
            // and the whole event can be retried next frame.
            for (auto& [id, pointer] : pointers_) {
                if (!pointer.held) continue;
                if (std::find(pressedThisFrame_.begin(), pressedThisFrame_.end(), id) != pressedThisFrame_.end())
                    return false;
            }
            // Each pointer goes up at its last known position. The id is already in pointers_, so
            // the lookup in ApplyPointer inserts nothing while this loop iterates over the map.
            for (auto& [id, pointer] : pointers_)
                if (pointer.held) ApplyPointer({id, PointerPhase::Up, pointer.position});
            for (int code = 0; code < kKeyCodeCount; ++code) {
                if (!keysHeld_[code]) continue;
                keysHeld_[code] = false;
                keysUp_.push_back(static_cast<KeyCode>(code));
            }
            return true;
        }
    }
    return true;
}

void InputSystem::ApplyPointer(const PointerEvent& event) {
    // An id seen for the first time gets a new entry that is not held.
    Pointer& pointer = pointers_[event.pointerId];
    switch (event.phase) {
        case PointerPhase::Down:
            if (pointer.held) {  // a second down without an up: treat it as a move
                pointer.position = event.position;
                frameEvents_.push_back({event.pointerId, PointerPhase::Move, event.position});
                if (event.pointerId == primaryId_) primaryPosition_ = event.position;
                return;
            }
            pointer.held = true;
            pointer.position = event.position;
            pressedThisFrame_.push_back(event.pointerId);
            // A second finger does not take over while the primary is held. It is not promoted
            // when the primary lifts either; the next Down takes the role.
            if (!primaryHeld_) {
                primaryId_ = event.pointerId;
                primaryHeld_ = true;
                primaryDown_ = true;
                primaryPosition_ = event.position;
                primaryPressPosition_ = event.position;
            }
            break;
        case PointerPhase::Move:
            pointer.position = event.position;
            // With no primary held, a move of any pointer updates the position, which is how a
            // hovering mouse is followed.
            if (event.pointerId == primaryId_ || !primaryHeld_) primaryPosition_ = event.position;
            break;
        case PointerPhase::Up:
            if (!pointer.held) return;  // an up without a down: nothing was pressed
            pointer.held = false;
            pointer.position = event.position;
            if (event.pointerId == primaryId_ && primaryHeld_) {
                primaryHeld_ = false;
                primaryUp_ = true;
                primaryPosition_ = event.position;
            }
            break;
    }
    // A repeated Down was recorded as a Move and a stray Up returned early, so for each pointer
    // the recorded Downs and Ups alternate.
    frameEvents_.push_back(event);
}

// ---- Queries --------------------------------------------------------------------------------

int InputSystem::HeldPointerCount() const {
    // Entries stay in the map after release, so its size would count too many.
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [](const auto& p) { return p.second.held; }));
}

// Excludes None (0) and keeps the code within the bounds of keysHeld_.
bool InputSystem::ValidKey(KeyCode key) {
    const int code = static_cast<int>(key);
    return code > 0 && code < kKeyCodeCount;
}

bool InputSystem::GetKey(KeyCode key) const { return ValidKey(key) && keysHeld_[static_cast<int>(key)]; }

bool InputSystem::GetKeyDown(KeyCode key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool InputSystem::GetKeyUp(KeyCode key) const { return std::find(keysUp_.begin(), keysUp_.end(), key) != keysUp_.end(); }

// Adds the fed value and the bound keys, then clamps: 0.5 fed with the positive key held gives
// 1.5, returned as 1. Both keys together cancel out, and an unknown name gives 0.
float InputSystem::GetAxis(const std::string& name) const {
    float value = 0;
    if (const auto fed = axes_.find(name); fed != axes_.end()) value = fed->second;
    if (const auto keys = axisKeys_.find(name); keys != axisKeys_.end()) {
        if (GetKey(keys->second.positive)) value += 1;
        if (GetKey(keys->second.negative)) value -= 1;
    }
    return Mathf::Clamp(value, -1.0f, 1.0f);
}

// Replaces any earlier binding of that name. KeyCode::None leaves a direction without a key, as
// GetKey is false for it.
void InputSystem::BindAxisKeys(const std::string& name, KeyCode negative, KeyCode positive) {
    axisKeys_[name] = {negative, positive};
}

// ---- Shorthands -----------------------------------------------------------------------------

namespace Input {
// Looked up on each call, so the shorthands follow a change of the current world.
InputSystem& System() { return World::Current().System<InputSystem>(); }
bool GetPointer() { return System().PointerHeld(); }
bool GetPointerDown() { return System().PointerDownThisFrame(); }
bool GetPointerUp() { return System().PointerUpThisFrame(); }
Vector2 PointerPosition() { return System().PointerPosition(); }
bool GetKey(KeyCode key) { return System().GetKey(key); }
bool GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
bool GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
float GetAxis(const std::string& name) { return System().GetAxis(name); }
}  // namespace Input

}  // namespace quill
