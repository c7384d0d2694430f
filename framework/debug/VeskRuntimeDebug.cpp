/*
 * Queues debug lines and texts in pooled slots and draws them until they expire. The static calls
 * find or create the manager and pass to its Register methods, which fill a slot. LateUpdate
 * rebuilds the line meshes if needed, submits them and then ages the entries, while a separate GUI
 * pass draws the texts. The two sides meet in each text's flag: the GUI pass marks it drawn, and
 * LateUpdate reads that mark before it frees a timed text or refreshes an attached one.
 */
#include "framework/debug/VeskRuntimeDebug.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/rendering/Graphics.h"

namespace vesk {
namespace {

// Kept in the engine's own state rather than in a global, so each engine has its own manager.
struct InstanceState {
  engine::Handle<VeskRuntimeDebug> instance;
};

InstanceState& State() { return engine::Engine::Current()->State<InstanceState>(); }

// Combines the flags as bits: DrawnGizmo (1) with DrawnGUI (2) gives DrawnAll (3).
VeskRuntimeDebug::DrawFlag With(VeskRuntimeDebug::DrawFlag flag, VeskRuntimeDebug::DrawFlag added) {
  return static_cast<VeskRuntimeDebug::DrawFlag>(static_cast<std::uint8_t>(flag) | static_cast<std::uint8_t>(added));
}

// The first free slot, or a new one at the end.
template <class Entry>
Entry& FreeSlot(std::vector<Entry>& entries) {
  // A reused slot still holds its former values, so the caller must set every field. The returned
  // reference is valid only until the list next grows.
  const auto free = std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.occupied; });
  if (free != entries.end()) return *free;
  return entries.emplace_back();
}

}  // namespace

VeskRuntimeDebug* VeskRuntimeDebug::Instance() {
  // State() dereferences the current engine, so its absence has to be caught first.
  if (engine::Engine::Current() == nullptr) return nullptr;
  return State().instance.Get();
}

VeskRuntimeDebug& VeskRuntimeDebug::CheckAndBuildHiddenRTDrawObject() {
  InstanceState& state = State();
  // The cheap handle lookup comes first, then a search of the loaded objects, and only then a new
  // object. Both later paths store the handle so that the next call ends here.
  if (VeskRuntimeDebug* present = state.instance.Get()) return *present;
  if (auto* found = engine::FindObjectOfType<VeskRuntimeDebug>()) {
    state.instance = found;
    return *found;
  }
  engine::GameObject* object = engine::GameObject::Create(GO_NAME);
  auto* manager = object->AddComponent<VeskRuntimeDebug>();
  state.instance = manager;
  if (engine::Application::Current().IsPlaying()) engine::SceneManager::Current().KeepAcrossLoads(*object);
  return *manager;
}

void VeskRuntimeDebug::DrawLine(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& color,
                                float duration, bool depthTest) {
  // The public parameter asks for a depth test, whereas the entry stores its absence, hence the
  // negation.
  CheckAndBuildHiddenRTDrawObject().RegisterLine(start, end, color, duration, !depthTest);
}

void VeskRuntimeDebug::DrawRay(const engine::Vector3& start, const engine::Vector3& dir, const engine::Color& color,
                               float duration, bool depthTest) {
  CheckAndBuildHiddenRTDrawObject().RegisterLine(start, start + dir, color, duration, !depthTest);
}

void VeskRuntimeDebug::DrawText(const engine::Vector3& pos, const std::string& text, const engine::Color& color,
                                int size, float duration, bool popUp) {
  CheckAndBuildHiddenRTDrawObject().RegisterDrawText(pos, text, color, size, duration, popUp);
}

void VeskRuntimeDebug::AttachText(engine::Transform& transform, std::function<std::string()> strFunc,
                                  const engine::Vector3& offset, const engine::Color& color, int size) {
  CheckAndBuildHiddenRTDrawObject().RegisterAttachText(transform, std::move(strFunc), offset, color, size);
}

engine::Camera* VeskRuntimeDebug::GetDebugDrawCamera() { return engine::Camera::Main(); }

void VeskRuntimeDebug::Wake() { CheckInitialized(); }

void VeskRuntimeDebug::CheckInitialized() {
  // Wake and every Register method call this, so whichever runs first does the setup and later
  // calls leave the batches and lists alone.
  if (_initialized) return;
  _ZTestBatch = std::make_unique<BatchedLineDraw>(true);
  _AlwaysBatch = std::make_unique<BatchedLineDraw>(false);
  _lineEntries.reserve(kInitialCapacity);
  _textStyle = engine::GUIStyle{};
  _textStyle.alignment = engine::GUIStyle::Alignment::UpperLeft;
  _drawTextEntries.reserve(kInitialCapacity);
  _attachTextEntries.reserve(kInitialCapacity);
  _initialized = true;
}

