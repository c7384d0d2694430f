/*
 * Shows a rise of the diamond balance as icons flying to a counter, and times the counters'
 * numbers to match. Wake binds the balance and collects the Main and Overall counters; each rise
 * then goes through OnDiamondsCountChange to SpawnDiamonds, which works out start, end and delays
 * and gives each icon to Fly. GetDelay and GetDuration repeat the same timing as sums, so a change
 * to the flight in SpawnDiamonds or Fly has to be made there too. The start and end targets,
 * aboveTransform and startDelay serve one spawn and are then cleared, so they must be set before
 * the balance changes.
 */
#include "game/DiamondsManager.h"

#include <algorithm>

#include "characters/BaseCharacterController.h"
#include "engine/core/Log.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/services/Random.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/ObjectPooler.h"
#include "framework/VeskExtensions.h"
#include "framework/VeskUtilities.h"
#include "game/DiamondsCount.h"
#include "game/GameData.h"
#include "variables/VeskInt.h"

namespace vesk {

void DiamondsManager::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("spawnDiamonds", &DiamondsManager::spawnDiamonds);
  f.Add("maxDiamondsSpawned", &DiamondsManager::maxDiamondsSpawned);
  f.Add("randomOffset", &DiamondsManager::randomOffset);
  f.Add("sizeFactor", &DiamondsManager::sizeFactor);
  f.Add("startDuration", &DiamondsManager::startDuration);
  f.Add("moveDelay", &DiamondsManager::moveDelay);
  f.Add("endDuration", &DiamondsManager::endDuration);
  f.Add("delayRange", &DiamondsManager::delayRange);
  f.Add("endEase", &DiamondsManager::endEase);
  f.Add("easeOvershoot", &DiamondsManager::easeOvershoot);
  f.Add("diamondPrefab", &DiamondsManager::diamondPrefab);
  f.Add("startTarget", &DiamondsManager::startTarget);
  f.Add("endTarget", &DiamondsManager::endTarget);
  f.Add("startDelay", &DiamondsManager::startDelay);
  f.Add("aboveTransform", &DiamondsManager::aboveTransform);
}

