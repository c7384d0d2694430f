// The operations on several sequences or tweens at once, and the editor's
// utilities that have behaviour outside an editor.

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "SequenceFixture.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;

// Adds a row of three sequences to the base fixture. Group operations called on one of them reach
// the others through their shared object.
class TweenSequenceGroupTest : public SequenceFixture {
 protected:
  // Three sequences on one object, built but stopped.
  std::vector<TweenSequence*> MakeThree(GameObject& object) {
    std::vector<TweenSequence*> all;
    // Keeps the components from waking until their steps are set; they are all built together when
    // the object is activated again.
    object.SetActive(false);
    for (int i = 0; i < 3; ++i) {
      auto* sequence = object.AddComponent<TweenSequence>();
      TweenSequenceData step = Step(AnimationType::Scale, TargetType::Transform, nullptr);
      step.endValueV3 = {2, 2, 2};
      // Replaces the default step of the component, so each sequence holds this one scale step.
      sequence->tweens = {step};
      all.push_back(sequence);
    }
    object.SetActive(true);
    Frames(1);  // a sequence is rewound once the library has started it
    // Rewinding through the first component stops all three, which the check on the next line
    // confirms.
    all[0]->Rewind();
    for (TweenSequence* sequence : all) EXPECT_FALSE(sequence->tween.IsPlaying());
    return all;
  }
};

// PlayNext moves a cursor, read through PlayCount, along the sequences of the object and starts
// one per call.
TEST_F(TweenSequenceGroupTest, PlayNextPlaysOneStoppedSequencePerCall) {
  GameObject* object = GameObject::Create("row");
  std::vector<TweenSequence*> all = MakeThree(*object);
  TweenSequence& driver = *all[0];
  for (int call = 0; call < 3; ++call) {
    SCOPED_TRACE(call);
    driver.PlayNext();
    // Sequences started by earlier calls keep playing: after call 0 only the first runs, after
    // call 2 all three do.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)]->tween.IsPlaying(), i <= call);
  }
  // Pausing does not move the cursor. Although all three are stopped again, the next PlayNext
  // finds nothing behind the last one.
  for (TweenSequence* sequence : all) sequence->tween.Pause();
  driver.PlayNext();
  for (TweenSequence* sequence : all) EXPECT_FALSE(sequence->tween.IsPlaying()) << "the cursor is at the end";

  // Rewind puts the cursor back to -1, before the first sequence, so the following PlayNext starts
  // index 0 and leaves index 1 stopped.
  driver.Rewind();
  EXPECT_EQ(driver.PlayCount(), -1);
  driver.PlayNext();
  EXPECT_TRUE(all[0]->tween.IsPlaying());
  EXPECT_FALSE(all[1]->tween.IsPlaying());
}

TEST_F(TweenSequenceGroupTest, RewindAndPlayNextStartsAgainFromTheFirst) {
  GameObject* object = GameObject::Create("row");
  std::vector<TweenSequence*> all = MakeThree(*object);
  all[0]->PlayNext();
  all[0]->PlayNext();
  // Two calls have moved the cursor to index 1. The first sequence is paused so that its playing
  // again must come from RewindAndPlayNext.
  all[0]->tween.Pause();
  all[0]->RewindAndPlayNext();
  EXPECT_TRUE(all[0]->tween.IsPlaying());
  EXPECT_EQ(all[0]->PlayCount(), 0);
}

TEST_F(TweenSequenceGroupTest, GetTweensListsEveryComponentsSequence) {
  GameObject* object = GameObject::Create("row");
  std::vector<TweenSequence*> all = MakeThree(*object);
  // A killed sequence keeps its place in the list as an inactive handle, so the indices still
  // match the order of the components.
  all[1]->Kill();
  // Asked through the last component, the list still begins with the first one.
  const std::vector<engine::Sequence> listed = all[2]->GetTweens();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0], all[0]->tween);
  EXPECT_FALSE(listed[1].IsActive());
  EXPECT_EQ(listed[2], all[2]->tween);
}

