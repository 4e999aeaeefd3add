/*
 * Fills an open debug list with rows and connects their buttons to the callbacks a page passes in.
 * The Add methods go through Create, which copies a registered template under the content object,
 * titles it and resizes the scroll area, then they attach listeners that run the callback and
 * close the list. Close destroys the object that owns this component, so a list serves one action
 * and the page builds another when it is shown again.
 */
#include "debug/DebugListView.h"

#include <memory>
#include <optional>

#include "common/VelResource.h"
#include "debug/DebugActions.h"
#include "debug/DebugItems.h"
#include "platform/ui/ScrollRect.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace quill::DebugMenu {

void DebugListView::Start() {
    if (Button* close = closeBtn_.Get()) close->OnClick().AddListener([this] { Close(); });
}

// Returns null when the template or the content is missing, or when the copy carries no T; the Add
// methods pass that null on, so callers must check before using the item.
template <class T>
T* DebugListView::Create(const char* templateName, const std::string& title) {
    const SceneObject* original = VelResource::LoadTemplate(std::string(kDebugPrefabs) + "/" + templateName);
    RectTransform* content = content_.Get();
    if (original == nullptr || content == nullptr) return nullptr;
    SceneObject* copy = World::Current().Instantiate(*original, content->GetTransform());
    T* item = copy->GetComponent<T>();
    if (item != nullptr) item->SetTitle(title);
    // The new copy is already a child here, so ItemCount includes it. Three items give 216: three
    // rows of 64, two gaps of 8 and 8 spare at the bottom.
    content->SetSizeDelta({content->SizeDelta().x, ItemCount() * 72.0f});
    return item;
}

// Closes before calling, unlike AddItem, because the callback opens another list. The callback
// lives in a listener on this list, which stays valid meanwhile as destruction waits for the end
// of the frame.
DebugItem* DebugListView::AddMenu(const std::string& title, std::function<void()> calback) {
    DebugItem* item = Create<DebugItem>("DebugItem", title);
    if (item == nullptr) return nullptr;
    item->GetButton()->OnClick().AddListener([this, calback = std::move(calback)] {
        Close();
        if (calback) calback();
    });
    return item;
}

DebugItem* DebugListView::AddItem(const std::string& title, std::function<void()> calback) {
    DebugItem* item = Create<DebugItem>("DebugItem", title);
    if (item == nullptr) return nullptr;
    item->GetButton()->OnClick().AddListener([this, calback = std::move(calback)] {
        if (calback) calback();
        Close();
    });
    return item;
}

DebugToggleItem* DebugListView::AddToggle(const std::string& title, std::function<void(bool)> calback, bool isOn) {
    DebugToggleItem* item = Create<DebugToggleItem>("DebugToggleItem", title);
    if (item == nullptr) return nullptr;
    // Sets the starting state without notifying, so building the page does not count as a change.
    if (Toggle* toggle = item->toggle_.Get()) toggle->SetIsOnWithoutNotify(isOn);
    item->GetButton()->OnClick().AddListener([this, item, calback = std::move(calback)] {
        Toggle* toggle = item->toggle_.Get();
        // The reported value is the state after the press: a toggle shown as on reports false.
        // Without a toggle the press reports true.
        const bool on = toggle != nullptr ? !toggle->IsOn() : true;
        if (toggle != nullptr) toggle->SetIsOn(on);
        if (calback) calback(on);
        Close();
    });
    return item;
}

DebugInputFIeldItem* DebugListView::AddNumber(const std::string& title, std::function<void(int32_t)> callback) {
    DebugInputFIeldItem* item = Create<DebugInputFIeldItem>("DebugInputFIeldItem", title);
    if (item == nullptr) return nullptr;
    // For "12" the callback gets 12 and the list closes; for "1.5" the list stays open so the text
    // can be corrected.
    item->GetButton()->OnClick().AddListener([this, item, callback = std::move(callback)] {
        const InputField* field = item->input_.Get();
        const std::optional<int32_t> n = field != nullptr ? ParseWholeNumber(field->GetText()) : std::nullopt;
        if (!n) return;  // empty or not a whole number: the button does nothing
        if (callback) callback(*n);
        Close();
    });
    return item;
}

DebugChangeValueItem* DebugListView::AddChangeValue(const std::string& title, std::function<void(bool)> callback) {
    DebugChangeValueItem* item = Create<DebugChangeValueItem>("DebugChangeValueItem", title);
    if (item == nullptr) return nullptr;
    // wire only lives during this call and may hold callback by reference; the inner listener
    // outlives it and so takes its own copy. The row's main button gets no listener, so pressing
    // the title does nothing.
    const auto wire = [this, &callback](Button* button, bool plus) {
        if (button == nullptr) return;
        button->OnClick().AddListener([this, callback, plus] {
            if (callback) callback(plus);
            Close();
        });
    };
    wire(item->plus_.Get(), true);
    wire(item->minus_.Get(), false);
    return item;
}

DebugItem* DebugListView::AddLine(const std::string& title) { return Create<DebugItem>("DebugItem", title); }

void DebugListView::Close() { World::Current().Destroy(Owner()); }

// Counts only children that carry a DebugItem. The toggle, number and plus/minus rows rely on
// GetComponent finding them through their base class.
int DebugListView::ItemCount() const {
    const RectTransform* content = content_.Get();
    if (content == nullptr) return 0;
    int count = 0;
    for (const auto& child : content->Owner()->Children())
        if (child->GetComponent<DebugItem>() != nullptr) ++count;
    return count;
}

// index drops only when a child is an item, so other children do not shift the numbering: index 2
// skips two items and returns the third. A negative index is refused up front, as it would never
// count down to 0.
DebugItem* DebugListView::ItemAt(int index) const {
    const RectTransform* content = content_.Get();
    if (content == nullptr || index < 0) return nullptr;
    for (const auto& child : content->Owner()->Children())
        if (DebugItem* item = child->GetComponent<DebugItem>(); item != nullptr && index-- == 0) return item;
    return nullptr;
}

void DebugListView::RemapReferences(const RefMap& map) {
    map.Remap(scroll_);
    map.Remap(closeBtn_);
    map.Remap(content_);
}

}  // namespace quill::DebugMenu
