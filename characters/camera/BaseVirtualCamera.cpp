/*
 * Registers a camera rig with the game's camera manager and passes poses between the two rigs.
 * Wake finds the manager through the game data, registers, takes the optional starting pose and
 * switches the object off; Activate later asks the manager for the switch and copies the chosen
 * parts of the main rig. The single copy methods read from the manager's rig, while
 * PasteMainCamera writes to it. Which camera is active is held by the manager alone, so the
 * methods here compare against its handle instead of keeping a flag.
 */
#include "characters/camera/BaseVirtualCamera.h"

#include "characters/camera/BaseCameraManager.h"
#include "engine/core/Application.h"
#include "framework/VeskUtilities.h"
#include "game/BaseGameData.h"

namespace vesk {

void BaseVirtualCamera::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("activateOnAwake", &BaseVirtualCamera::activateOnAwake);
  f.Add("instantBlend", &BaseVirtualCamera::instantBlend);
  f.Add("blendDuration", &BaseVirtualCamera::blendDuration);
  f.Add("blendEase", &BaseVirtualCamera::blendEase);
  f.Add("onAwakeCopySpring", &BaseVirtualCamera::onAwakeCopySpring);
  f.Add("onAwakeCopyPosition", &BaseVirtualCamera::onAwakeCopyPosition);
  f.Add("onAwakeCopyRotation", &BaseVirtualCamera::onAwakeCopyRotation);
  f.Add("onAwakeCopyFOV", &BaseVirtualCamera::onAwakeCopyFOV);
  f.Add("copySpring", &BaseVirtualCamera::copySpring);
  f.Add("copyPosition", &BaseVirtualCamera::copyPosition);
  f.Add("copyRotation", &BaseVirtualCamera::copyRotation);
  f.Add("copyFOV", &BaseVirtualCamera::copyFOV);
  f.Add("IsSpeedBased", &BaseVirtualCamera::IsSpeedBased);
}

engine::Vector3 BaseVirtualCamera::SpringPosition() const {
  return _spring ? _spring->LocalPosition() : engine::Vector3{};
}

engine::Camera* BaseVirtualCamera::Camera() {
  // The lookup repeats while the handle is empty, so a camera added later is still found.
  if (!_camera) _camera = GetGameObject().GetComponentInChildren<engine::Camera>();
  return _camera.Get();
}

bool BaseVirtualCamera::isActive() const {
  const BaseCameraManager* manager = _cameraManager.Get();
  // Without a manager the answer is false, even if the object itself is switched on.
  return manager != nullptr && manager->activeVirtualCamera.Get() == this;
}

bool BaseVirtualCamera::isSolo() {
  engine::Camera* camera = Camera();
  // The exact float comparison works because Solo stores this same constant.
  return camera != nullptr && camera->Depth() == kSoloDepth;
}

void BaseVirtualCamera::Wake() {
  if (engine::Camera* camera = Camera()) {
    camera->SetEnabled(false);
    // Clears a solo mark saved with the scene, so isSolo starts out false.
    camera->SetDepth(0);
  }
  // The spring is found by its place, so another child put before it would be taken instead.
  _spring = GetTransform().GetChild(0);

  BaseGameData* data = BaseGameData::Instance();
  BaseCameraManager* manager = nullptr;
  // Returning here also skips the Deactivate below, which is why a camera without a manager keeps
  // its object's state.
  if (data == nullptr || !data->TryGetManager(manager)) return;
  _cameraManager = manager;
  manager->AddVirtualCamera(this);
  // A second camera of the same name stays unregistered and untouched.
  const auto entry = manager->virtualCamerasTable.find(GetGameObject().Name());
  // AddVirtualCamera returns nothing, so the table shows whether this camera got the name.
  if (entry == manager->virtualCamerasTable.end() || entry->second.Get() != this) return;

  // The copies come first, so the pose is in place before the switch below can make this camera
  // the active one.
  if (onAwakeCopySpring) CopySpring();
  if (onAwakeCopyPosition) CopyPosition();
  if (onAwakeCopyRotation) CopyRotation();
  if (onAwakeCopyFOV) CopyFOV();
  Deactivate();
  // This has to follow Deactivate, which would take the camera out of the manager again and switch
  // its object off.
  if (activateOnAwake) manager->SetActiveCamera(this, true, true);
}

