#pragma once
// A fresh engine context with a manual clock for each rendering test, the
// console log silenced and every line captured.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::testing {

class RenderingTest : public ::testing::Test {
 protected:
  RenderingTest() {
    Log::SetConsoleEnabled(false);
    engine = std::make_unique<Engine>();
  }
  ~RenderingTest() override {
    engine.reset();
    Log::SetConsoleEnabled(true);
  }
  void Step(int frames = 1, double seconds = 0.1) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }

  LogCapture log;
  std::unique_ptr<Engine> engine;
};

}  // namespace engine::testing
