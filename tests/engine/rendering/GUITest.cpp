// The immediate-mode GUI pass and its text measuring.
#include <string>
#include <vector>

#include "engine/rendering/GUI.h"
#include "engine/rendering/GUIStyle.h"
#include "tests/engine/rendering/RenderingTestFixture.h"

namespace engine::testing {
namespace {

// The expected sizes take half the font size per code point and 1.2 times the font size per line.
// So "ab\ncdef" at size 10 gets its width from the longer line, 4 * 5 = 20, and its height from
// two lines, 2 * 12 = 24. Empty text still has the height of one line.
TEST(GUIStyleTest, CalcSizeMeasuresTheWidestLineAndEveryLineInCodePoints) {
  struct Case {
    std::string text;
    int fontSize;
    Vector2 expected;
  };
  const std::vector<Case> cases = {
      {"abcd", 10, {20.0f, 12.0f}},
      {"ab\ncdef", 10, {20.0f, 24.0f}},
      {"h\xC3\xA9\xC3\xA9", 10, {15.0f, 12.0f}},  // three code points in five bytes
      {"", 10, {0.0f, 12.0f}},
      {"ab", 0, {12.0f, 14.4f}},  // no size: the default 12
  };
  for (const Case& c : cases) {
    GUIStyle style;
    style.fontSize = c.fontSize;
    const Vector2 size = style.CalcSize({c.text});
    EXPECT_FLOAT_EQ(size.x, c.expected.x) << c.text;
    EXPECT_FLOAT_EQ(size.y, c.expected.y) << c.text;
  }
}

class GUITest : public RenderingTest {};

TEST_F(GUITest, EachFrameRunsThePassesAndKeepsOnlyThatPassesLabels) {
  GUI& gui = GUI::Current();
  int frame = 0;
  GUIStyle style;
  style.fontSize = 20;
  style.normal.textColor = Color::red;
  const GUI::HandlerId id = gui.AddPass([&] {
    ++frame;
    GUI::DrawLabel(Rect(1, 2, 3, 4), {"frame " + std::to_string(frame)}, style);
  });
  Step();
  ASSERT_EQ(gui.LastFrameLabels().size(), 1u);
  EXPECT_EQ(gui.LastFrameLabels()[0].text, "frame 1");
  EXPECT_EQ(gui.LastFrameLabels()[0].fontSize, 20);
  EXPECT_EQ(gui.LastFrameLabels()[0].color, Color::red);
  EXPECT_FLOAT_EQ(gui.LastFrameLabels()[0].rect.y, 2.0f);
  Step();
  ASSERT_EQ(gui.LastFrameLabels().size(), 1u);
  EXPECT_EQ(gui.LastFrameLabels()[0].text, "frame 2");
  gui.RemovePass(id);
  Step();
  EXPECT_TRUE(gui.LastFrameLabels().empty());
  // Still 2 after the third step: the removed handler was not called again.
  EXPECT_EQ(frame, 2);
}

TEST_F(GUITest, AHandlerMayRemoveItselfOrALaterOneDuringThePass) {
  GUI& gui = GUI::Current();
  std::vector<std::string> calls;
  // Both ids are declared ahead of the handlers, which capture them by reference and read them
  // when the pass runs, after AddPass has filled them in.
  GUI::HandlerId second = 0;
  GUI::HandlerId first = 0;
  first = gui.AddPass([&] {
    calls.push_back("first");
    gui.RemovePass(first);
    gui.RemovePass(second);
  });
  second = gui.AddPass([&] { calls.push_back("second"); });
  gui.AddPass([&] { calls.push_back("third"); });
  // In the first frame the first handler removes itself and the second before the second's turn,
  // yet the third still runs; in the next frame the third runs alone.
  Step(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
}

}  // namespace
}  // namespace engine::testing
