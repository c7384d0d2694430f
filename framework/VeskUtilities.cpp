/*
 * Wires the application's start and quit to the game data, and answers queries about bounds,
 * screen size, rotations and texts by looking things up afresh on each call. Start-up runs
 * RuntimeInit, which subscribes OnQuit; OnQuit then marks the game data, dispatches its event and
 * invokes the signal that OnApplicationQuit hands out. The game data is found by a search of
 * memory instead of a kept pointer, so these steps tolerate its absence. The rectangle bounds
 * depend on the master canvas, the screen factors on the main camera.
 */
#include "framework/VeskUtilities.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Renderer.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/VeskExtensions.h"
#include "game/BaseGameData.h"
#include "ui/UICanvas.h"
#include "ui/UIView.h"
#include "variables/VeskEvent.h"

namespace vesk {

using engine::Bounds;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The signal is per engine context: subscribers never outlive their world.
struct QuitSignal {
  engine::CallbackList<> callbacks;
};

// Initializing this constant is what registers the hook; its value matters to nobody. The void
// cast in OnApplicationQuit merely counts as a use of it.
const bool kRuntimeInitRegistered =
    engine::Application::RegisterStartupHook(engine::StartupTiming::AfterFirstScene, &VeskUtilities::RuntimeInit);

}  // namespace

// --- Start-up and quit ---

engine::CallbackList<>& VeskUtilities::OnApplicationQuit() {
  (void)kRuntimeInitRegistered;
  // Needs a current engine context: the list lives in that context's state, so another context has
  // a list of its own.
  return engine::Engine::Current()->State<QuitSignal>().callbacks;
}

void VeskUtilities::RuntimeInit() {
  engine::Application::Current().Quitting().Add(&VeskUtilities::OnQuit);
  // OnQuit leaves the flag true, so a later start that finds the same asset still in memory has to
  // clear it.
  SetIsQuitting(false);
}

void VeskUtilities::SetIsQuitting(bool isQuitting) {
  if (BaseGameData* data = FindUnloadedObjectOfType<BaseGameData>()) data->IsQuitting = isQuitting;
}

void VeskUtilities::OnQuit() {
  if (BaseGameData* data = FindUnloadedObjectOfType<BaseGameData>()) {
    // Set before anything is raised, so that a handler of either notification already reads
    // IsQuitting as true.
    data->IsQuitting = true;
    if (VeskEvent* onGameQuit = data->onGameQuit.Get()) onGameQuit->Dispatch();
  }
  // Outside the block above on purpose: subscribers in code are told even when no game data is in
  // memory.
  engine::CallbackList<>& signal = OnApplicationQuit();
  if (signal.Count() > 0) signal.Invoke();
}

// --- Bounds ---

Bounds VeskUtilities::GetBounds(const GameObject* object) {
  if (object == nullptr) return Bounds{};
  const engine::Renderer* renderer = object->GetComponentInChildren<engine::Renderer>(false);
  return renderer != nullptr ? renderer->GetBounds() : Bounds{};
}

Bounds VeskUtilities::GetChildrenBounds(const std::vector<GameObject*>& objects) {
  std::vector<engine::Renderer*> renderers;
  for (const GameObject* object : objects) {
    if (object == nullptr) continue;
    // An object listed together with one of its ancestors yields the same renderer twice, which
    // leaves the union unchanged.
    for (engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>(false)) {
      // The start object is searched whatever its state; only active ones count.
      if (renderer->GetGameObject().ActiveInHierarchy()) renderers.push_back(renderer);
    }
  }
  if (renderers.empty()) return Bounds{};
  // The union starts from a real box because a default one would pull in the origin: boxes
  // spanning x 10 to 12 and 14 to 15 must give 10 to 15, not 0 to 15.
  Bounds bounds = renderers.front()->GetBounds();
  for (std::size_t i = 1; i < renderers.size(); ++i) bounds.Encapsulate(renderers[i]->GetBounds());
  return bounds;
}

