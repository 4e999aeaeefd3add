#pragma once
// IVibrate: a platform's haptic engine, used in this order: Initialize, PlayVibrate (any number
// of times), Release.
//
//   IVibrate        the interface
//   EmptyVibrator   does nothing (the desktop has no haptics; the Android build uses it too)

#include "common/VibrateType.h"

namespace quill {

class IVibrate {
public:
    virtual ~IVibrate() = default;
    virtual void Initialize() = 0;
    virtual void PlayVibrate(VibrateType Type) = 0;
    virtual void Release() = 0;
};

class EmptyVibrator final : public IVibrate {
public:
    void Initialize() override {}
    void PlayVibrate(VibrateType) override {}
    void Release() override {}
};

}  // namespace quill
