/*
 * Recolours a renderer's materials by name whenever the ColorsManager announces a change. Wake
 * stores the renderer handle and the subscription token, and OnRemoved needs that token to
 * unsubscribe. In between, each event runs UpdateColor, which looks the manager up afresh.
 */
#include "game/BaseColorsListener.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/rendering/Material.h"
#include "game/ColorsManager.h"
#include "game/GameData.h"

namespace vesk {

namespace {

// Removes every occurrence, not just a trailing one: "Gold (Instance) (Instance)" becomes "Gold".
// The search resumes at the erased position, where the following text now begins.
std::string WithoutInstanceSuffix(std::string name) {
  static constexpr std::string_view kSuffix = " (Instance)";
  for (std::size_t at = name.find(kSuffix); at != std::string::npos; at = name.find(kSuffix, at)) {
    name.erase(at, kSuffix.size());
  }
  return name;
}

}  // namespace

void BaseColorsListener::Wake() {
  _renderer = GetComponent<engine::Renderer>();
  _subscription = ColorsManager::OnColorChanged().Add([this] { UpdateColor(); }, this);
}

void BaseColorsListener::OnRemoved() { ColorsManager::OnColorChanged().Remove(_subscription); }

void BaseColorsListener::UpdateColor() {
  GameData* data = gameData();
  if (data == nullptr || data->IsQuitting) return;
  engine::Renderer* renderer = _renderer.Get();
  if (renderer == nullptr) return;
  ColorsManager* manager = nullptr;
  if (!data->TryGetManager(manager)) return;
  for (engine::Material* material : renderer->GetMaterials()) {
    if (material == nullptr) continue;
    const std::string name = WithoutInstanceSuffix(material->Name());
    const ColorsManager::ColorElement* match = nullptr;
    for (const ColorsManager::ColorElement& element : manager->materials) {
      const engine::Material* asset = element.material.Get();
      // The first element with an equal name wins, so later duplicates have no effect. Only the
      // renderer's name was stripped; the manager's is compared as it stands.
      if (asset != nullptr && asset->Name() == name) {
        match = &element;
        break;
      }
    }
    if (match != nullptr) {
      material->SetColor(match->property, match->currentColor);
    } else {
      engine::Log::Warning("No material with the name " + name + " found in the ColorsManager", this);
    }
  }
}

}  // namespace vesk
