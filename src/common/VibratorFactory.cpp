/*
 * Builds a vibrator from a replaceable maker and initialises it before handing it out.
 */
#include "common/VibratorFactory.h"

namespace quill {
namespace {

VibratorFactory::Maker& CurrentMaker() {
    static VibratorFactory::Maker maker;
    return maker;
}

}  // namespace

std::shared_ptr<IVibrate> VibratorFactory::GetVibrator() {
    const Maker& maker = CurrentMaker();
    std::shared_ptr<IVibrate> vibrator = maker ? maker() : nullptr;
    // Covers both no maker and a maker that returns null, so callers never receive a null
    // vibrator.
    if (!vibrator) vibrator = std::make_shared<EmptyVibrator>();
    vibrator->Initialize();
    return vibrator;
}

void VibratorFactory::SetMaker(Maker maker) { CurrentMaker() = std::move(maker); }

}  // namespace quill
