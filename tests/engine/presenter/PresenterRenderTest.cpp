// Renders scenes built here through a real window on a private X server
// (Xvfb, started per test process on a free display) and checks the PNG.

#include "engine/presenter/Presenter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ColorAdjustments.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/ProceduralMesh.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/RenderPipelineSettings.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/Vignette.h"
#include "engine/rendering/Volume.h"
#include "engine/rendering/VolumeProfile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/presenter/FontAtlas.h"
#include "engine/presenter/TextureCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

// Many sample points below are written as plain pixel numbers worked out from this size, with the
// centre at (160, 120). Changing it means recomputing them.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Doubles as the "nothing drawn here" colour in the checks. Its red is low, about 26 of 255, which
// lets tests tell red or white ink from background by the red channel alone.
const Color kBackground{0.1f, 0.2f, 0.6f, 1.0f};

using testsupport::Byte;
using testsupport::FindXvfb;
using testsupport::Near;
using testsupport::PinDriver;
using testsupport::Pixel;
using testsupport::Png;
using testsupport::XServer;

// Gives each test its own X server, engine and screenshot path. A test builds its scene with the
// Make helpers, calls Render to open the window and load the PNG, then samples pixels; Again takes
// further frames from the window that Render left open.
class PresenterRenderTest : public ::testing::Test {
 protected:
  // The X server has to be running before a presenter opens a window on it. Both early exits leave
  // engine and presenter null and shot empty, and TearDown still runs after them, so it has to
  // cope with that state.
  void SetUp() override {
    const std::string xvfb = FindXvfb();
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it); window tests skipped";
    ASSERT_TRUE(_server.Start(xvfb)) << "Xvfb did not start";
    PinDriver();
    Log::SetConsoleEnabled(false);
    engine = std::make_unique<Engine>();
    // The process id and the test name keep test processes running side by side from overwriting
    // each other's picture.
    shot = (std::filesystem::temp_directory_path() /
            ("presenter-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"))
               .string();
  }
  // The presenter was built on a reference to the engine, so it goes first. An empty path means
  // there is no file to remove, either because SetUp stopped early or because the test cleared it.
  void TearDown() override {
    presenter.reset();
    engine.reset();
    Log::SetConsoleEnabled(true);
    if (!shot.empty()) std::filesystem::remove(shot);
  }

  // Sits ten units behind the origin and is left unrotated, so it looks along +z. An object at z =
  // 0 is therefore ten units deep, which the fog and projection checks rely on.
  Camera* MakeCamera() {
    GameObject* object = GameObject::Create("Camera");
    object->GetTransform().SetPosition({0, 0, -10});
    Camera* camera = object->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBackground);
    return camera;
  }
  // The shader is looked up by name in the current Graphics, so this needs the engine that SetUp
  // creates.
  Material* MakeMaterial(const char* shader, const Color& color) {
    Material* material = Object::Create<Material>(Graphics::Current().FindShader(shader));
    material->SetMainColor(color);
    return material;
  }
  GameObject* MakeRenderer(Mesh* mesh, Material* material, const Vector3& position) {
    GameObject* object = GameObject::Create(mesh->Name());
    object->GetTransform().SetPosition(position);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return object;
  }
  RectTransform* MakeRect(const char* name, Transform& parent, const Vector2& position, const Vector2& size) {
    GameObject* object = GameObject::Create(name);
    auto* rect = object->AddComponent<RectTransform>();
    // False keeps the local values instead of the world pose. Size and position are written
    // afterwards, so they count from the parent: {-120, 90} under the canvas is 120 left of and 90
    // above the screen's centre.
    object->GetTransform().SetParent(&parent, false);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }
  Transform& MakeCanvas() {
    GameObject* object = GameObject::Create("Canvas");
    object->AddComponent<Canvas>();
    return object->GetTransform();
  }
  // A texture of the colours side by side, left to right.
  Texture2D* MakeStripes(const std::vector<Color>& colors, FilterMode filter = FilterMode::Bilinear) {
    // One texel per colour and a single row. SetPixel changes the CPU copy, and Apply at the end
    // is what releases it for upload, so a texture built without it could not be relied on to show
    // its colours.
    auto* texture = Object::Create<Texture2D>(static_cast<int>(colors.size()), 1);
    for (std::size_t i = 0; i < colors.size(); ++i) texture->SetPixel(static_cast<int>(i), 0, colors[i]);
    texture->filterMode = filter;
    texture->Apply();
    return texture;
  }
  // Opens the window, draws `frames` frames and loads the screenshot.
  void Render(Png& png, int frames = 2, bool physicsDebug = false) {
    // The assertions here return from Render alone, not from the calling test. Callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE so that they do not go on to sample a picture that was never
    // loaded.
    PresenterOptions options;
    options.windowMode = WindowMode::Window;
    options.width = kWidth;
    options.height = kHeight;
    options.screenshotPath = shot;
    options.frames = frames;
    presenter = std::make_unique<Presenter>(*engine);
    ASSERT_TRUE(presenter->Open(options));
    presenter->SetPhysicsDebug(physicsDebug);
    // The loop is bounded by the same count the presenter was given. If the screenshot never
    // arrives, the test fails at the check below instead of hanging.
    for (int i = 0; i < frames && !presenter->ScreenshotDone(); ++i) {
      presenter->PumpEvents();
      engine->StepFrame(1.0 / 60.0);
    }
    ASSERT_TRUE(presenter->ScreenshotDone());
    ASSERT_FALSE(presenter->ScreenshotFailed());
    ASSERT_TRUE(png.Load(shot));
    ASSERT_EQ(png.width, kWidth);
    ASSERT_EQ(png.height, kHeight);
  }

  // Draws one more frame and loads its screenshot.
  void Again(Png& png) {
    // Uses the presenter that Render created, so Render must have succeeded first. The new picture
    // replaces the old file at the same path.
    presenter->RequestScreenshot(shot);
    engine->StepFrame(1.0 / 60.0);
    ASSERT_TRUE(presenter->ScreenshotDone());
    ASSERT_TRUE(png.Load(shot));
  }

  // Members are destroyed in reverse order, so the server declared first outlives the presenter
  // and its window, whichever way the test ends.
  XServer _server;
  LogCapture log;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Presenter> presenter;
  std::string shot;
};

