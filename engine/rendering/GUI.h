#pragma once
// The immediate-mode GUI pass of an engine context. Components add a pass
// handler; once per frame, in the Draw phase, every handler runs (in the
// order added) and the labels it draws with Label are recorded. The labels
// of the last pass are LastFrameLabels(), in screen pixels with y pointing
// down, so tests read what a presenter would draw. Labels drawn outside a
// pass belong to the next one.
//
// Made on first use with the context (Engine::State) and destroyed with it.
// Thread: main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/rendering/GUIContent.h"
#include "engine/rendering/GUIStyle.h"

namespace engine {

class GUI {
 public:
  using Handler = std::function<void()>;
  using HandlerId = std::uint32_t;

  // One drawn label: the rectangle, its text and the style's values then.
  struct Label {
    Rect rect;
    std::string text;
    Color color;
    int fontSize = 0;
    GUIStyle::Alignment alignment = GUIStyle::Alignment::UpperLeft;
  };

  explicit GUI(Engine& engine);
  ~GUI();
  GUI(const GUI&) = delete;
  GUI& operator=(const GUI&) = delete;

  // The state of the current context; asserts that a context exists.
  static GUI& Current();

  // Runs `handler` in every pass from the next one on until removed; a
  // handler removed during a pass does not run in it any more.
  HandlerId AddPass(Handler handler);
  void RemovePass(HandlerId id);

  // Draws `content` in `rect` with `style`'s colour, size and alignment.
  static void DrawLabel(const Rect& rect, const GUIContent& content, const GUIStyle& style);

  const std::vector<Label>& LastFrameLabels() const { return _lastFrameLabels; }

 private:
  void RunPass();

  struct Entry {
    HandlerId id = 0;
    Handler handler;
  };
  Engine& _engine;
  Engine::PhaseHandlerId _drawHandler = 0;
  std::vector<Entry> _handlers;
  HandlerId _nextId = 1;
  std::vector<Label> _frameLabels;
  std::vector<Label> _lastFrameLabels;
};

}  // namespace engine
