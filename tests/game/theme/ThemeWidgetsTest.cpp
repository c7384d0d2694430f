// The theme colour widgets: the one-shot switch button, the selection
// highlight and the modified-value colour.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextLabel.h"
#include "game/ColorHighlight.h"
#include "game/ColorModified.h"
#include "game/ColorSwitchBehavior.h"
#include "game/GameData.h"
#include "ui/EventSystemSelection.h"
#include "ui/SubmitBehavior.h"
#include "ui/UIColorListener.h"
#include "ui/UITheme.h"

namespace vesk {
namespace {

using engine::Color;
using engine::GameObject;

// Drives the theme colour widgets with fakes in place of the real theme, colour listeners and
// control, so each test decides what a widget reads and can see what it writes. The fixture puts
// the fake theme into the game data, from where the widgets resolve colour names. Widgets are
// mostly assembled on an inactive object and then activated, because they take their starting
// names and colours when they wake. After that a test clicks, raises a selection or value notice,
// or steps a frame, and compares the resulting names or colours.
class FakeTheme : public UITheme {
 public:
  // The transparent comparator lets GetColor search with a string_view without building a string.
  std::map<std::string, Color, std::less<>> colors;
  Color GetColor(std::string_view name) override {
    const auto found = colors.find(name);
    // An unknown name gives the default Color and is not an error.
    return found != colors.end() ? found->second : Color();
  }
};

// Stores the name and does nothing else, so a test can read back exactly what the switch last
// wrote.
class FakeColorListener : public UIColorListener {
 public:
  std::string name;
  const std::string& ColorName() const override { return name; }
  void ColorName(const std::string& colorName) override { name = colorName; }
};

// A control whose modified state the test sets; a change raises the notice.
class FakeControl : public SubmitBehavior {
 public:
  bool modified = false;
  bool HasBeenModified() const override { return modified; }
  void Change(bool isModified) {
    modified = isModified;
    // Raised after the flag is stored, because a handler that asks HasBeenModified must see the
    // new state.
    OnValueChanged.Invoke();
  }
};

// The four colours differ from each other and from the greys used as starting colours, so a match
// tells which source was applied.
const Color kHighlight{1, 1, 0, 1};
const Color kModified{1, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};
const Color kAccent{0, 1, 1, 1};

class ThemeWidgetsTest : public ::testing::Test {
 protected:
  ThemeWidgetsTest() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    data = engine::Object::Create<GameData>("GameData");
    auto* theme = engine::Object::Create<FakeTheme>();
    theme->colors = {{"Highlight", kHighlight}, {"Modified", kModified}, {"White", kWhite}, {"Accent", kAccent}};
    data->UITheme = theme;
  }
  ~ThemeWidgetsTest() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // A switch button whose children carry listeners with these colour names.
  ColorSwitchBehavior& MakeSwitch(const std::vector<std::string>& names, bool reverse = false) {
    GameObject* object = GameObject::Create("Switch");
    // Inactive until the listeners have their names and the reverse flag is set, since the switch
    // reads them when it wakes.
    object->SetActive(false);
    button = object->AddComponent<engine::Button>();
    for (const std::string& name : names) {
      GameObject* part = GameObject::Create(name);
      part->GetTransform().SetParent(&object->GetTransform(), false);
      auto* listener = part->AddComponent<FakeColorListener>();
      listener->name = name;
      listeners.push_back(listener);
    }
    auto* behavior = object->AddComponent<ColorSwitchBehavior>();
    behavior->reverseColors = reverse;
    object->SetActive(true);
    return *behavior;
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const FakeColorListener* listener : listeners) names.push_back(listener->name);
    return names;
  }

  static void Click(ColorSwitchBehavior& behavior) {
    engine::PointerEventData event;
    behavior.OnPointerClick(event);
  }

  std::unique_ptr<engine::Engine> engine;
  GameData* data = nullptr;
  // Belongs to the switch built last; each MakeSwitch call replaces it.
  engine::Button* button = nullptr;
  // Grows with each MakeSwitch call, in child order, and owns nothing. A test that destroys a
  // switch has to clear it before building the next, or Shown would read dead listeners.
  std::vector<FakeColorListener*> listeners;
};

