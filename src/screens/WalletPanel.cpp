/*
 * Writes the coin number into its text, if one is set, and switches its whole object on or off.
 */
#include "screens/WalletPanel.h"

#include <string>

#include "platform/core/SceneObject.h"

namespace quill {

void WalletPanel::SetCoin(int32_t coin) {
    if (Text* text = coin_.Get()) text->SetText(std::to_string(coin));
}

void WalletPanel::Show() { Owner()->SetActive(true); }
void WalletPanel::Hide() { Owner()->SetActive(false); }

}  // namespace quill
