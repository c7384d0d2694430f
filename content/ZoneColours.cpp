#include "content/ZoneColours.h"

#include <string>

#include "content/Palette.h"
#include "content/SharedLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/rendering/Material.h"
#include "game/ColorsManager.h"

namespace content {

const std::array<engine::Color, 4>& ZoneColours::Skies() {
  // Sky blue, mint, lavender, peach: far enough apart in hue that a new zone
  // is seen at once, pale enough that the interface stays readable.
  static const std::array<engine::Color, 4> skies = {
      Palette::kSky,
      engine::Color(0.56f, 0.94f, 0.80f),
      engine::Color(0.74f, 0.66f, 0.96f),
      engine::Color(0.98f, 0.78f, 0.62f),
  };
  return skies;
}

const std::array<engine::Color, 6>& ZoneColours::TurnedColours() {
  static const std::array<engine::Color, 6> colours = {
      Palette::kWater, Palette::kPoolFloor, Palette::kDeck, Palette::kScenery, Palette::kGrounds[0], Palette::kGrounds[1],
  };
  return colours;
}

vesk::ColorsManager& ZoneColours::Build(engine::Scene& scene) {
  auto* manager = engine::GameObject::Create(kObjectName, scene)->AddComponent<vesk::ColorsManager>();
  manager->automaticRandomHue = false;
  manager->colorHues.assign(Skies().begin(), Skies().end());
  manager->changeBackgroundColor = true;
  manager->overrideFogColor = false;
  // The main camera's sky (CameraRig), as the game start captures it; held
  // from the start so that a zone step reckons its hue turn from the sky
  // even where no game start was raised.
  manager->backgroundDefaultColor = manager->backgroundCurrentColor = Palette::kSky;
  manager->fogDefaultColor = manager->fogCurrentColor = Palette::kSky;
  manager->changeMaterials = true;
  for (const engine::Color& colour : TurnedColours()) {
    // The shared material every level piece of this colour draws with; made
    // now, so that the levels built later find it.
    engine::Material* material = SharedLooks::Lit(colour);
    vesk::ColorsManager::ColorElement element;
    element.material = engine::Handle<engine::Material>(material);
    element.property = std::string(material->MainColorProperty());
    element.GetColor();
    manager->materials.push_back(element);
  }
  return *manager;
}

}  // namespace content
