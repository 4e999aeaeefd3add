/*
 * Turns changes in the round's model into sounds. Init sets up four subscriptions, tied to this
 * component by AddTo, and each skips the value present when it subscribes, so only later changes
 * are heard.
 */
#include "round/RoundSounds.h"

#include "common/GlobalSoundName.h"
#include "common/VelAudioManager.h"
#include "platform/reactive/Timers.h"
#include "round/InGameModel.h"

namespace quill {

namespace {
void Play(const char* name) {
    if (VelAudioManager* audio = AudioManager::I()) audio->PlaySE(name);
}
}  // namespace

void RoundSounds::Init(std::shared_ptr<InGameModel> model) {
    model_ = std::move(model);
    InGameModel& m = *model_;
    if (VelAudioManager* audio = AudioManager::I()) audio->Preload();
    // The countdown starts as the round state turns to Play with the start still readying.
    m.CurrentInGameState.SkipLatestValueOnSubscribe()
        .Where([this](InGameStateType s) { return s == InGameStateType::Play && model_->Readying.Value(); })
        .First()
        .Subscribe([this](InGameStateType) {
            // One beep sounds at once and the interval adds CountdownBeeps - 1 more: with 3, the
            // beeps fall at 0, 1 and 2 seconds.
            Play(GlobalSEName::Countdown);
            Interval(1.0).Take(CountdownBeeps - 1).Subscribe([](auto) { Play(GlobalSEName::Countdown); }).AddTo(*this);
        })
        .AddTo(*this);
    m.Readying.SkipLatestValueOnSubscribe().Where([](bool readying) { return !readying; }).First().Subscribe([](bool) {
        Play(GlobalSEName::StartWhistle);
        if (VelAudioManager* audio = AudioManager::I()) audio->PlayBgm(GlobalBGMName::Round);
    }).AddTo(*this);
    // The last count lives on in the callback: 5 to 7 plays one sound, 7 to 4 plays none but is
    // stored, so 4 to 5 sounds again.
    auto coins = std::make_shared<int>(m.CoinCount.Value());
    m.CoinCount.SkipLatestValueOnSubscribe().Subscribe([coins](int now) {
        if (now > *coins) Play(GlobalSEName::Coin);
        *coins = now;
    }).AddTo(*this);
    // First lets one result through, so a later state change cannot play a second sting.
    m.CurrentInGameState.SkipLatestValueOnSubscribe()
        .Where([](InGameStateType s) { return s == InGameStateType::Win || s == InGameStateType::Lose; })
        .First()
        .Subscribe([](InGameStateType s) {
            if (VelAudioManager* audio = AudioManager::I()) audio->StopBgm();
            Play(s == InGameStateType::Win ? GlobalSEName::Clear : GlobalSEName::GameOver);
        })
        .AddTo(*this);
}

}  // namespace quill
