/*
 * Checks what drawing leaves behind: records of clears and mesh draws, pixels, and log errors when
 * a call is refused. An immediate draw takes its material from the latest SetPass and goes to the
 * active render texture, or to the screen when none is active, so the order of SetPass, SetActive
 * and DrawMeshNow matters. Queued draws, screen draws and debug lines belong to a frame, and Step
 * moves them into the last-frame lists that the tests read.
 */
#include "engine/rendering/Graphics.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Shader.h"
#include "RenderingTestFixture.h"

namespace engine {
namespace {

using testing::RenderingTest;

// The brush has passes 0 to 3 and no CPU program, so drawing with it adds records without changing
// pixels.
class GraphicsTest : public RenderingTest {
 protected:
  GraphicsTest() {
    mesh = Object::Create<Mesh>("Brush");
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    brush = Object::Create<Material>(Shader::Register("Test/Brush", {}, 4));
  }
  // The renderers made here share one mesh and one brush, so what sets them apart is position,
  // layer and enabled state.
  MeshRenderer* AddRenderer(const char* name, const Vector3& position) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(brush);
    return renderer;
  }
  Mesh* mesh = nullptr;
  Material* brush = nullptr;
};

TEST_F(GraphicsTest, RenderTextureRecordsClearsAndImmediateDraws) {
  auto* mask = Object::Create<RenderTexture>(1024, 1024, 0);
  RenderTexture* previous = RenderTexture::Active();
  RenderTexture::SetActive(mask);
  // Clear takes the depth flag first and the colour flag second, so this fills the colour and
  // leaves depth alone. It becomes the first of the three records.
  mask->Clear(false, true, Color::white);
  ASSERT_TRUE(brush->SetPass(2));
  const Matrix4x4 at = Matrix4x4::Translate({3, 4, 0});
  Graphics::DrawMeshNow(mesh, at);
  ASSERT_TRUE(brush->SetPass(3));
  Graphics::DrawMeshNow(mesh, Matrix4x4::identity);
  RenderTexture::SetActive(previous);

  EXPECT_EQ(RenderTexture::Active(), nullptr);
  EXPECT_EQ(mask->GetPixel(0, 0), Color::white);
  EXPECT_EQ(mask->GetPixel(1023, 1023), Color::white);
  const auto& draws = mask->Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].kind, DrawKind::Clear);
  EXPECT_TRUE(draws[0].clearColorBuffer);
  EXPECT_FALSE(draws[0].clearDepth);
  EXPECT_EQ(draws[1].kind, DrawKind::Mesh);
  EXPECT_EQ(draws[1].mesh.Get(), mesh);
  EXPECT_EQ(draws[1].material.Get(), brush);
  EXPECT_EQ(draws[1].pass, 2);
  EXPECT_EQ(draws[1].matrix, at);
  EXPECT_EQ(draws[2].pass, 3);
  EXPECT_TRUE(Graphics::Current().ScreenDraws().empty()) << "nothing went to the screen";

  // Pass 3 of the brush is still selected, as a change of target does not drop it.
  Graphics::DrawMeshNow(mesh, Matrix4x4::identity);
  EXPECT_EQ(Graphics::Current().ScreenDraws().size(), 1u) << "no active target: the screen";
}

