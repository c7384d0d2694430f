/*
 * Checks the row of level squares that OverallProgression spawns for the zone around the current
 * level, together with its fill bar. The tests write the level number and zone size before showing
 * the row, then step a frame, because the marking happens at the frame's end. Each square is then
 * passed, current or coming, which decides its parts, scale and animations. Showing the row again
 * keeps its squares and animates the passing only for levels passed since the last showing.
 */
#include "game/OverallProgression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tween/EngineTweens.h"
#include "engine/ui/GreyscaleEffect.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "feedback/sequence/TweenSequence.h"
#include "tests/game/progress/ProgressFixture.h"

namespace vesk::testing {
namespace {

// Delay of a tick's sequence that no showing has touched.
constexpr float kUntouched = -1.0f;

class OverallProgressionTest : public ProgressFixture {
 protected:
  // A square template under an inactive holder: background, tick (with a
  // sequence), gift, label and greyscale effect, as the shipped template.
  engine::GameObject* MakeSquareTemplate() {
    engine::GameObject* holder = engine::GameObject::Create("Templates");
    // Only the holder is switched off. The square keeps its own active flag, so the template
    // itself stays out of view without being marked inactive.
    holder->SetActive(false);
    engine::RectTransform* square = MakeRect("Square", {100, 100}, &holder->GetTransform());
    square->GetGameObject().AddComponent<engine::GreyscaleEffect>();
    for (const char* name : {LevelSquare::kEnabledBackgroundName, LevelSquare::kTickName, LevelSquare::kGiftName}) {
      engine::RectTransform* part = MakeRect(name, {100, 100}, &square->GetTransform());
      // The parts start hidden, so a visible tick or gift in a test was switched on by the row.
      part->GetGameObject().SetActive(false);
    }
    auto* sequence = square->GetTransform().Find(LevelSquare::kTickName)->GetGameObject().AddComponent<TweenSequence>();
    sequence->autoPlay = false;
    // The marker stays unless the row sets a delay for this tick, so the tests can tell which
    // ticks a showing has started.
    sequence->delay = kUntouched;
    MakeRect("Label", {100, 100}, &square->GetTransform())->GetGameObject().AddComponent<engine::TextLabel>();
    return &square->GetGameObject();
  }

  OverallProgression& MakeRow(bool withLayout = true) {
    engine::RectTransform* row = MakeRect("Row", {100, 100});
    // The row stays inactive until the template and the fill bar are assigned, since enabling it
    // spawns the squares.
    row->GetGameObject().SetActive(false);
    if (withLayout) {
      auto* layout = row->GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
      layout->childControlWidth = false;
      layout->childForceExpandWidth = false;
    }
    // The bar starts 50 wide, so a width of 0 after the first frame must come from the display.
    // Each call replaces the fill member, which then belongs to the newest row.
    fill = MakeRect("Fill", {50, 20});
    auto* display = row->GetGameObject().AddComponent<OverallProgression>();
    display->levelSquarePrefab = MakeSquareTemplate();
    display->fillRect = fill;
    row->GetGameObject().SetActive(true);
    return *display;
  }

  // Shows the row again (disable, enable) and runs its frame.
  void Reshow(OverallProgression& row) {
    row.GetGameObject().SetActive(false);
    row.GetGameObject().SetActive(true);
    Step();
  }

  static std::vector<std::string> Texts(const OverallProgression& row) {
    std::vector<std::string> texts;
    for (const LevelSquare& square : row._levels) texts.push_back(square.text->GetText());
    return texts;
  }
  static bool Active(const engine::Handle<engine::GameObject>& part) { return part->ActiveSelf(); }
  static bool Tweening(const void* target) { return engine::EngineTweens::Current().IsTweeningTarget(target); }
  static float SequenceDelay(const LevelSquare& square) {
    return square.tick->GetComponent<TweenSequence>()->delay;
  }

