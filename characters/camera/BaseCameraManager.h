#pragma once
// The scene component that owns the real camera rig and moves it onto the
// active virtual camera: a blend on unscaled time (late tween update, id
// "CameraBlend") from the rig's pose at the switch to the camera's live pose,
// then a stiff smooth-damp late in every frame on scaled time.
//
// Rig layout (shared with every virtual camera): the root's world pose, its
// first child as spring (local position), the first camera on the root or
// below it (local rotation and field of view).
//
// Ownership: the scene owns the manager and the virtual cameras; the manager
// keeps weak handles only. Thread: main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class BaseVirtualCamera;

class BaseCameraManager : public VeskBehavior {
 public:
  // The tween id of the blend; a new switch kills the running one by it.
  static constexpr const char* kBlendId = "CameraBlend";

  // The rig's pose at the last switch; the start of the blend.
  struct CameraData {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 springLocalPosition;
    engine::Quaternion cameraLocalRotation;
    float fieldOfView = 0;
  };

  // One entry of the registration list (the editor activates through it).
  struct VirtualCamera {
    engine::Handle<BaseVirtualCamera> camera;
    void Activate() const;
  };

  bool directorMode = false;
  engine::Handle<BaseVirtualCamera> activeVirtualCamera;
  std::vector<VirtualCamera> virtualCameras;
  // By scene-object name; an entry whose camera was removed stays and reads
  // as none.
  std::map<std::string, engine::Handle<BaseVirtualCamera>> virtualCamerasTable;

  static void DeclareFields(engine::FieldListBuilder& f) {
    VeskBehavior::DeclareFields(f);
    f.Add("directorMode", &BaseCameraManager::directorMode);
  }

  virtual void AddVirtualCamera(BaseVirtualCamera* camera);
  // A name not in the table, or one whose camera was removed, switches to none.
  virtual void SetActiveCamera(const std::string& cameraName, bool instant, bool ignoreDirectorMode);
  virtual void SetActiveCamera(BaseVirtualCamera* camera, bool instant, bool ignoreDirectorMode);
  virtual void RemoveActiveCamera();
  // `blendValue` is clamped to [0, 1].
  virtual void OnBlend(float blendValue);
  virtual void OnBlendEnded();

  // The rig's camera (the first on the root or below),
  // found on first use; null when there is none.
  engine::Camera* GetCamera();
  engine::Transform* GetSpring() const { return _spring.Get(); }
  bool IsBlending() const { return _isBlending; }
  const CameraData& InitialData() const { return _initialData; }

 protected:
  void Wake() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::Camera> _camera;
  engine::Handle<engine::Transform> _spring;
  bool _isBlending = false;
  CameraData _initialData;
  // Smooth-damp state, kept across switches. Rotations as Euler degrees.
  engine::Vector3 _positionVelocity;
  engine::Vector3 _rotationVelocity;
  engine::Vector3 _springVelocity;
  engine::Vector3 _cameraVelocity;
  float _fovVelocity = 0;
  // Seconds of the late tracking.
  float _smoothTime = 0.005f;
};

}  // namespace vesk