void BaseVirtualCamera::Activate() {
  BaseCameraManager* manager = _cameraManager.Get();
  if (manager == nullptr) return;
  // This test ends the recursion: the nested call finds itself active and goes straight on to the
  // steps below. When it returns, the outer call runs those steps as well, so they must bear being
  // run twice in one switch.
  if (manager->activeVirtualCamera.Get() != this) {
    // The switch calls back in here once this camera is the active one; a
    // switch refused by director mode still activates the object below.
    manager->SetActiveCamera(this, false, false);
  }
  GetGameObject().SetActive(true);
  engine::Camera* camera = Camera();
  engine::Camera* rigCamera = manager->GetCamera();
  if (camera != nullptr && rigCamera != nullptr) {
    // This camera does not normally render, but Solo can enable it, and it then shows the same
    // backdrop as the rig.
    camera->SetBackgroundColor(rigCamera->BackgroundColor());
    camera->SetClearFlags(rigCamera->ClearFlags());
  }
  if (copySpring) CopySpring();
  if (copyPosition) CopyPosition();
  if (copyRotation) CopyRotation();
  if (copyFOV) CopyFOV();
}

void BaseVirtualCamera::Deactivate() {
  BaseCameraManager* manager = _cameraManager.Get();
  // Only the active camera clears the manager's choice; deactivating another one leaves the
  // current view alone.
  if (manager != nullptr && manager->activeVirtualCamera.Get() == this) manager->RemoveActiveCamera();
  GetGameObject().SetActive(false);
}

void BaseVirtualCamera::Solo() {
  engine::Camera* camera = Camera();
  if (camera == nullptr) return;
  camera->SetDepth(kSoloDepth);
  // Outside play mode only the depth mark changes and the camera stays as it was.
  if (engine::Application::Current().IsPlaying()) camera->SetEnabled(true);
}

void BaseVirtualCamera::Unsolo() {
  engine::Camera* camera = Camera();
  if (camera == nullptr) return;
  camera->SetDepth(0);
  if (engine::Application::Current().IsPlaying()) camera->SetEnabled(false);
}

void BaseVirtualCamera::CopyPosition() {
  if (BaseCameraManager* manager = _cameraManager.Get()) GetTransform().SetPosition(manager->GetTransform().Position());
}

void BaseVirtualCamera::CopyRotation() {
  if (BaseCameraManager* manager = _cameraManager.Get()) GetTransform().SetRotation(manager->GetTransform().Rotation());
}

void BaseVirtualCamera::CopyFOV() {
  BaseCameraManager* manager = _cameraManager.Get();
  if (manager == nullptr) return;
  engine::Camera* camera = Camera();
  engine::Camera* rigCamera = manager->GetCamera();
  if (camera != nullptr && rigCamera != nullptr) camera->SetFieldOfView(rigCamera->FieldOfView());
}

void BaseVirtualCamera::CopySpring() {
  // Looked up here as well as in Wake, so the copy also works on an object that has not woken yet.
  if (!_spring) _spring = GetTransform().GetChild(0);
  BaseCameraManager* manager = _cameraManager.Get();
  if (manager == nullptr) return;
  engine::Transform* rigSpring = manager->GetTransform().GetChild(0);
  if (_spring && rigSpring != nullptr) _spring->SetLocalPosition(rigSpring->LocalPosition());
}

void BaseVirtualCamera::CopyMainCamera() {
  // Wake normally sets the manager; the search covers a call made before that.
  if (!_cameraManager) _cameraManager = VeskUtilities::FindLoadedObjectOfType<BaseCameraManager>(true);
  if (!_cameraManager) return;
  // All four parts are copied here, whatever the copy flags say.
  CopyPosition();
  CopyRotation();
  CopyFOV();
  CopySpring();
}

void BaseVirtualCamera::PasteMainCamera() {
  if (!_cameraManager) _cameraManager = VeskUtilities::FindLoadedObjectOfType<BaseCameraManager>(true);
  BaseCameraManager* manager = _cameraManager.Get();
  if (manager == nullptr) return;
  // The pose goes straight into the rig's transforms without a switch or a blend, and the
  // manager's active camera stays the same.
  manager->GetTransform().SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
  engine::Camera* camera = Camera();
  engine::Camera* rigCamera = manager->GetCamera();
  if (camera != nullptr && rigCamera != nullptr) rigCamera->SetFieldOfView(camera->FieldOfView());
  engine::Transform* rigSpring = manager->GetTransform().GetChild(0);
  if (_spring && rigSpring != nullptr) rigSpring->SetLocalPosition(_spring->LocalPosition());
}

}  // namespace vesk
