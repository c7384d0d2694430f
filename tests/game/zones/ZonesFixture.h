/*
 * Builds the small world that zone tests run in. The constructor starts the engine first and then
 * makes the camera, shader, game data and events through static calls that take no engine
 * argument. A test typically adds materials and a manager with the helpers, calls LoadLevel to
 * drive the code under test, and then reads hues, fog and the notice count.
 */
#pragma once
// A fresh engine with a main camera, a shader that declares "_BaseColor",
// a game data holding the level number, the zone length and the two game
// events, a random generator whose integer draws are chosen by the test,
// and a count of the colour-change notices.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/rendering/Shader.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "framework/VeskExtensions.h"
#include "game/ColorsManager.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"

namespace vesk::testing {

// Integer draws return `next`; each asked range is recorded.
class ChosenRandom : public engine::Random {
 public:
  // Returned as it stands, without a check against the asked range, so a test may choose a value
  // outside it.
  int next = 20;
  std::vector<std::pair<int, int>> ranges;
  using engine::Random::Range;
  // Overriding one Range overload would hide the others, so the using declaration above keeps them
  // callable.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
    ranges.emplace_back(minInclusive, maxExclusive);
    return next;
  }
};

class ZonesFixture : public ::testing::Test {
 protected:
  ZonesFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    auto generator = std::make_unique<ChosenRandom>();
    // Taken before the move, because the unique_ptr gives no access to the generator once the
    // services hold it.
    random = generator.get();
    engine::Services::Current().SetGenerator(std::move(generator));
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    camera = cameraObject->AddComponent<engine::Camera>();
    shader = engine::Shader::Register(
        "Zones/Lit", {{"_BaseColor", engine::ShaderPropertyType::Color, {1, 1, 1, 1}, 0}});

    data = engine::Object::Create<GameData>("GameData");
    data->levelNumber = Make<VeskInt>("levelNumber");
    data->levelNumber->value(1);
    data->zoningLevelsCount = Make<VeskInt>("zoningLevelsCount");
    data->zoningLevelsCount->value(5);
    data->onGameStart = Make<VeskEvent>("onGameStart");
    data->onLevelLoaded = Make<VeskEvent>("onLevelLoaded");
    ColorsManager::OnColorChanged().Add([this] { ++notices; });
  }
  // The engine goes down while the console is still muted, so its shutdown messages stay out of
  // the test output.
  ~ZonesFixture() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  template <class T>
  static T* Make(const std::string& name) {
    T* object = engine::Object::Create<T>();
    object->SetName(name);
    return object;
  }

  engine::Material* MakeMaterial(const std::string& name, const engine::Color& color) {
    auto* material = engine::Object::Create<engine::Material>(shader, name);
    material->SetColor("_BaseColor", color);
    return material;
  }

  ColorsManager& MakeManager(const std::vector<engine::Material*>& listed = {}) {
    engine::GameObject* object = engine::GameObject::Create("ColorsManager");
    // Inactive while the list is filled, so whatever the manager does on activation already finds
    // its materials.
    object->SetActive(false);
    auto* manager = object->AddComponent<ColorsManager>();
    for (engine::Material* material : listed) {
      ColorsManager::ColorElement element;
      element.material = material;
      manager->materials.push_back(element);
    }
    object->SetActive(true);
    return *manager;
  }

  // The event carries no number, so the new level has to be stored before handlers run and read
  // it.
  void LoadLevel(int number) {
    data->levelNumber->value(number);
    data->onLevelLoaded->Dispatch();
  }

  static float Hue(const engine::Color& color) { return VeskExtensions::GetHue(color); }
  // Saturation is well above zero because a grey has no hue to read back. Hue 0 gives about (0.6,
  // 0.12, 0.12).
  static engine::Color FromHue(float hue) { return engine::Color::HSVToRGB(hue, 0.8f, 0.6f); }
  static engine::Color Fog() { return engine::RenderSettings::Current().fogColor; }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  ChosenRandom* random = nullptr;
  engine::Camera* camera = nullptr;
  engine::Shader* shader = nullptr;
  GameData* data = nullptr;
  int notices = 0;
};

}  // namespace vesk::testing