TEST_F(ThemeWidgetsTest, SwitchButtonInvertsItsLookOnceClicked) {
  struct Case {
    bool reverse;
    std::vector<std::string> interactable;
    std::vector<std::string> used;
  };
  // White and the label colour trade places, Outline is left alone, and another name such as D is
  // treated as the label colour. So D shows as C while White shows as White, and D becomes White
  // once White has become C. Reversing swaps the two looks.
  const Case cases[] = {
      {false, {"White", "C", "Outline", "C"}, {"C", "White", "Outline", "White"}},
      {true, {"C", "White", "Outline", "White"}, {"White", "C", "Outline", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reverse);
    listeners.clear();
    ColorSwitchBehavior& behavior = MakeSwitch({"White", "C", "Outline", "D"}, c.reverse);
    // Of the two candidates C and D, the earlier one becomes the label. It stays C in the reversed
    // case, although the listeners have been renamed by then.
    EXPECT_EQ(behavior.ColorLabel(), "C");
    EXPECT_EQ(Shown(), c.interactable);
    Click(behavior);
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(Shown(), c.used);
    // A second click on the non-interactable button does nothing.
    listeners[0]->name = "untouched";
    Click(behavior);
    EXPECT_EQ(listeners[0]->name, "untouched");
    // Made interactable from outside: the next frame restores the look.
    button->SetInteractable(true);
    engine->StepFrame(1.0 / 60);
    // The restore writes the whole look again, so the planted name is gone as well.
    EXPECT_EQ(Shown(), c.interactable);
    engine::Object::DestroyImmediate(&behavior.GetGameObject());
  }
}

TEST_F(ThemeWidgetsTest, SwitchButtonLeavesNamesAloneOutsidePlay) {
  // Set before the switch is built, so neither its waking nor the click may rename anything. The
  // click still disables the button.
  engine->App().SetPlaying(false);
  ColorSwitchBehavior& behavior = MakeSwitch({"White", "C"});
  Click(behavior);
  EXPECT_FALSE(button->Interactable());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"White", "C"}));
}

TEST_F(ThemeWidgetsTest, HighlightFollowsTheSelectionAndRestoresTheColourAtWake) {
  GameObject* widget = GameObject::Create("Widget");
  widget->AddComponent<engine::Button>();
  GameObject* label = GameObject::Create("Label");
  label->GetTransform().SetParent(&widget->GetTransform(), false);
  // The text and image colours below must be set before the highlight wakes, because that is when
  // it records the colour to return to.
  label->SetActive(false);
  auto* text = label->AddComponent<engine::TextLabel>();
  text->color = Color(0.1f, 0.1f, 0.1f, 1);
  auto* image = label->AddComponent<engine::Image>();
  image->color = Color(0.2f, 0.2f, 0.2f, 1);
  auto* highlight = label->AddComponent<ColorHighlight>();
  label->SetActive(true);
  // The target is the parent that holds the button, not the label that carries the highlight.
  ASSERT_EQ(highlight->SelectionTarget(), widget);

  // The notice is raised by hand, so no real selection has to move.
  EventSystemSelection::OnSelectionChange().Invoke(widget);
  EXPECT_EQ(text->color, kHighlight);
  EXPECT_EQ(image->color, kHighlight);
  // Both return to the image's colour at wake.
  EventSystemSelection::OnSelectionChange().Invoke(nullptr);
  EXPECT_EQ(text->color, Color(0.2f, 0.2f, 0.2f, 1));
  EXPECT_EQ(image->color, Color(0.2f, 0.2f, 0.2f, 1));

  // Changed after waking and still effective, so the override is read at each selection and not
  // stored at wake.
  highlight->overrideHightlightColor = true;
  highlight->hightlightColor = kAccent;
  EventSystemSelection::OnSelectionChange().Invoke(widget);
  EXPECT_EQ(text->color, kAccent);
}

