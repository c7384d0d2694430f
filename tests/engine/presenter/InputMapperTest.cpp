/*
 * Feeds hand-built SDL events through the mapper and checks the engine events that come out. The
 * small builders fill in an SDL_Event, and Translate runs it against a fixed 400 by 300 window and
 * returns the collected output, where an empty vector means the event was dropped. The tests take
 * mouse, touch and keyboard input in turn.
 */
#include "engine/presenter/InputMapper.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_touch.h>

namespace engine {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

std::vector<InputEvent> Translate(const SDL_Event& event) {
  std::vector<InputEvent> out;
  InputMapper::Translate(event, kWidth, kHeight, out);
  return out;
}

// SDL_Event is a union, so it is zeroed before the type and the matching member are filled in. A
// which of 0 stands for an ordinary mouse; the echo test passes SDL_TOUCH_MOUSEID instead.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window, measured from the top left, so x and y
// here run from 0 to 1 and are not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

TEST(InputMapperTest, MouseReachesTheEngineWithTheOriginBottomLeft) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 10;
  move.motion.y = 20;
  struct Case {
    const char* what;
    SDL_Event event;
    InputEventKind kind;
    int id;
    Vector2 position;
  };
  // The y axis flips against the height of 300: 20 from the top becomes 280, and the last row,
  // 299, becomes 1. Button ids are 0 for left, 1 for right and 2 for middle, which is not SDL's
  // own order.
  const Case cases[] = {
      {"move", move, InputEventKind::MouseMove, 0, {10, 280}},
      {"left down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), InputEventKind::MouseButtonDown, 0, {0, 300}},
      {"left up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 399, 299), InputEventKind::MouseButtonUp, 0, {399, 1}},
      {"right down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), InputEventKind::MouseButtonDown, 1, {5, 295}},
      {"middle up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 5, 5), InputEventKind::MouseButtonUp, 2, {5, 295}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto out = Translate(c.event);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, c.kind);
    EXPECT_EQ(out[0].id, c.id);
    EXPECT_FLOAT_EQ(out[0].position.x, c.position.x);
    EXPECT_FLOAT_EQ(out[0].position.y, c.position.y);
  }
}

TEST(InputMapperTest, FingersAreTouchesBesideTheMouseAndTheirMouseEchoIsDropped) {
  const auto down = Translate(Finger(SDL_FINGERDOWN, 0, 0.25f, 0.0f));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].kind, InputEventKind::TouchBegan);
  EXPECT_GE(down[0].id, InputMapper::kFirstFinger);  // never the mouse's touch 0
  // 0.25 of 400 is 100, and 0 from the top is the full 300 from the bottom.
  EXPECT_FLOAT_EQ(down[0].position.x, 100.0f);
  EXPECT_FLOAT_EQ(down[0].position.y, 300.0f);
  const auto moved = Translate(Finger(SDL_FINGERMOTION, 0, 0.5f, 0.5f));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].kind, InputEventKind::TouchMoved);
  EXPECT_EQ(moved[0].id, down[0].id);
  const auto up = Translate(Finger(SDL_FINGERUP, 1, 0.5f, 1.0f));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, InputEventKind::TouchEnded);
  EXPECT_NE(up[0].id, down[0].id);
  EXPECT_FLOAT_EQ(up[0].position.y, 0.0f);

  // SDL can repeat a touch as mouse events marked SDL_TOUCH_MOUSEID; passing them on would report
  // one finger twice.
  EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID)).empty());
  SDL_Event echo{};
  echo.type = SDL_MOUSEMOTION;
  echo.motion.which = SDL_TOUCH_MOUSEID;
  EXPECT_TRUE(Translate(echo).empty());
  EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5)).empty());
}

TEST(InputMapperTest, KeysMapToTheEnginesCodes) {
  // Caps Lock stands for the keys without an engine code: it maps to None, and the last check
  // expects no event for it.
  const std::pair<SDL_Keycode, KeyCode> cases[] = {
      {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},         {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},      {SDLK_F1, KeyCode::F1},       {SDLK_F12, KeyCode::F12},
      {SDLK_SPACE, KeyCode::Space},   {SDLK_RETURN, KeyCode::Return}, {SDLK_ESCAPE, KeyCode::Escape},
      {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_UP, KeyCode::UpArrow},
      {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_CAPSLOCK, KeyCode::None},
  };
  for (const auto& [sdl, engineKey] : cases) {
    SCOPED_TRACE(SDL_GetKeyName(sdl));
    EXPECT_EQ(InputMapper::MapKey(sdl), engineKey);
  }
  const auto down = Translate(Key(SDL_KEYDOWN, SDLK_SPACE));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].kind, InputEventKind::KeyDown);
  EXPECT_EQ(down[0].key, KeyCode::Space);
  const auto up = Translate(Key(SDL_KEYUP, SDLK_SPACE));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, InputEventKind::KeyUp);
  // Auto-repeat is not a new press; unnamed keys are not reported.
  EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDLK_SPACE, 1)).empty());
  EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDLK_CAPSLOCK)).empty());
}

}  // namespace
}  // namespace engine
