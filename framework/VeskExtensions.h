#pragma once
// Stateless helpers the game calls on engine values, texts, numbers and
// collections. The only state they touch is the engine's global generator
// (random draws, and its seed during a seeded shuffle) and, for the layout
// rebuild, one routine on the shared routine host.
//
// Thread: main thread only. Shuffle re-initialises the global generator for
// the length of its loop; nothing else may draw in between.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/services/Random.h"
#include "framework/Direction.h"
#include "variables/LayerMask.h"

namespace engine {
class Animator;
struct AnimatorClipInfo;
class GameObject;
class RectTransform;
class Rigidbody;
class Scene;
class Transform;
enum class RigidbodyConstraints : std::uint32_t;
}  // namespace engine

namespace vesk {

class BaseGameData;
class SceneReference;

class VeskExtensions {
 public:
  VeskExtensions() = delete;

  // --- Layers ---
  static void SetLayer(engine::GameObject& object, int layer);
  // Nothing for a null object; inactive descendants included.
  static void SetLayerRecursively(engine::GameObject* object, int layer);
  static bool IsInLayerMask(const engine::GameObject& object, std::string_view layerName);
  static bool IsInLayerMask(const engine::GameObject& object, const std::vector<std::string>& layersName);
  static bool IsInLayerMask(const engine::GameObject& object, std::uint32_t mask);
  // The named layer's bit, its index taken modulo 32: an unknown name (-1)
  // tests layer 31.
  static bool Contains(std::uint32_t mask, std::string_view layerName);
  // True only when the mask of the named layers equals `mask` exactly.
  static bool Contains(std::uint32_t mask, const std::vector<std::string>& layersName);
  // The same on the masks that layer-mask variables hold.
  static bool IsInLayerMask(const engine::GameObject& object, LayerMask mask) {
    return IsInLayerMask(object, MaskBits(mask));
  }
  static bool Contains(LayerMask mask, std::string_view layerName) { return Contains(MaskBits(mask), layerName); }
  static bool Contains(LayerMask mask, const std::vector<std::string>& layersName) {
    return Contains(MaskBits(mask), layersName);
  }

  // --- Scenes ---
  // Moves a root object into a loaded scene (the engine's move; it refuses
  // children and unloaded scenes with its own errors). Nothing for null.
  static void MoveToScene(engine::GameObject* object, engine::Scene& scene);
  // Moves into the loaded scene whose path is `scenePath`; nothing for an
  // empty path or no such loaded scene.
  static void MoveToScene(engine::GameObject* object, std::string_view scenePath);
  // Nothing for a null reference or an empty path.
  static void MoveToScene(engine::GameObject* object, const SceneReference* scene);
  // Into the level scene loaded now (the game data's levelCurrentScene);
  // nothing without game data.
  static void MoveToLevelScene(engine::GameObject* object, const BaseGameData* gameData);

  // --- Bounds and visibility ---
  static engine::Bounds GetBounds(const engine::GameObject* object);
  static engine::Bounds GetChildrenBounds(const engine::GameObject* object);
  static engine::Bounds GetChildrenBounds(const std::vector<engine::GameObject*>& objects);
  // Centre at the rectangle's world position, size (width x canvas scale x,
  // height x canvas scale y, 0); the empty box without master canvas or rect.
  static engine::Bounds GetBounds(const engine::RectTransform* rect);
  // Whether the object's box, its size times `boundsFactor`, lies at least
  // partly inside the main camera's frustum; false without a main camera.
  static bool IsVisible(const engine::GameObject& object, float boundsFactor = 1.0f);

  // --- Transforms and look-at ---
  // World position zero, local rotation identity, local scale one.
  static engine::Transform& ResetTransform(engine::Transform& transform);
  static void LookAt(engine::Transform& transform, const engine::Vector3& worldPosition,
                     Direction forward = Direction::Forward, float roll = 0.0f, bool onlyYAxis = false);
  // `lerp` exactly 0 turns at once (as 1 does); `roll` in degrees.
  static void SmoothLookAt(engine::Transform& transform, const engine::Vector3& worldPosition, float lerp,
                           Direction forward = Direction::Forward, float roll = 0.0f, bool onlyYAxis = false);
  // Turns a screen-space element about z toward the main camera's screen
  // point of `worldPosition`; nothing without a main camera.
  static void UILookAt(engine::Transform& transform, const engine::Vector3& worldPosition, float lerp = 1.0f);

