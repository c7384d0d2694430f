#pragma once
// A post-processing volume: applies the effects of a profile to the cameras
// it covers (global: every camera), blended by `weight` (0..1), the higher
// `priority` winning.
//
// Two profiles: SharedProfile() is the authored asset, shared by every
// volume that uses it and never changed through Profile(). Profile() is this
// volume's working copy, cloned from the shared one on first use and owned
// by the volume (destroyed with it); changes to it affect this volume only.
// Without a shared profile, Profile() makes an empty working profile.
//
// Thread: main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/rendering/VolumeProfile.h"

namespace engine {

class Volume final : public Behaviour {
 public:
  bool isGlobal = true;
  float weight = 1.0f;
  float priority = 0.0f;

  VolumeProfile* SharedProfile() const { return _sharedProfile.Get(); }
  // Replacing the shared profile drops a working copy made from the old one.
  void SetSharedProfile(VolumeProfile* profile);
  VolumeProfile* Profile();
  bool HasInstantiatedProfile() const { return _profile.Exists(); }
  // The profile the presenter applies: the working copy when made, else the
  // shared one.
  VolumeProfile* ProfileInUse() const;

  static void DeclareFields(FieldListBuilder& f) {
    Behaviour::DeclareFields(f);
    f.Add("isGlobal", &Volume::isGlobal);
    f.Add("weight", &Volume::weight);
    f.Add("priority", &Volume::priority);
    f.Add("sharedProfile", &Volume::_sharedProfile);
  }

 protected:
  void OnRemoved() override;

 private:
  void DropWorkingCopy();

  Handle<VolumeProfile> _sharedProfile;
  Handle<VolumeProfile> _profile;
};

}  // namespace engine
