/*
 * Draws a key count by switching icon objects on and off, so the count itself lives only in their
 * active states.
 */
#include "screens/KeyPanel.h"

#include <algorithm>

namespace quill {

void KeyPanel::Init(int32_t key) {
    for (const Ref<SceneObject>& icon : keys)
        if (icon) icon->SetActive(false);
    // The clamp keeps the index inside the array: 5 lights three icons, -2 lights none.
    const int shown = std::clamp<int32_t>(key, 0, kIcons);
    for (int i = 0; i < shown; ++i)
        if (const Ref<SceneObject>& icon = keys[static_cast<size_t>(i)]) icon->SetActive(true);
}

int KeyPanel::ShownCount() const {
    return static_cast<int>(std::count_if(keys.begin(), keys.end(),
                                          [](const Ref<SceneObject>& icon) { return icon && icon->ActiveSelf(); }));
}

void KeyPanel::Show() { Owner()->SetActive(true); }
void KeyPanel::Hide() { Owner()->SetActive(false); }

void KeyPanel::RemapReferences(const RefMap& map) {
    for (Ref<SceneObject>& icon : keys) map.Remap(icon);
}

}  // namespace quill
