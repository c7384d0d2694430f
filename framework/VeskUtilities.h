#pragma once
// Static helpers every subsystem uses: the application-quit signal and the
// game data's quit flag, finders of loaded objects and of in-memory-only
// objects (data assets), renderer and interface-rectangle bounds, screen
// factors against the reference resolution 1125 x 2436, the jump force,
// nearest points on lines, rotation smoothing, invariant texts, and showing
// or hiding the screen registered for a menu state.
//
// Thread: main thread only; no per-object state.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/services/Culture.h"
#include "variables/LayerMask.h"
#include "variables/MenuState.h"
#include "variables/VeskEnumMembers.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

namespace vesk {

class VeskUtilities {
 public:
  VeskUtilities() = delete;

  struct ScreenResolution {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenResolution&, const ScreenResolution&) = default;
  };

  static constexpr ScreenResolution kReferenceResolution{1125, 2436};
  static constexpr float kReferenceAspectRatio = 0.46182266f;

  // Raised when the application quits, after the game data was told.
  // Process-wide; subscribers with an owner are dropped once it is gone.
  static engine::CallbackList<>& OnApplicationQuit();

  // --- Start-up and quit ---
  // The after-first-scene start-up hook: subscribes OnQuit to the quit
  // notice of the current context, then clears the game data's IsQuitting.
  static void RuntimeInit();
  // Sets IsQuitting on the first game-data asset in memory, if any.
  static void SetIsQuitting(bool isQuitting);
  // IsQuitting true, onGameQuit raised, then OnApplicationQuit.
  static void OnQuit();

  // --- Finders ---
  // Objects of T in the loaded scenes (kept ones included), in finder order.
  template <class T>
  static std::vector<T*> FindLoadedObjectsOfType(bool includeInactive) {
    return engine::FindObjectsOfType<T>(includeInactive);
  }
  template <class T>
  static T* FindLoadedObjectOfType(bool includeInactive) {
    return engine::FindObjectOfType<T>(includeInactive);
  }
  // Every object of T in memory except those in loaded scenes: in practice
  // the data assets of T, in creation order.
  template <class T>
  static std::vector<T*> FindUnloadedObjectsOfType() {
    std::vector<T*> all = engine::Object::FindAllObjectsOfType<T>();
    const std::vector<T*> loaded = FindLoadedObjectsOfType<T>(true);
    for (std::size_t i = all.size(); i-- > 0;) {
      if (std::find(loaded.begin(), loaded.end(), all[i]) != loaded.end()) all.erase(all.begin() + i);
    }
    return all;
  }
  template <class T>
  static T* FindUnloadedObjectOfType() {
    const std::vector<T*> found = FindUnloadedObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
  }

  // --- Bounds ---
  // World box of the first renderer on the object or its active
  // descendants; zero bounds for null or none.
  static engine::Bounds GetBounds(const engine::GameObject* object);
  // Union of every renderer on the listed objects and their active
  // descendants; zero bounds when there is none. Null entries are skipped.
  static engine::Bounds GetChildrenBounds(const std::vector<engine::GameObject*>& objects);
  static engine::Bounds GetChildrenBounds(const engine::GameObject* object);
  // Union of the boxes of the direct children of `root` (and of root with
  // `includeRoot`), each sized by the master canvas's x scale on both axes.
  static engine::Bounds CalculateRectBounds(const engine::RectTransform* root, bool includeRoot);

  // --- Interface and screen ---
  // The canvas of the first UICanvas in the loaded scenes (inactive ones
  // included); null when there is none.
  static engine::Canvas* GetMasterCanvas();
  // Pixel size of the main camera; (0, 0) without one.
  static ScreenResolution GetScreenResolution();
  static ScreenResolution GetReferenceScreenResolution() { return kReferenceResolution; }
  // 1 on a screen of the reference shape; NaN without a main camera.
  static float GetScreenRatioFactor();
  static float GetScreenWidthFactor();
  // Show() or Hide() the screen registered for `viewName`; nothing when none is.
  static void ShowUIView(MenuState viewName);
  static void HideUIView(MenuState viewName);

  // --- Numbers and rotations ---
  // Launch speed: sqrt(2 h g) * weight - 0.03 g + 0.65 with g = |gravity|
  // (plus |engine gravity y| with `addEngineGravity`).
  static float GetJumpForce(float jumpHeight, float gravity, float weight, bool addEngineGravity);
  // One frame's step of smoothing toward `target` per Euler axis; NaN
  // components of `velocity` are zeroed first (written back).
  static engine::Quaternion SmoothDampQuaternion(const engine::Quaternion& current, const engine::Quaternion& target,
                                                 engine::Vector3& velocity, float smoothTime);
  static engine::Vector3 GetNearestPointOnLine(const engine::Vector3& start, const engine::Vector3& end,
                                               const engine::Vector3& position);
  static engine::Vector3 GetNearestPointOnInfiniteLine(const engine::Vector3& start,
                                                       const engine::Vector3& direction,
                                                       const engine::Vector3& point);

  // --- Invariant texts ---
  // The first culture the platform knows whose English name is `language`
  // (a system-language name such as "French"); nullopt when none is.
  static std::optional<engine::Culture> GetCultureFromLanguage(std::string_view language);
  // GetCultureFromLanguage of the device's system language.
  static std::optional<engine::Culture> GetCurrentCulture();

  static std::string ToStringInvariant(bool value, std::string_view format = {});
  static std::string ToStringInvariant(std::int32_t value, std::string_view format = {});
  static std::string ToStringInvariant(float value, std::string_view format = {});
  static std::string ToStringInvariant(const engine::Vector2& value, std::string_view format = {});
  static std::string ToStringInvariant(const engine::Vector3& value, std::string_view format = {});
  static std::string ToStringInvariant(std::string_view value, std::string_view format = {});
  // Keeps a literal from passing for a bool.
  static std::string ToStringInvariant(const char* value, std::string_view format = {}) {
    return ToStringInvariant(std::string_view(value != nullptr ? value : ""), format);
  }
  // An engine object's own text; "" for null.
  static std::string ToStringInvariant(const engine::Object* value, std::string_view format = {});
  // A layer mask has no text of its own: its type's name.
  static std::string ToStringInvariant(LayerMask value, std::string_view format = {});
  // The member's name; the number when the value names no member.
  template <VeskEnumeration E>
  static std::string ToStringInvariant(E value, std::string_view format = {}) {
    if (!format.empty()) return ToStringInvariant(static_cast<std::int32_t>(value), format);
    return EnumToString(value);
  }
};

}  // namespace vesk
