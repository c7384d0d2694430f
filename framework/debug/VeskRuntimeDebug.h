#pragma once
// Debug lines, rays and screen texts in the running game, in every build.
// Any code queues a line or a text through the static operations, with a
// colour and a lifetime in seconds of scaled game time (a time scale of 0
// expires nothing); an attached text follows a scene object and re-reads its
// text through its callback once per late update after it was drawn.
//
// The manager is a lazily made singleton: the first static call finds a
// loaded VeskRuntimeDebug or makes the object "Runtime Debug Manager" (kept
// across scene loads while playing). Lines are drawn as two batched line
// meshes submitted every frame on layer DrawLineLayer, one depth-tested and
// one over everything; they are rebuilt only when the set of live lines
// changes. Texts are labels of the GUI pass, projected by the main camera.
//
// Slots are pooled: a freed slot is reused by the next registration, the
// lists only grow to the peak number of live items.
//
// Lifetimes: a line is submitted from the first late update after its
// registration through the one in which its timer drops below 0 (a line of
// duration 0 is drawn in exactly one frame); a timed text lives until its
// timer is below 0 and a GUI pass has drawn it since registration; an
// attached text lives until its object is destroyed.
//
// The short forms queue with the defaults: white, duration 0, depth test
// on, font size DrawTextDefaultSize, no pop-up rise, no offset.
//
// Thread: main thread only; nothing is logged.

#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/GUI.h"
#include "engine/rendering/GUIContent.h"
#include "engine/rendering/GUIStyle.h"
#include "framework/debug/BatchedLineDraw.h"

namespace vesk {

class VeskRuntimeDebug : public engine::Behaviour {
 public:
  // Which passes drew a text since it was (re)filled.
  enum class DrawFlag : std::uint8_t { None = 0, DrawnGizmo = 1, DrawnGUI = 2, DrawnAll = 3 };

  struct DrawLineEntry {
    bool occupied = false;
    engine::Vector3 start;
    engine::Vector3 end;
    engine::Color color;
    // Seconds left.
    float timer = 0.0f;
    // Drawn over everything.
    bool noZTest = false;
  };
  struct DrawTextEntry {
    bool occupied = false;
    engine::GUIContent content;
    engine::Vector3 anchor;
    int size = 0;
    engine::Color color;
    float timer = 0.0f;
    bool popUp = false;
    // The lifetime given at registration.
    float duration = 0.0f;
    DrawFlag flag = DrawFlag::None;
  };
  struct AttachTextEntry {
    bool occupied = false;
    engine::GUIContent content;
    // World-space offset from the followed object's position.
    engine::Vector3 offset;
    int size = 0;
    engine::Color color;
    engine::Handle<engine::Transform> transform;
    std::function<std::string()> strFunc;
    DrawFlag flag = DrawFlag::None;
  };

  static constexpr const char* GO_NAME = "Runtime Debug Manager";
  static constexpr int DrawLineLayer = 4;
  static constexpr int DrawTextDefaultSize = 12;
  static constexpr engine::Color DrawDefaultColor = engine::Color::white;
  static constexpr std::size_t kInitialCapacity = 16;

  // The manager of the current context, or null once its object is gone.
  static VeskRuntimeDebug* Instance();

  static void DrawLine(const engine::Vector3& start, const engine::Vector3& end,
                       const engine::Color& color = DrawDefaultColor, float duration = 0.0f, bool depthTest = true);
  static void DrawRay(const engine::Vector3& start, const engine::Vector3& dir,
                      const engine::Color& color = DrawDefaultColor, float duration = 0.0f, bool depthTest = true);
  static void DrawText(const engine::Vector3& pos, const std::string& text,
                       const engine::Color& color = DrawDefaultColor, int size = DrawTextDefaultSize,
                       float duration = 0.0f, bool popUp = false);
  // A null callback queues nothing: the text would have nothing to show.
  static void AttachText(engine::Transform& transform, std::function<std::string()> strFunc,
                         const engine::Vector3& offset = engine::Vector3::zero,
                         const engine::Color& color = DrawDefaultColor, int size = DrawTextDefaultSize);
  static engine::Camera* GetDebugDrawCamera();

  void RegisterLine(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& color, float timer,
                    bool noZTest);
  void RegisterDrawText(const engine::Vector3& anchor, const std::string& text, const engine::Color& color, int size,
                        float timer, bool popUp);
  void RegisterAttachText(engine::Transform& target, std::function<std::string()> strFunc,
                          const engine::Vector3& offset, const engine::Color& color, int size);
  // Drops every line and timed-text slot (attached texts stay).
  void Clear();

  const std::vector<DrawLineEntry>& lineEntries() const { return _lineEntries; }
  const std::vector<DrawTextEntry>& drawTextEntries() const { return _drawTextEntries; }
  const std::vector<AttachTextEntry>& attachTextEntries() const { return _attachTextEntries; }
  const BatchedLineDraw* zTestBatch() const { return _ZTestBatch.get(); }
  const BatchedLineDraw* alwaysBatch() const { return _AlwaysBatch.get(); }

 protected:
  void Wake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnRemoved() override;

 private:
  static VeskRuntimeDebug& CheckAndBuildHiddenRTDrawObject();
  void CheckInitialized();
  void TickAndDrawLines();
  void RebuildDrawLineBatchMesh();
  void TickTexts();
  void DrawTextOnGUI();
  void GUIDrawTextEntry(engine::Camera& camera, DrawTextEntry& entry);
  void GUIAttachTextEntry(engine::Camera& camera, AttachTextEntry& entry);
  void DrawLabel(const engine::Vector3& screenPoint, float rise, const engine::GUIContent& content,
                 const engine::Color& color, int size);

  std::vector<DrawLineEntry> _lineEntries;
  std::unique_ptr<BatchedLineDraw> _ZTestBatch;
  std::unique_ptr<BatchedLineDraw> _AlwaysBatch;
  bool _linesNeedRebuild = false;
  // Set by CheckInitialized once the batches, lists and style exist.
  bool _initialized = false;
  std::vector<DrawTextEntry> _drawTextEntries;
  std::vector<AttachTextEntry> _attachTextEntries;
  engine::GUIStyle _textStyle;
  engine::GUI::HandlerId _guiPass = 0;
};

}  // namespace vesk
