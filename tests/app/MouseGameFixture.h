#pragma once
// The shipped game in a window played with its left mouse button: SDL mouse
// events pushed into SDL's queue, where the presenter's next PumpEvents
// finds them, the scripted player's finger played as that mouse, and a
// fixture that clicks the interface's buttons where they lie.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "GameWindowFixture.h"

#include "content/ScriptedPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace vesk::testing {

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

class MouseGameFixture : public GameWindowFixture {
 protected:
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
};

}  // namespace vesk::testing
