/*
 * Forwards screen size and density to the current context's InputState, where a set value takes
 * effect at once instead of waiting for an Input phase.
 */
#include "engine/input/Screen.h"

#include "engine/input/Input.h"
#include "engine/input/InputState.h"

namespace engine {

int Screen::Width() { return Input::State().ScreenWidth(); }
int Screen::Height() { return Input::State().ScreenHeight(); }
float Screen::Dpi() { return Input::State().ScreenDpi(); }
void Screen::SetResolution(int width, int height) { Input::State().SetScreenSize(width, height); }
void Screen::SetDpi(float dpi) { Input::State().SetScreenDpi(dpi); }

}  // namespace engine
