// VeskVarText: the label text for each kind of value, axis and format, and
// its upkeep on change.

#include "variables/VeskVarText.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/Culture.h"
#include "engine/services/Services.h"
#include "engine/ui/TextLabel.h"
#include "tests/variables/VariablesFixture.h"
#include "variables/VeskBool.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskString.h"
#include "variables/VeskVector2.h"
#include "variables/VeskVector3.h"

namespace vesk::testing {
namespace {

// The fixture of the label tests: each test builds its variables with Make, shows them through
// Show and reads the result back with Label.
class VeskVarTextTest : public VariablesFixture {
 public:
  // German culture makes the two number styles tell apart: 1.5 reads "1,5" in the current culture
  // and "1.5" in the invariant one.
  VeskVarTextTest() { engine::Services::Current().Culture().SetCurrent(*engine::Culture::FromName("de-DE")); }

  // A woken VeskVarText over a label that starts as "old".
  VeskVarText& Show(VeskDataAsset* asset, AxisField axis = AxisField::all, std::string format = {},
                    bool withLabel = true) {
    auto* object = engine::GameObject::Create("label");
    // The object stays inactive until the variable, axis, format, prefix and suffix are set, so
    // the component wakes with its settings complete.
    object->SetActive(false);
    if (withLabel) object->AddComponent<engine::TextLabel>()->SetText("old");
    auto* text = object->AddComponent<VeskVarText>();
    text->veskVar = asset;
    text->axis = axis;
    text->format = std::move(format);
    text->prefix = "<";
    text->suffix = ">";
    object->SetActive(true);
    return *text;
  }
  // Needs an object made with withLabel true, since the label component is used without a null
  // check.
  static std::string Label(const VeskVarText& text) {
    return text.GetGameObject().GetComponent<engine::TextLabel>()->GetText();
  }
};

TEST_F(VeskVarTextTest, ValueTextsByKindAxisAndFormat) {
  auto& speed = Make<VeskFloat>("speed");
  auto& count = Make<VeskInt>("count");
  auto& aim = Make<VeskVector2>("aim");
  auto& spot = Make<VeskVector3>("spot");
  auto& menu = Make<VeskMenuState>("menu");
  auto& flag = Make<VeskBool>("flag");
  auto& name = Make<VeskString>("name");
  speed.value(1.5f);
  count.value(1234);
  aim.value({1.25f, -2.0f});
  spot.value({1.0f, 2.0f, 3.5f});
  menu.value(MenuState::Main);
  flag.value(true);
  name.value("Ann");

  struct Case {
    const char* label;
    VeskDataAsset* asset;
    AxisField axis;
    std::string format;
    std::string expected;
  };
  // Single numbers follow the current culture, while a whole vector keeps the decimal point even
  // with a format. Without a format the whole vector shows one decimal, so 1.25 reads 1.3, yet its
  // x axis alone reads 1,25. The z axis of a two-component vector has no value, so the label keeps
  // "old", without prefix or suffix.
  const std::vector<Case> cases = {
      {"float_current_culture", &speed, AxisField::all, "", "<1,5>"},
      {"float_format", &speed, AxisField::all, "F2", "<1,50>"},
      {"int_format", &count, AxisField::all, "N0", "<1.234>"},
      {"vector2_all_invariant", &aim, AxisField::all, "", "<(1.3, -2.0)>"},
      {"vector2_all_format", &aim, AxisField::all, "F2", "<(1.25, -2.00)>"},
      {"vector2_x_current", &aim, AxisField::x, "", "<1,25>"},
      {"vector2_z_keeps_label", &aim, AxisField::z, "", "old"},
      {"vector3_z", &spot, AxisField::z, "F1", "<3,5>"},
      {"vector3_all", &spot, AxisField::all, "", "<(1.0, 2.0, 3.5)>"},
      {"enum_name", &menu, AxisField::all, "", "<Main>"},
      {"bool", &flag, AxisField::all, "", "<True>"},
      {"text", &name, AxisField::all, "", "<Ann>"},
  };
  for (const Case& c : cases) {
    // The values were written before Show, so the text comes from the component's waking and not
    // from a change. Every case gets a label of its own, though several share one variable.
    EXPECT_EQ(Label(Show(c.asset, c.axis, c.format)), c.expected) << c.label;
  }
}

TEST_F(VeskVarTextTest, RewritesOnEveryChange) {
  auto& count = Make<VeskInt>("count");
  auto& menu = Make<VeskMenuState>("menu");
  // Both labels are shown before the first write, so the texts below can only come from change
  // handling.
  VeskVarText& countText = Show(&count);
  VeskVarText& menuText = Show(&menu);
  count.value(7);
  menu.value(MenuState::Settings);
  EXPECT_EQ(Label(countText), "<7>");
  EXPECT_EQ(Label(menuText), "<Settings>");

  // Without this edit the label would already read "<7>" and the second write of 7 would prove
  // nothing.
  countText.GetGameObject().GetComponent<engine::TextLabel>()->SetText("edited");
  count.value(7);  // unchanged, still notified
  EXPECT_EQ(Label(countText), "<7>");
}

TEST_F(VeskVarTextTest, InertWithoutLabelOrVariable) {
  auto& menu = Make<VeskMenuState>("menu");
  Show(&menu, AxisField::all, {}, /*withLabel=*/false);
  // Without a label the component adds no handler to the variable, so later changes have nothing
  // to reach.
  EXPECT_EQ(menu.OnStringValueChanged.Count(), 0u);
  EXPECT_EQ(Label(Show(nullptr)), "old");
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(VeskVarTextTest, RemovalDropsTheTextHandler) {
  auto& menu = Make<VeskMenuState>("menu");
  VeskVarText& text = Show(&menu);
  // The count of 1 before the removal shows that the 0 after it is due to the removal.
  EXPECT_EQ(menu.OnStringValueChanged.Count(), 1u);
  engine::Object::DestroyImmediate(&text.GetGameObject());
  EXPECT_EQ(menu.OnStringValueChanged.Count(), 0u);
  menu.value(MenuState::Main);  // must not touch the removed label
}

TEST_F(VeskVarTextTest, IsVectorOnlyForVectors) {
  auto& aim = Make<VeskVector2>("aim");
  auto& spot = Make<VeskVector3>("spot");
  auto& speed = Make<VeskFloat>("speed");
  // The answer depends on the kind of variable and not on the chosen axis, which is left at all
  // here. A null variable counts as no vector.
  EXPECT_TRUE(Show(&aim)._isVector());
  EXPECT_TRUE(Show(&spot)._isVector());
  EXPECT_FALSE(Show(&speed)._isVector());
  EXPECT_FALSE(Show(nullptr)._isVector());
}

}  // namespace
}  // namespace vesk::testing
