#pragma once
// DebugListView: one open list of the debug menu: a scrolling column of items and a close
// button. Every action closes its list (the list is destroyed at the end of the frame); a page
// is built anew each time it opens.
//
//   AddMenu          an entry that closes the list, then opens something (a page)
//   AddItem          a plain item: runs its action, then closes the list
//   AddToggle        a toggle item starting at isOn: flips, reports the new state, closes
//   AddNumber        a number field: ignored while empty or not a whole number, else reports
//                    the number and closes
//   AddChangeValue   a plus/minus pair: reports true for plus, false for minus, closes
//   AddLine          a text line without an action (the clock, the master version)
//   Close            destroys the list (the close button does it too)

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quill {

class Button;
class RectTransform;
class ScrollRect;

namespace DebugMenu {

class DebugItem;
class DebugToggleItem;
class DebugChangeValueItem;
class DebugInputFIeldItem;

class DebugListView final : public Component {
    QUILL_COMPONENT(DebugListView)
public:
    DebugItem* AddMenu(const std::string& title, std::function<void()> calback);
    DebugItem* AddItem(const std::string& title, std::function<void()> calback);
    DebugToggleItem* AddToggle(const std::string& title, std::function<void(bool)> calback, bool isOn);
    DebugInputFIeldItem* AddNumber(const std::string& title, std::function<void(int32_t)> callback);
    DebugChangeValueItem* AddChangeValue(const std::string& title, std::function<void(bool)> callback);
    DebugItem* AddLine(const std::string& title);
    void Close();

    int ItemCount() const;
    DebugItem* ItemAt(int index) const;   // in the order added; nullptr past the end
    void RemapReferences(const RefMap& map) override;

    Ref<ScrollRect> scroll_;
    Ref<Button> closeBtn_;
    Ref<RectTransform> content_;

    void Start() override;

private:
    template <class T>
    T* Create(const char* templateName, const std::string& title);
};

}  // namespace DebugMenu
}  // namespace quill
