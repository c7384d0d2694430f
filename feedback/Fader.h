#pragma once
// Keeps the divers visible: every frame it casts rays from its own position
// (it sits with the camera) to five points of each diver's ragdoll (hands,
// feet, head) and fades every mesh in the way to alpha `value`, then back
// to the alpha it had when first seen once no ray has hit it for longer
// than a frame. It works on the "_BaseColor" colour of each renderer's own
// material, so other renderers sharing the authored material keep their
// opacity.
//
// Fades and restores take 0.5 s and are never interrupted: a mesh that
// leaves the rays while fading finishes the fade before it is restored, and
// the other way round. At each level start the renderers seen so far are
// forgotten as they are, faded or not.
//
// Thread: main thread only, once per frame.

#include <optional>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class Fader : public VeskBehavior {
 public:
  static constexpr const char* kColorProperty = "_BaseColor";
  static constexpr float kFadeDuration = 0.5f;

  // What the fader knows of one renderer found in the way.
  struct FadedRenderer {
    // Real time since start (seconds) when a ray last hit the renderer.
    float timeSinceRaycasted = 0.0f;
    // The alpha to fade back to: the material's when first hit.
    float defaultAlpha = 1.0f;
    // The last fade or restore started, or none; a finished one stays set.
    std::optional<engine::Tween> tween;
  };
  struct Entry {
    engine::Handle<engine::MeshRenderer> renderer;
    FadedRenderer record;
  };

  // The alpha of a faded mesh.
  float value = 0.2f;

  static void DeclareFields(engine::FieldListBuilder& f) {
    VeskBehavior::DeclareFields(f);
    f.Add("value", &Fader::value);
  }

  // Every renderer found in the way since the level started, in the order
  // found; destroyed renderers stay listed and are skipped.
  const std::vector<Entry>& objects() const { return _objects; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnLevelStart();
  // One ray to `point`; a renderer hit is recorded as seen at `now`.
  void Cast(const engine::Vector3& point, float now);
  void Fade(Entry& entry, float now, float frameTime);

  std::vector<Entry> _objects;
};

}  // namespace vesk
