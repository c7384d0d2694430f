// What a player sees of the main menu in a window: the shipped game booted
// to its Main screen, its title and Play button drawn where their
// rectangles lie.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

#include "GameWindowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace vesk::testing {
namespace {

using testsupport::Near;
using testsupport::Pixel;
using testsupport::Png;

// A rectangle's pixel bounds, y up, from its world corners.
struct Box {
  int left, bottom, right, top;
};

// Corners 0 and 2 are taken as the bottom-left and top-right, cut to whole pixels. A missing
// object fails the test but yields an empty box: a function that returns a value can't use
// ASSERT_NE to stop.
Box BoxOf(const char* name) {
  engine::GameObject* object = engine::GameObject::Find(name);
  EXPECT_NE(object, nullptr) << name;
  if (object == nullptr) return {0, 0, 0, 0};
  const std::array<engine::Vector3, 4> c = object->GetComponent<engine::RectTransform>()->WorldCorners();
  return {static_cast<int>(c[0].x), static_cast<int>(c[0].y), static_cast<int>(c[2].x), static_cast<int>(c[2].y)};
}

// The tolerance holds for each channel on its own, not for their sum.
bool Close(const Pixel& p, const engine::Color& c, int tolerance) {
  return std::abs(p.r - testsupport::Byte(c.r)) <= tolerance && std::abs(p.g - testsupport::Byte(c.g)) <= tolerance &&
         std::abs(p.b - testsupport::Byte(c.b)) <= tolerance;
}

int CountNear(const Png& png, const Box& box, const engine::Color& color, int tolerance) {
  int count = 0;
  // The box is clipped to the image, and its right and top edges are exclusive: left -3 and right
  // 5 visit x 0 to 4. An empty box counts 0.
  for (int y = std::max(box.bottom, 0); y < std::min(box.top, png.height); ++y) {
    for (int x = std::max(box.left, 0); x < std::min(box.right, png.width); ++x)
      count += Close(png.At(x, y), color, tolerance);
  }
  return count;
}

class MenuScreenshot : public GameWindowFixture {};

TEST_F(MenuScreenshot, MainScreenShowsTheTitleAndThePlayButtonWhereTheyLie) {
  engine::GameObject* mainScreen = nullptr;
  // The object is looked up again on each frame because it may not exist at first, and tested for
  // null before its alpha is read. Full alpha matters: a half-faded screen would blend the colours
  // compared below.
  ASSERT_TRUE(StepUntil([&] {
    mainScreen = engine::GameObject::Find("Main");
    return ScreenShown(MenuState::Main) && !ScreenShown(MenuState::Loading) && mainScreen != nullptr &&
           mainScreen->GetComponent<engine::CanvasGroup>()->Alpha() >= 1.0f &&
           engine::GameObject::Find("Splash") == nullptr;
  }));
  Png png;
  ASSERT_NO_FATAL_FAILURE(Screenshot(png));

  // Every fourth pixel both ways gives 68 x 120 = 8160 samples of the 270 x 480 frame. Each colour
  // is packed into one integer, so the set counts distinct colours.
  std::set<int> colours;
  for (int y = 0; y < png.height; y += 4) {
    for (int x = 0; x < png.width; x += 4) {
      const Pixel p = png.At(x, y);
      colours.insert((p.r << 16) | (p.g << 8) | p.b);
    }
  }
  EXPECT_GT(colours.size(), 8u) << "the frame is blank";

  // The button's colour fills its rectangle beside the caption, and stops at its edges.
  const Box play = BoxOf("Play");
  // A missing button has an empty box, so 0 > 20 fails here and ends the test before the null
  // result of Find is used below.
  ASSERT_GT(play.right - play.left, 20);
  ASSERT_GT(play.top - play.bottom, 10);
  const engine::Color button = engine::GameObject::Find("Play")->GetComponent<engine::Image>()->color;
  const int midY = (play.bottom + play.top) / 2;
  const int width = play.right - play.left;
  // With left 35 and right 235 these are x 38, 55, 215 and 231. Since 234 is the last column
  // inside, the outer two both lie three pixels in from their edge.
  for (const int x : {play.left + 3, play.left + width / 10, play.right - width / 10, play.right - 4}) {
    EXPECT_TRUE(Near(png.At(x, midY), button)) << "inside the Play button at x " << x;
  }
  EXPECT_TRUE(Near(png.At((play.left + play.right) / 2, play.bottom + 3), button));
  EXPECT_FALSE(Near(png.At(play.left - 4, midY), button)) << "left of the Play button";
  EXPECT_FALSE(Near(png.At((play.left + play.right) / 2, play.top + 4), button)) << "above the Play button";
  // Half the area is enough, as the caption covers part of the button.
  EXPECT_GT(CountNear(png, play, button, 12), width * (play.top - play.bottom) / 2);

  // The caption and the title are drawn: pixels of their text colour inside their rectangles.
  const engine::Color caption = engine::GameObject::Find("Play Caption")->GetComponent<engine::TextLabel>()->color;
  EXPECT_GT(CountNear(png, play, caption, 20), 20) << "the PLAY caption";
  const Box title = BoxOf("Title");
  const engine::Color titleColour = engine::GameObject::Find("Title")->GetComponent<engine::TextLabel>()->color;
  const int titlePixels = CountNear(png, title, titleColour, 20);
  EXPECT_GT(titlePixels, 60) << "the title's text";
  // For a 200 x 40 rectangle the count must lie between 61 and 3999.
  EXPECT_LT(titlePixels, (title.right - title.left) * (title.top - title.bottom) / 2) << "text, not a filled box";
}

}  // namespace
}  // namespace vesk::testing
