/*
 * Checks that UI events can be used as streams beside ordinary listeners. Clicks come from
 * simulated taps or direct Click calls, handlers append to local logs, and the logs are compared
 * with the expected order and values. AddTo ties a subscription to a component, while a kept
 * Subscription is disposed by hand.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/reactive/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

namespace quill {
namespace {

class StreamsTest : public UiFixture {};

TEST_F(StreamsTest, TheClickStreamRunsAmongTheListenersInTheOrderTheyWereAdded) {
    auto* button = AddRect("yes", {100, 100})->Owner()->AddComponent<Button>();
    std::vector<std::string> log;
    button->OnClick().AddListener([&] { log.push_back("listener"); });
    // Only the first click counts, as a popup's yes button wants.
    button->OnClickAsObservable().First().Subscribe([&] { log.push_back("first"); }).AddTo(*button);
    button->OnClick().AddListener([&] { log.push_back("later"); });
    Ui().Tap(At(0, 0));
    Frames(2);
    Ui().Tap(At(0, 0));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"listener", "first", "later", "listener", "later"}));
}

TEST_F(StreamsTest, DisposingRemovesTheListenerAndADestroyedButtonSendsNothing) {
    auto* button = AddRect("b", {100, 100})->Owner()->AddComponent<Button>();
    int clicks = 0;
    Subscription subscription = button->OnClickAsObservable().Subscribe([&] { ++clicks; });
    EXPECT_EQ(button->OnClick().ListenerCount(), 1u);
    button->Click();
    // Disposing takes the listener off the button's event at once, so the following Click leaves
    // the count at 1.
    subscription.Dispose();
    EXPECT_EQ(button->OnClick().ListenerCount(), 0u);
    button->Click();
    EXPECT_EQ(clicks, 1);

    const Subscription late = button->OnClickAsObservable().Subscribe([&] { ++clicks; });
    Destroy(button->Owner());
    Frames(1);
    late.Dispose();  // harmless after the button is gone
    EXPECT_EQ(clicks, 1);
}

TEST_F(StreamsTest, ToggleAndInputFieldStreamsCarryTheirValues) {
    auto* toggle = AddRect("t", {50, 50})->Owner()->AddComponent<Toggle>();
    auto* field = AddRect("f", {50, 50}, {0, 200})->Owner()->AddComponent<InputField>();
    std::vector<bool> states;
    std::vector<std::string> names;
    toggle->OnValueChangedAsObservable().Subscribe([&](bool on) { states.push_back(on); }).AddTo(*toggle);
    field->OnEndEditAsObservable().Subscribe([&](const std::string& t) { names.push_back(t); }).AddTo(*field);
    toggle->Click();
    toggle->Click();
    field->ActivateInputField();
    field->SetText("Ann");
    // Ending the edit sends the text. The single entry in names shows that SetText alone does not
    // report through this stream.
    field->DeactivateInputField();
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(names, std::vector<std::string>{"Ann"});
}

}  // namespace
}  // namespace quill