TEST_F(PresenterRenderTest, DrawsTheSceneAndTheOverlayIntoTheScreenshot) {
  Camera* camera = MakeCamera();
  Graphics::Current().SetScreenSize(kWidth, kHeight);  // for the projections below; the window sets the same
  GameObject::Create("Sun")->AddComponent<Light>();      // travels along +z, straight at the camera's view
  RenderSettings& settings = RenderSettings::Current();
  settings.fog = true;
  settings.fogMode = FogMode::Linear;
  settings.fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
  settings.fogStartDistance = 0.0f;
  settings.fogEndDistance = 100.0f;

  const Vector3 redAt{-3.5f, 0, 0}, greenAt{3.5f, 0, 0}, farAt{0, 0, 65};
  MakeRenderer(ProceduralMesh::Box({2, 2, 2}), MakeMaterial("Engine/Standard", Color::red), redAt);
  MakeRenderer(ProceduralMesh::Sphere(1.2f), MakeMaterial("Engine/Standard", Color::green), greenAt);
  // Unlit, so that fog is the one thing that changes its red. The box is one unit deep, which puts
  // its front face at z = 64.5, or 74.5 units from the camera.
  MakeRenderer(ProceduralMesh::Box({20, 20, 1}), MakeMaterial("Engine/Unlit", Color::red), farAt);

  // A bundle of yellow lines across the lower part of the view.
  Mesh* lines = Object::Create<Mesh>("Lines");
  std::vector<Vector3> ends;
  std::vector<int> indices;
  for (int i = 0; i < 8; ++i) {
    ends.push_back({-4.0f, -3.2f + 0.05f * i, 0});
    ends.push_back({4.0f, -3.2f + 0.05f * i, 0});
    indices.insert(indices.end(), {2 * i, 2 * i + 1});
  }
  lines->SetVertices(ends);
  lines->SetIndices(indices, MeshTopology::Lines);
  MakeRenderer(lines, MakeMaterial("Engine/Unlit", Color::yellow), {});

  GameObject* sparks = GameObject::Create("Sparks");
  sparks->GetTransform().SetPosition({0, 2.5f, 0});
  ParticleSystem* particles = sparks->AddComponent<ParticleSystem>();
  // With no speed and a lifetime far longer than the few frames drawn, the particles are still at
  // the emitter when the picture is taken. These values are set before Emit so that the five
  // particles start with them.
  particles->Main().startSpeed = 0.0f;
  particles->Main().startLifetime = 100.0f;
  particles->Main().startColor = Color::magenta;
  particles->Main().startSize = 1.0f;
  particles->Emit(5);

  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  Transform& canvas = canvasObject->GetTransform();
  // Positions from the screen's centre (160, 120), in pixels.
  auto* orange = MakeRect("Orange", canvas, {-120, 90}, {60, 40})->GetGameObject().AddComponent<Image>();
  orange->color = {1.0f, 0.5f, 0.0f, 1.0f};
  auto* bar = MakeRect("Bar", canvas, {110, 90}, {80, 30})->GetGameObject().AddComponent<Image>();
  bar->color = Color::cyan;
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->SetFillAmount(0.5f);
  RectTransform* group = MakeRect("Group", canvas, {0, 90}, {60, 40});
  group->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  MakeRect("Faded", group->GetTransform(), {0, 0}, {60, 40})->GetGameObject().AddComponent<Image>();
  auto* label = MakeRect("Label", canvas, {0, -100}, {200, 36})->GetGameObject().AddComponent<TextLabel>();
  label->SetText("HELLO");
  label->SetFontSize(28);
  label->horizontalAlignment = HorizontalTextAlignment::Center;
  label->verticalAlignment = VerticalTextAlignment::Middle;

  Png png;
  // Everything above must exist before this call, because the picture is taken during the frames
  // it steps.
  ASSERT_NO_FATAL_FAILURE(Render(png));

  // Untouched background keeps the camera's colour.
  EXPECT_TRUE(Near(png.At(40, 150), kBackground));
  // Lit faces turned to the light; the near ones barely fogged.
  const Pixel red = png.At(camera->WorldToScreenPoint(redAt));
  // The limits are loose because lighting and a little fog shift the colour: at about ten units
  // deep, fog mixes in roughly a tenth of its grey.
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 60);
  const Pixel green = png.At(camera->WorldToScreenPoint(greenAt));
  EXPECT_GT(green.g, 170);
  EXPECT_LT(green.r, 60);
  // Seventy-five units into linear fog ending at 100: three quarters fog grey.
  const Pixel far = png.At(camera->WorldToScreenPoint({0, 0.8f, 64.5f}));
  // The box keeps a quarter of its red, so red is 0.375 + 0.25 = 0.625, while green and blue are
  // fog alone, 0.5 * 0.75 = 0.375.
  EXPECT_TRUE(Near(far, {0.5f * 0.75f + 0.25f, 0.375f, 0.375f, 1}, 20));
  // Particles: camera-facing magenta squares where the system stands.
  EXPECT_TRUE(Near(png.At(camera->WorldToScreenPoint({0, 2.5f, 0})), Color::magenta, 20));
  // Lines: yellow ink in their band.
  int yellow = 0;
  const Vector3 left = camera->WorldToScreenPoint({-3.5f, -3.0f, 0});
  const Vector3 right = camera->WorldToScreenPoint({3.5f, -3.0f, 0});
  // Walks a strip 13 pixels high around the projected height of y = -3, which lies within the
  // bundle. Counting the yellow pixels avoids depending on the exact rows that thin lines
  // rasterise to.
  for (int x = static_cast<int>(left.x); x < static_cast<int>(right.x); ++x) {
    for (int y = static_cast<int>(left.y) - 6; y <= static_cast<int>(left.y) + 6; ++y) {
      const Pixel p = png.At(x, y);
      if (p.r > 200 && p.g > 200 && p.b < 80) ++yellow;
    }
  }
  EXPECT_GT(yellow, 100);

  // Overlay: the image in its rectangle, the filled bar's first half only,
  // the group's image at half alpha over the background.
  EXPECT_TRUE(Near(png.At(40, 210), {1.0f, 0.5f, 0.0f, 1}));
  // Coordinates count from the bottom left. The bar is centred at 160 + 110 = 270 and is 80 wide,
  // so it spans 230 to 310 and its filled half ends at 270: 255 is inside it, 285 is past it.
  EXPECT_TRUE(Near(png.At(255, 210), Color::cyan));
  EXPECT_TRUE(Near(png.At(285, 210), kBackground));
  // The faded image was given no colour of its own and counts as white. Half of it over the
  // background gives 0.55, 0.6, 0.8.
  EXPECT_TRUE(Near(png.At(160, 210),
                   {0.5f + 0.5f * kBackground.r, 0.5f + 0.5f * kBackground.g, 0.5f + 0.5f * kBackground.b, 1}));
  // The label's rectangle has white ink, and only where the glyphs are.
  int ink = 0;
  int plain = 0;
  // The label is centred at (160, 20) and measures 200 by 36, hence x from 60 to 260 and y from 2
  // to 38.
  for (int x = 60; x < 260; ++x) {
    for (int y = 2; y < 38; ++y) {
      const Pixel p = png.At(x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) ++ink;
      if (Near(p, kBackground, 4)) ++plain;
    }
  }
  EXPECT_GT(ink, 150);
  // More background than ink rules out a label drawn as a solid block.
  EXPECT_GT(plain, ink);
}

