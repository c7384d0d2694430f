/*
 * Runs registered passes in the engine's Draw phase and gathers the labels they draw. When the
 * passes finish, the gathered labels become the last frame's list and gathering starts afresh.
 */
#include "engine/rendering/GUI.h"

#include <algorithm>
#include <cassert>

namespace engine {

GUI::GUI(Engine& engine) : _engine(engine) {
  // The handler captures this, so the object must stay at its address until the destructor removes
  // it.
  _drawHandler = _engine.AddPhaseHandler(FramePhase::Draw, [this] { RunPass(); });
}

GUI::~GUI() { _engine.RemovePhaseHandler(_drawHandler); }

GUI& GUI::Current() {
  Engine* engine = Engine::Current();
  assert(engine != nullptr && "no engine context exists");
  return engine->State<GUI>();
}

GUI::HandlerId GUI::AddPass(Handler handler) {
  const HandlerId id = _nextId++;
  _handlers.push_back({id, std::move(handler)});
  return id;
}

void GUI::RemovePass(HandlerId id) {
  std::erase_if(_handlers, [id](const Entry& entry) { return entry.id == id; });
}

void GUI::DrawLabel(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  GUI& gui = Current();
  // A label drawn outside a pass waits here for the next RunPass. A font size of 0 or less takes
  // the default.
  gui._frameLabels.push_back({rect, content.text, style.normal.textColor,
                              style.fontSize > 0 ? style.fontSize : GUIStyle::kDefaultFontSize, style.alignment});
}

void GUI::RunPass() {
  // Handlers may add or remove handlers: walk the ids present at the start
  // and skip those removed meanwhile.
  std::vector<HandlerId> ids;
  ids.reserve(_handlers.size());
  for (const Entry& entry : _handlers) ids.push_back(entry.id);
  for (const HandlerId id : ids) {
    // Looked up anew each time because a handler may reallocate the list; handlers added now first
    // run in the next pass.
    const auto found = std::find_if(_handlers.begin(), _handlers.end(), [id](const Entry& e) { return e.id == id; });
    if (found == _handlers.end()) continue;
    const Handler handler = found->handler;  // a copy: the handler may remove itself
    handler();
  }
  _lastFrameLabels = std::move(_frameLabels);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  _frameLabels.clear();
}

}  // namespace engine
