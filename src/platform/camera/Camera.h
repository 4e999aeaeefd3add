#pragma once
// Camera: the eye the scene is drawn from. The camera whose object is tagged "MainCamera" is
// the main camera; the CameraBrain on it moves it to the live virtual camera, the renderer draws through it.
//
//   lens          fieldOfView (vertical, degrees) / nearClipPlane / farClipPlane
//   matrices      WorldToCameraMatrix / ProjectionMatrix (GL clip space)
//   projection    WorldToViewportPoint (0..1 across the view, y up, z = depth)
//   target        targetTexture: draw into a RenderTexture instead of the screen
//   lookup        Main()

#include <memory>

#include "platform/camera/RenderTexture.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quill {

class Camera final : public Component {
    QUILL_COMPONENT(Camera)
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;                       // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.55f, 0.75f, 0.95f, 1.0f};  // what the view is cleared to
    int depth = 0;                                   // among several main cameras, the higher wins
    // When set, the camera draws into this texture (before the screen is drawn) and not onto
    // the screen; a camera with a target is never the main camera.
    std::shared_ptr<RenderTexture> targetTexture;

    // World space -> camera space (x right, y up, z forward), scale ignored.
    Matrix4 WorldToCameraMatrix() const;
    // Camera space -> GL clip space for a view of width / height `aspect`.
    Matrix4 ProjectionMatrix(float aspect) const;
    // A world point in viewport coordinates: x and y from 0 to 1 across the view (y upwards),
    // z the distance in front of the camera (negative behind it).
    Vector3 WorldToViewportPoint(Vector3 world, float aspect) const;

    // The enabled camera on an active object tagged "MainCamera" (highest depth, then the first
    // enabled); nullptr when there is none.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quill
