// Sliders, toggles, dropdowns, input fields and the joystick.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using WidgetsTest = testing::UiFixture;

// Drives the widgets both through their setters and through simulated touches and keys, and
// records what their change events report. The recorded lists matter as much as the values: they
// show that a change notifies once, while a repeated value or a WithoutNotify setter stays silent.
// Touch positions are given from the canvas centre, where the widgets sit, and input takes effect
// when frames are stepped. The widgets get an Image so that the raycaster has something to hit.
TEST_F(WidgetsTest, SliderClampsRoundsAndNotifiesOnlyOnChange) {
  RectTransform* rect = MakeRect("slider", {0, 0}, {200, 20});
  rect->GetGameObject().AddComponent<Image>();
  auto* slider = rect->GetGameObject().AddComponent<Slider>();
  RectTransform* fill = MakeRect("fill", {0, 0}, {0, 0}, rect);
  slider->fillRect = fill;
  std::vector<float> notices;
  slider->onValueChanged.Add([&](float v) { notices.push_back(v); });

  struct Case {
    float set;
    float expected;
  };
  // The maximum goes first, because the range starts as 0 to 1 and a minimum of 20 would invert
  // it. The value 0 still fits 0 to 80, so this call notifies nobody.
  slider->SetMaxValue(80.0f);
  slider->SetMinValue(20.0f);
  EXPECT_EQ(notices, (std::vector<float>{20.0f}));  // the value moved into the range
  notices.clear();
  const Case cases[] = {{60.0f, 60.0f}, {60.0f, 60.0f}, {200.0f, 80.0f}, {-5.0f, 20.0f}};
  for (const Case& c : cases) slider->SetValue(c.set);
  // Four sets give three notices: the second 60 changes nothing, 200 is clamped to 80 and -5 to
  // 20.
  EXPECT_EQ(notices, (std::vector<float>{60.0f, 80.0f, 20.0f}));
  slider->SetValueWithoutNotify(50.0f);
  // (50 - 20) / (80 - 20) = 0.5, and the fill's right anchor follows even without a notice.
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.5f);
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.5f);
  EXPECT_EQ(notices.size(), 3u);
  slider->SetWholeNumbers(true);
  slider->SetValue(33.6f);
  EXPECT_FLOAT_EQ(slider->Value(), 34.0f);

  // Pressing three quarters along the track sets the value there.
  Tap(At({50, 0}));
  // The track runs from -100 to 100, so 50 is 0.75 along it: 20 + 0.75 * 60 = 65.
  EXPECT_FLOAT_EQ(slider->Value(), 65.0f);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickWhileInteractable) {
  RectTransform* rect = MakeRect("toggle", {0, 0}, {50, 50});
  rect->GetGameObject().AddComponent<Image>();
  auto* toggle = rect->GetGameObject().AddComponent<Toggle>();
  std::vector<bool> notices;
  toggle->onValueChanged.Add([&](bool on) { notices.push_back(on); });
  Tap(At({0, 0}));
  // The toggle starts switched on, so the first tap turns it off.
  EXPECT_FALSE(toggle->IsOn());
  toggle->SetInteractable(false);
  Tap(At({0, 0}));
  EXPECT_FALSE(toggle->IsOn());
  toggle->SetIsOnWithoutNotify(true);
  // One entry, from the first tap: neither the tap while not interactable nor the silent setter
  // adds to it.
  EXPECT_EQ(notices, std::vector<bool>{false});
}

