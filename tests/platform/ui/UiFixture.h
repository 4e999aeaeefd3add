#pragma once
// A world with one overlay canvas on the reference screen (640 x 1136, factor 1), and a helper
// that adds a rect to it.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace quill {

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        canvasObject = SceneObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
    }

    // A rect of `size` whose pivot sits at `position` from the centre of `parent` (the canvas
    // by default), with an image that catches touches when `image` is set.
    RectTransform* AddRect(const std::string& name, Vector2 size, Vector2 position = {}, SceneObject* parent = nullptr,
                           bool image = true) {
        SceneObject* o = SceneObject::Create(name, (parent != nullptr ? parent : canvasObject)->GetTransform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        if (image) o->AddComponent<Image>();
        return rect;
    }

    UiSystem& Ui() { return World::Current().System<UiSystem>(); }
    InputSystem& In() { return Input::System(); }
    // Screen point (y up) of a canvas point given from the screen centre.
    static Vector2 At(float x, float y) { return {320 + x, 568 + y}; }
    void Frames(int n = 1) { world.RunFrames(n, kFrame); }

    World world;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

}  // namespace quill
