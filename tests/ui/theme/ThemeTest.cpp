/*
 * Checks that theme colours and fonts reach the UI objects that listen for them. The fixture
 * builds a theme with two colours and a default font, and its helper wakes a listener beside an
 * image, a label and a sprite renderer. A test either puts the theme in the shared game data
 * before the listener wakes, so the paint happens at wake, or activates it afterwards and expects
 * a repaint. Later edits to the theme are announced through its inspector hooks before the targets
 * are read again.
 */
#include <gtest/gtest.h>

#include "engine/rendering/SpriteRenderer.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/ui/widgets/WidgetsFixture.h"
#include "ui/UIColorListener.h"
#include "ui/UIFontListener.h"
#include "ui/UITheme.h"

namespace vesk::testing {
namespace {

using engine::Color;
using engine::GameObject;

// Alpha 0.5 differs from the 0.25 the targets start with, so a paint that copied the theme's alpha
// would show up in the comparisons.
const Color kRed{1.0f, 0.0f, 0.0f, 0.5f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

class Theme : public WidgetsFixture {
 protected:
  Theme() {
    theme = engine::Object::Create<UITheme>("Theme");
    theme->SetColor("Red", kRed);
    theme->SetColor("Blue", kBlue);
    font = engine::Object::Create<engine::FontAsset>("Title");
    theme->defaultFont = font;
  }
  // An object with an image, a label and a sprite renderer, all white at
  // alpha 0.25, and a listener of `colorName`.
  UIColorListener& Listener(const std::string& colorName) {
    GameObject* object = Rect("Painted");
    // Kept inactive while it is assembled, so that the listener wakes with its colour name set and
    // all three targets present.
    object->SetActive(false);
    image = object->AddComponent<engine::Image>();
    label = object->AddComponent<engine::TextLabel>();
    sprite = object->AddComponent<engine::SpriteRenderer>();
    for (Color* c : {&image->color, &label->color, &sprite->color}) *c = Color(1.0f, 1.0f, 1.0f, 0.25f);
    auto* listener = object->AddComponent<UIColorListener>();
    listener->ColorName(colorName);
    object->SetActive(true);
    return *listener;
  }
  // Builds the expected paint result: the theme's RGB with the target's own alpha. For kRed and
  // 0.25 that is (1, 0, 0, 0.25).
  static Color Rgb(const Color& c, float a) { return Color(c.r, c.g, c.b, a); }

  UITheme* theme = nullptr;
  engine::FontAsset* font = nullptr;
  engine::Image* image = nullptr;
  engine::TextLabel* label = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(Theme, UnknownColourWarnsAndGivesTransparentBlack) {
  EXPECT_EQ(theme->GetColor("Blue"), kBlue);
  const Color missing = theme->GetColor("Mauve");
  EXPECT_EQ(missing.r + missing.g + missing.b + missing.a, 0.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The color 'Mauve' wasn't found!"));
  theme->SetColor("Blue", kRed);
  EXPECT_EQ(theme->GetColor("Blue"), kRed) << "SetColor replaces, names stay unique";
  EXPECT_EQ(theme->colors.size(), 2u);
}

TEST_F(Theme, ListenerPaintsEveryTargetKeepingItsAlpha) {
  data->UITheme = theme;
  UIColorListener& listener = Listener("Red");
  for (const Color& c : {image->color, label->color, sprite->color}) EXPECT_EQ(c, Rgb(kRed, 0.25f));

  image->color = kBlue;  // already exactly the theme colour: left as is, the others still painted
  listener.ColorName("Blue");
  EXPECT_EQ(image->color, kBlue);
  EXPECT_EQ(label->color, Rgb(kBlue, 0.25f));
  EXPECT_EQ(sprite->color, Rgb(kBlue, 0.25f));

  log.Clear();
  listener.ColorName("Mauve");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The color 'Mauve' wasn't found!"));
  EXPECT_EQ(label->color, Rgb(kBlue, 0.25f)) << "an unknown name leaves the targets";
}

TEST_F(Theme, WithoutAThemeNothingHappensUntilOneIsActivated) {
  UIColorListener& listener = Listener("Red");
  // The listener is awake but the game data holds no theme yet, so the starting white must
  // survive.
  EXPECT_EQ(image->color, Color(1.0f, 1.0f, 1.0f, 0.25f));
  EXPECT_EQ(listener.ColorName(), "Red");

  theme->Activate();
  EXPECT_EQ(data->UITheme.Get(), theme) << "the global game data takes the theme";
  EXPECT_EQ(image->color, Rgb(kRed, 0.25f));

  theme->SetColor("Red", kBlue);
  // Announces the edited entry; the listener looks "Red" up again and gets blue, still at alpha
  // 0.25.
  theme->OnColorInspectorChanged();
  EXPECT_EQ(label->color, Rgb(kBlue, 0.25f));
}

TEST_F(Theme, RemovedListenersLeaveTheEvents) {
  data->UITheme = theme;
  // The count is compared with its earlier value, so the test does not depend on how many other
  // subscribers exist.
  const std::size_t before = UITheme::OnColorChanged().Count();
  UIColorListener& listener = Listener("Red");
  EXPECT_EQ(UITheme::OnColorChanged().Count(), before + 1);
  engine::Object::Destroy(&listener.GetGameObject());
  // A frame runs before the count is read, which leaves room for a removal that is completed
  // during the frame.
  Step();
  EXPECT_EQ(UITheme::OnColorChanged().Count(), before);
  theme->Refresh();  // reaches no removed listener
}

TEST_F(Theme, FontListenerTakesTheDefaultFontAtWakeAndOnChange) {
  data->UITheme = theme;
  GameObject* object = Rect("Title");
  object->SetActive(false);
  auto* text = object->AddComponent<engine::TextLabel>();
  object->AddComponent<UIFontListener>();
  object->SetActive(true);
  EXPECT_EQ(text->Font(), font);

  auto* other = engine::Object::Create<engine::FontAsset>("Body");
  // Assigning the field is followed by the inspector hook, which is what the test relies on to
  // bring the new font to the label.
  theme->defaultFont = other;
  theme->OnFontInspectorChanged();
  EXPECT_EQ(text->Font(), other);
}

}  // namespace
}  // namespace vesk::testing
