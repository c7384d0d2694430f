/*
 * Fades objects that stand between this object and the players' ragdolls. Each Update casts a ray
 * to the hands, feet and head of each player; the first renderer hit on a ray is added to _objects
 * or has its hit time refreshed. Fade then walks the list and tweens each material's alpha towards
 * value while hits continue, and back to the recorded alpha once they stop. The casts must come
 * before the fade pass, which judges by the times they stamp.
 */
#include "feedback/Fader.h"

#include "characters/CharacterController.h"
#include "characters/abilities/BaseRagdollBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderingTweens.h"
#include "engine/tween/EngineTweens.h"
#include "framework/debug/DebugDraw.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "variables/VeskEvent.h"

namespace vesk {

void Fader::Start() {
  VeskBehavior::Start();
  GameData* data = gameData();
  if (VeskEvent* levelStart = data != nullptr ? data->onLevelStart.Get() : nullptr) {
    levelStart->BindListener(this, &Fader::OnLevelStart);
  }
}

// Forgets all recorded renderers and their original alphas; later hits record them afresh.
void Fader::OnLevelStart() { _objects = {}; }

void Fader::Update() {
  GameData* data = gameData();
  if (data == nullptr || !data->player.Exists()) return;
  const std::shared_ptr<GameInstance> instance = gameInstance();
  if (instance == nullptr) return;
  engine::Time& time = engine::Time::Current();
  const auto now = static_cast<float>(time.RealtimeSinceStartup());

  for (const auto& [index, handle] : instance->players) {
    // A diver removed but still listed (after a death, until the next one
    // takes its index) stops the whole frame, the fade pass included.
    const CharacterController* diver = handle.Get();
    if (diver == nullptr) return;
    const auto* ragdoll = diver->GetGameObject().GetComponentInChildren<BaseRagdollBehavior>(false);
    if (ragdoll == nullptr) continue;
    for (const engine::Handle<engine::Transform>* bone :
         {&ragdoll->rightHand, &ragdoll->leftHand, &ragdoll->rightFoot, &ragdoll->leftFoot, &ragdoll->head}) {
      // A bone the ragdoll does not name gives no point.
      if (const engine::Transform* transform = bone->Get()) Cast(transform->Position(), now);
    }
  }

  const auto frameTime = static_cast<float>(time.UnscaledDeltaTime());
  for (std::size_t i = 0; i < _objects.size(); ++i) Fade(_objects[i], now, frameTime);
}

void Fader::Cast(const engine::Vector3& point, float now) {
  const engine::Vector3 origin = GetTransform().Position();
  const engine::Vector3 toPoint = point - origin;
  engine::RaycastHit hit;
  // The vector's own length is the maximum distance, so the ray ends at the bone and anything
  // behind it is not hit.
  if (!engine::Physics::Raycast(origin, toPoint, &hit, toPoint.magnitude())) {
    DebugDraw::DrawLine(origin, point, engine::Color::red);
    return;
  }
  DebugDraw::DrawLine(origin, point, engine::Color::blue);
  const engine::Collider* collider = hit.collider;
  if (collider == nullptr) return;
  engine::MeshRenderer* renderer = collider->GetGameObject().GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) return;
  // One entry per renderer: a repeated hit only renews the time, which keeps the default alpha
  // from being overwritten by an already faded one.
  for (Entry& entry : _objects) {
    if (entry.renderer.Get() == renderer) {
      entry.record.timeSinceRaycasted = now;
      return;
    }
  }
  // Only the shared material is asked first, so that renderers that can
  // never fade get no material copy of their own.
  const engine::Material* shared = renderer->SharedMaterial();
  if (shared == nullptr || !shared->HasProperty(kColorProperty)) return;
  engine::Material* own = renderer->GetMaterial();
  // The alpha is read here, before this entry's first fade, and is what Fade later restores. The
  // empty tween marks an entry that has not faded yet.
  _objects.push_back({engine::Handle<engine::MeshRenderer>(renderer), {now, own->GetColor(kColorProperty).a, std::nullopt}});
}

void Fader::Fade(Entry& entry, float now, float frameTime) {
  engine::MeshRenderer* renderer = entry.renderer.Get();
  if (renderer == nullptr) return;
  engine::Material* material = renderer->GetMaterial();
  if (material == nullptr) return;
  FadedRenderer& record = entry.record;
  const engine::Color color = material->GetColor(kColorProperty);
  // An entry hit this frame has a difference of 0. One last hit at 10.00 s and checked at 10.05 s
  // with a 0.016 s frame gives 0.05, so it counts as no longer in the way.
  const bool seenJustNow = now - record.timeSinceRaycasted <= frameTime;
  const bool running = record.tween.has_value() && record.tween->IsRunning();
  float alpha = value;
  if (!seenJustNow) {
    // Nothing to restore before a first fade; never cut a fade short.
    if (!record.tween.has_value() || running) return;
    alpha = record.defaultAlpha;
  } else if (running) {
    // A running tween is left to finish in either direction; the state is looked at again on later
    // frames, so a change of direction waits for its end.
    return;
  }
  // Already at the wanted alpha, so no new tween is started each frame while the object stays
  // faded or restored.
  if (color.a == alpha) return;
  record.tween = engine::RenderingTweens::MaterialColor(engine::EngineTweens::Current(), *material,
                                                        engine::Color(color.r, color.g, color.b, alpha), kColorProperty,
                                                        kFadeDuration);
}

}  // namespace vesk
