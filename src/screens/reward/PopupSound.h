#pragma once
// PopupSound: the sound effects of the result and reward popups, played on the audio manager's
// effect channel from the clip "Sounds/SE/<name>" of the built-in resources. A clip that is not
// there plays nothing, so the popups stay silent until the game's sounds are shipped.
//
//   names   the effects the popups play (the names of the game's sound list)
//   Play    one shot of an effect

namespace quill::PopupSound {

inline constexpr const char* RouletteTick = "roulette_tick";   // the arrow enters a segment
inline constexpr const char* CoinCount = "coin_count";         // coins counting up
inline constexpr const char* RewardReveal = "reward_reveal";   // a new skin's reveal
inline constexpr const char* Unlock = "unlock";                // a box opens, a skin is bought

void Play(const char* name);

}  // namespace quill::PopupSound
