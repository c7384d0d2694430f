/*
 * Converts points between world, viewport and screen space, and turns the scene into draw
 * submissions for one camera. Point conversions go through camera local space, where z is the
 * forward depth, while culling uses the projection and view matrices; both take their shape from
 * Aspect, which follows the pixel rect unless fixed. Enabling registers the camera with the
 * current Graphics, and AllCameras sorts that list. Render clears, then submits visible renderers,
 * then the per-frame draws.
 */
#include "engine/rendering/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/GeometryUtility.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Renderer.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Keeps the perspective divide finite for points on the camera plane.
float SafeDepth(float z) {
  // The sign is kept so that a point just behind the camera stays on the behind side; exactly 0
  // counts as in front.
  constexpr float kMin = 1e-7f;
  if (std::fabs(z) >= kMin) return z;
  return z < 0.0f ? -kMin : kMin;
}

}  // namespace

Camera::Camera() = default;
Camera::~Camera() = default;

void Camera::DeclareFields(FieldListBuilder& f) {
  Behaviour::DeclareFields(f);
  f.Add("fieldOfView", &Camera::_fieldOfView);
  f.Add("nearClipPlane", &Camera::_nearClipPlane);
  f.Add("farClipPlane", &Camera::_farClipPlane);
  f.Add("depth", &Camera::_depth);
  f.Add("backgroundColor", &Camera::_backgroundColor);
  // These numbers follow the declaration order of CameraClearFlags, so the two must change
  // together.
  f.Add("clearFlags", &Camera::_clearFlags)
      .Names({{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
  f.Add("orthographic", &Camera::_orthographic);
  f.Add("orthographicSize", &Camera::_orthographicSize);
  f.Add("cullingMask", &Camera::_cullingMask);
  f.Add("rect", &Camera::_viewport);
  f.Add("aspect", &Camera::_aspect);
  f.Add("aspectSet", &Camera::_aspectSet);
  f.Add("targetTexture", &Camera::_targetTexture);
}

// Walks the sorted list, so of several tagged cameras the one with the lowest depth wins.
Camera* Camera::Main() {
  for (Camera* camera : AllCameras()) {
    if (camera->GetGameObject().CompareTag(kMainCameraTag)) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> cameras = Graphics::Current().EnabledCameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if (a->_depth != b->_depth) return a->_depth < b->_depth;
    return a->_enableOrder < b->_enableOrder;
  });
  return cameras;
}

void Camera::OnEnable() {
  // Each enable takes a new number, so switching a camera off and on can change its place among
  // cameras of equal depth.
  _enableOrder = Graphics::Current().NextCameraOrder();
  Graphics::Current().AddCamera(*this);
}

void Camera::OnDisable() { Graphics::Current().RemoveCamera(*this); }

// The limits keep the half angle above 0 and at most 89.5 degrees, where its tangent is positive
// and finite.
void Camera::SetFieldOfView(float degrees) { _fieldOfView = std::clamp(degrees, 1e-5f, 179.0f); }

RenderTexture* Camera::TargetTexture() const { return _targetTexture.Get(); }
void Camera::SetTargetTexture(RenderTexture* texture) { _targetTexture = Handle<RenderTexture>(texture); }

float Camera::TargetWidth() const {
  if (const RenderTexture* texture = _targetTexture.Get()) return static_cast<float>(texture->Width());
  return static_cast<float>(Graphics::Current().ScreenWidth());
}
float Camera::TargetHeight() const {
  if (const RenderTexture* texture = _targetTexture.Get()) return static_cast<float>(texture->Height());
  return static_cast<float>(Graphics::Current().ScreenHeight());
}

// Clamps the edges rather than the size: x 0.5 with width 1 on an 800 pixel target covers 400 to
// 800. The max keeps the far edge from falling below the near one, giving an empty rect instead of
// an inverted one.
Rect Camera::PixelRect() const {
  const float w = TargetWidth();
  const float h = TargetHeight();
  const Rect rect = GetRect();
  const float xMin = std::clamp(rect.xMin(), 0.0f, 1.0f);
  const float yMin = std::clamp(rect.yMin(), 0.0f, 1.0f);
  const float xMax = std::clamp(rect.xMax(), 0.0f, 1.0f);
  const float yMax = std::clamp(rect.yMax(), 0.0f, 1.0f);
  return Rect::MinMaxRect(xMin * w, yMin * h, std::max(xMin, xMax) * w, std::max(yMin, yMax) * h);
}

// Divides by the target size: pixels (400, 0, 400, 300) on 800 x 600 become (0.5, 0, 0.5, 0.5).
void Camera::SetPixelRect(const Rect& pixels) {
  const float w = TargetWidth();
  const float h = TargetHeight();
  if (w <= 0.0f || h <= 0.0f) return;
  SetRect(Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h));
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
  if (_aspectSet) return _aspect;
  const Rect pixels = PixelRect();
  return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
  _aspect = aspect;
  _aspectSet = true;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // Unit scale replaces the object's own, so scaling the camera's object does not stretch the
  // view.
  const Matrix4x4 cameraToWorld = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one);
  // The inverse applies first and the flip second: a point 5 units ahead has local z 5 and view z
  // -5.
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (_orthographic) {
    const float h = _orthographicSize;
    // Size 5 with aspect 2 spans -10..10 across and -5..5 up.
    return Matrix4x4::Ortho(-h * aspect, h * aspect, -h, h, _nearClipPlane, _farClipPlane);
  }
  return Matrix4x4::Perspective(_fieldOfView, aspect, _nearClipPlane, _farClipPlane);
}

