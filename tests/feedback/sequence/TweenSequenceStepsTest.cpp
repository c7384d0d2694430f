// The step kinds: what each animation type drives on each target type, the
// options read from the step, and the failures of a step's creation.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "SequenceFixture.h"

namespace vesk::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;

// Here the steps themselves are under test. The large table plays one step per row to its end, and
// the tests after it cover targets that cannot be driven, failed builds, relative and From steps,
// end objects, eases, and the object a step's tween is registered under.
class TweenSequenceStepsTest : public SequenceFixture {};

// A rigid body without gravity on `object`.
engine::Rigidbody* Body(GameObject& object) {
  // The collider is added before the body.
  object.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  auto* body = object.AddComponent<engine::Rigidbody>();
  // Gravity would pull the body down during the 1.2 s of play and disturb the position checks.
  body->SetUseGravity(false);
  return body;
}

// Tweened channels are floats, so they are compared with a small tolerance. Alpha is included,
// which lets the Fade Image row check that the other channels stay at 1.
bool SameColor(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
         std::abs(a.a - b.a) < 1e-3f;
}

// One row: adds the driven component to the object, fills the step, and
// checks the object after the step has played to its end.
struct StepCase {
  // The name serves both as the trace of a failing row and as the name of the row's object.
  std::string name;
  // The function may return null. The step then carries no component, and kinds such as LocalMove
  // or Scale work on the object's own transform.
  std::function<engine::Component*(GameObject&)> add;
  // It receives a step with type None and target Unset, so a row has to set at least the animation
  // type.
  std::function<void(TweenSequenceData&)> configure;
  // The check gets the object and looks the component up again, so one signature fits the rows
  // with and without a component.
  std::function<bool(GameObject&)> ended;
};

