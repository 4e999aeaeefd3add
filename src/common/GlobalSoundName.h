#pragma once
// Names of sound effects and music tracks: the clip "Sounds/SE/<name>" or "Sounds/BGM/<name>"
// below the built-in resources (Ogg Vorbis files made by tools/sound/make_sounds.py). Play them
// through VelAudioManager::PlaySE / PlayBgm.
//
//   GlobalSEName    every sound effect
//   GlobalBGMName   the two music loops
//   AllSENames / AllBGMNames   every name, for preloading and for the check that each exists

#include <array>

namespace quill {

namespace GlobalSEName {
// The round
inline constexpr const char* Footstep = "footstep";
inline constexpr const char* Jump = "jump";
inline constexpr const char* Land = "land";
inline constexpr const char* Climb = "climb";
inline constexpr const char* Vault = "vault";
inline constexpr const char* Catch = "catch";                          // a chaser catches someone
inline constexpr const char* Caught = "caught";                        // the player is caught
inline constexpr const char* Countdown = "countdown";                  // each beep of 3-2-1
inline constexpr const char* StartWhistle = "start_whistle";
inline constexpr const char* Clear = "clear";                          // the win sting
inline constexpr const char* GameOver = "game_over";                   // the loss sting
inline constexpr const char* Cheer = "cheer";
// Items
inline constexpr const char* Coin = "coin";
inline constexpr const char* Key = "key";
inline constexpr const char* JumpPad = "jump_pad";
inline constexpr const char* SpeedUp = "speed_up";
inline constexpr const char* Warp = "warp";
inline constexpr const char* Invisible = "invisible";
inline constexpr const char* Magnet = "magnet";
// Screens
inline constexpr const char* Button = "button";                        // any button tap
inline constexpr const char* PopupOpen = "popup_open";
inline constexpr const char* PopupClose = "popup_close";
inline constexpr const char* RouletteTick = "roulette_tick";
inline constexpr const char* RewardReveal = "reward_reveal";
inline constexpr const char* CoinCount = "coin_count";                 // coins counting up
inline constexpr const char* Unlock = "unlock";
}  // namespace GlobalSEName

namespace GlobalBGMName {
inline constexpr const char* Home = "bgm_home";                        // the home screen's loop
inline constexpr const char* Round = "bgm_round";                      // the round's loop
}  // namespace GlobalBGMName

inline constexpr std::array<const char*, 26> AllSENames = {
    GlobalSEName::Footstep, GlobalSEName::Jump,        GlobalSEName::Land,         GlobalSEName::Climb,
    GlobalSEName::Vault,    GlobalSEName::Catch,       GlobalSEName::Caught,       GlobalSEName::Countdown,
    GlobalSEName::StartWhistle, GlobalSEName::Clear,   GlobalSEName::GameOver,     GlobalSEName::Cheer,
    GlobalSEName::Coin,     GlobalSEName::Key,         GlobalSEName::JumpPad,      GlobalSEName::SpeedUp,
    GlobalSEName::Warp,     GlobalSEName::Invisible,   GlobalSEName::Magnet,       GlobalSEName::Button,
    GlobalSEName::PopupOpen, GlobalSEName::PopupClose, GlobalSEName::RouletteTick, GlobalSEName::RewardReveal,
    GlobalSEName::CoinCount, GlobalSEName::Unlock,
};
inline constexpr std::array<const char*, 2> AllBGMNames = {GlobalBGMName::Home, GlobalBGMName::Round};

}  // namespace quill