TEST_F(PresenterRenderTest, RenderScaleAndPostPassesApplyToTheSceneOnly) {
  Camera* camera = MakeCamera();
  Graphics::Current().SetScreenSize(kWidth, kHeight);
  MakeRenderer(ProceduralMesh::Box({3, 3, 3}), MakeMaterial("Engine/Unlit", Color::white), {});
  auto* pipeline = Object::Create<RenderPipelineSettings>();
  // A quarter of 320 by 240 leaves the scene 80 by 60 pixels, which are then stretched to the
  // window.
  pipeline->SetRenderScale(0.25f);
  Graphics::Current().SetCurrentPipeline(pipeline);
  auto* profile = Object::Create<VolumeProfile>();
  ColorAdjustments& adjust = profile->Add<ColorAdjustments>();
  adjust.colorFilter.SetValue({1.0f, 0.0f, 0.0f, 1.0f});
  adjust.colorFilter.overrideState = true;
  Vignette& vignette = profile->Add<Vignette>();
  vignette.intensity.SetValue(1.0f);
  vignette.intensity.overrideState = true;
  Volume* volume = GameObject::Create("Volume")->AddComponent<Volume>();
  volume->SetSharedProfile(profile);
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  // Centred at (10, 10) with a side of 20, this white square fills the bottom left corner. The
  // vignette is strongest in the corners, so any post pass reaching the overlay would show there.
  MakeRect("Corner", canvasObject->GetTransform(), {-150, -110}, {20, 20})->GetGameObject().AddComponent<Image>();

  Png png;
  ASSERT_NO_FATAL_FAILURE(Render(png));

  // The colour filter keeps red only; the vignette leaves the centre and
  // darkens the corners.
  EXPECT_TRUE(Near(png.At(camera->WorldToScreenPoint({})), Color::red, 20));
  const Pixel corner = png.At(kWidth - 3, kHeight - 3);
  // The red filter alone would leave the background's red as it was, so a lower value has to come
  // from the vignette. Blue falls to zero through the filter, whatever the vignette does.
  EXPECT_LT(corner.r, Byte(kBackground.r) - 5);
  EXPECT_EQ(corner.b, 0);
  // At a quarter of the resolution each scene pixel spans four screen rows,
  // so the box's top edge blends over several rows instead of one.
  const int edge = static_cast<int>(camera->WorldToScreenPoint({0, 1.5f, -1.5f}).y);
  int blended = 0;
  for (int y = edge - 8; y <= edge + 8; ++y) {
    // In this column red is close to 255 on the box and at most about 26 on the background, so
    // values between 40 and 180 are mixtures of the two. A sharp edge at full resolution would
    // give one such row at most.
    const int r = png.At(160, y).r;
    if (r > 40 && r < 180) ++blended;
  }
  EXPECT_GE(blended, 2);
  // The overlay is drawn after the post passes, at full size and colour.
  EXPECT_TRUE(Near(png.At(10, 10), Color::white));
}