// Every row has its own object and a single step, and is judged after 1.2 s, when a one-second
// step has ended.
TEST_F(TweenSequenceStepsTest, EachKindDrivesItsTargetToTheEndValue) {
  engine::Shader* shader =
      engine::Shader::Register("Test/SequenceColor", {{"_Color", engine::ShaderPropertyType::Color},
                                                      {"_Tint", engine::ShaderPropertyType::Color}});
  const std::vector<StepCase> cases = {
      {"Move Transform: world position",
       [](GameObject& o) {
         // The parent at x = 10 separates world from local space. A world move to (1, 2, 3) ends
         // there, while a local move with the same numbers would end at world x = 11.
         auto* parent = GameObject::Create("parent");
         parent->GetTransform().SetPosition({10, 0, 0});
         o.GetTransform().SetParent(&parent->GetTransform(), false);
         return &o.GetTransform();
       },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Move;
         s.targetType = TweenSequence::TargetType::Transform;
         s.endValueV3 = {1, 2, 3};
       },
       [](GameObject& o) { return static_cast<bool>(Near(o.GetTransform().Position(), {1, 2, 3})); }},
      {"Move RectTransform: anchored position",
       [](GameObject& o) { return o.AddComponent<engine::RectTransform>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Move;
         s.targetType = TweenSequence::TargetType::RectTransform;
         // On a rect the same Move kind drives the anchored position, so these numbers are not
         // world coordinates.
         s.endValueV3 = {30, 40, 0};
       },
       [](GameObject& o) {
         return static_cast<bool>(Near(o.GetComponent<engine::RectTransform>()->AnchoredPosition3D(), {30, 40, 0}));
       }},
      {"Move forced Transform on a rect: world position",
       [](GameObject& o) { return o.AddComponent<engine::RectTransform>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Move;
         s.targetType = TweenSequence::TargetType::RectTransform;
         // forcedTargetType wins over targetType: the step is declared for a rect, but the world
         // position of the transform is driven.
         s.forcedTargetType = TweenSequence::TargetType::Transform;
         s.endValueV3 = {5, 6, 7};
       },
       [](GameObject& o) { return static_cast<bool>(Near(o.GetTransform().Position(), {5, 6, 7})); }},
      {"Move Rigidbody: the body's position",
       [](GameObject& o) { return Body(o); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Move;
         s.targetType = TweenSequence::TargetType::Rigidbody;
         s.endValueV3 = {1, 2, 3};
       },
       [](GameObject& o) { return static_cast<bool>(Near(o.GetComponent<engine::Rigidbody>()->Position(), {1, 2, 3})); }},
      {"Move Rigidbody2D: x and y only",
       [](GameObject& o) {
         // The depth is set before the body is added, so the body starts at z = 7. The 99 in the
         // end value must be ignored and the 7 kept.
         o.GetTransform().SetPosition({0, 0, 7});
         return Body(o);
       },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Move;
         s.targetType = TweenSequence::TargetType::Rigidbody2D;
         s.endValueV3 = {4, 5, 99};
       },
       [](GameObject& o) { return static_cast<bool>(Near(o.GetComponent<engine::Rigidbody>()->Position(), {4, 5, 7})); }},
      {"Rotate Rigidbody2D: the angle from endValueFloat",
       [](GameObject& o) { return Body(o); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Rotate;
         s.targetType = TweenSequence::TargetType::Rigidbody2D;
         s.endValueFloat = 45;
         // The vector is a decoy. The flat rotation takes its angle around z from endValueFloat,
         // so the result has to be 45 and not 90.
         s.endValueV3 = {90, 0, 0};
       },
       [](GameObject& o) {
         return std::abs(o.GetComponent<engine::Rigidbody>()->Rotation().eulerAngles().z - 45.0f) < 0.05f;
       }},
      {"LocalMove: local position",
       [](GameObject&) { return nullptr; },
       [](TweenSequenceData& s) {
         // targetType stays Unset, because a local move always goes to the transform.
         s.animationType = TweenSequence::AnimationType::LocalMove;
         s.endValueV3 = {-1, 0, 4};
       },
       [](GameObject& o) { return static_cast<bool>(Near(o.GetTransform().LocalPosition(), {-1, 0, 4})); }},
      {"Rotate Transform: world rotation",
       [](GameObject& o) { return &o.GetTransform(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Rotate;
         s.targetType = TweenSequence::TargetType::Transform;
         s.endValueV3 = {0, 90, 0};
       },
       [](GameObject& o) {
         // Rotations are compared by the angle between them, because the same rotation can be
         // written with different Euler angles.
         return engine::Quaternion::Angle(o.GetTransform().Rotation(), engine::Quaternion::Euler(0, 90, 0)) < 0.1f;
       }},
      {"LocalRotate: local rotation",
       [](GameObject&) { return nullptr; },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::LocalRotate;
         s.endValueV3 = {0, 0, 45};
       },
       [](GameObject& o) {
         // As with the world rotation, a tenth of a degree is allowed between the two rotations.
         return engine::Quaternion::Angle(o.GetTransform().LocalRotation(), engine::Quaternion::Euler(0, 0, 45)) <
                0.1f;
       }},
      {"Scale: local scale",
       [](GameObject&) { return nullptr; },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Scale;
         s.endValueV3 = {2, 3, 4};
       },
       [](GameObject& o) { return static_cast<bool>(Near(o.GetTransform().LocalScale(), {2, 3, 4})); }},
      {"Scale uniform with optionalBool0 ignores endValueV3",
       [](GameObject&) { return nullptr; },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Scale;
         // The flag switches the step to one factor for all three axes, read from endValueFloat.
         // The result is (5, 5, 5), and the vector below it is not used.
         s.optionalBool0 = true;
         s.endValueFloat = 5;
         s.endValueV3 = {2, 3, 4};
       },
       [](GameObject& o) { return static_cast<bool>(Near(o.GetTransform().LocalScale(), {5, 5, 5})); }},
      {"Color Image",
       [](GameObject& o) { return o.AddComponent<engine::Image>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Color;
         // For a Color step targetType decides which component receives the colour, so it has to
         // match the component that the row added.
         s.targetType = TweenSequence::TargetType::Image;
         s.endValueColor = Color::red;
       },
       [](GameObject& o) { return SameColor(o.GetComponent<engine::Image>()->color, Color::red); }},
      {"Color Light",
       [](GameObject& o) { return o.AddComponent<engine::Light>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Color;
         s.targetType = TweenSequence::TargetType::Light;
         s.endValueColor = Color::blue;
       },
       [](GameObject& o) { return SameColor(o.GetComponent<engine::Light>()->GetColor(), Color::blue); }},
      {"Color SpriteRenderer",
       [](GameObject& o) { return o.AddComponent<engine::SpriteRenderer>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Color;
         s.targetType = TweenSequence::TargetType::SpriteRenderer;
         s.endValueColor = Color::green;
       },
       [](GameObject& o) { return SameColor(o.GetComponent<engine::SpriteRenderer>()->GetColor(), Color::green); }},
      {"Color Text",
       [](GameObject& o) { return o.AddComponent<engine::Text>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Color;
         s.targetType = TweenSequence::TargetType::Text;
         s.endValueColor = Color::yellow;
       },
       [](GameObject& o) { return SameColor(o.GetComponent<engine::Text>()->color, Color::yellow); }},
      {"Color Renderer: the instance's main colour",
       [shader](GameObject& o) {
         auto* renderer = o.AddComponent<engine::MeshRenderer>();
         // The row gets a material of its own, so no other row's colour can show up in its check.
         renderer->SetSharedMaterial(engine::Object::Create<engine::Material>(shader));
         return renderer;
       },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Color;
         s.targetType = TweenSequence::TargetType::Renderer;
         s.endValueColor = Color::cyan;
       },
       [](GameObject& o) {
         auto* renderer = o.GetComponent<engine::MeshRenderer>();
         // The colour is read through GetMaterial, the renderer's instance, which is where the
         // tween writes. This row names no property, so the main colour is the one that changes.
         return SameColor(renderer->GetMaterial()->GetMainColor(), Color::cyan);
       }},
      {"Color Renderer: a named property",
       [shader](GameObject& o) {
         auto* renderer = o.AddComponent<engine::MeshRenderer>();
         renderer->SetSharedMaterial(engine::Object::Create<engine::Material>(shader));
         return renderer;
       },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Color;
         s.targetType = TweenSequence::TargetType::Renderer;
         // With a property name in optionalString the tween drives that property of the material
         // instead of the main colour.
         s.optionalString = "_Tint";
         s.endValueColor = Color::magenta;
       },
       [](GameObject& o) {
         return SameColor(o.GetComponent<engine::MeshRenderer>()->GetMaterial()->GetColor("_Tint"), Color::magenta);
       }},
      {"Fade CanvasGroup",
       [](GameObject& o) { return o.AddComponent<engine::CanvasGroup>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Fade;
         s.targetType = TweenSequence::TargetType::CanvasGroup;
         // What Fade drives depends on the target: the alpha of a group, the alpha channel of an
         // image's colour, and the intensity of a light.
         s.endValueFloat = 0.25f;
       },
       [](GameObject& o) { return std::abs(o.GetComponent<engine::CanvasGroup>()->Alpha() - 0.25f) < 1e-3f; }},
      {"Fade Image: alpha only",
       [](GameObject& o) { return o.AddComponent<engine::Image>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Fade;
         s.targetType = TweenSequence::TargetType::Image;
         s.endValueFloat = 0.5f;
       },
       [](GameObject& o) { return SameColor(o.GetComponent<engine::Image>()->color, Color(1, 1, 1, 0.5f)); }},
      {"Fade Light: intensity",
       [](GameObject& o) { return o.AddComponent<engine::Light>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Fade;
         s.targetType = TweenSequence::TargetType::Light;
         // For a light the end value is an intensity, so it may be larger than 1.
         s.endValueFloat = 3.0f;
       },
       [](GameObject& o) { return std::abs(o.GetComponent<engine::Light>()->Intensity() - 3.0f) < 1e-3f; }},
      {"Text RichTextUI: the reveal",
       [](GameObject& o) { return o.AddComponent<engine::TextLabel>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::Text;
         s.targetType = TweenSequence::TargetType::RichTextUI;
         // The text is revealed over the duration of the step, so the full string is there only
         // once the step has ended.
         s.endValueString = "Hello";
       },
       [](GameObject& o) { return o.GetComponent<engine::TextLabel>()->GetText() == "Hello"; }},
      {"PunchPosition Transform ends where it started",
       [](GameObject& o) { return &o.GetTransform(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::PunchPosition;
         s.targetType = TweenSequence::TargetType::Transform;
         // For a punch the vector says how far to push, not where to go. Taken as a destination it
         // would leave the object at x = 3, but it must come back to the origin.
         s.endValueV3 = {3, 0, 0};
         s.optionalInt0 = 10;
         s.optionalFloat0 = 1;
       },
       [](GameObject& o) { return static_cast<bool>(Near(o.GetTransform().LocalPosition(), {0, 0, 0})); }},
      {"ShakePosition RectTransform ends where it started",
       [](GameObject& o) { return o.AddComponent<engine::RectTransform>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::ShakePosition;
         s.targetType = TweenSequence::TargetType::RectTransform;
         // The shake likewise treats the vector as a strength and gives the rect its anchored
         // position back at the end.
         s.endValueV3 = {10, 10, 10};
         s.optionalInt0 = 10;
         s.optionalFloat0 = 90;
       },
       [](GameObject& o) {
         return static_cast<bool>(Near(o.GetComponent<engine::RectTransform>()->AnchoredPosition3D(), {0, 0, 0}));
       }},
      {"CameraFieldOfView",
       [](GameObject& o) { return o.AddComponent<engine::Camera>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::CameraFieldOfView;
         s.targetType = TweenSequence::TargetType::Camera;
         s.endValueFloat = 30;
       },
       [](GameObject& o) { return std::abs(o.GetComponent<engine::Camera>()->FieldOfView() - 30.0f) < 1e-3f; }},
      {"CameraBackgroundColor",
       [](GameObject& o) { return o.AddComponent<engine::Camera>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::CameraBackgroundColor;
         s.targetType = TweenSequence::TargetType::Camera;
         s.endValueColor = Color::red;
       },
       [](GameObject& o) { return SameColor(o.GetComponent<engine::Camera>()->BackgroundColor(), Color::red); }},
      {"CameraRect",
       [](GameObject& o) { return o.AddComponent<engine::Camera>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::CameraRect;
         s.targetType = TweenSequence::TargetType::Camera;
         // The x of 0.5 and the width of 0.5 are the two parts that the check below reads back
         // from the camera.
         s.endValueRect = engine::Rect(0.5f, 0.0f, 0.5f, 1.0f);
       },
       [](GameObject& o) {
         const engine::Rect r = o.GetComponent<engine::Camera>()->GetRect();
         return std::abs(r.x - 0.5f) < 1e-3f && std::abs(r.width - 0.5f) < 1e-3f;
       }},
      {"UIWidthHeight: size delta",
       [](GameObject& o) { return o.AddComponent<engine::RectTransform>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::UIWidthHeight;
         s.targetType = TweenSequence::TargetType::RectTransform;
         s.endValueV2 = {120, 80};
       },
       [](GameObject& o) {
         const Vector2 size = o.GetComponent<engine::RectTransform>()->SizeDelta();
         return std::abs(size.x - 120) < 1e-3f && std::abs(size.y - 80) < 1e-3f;
       }},
      {"UIWidthHeight uniform with optionalBool0",
       [](GameObject& o) { return o.AddComponent<engine::RectTransform>(); },
       [](TweenSequenceData& s) {
         s.animationType = TweenSequence::AnimationType::UIWidthHeight;
         s.targetType = TweenSequence::TargetType::RectTransform;
         // This is the same switch as for Scale: one number, here 64, sets both width and height,
         // and endValueV2 is ignored.
         s.optionalBool0 = true;
         s.endValueFloat = 64;
         s.endValueV2 = {120, 80};
       },
       [](GameObject& o) {
         const Vector2 size = o.GetComponent<engine::RectTransform>()->SizeDelta();
         return std::abs(size.x - 64) < 1e-3f && std::abs(size.y - 64) < 1e-3f;
       }},
  };
  for (const StepCase& row : cases) {
    SCOPED_TRACE(row.name);
    GameObject* object = GameObject::Create(row.name);
    // The component has to exist before the sequence is made, because the step refers to it and
    // the target's initial values are read at creation.
    engine::Component* component = row.add(*object);
    MakeSequence(*object, [&](TweenSequence& s) {
      // The type and the target are left open here and filled in by the row on the next line,
      // before the step is copied into the list.
      TweenSequenceData step = Step(AnimationType::None, TargetType::Unset, component);
      row.configure(step);
      s.tweens.push_back(step);
    });
    Advance(1.2);
    EXPECT_TRUE(row.ended(*object));
  }
  // The log is not cleared between the rows, so these two counts cover the whole table: no valid
  // combination may log a warning or an error.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