  engine::RectTransform* fill = nullptr;
};

TEST_F(OverallProgressionTest, MarksTheZoneAroundTheCurrentLevel) {
  // With zones of five, level 8 has (8 - 1) / 5 = 1 full zone before it, so the row starts at 6
  // and 8 sits at index 2.
  levelNumber->value(8);
  OverallProgression& row = MakeRow();
  Step();  // start, then the marking at the frame's end
  ASSERT_EQ(row._levels.size(), 5u);
  EXPECT_EQ(Texts(row), (std::vector<std::string>{"6", "7", "8", "9", "10"}));

  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const LevelSquare& square = row._levels[i];
    const bool passed = i < 2;
    EXPECT_EQ(Active(square.enabledBackground), passed);
    EXPECT_EQ(Active(square.tick), passed);
    EXPECT_EQ(square.text->Enabled(), !passed);
    EXPECT_EQ(square.grayscale->Enabled(), i > 2);
    // Passed squares and the current one punch; coming ones stay still.
    EXPECT_EQ(Tweening(&square.sceneObject->GetTransform()), i <= 2);
    // The ticks follow one another: square 0 waits 0.2 s and square 1 waits 0.4 s, while the
    // others keep the marker.
    EXPECT_EQ(SequenceDelay(square), passed ? 0.2f + 0.2f * static_cast<float>(i) : kUntouched);
  }
  EXPECT_FLOAT_EQ(row._levels[2].sceneObject->GetTransform().LocalScale().x, 1.2f);
  EXPECT_FLOAT_EQ(row._levels[3].sceneObject->GetTransform().LocalScale().x, 1.0f);
  // The gift sits on the zone's last square only.
  EXPECT_TRUE(Active(row._levels[4].gift));
  EXPECT_FALSE(Active(row._levels[3].gift));

