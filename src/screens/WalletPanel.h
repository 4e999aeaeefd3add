#pragma once
// WalletPanel: the coin counter above every screen.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace quill {

class WalletPanel : public Component {
    QUILL_COMPONENT(WalletPanel)
public:
    Ref<Text> coin_;

    void Init(int32_t coin) { SetCoin(coin); }
    void SetCoin(int32_t coin);                  // the number in plain decimal
    void Show();                                 // activates the panel
    void Hide();

    void RemapReferences(const RefMap& map) override { map.Remap(coin_); }
};

}  // namespace quill