TEST_F(GraphicsTest, ShadersWithACpuProgramPaintTheTexture) {
  // A brush over a 10 x 10 world square: pass 0 paints black, pass 1 halves.
  Shader* painter = Shader::Register("Test/Painter", {}, 2);
  // The first function maps a point, already moved by the draw's matrix, to texture coordinates;
  // the second makes the new colour from the old one. World x 0 to 5 becomes u 0 to 0.5, which is
  // columns 0 to 3 of 8.
  painter->SetCpuProgram({[](const Material&, const Vector3& p) { return Vector2(p.x / 10.0f, p.y / 10.0f); },
                          [](const Material&, int pass, const Color& dst) { return pass == 0 ? Color::black : dst * 0.5f; }});
  auto* material = Object::Create<Material>(painter);
  auto* quad = Object::Create<Mesh>("Left half");
  quad->SetVertices({{0, 0, 0}, {0, 10, 0}, {5, 10, 0}, {5, 0, 0}});
  quad->SetTriangles({0, 1, 3, 3, 1, 2});
  auto* mask = Object::Create<RenderTexture>(8, 8);
  RenderTexture::SetActive(mask);
  mask->Clear(false, true, Color::white);

  ASSERT_TRUE(material->SetPass(1));
  Graphics::DrawMeshNow(quad, Matrix4x4::identity);
  // White halved once is 0.5, alpha included. A pixel blended by both triangles of the quad would
  // read 0.25.
  EXPECT_EQ(mask->GetPixel(1, 1), Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(mask->GetPixel(3, 7), Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(mask->GetPixel(4, 4), Color::white) << "outside the brush";

  ASSERT_TRUE(material->SetPass(0));
  // Moved by 5, the quad covers columns 4 to 7, so the black must not reach column 2.
  Graphics::DrawMeshNow(quad, Matrix4x4::Translate({5, 0, 0}));
  EXPECT_EQ(mask->GetPixel(6, 2), Color::black);
  EXPECT_EQ(mask->GetPixel(2, 2), Color(0.5f, 0.5f, 0.5f, 0.5f));

  ASSERT_TRUE(brush->SetPass(0));
  Graphics::DrawMeshNow(quad, Matrix4x4::identity);
  EXPECT_EQ(mask->GetPixel(2, 2), Color(0.5f, 0.5f, 0.5f, 0.5f)) << "no CPU program: only recorded";
  // One clear and three mesh draws, including the one that painted nothing.
  EXPECT_EQ(mask->Draws().size(), 4u);
  RenderTexture::SetActive(nullptr);
}

TEST_F(GraphicsTest, DrawRecordsStayBoundedOverALongRun) {
  auto* mask = Object::Create<RenderTexture>(16, 16);
  RenderTexture::SetActive(mask);
  ASSERT_TRUE(brush->SetPass(0));
  // Three times the limit forces old records out, while DrawCount goes on counting and the newest
  // record, at x = draws - 1, must survive.
  const int draws = static_cast<int>(RenderTexture::kMaxRecordedDraws) * 3;
  for (int i = 0; i < draws; ++i) Graphics::DrawMeshNow(mesh, Matrix4x4::Translate({static_cast<float>(i), 0, 0}));
  EXPECT_LE(mask->Draws().size(), RenderTexture::kMaxRecordedDraws);
  EXPECT_EQ(mask->DrawCount(), static_cast<std::uint64_t>(draws));
  EXPECT_EQ(mask->Draws().back().matrix, Matrix4x4::Translate({static_cast<float>(draws - 1), 0, 0}));

  mask->Clear(true, true, Color::black);
  ASSERT_EQ(mask->Draws().size(), 1u) << "a colour clear hides everything before it";
  EXPECT_EQ(mask->Draws()[0].kind, DrawKind::Clear);

  RenderTexture::SetActive(nullptr);
  Graphics::DrawMeshNow(mesh, Matrix4x4::identity);
  Step();
  EXPECT_TRUE(Graphics::Current().ScreenDraws().empty()) << "the screen starts each frame anew";
  EXPECT_EQ(Graphics::Current().LastFrameScreenDraws().size(), 1u);
}

TEST_F(GraphicsTest, ImmediateDrawNeedsASelectedPass) {
  // SetPass has not been called in this test, so the draw is logged as an error and dropped.
  Graphics::DrawMeshNow(mesh, Matrix4x4::identity);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DrawMeshNow: no material pass selected"));
  EXPECT_TRUE(Graphics::Current().ScreenDraws().empty());
}

TEST_F(GraphicsTest, OversizedTexturesAreRefused) {
  // One side is too small and the other too large, and both come out as 1: the height is not cut
  // to 8192. The object is created all the same.
  auto* texture = Object::Create<RenderTexture>(0, 100000);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "RenderTexture size must be between 1 and 8192"));
  EXPECT_EQ(texture->Width(), 1);
  EXPECT_EQ(texture->Height(), 1);
}

