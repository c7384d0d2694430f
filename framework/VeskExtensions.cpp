/*
 * Implements small static helpers over engine objects, numbers, texts and colours, with nothing
 * stored between calls. Overloads mostly narrow their input step by step: a scene reference
 * becomes a path, the path a loaded scene, and a list of layer names becomes a bit mask. Layer
 * names, cameras, scenes and random numbers are looked up in the engine's current context at the
 * time of the call. The layout rebuild is the one helper whose work outlives the call, as a
 * routine on the shared host that must test its handles again after each wait.
 */
#include "framework/VeskExtensions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorClipInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/rendering/Camera.h"
#include "engine/services/Culture.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/VeskCoroutiner.h"
#include "framework/VeskUtilities.h"
#include "game/BaseGameData.h"
#include "ui/ScrollBehavior.h"
#include "variables/SceneReference.h"
#include "variables/VeskSceneReference.h"

namespace vesk {

using engine::Bounds;
using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// Combines the bits of the named layers. Layers 2 and 5 give 4 | 32 = 36; unknown names (-1) add
// nothing, since shifting by a negative index is undefined.
std::uint32_t MaskOf(const std::vector<std::string>& names) {
  std::uint32_t mask = 0;
  const engine::Layers& layers = engine::Layers::Current();
  for (const std::string& name : names) {
    const int layer = layers.NameToLayer(name);
    if (layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
  }
  return mask;
}

// The object's layer bit; objects keep their layer in 0..31.
std::uint32_t LayerBit(const GameObject& object) { return 1u << (static_cast<unsigned>(object.Layer()) & 31u); }

// Only narrows the view, so the result points into the caller's text. The casts matter because
// isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Splits at every ","; returns the parts (empty ones included).
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  // Brackets come off only as a pair; a lone one stays in its part. "(1, 2, 3)" gives "1", " 2"
  // and " 3", and an empty text gives one empty part.
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

float ReadInvariant(std::string_view part) {
  float value = 0.0f;
  // Returns a literal 0 on failure, so the result does not depend on what a failed parse leaves in
  // value.
  if (!engine::Culture::Invariant().TryParse(part, value, engine::NumberStyles::Any)) return 0.0f;
  return value;
}

}  // namespace

// --- Layers ---

void VeskExtensions::SetLayer(GameObject& object, int layer) { object.SetLayer(layer); }

void VeskExtensions::SetLayerRecursively(GameObject* object, int layer) {
  if (object == nullptr) return;
  object->SetLayerRecursively(layer);
}

// Compares layer indices directly, so an unknown name (-1) matches no object, unlike Contains,
// which then tests layer 31.
bool VeskExtensions::IsInLayerMask(const GameObject& object, std::string_view layerName) {
  return object.Layer() == engine::Layers::Current().NameToLayer(layerName);
}

// One shared layer is enough, and an empty list gives false.
bool VeskExtensions::IsInLayerMask(const GameObject& object, const std::vector<std::string>& layersName) {
  return (MaskOf(layersName) & LayerBit(object)) != 0;
}

bool VeskExtensions::IsInLayerMask(const GameObject& object, std::uint32_t mask) {
  return (mask & LayerBit(object)) != 0;
}

bool VeskExtensions::Contains(std::uint32_t mask, std::string_view layerName) {
  const int layer = engine::Layers::Current().NameToLayer(layerName);
  // Two's complement: -1 & 31 is 31, the layer an unknown name tests.
  const unsigned shift = static_cast<unsigned>(layer) & 31u;
  return (mask & (1u << shift)) != 0;
}

// Compares whole masks rather than testing for a subset. With names on layers 2 and 5, mask 36
// passes but 37 fails because of its extra bit. An empty list matches only mask 0.
bool VeskExtensions::Contains(std::uint32_t mask, const std::vector<std::string>& layersName) {
  return MaskOf(layersName) == mask;
}

// --- Scenes ---

void VeskExtensions::MoveToScene(GameObject* object, engine::Scene& scene) {
  if (object == nullptr) return;
  engine::SceneManager::Current().MoveGameObjectToScene(*object, scene);
}

void VeskExtensions::MoveToScene(GameObject* object, std::string_view scenePath) {
  if (object == nullptr || scenePath.empty()) return;
  engine::Scene* scene = engine::SceneManager::Current().FindSceneByPath(scenePath);
  // A scene can be known to the manager without being loaded, so both are tested before the move.
  if (scene == nullptr || !scene->IsLoaded()) return;
  MoveToScene(object, *scene);
}

void VeskExtensions::MoveToScene(GameObject* object, const SceneReference* scene) {
  if (scene == nullptr) return;
  // The view is used only during this call, so it stays valid even if ScenePath returns a
  // temporary string.
  MoveToScene(object, std::string_view(scene->ScenePath()));
}

void VeskExtensions::MoveToLevelScene(GameObject* object, const BaseGameData* gameData) {
  if (gameData == nullptr || !gameData->levelCurrentScene.Exists()) return;
  // Takes a local copy because the overload wants a pointer; the copy outlives the call that reads
  // it.
  const SceneReference level = gameData->levelCurrentScene->value();
  MoveToScene(object, &level);
}

// --- Bounds and visibility ---

Bounds VeskExtensions::GetBounds(const GameObject* object) { return VeskUtilities::GetBounds(object); }

Bounds VeskExtensions::GetChildrenBounds(const GameObject* object) {
  return VeskUtilities::GetChildrenBounds(object);
}

Bounds VeskExtensions::GetChildrenBounds(const std::vector<GameObject*>& objects) {
  return VeskUtilities::GetChildrenBounds(objects);
}

// Converts the rectangle's own units with the scale of the master canvas alone. A rectangle 200
// wide under a canvas scale of 0.5 gives a box 100 wide.
Bounds VeskExtensions::GetBounds(const engine::RectTransform* rect) {
  engine::Canvas* canvas = VeskUtilities::GetMasterCanvas();
  if (canvas == nullptr || rect == nullptr) return Bounds{};
  const engine::Rect area = rect->GetRect();
  const Vector3 scale = canvas->GetTransform().LocalScale();
  return Bounds(rect->GetTransform().Position(), Vector3(area.width * scale.x, area.height * scale.y, 0.0f));
}

bool VeskExtensions::IsVisible(const GameObject& object, float boundsFactor) {
  engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return false;
  Bounds box = GetBounds(&object);
  // Scales the full size, so a factor of 1.2 turns a width of 10 into 12, which is 1 more on
  // either side. Factors above 1 report objects slightly outside the view as visible too.
  box.SetSize(box.size() * boundsFactor);
  return camera->IsVisible(box);
}

// --- Transforms and look-at ---

engine::Transform& VeskExtensions::ResetTransform(engine::Transform& transform) {
  transform.SetPosition(Vector3::zero);
  transform.SetLocalRotation(Quaternion::identity);
  transform.SetLocalScale(Vector3::one);
  return transform;
}

void VeskExtensions::LookAt(engine::Transform& transform, const Vector3& worldPosition, Direction forward, float roll,
                            bool onlyYAxis) {
  // A lerp of 1 makes the interpolation end on the target rotation, so the turn completes in this
  // call.
  SmoothLookAt(transform, worldPosition, 1.0f, forward, roll, onlyYAxis);
}

void VeskExtensions::SmoothLookAt(engine::Transform& transform, const Vector3& worldPosition, float lerp,
                                  Direction forward, float roll, bool onlyYAxis) {
  const Vector3 position = transform.Position();
  // LookRotation aims the local z axis. The correction first turns the chosen axis onto z, which
  // is why it stands rightmost in the product below: Back needs half a turn about y, Up a quarter
  // turn about x.
  Quaternion correction = Quaternion::identity;
  switch (forward) {
    case Direction::Forward: break;
    case Direction::Back: correction = Quaternion::Euler(0.0f, 180.0f, 0.0f); break;
    case Direction::Up: correction = Quaternion::Euler(90.0f, 0.0f, 0.0f); break;
    case Direction::Down: correction = Quaternion::Euler(-90.0f, 0.0f, 0.0f); break;
    case Direction::Right: correction = Quaternion::Euler(0.0f, -90.0f, 0.0f); break;
    case Direction::Left: correction = Quaternion::Euler(0.0f, 90.0f, 0.0f); break;
  }
  const Quaternion rollRotation = Quaternion::AngleAxis(roll, Vector3::forward);
  Vector3 direction = worldPosition - position;
  // Dropping the height difference keeps the look direction level, so a higher or lower target
  // causes no tilt.
  if (onlyYAxis) direction.y = 0.0f;
  // LookRotation needs a direction. A target at the transform's own position, or straight above it
  // with onlyYAxis, leaves none, and then the roll alone is used.
  const Quaternion look =
      direction != Vector3::zero ? Quaternion::LookRotation(direction, Vector3::up) * rollRotation : rollRotation;
  const Quaternion target = look * correction;
  if (lerp == 0.0f) {
    transform.SetRotation(target);
  } else {
    // Interpolates from the current rotation, so repeated calls with the same small lerp cover a
    // shrinking angle each time: at 0.5, 80 degrees left become 40, then 20.
    transform.SetRotation(Quaternion::Slerp(transform.Rotation(), target, lerp));
  }
}

void VeskExtensions::UILookAt(engine::Transform& transform, const Vector3& worldPosition, float lerp) {
  engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  const Vector3 screen = camera->WorldToScreenPoint(worldPosition);
  // Subtracts the element's position from a screen point, so the element's world position must
  // itself be in screen coordinates.
  const Vector3 direction = screen - transform.Position();
  // The element's local up axis is the one that points at the target. A target straight to the
  // right gives -90 degrees, one straight above gives 0.
  const float angle = Vector3::SignedAngle(Vector3::up, direction, Vector3::forward);
  const Quaternion target = Quaternion::AngleAxis(angle, Vector3::forward);
  transform.SetRotation(Quaternion::Slerp(transform.Rotation(), target, lerp));
}

// --- UI layouts ---

void VeskExtensions::ForceRebuildLayouts(engine::RectTransform* root) {
  // Runs on the shared host, so deactivating the root's object does not stop it. A null root is
  // accepted: the routine waits once and then ends.
  VeskCoroutiner::Start(ForceRebuildLayoutsCoroutine(engine::Handle<engine::RectTransform>(root)));
}

engine::Routine VeskExtensions::ForceRebuildLayoutsCoroutine(engine::Handle<engine::RectTransform> root) {
  co_await engine::WaitForEndOfFrame{};
  // The root may be destroyed during a wait, so the handle is tested after each one before it is
  // used.
  if (!root.Exists()) co_return;
  for (engine::LayoutGroup* group : root->GetGameObject().GetComponentsInChildren<engine::LayoutGroup>(false)) {
    if (!group->IsActiveAndEnabled()) continue;
    // The horizontal pass is calculated before the vertical one, and both inputs before either is
    // applied, because heights may depend on widths and applying reads the calculated inputs.
    group->CalculateLayoutInputHorizontal();
    group->CalculateLayoutInputVertical();
    group->SetLayoutHorizontal();
    group->SetLayoutVertical();
  }
  // Gives the new layout a frame to settle before the scrollers are refreshed against it.
  co_await engine::WaitForEndOfFrame{};
  if (!root.Exists()) co_return;
  // Refreshing may change the hierarchy: collect first, then test each again.
  std::vector<engine::Handle<ScrollBehavior>> scrollers;
  // Walks from the root's own object up to the top of the hierarchy, as a scroller further up may
  // hold the content that was just laid out.
  for (const GameObject* object = &root->GetGameObject(); object != nullptr; object = object->ParentObject()) {
    for (ScrollBehavior* scroller : object->GetComponents<ScrollBehavior>()) scrollers.emplace_back(scroller);
  }
  for (ScrollBehavior* scroller : root->GetGameObject().GetComponentsInChildren<ScrollBehavior>(false)) {
    scrollers.emplace_back(scroller);
  }
  for (const engine::Handle<ScrollBehavior>& scroller : scrollers) {
    if (scroller.Exists() && scroller->IsActiveAndEnabled()) scroller->Refresh();
  }
}

// --- Animators ---

std::string VeskExtensions::GetCurrentClipName(const engine::Animator& animator, int layerIndex) {
  const engine::AnimatorClipInfo info = GetCurrentClipInfo(animator, layerIndex);
  // The null test covers both a layer without clips, which yields an empty record, and a record
  // without a clip.
  return info.clip != nullptr ? info.clip->Name() : std::string();
}

engine::AnimatorClipInfo VeskExtensions::GetCurrentClipInfo(const engine::Animator& animator, int layerIndex) {
  const std::vector<engine::AnimatorClipInfo> clips = animator.GetCurrentAnimatorClipInfo(layerIndex);
  return clips.empty() ? engine::AnimatorClipInfo{} : clips.front();
}

bool VeskExtensions::HasParameter(const engine::Animator& animator, std::string_view parameterName) {
  return animator.HasParameter(parameterName);
}

// The layer index only chooses where to look for the clip. If that layer is not playing it now,
// nothing happens and no random number is drawn.
void VeskExtensions::PlayAtRandomTime(engine::Animator& animator, std::string_view clipName, int layerIndex) {
  for (const engine::AnimatorClipInfo& info : animator.GetCurrentAnimatorClipInfo(layerIndex)) {
    if (info.clip != nullptr && info.clip->Name() == clipName) {
      animator.Play(clipName, -1, engine::Random::Current().Range(0.0f, 1.0f));
      return;
    }
  }
}

// --- Random draws ---

std::int32_t VeskExtensions::DrawIndex(std::size_t count) {
  // The integer draw takes 32-bit bounds, so larger counts are capped instead of wrapping to a
  // negative bound. Callers must rule out a count of 0 first, since no index would be valid.
  const auto bound = count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
                         ? std::numeric_limits<std::int32_t>::max()
                         : static_cast<std::int32_t>(count);
  return engine::Random::Current().Range(0, bound);
}

Vector3 VeskExtensions::RandomVector3(const Vector3&, float min, float max, bool separateAxes) {
  engine::Random& random = engine::Random::Current();
  if (!separateAxes) {
    const float value = random.Range(min, max);
    return Vector3(value, value, value);
  }
  // Drawn in separate statements because C++ leaves the evaluation order of arguments open; this
  // way a given seed yields the same x, y and z everywhere.
  const float x = random.Range(min, max);
  const float y = random.Range(min, max);
  const float z = random.Range(min, max);
  return Vector3(x, y, z);
}

float VeskExtensions::RandomValue(const Vector2& range) { return engine::Random::Current().Range(range.x, range.y); }

// Flips the sign of the given value in half of the draws, so a negative input can come back
// positive.
float VeskExtensions::RandomSign(float value) { return engine::Random::Current().Unit() < 0.5f ? value : -value; }

// --- Vectors from texts ---

Vector3 VeskExtensions::ToVector3(std::string_view text) {
  const std::vector<std::string_view> parts = SplitAtCommas(text);
  // Decimal commas change the count: "1,5, 2, 3" has four parts and gives zero with a warning,
  // while "(1, x, 3)" has three and gives (1, 0, 3).
  if (parts.size() != 3) {
    engine::Log::Warning("Wrong Vector3 format!");
    return Vector3::zero;
  }
  return Vector3(ReadInvariant(parts[0]), ReadInvariant(parts[1]), ReadInvariant(parts[2]));
}

Vector2 VeskExtensions::ToVector2(std::string_view text) {
  const std::vector<std::string_view> parts = SplitAtCommas(text);
  if (parts.size() != 2) {
    engine::Log::Warning("Wrong Vector2 format!");
    return Vector2::zero;
  }
  return Vector2(ReadInvariant(parts[0]), ReadInvariant(parts[1]));
}

// Each component is tested on its own, so valid ones survive. Infinities pass through unchanged.
Vector3 VeskExtensions::ZeroNaN(const Vector3& vector) {
  return Vector3(std::isnan(vector.x) ? 0.0f : vector.x, std::isnan(vector.y) ? 0.0f : vector.y,
                 std::isnan(vector.z) ? 0.0f : vector.z);
}

// --- Numbers and angles ---

float VeskExtensions::Remap(float value, float from1, float to1, float from2, float to2, bool clampValue) {
  // Clamping expects from1 to be no greater than to1. Without it, values outside the source range
  // extrapolate beyond the target range.
  if (clampValue) {
    if (value < from1) {
      value = from1;
    } else if (value > to1) {
      value = to1;
    }
  }
  // Takes the position within the source range as a fraction and applies it to the target. 5 from
  // 0..10 to 100..200 gives 100 + 100 * 0.5 = 150.
  return from2 + (to2 - from2) * ((value - from1) / (to1 - from1));
}

float VeskExtensions::Remap(std::int32_t value, float from1, float to1, float from2, float to2, bool clampValue) {
  return Remap(static_cast<float>(value), from1, to1, from2, to2, clampValue);
}

// Does not clamp: a value outside the range gives a result below 0 or above 1, and equal limits
// divide by zero.
float VeskExtensions::NormalizeValue(float value, float minValue, float maxValue) {
  return (value - minValue) / (maxValue - minValue);
}

float VeskExtensions::GetRangedValueFromNormalized(float value, float rangeMin, float rangeMax) {
  // Inverse of NormalizeValue. For 0.25 in 10..20 this is 10 - (-10) * 0.25 = 12.5.
  return rangeMin - (rangeMin - rangeMax) * value;
}

// Rounding stays in floating point, so an infinite or NaN quotient passes
// through instead of reaching an integer conversion.
float VeskExtensions::RoundToNearest(float value, float round) {
  const double q = static_cast<double>(value / round);
  // nearbyint follows the current rounding mode, by default ties to even: in steps of 2, 7 gives
  // 3.5, then 4, then 8, while 5 gives 2.5, then 2, then 4.
  return static_cast<float>(std::nearbyint(q) * round);
}

// Rounds toward positive infinity for a positive step. In steps of 5, 7 gives 10 and -7 gives -5.
float VeskExtensions::RoundToCeiling(float value, float round) {
  return static_cast<float>(std::ceil(static_cast<double>(value / round)) * round);
}

// Rounds toward negative infinity for a positive step. In steps of 5, 7 gives 5 and -7 gives -10.
float VeskExtensions::RoundToFloor(float value, float round) {
  return static_cast<float>(std::floor(static_cast<double>(value / round)) * round);
}

std::string VeskExtensions::ToKMBFormat(float num) {
  const engine::Culture& invariant = engine::Culture::Invariant();
  // The largest unit is tested first, because a number in the billions would pass the later tests
  // too. Each comma before the point divides by 1000, so 1234567 under the millions format gives
  // 1.23M.
  if (num > 1000000000.0f || num < -1000000000.0f) return invariant.ToString(num, "0,,,.###B");
  if (num > 999999.0f || num < -999999.0f) return invariant.ToString(num, "0,,.##M");
  if (num > 999.0f || num < -999.0f) return invariant.ToString(num, "0,.#K");
  return invariant.ToString(num);
}

std::string VeskExtensions::ToKMBFormat(std::int32_t num) { return ToKMBFormat(static_cast<float>(num)); }

std::string VeskExtensions::ToOrdinalsFormat(float num) {
  const std::string text = engine::Services::Current().Culture().Current().ToString(num);
  // Written as a negated comparison so that NaN also returns here without a suffix.
  if (!(num > 0.0f)) return text;
  const float hundreds = std::fmod(num, 100.0f);
  // Must come before the last-digit tests: 111 leaves 11 and gets "th", where its last digit alone
  // would give "st". Fractions match none of the tests, so 1.5 ends in "th".
  if (hundreds == 11.0f || hundreds == 12.0f || hundreds == 13.0f) return text + "th";
  const float tens = std::fmod(num, 10.0f);
  if (tens == 1.0f) return text + "st";
  if (tens == 2.0f) return text + "nd";
  if (tens == 3.0f) return text + "rd";
  return text + "th";
}

std::string VeskExtensions::ToOrdinalsFormat(std::int32_t num) { return ToOrdinalsFormat(static_cast<float>(num)); }

bool VeskExtensions::EqualsApproximately(const Quaternion& rotation, const Quaternion& otherRotation,
                                         float tolerance) {
  // A quaternion and its negative describe the same rotation, hence the absolute value. For unit
  // quaternions the dot product is the cosine of half the angle between them, so a higher
  // tolerance is stricter; the default 0.999 accepts about 5 degrees.
  return std::fabs(Quaternion::Dot(rotation, otherRotation)) > tolerance;
}

float VeskExtensions::WrapAngle(float angle) {
  const float a = std::fmod(angle, 360.0f);
  // fmod keeps the sign of its input. 270 gives -90, 540 gives 180, and -270 stays as it is.
  return a > 180.0f ? a - 360.0f : a;
}

// Only negative angles are changed, ending above 0 and at most 360: -90 and -450 both give 270,
// and -360 gives 360. Positive angles keep their full turns.
float VeskExtensions::UnwrapAngle(float angle) {
  if (angle >= 0.0f) return angle;
  return 360.0f - std::fmod(-angle, 360.0f);
}

// Meant for a range around zero, with from negative and to positive. For -50 in -30..30 the angle
// becomes 310, the lower limit 330, and the result is 330. Results on the negative side therefore
// come back as 180..360.
float VeskExtensions::ClampAngle(float angle, float from, float to) {
  if (angle < 0.0f) angle += 360.0f;
  if (angle > 180.0f) return std::max(angle, from + 360.0f);
  return std::min(angle, to);
}

// --- Texts ---

bool VeskExtensions::IsNullOrEmpty(std::string_view text) { return Trim(text).empty(); }

std::string VeskExtensions::ToUpperFirstCharacter(std::string_view text) {
  std::string result(text);
  // Changes one byte only. The cast is needed because toupper is undefined for negative char
  // values.
  if (!result.empty()) result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
  return result;
}

std::string VeskExtensions::SpaceBeforeCapitalLetters(std::string_view text) {
  std::string spaced;
  // Worst case is a text of capitals only, where every character gains a space.
  spaced.reserve(text.size() * 2);
  for (const char c : text) {
    if (std::isupper(static_cast<unsigned char>(c))) spaced.push_back(' ');
    spaced.push_back(c);
  }
  // Removes the space put before a leading capital, along with white space the text itself began
  // with. Runs of capitals are split: "UIPanel" gives "U I Panel".
  std::size_t start = 0;
  while (start < spaced.size() && std::isspace(static_cast<unsigned char>(spaced[start]))) ++start;
  return spaced.substr(start);
}

std::string VeskExtensions::ReplaceDotByComma(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    // Every comma is taken as a decimal mark: "1,5" gives "1.5", but a grouped "1,234.5" would
    // become "1.234.5".
    if (c == ',') c = '.';
  }
  return result;
}