  // --- UI layouts ---
  // Starts the rebuild routine on the shared routine host; without a host
  // (no game data, or quitting) nothing happens.
  static void ForceRebuildLayouts(engine::RectTransform* root);
  // Two end-of-frame steps: the layout groups on and below `root`, then the
  // scrollers above and below it. Ends early when `root` is gone.
  static engine::Routine ForceRebuildLayoutsCoroutine(engine::Handle<engine::RectTransform> root);

  // --- Animators ---
  // The name of the first clip the layer plays now; "" when it plays none.
  static std::string GetCurrentClipName(const engine::Animator& animator, int layerIndex = 0);
  // The first current clip record of the layer; an empty record when none.
  static engine::AnimatorClipInfo GetCurrentClipInfo(const engine::Animator& animator, int layerIndex = 0);
  static bool HasParameter(const engine::Animator& animator, std::string_view parameterName);
  // When the layer plays a clip named `clipName`: plays the state of that
  // name (layer left to the animator) at a random normalized time in [0, 1].
  static void PlayAtRandomTime(engine::Animator& animator, std::string_view clipName, int layerIndex = 0);

  // --- Random draws and collections ---
  // The vector called on is not read.
  static engine::Vector3 RandomVector3(const engine::Vector3& vector, float min, float max, bool separateAxes);
  static float RandomValue(const engine::Vector2& range);
  static float RandomSign(float value);

