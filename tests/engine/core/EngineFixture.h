#pragma once
// A fresh engine context with a manual clock for each test, the console
// printer off and every log line captured; and Recorder, a behaviour that
// writes each hook it gets into the fixture's journal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldList.h"
#include "engine/core/Log.h"

namespace engine::testing {

// Writes "<label>.<Hook>" into the current journal for every hook it gets.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string label_ = {}) : label(std::move(label_)) {}
  static inline std::vector<std::string>* journal = nullptr;
  std::string label;

  static void DeclareFields(FieldListBuilder& f) {
    Behaviour::DeclareFields(f);
    f.Add("label", &Recorder::label);
  }
  void Record(const std::string& hook) {
    if (journal) journal->push_back(label + "." + hook);
  }

 protected:
  void Wake() override { Record("Wake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnRemoved() override { Record("OnRemoved"); }
};

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    Log::SetConsoleEnabled(false);
    Recorder::journal = &journalLines;
    engine = std::make_unique<Engine>();
  }
  ~EngineFixture() override {
    engine.reset();
    Recorder::journal = nullptr;
    Log::SetConsoleEnabled(true);
  }

  void Step(int frames = 1, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }
  // The hooks recorded since the last call.
  std::vector<std::string> TakeJournal() { return std::exchange(journalLines, {}); }

  LogCapture log;
  std::vector<std::string> journalLines;
  std::unique_ptr<Engine> engine;
};

using Lines = std::vector<std::string>;

}  // namespace engine::testing