TEST_F(ThemeWidgetsTest, ElementWithoutSelectableIsNeverHighlighted) {
  GameObject* loose = GameObject::Create("Loose");
  loose->SetActive(false);
  auto* text = loose->AddComponent<engine::TextLabel>();
  text->color = Color(0.3f, 0.3f, 0.3f, 1);
  loose->AddComponent<ColorHighlight>();
  loose->SetActive(true);
  // With no selectable there is no target, and a null selection must not count as a match for that
  // missing target. The cast gives both list entries the same type, which the loop needs to deduce
  // one.
  for (GameObject* selection : {static_cast<GameObject*>(nullptr), loose}) {
    EventSystemSelection::OnSelectionChange().Invoke(selection);
    EXPECT_EQ(text->color, Color(0.3f, 0.3f, 0.3f, 1));
  }
}

TEST_F(ThemeWidgetsTest, ModifiedColourFollowsTheControlsState) {
  GameObject* controlObject = GameObject::Create("Slider");
  auto* control = controlObject->AddComponent<FakeControl>();
  GameObject* value = GameObject::Create("Value");
  value->GetTransform().SetParent(&controlObject->GetTransform(), false);
  value->SetActive(false);
  auto* text = value->AddComponent<engine::TextLabel>();
  text->color = Color(0.4f, 0.4f, 0.4f, 1);
  // Lies outside the slider's hierarchy, so the widget can reach this text only through the
  // optionalText reference.
  GameObject* extra = GameObject::Create("Extra");
  auto* optional = extra->AddComponent<engine::TextLabel>();
  optional->color = Color(0.5f, 0.5f, 0.5f, 1);
  auto* modified = value->AddComponent<ColorModified>();
  modified->optionalText = optional;
  value->SetActive(true);

  control->Change(true);
  EXPECT_EQ(text->color, kModified);
  // Without an override the optional text turns White, while the widget's own text takes the
  // Modified colour.
  EXPECT_EQ(optional->color, kWhite);
  // Changed back to the bound value: the initial colours at the next notice.
  control->Change(false);
  EXPECT_EQ(text->color, Color(0.4f, 0.4f, 0.4f, 1));
  EXPECT_EQ(optional->color, Color(0.5f, 0.5f, 0.5f, 1));

  // A highlight on the same object hands back to the modified colour once
  // the selection moves on.
  controlObject->AddComponent<engine::Button>();
  // Switched off and on again so that the highlight wakes with the button already on the parent
  // and the text back at its initial 0.4.
  value->SetActive(false);
  value->AddComponent<ColorHighlight>();
  value->SetActive(true);
  // Set directly, without Change, so no value notice is raised. The modified colour seen at the
  // end can therefore only come from the selection moving on.
  control->modified = true;
  EventSystemSelection::OnSelectionChange().Invoke(controlObject);
  EXPECT_EQ(text->color, kHighlight);
  EventSystemSelection::OnSelectionChange().Invoke(nullptr);
  EXPECT_EQ(text->color, kModified);

  // Once removed it no longer listens.
  engine::Object::DestroyImmediate(modified);
  // A planted colour: a handler still bound would paint it over with the Modified colour.
  text->color = kAccent;
  control->Change(true);
  EXPECT_EQ(text->color, kAccent);
}

TEST_F(ThemeWidgetsTest, OverriddenOptionalColourAndMissingTheme) {
  GameObject* controlObject = GameObject::Create("Toggle");
  auto* control = controlObject->AddComponent<FakeControl>();
  controlObject->SetActive(false);
  auto* text = controlObject->AddComponent<engine::TextLabel>();
  auto* modified = controlObject->AddComponent<ColorModified>();
  // The same text is both the widget's own and the optional one, so the two writes compete and the
  // final colour reveals their order.
  modified->optionalText = text;
  modified->overrideOptionalColor = true;
  // A theme name and not a colour, so it is looked up like the built-in names.
  modified->optionalColor = "Accent";
  controlObject->SetActive(true);
  control->Change(true);
  EXPECT_EQ(text->color, kAccent);  // the optional text is written last

  data->UITheme = nullptr;
  GameObject* plain = GameObject::Create("Plain");
  auto* other = plain->AddComponent<FakeControl>();
  plain->SetActive(false);
  auto* image = plain->AddComponent<engine::Image>();
  plain->AddComponent<ColorModified>();
  plain->SetActive(true);
  other->Change(true);
  // With no theme to ask, the modified colour comes out as the default Color. The object has no
  // text, so the image receives it.
  EXPECT_EQ(image->color, Color());
}

}  // namespace
}  // namespace vesk
