#pragma once
// InGameInstance: how every part of the round reaches the round controller and the player's
// character. The round controller replaces the instance when a round starts; the player's
// character registers itself when it is built.

#include <memory>

#include "platform/core/Ref.h"

namespace quill {

class InGamePresenter;
class InGameModel;
class CharacterPresenter;

class InGameInstance {
public:
    static inline std::shared_ptr<InGameInstance> I;     // the current round's

    Ref<quill::InGamePresenter> InGamePresenter;
    Ref<CharacterPresenter> PlayerPresenter;

    // A fresh instance holding only `presenter` (the player presenter is then empty).
    static void Initialize(quill::InGamePresenter& presenter);
    void SetPlayerPresenter(CharacterPresenter& presenter);

    // ---- Shorthands (nullptr / false when no round is set up) ------------------------------
    static quill::InGamePresenter* Presenter();
    static InGameModel* Model();
    // "Is the round playing" is asked through RunningRound::IsPlaying.
};

}  // namespace quill
