#pragma once
// A fresh engine context per test with a screen of 1000 x 2000 pixels, an
// event system, one overlay canvas with a raycaster, an input driver and
// every log line captured; helpers make rectangles and images under it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputDriver.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// Writes "<name>.<Event>" for each pointer event it gets into a shared list.
class PointerLog : public Behaviour, public PointerHandler {
 public:
  PointerLog()
      : PointerHandler({PointerEventKind::Enter, PointerEventKind::Exit, PointerEventKind::Down,
                        PointerEventKind::Up, PointerEventKind::Click, PointerEventKind::BeginDrag,
                        PointerEventKind::Drag, PointerEventKind::EndDrag, PointerEventKind::Scroll}) {}
  static inline std::vector<std::string>* lines = nullptr;

  void OnPointerEnter(PointerEventData&) override { Write("Enter"); }
  void OnPointerExit(PointerEventData&) override { Write("Exit"); }
  void OnPointerDown(PointerEventData&) override { Write("Down"); }
  void OnPointerUp(PointerEventData&) override { Write("Up"); }
  void OnPointerClick(PointerEventData&) override { Write("Click"); }
  void OnBeginDrag(PointerEventData&) override { Write("BeginDrag"); }
  void OnDrag(PointerEventData&) override { Write("Drag"); }
  void OnEndDrag(PointerEventData&) override { Write("EndDrag"); }
  void OnScroll(PointerEventData&) override { Write("Scroll"); }

 private:
  void Write(const char* event) {
    if (lines) lines->push_back(GetGameObject().Name() + "." + event);
  }
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Log::SetConsoleEnabled(false);
    PointerLog::lines = &events;
    engine = std::make_unique<Engine>();
    engine::Screen::SetResolution(1000, 2000);
    driver = std::make_unique<InputDriver>(*engine);
    eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    raycaster = canvasObject->AddComponent<GraphicRaycaster>();
  }
  ~UiFixture() override {
    driver.reset();
    engine.reset();
    PointerLog::lines = nullptr;
    Log::SetConsoleEnabled(true);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(1.0 / 60.0);
  }
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

  RectTransform& CanvasRect() { return *canvas->GetRectTransform(); }

  // A rectangle under `parent` (the canvas when null), anchored at the
  // parent's centre, `size` large, its centre at `position` from there.
  RectTransform* MakeRect(const std::string& name, const Vector2& position, const Vector2& size,
                          RectTransform* parent = nullptr) {
    GameObject* object = GameObject::Create(name);
    auto* rect = object->AddComponent<RectTransform>();
    object->GetTransform().SetParent(parent ? &parent->GetTransform() : &canvas->GetTransform(), false);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }
  // A rectangle with an image that logs its pointer events.
  GameObject* MakeTarget(const std::string& name, const Vector2& position, const Vector2& size,
                         RectTransform* parent = nullptr) {
    RectTransform* rect = MakeRect(name, position, size, parent);
    rect->GetGameObject().AddComponent<Image>();
    rect->GetGameObject().AddComponent<PointerLog>();
    return &rect->GetGameObject();
  }
  // Screen point of a canvas position given from the canvas centre.
  static Vector2 At(const Vector2& fromCentre) { return Vector2{500, 1000} + fromCentre; }

  void Tap(const Vector2& at, int finger = 0) {
    driver->BeginTouch(finger, at);
    driver->EndTouch(finger);
    Step(2);
  }

  LogCapture log;
  std::vector<std::string> events;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<InputDriver> driver;
  EventSystem* eventSystem = nullptr;
  Canvas* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
};

using Lines = std::vector<std::string>;

}  // namespace engine::testing
