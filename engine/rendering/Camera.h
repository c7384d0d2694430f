#pragma once
// A camera: a view of the world from its transform along its +z axis (the
// engine's world is left-handed, +y up), drawn into the screen or into a
// render texture. Units: field of view in degrees (vertical), clip planes and
// orthographic size in world units, the viewport rect normalised 0..1 over
// the target, the pixel rect and screen points in target pixels with the
// origin bottom left.
//
// Screen points carry a depth: WorldToScreenPoint's z is the distance in
// front of the camera along its forward axis (negative behind it), and
// ScreenToWorldPoint takes the same depth. Viewport points work the same way
// in 0..1 units.
//
// The main camera is the first enabled camera, active in the hierarchy,
// whose object is tagged "MainCamera"; there may be none.
//
// Thread: main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/CameraClearFlags.h"

namespace engine {

class RenderTexture;

class Camera final : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera();
  ~Camera() override;

  // The main camera of the current context, or null.
  static Camera* Main();
  // Enabled cameras active in the hierarchy, by depth (then by enable order).
  static std::vector<Camera*> AllCameras();

  float FieldOfView() const { return _fieldOfView; }
  // Clamped to [1e-5, 179] degrees.
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return _nearClipPlane; }
  void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
  float FarClipPlane() const { return _farClipPlane; }
  void SetFarClipPlane(float distance) { _farClipPlane = distance; }
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }
  const Color& BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(const Color& color) { _backgroundColor = color; }
  CameraClearFlags ClearFlags() const { return _clearFlags; }
  void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
  bool Orthographic() const { return _orthographic; }
  void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
  // Half the view's height in world units.
  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size) { _orthographicSize = size; }
  int CullingMask() const { return _cullingMask; }
  void SetCullingMask(int mask) { _cullingMask = mask; }

  // The normalised viewport over the target; the pixel rect follows it.
  Rect GetRect() const { return {_viewport.x, _viewport.y, _viewport.z, _viewport.w}; }
  void SetRect(const Rect& rect) { _viewport = {rect.x, rect.y, rect.width, rect.height}; }
  Rect PixelRect() const;
  // Sets the viewport so that the pixel rect becomes `pixels` (with a target
  // of zero size nothing changes).
  void SetPixelRect(const Rect& pixels);
  int PixelWidth() const;
  int PixelHeight() const;

  // Width over height: the pixel rect's unless set; SetAspect fixes it until
  // ResetAspect. A pixel rect of zero height gives 1.
  float Aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { _aspectSet = false; }

  // Null: the screen (Screen's pixel size).
  RenderTexture* TargetTexture() const;
  void SetTargetTexture(RenderTexture* texture);

  // World to view space (OpenGL style: the camera looks down -z, so a point
  // in front has a negative view z) and view to clip space.
  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 ProjectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the screen point (z ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // Whether any part of `bounds` (world space) may be inside the view volume.
  bool IsVisible(const Bounds& bounds) const;

  // Draws the renderers this camera sees into its target now, recording the
  // clear and one submission per visible renderer and material (see
  // Graphics). Works on a disabled camera too (that is how one renders on
  // request).
  void Render();

  static void DeclareFields(FieldListBuilder& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Target pixel size (the render texture's or the screen's).
  float TargetWidth() const;
  float TargetHeight() const;
  // Camera local space (x right, y up, z forward) to and from viewport
  // coordinates with depth.
  Vector3 LocalToViewport(const Vector3& local) const;
  Vector3 ViewportToLocal(const Vector3& viewport) const;

  float _fieldOfView = 60.0f;
  float _nearClipPlane = 0.1f;
  float _farClipPlane = 1000.0f;
  float _depth = 0.0f;
  Color _backgroundColor{0.1f, 0.1f, 0.1f, 1.0f};
  CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
  bool _orthographic = false;
  float _orthographicSize = 5.0f;
  int _cullingMask = -1;
  // The viewport rect as x, y, width, height (a field list has no Rect).
  Vector4 _viewport{0.0f, 0.0f, 1.0f, 1.0f};
  float _aspect = 1.0f;
  bool _aspectSet = false;
  Handle<RenderTexture> _targetTexture;
  // Order in which cameras were enabled: ties of depth keep it.
  std::uint64_t _enableOrder = 0;
};

}  // namespace engine
