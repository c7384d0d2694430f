/*
 * Checks the text tween, which replaces a label's text character by character. Reveal always uses
 * a linear 1 s tween, so the time passed equals the share of the end text shown. The tests cover
 * the leftover start text, rich text tags, scrambled filler and multi-byte characters.
 */
#include "engine/tween/TextTween.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

class TextTweenTest : public ::testing::Test {
 protected:
  Tween Reveal(std::string end, bool richText, ScrambleKind scramble = ScrambleKind::None,
               std::string chars = {}) {
    return tweens
        .Text(TweenTarget(&label), [this] { return label; }, [this](const std::string& s) { label = s; },
              std::move(end), 1.0f, richText, scramble, std::move(chars))
        .SetEase(EaseKind::Linear);
  }
  void Step(float dt) { tweens.Update(UpdateKind::Normal, dt, dt); }

  TweenManager tweens;
  std::string label;
};

TEST_F(TextTweenTest, RevealsTheEndTextOverTheStartText) {
  label = "abcdefgh";
  Reveal("WXYZ", false);
  // Half of 4 characters gives "WX". The total length is halfway between 8 and 4, so 6, and
  // positions 2 to 5 still come from the start text.
  Step(0.5f);
  EXPECT_EQ(label, "WXcdef");  // the start text's tail shrinks from 8 toward 4 characters
  Step(0.5f);
  EXPECT_EQ(label, "WXYZ");
}

TEST_F(TextTweenTest, RichTextTagsAreNotCharactersAndStayClosed) {
  Reveal("<b>Hi</b> there", true);
  Step(0.125f);  // 8 characters: 1 shown
  // The cut falls inside the bold part, so the closing tag has to be added for the label to stay
  // valid.
  EXPECT_EQ(label, "<b>H</b>");
  Step(0.625f);  // 6 shown
  EXPECT_EQ(label, "<b>Hi</b> the");
}

TEST_F(TextTweenTest, ScrambleFillsTheHiddenPartFromItsSet) {
  struct Case {
    ScrambleKind kind;
    std::string chars;
    int (*belongs)(int);
  };
  for (const Case& c : {Case{ScrambleKind::Numerals, "", [](int ch) { return std::isdigit(ch); }},
                        Case{ScrambleKind::Uppercase, "", [](int ch) { return std::isupper(ch); }},
                        Case{ScrambleKind::Custom, "#", [](int ch) { return static_cast<int>(ch == '#'); }}}) {
    label.clear();
    Reveal("hello", false, c.kind, c.chars);
    // 0.4 of 5 characters shows 2 and leaves 3 to be scrambled.
    Step(0.4f);
    ASSERT_EQ(label.size(), 5u);
    EXPECT_EQ(label.substr(0, 2), "he");
    // The cast matters because the cctype functions are undefined for negative char values.
    for (char ch : label.substr(2)) EXPECT_TRUE(c.belongs(static_cast<unsigned char>(ch))) << label;
    Step(0.6f);
    EXPECT_EQ(label, "hello");
  }
}

TEST_F(TextTweenTest, CountsUtf8CodePointsAsCharacters) {
  Reveal("\xC3\xA9t\xC3\xA9", false);  // "été"
  // 0.34 * 3 characters is just over 1. Counting the 5 bytes instead would cut the first two-byte
  // character apart.
  Step(0.34f);
  EXPECT_EQ(label, "\xC3\xA9");
}

}  // namespace
}  // namespace engine