// With a 90 degree field of view and aspect 1, local (1, 0, 2) has halfHeight 1, so ndcX is 1 / 2
// = 0.5 and the result is (0.75, 0.5, 2).
Vector3 Camera::LocalToViewport(const Vector3& local) const {
  const float aspect = Aspect();
  float halfHeight = _orthographicSize;
  float depthScale = 1.0f;
  if (!_orthographic) {
    halfHeight = std::tan(_fieldOfView * 0.5f * kDegToRad);
    // Behind the camera this divisor is negative, which mirrors x and y; callers tell such points
    // by the negative z.
    depthScale = SafeDepth(local.z);
  }
  const float ndcX = local.x / (depthScale * halfHeight * aspect);
  const float ndcY = local.y / (depthScale * halfHeight);
  return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToLocal(const Vector3& viewport) const {
  const float aspect = Aspect();
  const float ndcX = viewport.x * 2.0f - 1.0f;
  const float ndcY = viewport.y * 2.0f - 1.0f;
  float halfHeight = _orthographicSize;
  float depthScale = 1.0f;
  if (!_orthographic) {
    halfHeight = std::tan(_fieldOfView * 0.5f * kDegToRad);
    // Multiplying needs no guard against zero: depth 0 in perspective gives the camera's own
    // position.
    depthScale = viewport.z;
  }
  return {ndcX * depthScale * halfHeight * aspect, ndcY * depthScale * halfHeight, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = GetTransform();
  // Undoes position and rotation but not scale, so the depth stays in world units.
  const Vector3 local = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
  return LocalToViewport(local);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * ViewportToLocal(viewport);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect pixels = PixelRect();
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect pixels = PixelRect();
  // An empty pixel rect gives 0 instead of dividing by zero.
  const float vx = pixels.width != 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
  const float vy = pixels.height != 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
  return {vx, vy, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, _nearClipPlane});
  // Orthographic rays are parallel, so only their origin varies. Perspective rays fan out from the
  // camera position, which needs a nonzero near distance to give a direction.
  if (_orthographic) return Ray(nearPoint, GetTransform().Forward());
  return Ray(nearPoint, nearPoint - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

bool Camera::IsVisible(const Bounds& bounds) const {
  // Projection times view takes world space to clip space, so the planes come out in world space
  // like the bounds.
  const auto planes = GeometryUtility::CalculateFrustumPlanes(ProjectionMatrix() * WorldToCameraMatrix());
  return GeometryUtility::TestPlanesAABB(planes, bounds);
}

void Camera::Render() {
  Graphics& graphics = Graphics::Current();
  RenderTexture* target = _targetTexture.Get();
  const bool clearColor = _clearFlags == CameraClearFlags::SolidColor || _clearFlags == CameraClearFlags::Skybox;
  // Every mode but Nothing clears depth; the Depth mode leaves the colour alone.
  const bool clearDepth = _clearFlags != CameraClearFlags::Nothing;
  if (clearDepth) {
    if (target) {
      target->Clear(true, clearColor, _backgroundColor);
    } else {
      // The screen has no RenderTexture to clear, so its clear is submitted as a draw, ahead of
      // the meshes.
      DrawSubmission clear;
      clear.kind = DrawKind::Clear;
      clear.camera = Handle<Camera>(this);
      clear.clearColor = _backgroundColor;
      clear.clearColorBuffer = clearColor;
      clear.clearDepth = true;
      graphics.Submit(std::move(clear), nullptr);
    }
  }
  const auto planes = GeometryUtility::CalculateFrustumPlanes(ProjectionMatrix() * WorldToCameraMatrix());
  // The range test comes first because shifting by a negative amount or by 32 or more is
  // undefined. A mask of -1 admits all 32 layers.
  const auto inMask = [this](int layer) { return layer >= 0 && layer < 32 && ((_cullingMask >> layer) & 1) != 0; };
  for (Renderer* renderer : Object::FindAllObjectsOfType<Renderer>()) {
    if (!renderer->IsActiveAndEnabled() || !inMask(renderer->GetGameObject().Layer())) continue;
    Mesh* mesh = renderer->RenderMesh();
    if (mesh == nullptr || !GeometryUtility::TestPlanesAABB(planes, renderer->GetBounds())) continue;
    const std::vector<Material*> materials = renderer->SharedMaterials();
    const Matrix4x4 matrix = renderer->GetTransform().LocalToWorldMatrix();
    for (std::size_t i = 0; i < materials.size(); ++i) {
      // Skips the empty slot but still counts it, so later materials keep their submesh.
      if (materials[i] == nullptr) continue;
      DrawSubmission draw;
      draw.mesh = Handle<Mesh>(mesh);
      draw.material = Handle<Material>(materials[i]);
      // Materials beyond the last submesh draw that one again: three materials on two submeshes
      // use 0, 1, 1.
      draw.subMesh = static_cast<int>(std::min<std::size_t>(i, static_cast<std::size_t>(mesh->SubMeshCount() - 1)));
      draw.matrix = matrix;
      draw.layer = renderer->GetGameObject().Layer();
      draw.camera = Handle<Camera>(this);
      draw.renderer = Handle<Renderer>(renderer);
      draw.castShadows = renderer->shadowCastingMode != ShadowCastingMode::Off;
      draw.receiveShadows = renderer->receiveShadows;
      graphics.Submit(std::move(draw), target);
    }
  }
  // These draws are filtered by layer and camera but not tested against the frustum.
  for (const DrawSubmission& frameDraw : graphics.FrameDraws()) {
    if (!inMask(frameDraw.layer)) continue;
    if (frameDraw.camera.Exists() && frameDraw.camera.Get() != this) continue;
    // A draw limited to a camera that is gone is dropped; otherwise it would pass for one meant
    // for every camera.
    if (!frameDraw.camera.IsNone() && !frameDraw.camera.Exists()) continue;
    // Works on a copy, so the frame's entry keeps its own camera setting for the other cameras
    // that read it.
    DrawSubmission draw = frameDraw;
    draw.camera = Handle<Camera>(this);
    graphics.Submit(std::move(draw), target);
  }
}

}  // namespace engine