Bounds VeskUtilities::GetChildrenBounds(const GameObject* object) {
  // The cast only fits the list's element type; the other overload reads the object through a
  // const pointer. Null becomes a single null entry, which is skipped, giving zero bounds.
  return GetChildrenBounds(std::vector<GameObject*>{const_cast<GameObject*>(object)});
}

Bounds VeskUtilities::CalculateRectBounds(const engine::RectTransform* root, bool includeRoot) {
  engine::Canvas* canvas = GetMasterCanvas();
  if (canvas == nullptr || root == nullptr) return Bounds{};
  const float scale = canvas->GetTransform().LocalScale().x;
  // Rectangle sizes are in canvas units, so the canvas scale converts them: 200 by 100 at scale
  // 0.5 becomes a flat box of 100 by 50 around the transform's position.
  const auto boxOf = [scale](const engine::RectTransform& rect) {
    const engine::Rect area = rect.GetRect();
    return Bounds(rect.GetTransform().Position(), Vector3(area.width * scale, area.height * scale, 0.0f));
  };
  const Bounds zero{};
  Bounds bounds = includeRoot ? boxOf(*root) : zero;
  for (engine::Transform* child : root->GetTransform().Children()) {
    const engine::RectTransform* rect = child->GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    const Bounds box = boxOf(*rect);
    // Without the root, zero bounds mean that no child has been taken yet, so the child's box
    // replaces them instead of being merged with the origin. With the root, its box is already the
    // seed and children are merged into it.
    if (!includeRoot && bounds.center == zero.center && bounds.extents == zero.extents) {
      bounds = box;
    } else {
      bounds.Encapsulate(box);
    }
  }
  return bounds;
}

// --- Interface and screen ---

engine::Canvas* VeskUtilities::GetMasterCanvas() {
  UICanvas* master = FindLoadedObjectOfType<UICanvas>(true);
  return master != nullptr ? master->Canvas() : nullptr;
}

VeskUtilities::ScreenResolution VeskUtilities::GetScreenResolution() {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return ScreenResolution{};
  return ScreenResolution{camera->PixelWidth(), camera->PixelHeight()};
}

float VeskUtilities::GetScreenRatioFactor() {
  const ScreenResolution resolution = GetScreenResolution();
  // The casts matter, since integer division would give 0 on any portrait screen. For 1080 x 1920
  // the ratio is 0.5625, and divided by 0.4618 that gives about 1.218, a screen wider in shape
  // than the reference.
  return (static_cast<float>(resolution.width) / static_cast<float>(resolution.height)) / kReferenceAspectRatio;
}

float VeskUtilities::GetScreenWidthFactor() {
  // A width of 750 gives about 0.667; without a main camera the width is 0 and so is the factor.
  return static_cast<float>(GetScreenResolution().width) / static_cast<float>(kReferenceResolution.width);
}

void VeskUtilities::ShowUIView(MenuState viewName) {
  auto& table = UIView::UIViewTable();
  const auto found = table.find(viewName);
  // Looking up with find adds no entry for an unknown state. An entry can also remain after its
  // view is gone, hence the Exists test before the view is used.
  if (found == table.end() || !found->second.Exists()) return;
  found->second->Show();
}

void VeskUtilities::HideUIView(MenuState viewName) {
  auto& table = UIView::UIViewTable();
  const auto found = table.find(viewName);
  if (found == table.end() || !found->second.Exists()) return;
  found->second->Hide();
}

// --- Numbers and rotations ---

float VeskUtilities::GetJumpForce(float jumpHeight, float gravity, float weight, bool addEngineGravity) {
  // Gravity may be passed with either sign, as only its magnitude counts.
  float g = std::fabs(gravity);
  if (addEngineGravity) g += std::fabs(engine::Physics::Gravity().y);
  // The weight scales the root term alone. With height 5, g 10 and weight 1: sqrt(100) - 0.3 +
  // 0.65 = 10.35. A negative height makes the root NaN.
  return std::sqrt(2.0f * jumpHeight * g) * weight + g * -0.03f + 0.65f;
}