// The pairs of animation type and target type have no matching tween, which is not treated as a
// failure. The step adds no child, the build carries on, and the sequence stays active but empty.
TEST_F(TweenSequenceStepsTest, StepsOnTargetsTheirKindCannotDriveAddNothing) {
  GameObject* object = GameObject::Create("hud");
  auto* group = object->AddComponent<engine::CanvasGroup>();
  TweenSequence& sequence = MakeSequence(*object, [&](TweenSequence& s) {
    s.tweens.push_back(Step(AnimationType::Color, TargetType::CanvasGroup, group));
    s.tweens.push_back(Step(AnimationType::Move, TargetType::KitSprite, group));
    s.tweens.push_back(Step(AnimationType::Fade, TargetType::KitTextMesh, group));
    s.tweens.push_back(Step(AnimationType::None, TargetType::Transform, group));
  });
  EXPECT_TRUE(sequence.tween.IsActive());
  EXPECT_TRUE(sequence.tween.Children().empty());
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

// Here the pair itself is valid, but the component is not what targetType says. Unlike an
// unsupported pair, this is an error and ends the whole build.
TEST_F(TweenSequenceStepsTest, ATargetOfTheWrongKindStopsTheBuildAtThatStep) {
  GameObject* object = GameObject::Create("panel");
  auto* group = object->AddComponent<engine::CanvasGroup>();
  TweenSequence& sequence = MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData first = Step(AnimationType::LocalMove, TargetType::Transform, nullptr);
    first.endValueV3 = {1, 0, 0};
    s.tweens.push_back(first);
    // The step asks for a camera and is handed a CanvasGroup, so its creation fails after the
    // first step's tween has already been made.
    s.tweens.push_back(Step(AnimationType::CameraFieldOfView, TargetType::Camera, group));
    s.tweens.push_back(Step(AnimationType::Scale, TargetType::Transform, nullptr));
    s.delay = 5.0f;
    s.loops = 3;
  });
  // One error for one attempt: the build does not go on to the Scale step after the failure.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
  EXPECT_FALSE(sequence.tween.IsActive()) << "a failed build leaves no sequence";
  // The tween of the first step already existed when the second one failed. It has to be killed
  // along with the sequence, or it could go on moving the object by itself.
  EXPECT_FALSE(sequence.tweens[0].tween.IsActive()) << "nor the tweens of the steps before the failed one";

  // Playing builds again, fails again at the same step, and plays nothing.
  sequence.Play();
  Advance(1.5);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
  EXPECT_FALSE(sequence.tween.IsActive());
  // A leftover tween of the first step would have reached x = 1 within the 1.5 s, so the origin
  // shows that nothing was left running after either attempt.
  EXPECT_TRUE(Near(object->GetTransform().LocalPosition(), Vector3(0, 0, 0)));
}

