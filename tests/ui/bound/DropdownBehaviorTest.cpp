/*
 * Checks DropdownBehavior against a hand-built widget: options come from an enumeration variable
 * or a plain list, and choices travel between variable and dropdown in both directions. The
 * fixture keeps the inner Dropdown, the list's size setter and a change counter, so tests can play
 * the user on one side and observe the widget on the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/DropdownBehavior.h"
#include "ui/ScrollBehavior.h"
#include "ui/SizeDeltaSetter.h"
#include "variables/VeskAssets.h"
#include "variables/VeskInt.h"
#include "variables/VeskLevelState.h"

namespace vesk::testing {
namespace {

using Texts = std::vector<std::string>;

class DropdownTest : public engine::testing::UiFixture {
 protected:
  // A dropdown widget with its option list template (size setter, vertical
  // group spaced 10, rows of minimum height 60), under `parent`.
  DropdownBehavior& Make(engine::RectTransform* parent = nullptr) {
    engine::RectTransform* root = MakeRect("Dropdown", {0, 0}, {300, 80}, parent);
    dropdown = root->GetGameObject().AddComponent<engine::Dropdown>();
    engine::RectTransform* list = MakeRect("Template", {0, 0}, {300, 100}, root);
    // The template starts inactive, yet its setter and rows still supply the sizes the tests read.
    list->GetGameObject().SetActive(false);
    setter = list->GetGameObject().AddComponent<SizeDeltaSetter>();
    list->GetGameObject().AddComponent<engine::VerticalLayoutGroup>()->spacing = 10;
    MakeRect("Row", {0, 0}, {300, 60}, list)->GetGameObject().AddComponent<engine::LayoutElement>()->minHeight = 60;
    auto* widget = root->GetGameObject().AddComponent<DropdownBehavior>();
    // Subscribed before any options or variable are set, so notices raised during setup are
    // counted too.
    widget->OnValueChanged.Add([this] { ++changes; });
    return *widget;
  }
  Texts Options() const {
    Texts texts;
    for (const auto& option : dropdown->Options()) texts.push_back(option.text);
    return texts;
  }

  engine::Dropdown* dropdown = nullptr;
  SizeDeltaSetter* setter = nullptr;
  int changes = 0;
};

TEST_F(DropdownTest, EnumerationMembersInValueOrderFollowingTheVariableBothWays) {
  auto* state = VeskAssets::Create<VeskLevelState>("levelState");
  // Set before binding, this value becomes the one HasBeenModified compares with, as the later
  // return to Ongoing shows.
  state->value(LevelState::Ongoing);
  DropdownBehavior& widget = Make();
  widget.SetVeskVar(state);
  EXPECT_EQ(Options(), (Texts{"Startup", "Ongoing", "Ending", "Finished"}));
  EXPECT_EQ(widget.SelectedText(), "Ongoing");
  EXPECT_FALSE(widget.HasBeenModified());
  // Each of the four rows counts its minimum height plus the spacing: 4 x (60 + 10) = 280.
  EXPECT_FLOAT_EQ(setter->height, 4 * 70.0f);

  state->value(LevelState::Finished);
  EXPECT_EQ(widget.SelectedText(), "Finished");
  EXPECT_TRUE(widget.HasBeenModified());

  dropdown->SetValue(2);  // the player picks "Ending"
  EXPECT_EQ(state->value(), LevelState::Ending);
  // Index 1 is the starting value again, so the modified mark clears: it reflects the current
  // difference, not whether an edit ever took place.
  dropdown->SetValue(1);
  EXPECT_EQ(state->value(), LevelState::Ongoing);
  EXPECT_FALSE(widget.HasBeenModified());
}

TEST_F(DropdownTest, VariableOfAnotherKindIsKeptButNotBound) {
  auto* count = VeskAssets::Create<VeskInt>("count");
  DropdownBehavior& widget = Make();
  widget.SetOptions({"a", "b"});
  widget.SetVeskVar(count);
  // The reference stays readable although it is no enumeration; validity and binding are reported
  // separately, and the options set earlier survive.
  EXPECT_EQ(widget.veskEnum.Get(), count);
  EXPECT_FALSE(widget.isVeskEnumValid());
  EXPECT_FALSE(widget.HasBinded());
  EXPECT_EQ(Options(), (Texts{"a", "b"}));
  // A pick must not leak its index into the unbound integer, which stays 0.
  dropdown->SetValue(1);
  EXPECT_EQ(count->value(), 0);
}

TEST_F(DropdownTest, FreeOptionsSizingAndDefaultValue) {
  DropdownBehavior& widget = Make();
  widget.SetOptions({"Fast", "Slow", "Custom", "None", "Other"});
  EXPECT_FLOAT_EQ(setter->height, 350.0f) << "(10 + 60) x 5";
  // With fitting off, the same five rows give 500 instead of 350. SetSize is called to apply the
  // new flag.
  widget.sizeFitContent = false;
  widget.SetSize();
  EXPECT_FLOAT_EQ(setter->height, 500.0f);

  // Setting the options may already have raised notices, so only the difference from here is
  // judged.
  const int before = changes;
  widget.SetDefaultValue("Missing");
  EXPECT_EQ(widget.SelectedText(), "Fast");
  EXPECT_EQ(changes, before + 1) << "announced even when nothing matched";
  // A match both selects the option and makes it the reference for HasBeenModified, so the later
  // move to index 1 counts as a modification.
  widget.SetDefaultValue("None");
  EXPECT_EQ(widget.SelectedText(), "None");
  EXPECT_FALSE(widget.HasBeenModified());
  dropdown->SetValue(1);
  EXPECT_TRUE(widget.HasBeenModified());
}

TEST_F(DropdownTest, OpenListFreezesTheScrollersAbove) {
  // The scroller has to sit on an ancestor of the dropdown, hence the page passed to Make as
  // parent; Init runs once that chain exists.
  engine::RectTransform* page = MakeRect("Page", {0, 0}, {800, 1600});
  auto* scroller = page->GetGameObject().AddComponent<ScrollBehavior>();
  DropdownBehavior& widget = Make(page);
  widget.Init();
  engine::PointerEventData pointer;
  widget.OnPointerClick(pointer);
  EXPECT_FALSE(scroller->Enabled());
  // The pointer leaving must give scrolling back, or the page would stay frozen after the list is
  // done with.
  widget.OnPointerExit(pointer);
  EXPECT_TRUE(scroller->Enabled());
}

}  // namespace
}  // namespace vesk::testing