  template <class T>
  static T RandomItem(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(DrawIndex(list.size()))];
  }
  // The value at a drawn position in the container's own iteration order.
  template <class Map>
  static typename Map::mapped_type GetRandomValue(const Map& dictionary) {
    if (dictionary.empty()) return typename Map::mapped_type{};
    auto it = dictionary.begin();
    for (std::int32_t k = DrawIndex(dictionary.size()); k > 0; --k) ++it;
    return it->second;
  }

  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    return Shuffle(list, engine::Random::Current().Seed());
  }
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list, std::int32_t seed) {
    const std::vector<T> reference = list;
    return Shuffle(list, reference, seed);
  }
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list, const std::vector<T>& referenceList) {
    return Shuffle(list, referenceList, engine::Random::Current().Seed());
  }
  // Fills `list` position by position with entries drawn without
  // replacement from a copy of `referenceList`, the generator initialised
  // with `seed`; afterwards the generator restarts from the seed it had
  // before. When the reference runs out first, the remaining positions keep
  // their entries.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list, const std::vector<T>& referenceList, std::int32_t seed) {
    std::vector<T> working = referenceList;
    if (list.size() != referenceList.size()) {
      engine::Log::Warning("List & Reference List have different item count!");
    }
    engine::Random& random = engine::Random::Current();
    const std::int32_t keptSeed = random.Seed();
    random.Initialize(seed);
    for (std::size_t i = 0; i < list.size() && !working.empty(); ++i) {
      const auto k = static_cast<std::size_t>(DrawIndex(working.size()));
      list[i] = working[k];
      working.erase(working.begin() + static_cast<std::ptrdiff_t>(k));
    }
    random.Initialize(keptSeed);
    return list;
  }

  template <class T>
  static T FirstItem(const std::vector<T>& list) {
    return list.empty() ? T{} : list.front();
  }
  template <class T>
  static T LastItem(const std::vector<T>& list) {
    return list.empty() ? T{} : list.back();
  }
  template <class T>
  static bool IsIndexOutOfRange(const std::vector<T>& list, std::int64_t index) {
    return index < 0 || index >= static_cast<std::int64_t>(list.size());
  }
  // Removes the entries that never pointed anywhere; a handle whose object
  // was destroyed stays.
  template <class T>
  static void RemoveNulls(std::vector<engine::Handle<T>>& list) {
    std::erase_if(list, [](const engine::Handle<T>& entry) { return entry.IsNone(); });
  }
  template <class T>
  static void RemoveNulls(std::vector<T*>& list) {
    std::erase_if(list, [](const T* entry) { return entry == nullptr; });
  }

  // --- Vectors from texts ---
  // "(x, y, z)" or "x, y, z", invariant culture; a part that is no number
  // gives 0. Another count of parts: the warning "Wrong Vector3 format!" and zero.
  static engine::Vector3 ToVector3(std::string_view text);
  static engine::Vector2 ToVector2(std::string_view text);
  static engine::Vector3 ZeroNaN(const engine::Vector3& vector);

  // --- Numbers and angles ---
  // No guard for from1 == to1: the result is then infinite or not a number.
  static float Remap(float value, float from1, float to1, float from2, float to2, bool clampValue = false);
  static float Remap(std::int32_t value, float from1, float to1, float from2, float to2, bool clampValue = false);
  static float NormalizeValue(float value, float minValue, float maxValue);
  static float GetRangedValueFromNormalized(float value, float rangeMin, float rangeMax);
  // value / round to the nearest whole number (halves to even) times round.
  static float RoundToNearest(float value, float round);
  static float RoundToCeiling(float value, float round);
  static float RoundToFloor(float value, float round);
  // Compact texts: 1.2K, 1.25M, 12.346B (invariant culture).
  static std::string ToKMBFormat(float num);
  static std::string ToKMBFormat(std::int32_t num);
  // 1st, 2nd, 3rd, 11th; 0 and negatives get no suffix (current culture).
  static std::string ToOrdinalsFormat(float num);
  static std::string ToOrdinalsFormat(std::int32_t num);
  static bool EqualsApproximately(const engine::Quaternion& rotation, const engine::Quaternion& otherRotation,
                                  float tolerance = 0.999f);
  // Degrees. Wrap brings angles above 180 down; negative ones are left below -180.
  static float WrapAngle(float angle);
  static float UnwrapAngle(float angle);
  static float ClampAngle(float angle, float from, float to);

  // --- Texts ---
  // Empty or white space only.
  static bool IsNullOrEmpty(std::string_view text);
  static std::string ToUpperFirstCharacter(std::string_view text);
  // "levelNumber" -> "level Number", "LevelNumber" -> "Level Number".
  static std::string SpaceBeforeCapitalLetters(std::string_view text);
  // Replaces every "," by "." (its callers then read invariant numbers).
  static std::string ReplaceDotByComma(std::string_view text);
  // Whether `str` holds some run of `similarCharacterCount` consecutive
  // characters of `stringToCompare` (all of it when it is not longer).
  static bool ContainsSubstring(std::string_view str, std::string_view stringToCompare,
                                int similarCharacterCount = 4);

  // --- Rigid-body constraints ---
  static void AddConstraints(engine::Rigidbody& body, engine::RigidbodyConstraints constraints);
  static void AddConstraints(engine::Rigidbody& body, const std::vector<engine::RigidbodyConstraints>& constraints);
  static void RemoveConstraints(engine::Rigidbody& body, engine::RigidbodyConstraints constraints);
  static void RemoveConstraints(engine::Rigidbody& body,
                                const std::vector<engine::RigidbodyConstraints>& constraints);
  // Every given flag is set; no flags, or an empty list, gives true.
  static bool HasContraints(const engine::Rigidbody& body, engine::RigidbodyConstraints constraints);
  static bool HasContraints(const engine::Rigidbody& body,
                            const std::vector<engine::RigidbodyConstraints>& constraints);

  // --- Colours ---
  static bool EqualsApproximately(const engine::Color& color, const engine::Color& other,
                                  float tolerance = 0.00001f);
  static float GetHue(const engine::Color& color);
  static float GetSaturation(const engine::Color& color);
  static float GetValue(const engine::Color& color);
  // Replace one HSV component; the colour's alpha becomes 1.
  static void SetHue(engine::Color& color, float hue);
  static void SetSaturation(engine::Color& color, float saturation);
  static void SetValue(engine::Color& color, float value);

 private:
  // An integer draw in [0, count) from the global generator.
  static std::int32_t DrawIndex(std::size_t count);
};

}  // namespace vesk