// Colour steps do not add to the current value. From 0.5 to an end of 0.2 the image must finish at
// 0.2, while a relative tween would finish at 0.7.
TEST_F(TweenSequenceStepsTest, ColorAndFadeStepsAreBuiltAbsoluteAndKeepTheFlagCleared) {
  GameObject* object = GameObject::Create("icon");
  auto* image = object->AddComponent<engine::Image>();
  image->color = Color(0.5f, 0.5f, 0.5f, 1.0f);
  TweenSequence& sequence = MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData color = Step(AnimationType::Color, TargetType::Image, image);
    color.isRelative = true;
    color.endValueColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
    s.tweens.push_back(color);
  });
  Advance(1.2);
  // The build clears the flag in the stored step and not just in the tween, so code that reads
  // `tweens` afterwards sees false.
  EXPECT_FALSE(sequence.tweens[0].isRelative);
  EXPECT_TRUE(SameColor(image->color, Color(0.2f, 0.2f, 0.2f, 1.0f)));
}

// The two objects show opposite uses of the end value. The relative one adds it to its start, 1 +
// 2 = 3. The From one begins at the end value 0 and travels to where it stood before, 4.
TEST_F(TweenSequenceStepsTest, RelativeAndFromSteps) {
  GameObject* object = GameObject::Create("mover");
  object->GetTransform().SetLocalPosition({1, 0, 0});
  GameObject* other = GameObject::Create("from");
  other->GetTransform().SetLocalPosition({4, 0, 0});
  MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData step = Step(AnimationType::LocalMove, TargetType::Transform, nullptr);
    step.isRelative = true;
    step.endValueV3 = {2, 0, 0};
    s.tweens.push_back(step);
  });
  MakeSequence(*other, [&](TweenSequence& s) {
    TweenSequenceData step = Step(AnimationType::LocalMove, TargetType::Transform, nullptr);
    // isFrom swaps the ends of the move, so the object's position at the build becomes the
    // destination. Moving the object before the build would change where it ends.
    step.isFrom = true;
    step.endValueV3 = {0, 0, 0};
    s.tweens.push_back(step);
  });
  EXPECT_TRUE(Near(other->GetTransform().LocalPosition(), {0, 0, 0})) << "a From step shows its origin at once";
  Advance(1.2);
  EXPECT_TRUE(Near(object->GetTransform().LocalPosition(), {3, 0, 0}));
  EXPECT_TRUE(Near(other->GetTransform().LocalPosition(), {4, 0, 0}));
}

