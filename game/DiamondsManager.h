#pragma once
// The interface's single diamond manager. Whenever the balance grows it
// flies up to `maxDiamondsSpawned` icons from the player (or a given start
// object) to the main counter and makes the kept counters count up in step
// with the icons' arrival. Others reach it through the manager registry and
// set the options of the next flight (start and end objects, an extra start
// delay, an element to draw the icons next to); a flight that ran resets
// them.
//
// Positions on the master canvas are screen pixels. Every icon tween runs on
// unscaled time. Icons are made and removed through the pool-aware
// operations, so a pooled icon template is reused.
//
// Thread: main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseKind.h"
#include "engine/ui/Canvas.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class DiamondsCount;

class DiamondsManager : public VeskBehavior {
 public:
  static constexpr const char* kNoMasterCanvasText = "No MasterCanvas found!";
  static constexpr const char* kDiamondsParentName = "Diamonds";

  bool spawnDiamonds = true;
  std::int32_t maxDiamondsSpawned = 100;
  // Half-range of each icon's scatter per axis, in screen pixels.
  engine::Vector2 randomOffset{300.0f, 300.0f};
  float sizeFactor = 1.0f;
  // Seconds (unscaled).
  float startDuration = 0.3f;
  float moveDelay = 0.2f;
  float endDuration = 0.8f;
  // Start delays of the first and of the last icon, in seconds.
  engine::Vector2 delayRange{0.2f, 1.0f};
  engine::EaseKind endEase = engine::EaseKind::OutQuad;
  float easeOvershoot = 1.70158f;
  // The icon template, an interface element.
  engine::Handle<engine::GameObject> diamondPrefab;
  // Options of the next flight.
  engine::Handle<engine::GameObject> startTarget;
  engine::Handle<engine::GameObject> endTarget;
  float startDelay = 0.0f;
  engine::Handle<engine::Transform> aboveTransform;

  static void DeclareFields(engine::FieldListBuilder& f);

  // One flight for `count` diamonds; with `updateText` the kept counters
  // count along.
  void SpawnDiamonds(std::int32_t count, bool updateText);
  void SpawnDiamonds(std::int32_t count) { SpawnDiamonds(count, false); }
  // The balance's change callback.
  void OnDiamondsCountChange();
  // Adds to the balance, then to the level count.
  void AddDiamonds(std::int32_t count);
  void UpdateTexts();

  void SetStartTarget(engine::GameObject* obj) { startTarget = obj; }
  void SetEndTarget(engine::GameObject* obj) { endTarget = obj; }
  void SetTargets(engine::GameObject* start, engine::GameObject* end) {
    startTarget = start;
    endTarget = end;
  }
  void SetStartDelay(float seconds) { startDelay = seconds; }
  void SetAboveTransform(engine::Transform* transform) { aboveTransform = transform; }
  void ResetOptions();

  // Seconds until the first icon of a flight of `count` arrives, from the
  // first to the last arrival, and their sum.
  float GetDelay(std::int32_t count, float startDelay) const;
  float GetDuration(std::int32_t count, float startDelay) const;
  float GetWholeDuration(std::int32_t count, float startDelay) const;

  // --- inspection ---
  const std::vector<engine::Handle<DiamondsCount>>& OverallDiamondsCounts() const { return _overallDiamondsCounts; }
  engine::Transform* MainDiamondsCount() const { return _mainDiamondsCount.Get(); }
  engine::Transform* DiamondsParent() const { return _diamondsParent.Get(); }
  std::int32_t PreviousDiamondsCount() const { return _previousDiamondsCount; }

 protected:
  void Wake() override;

 private:
  std::int32_t FlightCount(std::int32_t count) const;
  // Where a start or end object sits on the screen: an interface element's
  // own position, else the main camera's screen point of it.
  static engine::Vector3 ScreenPointOf(const engine::GameObject& object, const engine::Vector3& fallback);
  engine::Vector3 StartPoint(float width, float height);
  engine::Vector3 EndPoint(float width, float height) const;
  void Fly(engine::GameObject& icon, const engine::Vector3& scatterPoint, const engine::Vector3& endPoint,
           float delay, float scatterDuration);
  void RemoveIcon(engine::GameObject& icon);

  std::vector<engine::Handle<DiamondsCount>> _overallDiamondsCounts;
  engine::Handle<engine::Transform> _mainDiamondsCount;
  engine::Handle<engine::Transform> _diamondsParent;
  engine::Handle<engine::Canvas> _masterCanvas;
  std::int32_t _previousDiamondsCount = 0;
  // From the player's position to the centre of its renderers' bounds;
  // zero until measured.
  engine::Vector3 _boundsOffset;
};

}  // namespace vesk