void VeskRuntimeDebug::OnEnable() {
  // The pass captures a handle instead of this, so a callback that outlives the manager finds null
  // and does nothing.
  engine::Handle<VeskRuntimeDebug> self(this);
  _guiPass = engine::GUI::Current().AddPass([self] {
    if (VeskRuntimeDebug* manager = self.Get()) manager->DrawTextOnGUI();
  });
}

void VeskRuntimeDebug::OnDisable() {
  engine::GUI::Current().RemovePass(_guiPass);
  _guiPass = 0;
}

void VeskRuntimeDebug::OnRemoved() {
  // An id of 0 means no pass is registered, which keeps a pass already removed by OnDisable from
  // being removed twice.
  if (_guiPass != 0) OnDisable();
  if (_AlwaysBatch) _AlwaysBatch->Dispose();
  if (_ZTestBatch) _ZTestBatch->Dispose();
}

void VeskRuntimeDebug::RegisterLine(const engine::Vector3& start, const engine::Vector3& end,
                                    const engine::Color& color, float timer, bool noZTest) {
  CheckInitialized();
  DrawLineEntry& entry = FreeSlot(_lineEntries);
  entry.occupied = true;
  entry.start = start;
  entry.end = end;
  entry.color = color;
  entry.timer = timer;
  entry.noZTest = noZTest;
  // The meshes are not touched here; however many lines are queued before the next late update,
  // they cost one rebuild.
  _linesNeedRebuild = true;
}

void VeskRuntimeDebug::RegisterDrawText(const engine::Vector3& anchor, const std::string& text,
                                        const engine::Color& color, int size, float timer, bool popUp) {
  CheckInitialized();
  DrawTextEntry& entry = FreeSlot(_drawTextEntries);
  entry.occupied = true;
  entry.anchor = anchor;
  entry.content.text = text;
  entry.timer = timer;
  entry.duration = timer;
  entry.popUp = popUp;
  // The gizmo bit is set in advance, so a single GUI pass is enough to reach DrawnAll.
  entry.flag = DrawFlag::DrawnGizmo;
  entry.size = size;
  entry.color = color;
}

void VeskRuntimeDebug::RegisterAttachText(engine::Transform& target, std::function<std::string()> strFunc,
                                          const engine::Vector3& offset, const engine::Color& color, int size) {
  CheckInitialized();
  if (!strFunc) return;
  AttachTextEntry& entry = FreeSlot(_attachTextEntries);
  entry.occupied = true;
  entry.offset = offset;
  entry.transform = &target;
  entry.strFunc = std::move(strFunc);
  entry.color = color;
  entry.size = size;
  // Read once right away, so the first GUI pass has a text to show before any refresh has
  // happened.
  entry.content.text = entry.strFunc();
  entry.flag = DrawFlag::DrawnGizmo;
}

void VeskRuntimeDebug::Clear() {
  _drawTextEntries.clear();
  _lineEntries.clear();
  // Without this the old meshes would go on being submitted although their entries are gone.
  _linesNeedRebuild = true;
}

void VeskRuntimeDebug::LateUpdate() {
  TickAndDrawLines();
  TickTexts();
}

void VeskRuntimeDebug::RebuildDrawLineBatchMesh() {
  _ZTestBatch->Clear();
  _AlwaysBatch->Clear();
  for (const DrawLineEntry& entry : _lineEntries) {
    if (!entry.occupied) continue;
    (entry.noZTest ? *_AlwaysBatch : *_ZTestBatch).AddLine(entry.start, entry.end, entry.color);
  }
  _ZTestBatch->BuildBatch();
  _AlwaysBatch->BuildBatch();
}

void VeskRuntimeDebug::TickAndDrawLines() {
  if (!_initialized) return;
  // Rebuilding and submitting come before ageing, so a new line is shown at least once. With
  // duration 0 and a frame of 0.016 s, it is submitted, its timer falls to -0.016, and the next
  // update rebuilds without it.
  if (_linesNeedRebuild) {
    RebuildDrawLineBatchMesh();
    _linesNeedRebuild = false;
  }
  // Both batches every frame, also when empty; the over-everything one first.
  for (const BatchedLineDraw* batch : {_AlwaysBatch.get(), _ZTestBatch.get()}) {
    if (batch->mesh() == nullptr || batch->mat() == nullptr) continue;
    engine::Graphics::DrawMesh(batch->mesh(), engine::Matrix4x4::identity, batch->mat(), DrawLineLayer, nullptr, 0,
                               false, false);
  }
  const auto deltaTime = static_cast<float>(engine::Time::Current().DeltaTime());
  for (DrawLineEntry& entry : _lineEntries) {
    if (!entry.occupied) continue;
    entry.timer -= deltaTime;
    if (entry.timer < 0.0f) {
      entry.occupied = false;
      _linesNeedRebuild = true;
    }
  }
}