// Two tweens share the id "Glow", but only one is targeted at the sequence's object. The ById
// methods used here act on that one, while their AllById forms act on both.
TEST_F(TweenSequenceGroupTest, ByIdOperationsReachTweensOtherCodeTagged) {
  GameObject* object = GameObject::Create("owner");
  // The sequence has no steps of its own, so what moves in this test is the two tweens tagged by
  // hand.
  TweenSequence& sequence = MakeSequence(*object, [](TweenSequence&) {});
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  float own = 0, foreign = 0;
  engine::Tween mine = tweens.Virtual(0.0f, 1.0f, 1.0f, [&](float v) { own = v; });
  // SetTarget is what ties this tween to the object. With auto-kill off, a finished tween survives
  // and can be played backwards, rewound or restarted later.
  mine.SetId("Glow").SetTarget(engine::TweenTarget::Of(*object)).SetAutoKill(false);
  engine::Tween theirs = tweens.Virtual(0.0f, 1.0f, 1.0f, [&](float v) { foreign = v; });
  theirs.SetId("Glow").SetAutoKill(false);

  sequence.PauseAllById("Glow");
  EXPECT_FALSE(mine.IsPlaying());
  EXPECT_FALSE(theirs.IsPlaying());
  sequence.PlayById("Glow");
  EXPECT_TRUE(mine.IsPlaying());
  EXPECT_FALSE(theirs.IsPlaying()) << "PlayById reaches only tweens registered under the own object";
  sequence.PlayAllById("Glow");
  EXPECT_TRUE(theirs.IsPlaying());
  // Longer than the 1 s the tweens last, so both are at their end value 1.
  Advance(1.2);
  EXPECT_FLOAT_EQ(own, 1.0f);
  sequence.PlayBackwardsById("Glow");
  Advance(1.2);
  EXPECT_FLOAT_EQ(own, 0.0f);
  // The foreign tween is not touched by PlayBackwardsById and stays at its end.
  EXPECT_FLOAT_EQ(foreign, 1.0f);
  sequence.PlayForwardAllById("Glow");
  Advance(1.2);
  EXPECT_FLOAT_EQ(own, 1.0f);

  sequence.PlayNext();
  sequence.RewindAllById("Glow");
  // Rewinding by id across all tweens also resets the PlayNext cursor of the component it is
  // called on.
  EXPECT_EQ(sequence.PlayCount(), -1);
  EXPECT_FLOAT_EQ(own, 0.0f);
  EXPECT_FLOAT_EQ(foreign, 0.0f);
  // Both tweens stand at 0 here. The own one restarts alone, and the AllById form below then
  // starts the other.
  sequence.RestartById("Glow");
  EXPECT_TRUE(mine.IsPlaying());
  EXPECT_FALSE(theirs.IsPlaying());
  sequence.RestartAllById("Glow");
  EXPECT_TRUE(theirs.IsPlaying());
}