void DiamondsManager::Wake() {
  GameData* data = gameData();
  if (data != nullptr && data->diamondsOverallCount.Exists()) {
    data->diamondsOverallCount->BindListener(this, &DiamondsManager::OnDiamondsCountChange);
    // The first difference is measured from this value, so a balance that exists at wake does not
    // set off a flight.
    _previousDiamondsCount = data->diamondsOverallCount->value();
  }

  std::vector<DiamondsCount*> counters = VeskUtilities::FindLoadedObjectsOfType<DiamondsCount>(true);
  // Walking backwards lets erase remove an entry without shifting those still to be visited. The
  // test compares before it decrements, so an empty list ends at once and the unsigned index does
  // not wrap inside the loop.
  for (std::size_t i = counters.size(); i-- > 0;) {
    const DiamondsCount::DiamondsCountType kind = counters[i]->diamondsNumberType;
    // A Main counter is remembered as the landing point and also stays in the list, so its text is
    // refreshed along with the Overall ones.
    if (kind == DiamondsCount::DiamondsCountType::Main) {
      _mainDiamondsCount = &counters[i]->GetTransform();
    } else if (kind != DiamondsCount::DiamondsCountType::Overall) {
      counters.erase(counters.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  _overallDiamondsCounts.assign(counters.begin(), counters.end());

  _masterCanvas = VeskUtilities::GetMasterCanvas();
  // SpawnDiamonds tests the same handle, so without a master canvas no icon is created.
  if (!_masterCanvas.Exists()) {
    engine::Log::Warning(kNoMasterCanvasText, this);
    return;
  }
  engine::GameObject* parent = engine::GameObject::Create(kDiamondsParentName);
  parent->GetTransform().SetParent(&_masterCanvas->GetTransform(), false);
  _diamondsParent = &parent->GetTransform();
}

void DiamondsManager::OnDiamondsCountChange() {
  const GameData* data = gameData();
  if (data == nullptr || !data->diamondsOverallCount.Exists()) return;
  const std::int32_t balance = data->diamondsOverallCount->value();
  // From 100 to 130 gives 30 and a flight. From 130 to 80 gives -50, and the counters run down in
  // a tenth of a second without icons.
  const std::int32_t difference = balance - _previousDiamondsCount;
  // Stored before either branch, so each change is measured from the one before it.
  _previousDiamondsCount = balance;
  if (difference > 0) {
    SpawnDiamonds(difference, true);
    return;
  }
  for (const auto& counter : _overallDiamondsCounts) {
    if (DiamondsCount* kept = counter.Get()) kept->RefreshText(0.1f, 0.0f);
  }
}

// Balance and level count move by the same amount, and a missing variable is skipped. No flight is
// started here: that is the work of OnDiamondsCountChange, which listens to the balance.
void DiamondsManager::AddDiamonds(std::int32_t count) {
  GameData* data = gameData();
  if (data == nullptr) return;
  if (data->diamondsOverallCount.Exists()) {
    data->diamondsOverallCount->value(data->diamondsOverallCount->value() + count);
  }
  if (data->diamondsLevelCount.Exists()) {
    data->diamondsLevelCount->value(data->diamondsLevelCount->value() + count);
  }
}

void DiamondsManager::UpdateTexts() {
  ResetOptions();
  for (const auto& counter : _overallDiamondsCounts) {
    if (DiamondsCount* kept = counter.Get()) kept->RefreshText(kept->textDuration, kept->textDelay);
  }
}

void DiamondsManager::ResetOptions() {
  startTarget = nullptr;
  endTarget = nullptr;
  aboveTransform = nullptr;
  startDelay = 0.0f;
}

// With a cap of 10, a gain of 100 flies 10 icons and a gain of 4 flies 4. The cap limits the
// icons, not the amount the counters show.
std::int32_t DiamondsManager::FlightCount(std::int32_t count) const { return std::min(maxDiamondsSpawned, count); }

// Seconds until the first icon reaches the end point. With startDuration 0.5, moveDelay 0.2,
// endDuration 0.6, delayRange 0.1 to 0.5 and no extra delay, several icons give 0.5 + 0.1 + 0.6 +
// 0.2 = 1.4. A single icon has no scatter and no start delay, so it gives 0.8.
float DiamondsManager::GetDelay(std::int32_t count, float extraDelay) const {
  const std::int32_t n = FlightCount(count);
  if (n >= 2) return startDuration + delayRange.x + extraDelay + endDuration + moveDelay;
  if (n == 1) return endDuration + moveDelay;
  return delayRange.x + extraDelay + endDuration + moveDelay;
}

float DiamondsManager::GetDuration(std::int32_t count, float extraDelay) const {
  const std::int32_t n = FlightCount(count);
  // Handled first because n - 1 would be a zero divisor below. The sum comes down to
  // startDuration, which gives the counter time to run although one icon lands in a single moment.
  if (n == 1) return startDuration + endDuration + moveDelay - GetDelay(count, extraDelay);
  const float steps = static_cast<float>(n - 1);
  // The start of the last icon, written with the same spacing as in SpawnDiamonds. With the
  // numbers given at GetDelay and five icons it is 0.5, the last landing is at 1.8, and the
  // counters run for 0.4 seconds.
  const float lastStart = delayRange.x + (delayRange.y - delayRange.x) / steps * steps + extraDelay;
  return (lastStart + startDuration + endDuration + moveDelay) - GetDelay(count, extraDelay);
}

float DiamondsManager::GetWholeDuration(std::int32_t count, float extraDelay) const {
  return GetDelay(count, extraDelay) + GetDuration(count, extraDelay);
}

engine::Vector3 DiamondsManager::ScreenPointOf(const engine::GameObject& object, const engine::Vector3& fallback) {
  // A UI object's position is used as a screen point as it stands; other objects are projected by
  // the main camera.
  if (object.GetComponent<engine::RectTransform>() != nullptr) return object.GetTransform().Position();
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return fallback;
  return camera->WorldToScreenPoint(object.GetTransform().Position());
}

engine::Vector3 DiamondsManager::StartPoint(float width, float height) {
  // Later choices replace earlier ones: the screen centre, then the player, then startTarget. On a
  // 1080 by 1920 screen the centre is (540, 960).
  engine::Vector3 start(width * 0.5f, height * 0.5f, 0.0f);
  const GameData* data = gameData();
  BaseCharacterController* player = data != nullptr ? data->player.Get() : nullptr;
  if (player != nullptr && !startTarget.Exists()) {
    const engine::Vector3 position = player->GetTransform().Position();
    // Zero marks the offset as not yet measured. The bounds are read once and the offset is then
    // added to the player's present position, so the start follows the player; an offset of
    // exactly zero is measured again on each call.
    if (_boundsOffset == engine::Vector3::zero) {
      _boundsOffset = VeskExtensions::GetChildrenBounds(&player->GetGameObject()).center - position;
    }
    if (const engine::Camera* camera = engine::Camera::Main()) {
      start = camera->WorldToScreenPoint(position + _boundsOffset);
    }
  }
  if (const engine::GameObject* target = startTarget.Get()) start = ScreenPointOf(*target, start);
  return start;
}

engine::Vector3 DiamondsManager::EndPoint(float width, float height) const {
  // The same order of preference as in StartPoint: a point at nine tenths of width and height,
  // then the Main counter, then endTarget.
  engine::Vector3 end(width * 0.9f, height * 0.9f, 0.0f);
  if (const engine::Transform* main = _mainDiamondsCount.Get()) end = main->Position();
  if (const engine::GameObject* target = endTarget.Get()) end = ScreenPointOf(*target, end);
  return end;
}

void DiamondsManager::SpawnDiamonds(std::int32_t count, bool updateText) {
  if (!spawnDiamonds) {
    UpdateTexts();
    return;
  }
  engine::GameObject* prefab = diamondPrefab.Get();
  if (count <= 0 || prefab == nullptr || !_masterCanvas.Exists()) return;

  const std::int32_t n = FlightCount(count);
  const VeskUtilities::ScreenResolution screen = VeskUtilities::GetScreenResolution();
  const auto width = static_cast<float>(screen.width);
  const auto height = static_cast<float>(screen.height);
  const engine::Vector3 start = StartPoint(width, height);
  const engine::Vector3 end = EndPoint(width, height);
  // A lone icon gets no scatter offset, so its first move would go nowhere; a duration of 0 sends
  // it on to the second one.
  const float scatterDuration = n >= 2 ? startDuration : 0.0f;
  // A pooled icon comes back shrunk to nothing: its scale starts from the
  // template's every time instead of compounding.
  const engine::Vector3 iconScale = prefab->GetTransform().LocalScale() * sizeFactor;
  engine::Random& random = engine::Random::Current();

  for (std::int32_t i = 0; i < n; ++i) {
    auto* icon = dynamic_cast<engine::GameObject*>(
        Instantiate(prefab, engine::Vector3::zero, engine::Quaternion::identity, _diamondsParent.Get()));
    if (icon == nullptr) continue;
    engine::Transform& transform = icon->GetTransform();
    // The icon joins the siblings of aboveTransform, just before its index and not below 0. This
    // comes before position and scale are set, because changing the parent can alter the local
    // scale.
    if (engine::Transform* above = aboveTransform.Get(); above != nullptr && above->Parent() != nullptr) {
      transform.SetParent(above->Parent(), true);
      transform.SetSiblingIndex(std::max(above->GetSiblingIndex() - 1, 0));
    }
    transform.SetPosition(start);
    transform.SetLocalScale(iconScale);
    // Hidden until its own delay has passed, when OnStart in Fly shows it; otherwise waiting icons
    // would pile up at the start point.
    icon->SetActive(false);

    engine::Vector3 scatter = transform.Position();
    float delay = 0.0f;
    if (n > 1) {
      scatter += engine::Vector3(random.Range(-randomOffset.x, randomOffset.x),
                                 random.Range(-randomOffset.y, randomOffset.y), 0.0f);
      // Start times are spread evenly over delayRange. With 0.1 to 0.5 and five icons they are
      // 0.1, 0.2, 0.3, 0.4 and 0.5, and the last one matches GetDuration. The test for n above 1
      // keeps the divisor from being 0.
      delay = startDelay + delayRange.x + (delayRange.y - delayRange.x) / static_cast<float>(n - 1) *
                                              static_cast<float>(i);
    }
    Fly(*icon, scatter, end, delay, scatterDuration);
  }

  if (updateText) {
    // n is already capped, so capping it again inside the two methods changes nothing. The
    // counters start when the first icon lands and finish with the last.
    const float duration = GetDuration(n, startDelay);
    const float delay = GetDelay(n, startDelay);
    for (const auto& counter : _overallDiamondsCounts) {
      if (DiamondsCount* kept = counter.Get()) kept->RefreshText(duration, delay);
    }
  }
  // Must follow the text refresh, which still reads startDelay.
  ResetOptions();
}

// Chains three tweens, each started when the one before completes: out to the scatter point, on to
// the end point, then a shrink to nothing before the icon is given back. The shrink comes after
// the landing and is not part of the counters' timing.
void DiamondsManager::Fly(engine::GameObject& icon, const engine::Vector3& scatterPoint,
                          const engine::Vector3& endPoint, float delay, float scatterDuration) {
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  const engine::Handle<engine::GameObject> handle(&icon);
  const engine::Handle<DiamondsManager> manager(this);
  // Still flying: not removed, and not handed back to the pool by other
  // code (a pooled icon stays alive but inactive there).
  const auto flying = [handle] { return handle.Exists() && handle->ActiveSelf(); };
  // Copied now because the later moves start after this method has returned; a change of the
  // settings in mid-flight, or the loss of the manager, does not affect an icon already on its
  // way.
  const float moveDuration = endDuration;
  const float rest = moveDelay;
  const engine::EaseKind ease = endEase;
  const float overshoot = easeOvershoot;

  engine::TransformTweens::Move(tweens, icon.GetTransform(), scatterPoint, scatterDuration)
      .SetDelay(delay)
      .SetUpdate(true)
      .OnStart([handle] {
        // Besides showing the icon, this makes flying() true. Left inactive, it would fail the
        // check in the next callback and the chain would stop there.
        if (engine::GameObject* object = handle.Get()) object->SetActive(true);
      })
      .OnComplete([&tweens, handle, manager, flying, endPoint, moveDuration, rest, ease, overshoot] {
        // Each later stage repeats this check, so an icon taken away in mid-flight is not moved,
        // shrunk or given back a second time.
        if (!flying()) return;
        engine::TransformTweens::Move(tweens, handle->GetTransform(), endPoint, moveDuration)
            .SetDelay(rest)
            .SetEase(ease, overshoot)
            .SetUpdate(true)
            .OnComplete([&tweens, handle, manager, flying] {
              if (!flying()) return;
              engine::TransformTweens::Scale(tweens, handle->GetTransform(), 0.0f, 0.2f)
                  .SetUpdate(true)
                  .OnComplete([handle, manager, flying] {
                    if (!flying()) return;
                    // The icon can outlive the manager. It is then given to ObjectPooler directly
                    // instead of being left in the scene at scale zero.
                    if (DiamondsManager* owner = manager.Get()) {
                      owner->RemoveIcon(*handle.Get());
                    } else {
                      ObjectPooler::Destroy(handle.Get());
                    }
                  });
            });
      });
}

void DiamondsManager::RemoveIcon(engine::GameObject& icon) { Destroy(&icon); }

}  // namespace vesk