bool VeskExtensions::ContainsSubstring(std::string_view str, std::string_view stringToCompare,
                                       int similarCharacterCount) {
  // An empty window is contained in every text.
  if (similarCharacterCount <= 0) return true;
  const auto n = static_cast<std::size_t>(similarCharacterCount);
  // Slides a window of n characters along the text. With "Sword" and 4 it tries "Swor", then
  // "word", then stops because no full window is left. Case matters, and an empty stringToCompare
  // is found in every text.
  std::string_view rest = stringToCompare;
  while (true) {
    if (str.find(rest.substr(0, n)) != std::string_view::npos) return true;
    if (n >= rest.size()) return false;
    rest.remove_prefix(1);
  }
}

// --- Rigid-body constraints ---

void VeskExtensions::AddConstraints(engine::Rigidbody& body, engine::RigidbodyConstraints constraints) {
  body.SetConstraints(body.Constraints() | constraints);
}

void VeskExtensions::AddConstraints(engine::Rigidbody& body,
                                    const std::vector<engine::RigidbodyConstraints>& constraints) {
  // Each entry builds on the flags the previous one set, so the outcome is the union and order
  // does not matter.
  for (const engine::RigidbodyConstraints flags : constraints) AddConstraints(body, flags);
}

void VeskExtensions::RemoveConstraints(engine::Rigidbody& body, engine::RigidbodyConstraints constraints) {
  // Clears just the given bits; flags that are not set stay unset and the others are kept.
  body.SetConstraints(body.Constraints() & ~constraints);
}