TEST_F(WidgetsTest, DropdownKeepsItsValueInsideTheOptionsAndShowsIt) {
  RectTransform* rect = MakeRect("dropdown", {0, 0}, {200, 50});
  rect->GetGameObject().AddComponent<Image>();
  auto* dropdown = rect->GetGameObject().AddComponent<Dropdown>();
  auto* caption = MakeRect("caption", {0, 0}, {200, 50}, rect)->GetGameObject().AddComponent<TextLabel>();
  // The caption covers the whole dropdown; taken out of raycasts, it leaves the tap below to the
  // dropdown's own image.
  caption->raycastTarget = false;
  dropdown->captionText = caption;
  std::vector<int> notices;
  dropdown->onValueChanged.Add([&](int v) { notices.push_back(v); });

  dropdown->AddOptions(std::vector<std::string>{"Easy", "Normal", "Hard"});
  EXPECT_EQ(caption->GetText(), "Easy");
  dropdown->SetValue(2);
  // 9 is past the last option and is held to index 2, which is already chosen, so it gives no
  // second notice.
  dropdown->SetValue(9);
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(caption->GetText(), "Hard");
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(caption->GetText(), "Normal");
  EXPECT_EQ(notices, std::vector<int>{2});

  Tap(At({0, 0}));
  EXPECT_TRUE(dropdown->IsExpanded());
  dropdown->ChooseOption(0);
  EXPECT_FALSE(dropdown->IsExpanded());
  // Choosing an option closes the list and notifies, since the value went from 1 to 0.
  EXPECT_EQ(notices, (std::vector<int>{2, 0}));

  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(caption->GetText(), "");
  // Clearing empties the caption but adds no notice; the value was 0 before.
  EXPECT_EQ(notices.size(), 2u);
}

TEST_F(WidgetsTest, InputFieldEditsWhileFocusedAndReportsTheEnd) {
  RectTransform* rect = MakeRect("field", {0, 0}, {300, 60});
  rect->GetGameObject().AddComponent<Image>();
  auto* field = rect->GetGameObject().AddComponent<InputField>();
  auto* shown = MakeRect("text", {0, 0}, {300, 60}, rect)->GetGameObject().AddComponent<TextLabel>();
  field->textComponent = shown;
  field->characterLimit = 5;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
  field->onValueChanged.Add([&](std::string text) { changes.push_back(text); });
  field->onEndEdit.Add([&](std::string text) { ends.push_back(text); });

  driver->Type("ab");
  Step();
  EXPECT_TRUE(changes.empty());  // not focused

  Tap(At({0, 0}));
  ASSERT_TRUE(field->IsFocused());
  // The accented letter is two bytes but counts as one character, so the limit of 5 admits six
  // bytes and drops the "!". The line break neither enters the text nor ends the edit. A hex
  // escape takes in every hex digit after it, so a letter from a to f or a digit straight after
  // \xA9 would need a split literal.
  driver->Type("h\xC3\xA9llo!\n");
  Step();
  EXPECT_EQ(field->GetText(), "h\xC3\xA9llo");
  driver->PressKey(KeyCode::Backspace);
  driver->ReleaseKey(KeyCode::Backspace);
  driver->PressKey(KeyCode::Backspace);
  // Several frames let both presses through. The second key stays down, yet it deletes one
  // character and does not repeat here.
  Step(3);
  EXPECT_EQ(field->GetText(), "h\xC3\xA9l");
  EXPECT_EQ(shown->GetText(), "h\xC3\xA9l");
  driver->PressKey(KeyCode::Return);
  Step();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr);
  // The typed run arrives as one change, then one for each deletion.
  EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9ll", "h\xC3\xA9l"}));
  EXPECT_EQ(ends, std::vector<std::string>{"h\xC3\xA9l"});

  field->SetTextWithoutNotify("12");
  EXPECT_EQ(shown->GetText(), "12");
  // Setting the text it already has is no change, so the count stays at 3.
  field->SetText("12");
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(WidgetsTest, JoystickGivesClampedAxesWhileHeld) {
  RectTransform* rect = MakeRect("stick", {0, 0}, {200, 200});
  rect->GetGameObject().AddComponent<Image>();
  auto* stick = rect->GetGameObject().AddComponent<Joystick>();
  driver->BeginTouch(0, At({50, 0}));
  Step();
  // The axis is the distance from the stick's centre over half its width: 50 / 100.
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
  driver->MoveTouch(0, At({0, -400}));
  Step();
  // The finger has left the rectangle but still steers while held. Vertical stops at -1 where -400
  // / 100 would give -4.
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_FLOAT_EQ(stick->Vertical(), -1.0f);
  driver->EndTouch(0);
  Step();
  EXPECT_EQ(stick->Direction(), Vector2::zero);
}

}  // namespace
}  // namespace engine
