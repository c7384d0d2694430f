#pragma once
// A fresh engine context per test (manual clock, playing, not the editor),
// every log line captured, and helpers to make variable assets and
// destroyable callback targets.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"

namespace vesk::testing {

// A component that callbacks can name as their target.
class Target : public engine::Behaviour {
 public:
  int calls = 0;
  void Hit() { ++calls; }
};

class VariablesFixture : public ::testing::Test {
 public:
  VariablesFixture() {
    engine::Log::SetConsoleEnabled(false);
    context = std::make_unique<engine::Engine>();
  }
  ~VariablesFixture() override {
    context.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // A named asset of class T, not yet enabled.
  template <class T>
  T& Make(const std::string& name) {
    T* asset = engine::Object::Create<T>();
    asset->SetName(name);
    return *asset;
  }
  Target& MakeTarget(const std::string& name = "target") {
    return *engine::GameObject::Create(name)->AddComponent<Target>();
  }
  void SetPlaying(bool playing) { engine::Application::Current().SetPlaying(playing); }
  engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) context->StepFrame(1.0 / 60.0);
  }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> context;
};

}  // namespace vesk::testing
