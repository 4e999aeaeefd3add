#pragma once
// Input: the pointer (mouse or touches), the keyboard, typed text and named axes, as the game
// reads them frame by frame. The window backend (or a test) feeds events at any time; they are
// applied at the start of the next frame (FramePhase::Input), so every query answers for the
// whole frame. One per world (World::System<InputSystem>); the Input:: shorthands read the
// current world's.
//
//   feed       PointerDown / PointerMove / PointerUp / KeyDown / KeyUp / TypeText / SetAxis
//   script     Schedule: an action at a given unscaled time (tests, demo runs)
//   pointer    primary pointer held / down this frame / up this frame / position
//   keys       held / down this frame / up this frame / every key down this frame
//   axes       GetAxis(name): fed value plus its keyboard binding, clamped to -1..1
//   events     the pointer events applied this frame, in order (for the UI event pass)
//
// Rules worth knowing:
// - Positions are screen pixels, origin bottom-left, y up (Screen::FromWindowPixels converts).
// - Pointer 0 is the mouse; touches use ids from 1. The primary pointer is the one that went
//   down while no other was held; it stays primary until it is released.
// - A press and its release fed between the same two frames are split over two frames, so a
//   quick tap is always seen held for one frame.
// - "HorizontalStick" and "VerticalStick" are bound to the arrow keys by default.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace quill {

class World;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int pointerId = 0;          // 0 mouse, 1.. touches
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;           // screen pixels, origin bottom-left
};

class InputSystem {
public:
    static constexpr int kHookOrder = -1000;   // first in the input phase
    static constexpr int kMousePointer = 0;

    explicit InputSystem(World& world);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // ---- Feed (window backend, tests) ------------------------------------------------------
    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void TypeText(const std::string& utf8);                // text typed on the keyboard
    void SetAxis(const std::string& name, float value);    // a gamepad stick, -1..1
    void ReleaseAll();                                     // the window lost focus

    // ---- Script ----------------------------------------------------------------------------
    // Runs `action` at the first frame whose unscaled time has reached `unscaledTime`, before
    // that frame's events are applied.
    void Schedule(double unscaledTime, std::function<void(InputSystem&)> action);

    // ---- Primary pointer -------------------------------------------------------------------
    bool PointerHeld() const { return primaryHeld_; }
    bool PointerDownThisFrame() const { return primaryDown_; }
    bool PointerUpThisFrame() const { return primaryUp_; }
    Vector2 PointerPosition() const { return primaryPosition_; }
    Vector2 PointerPressPosition() const { return primaryPressPosition_; }  // where it went down
    int HeldPointerCount() const;

    // ---- Keys ------------------------------------------------------------------------------
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    const std::vector<KeyCode>& KeysDownThisFrame() const { return keysDown_; }
    const std::string& TextThisFrame() const { return text_; }
    bool AnyKeyDown() const { return !keysDown_.empty(); }

    // ---- Axes ------------------------------------------------------------------------------
    float GetAxis(const std::string& name) const;
    void BindAxisKeys(const std::string& name, KeyCode negative, KeyCode positive);

    // ---- This frame's pointer events, in order (the UI event pass reads them) -------------
    const std::vector<PointerEvent>& PointerEvents() const { return frameEvents_; }

private:
    enum class Kind { Pointer, KeyDown, KeyUp, Text, ReleaseAll };
    struct Queued {
        Kind kind = Kind::Pointer;
        PointerEvent pointer;
        KeyCode key = KeyCode::None;
        std::string text;
    };
    struct Pointer {
        bool held = false;
        Vector2 position;
    };
    struct Scheduled {
        double at;
        std::function<void(InputSystem&)> action;
    };
    struct AxisKeys {
        KeyCode negative;
        KeyCode positive;
    };

    static Queued PointerEntry(int pointerId, PointerPhase phase, Vector2 position);
    static Queued Entry(Kind kind, KeyCode key = KeyCode::None, std::string text = {});
    void BeginFrame();
    void RunSchedule();
    void ApplyQueue();
    // False when the event must wait for the next frame (the release of a press of this frame).
    bool Apply(const Queued& event);
    void ApplyPointer(const PointerEvent& event);
    static bool ValidKey(KeyCode key);

    World& world_;
    uint64_t hook_ = 0;
    std::vector<Queued> queue_;
    std::vector<Scheduled> schedule_;

    std::map<int, Pointer> pointers_;
    std::vector<int> pressedThisFrame_;
    std::vector<PointerEvent> frameEvents_;
    int primaryId_ = -1;
    bool primaryHeld_ = false;
    bool primaryDown_ = false;
    bool primaryUp_ = false;
    Vector2 primaryPosition_;
    Vector2 primaryPressPosition_;

    std::vector<bool> keysHeld_ = std::vector<bool>(kKeyCodeCount, false);
    std::vector<KeyCode> keysDown_;
    std::vector<KeyCode> keysUp_;
    std::string text_;

    std::map<std::string, float> axes_;
    std::map<std::string, AxisKeys> axisKeys_;
};

// ---- Shorthands on the current world -------------------------------------------------------
namespace Input {
InputSystem& System();
bool GetPointer();                   // the primary pointer is held
bool GetPointerDown();               // it went down this frame
bool GetPointerUp();                 // it went up this frame
Vector2 PointerPosition();
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
float GetAxis(const std::string& name);
}  // namespace Input

}  // namespace quill
