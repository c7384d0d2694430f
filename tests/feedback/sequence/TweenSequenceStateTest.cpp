// Capturing the initial values of the steps' targets once and writing back
// what each animation type touches.

#include "engine/math/Color.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "SequenceFixture.h"

namespace vesk::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// These tests look at the two halves of saved state: the capture, made from the targets before
// they are animated, and the write-back through ResetKill, ResetToInitial or a rebuild. The
// captured values live in `initialState` of each step. Start, end and disturbed values are chosen
// to differ, so that a result shows which value was written.
class TweenSequenceStateTest : public SequenceFixture {};

// The colour and the fade are linked to the move, so all three run during the same second and all
// three targets are changed when the reset comes.
TEST_F(TweenSequenceStateTest, ResetKillPutsBackPositionColourAndAlpha) {
  GameObject* object = GameObject::Create("card");
  object->GetTransform().SetLocalPosition({1, 1, 0});
  auto* image = object->AddComponent<engine::Image>();
  image->color = Color(0.3f, 0.4f, 0.5f, 1.0f);
  auto* group = object->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.8f);
  TweenSequence& sequence = MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData move = Step(AnimationType::LocalMove, TargetType::Transform, nullptr);
    move.endValueV3 = {5, 5, 0};
    TweenSequenceData color = Step(AnimationType::Color, TargetType::Image, image);
    color.endValueColor = Color::red;
    color.isLinked = true;
    TweenSequenceData fade = Step(AnimationType::Fade, TargetType::CanvasGroup, group);
    fade.endValueFloat = 0.0f;
    fade.isLinked = true;
    s.tweens = {move, color, fade};
  });
  // No frame has passed yet, so the capture belongs to the creation of the sequence. A later
  // capture could pick up values that were already animated.
  EXPECT_TRUE(sequence.HasSaved());
  // Stopping half way leaves the targets at neither their start nor their end values, so the reset
  // has to write every one of them.
  Advance(0.5);
  sequence.ResetKill();
  EXPECT_FALSE(sequence.tween.IsActive());
  EXPECT_TRUE(Near(object->GetTransform().LocalPosition(), {1, 1, 0}));
  EXPECT_EQ(image->color, Color(0.3f, 0.4f, 0.5f, 1.0f));
  EXPECT_FLOAT_EQ(group->Alpha(), 0.8f);
}

// The write-back follows the animation type of the step. A rotate step must leave the position
// alone, or it would undo movement that other code has made in the meantime.
TEST_F(TweenSequenceStateTest, ARotateStepRestoresOnlyTheRotation) {
  GameObject* object = GameObject::Create("dial");
  TweenSequence& sequence = MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData rotate = Step(AnimationType::LocalRotate, TargetType::Transform, nullptr);
    rotate.endValueV3 = {0, 0, 90};
    s.tweens = {rotate};
  });
  Advance(1.2);
  object->GetTransform().SetLocalPosition({4, 0, 0});  // other code moves it
  sequence.ResetToInitial();
  EXPECT_LT(engine::Quaternion::Angle(object->GetTransform().LocalRotation(), engine::Quaternion::identity), 0.01f);
  EXPECT_TRUE(Near(object->GetTransform().LocalPosition(), {4, 0, 0}));
}

// The relative step tells the possible outcomes apart. The first run goes from 0 to 1, then the
// object is put at 9. Restoring first gives 0 + 1 = 1, while starting from 9, or capturing again
// there, would end at 10.
TEST_F(TweenSequenceStateTest, TheCaptureHappensOnceAndEveryRebuildRestoresFirst) {
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData move = Step(AnimationType::LocalMove, TargetType::Transform, nullptr);
    move.endValueV3 = {1, 0, 0};
    move.isRelative = true;
    s.tweens = {move};
    // With autoKill the finished sequence is gone, which makes the later Play a rebuild and not a
    // resume.
    s.autoKill = true;
  });
  Advance(1.2);
  object->GetTransform().SetLocalPosition({9, 0, 0});
  sequence.Play();  // rebuilds: back to the first values, then relative again
  Advance(1.2);
  EXPECT_TRUE(Near(object->GetTransform().LocalPosition(), {1, 0, 0}));
}

// A step keeps a single captured colour, and a sprite on the same object decides it. The light
// therefore goes from blue to red and is reset to the sprite's green, not to its own blue.
TEST_F(TweenSequenceStateTest, ALightAndASpriteShareTheSpritesCapturedColour) {
  GameObject* object = GameObject::Create("lamp");
  auto* light = object->AddComponent<engine::Light>();
  light->SetColor(Color::blue);
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite->SetColor(Color::green);
  TweenSequence& sequence = MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData color = Step(AnimationType::Color, TargetType::Light, light);
    color.endValueColor = Color::red;
    s.tweens = {color};
  });
  Advance(1.2);
  sequence.ResetToInitial();
  EXPECT_EQ(light->GetColor(), Color::green);
  EXPECT_EQ(sprite->GetColor(), Color::green);
}

