/*
 * Follows a text label from the dispatch that makes it to its removal. The label exists when
 * Execute returns, built from nothing or copied from a template, so the caller can change its
 * text, colour and place through the runtime object before a frame runs. The manager then shows
 * it, waits in real time and destroys it or returns it to its pool. The canvas has a scale other
 * than 1, which makes the scale and offset arithmetic visible.
 */
#include "feedback/TextEffectsManager.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/EngineTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/FeedbackRuntimeObject.h"
#include "feedback/TextEffectsData.h"
#include "framework/PooledObject.h"
#include "tests/feedback/FeedbackFixture.h"
#include "ui/UICanvas.h"

namespace vesk::testing {
namespace {

using engine::Vector3;

class TextEffects : public FeedbackFixture {
 protected:
  TextEffects() {
    canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<UICanvas>();
    // At a scale of 1 a canvas factor that was left out or applied twice would not change the
    // results.
    canvasObject->GetTransform().SetLocalScale({2, 2, 2});
    AddManager<TextEffectsManager>();
  }
  engine::GameObject* canvasObject = nullptr;
};

TEST_F(TextEffects, ABuiltTextShowsAfterItsRealDelayAndIsRemovedTwoSecondsLater) {
  auto record = std::make_shared<TextEffectsData>();
  // The times below count from here: shown at 0.5 seconds, removed two seconds later, at about
  // 2.5.
  record->delay = 0.5f;
  AddAsset("Goal", {record});
  const auto runtime = FeedbackDispatcher::Execute(FeedbackType::Goal);
  ASSERT_NE(runtime, nullptr);
  engine::TextLabel* label = runtime->GetTextEffectsData()->GetText();
  ASSERT_NE(label, nullptr);
  // The object is destroyed before the end of the test, so it is followed by a handle that can
  // tell when it is gone.
  const engine::Handle<engine::GameObject> object(&label->GetGameObject());
  EXPECT_EQ(object->Name(), "Text Goal");
  EXPECT_EQ(label->GetText(), "Goal") << "a blank initial text shows the member's name";
  EXPECT_EQ(object->GetTransform().Parent(), &canvasObject->GetTransform());
  // Parenting keeps the world scale (local 0.5 under the canvas at 2), then
  // the factor 3 and the canvas scale 2 multiply it.
  EXPECT_EQ(object->GetTransform().LocalScale(), Vector3(3, 3, 3));
  EXPECT_FALSE(object->ActiveSelf()) << "hidden until the routine shows it";

  // Slow motion stretches the tweens, not the real-time waits.
  engine::Time::Current().SetTimeScale(0.5);
  // This frame and the next 0.46 seconds make 0.48, just short of the delay. Another 0.06 passes
  // it.
  Step(1, 0.02);
  StepSeconds(0.46);
  EXPECT_FALSE(object->ActiveSelf());
  StepSeconds(0.06);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_LT(object->GetTransform().LocalScale().x, 3.0f) << "scaling in";
  // This brings the total to about 2.44 seconds, with the label still there. The last 0.12 goes
  // past 2.5 and it is gone.
  StepSeconds(1.9);
  ASSERT_TRUE(object.Exists());
  StepSeconds(0.12);
  EXPECT_FALSE(object.Exists());
  // A tween that outlived the label would go on working on a destroyed object.
  EXPECT_EQ(engine::EngineTweens::Current().TotalCount(), 0) << "its tweens were killed, not left behind";
}

TEST_F(TextEffects, ATemplateWithoutLabelWarnsRemovesTheCopyAndPlaysNothing) {
  auto* holder = engine::GameObject::Create("Templates");
  // Both templates hang under an inactive parent, so they are not shown themselves.
  holder->SetActive(false);
  auto* withLabel = engine::GameObject::Create("Label template");
  withLabel->GetTransform().SetParent(&holder->GetTransform(), false);
  withLabel->AddComponent<engine::RectTransform>();
  withLabel->AddComponent<engine::TextLabel>();
  auto* bare = engine::GameObject::Create("Bare template");
  bare->GetTransform().SetParent(&holder->GetTransform(), false);

  auto record = std::make_shared<TextEffectsData>();
  // With this flag the label is a copy of the template instead of a newly built object.
  record->spawnPrefab = true;
  record->textPrefab = withLabel;
  record->initialText = "Nice";
  AddAsset("Finish", {record});
  const auto first = FeedbackDispatcher::Execute(FeedbackType::Finish);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->GetTextEffectsData()->GetText(), nullptr);
  EXPECT_EQ(first->GetTextEffectsData()->GetText()->GetText(), "Nice");
  // The first label has to outlast the failed second dispatch, which is checked through this
  // handle at the end.
  const engine::Handle<engine::GameObject> shown(&first->GetTextEffectsData()->GetText()->GetGameObject());
  Step();