void VeskRuntimeDebug::TickTexts() {
  const auto deltaTime = static_cast<float>(engine::Time::Current().DeltaTime());
  for (DrawTextEntry& entry : _drawTextEntries) {
    if (!entry.occupied) continue;
    entry.timer -= deltaTime;
    // An expired timer alone does not free the slot; it goes on falling below 0 until the GUI pass
    // has marked the text as drawn.
    if (entry.flag == DrawFlag::DrawnAll && entry.timer < 0.0f) entry.occupied = false;
  }
  for (AttachTextEntry& entry : _attachTextEntries) {
    if (!entry.occupied) continue;
    if (!entry.transform.Exists()) {
      // Dropping the callback releases whatever it captured now, rather than when the slot is next
      // reused.
      entry.strFunc = nullptr;
      entry.occupied = false;
    } else if (entry.flag == DrawFlag::DrawnAll) {
      entry.content.text = entry.strFunc();
      // Takes the GUI bit away again, so the callback is not run once more until the new text has
      // been drawn.
      entry.flag = DrawFlag::DrawnGizmo;
    }
  }
}

void VeskRuntimeDebug::DrawTextOnGUI() {
  engine::Camera* camera = GetDebugDrawCamera();
  // Without a camera no text is marked as drawn, so timed texts wait for one instead of expiring
  // unseen.
  if (camera == nullptr) return;
  for (DrawTextEntry& entry : _drawTextEntries) {
    if (!entry.occupied) continue;
    GUIDrawTextEntry(*camera, entry);
    entry.flag = With(entry.flag, DrawFlag::DrawnGUI);
  }
  for (AttachTextEntry& entry : _attachTextEntries) {
    if (!entry.occupied) continue;
    GUIAttachTextEntry(*camera, entry);
    entry.flag = With(entry.flag, DrawFlag::DrawnGUI);
  }
}

void VeskRuntimeDebug::GUIDrawTextEntry(engine::Camera& camera, DrawTextEntry& entry) {
  float rise = 0.0f;
  // A pop-up text rises by up to 1.5 font sizes as its timer runs out. The
  // ratio is kept in [0, 1]: a text of no duration does not rise, and one
  // whose timer ran out while it waited for a camera stays at the top.
  if (entry.popUp && entry.duration > 0.0f) {
    const float r = std::clamp(entry.timer / entry.duration, 0.0f, 1.0f);
    // Negative because the GUI's y grows downwards. For size 12 at half time, r is 0.5 and the
    // rise is 0.75 * 12 * -1.5 = -13.5; at the end it is -18. The square makes the text start fast
    // and slow down near the top.
    rise = (1.0f - r * r) * static_cast<float>(entry.size) * -1.5f;
  }
  DrawLabel(camera.WorldToScreenPoint(entry.anchor), rise, entry.content, entry.color, entry.size);
}

void VeskRuntimeDebug::GUIAttachTextEntry(engine::Camera& camera, AttachTextEntry& entry) {
  const engine::Transform* transform = entry.transform.Get();
  // The object can vanish after the last late update, before TickTexts has freed the slot.
  if (transform == nullptr) return;
  DrawLabel(camera.WorldToScreenPoint(transform->Position() + entry.offset), 0.0f, entry.content, entry.color,
            entry.size);
}

void VeskRuntimeDebug::DrawLabel(const engine::Vector3& screenPoint, float rise, const engine::GUIContent& content,
                                 const engine::Color& color, int size) {
  // The GUI's y axis points down from the top of the screen.
  const float y = static_cast<float>(engine::Screen::Height()) - screenPoint.y + rise;
  // One style serves all labels, so colour and size are set anew for each, and before CalcSize,
  // whose result depends on the font size.
  _textStyle.normal.textColor = color;
  _textStyle.fontSize = size;
  const engine::Vector2 measured = _textStyle.CalcSize(content);
  engine::GUI::DrawLabel(engine::Rect(screenPoint.x, y, measured.x, measured.y), content, _textStyle);
}

}  // namespace vesk
