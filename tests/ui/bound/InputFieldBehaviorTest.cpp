/*
 * Checks InputFieldBehavior as the link between a text field and a float, integer, string or
 * vector variable. Make builds and binds a field, Type plays the user, and the tests then read the
 * variable, the text or the change count. Edits flow into the variable when they can be read,
 * while changes made to the variable elsewhere are written back as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/Culture.h"
#include "engine/services/Services.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/InputFieldBehavior.h"
#include "variables/VeskAssets.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskString.h"
#include "variables/VeskVector2.h"
#include "variables/VeskVector3.h"

namespace vesk::testing {
namespace {

class TextField : public engine::testing::UiFixture {
 protected:
  TextField() {
    // German writes a decimal comma, so 1.5 has to show as "1,5"; a culture with a dot could not
    // tell device formatting from fixed formatting.
    engine::Services::Current().Culture().SetCurrent(*engine::Culture::FromName("de-DE"));
  }
  // Each call builds a new field and points `field` at it, so Type reaches the latest one. The
  // listener is added before the variable, which is why binding itself already counts as one
  // change.
  InputFieldBehavior& Make(VeskDataAsset* variable, AxisField axis = AxisField::x) {
    engine::RectTransform* root = MakeRect("Field", {0, 0}, {300, 80});
    field = MakeRect("Input", {0, 0}, {300, 80}, root)->GetGameObject().AddComponent<engine::InputField>();
    auto* widget = root->GetGameObject().AddComponent<InputFieldBehavior>();
    widget->axis = axis;
    widget->OnValueChanged.Add([this] { ++changes; });
    widget->SetVeskVar(variable);
    return *widget;
  }
  // Types a whole text as the player would: the field notifies.
  void Type(const std::string& text) { field->SetText(text); }

  engine::InputField* field = nullptr;
  int changes = 0;
};

TEST_F(TextField, FloatShowsInTheDeviceCultureAndReadsCommaOrDot) {
  auto* speed = VeskAssets::Create<VeskFloat>("speed");
  speed->value(1.5f);
  InputFieldBehavior& widget = Make(speed);
  EXPECT_EQ(field->GetText(), "1,5");
  EXPECT_FALSE(widget.HasBeenModified());
  EXPECT_EQ(changes, 1);

  Type("2,25");
  EXPECT_FLOAT_EQ(speed->value(), 2.25f);
  // In German a dot groups digits, so a strict reading could make this 35; the widget has to take
  // it as a decimal point.
  Type("3.5");
  EXPECT_FLOAT_EQ(speed->value(), 3.5f);
  EXPECT_EQ(field->GetText(), "3.5") << "the player's own text stays";
  EXPECT_TRUE(widget.HasBeenModified());
  // Unreadable text leaves the variable at 3.5 and stays in the field. The count of 4 is one
  // notice from binding plus three edits.
  Type("abc");
  EXPECT_FLOAT_EQ(speed->value(), 3.5f);
  EXPECT_EQ(field->GetText(), "abc");
  EXPECT_EQ(changes, 4) << "every edit is announced, readable or not";

  speed->value(4.75f);  // a change elsewhere shows
  EXPECT_EQ(field->GetText(), "4,75");
  speed->value(1.5f);
  EXPECT_FALSE(widget.HasBeenModified());
}

TEST_F(TextField, HalfTypedNumberIsNotRewrittenWhileTyping) {
  auto* speed = VeskAssets::Create<VeskFloat>("speed");
  Make(speed);
  // "1,0" and "1" are the same number, so redrawing the text from the variable after each key
  // would drop the comma and zero, and "1,05" could never be typed.
  for (const char* typed : {"1", "1,", "1,0", "1,05"}) {
    Type(typed);
    EXPECT_EQ(field->GetText(), typed);
  }
  EXPECT_FLOAT_EQ(speed->value(), 1.05f);
}

TEST_F(TextField, IntegerAndText) {
  auto* count = VeskAssets::Create<VeskInt>("count");
  count->value(3);
  Make(count);
  EXPECT_EQ(field->GetText(), "3");
  Type("12");
  EXPECT_EQ(count->value(), 12);
  Type("x");
  EXPECT_EQ(count->value(), 12);

  auto* title = VeskAssets::Create<VeskString>("title");
  title->value("Dive");
  Make(title);
  EXPECT_EQ(field->GetText(), "Dive");
  // A string variable takes the text as it is: spaces stay and the comma is not read as a number.
  Type(" 3,5 ");
  EXPECT_EQ(title->value(), " 3,5 ");
}

TEST_F(TextField, VectorComponentsKeepTheOthers) {
  auto* offset = VeskAssets::Create<VeskVector3>("offset");
  offset->value({1, 5, 3});
  // Only the chosen component is shown and replaced: (1, 5, 3) shows "5" and becomes (1, 2, 3).
  Make(offset, AxisField::y);
  EXPECT_EQ(field->GetText(), "5");
  Type("2");
  EXPECT_EQ(offset->value(), engine::Vector3(1, 2, 3));

  auto* plane = VeskAssets::Create<VeskVector2>("plane");
  plane->value({4, 6});
  Make(plane, AxisField::y);
  Type("7,5");
  EXPECT_EQ(plane->value(), engine::Vector2(4, 7.5f));

  Make(plane, AxisField::z);  // a 2-vector has no z: nothing is bound
  EXPECT_EQ(field->GetText(), "");
  // With no binding, typing must leave both components as the previous field set them.
  Type("9");
  EXPECT_EQ(plane->value(), engine::Vector2(4, 7.5f));
}

}  // namespace
}  // namespace vesk::testing