TEST_F(PresenterRenderTest, DrawsThePhysicsOutlinesWhenAsked) {
  MakeCamera();
  // The crate has a collider but no renderer, so a pixel that differs from the background comes
  // from the outline.
  GameObject::Create("Crate")->AddComponent<BoxCollider>()->SetSize({4, 4, 4});
  Png png;
  ASSERT_NO_FATAL_FAILURE(Render(png, 2, true));
  int drawn = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) drawn += Near(png.At(x, y), kBackground, 6) ? 0 : 1;
  }
  // The outline only: thin lines, most of the view stays background.
  EXPECT_GT(drawn, 100);
  // A quarter of the view is 19200 pixels; a filled box could pass the lower limit but not be told
  // from an outline without an upper one.
  EXPECT_LT(drawn, kWidth * kHeight / 4);
}

TEST_F(PresenterRenderTest, DrawsTheFramesDebugLines) {
  MakeCamera();
  // A timed line, so it is still alive in the frame the screenshot takes.
  Graphics::DrawLine({-3, 0, 0}, {3, 0, 0}, Color::red, 10.0f);
  Png png;
  ASSERT_NO_FATAL_FAILURE(Render(png));
  int red = 0;
  // Looks at the five rows from 118 to 122, because the line may rasterise to a row next to the
  // exact middle. One matching pixel is enough.
  for (int y = kHeight / 2 - 2; y <= kHeight / 2 + 2; ++y) red += Near(png.At(kWidth / 2, y), Color::red, 40) ? 1 : 0;
  EXPECT_GE(red, 1) << "the line crosses the middle of the view";
  EXPECT_TRUE(Near(png.At(kWidth / 2, kHeight / 4), kBackground)) << "and nothing else is drawn";
}

