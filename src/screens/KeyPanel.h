#pragma once
// KeyPanel: the key counter — three key icons, of which as many are shown as the player holds
// keys (at most three).

#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace quill {

class KeyPanel : public Component {
    QUILL_COMPONENT(KeyPanel)
public:
    static constexpr int kIcons = 3;
    std::array<Ref<SceneObject>, kIcons> keys;   // in order

    // Hides every icon, then shows the first min(key, 3).
    void Init(int32_t key);
    void Show();                                 // activates the panel
    void Hide();
    int ShownCount() const;                      // icons active now

    void RemapReferences(const RefMap& map) override;
};

}  // namespace quill