  // Changing the asset's record affects the next dispatch. The first one already has its own copy
  // and label.
  record->textPrefab = bare;
  const auto second = FeedbackDispatcher::Execute(FeedbackType::Finish);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "The Text prefab doesn't have a RichTextUI component!"), 1);
  EXPECT_EQ(record->text.Get(), nullptr) << "no label of the earlier dispatch stays in the record";
  // The failed dispatch still returns a runtime object. Only its label is null, so callers have to
  // check the label itself.
  EXPECT_EQ(second->GetTextEffectsData()->GetText(), nullptr);
  Step();
  // The copy was made before the missing label was noticed, so it has to be removed again. Looking
  // for its clone name shows that none is left.
  EXPECT_EQ(engine::GameObject::Find("Bare template(Clone)"), nullptr);

  // A template copy is shown for its duration plus the hide time, untweened.
  StepSeconds(1.9);
  // Two short frames and 1.9 seconds make about 1.93 since the first dispatch, inside the two
  // seconds a label lasts. The next 0.2 goes past them.
  ASSERT_TRUE(shown.Exists());
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(shown->GetTransform().LocalScale(), Vector3(6, 6, 6)) << "template scale 1, factor 3, canvas 2";
  StepSeconds(0.2);
  EXPECT_FALSE(shown.Exists());
}

TEST_F(TextEffects, SettersActOnTheDispatchLabelAndChain) {
  auto record = std::make_shared<TextEffectsData>();
  record->positionOffset = {10, 20};
  AddAsset("Diamond", {record});
  const auto runtime = FeedbackDispatcher::Execute(FeedbackType::Diamond);
  ASSERT_NE(runtime, nullptr);
  // The setters return the record itself, so the reference points at the dispatch's own copy,
  // which the runtime object keeps alive.
  TextEffectsData& copy = runtime->GetTextEffectsData()->SetText("+5").SetColor(engine::Color::red);
  // The offset (10, 20) becomes (5, 10) at canvas scale 2, and adding it to (100, 50) gives (105,
  // 60).
  copy.SetAnchoredPosition({100, 50});
  engine::TextLabel* label = copy.GetText();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), "+5");
  EXPECT_EQ(label->color, engine::Color::red);
  // The offset is in world units: half as many canvas units at canvas scale 2.
  EXPECT_EQ(label->GetRectTransform()->AnchoredPosition(), engine::Vector2(105, 60));
}

TEST_F(TextEffects, APooledTemplateCopyStartsFromTheTemplateScaleEachTime) {
  auto* holder = engine::GameObject::Create("Templates");
  holder->SetActive(false);
  auto* prefab = engine::GameObject::Create("Pooled label");
  prefab->GetTransform().SetParent(&holder->GetTransform(), false);
  prefab->AddComponent<engine::RectTransform>();
  prefab->AddComponent<engine::TextLabel>();
  // A pool of one makes later rounds reuse the first copy, which is what could let scales build
  // up.
  prefab->AddComponent<PooledObject>()->amount = 1;
  auto record = std::make_shared<TextEffectsData>();
  record->spawnPrefab = true;
  record->textPrefab = prefab;
  record->duration = 0.1f;
  // With no hide animation and a duration of 0.1, the copy is back in the pool within the 0.2
  // seconds stepped in each round.
  record->hideAnimationType = TextEffectsData::AnimationType::None;
  AddAsset("Goal", {record});
  // Kept only to compare addresses between rounds.
  const engine::GameObject* firstCopy = nullptr;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const auto runtime = FeedbackDispatcher::Execute(FeedbackType::Goal);
    ASSERT_NE(runtime, nullptr);
    ASSERT_NE(runtime->GetTextEffectsData()->GetText(), nullptr);
    const engine::GameObject& copy = runtime->GetTextEffectsData()->GetText()->GetGameObject();
    if (round == 0) firstCopy = &copy;
    EXPECT_EQ(&copy, firstCopy) << "the pool hands the same copy back";
    // The overlay canvas sets its own scale once frames run.
    const float expected = 3.0f * canvasObject->GetTransform().LocalScale().x;
    // The template's scale is 1, so each round gives 3 times the canvas scale, 6 in the first
    // round. Starting from the scale left by the round before would multiply by these factors
    // again.
    EXPECT_EQ(copy.GetTransform().LocalScale(), Vector3(expected, expected, expected));
    StepSeconds(0.2);
    EXPECT_FALSE(copy.ActiveSelf()) << "back in the pool";
  }
}

}  // namespace
}  // namespace vesk::testing
