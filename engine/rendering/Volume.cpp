/*
 * Manages a volume's two profile handles. The working copy is made on the first Profile() call,
 * takes precedence while it exists, and is destroyed when the shared profile changes or the volume
 * is removed.
 */
#include "engine/rendering/Volume.h"

namespace engine {

void Volume::SetSharedProfile(VolumeProfile* profile) {
  // Setting the same live profile again keeps the working copy; null skips this shortcut and drops
  // it.
  if (profile != nullptr && _sharedProfile.Exists() && _sharedProfile.Get() == profile) return;
  DropWorkingCopy();
  _sharedProfile = Handle<VolumeProfile>(profile);
}

VolumeProfile* Volume::Profile() {
  if (VolumeProfile* existing = _profile.Get()) return existing;
  VolumeProfile* copy = nullptr;
  if (const VolumeProfile* shared = _sharedProfile.Get()) {
    copy = Object::Create<VolumeProfile>(*shared);
    copy->SetName(shared->Name() + " (Instance)");
  } else {
    copy = Object::Create<VolumeProfile>("VolumeProfile (Instance)");
  }
  _profile = Handle<VolumeProfile>(copy);
  return copy;
}

VolumeProfile* Volume::ProfileInUse() const {
  if (VolumeProfile* working = _profile.Get()) return working;
  return _sharedProfile.Get();
}

void Volume::DropWorkingCopy() {
  if (VolumeProfile* working = _profile.Get()) Object::Destroy(working);
  _profile = nullptr;
}

void Volume::OnRemoved() { DropWorkingCopy(); }

}  // namespace engine