TEST_F(PresenterRenderTest, AScreenshotAskedForLaterShowsTheNextFrame) {
  Camera* camera = MakeCamera();
  Png first;
  Render(first);
  EXPECT_TRUE(Near(first.At(kWidth / 2, kHeight / 2), kBackground));
  const Color later{0.8f, 0.3f, 0.1f, 1.0f};
  camera->SetBackgroundColor(later);
  presenter->RequestScreenshot(shot);
  // Asking again has to reset the done state left by the first picture. Otherwise the check after
  // the step would pass on the old file.
  EXPECT_FALSE(presenter->ScreenshotDone());
  engine->StepFrame(1.0 / 60.0);
  ASSERT_TRUE(presenter->ScreenshotDone());
  ASSERT_FALSE(presenter->ScreenshotFailed());
  Png second;
  ASSERT_TRUE(second.Load(shot));
  EXPECT_TRUE(Near(second.At(kWidth / 2, kHeight / 2), later));
}

TEST_F(PresenterRenderTest, AScreenshotThatCannotBeWrittenIsReported) {
  MakeCamera();
  PresenterOptions options;
  options.windowMode = WindowMode::Window;
  options.width = 64;
  options.height = 64;
  options.screenshotPath = "/nonexistent-folder/shot.png";
  // Opens the window directly, since Render asserts that the screenshot succeeded. The frame count
  // stays at its default of 1, so a single step is enough to trigger the attempt.
  presenter = std::make_unique<Presenter>(*engine);
  ASSERT_TRUE(presenter->Open(options));
  engine->StepFrame(1.0 / 60.0);
  // Done and failed are separate answers: a failed write still counts as done, so a caller waiting
  // for the picture does not wait forever.
  EXPECT_TRUE(presenter->ScreenshotDone());
  EXPECT_TRUE(presenter->ScreenshotFailed());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Presenter: the screenshot cannot be written to /nonexistent-folder/shot.png"));
  // No picture was written for this test, so TearDown is given nothing to remove.
  shot.clear();
}

// Screen pixels where a rectangle made by MakeRect at `position` (from the
// screen's centre) of `size` lies, its stripe `i` of `count` across.
int StripeX(const Vector2& position, const Vector2& size, int i, int count) {
  // Aims at the middle of a stripe. With position 0, width 160 and four stripes, the left edge is
  // at 80 and stripe 0 gives 80 + 160 * 0.5 / 4 = 100; stripe 3 gives 220.
  return static_cast<int>(kWidth / 2 + position.x - size.x / 2 + size.x * (static_cast<float>(i) + 0.5f) / count);
}
int CentreY(const Vector2& position) { return static_cast<int>(kHeight / 2 + position.y); }

TEST_F(PresenterRenderTest, ImagesDrawTheirSpritesPixelsTimesTheirColour) {
  const std::vector<Color> stripes = {Color::red, Color::green, Color::blue, Color::yellow};
  const Color tint{1.0f, 0.5f, 0.25f, 1.0f};
  struct Case {
    const char* what;
    FilterMode filter;
    Color color;
    bool halfFilled;
  };
  const Case cases[] = {
      {"point", FilterMode::Point, Color::white, false},
      {"bilinear, tinted", FilterMode::Bilinear, tint, false},
      {"trilinear (mipmapped)", FilterMode::Trilinear, Color::white, false},
      {"filled halfway from the left", FilterMode::Bilinear, Color::white, true},
  };
  MakeCamera();
  Transform& canvas = MakeCanvas();
  const Vector2 size{160, 40};
  std::vector<Vector2> positions;
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    // Rows are 55 apart and 40 high, so the four images leave gaps of 15 pixels and cannot cover
    // each other's sample points.
    const Vector2 position{0, 90.0f - 55.0f * static_cast<float>(k)};
    positions.push_back(position);
    auto* image = MakeRect(c.what, canvas, position, size)->GetGameObject().AddComponent<Image>();
    image->SetSprite(Object::Create<Sprite>(MakeStripes(stripes, c.filter)));
    image->color = c.color;
    if (c.halfFilled) {
      image->type = ImageType::Filled;
      image->fillMethod = FillMethod::Horizontal;
      image->SetFillAmount(0.5f);
    }
  }
  Png png;
  ASSERT_NO_FATAL_FAILURE(Render(png));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    for (int i = 0; i < 4; ++i) {
      const Color& s = stripes[static_cast<std::size_t>(i)];
      // Half of the width is two of the four stripes, so stripes 2 and 3 must show background.
      // Elsewhere sprite and image colour multiply per channel: yellow under the tint becomes 1,
      // 0.5, 0.
      const Color expected = c.halfFilled && i >= 2 ? kBackground
                                                    : Color{s.r * c.color.r, s.g * c.color.g, s.b * c.color.b, 1};
      // Sampling at stripe centres matters for the filtered cases, where colours blend towards the
      // borders between texels.
      EXPECT_TRUE(Near(png.At(StripeX(positions[k], size, i, 4), CentreY(positions[k])), expected))
          << c.what << ", stripe " << i;
    }
  }
}

