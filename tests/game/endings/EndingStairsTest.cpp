// The staircase's colours, last-step material and neighbour links.

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/GradientAlphaKey.h"
#include "engine/math/GradientColorKey.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "game/BaseEndingStairs.h"
#include "tests/game/endings/EndingsFixture.h"

namespace vesk::testing {
namespace {

// Tests set materials after MakeStairs and before the first frame or a direct SetupSteps call,
// since the setup reads them then.
class EndingStairs : public EndingsFixture {
 protected:
  // A staircase of `count` steps, each with a renderer on a child, woken but
  // not yet started.
  BaseEndingStairs& MakeStairs(int count, bool lastStep = false) {
    engine::GameObject* root = engine::GameObject::Create("Stairs");
    auto* stairs = root->AddComponent<BaseEndingStairs>();
    // Black to white, so a step's red channel is equal to its position on the gradient.
    const engine::GradientColorKey colours[] = {{engine::Color(0, 0, 0, 1), 0.0f}, {engine::Color(1, 1, 1, 1), 1.0f}};
    const engine::GradientAlphaKey alphas[] = {{1.0f, 0.0f}};
    stairs->colorGradient.SetKeys(colours, alphas);
    for (int i = 0; i < count; ++i) {
      engine::GameObject* step = engine::GameObject::Create("Step " + std::to_string(i));
      step->GetTransform().SetParent(&root->GetTransform(), false);
      step->AddComponent<BaseEndingStep>()->isLastStep = lastStep && i == count - 1;
      engine::GameObject* mesh = engine::GameObject::Create("Mesh");
      mesh->GetTransform().SetParent(&step->GetTransform(), false);
      // Added in step order, so renderers[i] belongs to step i. They start without a material,
      // which lets a test see whether the setup assigned one.
      renderers.push_back(mesh->AddComponent<engine::MeshRenderer>());
    }
    return *stairs;
  }
  static engine::Material* NewMaterial(const char* name) {
    return engine::Object::Create<engine::Material>(engine::Shader::Find("Standard"), name);
  }
  std::vector<engine::MeshRenderer*> renderers;
};

TEST_F(EndingStairs, StepsTakeTheGradientInOrderOnCopiesOfTheMaterial) {
  BaseEndingStairs& stairs = MakeStairs(5);
  engine::Material* material = NewMaterial("Step");
  stairs.stepMaterial = material;
  // The first frame runs the start, which collects the steps, colours them and links them.
  engine->StepFrame(0.05);  // start

  ASSERT_EQ(stairs.steps.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    engine::Material* shared = renderers[i]->SharedMaterial();
    ASSERT_NE(shared, nullptr);
    EXPECT_NE(shared, material);
    // Step i of 5 takes the gradient at (i + 1) / 5: the first is at 0.2, not black, and the last
    // at 1.0, fully white.
    EXPECT_NEAR(shared->GetColor(BaseEndingStairs::kColorProperty).r, 0.2f * static_cast<float>(i + 1), 1e-3f);
    BaseEndingStep& step = *stairs.steps[i].Get();
    // The chain is open at both ends: the first step has no previous one and the last has no next.
    EXPECT_EQ(step.previousStep.Get(), i > 0 ? stairs.steps[i - 1].Get() : nullptr);
    EXPECT_EQ(step.nextStep.Get(), i < 4 ? stairs.steps[i + 1].Get() : nullptr);
  }
  // Another setup makes new copies again.
  engine::Material* first = renderers[0]->SharedMaterial();
  // Validating runs the setup again. The first material is still held here, so a different pointer
  // means a new copy.
  stairs.OnValidate();
  EXPECT_NE(renderers[0]->SharedMaterial(), first);
}

TEST_F(EndingStairs, LastStepTakesTheOverrideMaterialWithoutTheGradient) {
  BaseEndingStairs& stairs = MakeStairs(3, true);
  stairs.stepMaterial = NewMaterial("Step");
  engine::Material* special = NewMaterial("Last");
  // Blue cannot come from a black to white gradient, so finding it on the last step proves that
  // the gradient was not applied.
  special->SetColor(BaseEndingStairs::kColorProperty, engine::Color(0, 0, 1, 1));
  stairs.lastStepOverrideMaterial = special;
  stairs.SetupSteps();
  engine::Material* last = renderers[2]->SharedMaterial();
  ASSERT_NE(last, nullptr);
  // The override is copied as well, so the shared asset is not the one on the renderer.
  EXPECT_NE(last, special);
  EXPECT_EQ(last->GetColor(BaseEndingStairs::kColorProperty), engine::Color(0, 0, 1, 1));
}

TEST_F(EndingStairs, WithoutMaterialWarnsAndStillLinksTheSteps) {
  BaseEndingStairs& stairs = MakeStairs(2);
  stairs.SetupSteps();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, BaseEndingStairs::kNoStepMaterialText), 1);
  EXPECT_EQ(renderers[0]->SharedMaterial(), nullptr);
  // Linking does not depend on the material: the missing one costs the colours and a single
  // warning.
  EXPECT_EQ(stairs.steps[0]->nextStep.Get(), stairs.steps[1].Get());
}

}  // namespace
}  // namespace vesk::testing