TEST_F(GraphicsTest, CameraRenderDrawsWhatItSeesIntoItsTarget) {
  auto* camera = GameObject::Create("Preview")->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(Color::blue);
  // Clears bit 5 and leaves the other layers in the mask.
  camera->SetCullingMask(~(1 << 5));
  auto* target = Object::Create<RenderTexture>(64, 64, 16);
  camera->SetTargetTexture(target);

  MeshRenderer* seen = AddRenderer("Seen", {0, 0, 10});
  AddRenderer("Behind", {0, 0, -10});
  AddRenderer("Disabled", {0, 0, 10})->SetEnabled(false);
  AddRenderer("OtherLayer", {0, 0, 10})->GetGameObject().SetLayer(5);

  camera->Render();
  const auto& draws = target->Draws();
  // The clear and one mesh: the other three drop out for being behind the camera, disabled, or on
  // the masked layer.
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].kind, DrawKind::Clear);
  EXPECT_EQ(draws[0].clearColor, Color::blue);
  EXPECT_EQ(target->GetPixel(10, 10), Color::blue);
  EXPECT_EQ(draws[1].renderer.Get(), seen);
  EXPECT_EQ(draws[1].camera.Get(), camera);
  EXPECT_EQ(draws[1].matrix, seen->GetTransform().LocalToWorldMatrix());
}

TEST_F(GraphicsTest, PerFrameDrawsLastOneFrame) {
  // DrawMesh is handed its material and waits in the frame's list, so it needs no SetPass.
  Graphics::DrawMesh(mesh, Matrix4x4::identity, brush, 4);
  EXPECT_EQ(Graphics::Current().FrameDraws().size(), 1u);
  Step();
  ASSERT_EQ(Graphics::Current().LastFrameDraws().size(), 1u);
  EXPECT_EQ(Graphics::Current().LastFrameDraws()[0].layer, 4);
  EXPECT_TRUE(Graphics::Current().FrameDraws().empty());
  Step();
  EXPECT_TRUE(Graphics::Current().LastFrameDraws().empty());

  Graphics::DrawMesh(nullptr, Matrix4x4::identity, brush, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DrawMesh: mesh and material are required"));
}

TEST_F(GraphicsTest, DebugLinesLiveForTheirDurationAndStayBounded) {
  Graphics::DrawLine({0, 0, 0}, {1, 0, 0}, Color::red);
  // At 0.1 s a step this line has lived 0.2 s after two steps and is still shown; the third brings
  // 0.3 s, past its 0.25 s, and ends it.
  Graphics::DrawLine({0, 0, 0}, {0, 1, 0}, Color::blue, 0.25f);
  Step(1, 0.1);  // both show in the frame they were drawn in
  ASSERT_EQ(Graphics::Current().LastFrameLines().size(), 2u);
  EXPECT_EQ(Graphics::Current().LastFrameLines()[0].to, Vector3(1, 0, 0));
  Step(1, 0.1);  // the one-frame line is gone, the timed one stays
  ASSERT_EQ(Graphics::Current().LastFrameLines().size(), 1u);
  EXPECT_EQ(Graphics::Current().LastFrameLines()[0].to, Vector3(0, 1, 0));
  Step(1, 0.1);
  EXPECT_TRUE(Graphics::Current().LastFrameLines().empty());

  // A long-lived line drawn every call without end: the list stays capped
  // and keeps the newest.
  for (std::size_t i = 0; i < 3 * Graphics::kMaxDebugLines; ++i) {
    // At 100 s no line expires during the test, so the cap alone must shorten the list. The end
    // point's x holds the loop index, which shows whether the last line kept is the newest.
    Graphics::DrawLine({0, 0, 0}, {static_cast<float>(i), 0, 0}, Color::green, 100.0f);
  }
  Step();
  const auto& lines = Graphics::Current().LastFrameLines();
  EXPECT_LE(lines.size(), Graphics::kMaxDebugLines);
  EXPECT_EQ(lines.back().to.x, static_cast<float>(3 * Graphics::kMaxDebugLines - 1));
}

}  // namespace
}  // namespace engine