TEST_F(PresenterRenderTest, RawImagesDrawTheirTexturesUvRectUpright) {
  MakeCamera();
  Transform& canvas = MakeCanvas();
  // Row 0 is the bottom row: red, green below; blue, white above.
  auto* texture = Object::Create<Texture2D>(2, 2);
  texture->SetPixels({Color::red, Color::green, Color::blue, Color::white});
  texture->filterMode = FilterMode::Point;
  texture->Apply();
  const Vector2 whole{-80, 0}, right{80, 0}, size{80, 80};
  MakeRect("Whole", canvas, whole, size)->GetGameObject().AddComponent<RawImage>()->SetTexture(texture);
  auto* half = MakeRect("Right Half", canvas, right, size)->GetGameObject().AddComponent<RawImage>();
  half->SetTexture(texture);
  // Starts at u = 0.5 and is half the texture wide, so the image shows the right column alone,
  // stretched to full width: green below, white above. A point a quarter across lands on u =
  // 0.625.
  half->uvRect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
  Png png;
  ASSERT_NO_FATAL_FAILURE(Render(png));
  // Takes fractions of the image's rectangle from its bottom left corner, so 0.25 and 0.75 are the
  // centres of the four texels in the whole image.
  const auto at = [&](const Vector2& centre, float fx, float fy) {
    return png.At(static_cast<int>(kWidth / 2 + centre.x + size.x * (fx - 0.5f)),
                  static_cast<int>(kHeight / 2 + centre.y + size.y * (fy - 0.5f)));
  };
  EXPECT_TRUE(Near(at(whole, 0.25f, 0.25f), Color::red));
  EXPECT_TRUE(Near(at(whole, 0.75f, 0.25f), Color::green));
  EXPECT_TRUE(Near(at(whole, 0.25f, 0.75f), Color::blue));
  EXPECT_TRUE(Near(at(whole, 0.75f, 0.75f), Color::white));
  EXPECT_TRUE(Near(at(right, 0.25f, 0.25f), Color::green));
  EXPECT_TRUE(Near(at(right, 0.75f, 0.75f), Color::white));
}

TEST_F(PresenterRenderTest, AnAppliedTextureChangeShowsTheNextFrame) {
  MakeCamera();
  Texture2D* texture = MakeStripes({Color::red, Color::green}, FilterMode::Point);
  const Vector2 position{0, 0}, size{100, 50};
  MakeRect("Picture", MakeCanvas(), position, size)->GetGameObject().AddComponent<Image>()->SetSprite(
      Object::Create<Sprite>(texture));
  Png png;
  ASSERT_NO_FATAL_FAILURE(Render(png));
  EXPECT_TRUE(Near(png.At(StripeX(position, size, 0, 2), CentreY(position)), Color::red));
  texture->SetPixel(0, 0, Color::blue);
  texture->Apply();
  // The sprite and image are untouched, so the new colour can appear only if the change to the
  // texture itself is noticed.
  ASSERT_NO_FATAL_FAILURE(Again(png));
  EXPECT_TRUE(Near(png.At(StripeX(position, size, 0, 2), CentreY(position)), Color::blue));
  EXPECT_TRUE(Near(png.At(StripeX(position, size, 1, 2), CentreY(position)), Color::green));
  // A texture resized and repainted in one go shows too.
  ASSERT_TRUE(texture->Reinitialize(1, 1));
  texture->SetPixel(0, 0, Color::magenta);
  texture->Apply();
  ASSERT_NO_FATAL_FAILURE(Again(png));
  // Samples the right half, which was green until now. Magenta there shows that the single new
  // texel covers the whole image and that nothing of the old two-texel upload remains.
  EXPECT_TRUE(Near(png.At(StripeX(position, size, 1, 2), CentreY(position)), Color::magenta));
}

