#pragma once
// Click bindings the screens share: a button that reacts at most once per interval, for the
// lifetime of the object that owns the binding, with the tap sound.

#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace quill {

// Runs `action` on a click of `button`, then ignores its clicks for `intervalSeconds` of real
// time; bound to `owner`'s object. Nothing happens for an empty button.
void BindThrottledClick(Button* button, double intervalSeconds, const Component& owner, std::function<void()> action);

}  // namespace quill