void VeskExtensions::RemoveConstraints(engine::Rigidbody& body,
                                       const std::vector<engine::RigidbodyConstraints>& constraints) {
  for (const engine::RigidbodyConstraints flags : constraints) RemoveConstraints(body, flags);
}

bool VeskExtensions::HasContraints(const engine::Rigidbody& body, engine::RigidbodyConstraints constraints) {
  // Comparing with the requested flags demands all of them. If flags 6 are asked for and the body
  // holds only 2, the result 2 differs from 6 and the answer is false.
  return (body.Constraints() & constraints) == constraints;
}

bool VeskExtensions::HasContraints(const engine::Rigidbody& body,
                                   const std::vector<engine::RigidbodyConstraints>& constraints) {
  return std::all_of(constraints.begin(), constraints.end(),
                     [&body](engine::RigidbodyConstraints flags) { return HasContraints(body, flags); });
}

// --- Colours ---

bool VeskExtensions::EqualsApproximately(const Color& color, const Color& other, float tolerance) {
  // Alpha counts like the other channels. The limit is inclusive, so a tolerance of 0 still
  // accepts identical colours.
  return std::fabs(color.r - other.r) <= tolerance && std::fabs(color.g - other.g) <= tolerance &&
         std::fabs(color.b - other.b) <= tolerance && std::fabs(color.a - other.a) <= tolerance;
}

