/*
 * Drives the camera rig to match the active virtual camera, either by a blend or by continuous
 * smoothing. SetActiveCamera records the rig's pose and starts a tween whose steps call OnBlend,
 * which interpolates from that record to the virtual camera. Once OnBlendEnded clears _isBlending,
 * LateUpdate smooths the rig after the virtual camera instead. Root, spring and camera are each
 * matched to their counterpart.
 */
#include "characters/camera/BaseCameraManager.h"

#include <cmath>

#include "characters/camera/BaseVirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/EngineTweens.h"
#include "framework/VeskExtensions.h"
#include "framework/VeskUtilities.h"

namespace vesk {

namespace {

// The velocity is updated in place, so a caller must keep one vector per smoothed value between
// frames.
engine::Vector3 SmoothDamp(const engine::Vector3& current, const engine::Vector3& target,
                           engine::Vector3& velocity, float smoothTime, float deltaTime) {
  constexpr float kNoLimit = engine::Mathf::Infinity;
  return {engine::Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, kNoLimit, deltaTime),
          engine::Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, kNoLimit, deltaTime),
          engine::Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, kNoLimit, deltaTime)};
}

}  // namespace

void BaseCameraManager::VirtualCamera::Activate() const {
  if (BaseVirtualCamera* target = camera.Get()) target->Activate();
}

// The first child is taken as the spring, so the order of the root's children matters.
void BaseCameraManager::Wake() { _spring = GetTransform().GetChild(0); }

engine::Camera* BaseCameraManager::GetCamera() {
  if (!_camera) _camera = GetGameObject().GetComponentInChildren<engine::Camera>();
  return _camera.Get();
}

void BaseCameraManager::AddVirtualCamera(BaseVirtualCamera* camera) {
  if (camera == nullptr) return;
  // The list takes the camera even when its name is taken. The table keeps the first holder, since
  // emplace does not overwrite, and lookups by name go on finding that one.
  virtualCameras.push_back(VirtualCamera{camera});
  const std::string& name = camera->GetGameObject().Name();
  if (!virtualCamerasTable.emplace(name, camera).second) {
    engine::Log::Error("A virtual camera named " + name + " is already registered", camera);
  }
}

void BaseCameraManager::SetActiveCamera(const std::string& cameraName, bool instant, bool ignoreDirectorMode) {
  const auto found = virtualCamerasTable.find(cameraName);
  // An unknown name leaves the active camera in place, whereas a known name whose camera is gone
  // passes null on and clears it.
  if (found == virtualCamerasTable.end()) return;
  SetActiveCamera(found->second.Get(), instant, ignoreDirectorMode);
}

void BaseCameraManager::SetActiveCamera(BaseVirtualCamera* camera, bool instant, bool ignoreDirectorMode) {
  // Comes before the null case, so director mode also blocks removal through this call.
  if (directorMode && !ignoreDirectorMode) return;
  if (camera == nullptr) {
    RemoveActiveCamera();
    return;
  }
  // Deactivation comes first, so choosing the camera that is already active still ends with its
  // Activate.
  if (BaseVirtualCamera* previous = activeVirtualCamera.Get()) previous->Deactivate();
  activeVirtualCamera = camera;
  camera->Activate();
  if (!_spring) _spring = GetTransform().GetChild(0);

  const engine::Transform& root = GetTransform();
  engine::Camera* rigCamera = GetCamera();
  // Taken from where the rig is now, so a blend begun during another starts from the point
  // reached. OnBlend needs a fixed start; interpolating from the moving pose would distort the
  // eased curve.
  _initialData.position = root.Position();
  _initialData.rotation = root.Rotation();
  _initialData.springLocalPosition = _spring ? _spring->LocalPosition() : engine::Vector3{};
  _initialData.cameraLocalRotation =
      rigCamera ? rigCamera->GetTransform().LocalRotation() : engine::Quaternion::identity;
  _initialData.fieldOfView = rigCamera ? rigCamera->FieldOfView() : 0.0f;

  if (instant || camera->instantBlend) {
    OnBlendEnded();
    return;
  }
  // Raised before the tween starts, so LateUpdate does not write against the blend.
  _isBlending = true;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // Blends share one id; an earlier tween left running would also call OnBlend and compete for the
  // same transforms.
  tweens.KillById(kBlendId);
  // The step callback resolves this handle on each call, so it does nothing once the manager is
  // gone.
  const engine::Handle<BaseCameraManager> self(this);
  tweens
      .Virtual(0.0f, 1.0f, camera->blendDuration,
               [self](float value) {
                 if (BaseCameraManager* manager = self.Get()) manager->OnBlend(value);
               })
      .SetId(kBlendId)
      .SetEase(camera->blendEase)
      .SetSpeedBased(camera->IsSpeedBased)
      .SetUpdate(engine::UpdateKind::Late, true)
      .OnComplete([this] { OnBlendEnded(); }, engine::TweenTarget::Of(*this));
}

