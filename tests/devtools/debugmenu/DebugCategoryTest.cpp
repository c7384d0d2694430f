/*
 * Checks a debug menu header that shows or hides a group of editors together with a separator
 * line. The fixture puts headers, separators and editors as siblings into one list under a panel
 * that carries the menu. Whether a header uses its separator depends on what follows it in that
 * list, so a test arranges the siblings first and only then enables the header with Open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/debugmenu/DebugCategory.h"
#include "devtools/debugmenu/DebugMenu.h"
#include "engine/ui/TextLabel.h"
#include "tests/devtools/debugmenu/DebugMenuFixture.h"

namespace vesk::testing {
namespace {

class DebugCategoryTest : public DebugMenuFixture {
 protected:
  DebugCategoryTest() {
    panel = MakeRect("Debug", {0, 0}, {800, 1200});
    panel->GetGameObject().AddComponent<DebugMenu>();
    list = MakeRect("List", {0, 0}, {800, 1200}, panel);
  }
  // A header under the list with its title and separator, inactive until
  // `Open` so the siblings after it exist when it is enabled.
  DebugCategory& Header(const std::string& name) {
    engine::RectTransform* rect = MakeRect(name, {0, 0}, {800, 60}, list);
    rect->GetGameObject().SetActive(false);
    auto* header = rect->GetGameObject().AddComponent<DebugCategory>();
    engine::RectTransform* title = MakeRect("Title", {0, 0}, {800, 60}, rect);
    header->title = title->GetGameObject().AddComponent<engine::TextLabel>();
    engine::RectTransform* separator = MakeRect("Separator", {0, 0}, {800, 4}, list);
    separator->GetGameObject().SetActive(false);
    header->separator = &separator->GetGameObject();
    return *header;
  }
  engine::GameObject& Editor(const std::string& name) { return MakeRect(name, {0, 0}, {800, 80}, list)->GetGameObject(); }
  static void Open(DebugCategory& header) { header.GetGameObject().SetActive(true); }

  engine::RectTransform* panel = nullptr;
  engine::RectTransform* list = nullptr;
};

TEST_F(DebugCategoryTest, SetupTitlesAndHidesTheGroupAndToggleShowsItWithItsSeparator) {
  DebugCategory& header = Header("Movement");
  engine::GameObject& speed = Editor("Speed");
  engine::GameObject& jump = Editor("Jump");
  header.AddSubmitBehavior(&speed);
  header.AddSubmitBehavior(&jump);
  // The repeated editor and the null are both ignored, so four calls leave two entries.
  header.AddSubmitBehavior(&speed);
  header.AddSubmitBehavior(nullptr);
  EXPECT_EQ(header.SubmitBehaviors().size(), 2u);
  header.GetTransform().SetAsFirstSibling();
  Open(header);

  header.Setup("Movement", true);
  EXPECT_EQ(header.title->GetText(), "Movement");
  EXPECT_FALSE(speed.ActiveSelf());
  EXPECT_FALSE(jump.ActiveSelf());
  EXPECT_FALSE(header.separator->ActiveSelf());
  // Sibling indices start at 0, so the last child has an index one below the child count.
  EXPECT_EQ(header.separator->GetTransform().GetSiblingIndex() + 1, static_cast<int>(list->GetTransform().ChildCount()))
      << "the separator moves to the end of the list";

  header.ToggleVisibility();
  EXPECT_FALSE(header.IsHidden());
  EXPECT_TRUE(speed.ActiveSelf());
  EXPECT_TRUE(jump.ActiveSelf());
  EXPECT_TRUE(header.separator->ActiveSelf());

  // The header still has its entry for this editor; the next toggle has to cope with an object
  // that no longer exists.
  engine::Object::DestroyImmediate(&jump);
  header.ToggleVisibility();  // a removed editor is skipped
  EXPECT_FALSE(speed.ActiveSelf());
}

TEST_F(DebugCategoryTest, HeaderFollowedByAnotherHeaderDrawsNoSeparator) {
  DebugCategory& empty = Header("Empty");
  DebugCategory& full = Header("Full");
  // Only Full gets an editor. It is created last, so it first stands behind both separators.
  full.AddSubmitBehavior(&Editor("Value"));
  // List order: Empty, its separator, Full, its separator, Value; the
  // separators move to the end before the headers are enabled.
  empty.separator->GetTransform().SetAsLastSibling();
  full.separator->GetTransform().SetAsLastSibling();
  // The order is now Empty, Full, Value and then the two separators. Empty is followed directly by
  // another header, while Full is followed by an editor, and that difference decides the two
  // results below.
  Open(empty);
  Open(full);
  EXPECT_FALSE(empty.IsSeparatorEnabled());
  EXPECT_TRUE(full.IsSeparatorEnabled());
  // The argument says whether the group is hidden, so false shows it. Empty's separator stays off
  // even then.
  empty.SetVisibility(false);
  full.SetVisibility(false);
  EXPECT_FALSE(empty.separator->ActiveSelf());
  EXPECT_TRUE(full.separator->ActiveSelf());
}

}  // namespace
}  // namespace vesk::testing