// endValueTransform supplies the destination, so the step leaves endValueV3 alone. The build waits
// for the start, as in the lifecycle test with an end object.
TEST_F(TweenSequenceStepsTest, MoveToAnEndObject) {
  GameObject* end = GameObject::Create("end");
  end->GetTransform().SetPosition({7, 8, 9});
  GameObject* object = GameObject::Create("mover");
  MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData step = Step(AnimationType::Move, TargetType::Transform, &object->GetTransform());
    step.useTargetAsV3 = true;
    step.isRelative = true;
    step.endValueTransform = &end->GetTransform();
    s.tweens.push_back(step);
  });
  Advance(1.2);
  EXPECT_TRUE(Near(object->GetTransform().Position(), {7, 8, 9})) << "built absolute";
}

// Each row breaks one condition of moving a rect onto another one. The build warns and continues
// with a plain vector, and that vector is written back into the step.
TEST_F(TweenSequenceStepsTest, MoveToAnEndObjectWarnsAndFallsBack) {
  struct Case {
    std::string name;
    bool hasEnd;
    // This has a meaning only together with hasEnd, because without it the end object is created
    // but never assigned to the step.
    bool endIsRect;
    bool targetIsRect;
    std::string warning;
    // The expected endValueV3 after the build. The step starts with (3, 3, 3): a missing or
    // unsuitable end object replaces it with zero, while a step target of the wrong kind leaves it
    // as it was.
    Vector3 endValue;
  };
  const std::vector<Case> cases = {
      {"no end object", false, false, true,
       "mover :: This tween's TO target is NULL, a Vector3 of (0,0,0) will be used instead", {0, 0, 0}},
      {"end object without a rect", true, false, true,
       "mover :: This tween's TO target should be a RectTransform, a Vector3 of (0,0,0) will be used instead",
       {0, 0, 0}},
      {"step target without a rect", true, true, false,
       "mover :: This tween's target and TO target are not of the same type. Please reassign the values",
       {3, 3, 3}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // Clearing the log for each row makes the expected count of one refer to this row alone.
    log.Clear();
    GameObject* end = GameObject::Create("end");
    if (row.endIsRect) end->AddComponent<engine::RectTransform>();
    GameObject* object = GameObject::Create("mover");
    // The two branches give unrelated pointer types, so one is cast to the common base for the
    // conditional expression to compile.
    engine::Component* target = row.targetIsRect ? static_cast<engine::Component*>(
                                                       object->AddComponent<engine::RectTransform>())
                                                 : object->AddComponent<engine::Image>();
    TweenSequence& sequence = MakeSequence(*object, [&](TweenSequence& s) {
      TweenSequenceData step = Step(AnimationType::Move, TargetType::RectTransform, target);
      step.useTargetAsV3 = true;
      step.endValueV3 = {3, 3, 3};
      // A row without an end object still sets useTargetAsV3, which is exactly the combination
      // that leads to the warning about a missing target.
      if (row.hasEnd) step.endValueTransform = &end->GetTransform();
      s.tweens.push_back(step);
    });
    Frames(1);  // the start builds
    EXPECT_EQ(log.Count(LogLevel::Warning, row.warning), 1);
    EXPECT_TRUE(Near(sequence.tweens[0].endValueV3, row.endValue));
  }
}

// Both rects have the same parent, so the end rect's anchored position can be expected on the
// mover directly, without a conversion.
TEST_F(TweenSequenceStepsTest, MoveOfARectToAnotherRectEndsOnIt) {
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<engine::RectTransform>();
  GameObject* end = GameObject::Create("end");
  end->GetTransform().SetParent(&canvas->GetTransform(), false);
  auto* endRect = end->AddComponent<engine::RectTransform>();
  endRect->SetAnchoredPosition({50, -20});
  GameObject* object = GameObject::Create("mover");
  object->GetTransform().SetParent(&canvas->GetTransform(), false);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // The depth of 5 shows that the move is built absolute. With isRelative obeyed, z would end at 5
  // + 0 = 5, but 0 is expected.
  rect->SetAnchoredPosition3D({0, 0, 5});
  MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData step = Step(AnimationType::Move, TargetType::RectTransform, rect);
    step.useTargetAsV3 = true;
    step.isRelative = true;
    step.endValueTransform = &end->GetTransform();
    s.tweens.push_back(step);
  });
  Advance(1.5);
  EXPECT_TRUE(Near(rect->AnchoredPosition3D(), {50, -20, 0}));
}