TEST_F(PresenterRenderTest, MeshesDrawTheirMaterialsMainTexture) {
  Camera* camera = MakeCamera();
  Graphics::Current().SetScreenSize(kWidth, kHeight);
  Texture2D* stripes = MakeStripes({Color::red, Color::green}, FilterMode::Point);
  Material* plain = MakeMaterial("Engine/Unlit", Color::white);
  plain->SetMainTexture(stripes);
  // Half a texture's width along, repeating: the stripes change places.
  Material* shifted = MakeMaterial("Engine/Unlit", Color::white);
  shifted->SetMainTexture(stripes);
  // The left sample moves from u = 0.25 to 0.75 and reads green. The right one moves from 0.75 to
  // 1.25, which wraps round to 0.25 and reads red.
  shifted->SetMainTextureOffset({0.5f, 0.0f});
  const Vector3 plainAt{-3, 0, 0}, shiftedAt{3, 0, 0};
  for (auto [material, at] : {std::pair{plain, plainAt}, std::pair{shifted, shiftedAt}}) {
    // The plane turned up from the ground to face the camera; u runs along x.
    MakeRenderer(ProceduralMesh::Plane({4, 4}), material, at)->GetTransform().SetRotation(Quaternion::Euler(-90, 0, 0));
  }
  Png png;
  ASSERT_NO_FATAL_FAILURE(Render(png));
  // The planes are 4 wide, so one unit either side of the centre is the middle of a stripe.
  const auto at = [&](const Vector3& centre, float dx) {
    return png.At(camera->WorldToScreenPoint(centre + Vector3(dx, 0, 0)));
  };
  EXPECT_TRUE(Near(at(plainAt, -1), Color::red));
  EXPECT_TRUE(Near(at(plainAt, 1), Color::green));
  EXPECT_TRUE(Near(at(shiftedAt, -1), Color::green));
  EXPECT_TRUE(Near(at(shiftedAt, 1), Color::red));
}

TEST_F(PresenterRenderTest, TheTextureCacheUploadsOnApplyAndFreesWhatIsGone) {
  MakeCamera();
  Png png;
  ASSERT_NO_FATAL_FAILURE(Render(png, 1));  // for the window's GL context, current from here on
  // Declared after Render, so it is destroyed at the end of the test body, while the presenter and
  // its GL context still exist.
  TextureCache cache;
  auto* texture = Object::Create<Texture2D>(2, 2);
  const GLuint name = cache.Get(*texture, TextureWrapMode::Clamp);
  EXPECT_NE(name, 0u);
  EXPECT_NE(name, cache.White());
  // Asking with another wrap mode returns the same GL texture and does not upload the pixels
  // again.
  EXPECT_EQ(cache.Get(*texture, TextureWrapMode::Repeat), name);
  EXPECT_EQ(cache.Uploads(), 1);
  texture->SetPixel(0, 0, Color::red);
  cache.Get(*texture, TextureWrapMode::Clamp);
  EXPECT_EQ(cache.Uploads(), 1) << "pixels reach the GPU on Apply, not on every write";
  texture->Apply();
  EXPECT_EQ(cache.Get(*texture, TextureWrapMode::Clamp), name);
  EXPECT_EQ(cache.Uploads(), 2);
  EXPECT_EQ(cache.Get(*Object::Create<RenderTexture>(4, 4), TextureWrapMode::Clamp), 0u)
      << "no CPU pixels to upload: drawn untextured";
  // The render texture got no name and must not take up an entry either.
  EXPECT_EQ(cache.Count(), 1u);
  Object::DestroyImmediate(texture);
  // Entries of destroyed textures go when Collect runs, so the count is read after it.
  cache.Collect();
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PresenterRenderTest, TheFontAtlasBakesLatinTextAndBoxesTheRest) {
  MakeCamera();
  Png png;
  ASSERT_NO_FATAL_FAILURE(Render(png, 1));  // for the window's GL context
  FontAtlas font;
  ASSERT_TRUE(font.Load(PresenterOptions{}.fontPath));
  const auto code = [](char32_t c) { return "code point " + std::to_string(static_cast<std::uint32_t>(c)); };
  for (char32_t c : FontAtlas::BakedCodePoints()) EXPECT_TRUE(font.HasGlyph(c)) << code(c);
  EXPECT_FALSE(font.HasGlyph(0x4E2D));
  // Glyph moves the pen it is given by the character's width, so starting at zero makes the pen
  // afterwards equal to that width.
  float pen = 0.0f;
  const FontAtlas::Quad box = font.Glyph(0x4E2D, pen);
  EXPECT_FALSE(box.Empty());
  EXPECT_GT(pen, 0.0f) << "the box takes room";
  // The texture coordinates serve as a glyph's identity: two characters with equal ones draw the
  // same picture from the atlas.
  const auto texels = [&](char32_t c) {
    float x = 0.0f;
    const FontAtlas::Quad q = font.Glyph(c, x);
    return std::vector<float>{q.s0, q.t0, q.s1, q.t1};
  };
  EXPECT_EQ(texels(0x1F600), texels(0x4E2D)) << "one box for every character without a glyph";
  for (char32_t c : {U'\u00E9', U'\u00DF', U'\u20AC', U'?'}) EXPECT_NE(texels(c), texels(0x4E2D)) << code(c);
  // Spaces draw nothing; the no-break ones are as wide as a space or narrower.
  for (char32_t c : {U' ', U'\u00A0', U'\u202F', U'\u2009'}) {
    float x = 0.0f;
    EXPECT_TRUE(font.Glyph(c, x).Empty());
    EXPECT_GT(x, 0.0f);
    EXPECT_LE(x, font.Measure(" "));
  }
  // Control characters take no room.
  EXPECT_EQ(font.Measure("\t\x7F"), 0.0f);
  // The literal is split because a hex escape takes in as many hex digits as follow, and the
  // letter e is one. C2 A0 is the UTF-8 form of U+00A0.
  EXPECT_EQ(font.Measure("e\xC2\xA0" "e"), font.Measure("e e"));
}

