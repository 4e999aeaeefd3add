#pragma once
// What the stage world asks of the running round: whether it is in play, whether it is
// finishing (once the finish trigger is set no item comes back and no pad re-arms), and on
// which side the player runs. Each answer is safe without a round: not playing, not finishing,
// the player escapes.

namespace quill::StageRound {

bool IsPlaying();                 // the round state is Play
bool IsFinishTriggered();         // the round's finish trigger is set
bool IsPlayerEscaping();          // the player's character escapes (or there is none yet)

}  // namespace quill::StageRound