Quaternion VeskUtilities::SmoothDampQuaternion(const Quaternion& current, const Quaternion& target, Vector3& velocity,
                                               float smoothTime) {
  const Vector3 from = current.eulerAngles();
  const Vector3 to = target.eulerAngles();
  // The velocity is carried from frame to frame by the caller, so a NaN left in it would spoil
  // every later step.
  velocity = VeskExtensions::ZeroNaN(velocity);
  const auto deltaTime = static_cast<float>(engine::Time::Current().DeltaTime());
  // Angles are smoothed the short way round, so 350 to 10 degrees covers 20 degrees, not 340.
  // Infinity means no speed limit.
  const float x = engine::Mathf::SmoothDampAngle(from.x, to.x, velocity.x, smoothTime, engine::Mathf::Infinity,
                                                 deltaTime);
  const float y = engine::Mathf::SmoothDampAngle(from.y, to.y, velocity.y, smoothTime, engine::Mathf::Infinity,
                                                 deltaTime);
  const float z = engine::Mathf::SmoothDampAngle(from.z, to.z, velocity.z, smoothTime, engine::Mathf::Infinity,
                                                 deltaTime);
  return Quaternion::Euler(x, y, z);
}

Vector3 VeskUtilities::GetNearestPointOnLine(const Vector3& start, const Vector3& end, const Vector3& position) {
  const Vector3 line = end - start;
  const float length = line.magnitude();
  const Vector3 unit = line.normalized();
  // Projecting on a unit vector gives a distance, which the clamp keeps within the segment. From
  // (0,0,0) to (10,0,0), the position (14,3,0) projects to 14, is clamped to 10 and yields the end
  // point.
  const float along = engine::Mathf::Clamp(Vector3::Dot(position - start, unit), 0.0f, length);
  return start + unit * along;
}

Vector3 VeskUtilities::GetNearestPointOnInfiniteLine(const Vector3& start, const Vector3& direction,
                                                     const Vector3& point) {
  const Vector3 unit = direction.normalized();
  // No clamp here, so the result may lie behind the start: from the origin along (2,0,0), the
  // point (-3,4,0) gives (-3,0,0). The direction's length and sign do not affect the result.
  return start + unit * Vector3::Dot(point - start, unit);
}

// --- Invariant texts ---

std::string VeskUtilities::ToStringInvariant(bool value, std::string_view) { return value ? "True" : "False"; }

std::string VeskUtilities::ToStringInvariant(std::int32_t value, std::string_view format) {
  return engine::Culture::Invariant().ToString(value, format);
}

std::string VeskUtilities::ToStringInvariant(float value, std::string_view format) {
  return engine::Culture::Invariant().ToString(value, format);
}

std::string VeskUtilities::ToStringInvariant(const engine::Vector2& value, std::string_view format) {
  const engine::Culture& inv = engine::Culture::Invariant();
  // The format applies to each component, one decimal by default: (1, 2.5) becomes "(1.0, 2.5)".
  const std::string_view each = format.empty() ? std::string_view("F1") : format;
  return "(" + inv.ToString(value.x, each) + ", " + inv.ToString(value.y, each) + ")";
}

std::string VeskUtilities::ToStringInvariant(const Vector3& value, std::string_view format) {
  const engine::Culture& inv = engine::Culture::Invariant();
  const std::string_view each = format.empty() ? std::string_view("F1") : format;
  return "(" + inv.ToString(value.x, each) + ", " + inv.ToString(value.y, each) + ", " + inv.ToString(value.z, each) +
         ")";
}

std::string VeskUtilities::ToStringInvariant(std::string_view value, std::string_view) { return std::string(value); }

std::string VeskUtilities::ToStringInvariant(const engine::Object* value, std::string_view) {
  return value != nullptr ? value->ToString() : std::string();
}

std::string VeskUtilities::ToStringInvariant(LayerMask, std::string_view) { return "LayerMask"; }

std::optional<engine::Culture> VeskUtilities::GetCultureFromLanguage(std::string_view language) {
  return engine::Culture::FindByEnglishName(language);
}

std::optional<engine::Culture> VeskUtilities::GetCurrentCulture() {
  return GetCultureFromLanguage(engine::Services::Current().Device().language);
}

}  // namespace vesk
