#pragma once
// ButtonTap: a finger's tap on a button, through the input layer — a pointer down and up at the
// button's centre on the screen, so the UI's hit test decides what receives the click (a panel
// on top takes it, as it would from a person).

namespace quill {

class Button;

// True when the button was on screen and usable (active, interactable, laid out) and the tap
// was given; the click itself arrives in the next input phase.
bool TapButton(const Button& button, int pointerId);
// Whether a tap on the button can reach it now (active in the hierarchy and interactable).
bool IsTappable(const Button* button);

}  // namespace quill
