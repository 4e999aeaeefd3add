#pragma once
// RoundPopups: the popups the round opens over its screen and the screens layer draws — the
// offer to play as a chaser before the round starts, and the half-time break. The round view
// holds one (InGameView::SetPopups); without one the round goes on as if each were closed at
// once (the half-time break ends as soon as it begins). The screens' implementation is screens/InGamePopups.

#include <functional>

namespace quill {

class RoundPopups {
public:
    virtual ~RoundPopups() = default;

    // Opens the chase offer; `next` runs when the player goes on. False when there is no offer
    // to show (then `next` never runs and the round starts at once).
    virtual bool ShowChaseOffer(std::function<void()> next) = 0;
    // Opens the half-time break; the screens resume the round (InGamePresenter::SetHalfTime).
    // False when there is no popup to show (the break then ends at once).
    virtual bool ShowHalfTimeBreak() = 0;
};

}  // namespace quill
