#pragma once
// The desktop presenter: a window with an OpenGL 3.3 core context that
// draws an engine context's rendering and UI models every frame and feeds
// the window's mouse, touch and key events into its input state.
//
// Open registers a Draw-phase handler (after the rendering module's own, so
// particles are simulated and last frame's per-frame draws are in place, and
// after Layout, so rectangles are current). Each frame it draws the cameras
// into the scene target at the render scale, applies the post passes while
// stretching it over the window, draws the overlay canvases at full size,
// takes the screenshot when due and shows the frame. The window's drawable
// size is the engine's screen size; the mouse is touch 0.
//
// Lifetime: the engine context must outlive the presenter, and must be the
// current context while the presenter is used. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/presenter/PresenterOptions.h"

struct SDL_Window;

namespace engine {

class CanvasDrawer;
class DrawBatch;
class FontAtlas;
class PostProcess;
class SceneDrawer;
class TextureCache;

class Presenter {
 public:
  explicit Presenter(Engine& engine);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Whether a desktop display is named in the environment.
  static bool DisplayAvailable();
  // Whether `options` with what the environment offers call for a window.
  static bool WantsWindow(const PresenterOptions& options);

  // Opens the window. False, with the reason logged, when SDL, the window or
  // the GL context cannot be had; the presenter then stays closed. A second
  // call on an open presenter logs "Presenter: already open" and returns true.
  bool Open(const PresenterOptions& options);
  bool IsOpen() const { return _window != nullptr; }

  // Moves the window's pending events into the input state. False once the
  // window was asked to close (the program should quit).
  bool PumpEvents();

  // Frames drawn since Open.
  int FramesDrawn() const { return _framesDrawn; }
  // With a screenshot asked for: true once it was written or failed.
  bool ScreenshotDone() const { return _screenshotDone; }
  bool ScreenshotFailed() const { return _screenshotFailed; }
  // Asks for a screenshot of the next frame drawn, written to `path` (PNG),
  // in place of any earlier one; ScreenshotDone/Failed then report on it.
  void RequestScreenshot(std::string path);

  // Also draw the physics world's collider outlines.
  void SetPhysicsDebug(bool on);

 private:
  void DrawFrame();
  void UpdateScreenSize();

  Engine& _engine;
  PresenterOptions _options;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  Engine::PhaseHandlerId _drawHandler = 0;
  std::unique_ptr<DrawBatch> _batch;
  std::unique_ptr<FontAtlas> _font;
  std::unique_ptr<SceneDrawer> _scene;
  std::unique_ptr<TextureCache> _textures;
  std::unique_ptr<CanvasDrawer> _canvas;
  std::unique_ptr<PostProcess> _post;
  int _width = 0;
  int _height = 0;
  int _framesDrawn = 0;
  bool _screenshotDone = false;
  bool _screenshotFailed = false;
  std::vector<std::uint8_t> _pixels;
  // Scratch for PumpEvents; keeps its capacity.
  std::vector<InputEvent> _events;
};

}  // namespace engine