float VeskExtensions::GetHue(const Color& color) {
  float h = 0, s = 0, v = 0;
  Color::RGBToHSV(color, h, s, v);
  return h;
}

float VeskExtensions::GetSaturation(const Color& color) {
  float h = 0, s = 0, v = 0;
  Color::RGBToHSV(color, h, s, v);
  return s;
}

float VeskExtensions::GetValue(const Color& color) {
  float h = 0, s = 0, v = 0;
  Color::RGBToHSV(color, h, s, v);
  return v;
}

void VeskExtensions::SetHue(Color& color, float hue) {
  float h = 0, s = 0, v = 0;
  Color::RGBToHSV(color, h, s, v);
  color = Color::HSVToRGB(hue, s, v);
}

// A grey colour carries no hue. Once saturation has been set to 0, raising it again cannot bring
// back the former hue.
void VeskExtensions::SetSaturation(Color& color, float saturation) {
  float h = 0, s = 0, v = 0;
  Color::RGBToHSV(color, h, s, v);
  color = Color::HSVToRGB(h, saturation, v);
}

// A value of 0 gives black, which loses hue and saturation alike, so keep the original colour when
// fading out and back in.
void VeskExtensions::SetValue(Color& color, float value) {
  float h = 0, s = 0, v = 0;
  Color::RGBToHSV(color, h, s, v);
  color = Color::HSVToRGB(h, s, value);
}

}  // namespace vesk
