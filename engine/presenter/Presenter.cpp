/*
 * Owns the window, its GL context and the drawing helpers, and ties them to the engine's frame.
 * Open builds everything and registers DrawFrame as a Draw-phase handler, so drawing is driven by
 * the engine, while the program calls PumpEvents itself to feed input. Both paths share the
 * drawable size kept by UpdateScreenSize: events are translated with it and the scene target is
 * derived from it. The screenshot state is checked against the frame counter at the end of each
 * drawn frame.
 */
#include "engine/presenter/Presenter.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include <SDL2/SDL.h>

#include "engine/core/FramePhase.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/presenter/CanvasDrawer.h"
#include "engine/presenter/DrawBatch.h"
#include "engine/presenter/FontAtlas.h"
#include "engine/presenter/InputMapper.h"
#include "engine/presenter/PostProcess.h"
#include "engine/presenter/SceneDrawer.h"
#include "engine/presenter/Screenshot.h"
#include "engine/presenter/TextureCache.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/RenderPipelineSettings.h"

namespace engine {

Presenter::Presenter(Engine& engine) : _engine(engine) {}

Presenter::~Presenter() {
  // The handler captures this, so it is removed before anything it uses is destroyed.
  if (_drawHandler != 0) _engine.RemovePhaseHandler(_drawHandler);
  // GL objects go while their context is still current.
  _canvas.reset();
  // The scene drawer holds references to the batch and the texture cache, so it goes before both.
  _scene.reset();
  _textures.reset();
  _post.reset();
  _font.reset();
  _batch.reset();
  if (_context != nullptr) SDL_GL_DeleteContext(_context);
  // A window exists only after a successful Open, whose failure paths already undo their own video
  // initialisation; this quit balances the one that is left.
  if (_window != nullptr) {
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool Presenter::DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

bool Presenter::WantsWindow(const PresenterOptions& options) {
  switch (options.windowMode) {
    case WindowMode::Window: return true;
    case WindowMode::Headless: return false;
    case WindowMode::Auto: return DisplayAvailable();
  }
  return false;
}

bool Presenter::Open(const PresenterOptions& options) {
  if (_window != nullptr) {
    Log::Error("Presenter: already open");
    return true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Presenter: no video: ") + SDL_GetError());
    return false;
  }
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  _window = SDL_CreateWindow("Vesk Dive", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(options.width, 1),
                             std::max(options.height, 1), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (_window == nullptr) {
    Log::Error(std::string("Presenter: no window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  _context = SDL_GL_CreateContext(_window);
  if (_context == nullptr) {
    Log::Error(std::string("Presenter: no OpenGL 3.3 context: ") + SDL_GetError());
    SDL_DestroyWindow(_window);
    _window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // Frame pacing is the program's (its target frame rate), not the display's.
  SDL_GL_SetSwapInterval(0);
  _options = options;
  _batch = std::make_unique<DrawBatch>();
  _post = std::make_unique<PostProcess>();
  _font = std::make_unique<FontAtlas>();
  if (!_font->Load(options.fontPath)) Log::Warning("Presenter: the font cannot be read; text is not drawn");
  _textures = std::make_unique<TextureCache>();
  // The drawers keep references to the batch and the texture cache, so those are made first. All
  // of them come after the context, which their GL objects need.
  _scene = std::make_unique<SceneDrawer>(*_batch, *_textures);
  _canvas = std::make_unique<CanvasDrawer>(*_batch, *_font, *_textures);
  _engine.State<InputState>().SetMouseAsTouch(true);
  UpdateScreenSize();
  // Made now so its Draw handler (particles, moving the draws) runs before ours.
  _engine.State<Graphics>();
  _drawHandler = _engine.AddPhaseHandler(FramePhase::Draw, [this] { DrawFrame(); });
  return true;
}

void Presenter::SetPhysicsDebug(bool on) {
  if (_scene) _scene->drawPhysicsDebug = on;
}

void Presenter::UpdateScreenSize() {
  int width = 0;
  int height = 0;
  // On a high-DPI display the drawable can be larger than the window's nominal size, and GL works
  // in drawable pixels. Clamping to 1 keeps the division by the width in DrawFrame valid.
  SDL_GL_GetDrawableSize(_window, &width, &height);
  _width = std::max(width, 1);
  _height = std::max(height, 1);
  _engine.State<Graphics>().SetScreenSize(_width, _height);
}

bool Presenter::PumpEvents() {
  if (_window == nullptr) return false;
  bool open = true;
  std::vector<InputEvent>& events = _events;
  InputState& input = _engine.State<InputState>();
  SDL_Event event;
  // The queue is drained even after a quit event, so input that arrived with it still reaches the
  // input state. A resize is applied before Translate, which then gets the new size.
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
    events.clear();
    InputMapper::Translate(event, _width, _height, events);
    for (const InputEvent& e : events) input.Queue(e);
  }
  return open;
}

void Presenter::RequestScreenshot(std::string path) {
  _options.screenshotPath = std::move(path);
  // DrawFrame counts a frame before comparing, so after 10 frames the target is 11 and the very
  // next frame meets it.
  _options.frames = _framesDrawn + 1;
  _screenshotDone = false;
  _screenshotFailed = false;
}

void Presenter::DrawFrame() {
  if (_window == nullptr || !_batch->Valid()) return;
  const RenderPipelineSettings* pipeline = _engine.State<Graphics>().CurrentPipeline();
  const float renderScale = pipeline != nullptr ? pipeline->RenderScale() : 1.0f;
  const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(_width) * renderScale)));
  const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(_height) * renderScale)));
  _post->Begin(sceneWidth, sceneHeight);
  // The ratio comes from the rounded width, not from the render scale: 541 pixels at 0.5 round to
  // 271, and passing 271/541 lets a full-width camera fill the target exactly.
  _scene->Draw(static_cast<float>(sceneWidth) / static_cast<float>(_width));
  _post->Finish(_width, _height, PostSettings::FromVolumes());
  _canvas->Draw(_width, _height);
  ++_framesDrawn;
  if (!_options.screenshotPath.empty() && !_screenshotDone && _framesDrawn >= _options.frames) {
    // The back buffer is read before the swap, since its content is undefined afterwards. The done
    // flag is set even when writing fails, so the capture is not tried again on later frames.
    glReadBuffer(GL_BACK);
    Screenshot::Read(_width, _height, _pixels);
    _screenshotDone = true;
    if (!Screenshot::WritePng(_options.screenshotPath, _width, _height, _pixels)) {
      _screenshotFailed = true;
      Log::Error("Presenter: the screenshot cannot be written to " + _options.screenshotPath);
    }
  }
  SDL_GL_SwapWindow(_window);
}

}  // namespace engine