void BaseCameraManager::RemoveActiveCamera() {
  // The rig stays where the blend had brought it, as LateUpdate does nothing without an active
  // camera.
  engine::EngineTweens::Current().KillById(kBlendId);
  activeVirtualCamera = nullptr;
  _isBlending = false;
}

void BaseCameraManager::OnBlend(float blendValue) {
  BaseVirtualCamera* camera = activeVirtualCamera.Get();
  if (camera == nullptr) return;
  // Holds an ease that overshoots within the two poses: 1.1 is used as 1.
  const float t = engine::Mathf::Clamp01(blendValue);
  engine::Transform& root = GetTransform();
  // The end pose is read anew at each step, so the blend still lands on a virtual camera that
  // moves meanwhile.
  root.SetPosition(engine::Vector3::Lerp(_initialData.position, camera->Position(), t));
  root.SetRotation(engine::Quaternion::Slerp(_initialData.rotation, camera->Rotation(), t));
  if (_spring) {
    _spring->SetLocalPosition(engine::Vector3::Lerp(_initialData.springLocalPosition, camera->SpringPosition(), t));
  }
  engine::Camera* rigCamera = GetCamera();
  engine::Camera* virtualCamera = camera->Camera();
  if (rigCamera != nullptr && virtualCamera != nullptr) {
    // From 60 to 40 degrees, t = 0.25 gives 55.
    rigCamera->SetFieldOfView(engine::Mathf::Lerp(_initialData.fieldOfView, virtualCamera->FieldOfView(), t));
    rigCamera->GetTransform().SetLocalRotation(engine::Quaternion::Slerp(
        _initialData.cameraLocalRotation, virtualCamera->GetTransform().LocalRotation(), t));
  }
  camera->OnBlend();
}

void BaseCameraManager::OnBlendEnded() {
  // Cleared even when the active camera is gone, so smoothing can resume for the next one.
  _isBlending = false;
  if (BaseVirtualCamera* camera = activeVirtualCamera.Get()) camera->OnBlendEnded();
}

void BaseCameraManager::LateUpdate() {
  BaseVirtualCamera* camera = activeVirtualCamera.Get();
  if (camera == nullptr || _isBlending) return;
  // These velocities outlive the frame and feed the next step, so one NaN would otherwise keep
  // spoiling the rig's pose.
  _positionVelocity = VeskExtensions::ZeroNaN(_positionVelocity);
  _rotationVelocity = VeskExtensions::ZeroNaN(_rotationVelocity);
  _springVelocity = VeskExtensions::ZeroNaN(_springVelocity);
  _cameraVelocity = VeskExtensions::ZeroNaN(_cameraVelocity);
  if (std::isnan(_fovVelocity)) _fovVelocity = 0;

  const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
  engine::Transform& root = GetTransform();
  root.SetPosition(SmoothDamp(root.Position(), camera->Position(), _positionVelocity, _smoothTime, dt));
  root.SetRotation(
      VeskUtilities::SmoothDampQuaternion(root.Rotation(), camera->Rotation(), _rotationVelocity, _smoothTime));
  if (_spring) {
    _spring->SetLocalPosition(
        SmoothDamp(_spring->LocalPosition(), camera->SpringPosition(), _springVelocity, _smoothTime, dt));
  }
  engine::Camera* rigCamera = GetCamera();
  engine::Camera* virtualCamera = camera->Camera();
  // Root and spring have already moved by now; without both cameras, just the field of view and
  // the camera's local rotation stay as they are.
  if (rigCamera == nullptr || virtualCamera == nullptr) return;
  engine::Transform& rigCameraTransform = rigCamera->GetTransform();
  rigCameraTransform.SetLocalRotation(VeskUtilities::SmoothDampQuaternion(
      rigCameraTransform.LocalRotation(), virtualCamera->GetTransform().LocalRotation(), _cameraVelocity,
      _smoothTime));
  rigCamera->SetFieldOfView(engine::Mathf::SmoothDamp(rigCamera->FieldOfView(), virtualCamera->FieldOfView(),
                                                      _fovVelocity, _smoothTime, engine::Mathf::Infinity, dt));
}

}  // namespace vesk
