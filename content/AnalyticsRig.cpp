/*
 * Creates the analytics object once and wires its recorder to the counter assets, then adds the
 * manager beside it. A later call finds the living recorder and leaves before creating anything,
 * so the manager is not duplicated either.
 */
#include "content/AnalyticsRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "variables/VeskAnalyticsManager.h"
#include "variables/VeskAssets.h"
#include "variables/VeskData.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"

namespace content {

void AnalyticsRig::Build(engine::Scene& scene) {
  // The recorder survives scene loads: a second one would count every
  // session and event twice.
  if (!engine::FindObjectsOfType<vesk::VeskAnalytics::VeskData>(true).empty()) return;

  engine::GameObject* object = engine::GameObject::Create("Analytics", scene);
  auto* recorder = object->AddComponent<vesk::VeskAnalytics::VeskData>();
  // The counters are looked up by name and type: renaming an asset or changing its type means
  // changing the matching line here.
  recorder->totalPlaytime = vesk::VeskAssets::Load<vesk::VeskFloat>("totalPlaytime");
  recorder->sessionPlaytime = vesk::VeskAssets::Load<vesk::VeskFloat>("sessionPlaytime");
  recorder->sessionNumber = vesk::VeskAssets::Load<vesk::VeskInt>("sessionNumber");
  recorder->currentLevelAttempts = vesk::VeskAssets::Load<vesk::VeskInt>("currentLevelAttempts");
  recorder->levelAttempts = vesk::VeskAssets::Load<vesk::VeskInt>("levelAttempts");
  recorder->dayNumber = vesk::VeskAssets::Load<vesk::VeskInt>("dayNumber");
  // No address: nothing leaves the device.
  recorder->uriString.clear();
  object->AddComponent<vesk::VeskAnalyticsManager>();
}

}  // namespace content
