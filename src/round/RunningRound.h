#pragma once
// RunningRound: the one way to ask about, and report into, the round that is running, for the
// round's own characters and states and for the stage world around it (items, NPC control,
// the commenter, wall fading). Each question is safe without a round: not playing, not
// finishing, the player escapes; each report is dropped when there is no round.
//
//   questions   IsPlaying / IsFinishing / IsPlayerEscaping
//   reports     AddPlayerCoin (a coin the player took) / ShowComment (a line over the round)

#include <string>

namespace quill::RunningRound {

bool IsPlaying();                 // the round state is Play (InGameModel::IsPlaying)
bool IsFinishing();               // the round's finish is set (InGameModel::IsFinishing)
bool IsPlayerEscaping();          // the player's character escapes (or there is none yet)

void AddPlayerCoin();             // one coin more for the player
void ShowComment(const std::string& comment);

}  // namespace quill::RunningRound
