#pragma once
// A fresh engine context per test with the carving shaders registered, every
// log line captured, and helpers that build areas and a square brush.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <polyclipping/clipper.hpp>

#include "carving/CarvableArea.h"
#include "carving/CarvableAreaRenderer.h"
#include "carving/CarvingShaders.h"
#include "carving/ICarver.h"
#include "carving/VectorEx.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Mesh.h"

namespace vesk::testing {

// A brush of an axis-aligned rectangle, outline clockwise, mesh at z = 0.
class SquareCarver : public ICarver {
 public:
  SquareCarver() {
    _mesh = engine::Object::Create<engine::Mesh>("square");
  }
  void Set(float x0, float y0, float x1, float y1) {
    _lower = {x0, y0};
    _upper = {x1, y1};
    _mesh->SetVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    _mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    _outline = {VectorEx::ToVector2i(engine::Vector2(x0, y0)), VectorEx::ToVector2i(engine::Vector2(x0, y1)),
                VectorEx::ToVector2i(engine::Vector2(x1, y1)), VectorEx::ToVector2i(engine::Vector2(x1, y0))};
  }
  CarveBounds GetBounds() override { return {_lower, _upper}; }
  ClipperLib::Path GetVertices() override { return _outline; }
  engine::Mesh* GetMesh() override { return _mesh.Get(); }

 private:
  engine::Vector2 _lower, _upper;
  ClipperLib::Path _outline;
  engine::Handle<engine::Mesh> _mesh;
};

class CarvingFixture : public ::testing::Test {
 protected:
  CarvingFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    CarvingShaders::Register();
  }
  ~CarvingFixture() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(1.0 / 60.0);
  }

  // An area sized by its scale, centred so that its origin lands on
  // `origin` (whole sizes), with a mask painter.
  CarvableArea& MakeArea(float width, float height, float blockSize, engine::Vector2 origin = {0, 0},
                         int frameInterval = 1) {
    engine::GameObject* object = engine::GameObject::Create("area");
    object->SetActive(false);
    object->GetTransform().SetLocalScale({width, height, 1});
    object->GetTransform().SetPosition({origin.x + width / 2, origin.y + height / 2, 0.5f});
    object->AddComponent<CarvableAreaRenderer>();
    auto* area = object->AddComponent<CarvableArea>();
    area->blockSize = blockSize;
    area->frameInterval = frameInterval;
    object->SetActive(true);
    return *area;
  }

  static double BlockArea(const CarvableBlock& block) {
    double area = 0;
    for (const ClipperLib::Path& path : block.polygons) area += ClipperLib::Area(path);
    return std::abs(area) / (1e5 * 1e5);
  }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace vesk::testing