// Overshoot, amplitude and period belong to particular eases, so the rows use values of their own,
// and a build that ignored them would give a different position.
TEST_F(TweenSequenceStepsTest, EasesTakeTheirParametersFromTheStep) {
  // Each row plays half of a two-second step and compares with the ease
  // evaluated with the step's parameters.
  struct Case {
    engine::EaseKind ease;
    float parameter;  // the step's overshoot or amplitude
    float period;
    // The object moves from 0 to 1, so its x at half time equals the value of the ease at 0.5. For
    // InQuad that is 0.5 * 0.5 = 0.25, whatever the parameters say.
    float expected;
  };
  const std::vector<Case> cases = {
      {engine::EaseKind::OutBack, 3.0f, 0.0f, engine::Ease::Evaluate(engine::EaseKind::OutBack, 0.5f, 3.0f)},
      {engine::EaseKind::OutElastic, 2.0f, 0.2f,
       engine::Ease::Evaluate(engine::EaseKind::OutElastic, 0.5f, 2.0f, 0.2f)},
      {engine::EaseKind::OutFlash, 3.0f, 0.5f, engine::Ease::Evaluate(engine::EaseKind::OutFlash, 0.5f, 3.0f, 0.5f)},
      {engine::EaseKind::InQuad, 9.0f, 9.0f, 0.25f},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(static_cast<int>(row.ease));
    GameObject* object = GameObject::Create("eased");
    MakeSequence(*object, [&](TweenSequence& s) {
      // A duration of two seconds puts the check in the middle of the movement, where the eases
      // differ. At the end they would all have reached 1.
      TweenSequenceData step = Step(AnimationType::LocalMove, TargetType::Transform, nullptr, 2.0f);
      step.endValueV3 = {1, 0, 0};
      step.easeType = row.ease;
      step.overshoot = row.parameter;
      // Overshoot and amplitude get the same number, so a row does not have to know which of the
      // two fields its ease reads.
      step.amplitude = row.parameter;
      step.period = row.period;
      s.tweens.push_back(step);
    });
    // Twenty frames of 0.05 s make exactly one second, half of the step. Another frame count would
    // compare with the wrong point of the ease.
    Frames(20, 0.05);
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, row.expected, 2e-3f);
  }
}