// One property name, taken from the first Color step, is used for capture and write-back on both
// renderers. The second step still animates its own `_Glow`.
TEST_F(TweenSequenceStateTest, TheFirstColorStepsPropertyServesEveryRendererTarget) {
  engine::Shader* shader = engine::Shader::Register(
      "Test/SequenceState", {{"_Color", engine::ShaderPropertyType::Color}, {"_Tint", engine::ShaderPropertyType::Color},
                             {"_Glow", engine::ShaderPropertyType::Color}});
  auto makeRenderer = [&](const char* name) {
    GameObject* object = GameObject::Create(name);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* material = engine::Object::Create<engine::Material>(shader);
    // The three properties start with different colours, so the captured one reveals which
    // property was read: gray can only come from `_Tint`.
    material->SetColor("_Color", Color::white);
    material->SetColor("_Tint", Color::gray);
    material->SetColor("_Glow", Color::yellow);
    renderer->SetSharedMaterial(material);
    return renderer;
  };
  engine::MeshRenderer* first = makeRenderer("first");
  engine::MeshRenderer* second = makeRenderer("second");
  GameObject* owner = GameObject::Create("owner");
  TweenSequence& sequence = MakeSequence(*owner, [&](TweenSequence& s) {
    TweenSequenceData a = Step(AnimationType::Color, TargetType::Renderer, first);
    a.overrideTarget = true;
    a.targetGO = &first->GetGameObject();
    a.optionalString = "_Tint";
    a.endValueColor = Color::red;
    TweenSequenceData b = Step(AnimationType::Color, TargetType::Renderer, second);
    b.overrideTarget = true;
    b.targetGO = &second->GetGameObject();
    b.optionalString = "_Glow";
    b.endValueColor = Color::red;
    s.tweens = {a, b};
  });
  EXPECT_EQ(sequence.tweens[0].initialState.initialColor, Color::gray);
  EXPECT_EQ(sequence.tweens[1].initialState.initialColor, Color::gray) << "the first step's property name";
  // The two steps are not linked, so they run one after the other and need two seconds in all.
  Advance(2.5);
  sequence.ResetToInitial();
  EXPECT_EQ(first->GetMaterial()->GetColor("_Tint"), Color::gray);
  EXPECT_EQ(second->GetMaterial()->GetColor("_Tint"), Color::gray);
  EXPECT_EQ(second->GetMaterial()->GetColor("_Glow"), Color::red) << "its own property is not written back";
}

// The rect is driven through its anchored position, but the local position is captured and
// restored too. The last check compares with the captured value, so the test needs no assumption
// about how anchors turn into local coordinates.
TEST_F(TweenSequenceStateTest, ARectTargetGetsItsLocalAndAnchoredPositionBack) {
  GameObject* object = GameObject::Create("button");
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({10, 20});
  rect->SetSizeDelta({100, 50});
  TweenSequence& sequence = MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData move = Step(AnimationType::Move, TargetType::RectTransform, rect);
    move.endValueV3 = {60, 70, 0};
    TweenSequenceData size = Step(AnimationType::UIWidthHeight, TargetType::RectTransform, rect);
    size.endValueV2 = {10, 10};
    size.isLinked = true;
    s.tweens = {move, size};
  });
  Advance(1.2);
  sequence.ResetToInitial();
  EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(10, 20));
  EXPECT_EQ(rect->SizeDelta(), engine::Vector2(100, 50));
  EXPECT_TRUE(Near(object->GetTransform().LocalPosition(), sequence.tweens[0].initialState.initialPosition));
}

TEST_F(TweenSequenceStateTest, TextStepsRevealInTurnAndRestoreTheText) {
  GameObject* object = GameObject::Create("label");
  auto* label = object->AddComponent<engine::TextLabel>();
  label->SetText("old");
  TweenSequence& sequence = MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData move = Step(AnimationType::LocalMove, TargetType::Transform, nullptr);
    move.endValueV3 = {1, 0, 0};
    TweenSequenceData text = Step(AnimationType::Text, TargetType::RichTextUI, label);
    text.endValueString = "new text";
    s.tweens = {move, text};
  });
  Advance(0.9);
  EXPECT_EQ(label->GetText(), "old") << "the text step starts after the move";
  Advance(1.3);
  EXPECT_EQ(label->GetText(), "new text");
  sequence.ResetToInitial();
  EXPECT_EQ(label->GetText(), "old");
}

}  // namespace
}  // namespace vesk::testing