TEST_F(PresenterRenderTest, TextDrawsLatinLettersAndSkipsBadBytes) {
  // White labels in a column; each case counts the white ink in its rectangle.
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"ascii", "ee"},
      {"accented", "\xC3\xA9\xC3\xA9"},                      // éé
      {"sharp s", "\xC3\x9F\xC3\x9F"},                       // ßß
      {"no-break space", "e\xC2\xA0" "e"},                   // e, U+00A0, e
      {"narrow no-break space", "e\xE2\x80\xAF" "e"},        // e, U+202F, e
      {"lone lead byte at the end", "ee\xC3"},
      {"byte that starts nothing", "\xFF"},
      {"no glyph baked", "\xE4\xB8\xAD"},                    // U+4E2D: the missing-glyph box
  };
  MakeCamera();
  Transform& canvas = MakeCanvas();
  const Vector2 size{140, 24};
  std::vector<Vector2> positions;
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    // Two columns filled row by row: case 3 is odd, so it goes to x = 75, and 3 / 2 = 1 puts it at
    // y = 95 - 45 = 50. Labels 140 wide at -75 and 75 stay ten pixels apart.
    const Vector2 position{k % 2 == 0 ? -75.0f : 75.0f, 95.0f - 45.0f * static_cast<float>(k / 2)};
    positions.push_back(position);
    auto* label = MakeRect(cases[k].what, canvas, position, size)->GetGameObject().AddComponent<TextLabel>();
    label->SetText(cases[k].text);
    label->SetFontSize(20);
    label->horizontalAlignment = HorizontalTextAlignment::Center;
    label->verticalAlignment = VerticalTextAlignment::Middle;
  }
  Png png;
  ASSERT_NO_FATAL_FAILURE(Render(png));
  std::map<std::string, int> ink;
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    int count = 0;
    const int x0 = static_cast<int>(kWidth / 2 + positions[k].x - size.x / 2);
    const int y0 = static_cast<int>(kHeight / 2 + positions[k].y - size.y / 2);
    for (int x = x0; x < x0 + static_cast<int>(size.x); ++x) {
      // The four extra rows above and below catch accents and tails that leave the rectangle. Rows
      // are 45 apart and 24 high, so the strips of neighbouring labels do not meet. The limit of
      // 140 also counts the brighter part of smoothed edges.
      for (int y = y0 - 4; y < y0 + static_cast<int>(size.y) + 4; ++y) count += png.At(x, y).r > 140 ? 1 : 0;
    }
    // The names are the keys for the checks below, so they must be unique and match exactly. The
    // map's index operator would quietly give 0 for a misspelt one.
    ink[cases[k].what] = count;
  }
  const int ascii = ink["ascii"];
  EXPECT_EQ(ink["empty"], 0);
  EXPECT_GT(ascii, 20);
  // Accents add a little ink to the same letters; a box or a '?' would not
  // look like this.
  EXPECT_GT(ink["accented"], ascii);
  // Works relative to the plain letters rather than to fixed counts: if ee has 100 ink pixels, éé
  // must have between 101 and 149.
  EXPECT_LT(ink["accented"], ascii * 3 / 2);
  EXPECT_GT(ink["sharp s"], ascii / 2);
  EXPECT_LT(ink["sharp s"], ascii * 2);
  // The no-break spaces are spaces: the letters' ink and nothing more.
  EXPECT_NEAR(ink["no-break space"], ascii, ascii / 10 + 2);
  EXPECT_NEAR(ink["narrow no-break space"], ascii, ascii / 10 + 2);
  // Bad bytes cost the letters nothing, and draw as the replacement sign.
  EXPECT_GT(ink["lone lead byte at the end"], ascii);
  EXPECT_GT(ink["byte that starts nothing"], 10);
  EXPECT_GT(ink["no glyph baked"], 10);
}

}  // namespace
}  // namespace engine