// The object of a step is settled during the build: the sequence's target by default, or the
// step's own when overrideTarget is set. It becomes the key of the tween, by which the tween can
// be traced to its object.
TEST_F(TweenSequenceStepsTest, StepTweensAreRegisteredUnderTheirObjectAndWrittenBack) {
  GameObject* owner = GameObject::Create("owner");
  GameObject* other = GameObject::Create("other");
  GameObject* third = GameObject::Create("third");
  TweenSequence& sequence = MakeSequence(*owner, [&](TweenSequence& s) {
    s.targetIsSelf = false;
    s.targetGO = other;
    s.tweens.push_back(Step(AnimationType::LocalMove, TargetType::Transform, nullptr));
    TweenSequenceData overridden = Step(AnimationType::LocalMove, TargetType::Transform, nullptr);
    overridden.overrideTarget = true;
    // The step's own object takes precedence, so this tween is registered under `third` although
    // the sequence points to `other`.
    overridden.targetGO = third;
    s.tweens.push_back(overridden);
  });
  // The first step never set targetGO, so the value found here was written back by the build.
  EXPECT_EQ(sequence.tweens[0].targetGO.Get(), other);
  EXPECT_EQ(sequence.tweens[0].tween.TargetKey(), other);
  EXPECT_EQ(sequence.tweens[1].tween.TargetKey(), third);

  GameObject* selfOwner = GameObject::Create("self");
  TweenSequence& own = MakeSequence(*selfOwner, [&](TweenSequence& s) {
    s.targetIsSelf = false;
    s.targetGO = other;
    // With this flag off, the step is assigned to the object that carries the sequence, even
    // though the sequence has `other` as its target.
    s.tweenTargetIsTargetGO = false;
    s.tweens.push_back(Step(AnimationType::LocalMove, TargetType::Transform, nullptr));
  });
  EXPECT_EQ(own.tweens[0].targetGO.Get(), selfOwner);
}

}  // namespace
}  // namespace vesk::testing
