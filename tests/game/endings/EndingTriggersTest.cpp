// Steps, the finish line, hazards and the finish-line pointer.

#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/physics/Collision.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ProceduralMesh.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/BaseDeathTrigger.h"
#include "game/BaseEndingStep.h"
#include "game/BaseEndingTrigger.h"
#include "game/BaseGameManager.h"
#include "game/FinishLinePointer.h"
#include "tests/game/endings/EndingsFixture.h"
#include "variables/VeskEvent.h"

namespace vesk::testing {
namespace {

class EndingTriggers : public EndingsFixture {
 protected:
  // Needed by tests where landing on a step should end the level; without a game manager the
  // landing finishes nothing.
  void AddGameManager() { engine::GameObject::Create("GameManager")->AddComponent<BaseGameManager>(); }
  // A landing as the physics reports it: the body's collider, and the body.
  static engine::Collision Landing(RecordingCharacter& character) {
    engine::Collision collision;
    collision.collider = &ColliderOf(character);
    collision.gameObject = &collision.collider->GetGameObject();
    collision.transform = &collision.gameObject->GetTransform();
    return collision;
  }
  // The particles sit on a child and are added after the trigger component, so the trigger has to
  // find them there later than its own creation.
  engine::ParticleSystem& AddParticles(engine::Component& on) {
    engine::GameObject* child = engine::GameObject::Create("Particles");
    child->GetTransform().SetParent(&on.GetTransform(), false);
    return *child->AddComponent<engine::ParticleSystem>();
  }
};

TEST_F(EndingTriggers, EnteringAStepPaysItsMultiplierEveryTime) {
  auto& step = *engine::GameObject::Create("Step")->AddComponent<BaseEndingStep>();
  step.multiplicator = 4;
  engine::ParticleSystem& particles = AddParticles(step);
  // Stopped first, so that playing afterwards proves the step started them.
  particles.Stop();
  int notified = 0;
  // Counts notifications, not changes: the second entry writes 4 over 4 and must still be heard.
  multiplier->BindListener(VeskInt::Callback([&notified] { ++notified; }));
  RecordingCharacter& character = MakeCharacter();

  step.OnTriggerEnter(ColliderOf(character));
  step.OnTriggerEnter(ColliderOf(character));
  EXPECT_EQ(multiplier->value(), 4);
  EXPECT_EQ(notified, 2);  // heard again although unchanged
  EXPECT_TRUE(particles.IsPlaying());
  EXPECT_TRUE(character.finishes.empty());

  // Nothing from other layers or outside play.
  RecordingCharacter& stranger = MakeCharacter(3);
  step.OnTriggerEnter(ColliderOf(stranger));
  // The known character on the right layer is now refused because of the state alone.
  state->value(GameState::Menu);
  step.OnTriggerEnter(ColliderOf(character));
  EXPECT_EQ(notified, 2);
}

TEST_F(EndingTriggers, LandingEndsTheLevelExceptOnTheLastStep) {
  AddGameManager();
  // An ordinary step finishes the character and leaves the multiplier at 1, although its own is 3.
  // The last step does the reverse: it pays its 20 and finishes nobody.
  for (const bool last : {false, true}) {
    SCOPED_TRACE(last);
    auto& step = *engine::GameObject::Create("Step")->AddComponent<BaseEndingStep>();
    step.isLastStep = last;
    step.multiplicator = last ? 20 : 3;
    multiplier->value(1);
    // A new character per round, so the recorded finishes start empty.
    RecordingCharacter& character = MakeCharacter();
    step.OnCollisionEnter(Landing(character));
    EXPECT_EQ(character.finishes, last ? std::vector<bool>{} : std::vector<bool>{true});
    EXPECT_EQ(multiplier->value(), last ? 20 : 1);
  }
}

TEST_F(EndingTriggers, LandingWithoutGameManagerFinishesNothing) {
  auto& step = *engine::GameObject::Create("Step")->AddComponent<BaseEndingStep>();
  RecordingCharacter& character = MakeCharacter();
  step.OnCollisionEnter(Landing(character));
  EXPECT_TRUE(character.finishes.empty());
}

TEST_F(EndingTriggers, WaitingStepFinishesOnceTheLevelMayEnd) {
  AddGameManager();
  auto& step = *engine::GameObject::Create("Step")->AddComponent<BaseEndingStep>();
  RecordingCharacter& character = MakeCharacter();
  // Not waiting: standing on the step does nothing.
  step.OnTriggerStay(ColliderOf(character));
  EXPECT_TRUE(character.finishes.empty());

  // Waiting blocks both ways of finishing, standing and landing, until canEndLevel turns true;
  // then standing on the step is enough, with no new landing.
  step.shouldWaitForCanEndLevel = true;
  step.OnTriggerStay(ColliderOf(character));
  step.OnCollisionEnter(Landing(character));
  EXPECT_TRUE(character.finishes.empty());
  canEndLevel->value(true);
  step.OnTriggerStay(ColliderOf(character));
  EXPECT_EQ(character.finishes, std::vector<bool>{true});
}

TEST_F(EndingTriggers, FinishLineFinishesCharactersOnlyDuringPlay) {
  auto& finish = *engine::GameObject::Create("Finish")->AddComponent<BaseEndingTrigger>();
  finish.endLevel = false;
  engine::ParticleSystem& particles = AddParticles(finish);
  particles.Stop();
  RecordingCharacter& opponent = MakeCharacter(kPlayerLayer, false);
  finish.OnTriggerEnter(ColliderOf(opponent));
  EXPECT_EQ(opponent.finishes, std::vector<bool>{false});
  EXPECT_TRUE(particles.IsPlaying());

  state->value(GameState::Menu);
  // A new character keeps the earlier finish out of this check, so an empty list means that the
  // menu state refused it.
  RecordingCharacter& late = MakeCharacter();
  finish.OnTriggerEnter(ColliderOf(late));
  EXPECT_TRUE(late.finishes.empty());
}

TEST_F(EndingTriggers, HazardKillsEvenOutsidePlay) {
  auto& hazard = *engine::GameObject::Create("Hazard")->AddComponent<BaseDeathTrigger>();
  state->value(GameState::Menu);
  RecordingCharacter& character = MakeCharacter();
  // The trigger and the collision each count as a death, hence 2 below. Unlike the steps and the
  // finish line, the hazard does not ask for the playing state, only for the layer.
  hazard.OnTriggerEnter(ColliderOf(character));
  hazard.OnCollisionEnter(Landing(character));
  EXPECT_EQ(character.deaths, 2);
  RecordingCharacter& stranger = MakeCharacter(3);
  hazard.OnTriggerEnter(ColliderOf(stranger));
  hazard.OnCollisionEnter(Landing(stranger));
  EXPECT_EQ(stranger.deaths, 0);
}

// Adds a camera, a canvas and the pointer to the endings setup. A test places a finish, which also
// starts the level, then steps frames and reads the pointer's scale and position.
class FinishPointer : public EndingTriggers {
 protected:
  FinishPointer() {
    engine::Screen::SetResolution(1000, 2000);
    onLevelStart = VeskAssets::Create<VeskEvent>("onLevelStart");
    // The event is in the data asset before the pointer is created, so it is there for the pointer
    // to listen to.
    data->onLevelStart = onLevelStart;
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>();
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* arrow = engine::GameObject::Create("Arrow");
    arrow->GetTransform().SetParent(&canvasObject->GetTransform(), false);
    // Half of this 80 wide rectangle plus the margin of 20 gives the resting position at the
    // screen's edge, 60 from the left.
    arrow->AddComponent<engine::RectTransform>()->SetSizeDelta({80, 40});
    pointer = arrow->AddComponent<FinishLinePointer>();
    pointer->margin = 20;
  }
  void Finish(const engine::Vector3& position) {
    engine::GameObject* finish = engine::GameObject::Create("Finish");
    finish->GetTransform().SetPosition(position);
    finish->AddComponent<engine::BoxCollider>();
    // The visibility test reads the finish's renderer bounds.
    finish->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::ProceduralMesh::Box({1, 1, 1}));
    finish->AddComponent<engine::MeshRenderer>();
    finish->AddComponent<BaseEndingTrigger>();
    // Dispatched last, so the finish is complete when the pointer hears that the level has
    // started.
    onLevelStart->Dispatch();
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(0.05);
  }
  // The pointer shows and hides by its scale, 0 being hidden and 1 fully shown; x stands for all
  // three axes.
  float Scale() const { return pointer->GetTransform().LocalScale().x; }

  VeskEvent* onLevelStart = nullptr;
  FinishLinePointer* pointer = nullptr;
};

TEST_F(FinishPointer, FinishToTheLeftPinsThePointerToTheLeftEdge) {
  Finish({-500, 0, 10});
  // The level has started but no frame has run, so the pointer is still hidden; ten frames, 0.5 s,
  // let it grow.
  EXPECT_EQ(Scale(), 0.0f);
  Step(10);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(pointer->GetTransform().Position().x, 20.0f + 40.0f);
  // The pointer stays in the plane of the screen although the finish is ten units deep.
  EXPECT_FLOAT_EQ(pointer->GetTransform().Position().z, 0.0f);
}

TEST_F(FinishPointer, FinishInViewNeverShowsUnlessAlwaysShown) {
  Finish({0, 0, 10});
  Step(10);
  EXPECT_EQ(Scale(), 0.0f);
  // Changed while the level runs, without another start, so the pointer has to read the flag again
  // as frames pass.
  pointer->alwaysShow = true;
  Step(10);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  // Ten more frames check that the pointer stays shown and does not shrink again because the
  // finish is in view.
  Step(10);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

}  // namespace
}  // namespace vesk::testing
