// The shipped game played with the mouse in a window: real SDL mouse events
// go through the presenter's event pump and the UI's event system, from the
// Play button through the dives of a level to the end screen's Continue.

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "GameWindowFixture.h"
#include "content/ScriptedPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/DivingPlatform.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskSceneReference.h"

namespace vesk::testing {
namespace {

// Pushes the left mouse button's events at window coordinates (y down) into
// SDL's queue, where the presenter's next PumpEvents finds them.
class MouseEvents {
 public:
  explicit MouseEvents(int windowHeight) : _height(windowHeight) {}

  // `point` in screen pixels, y up.
  void Move(const engine::Vector2& point, bool held) const {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = X(point);
    event.motion.y = Y(point);
    event.motion.state = held ? SDL_BUTTON_LMASK : 0;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  void Button(const engine::Vector2& point, bool down) const {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = X(point);
    event.button.y = Y(point);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

 private:
  static int X(const engine::Vector2& point) { return static_cast<int>(point.x); }
  int Y(const engine::Vector2& point) const { return _height - 1 - static_cast<int>(point.y); }
  int _height;
};

// The scripted player's finger as the window's mouse.
class MouseSink final : public content::ScriptedPlayer::TouchSink {
 public:
  explicit MouseSink(int windowHeight) : _mouse(windowHeight) {}
  void Press(const engine::Vector2& point) override {
    _mouse.Move(point, false);
    _mouse.Button(point, true);
  }
  void Move(const engine::Vector2& point) override { _mouse.Move(point, true); }
  void Release(const engine::Vector2& point) override { _mouse.Button(point, false); }

 private:
  MouseEvents _mouse;
};

class MousePlay : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    data->onLevelLoaded->BindListener(VeskEvent::Callback([this] { ++levelsLoaded; }));
    data->onLevelComplete->BindListener(VeskEvent::Callback([this] { ++completes; }));
    data->onLevelFail->BindListener(VeskEvent::Callback([this] { ++fails; }));
  }

  // The centre of a button's rectangle on screen, y up.
  static engine::Vector2 CentreOf(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (object == nullptr) return {-1.0f, -1.0f};
    const std::array<engine::Vector3, 4> c = object->GetComponent<engine::RectTransform>()->WorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  }
  // The screen shows and takes presses (its raycaster comes on once its
  // animation has ended).
  static bool Takes(MenuState state, const char* screen) {
    engine::GameObject* object = engine::GameObject::Find(screen);
    return ScreenShown(state) && !ScreenShown(MenuState::Loading) && object != nullptr &&
           object->GetComponent<engine::GraphicRaycaster>()->Enabled();
  }
  // A press and a release a frame apart, as a click.
  void Click(const engine::Vector2& point) {
    mouse.Move(point, false);
    mouse.Button(point, true);
    Step();
    mouse.Button(point, false);
    Step();
  }
  std::string CurrentLevel() const { return shipped.CurrentLevel(); }

  MouseEvents mouse{kHeight};
  int levelsLoaded = 0;
  int completes = 0;
  int fails = 0;
};

TEST_F(MousePlay, ClicksPlayDivesToTheResultAndClicksOnFromTheEndScreen) {
  ASSERT_TRUE(StepUntil([&] { return Takes(MenuState::Main, "Main") && levelsLoaded == 1; }));
  EXPECT_EQ(CurrentLevel(), "Level 1");

  // A click beside the button does nothing; a click on it starts the match.
  const engine::Vector2 play = CentreOf("Play");
  Click({4.0f, play.y});
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(data->menuState->value(), MenuState::Main) << "a click off the button";
  Click(play);
  EXPECT_EQ(data->menuState->value(), MenuState::Matchmaking);
  ASSERT_TRUE(StepUntil([&] { return ScreenShown(MenuState::Game); }));

  // The dives: the scripted player's presses as mouse events.
  content::ScriptedPlayer player(std::make_unique<MouseSink>(kHeight));
  ASSERT_TRUE(StepUntil(
      [&] {
        player.Play();
        return completes + fails > 0;
      },
      300.0));
  // The Game screen's score row followed every point.
  int best = 0;
  for (DivingPlatform* platform : engine::FindObjectsOfType<DivingPlatform>()) {
    best = std::max(best, platform->score);
    const char* row = platform->playerIndex == 0 ? "Player Score" : "Rival Score";
    const std::string expected = platform->playerIndex == 0
                                     ? "YOU  " + std::to_string(platform->score)
                                     : std::to_string(platform->score) + "  " + platform->username;
    EXPECT_EQ(engine::GameObject::Find(row)->GetComponent<engine::TextLabel>()->GetText(), expected);
  }
  EXPECT_EQ(best, data->firstTo->value());
  EXPECT_EQ(completes + fails, 1);
  // Either result: the end screen's button, clicked, goes back to the main
  // menu with the next level, or the same one again after a loss.
  const bool won = completes == 1;
  EXPECT_EQ(data->levelNumber->value(), won ? 2 : 1);
  const MenuState endScreen = won ? MenuState::EndComplete : MenuState::EndFail;
  ASSERT_TRUE(StepUntil([&] { return Takes(endScreen, won ? "EndComplete" : "EndFail"); }));
  Click(CentreOf(won ? "Continue" : "Retry"));
  ASSERT_TRUE(StepUntil([&] { return levelsLoaded == 2; }));
  EXPECT_EQ(CurrentLevel(), won ? "Level 2" : "Level 1");
  ASSERT_TRUE(StepUntil([&] { return ScreenShown(MenuState::Main); }));
  EXPECT_FALSE(ScreenShown(endScreen));
}

}  // namespace
}  // namespace vesk::testing
