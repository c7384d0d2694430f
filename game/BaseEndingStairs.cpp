/*
 * Prepares a staircase by collecting its step components, colouring them and linking neighbours.
 * Start and OnValidate both go through SetupSteps, which fills steps first because
 * SetStepsNeighbors reads it. The position of a step in the search result serves as its index for
 * both colour and links, so the search order decides both.
 */
#include "game/BaseEndingStairs.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/rendering/MeshRenderer.h"

namespace vesk {

void BaseEndingStairs::DeclareFields(engine::FieldListBuilder& f) {
  engine::Behaviour::DeclareFields(f);
  f.Add("multiplicatorStart", &BaseEndingStairs::multiplicatorStart);
  f.Add("multiplicatorAddition", &BaseEndingStairs::multiplicatorAddition);
  f.Add("multiplicatorLastStep", &BaseEndingStairs::multiplicatorLastStep);
  f.Add("stepsCount", &BaseEndingStairs::stepsCount);
  f.Add("stepSize", &BaseEndingStairs::stepSize);
  f.Add("stepHeightOffset", &BaseEndingStairs::stepHeightOffset);
  f.Add("lastStepLength", &BaseEndingStairs::lastStepLength);
  f.Add("lastStepOverrideMaterial", &BaseEndingStairs::lastStepOverrideMaterial);
  f.Add("diamondsEndingOffset", &BaseEndingStairs::diamondsEndingOffset);
  f.Add("diamondsEndingPrefab", &BaseEndingStairs::diamondsEndingPrefab);
  f.Add("stepMaterial", &BaseEndingStairs::stepMaterial);
  f.Add("spawnVerticalText", &BaseEndingStairs::spawnVerticalText);
  f.Add("verticalTextOffset", &BaseEndingStairs::verticalTextOffset);
  f.Add("spawnHorizontalText", &BaseEndingStairs::spawnHorizontalText);
  f.Add("horizontalTextOffset", &BaseEndingStairs::horizontalTextOffset);
  f.Add("stepPrefab", &BaseEndingStairs::stepPrefab);
  f.Add("textPrefab", &BaseEndingStairs::textPrefab);
  f.Add("steps", &BaseEndingStairs::steps);
  f.Add("_multiplicator", &BaseEndingStairs::_multiplicator);
  f.Add("_lastStep", &BaseEndingStairs::_lastStep);
}

void BaseEndingStairs::Start() { SetupSteps(); }

void BaseEndingStairs::OnValidate() { SetupSteps(); }

std::vector<engine::Handle<BaseEndingStep>> BaseEndingStairs::FindSteps() const {
  std::vector<engine::Handle<BaseEndingStep>> found;
  for (BaseEndingStep* step : GetGameObject().GetComponentsInChildren<BaseEndingStep>()) found.emplace_back(step);
  return found;
}

void BaseEndingStairs::SetupSteps() {
  steps = FindSteps();
  SetMaterials();
  SetStepsNeighbors();
}

void BaseEndingStairs::SetMaterials() {
  if (!stepMaterial.Exists()) {
    engine::Log::Warning(kNoStepMaterialText, this);
    return;
  }
  // Searches again instead of reading steps, so the method also works when called without
  // SetupSteps.
  const std::vector<engine::Handle<BaseEndingStep>> found = FindSteps();
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (BaseEndingStep* step = found[i].Get()) SetColor(step->GetGameObject(), static_cast<std::int32_t>(i));
  }
}

void BaseEndingStairs::SetColor(engine::GameObject& step, std::int32_t i) {
  const engine::Material* source = stepMaterial.Get();
  if (source == nullptr) return;
  engine::MeshRenderer* renderer = step.GetComponentInChildren<engine::MeshRenderer>();
  if (renderer == nullptr) return;
  const BaseEndingStep* ending = step.GetComponent<BaseEndingStep>();
  // An override replaces the gradient on the last step; a last step without one falls through and
  // is coloured like the others.
  if (ending != nullptr && ending->isLastStep && lastStepOverrideMaterial.Exists()) {
    renderer->SetSharedMaterial(engine::Object::Create<engine::Material>(*lastStepOverrideMaterial.Get()));
    return;
  }
  // The index is shifted by one and divided by the stepsCount setting as a float: with 5 steps the
  // first gets 0.2, the third 0.6 and the fifth 1.0 on the gradient, so the 0.0 end is not
  // sampled.
  const float time = static_cast<float>(i + 1) / static_cast<float>(stepsCount);
  // Colouring a copy leaves the shared stepMaterial asset unchanged and lets steps differ in
  // colour.
  auto* material = engine::Object::Create<engine::Material>(*source);
  material->SetColor(kColorProperty, colorGradient.Evaluate(time));
  renderer->SetSharedMaterial(material);
}

void BaseEndingStairs::SetStepsNeighbors() {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    BaseEndingStep* step = steps[i].Get();
    if (step == nullptr) continue;
    // The outer ends are left as they were: of three steps, the first gets just a nextStep, the
    // last just a previousStep, the middle one both.
    if (i > 0) step->previousStep = steps[i - 1];
    if (i + 1 < steps.size()) step->nextStep = steps[i + 1];
  }
}

}  // namespace vesk