  // The fill bar grows from 0 to square 8's position in 0.4 s after 0.2 s.
  const float target = row._levels[2].rectTransform->AnchoredPosition().x;
  // With a target of 0 the width checks below would pass without any growth.
  ASSERT_NE(target, 0.0f);
  EXPECT_EQ(fill->SizeDelta().x, 0.0f);
  Step(4);
  EXPECT_NEAR(fill->SizeDelta().x, 0.0f, 1e-3f);
  // Four more frames are 0.2 s, half of the growth. One frame is an eighth of the 0.4 s, so the
  // margin of 15 percent admits an offset of one frame.
  Step(4);
  EXPECT_NEAR(fill->SizeDelta().x, target * 0.5f, std::abs(target) * 0.15f);
  Step(4);
  EXPECT_FLOAT_EQ(fill->SizeDelta().x, target);
  EXPECT_FLOAT_EQ(fill->SizeDelta().y, 20.0f);
}

TEST_F(OverallProgressionTest, ShowingAgainAnimatesOnlyTheNewlyPassedLevel) {
  levelNumber->value(8);
  OverallProgression& row = MakeRow();
  // Forty frames are 2 s.
  Step(40);  // every animation of the first showing is over
  // Putting the marker back lets the checks below see only the delays written by the second
  // showing.
  for (const LevelSquare& square : row._levels) square.tick->GetComponent<TweenSequence>()->delay = kUntouched;

  levelNumber->value(9);
  Reshow(row);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const LevelSquare& square = row._levels[i];
    // Going from level 8 to 9 passes index 2 alone. Squares 0 and 1 were already passed, so they
    // keep their ticks without a new tick animation, though they still punch.
    const bool newlyPassed = i == 2;
    EXPECT_EQ(Tweening(&square.enabledBackground->GetTransform()), newlyPassed);
    // The delay still counts from the row's start, 0.2 + 0.2 * 2 = 0.6, even though no other tick
    // plays.
    EXPECT_EQ(SequenceDelay(square), newlyPassed ? 0.6f : kUntouched);
    EXPECT_EQ(Tweening(&square.sceneObject->GetTransform()), i <= 3);
    EXPECT_EQ(Active(square.tick), i < 3);
  }
  EXPECT_FLOAT_EQ(row._levels[2].sceneObject->GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(row._levels[3].sceneObject->GetTransform().LocalScale().x, 1.2f);
}

TEST_F(OverallProgressionTest, QuickReshowLeavesTheFormerCurrentSquareAtNormalSize) {
  levelNumber->value(8);
  OverallProgression& row = MakeRow();
  // Fifteen frames are 0.75 s. Hiding the row in mid-punch must not leave the square at an
  // in-between scale or let the old punch bring it back to 1.2.
  Step(15);  // square 8's punch (from 1.2) is running
  ASSERT_TRUE(Tweening(&row._levels[2].sceneObject->GetTransform()));
  levelNumber->value(9);
  Reshow(row);
  Step(40);
  EXPECT_FLOAT_EQ(row._levels[2].sceneObject->GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(row._levels[3].sceneObject->GetTransform().LocalScale().x, 1.2f);
}

TEST_F(OverallProgressionTest, ZoneBoundaries) {
  struct Case {
    int level;
    std::vector<std::string> texts;
    int passed;  // squares ticked
  };
  // Level 5 is the last of its zone, so four squares are passed, while level 6 opens the next zone
  // with none passed.
  const std::vector<Case> cases = {
      {5, {"1", "2", "3", "4", "5"}, 4},
      {6, {"6", "7", "8", "9", "10"}, 0},
      {1, {"1", "2", "3", "4", "5"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    levelNumber->value(c.level);
    // Nothing removes the rows of earlier cases, so each check reads the row made here.
    OverallProgression& row = MakeRow();
    Step();
    EXPECT_EQ(Texts(row), c.texts);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Active(row._levels[i].tick), i < c.passed);
    // The zero-based place in the zone: level 5 gives 4, and levels 6 and 1 both give 0.
    const int current = (c.level - 1) % 5;
    EXPECT_FLOAT_EQ(row._levels[current].sceneObject->GetTransform().LocalScale().x, 1.2f);
  }
}

// Level numbers at the ends of the 32-bit range (a damaged or edited store)
// mark the row without overflowing: the largest one saturates the row so
// its last square is that level, the smallest marks no square as current.
TEST_F(OverallProgressionTest, ExtremeLevelNumbersSaturateTheRow) {
  // 2,147,483,646 % 5 is 1, so an ordinary zone would run from 2,147,483,646 to 2,147,483,650,
  // past the 32-bit limit. The row is moved back to end on the limit instead.
  levelNumber->value(INT32_MAX);
  OverallProgression& row = MakeRow();
  Step();
  EXPECT_EQ(Texts(row), (std::vector<std::string>{"2,147,483,643", "2,147,483,644", "2,147,483,645", "2,147,483,646",
                                                  "2,147,483,647"}));
  EXPECT_FLOAT_EQ(row._levels.back().sceneObject->GetTransform().LocalScale().x, 1.2f);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Active(row._levels[i].tick));

  for (const int number : {INT32_MIN, INT32_MIN + 1, 0}) {
    SCOPED_TRACE(number);
    // MarkLevels runs on the row already marked above, so it also has to take away the old ticks
    // and the enlarged scale. Subtracting 1 from INT32_MIN would overflow.
    row.MarkLevels(number, false);
    for (const LevelSquare& square : row._levels) {
      EXPECT_FLOAT_EQ(square.sceneObject->GetTransform().LocalScale().x, 1.0f);
      EXPECT_FALSE(Active(square.tick));
    }
  }
}

TEST_F(OverallProgressionTest, RowWidthFollowsTheZoneSize) {
  // The widths follow 150 * size - 100, held between 200 and 950: size 4 gives 500, size 1 would
  // give 50 and is raised to 200, and size 9 would give 1250 and is cut to 950.
  const std::vector<std::pair<int, float>> cases = {{1, 200}, {2, 200}, {4, 500}, {5, 650}, {7, 950}, {9, 950}};
  for (const auto& [size, width] : cases) {
    SCOPED_TRACE(size);
    zoneSize->value(size);
    OverallProgression& row = MakeRow();
    // No frame has run yet, so the squares and the width must be ready as soon as the row is
    // enabled.
    EXPECT_EQ(row.GetTransform().ChildCount(), static_cast<std::size_t>(size));
    EXPECT_FLOAT_EQ(row._rectTransform->SizeDelta().x, width);
  }
}

TEST_F(OverallProgressionTest, RespawnedRowReadsOnlyItsNewSquares) {
  levelNumber->value(2);
  OverallProgression& row = MakeRow();
  Step();
  zoneSize->value(3);
  // Both calls run within one frame. The five old squares must have left the row before the new
  // ones are read, or the list would hold eight.
  row.SpawnLevels();
  row.GetLevelSquares();
  EXPECT_EQ(row._levels.size(), 3u);
  EXPECT_EQ(row.GetTransform().ChildCount(), 3u);
  Step();
  EXPECT_EQ(row.GetTransform().ChildCount(), 3u);
}

TEST_F(OverallProgressionTest, LevelOutsideTheRowEnlargesNothing) {
  levelNumber->value(3);
  OverallProgression& row = MakeRow();
  // The bar has finished growing by now, so its width can serve as the value that must not change.
  Step(40);
  const float fillWidth = fill->SizeDelta().x;
  // The zone grew while the row kept its five squares: level 8 has none.
  zoneSize->value(10);
  // In a zone of ten, level 8 has index 7, beyond the five squares. All of them count as passed,
  // none is current, and the bar has no square to grow to.
  levelNumber->value(8);
  Reshow(row);
  Step(40);
  EXPECT_EQ(Texts(row), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  for (const LevelSquare& square : row._levels) {
    EXPECT_FLOAT_EQ(square.sceneObject->GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(Active(square.tick));
  }
  EXPECT_EQ(fill->SizeDelta().x, fillWidth);
}

// The row needs its layout group to place squares, so without one it logs a warning and leaves the
// list empty instead of failing.
TEST_F(OverallProgressionTest, WithoutLayoutWarnsAndSpawnsNothing) {
  OverallProgression& row = MakeRow(false);
  Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, OverallProgression::kNoLayoutText));
  EXPECT_EQ(row.GetTransform().ChildCount(), 0u);
  EXPECT_TRUE(row._levels.empty());
}

}  // namespace
}  // namespace vesk::testing
