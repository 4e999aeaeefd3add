#pragma once
// VaultState: over a low obstacle in one arc of fixed height, coming down on the ground under
// its end, and running on there. A wall met during the vault stops it where it is and starts
// a climb.

#include "platform/tween/Tween.h"
#include "round/states/BaseState.h"

namespace quill {

class VaultState final : public BaseState {
    QUILL_COMPONENT(VaultState)
public:
    static constexpr float VaultHeight = 2.0f;  // height of the arc

    void Init(const StateArguments& arg, CharacterStateType type) override;
    void OnStart() override;
    void ChangeToChase() override;

private:
    void Bind();
    void SetDefaultParam();
    void ChangeParam(bool isSpeedUp);
    void Move();

    float vaultDistance_ = 0;
    float vaultTime_ = 0;
    Tween vaultTween_;
};

}  // namespace quill
