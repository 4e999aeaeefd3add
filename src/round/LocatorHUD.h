#pragma once
// LocatorHUD: the marker that points at an NPC outside (or at the edge of) the screen. It sits
// on a small object under the character and draws itself in the immediate-mode GUI pass while
// the component is enabled (the round enables the markers of the player's opponents).
//
//   settings    isVisible, margins, fade speeds, and per direction: enabled, rotation, scale,
//               colour, distance scaling, texture (the template "Prefabs/LocatorHUD/LocatorHUD"
//               or the authoring defaults below)
//   round       SetColorToAll / Show / Hide / enabling the component
//   placement   CorrectionAmount / AngularViewport / Place / DisplayRect: the steps of a draw,
//               public so that tests can walk them one by one
//   drawing     OnGUI (every GUI pass while enabled)
//
// Where it points. The target is projected into the viewport. A target far outside the view
// (behind the camera, or more than 0.3 of a screen past an edge) is moved towards where its
// angles from the camera say it is, fully so from a whole screen past the edge: a plain
// projection of such a point swings wildly. The point is then clamped to the screen, pinned to
// the edge it touches, and the edge picks the direction (Left_Up, ... when that corner is
// enabled, else the side). A direction that is not enabled (On_Screen by default) fades the
// marker out; an enabled one fades it in.

#include <array>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiTypes.h"

namespace quill {

class Camera;

class LocatorHUD final : public Component {
    QUILL_COMPONENT(LocatorHUD)
public:
    enum class Direction {
        Left = 0, Right = 1, Up = 2, Down = 3,
        Left_Up = 4, Right_Up = 5, Left_Down = 6, Right_Down = 7,
        On_Screen = 8,
    };
    static constexpr int NumDirections = 9;
    static constexpr Color Red{1, 0, 0, 1};
    static constexpr Color Blue{0, 0, 1, 1};

    // Where one draw puts the marker: screen pixels (y from the bottom), the direction drawn
    // and the edge offsets (Left / Right / On_Screen, Up / Down / On_Screen).
    struct Placement {
        Vector2 screen;
        Direction direction = Direction::On_Screen;
        Direction horizontalOffset = Direction::On_Screen;
        Direction verticalOffset = Direction::On_Screen;
    };

    LocatorHUD();

    // ---- Round ---------------------------------------------------------------------------------
    void SetColorToAll(Color color);
    void Show() { isVisible = true; }
    void Hide() { isVisible = false; }
    float CurrentAlpha() const { return currentAlpha_; }

    // ---- Placement, step by step -------------------------------------------------------------
    // How far a viewport point is moved towards its angular position: 1 behind the camera,
    // (|x| - 0.3) / 0.7 past the left or right edge (then the same for y), capped at 1; 0 when
    // the point is within 0.3 of a screen of the view.
    static float CorrectionAmount(Vector3 viewport);
    // The viewport position that the angles from the camera to the target give, with the
    // horizontal field H = fov x aspect and the vertical V = fov.
    static Vector2 AngularViewport(float yawDegrees, float pitchDegrees, float fieldOfView, float aspect);
    // Screen position, direction and offsets of a (corrected) viewport point.
    Placement Place(Vector2 viewport, float width, float height) const;
    // The GUI rectangle (y from the top) of a placement for a texture of `textureSize` pixels
    // at camera distance `distance`, pushed inside the margins unless On_Screen.
    Rect DisplayRect(const Placement& placement, Vector2 textureSize, float distance, float width,
                     float height) const;

    // ---- Life cycle ------------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override { currentAlpha_ = 0; }
    void OnDisable() override { currentAlpha_ = 0; }
    void OnGUI() override;

    // ---- Settings (template fields) ------------------------------------------------------------
    bool isVisible = true;
    int horizontalSpacing = 10;        // pixels to the left and right edges
    int verticalSpacing = 10;          // pixels to the top and bottom edges
    float fadeInSpeed = 2;             // alpha per second
    float fadeOutSpeed = 4;
    float baseAlpha = 1;
    std::array<bool, NumDirections> directionEnabled{};
    std::array<float, NumDirections> directionRotation{};        // degrees, clockwise on screen
    std::array<float, NumDirections> directionBaseScale{};
    std::array<Color, NumDirections> directionColor{};           // alpha comes from the fade
    std::array<bool, NumDirections> directionDistScalingEnabled{};
    std::array<float, NumDirections> directionDistScalingMinDistance{};
    std::array<float, NumDirections> directionDistScalingMaxDistance{};
    std::array<float, NumDirections> directionDistScalingNearScale{};
    std::array<float, NumDirections> directionDistScalingFarScale{};
    std::array<std::string, NumDirections> directionTextureName{};  // built-in resource names
    std::array<SpriteRef, NumDirections> directionTexture{};        // loaded from the names on wake

    static const std::array<const char*, NumDirections>& DefaultTextureNames();

private:
    bool IsEnabled(Direction direction) const { return directionEnabled[static_cast<int>(direction)]; }
    void UpdateFade(bool show);
    void DisplayDirection(float distance, float width, float height) const;

    Placement last_;                   // m_oLastScreenPos, m_eLastDirection and the offsets
    float lastDepth_ = 0;
    float currentAlpha_ = 0;           // m_fCurrentAlpha
};

}  // namespace quill