TEST_F(TweenSequenceGroupTest, EasePredicates) {
  struct Case {
    engine::EaseKind ease;
    bool back, elastic, flash;
  };
  // A row has at most one flag set. Bounce and the internal zero ease belong to none of the three
  // groups, and the In and InOut forms of a family answer alike.
  const std::vector<Case> cases = {
      {engine::EaseKind::OutQuad, false, false, false},  {engine::EaseKind::InElastic, false, true, false},
      {engine::EaseKind::InOutElastic, false, true, false}, {engine::EaseKind::InBack, true, false, false},
      {engine::EaseKind::InOutBack, true, false, false},  {engine::EaseKind::InBounce, false, false, false},
      {engine::EaseKind::Flash, false, false, true},      {engine::EaseKind::InOutFlash, false, false, true},
      {engine::EaseKind::INTERNAL_Zero, false, false, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(static_cast<int>(row.ease));
    EXPECT_EQ(TweenSequence::IsBackEase(row.ease), row.back);
    EXPECT_EQ(TweenSequence::IsElasticEase(row.ease), row.elastic);
    EXPECT_EQ(TweenSequence::IsFlashEase(row.ease), row.flash);
  }
}

TEST_F(TweenSequenceGroupTest, StepPredicates) {
  using A = TweenSequence::AnimationType;
  struct Case {
    A type;
    const char* what;  // p r s u c t m: position, rotation, scale, rect, colour, text, camera
  };
  const std::vector<Case> cases = {
      {A::None, ""},          {A::Move, "p"},          {A::LocalMove, "p"},       {A::PunchPosition, "p"},
      {A::ShakePosition, "p"}, {A::Rotate, "r"},       {A::ShakeRotation, "r"},   {A::Scale, "s"},
      {A::PunchScale, "s"},   {A::UIWidthHeight, "u"}, {A::Color, "c"},           {A::Fade, "c"},
      {A::Text, "t"},         {A::CameraAspect, "m"},  {A::CameraRect, "m"},
  };
  // Every step is put to all seven predicates, so a type that answers to a second group fails as
  // surely as one that misses its own. Punch and shake types count with the property they move.
  for (const Case& row : cases) {
    SCOPED_TRACE(static_cast<int>(row.type));
    TweenSequenceData step;
    step.animationType = row.type;
    const std::string what = row.what;
    EXPECT_EQ(TweenSequence::IsTweeningPosition(step), what == "p");
    EXPECT_EQ(TweenSequence::IsTweeningRotation(step), what == "r");
    EXPECT_EQ(TweenSequence::IsTweeningScale(step), what == "s");
    EXPECT_EQ(TweenSequence::IsTweeningRectTransform(step), what == "u");
    EXPECT_EQ(TweenSequence::IsTweeningColor(step), what == "c");
    EXPECT_EQ(TweenSequence::IsTweeningText(step), what == "t");
    EXPECT_EQ(TweenSequence::IsTweeningCamera(step), what == "m");
  }
}

TEST_F(TweenSequenceGroupTest, TypeToTargetType) {
  GameObject* object = GameObject::Create("kinds");
  using T = TweenSequence::TargetType;
  struct Case {
    engine::Component* component;
    T expected;
  };
  GameObject* images = GameObject::Create("images");
  GameObject* texts = GameObject::Create("texts");
  // A braced list is evaluated from top to bottom, so the components are added in the order
  // written. RawImage and Image both map to Image.
  const std::vector<Case> cases = {
      {object->AddComponent<engine::MeshRenderer>(), T::Renderer},
      {object->AddComponent<engine::SpriteRenderer>(), T::SpriteRenderer},
      {images->AddComponent<engine::RawImage>(), T::Image},
      {object->AddComponent<engine::Image>(), T::Image},
      {texts->AddComponent<engine::Text>(), T::Text},
      {object->AddComponent<engine::TextLabel>(), T::RichTextUI},
      {object->AddComponent<engine::Camera>(), T::Camera},
      {object->AddComponent<engine::CanvasGroup>(), T::CanvasGroup},
      {object->AddComponent<engine::Light>(), T::Light},
      {object->AddComponent<engine::RectTransform>(), T::RectTransform},
      {&object->GetTransform(), T::Transform},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.component->ToString());
    EXPECT_EQ(TweenSequence::TypeToTargetType(*row.component), row.expected);
  }
  auto* sequence = object->AddComponent<TweenSequence>();
  // A component that cannot be a target gives an empty result and one logged error. The count of 1
  // below also shows that none of the rows above logged any.
  EXPECT_EQ(TweenSequence::TypeToTargetType(*sequence), std::nullopt);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

// Reset raises the static OnReset event with the component as argument, fills in the game data
// asset and picks the time mode from the kind of object the steps aim at.
TEST_F(TweenSequenceGroupTest, TheResetHookRaisesOnResetAndChoosesUnscaledTimeForRects) {
  GameObject* plain = GameObject::Create("plain");
  GameObject* ui = GameObject::Create("ui");
  ui->AddComponent<engine::RectTransform>();
  TweenSequence& world = MakeSequence(*plain, [](TweenSequence&) {});
  // The component sits on the plain object, but its step is redirected to the one with a
  // RectTransform. It is therefore the step's target, not the component's own object, that selects
  // unscaled time.
  TweenSequence& overlay = MakeSequence(*plain, [&](TweenSequence& s) {
    TweenSequenceData step;
    step.overrideTarget = true;
    step.targetGO = ui;
    s.tweens = {step};
  });
  std::vector<TweenSequence*> reset;
  TweenSequence::OnReset().Add([&](TweenSequence* anim) { reset.push_back(anim); }, plain);
  world.Reset();
  overlay.Reset();
  // One listener hears both components, in the order in which they were reset.
  EXPECT_EQ(reset, (std::vector<TweenSequence*>{&world, &overlay}));
  EXPECT_FALSE(world.isTimeScaleIndependent);
  EXPECT_TRUE(overlay.isTimeScaleIndependent);
  EXPECT_EQ(world.gameDataAsset.Get(), data);
}

TEST_F(TweenSequenceGroupTest, TheEditorPreviewBuildsOnlyOutsidePlay) {
  GameObject* object = GameObject::Create("preview");
  TweenSequence& sequence = MakeSequence(*object, [](TweenSequence& s) {
    TweenSequenceData step = Step(AnimationType::LocalMove, TargetType::Transform, nullptr);
    step.endValueV3 = {1, 0, 0};
    s.tweens = {step};
  });
  EXPECT_FALSE(sequence.CreateEditorPreview().IsActive()) << "none while the application plays";
  // The preview depends on this flag. It is switched back at the end of the test, so the engine is
  // torn down in its usual state.
  engine::Application::Current().SetPlaying(false);
  // Moved after the sequence has woken, so an initial position of (3, 0, 0) can only come from a
  // capture made by the preview itself.
  object->GetTransform().SetLocalPosition({3, 0, 0});
  const engine::Sequence preview = sequence.CreateEditorPreview();
  EXPECT_TRUE(preview.IsActive());
  EXPECT_TRUE(Near(sequence.tweens[0].initialState.initialPosition, {3, 0, 0})) << "captured again";
  // The second build kills the first preview, so a handle kept from an earlier call becomes
  // inactive.
  EXPECT_TRUE(sequence.CreateEditorPreview().IsActive());
  EXPECT_FALSE(preview.IsActive()) << "a rebuild removes the sequence it replaces";
  engine::Application::Current().SetPlaying(true);
}

TEST_F(TweenSequenceGroupTest, ReEvaluateRelativeTweenAimsAMoveAtTheTargetsPositionPlusItsEndValue) {
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData local = Step(AnimationType::LocalMove, TargetType::Transform, nullptr, 2.0f);
    local.endValueV3 = {1, 0, 0};
    TweenSequenceData scale = Step(AnimationType::Scale, TargetType::Transform, nullptr, 2.0f);
    scale.endValueV3 = {2, 2, 2};
    // The link makes the scale run beside the move. One after the other they would need 4 s, and
    // the scale could not be finished at the 2.2 s check below.
    scale.isLinked = true;
    s.tweens = {local, scale};
  });
  Advance(1.0);
  // Half-way through the 2 s move the object is at about x = 0.5. The new aim is that position
  // plus the end value (1, 0, 0), so about 1.5 and not the original 1.
  const Vector3 here = object->GetTransform().LocalPosition();
  sequence.ReEvaluateRelativeTween(sequence.tweens[0]);
  sequence.ReEvaluateRelativeTween(sequence.tweens[1]);  // not a move: left alone
  // Brings the total to 2.2 s, past the 2 s that both steps last. The scale still ends at 2
  // because its re-evaluation changed nothing.
  Advance(1.2);
  EXPECT_TRUE(Near(object->GetTransform().LocalPosition(), here + Vector3(1, 0, 0)));
  EXPECT_TRUE(Near(object->GetTransform().LocalScale(), {2, 2, 2}));

  TweenSequenceData orphan = Step(AnimationType::Move, TargetType::Transform, nullptr);
  // With the override on and no targetGO given, the step has no object to act on. The call gives
  // up with a single warning that names the component's own object.
  orphan.overrideTarget = true;
  sequence.ReEvaluateRelativeTween(orphan);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "mover :: This TweenSequence's target object is unset: the tween will not be created."),
            1);
}

}  // namespace
}  // namespace vesk::testing
