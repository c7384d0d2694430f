#pragma once
// The root of an end-of-level staircase whose steps are its active
// children carrying BaseEndingStep. At start (and when its settings change
// in the editor) it finds the steps, colours each from the gradient on a
// copy of the step material and links the steps to their neighbours.
//
// Only stepsCount, colorGradient, stepMaterial, lastStepOverrideMaterial
// and steps are used at run time; the other settings describe the layout
// that the designers' tools build.
//
// Thread: main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Material.h"
#include "game/BaseEndingStep.h"

namespace vesk {

class BaseEndingStairs : public engine::Behaviour {
 public:
  static constexpr const char* kNoStepMaterialText = "No step Material in the inspector!";
  static constexpr const char* kColorProperty = "_BaseColor";

  // Multiplicator
  std::int32_t multiplicatorStart = 1;
  std::int32_t multiplicatorAddition = 1;
  std::int32_t multiplicatorLastStep = 20;
  // Steps
  std::int32_t stepsCount = 5;
  engine::Vector3 stepSize{4.0f, 5.0f, 5.0f};
  float stepHeightOffset = 5.0f;
  // Last Step
  float lastStepLength = 20.0f;
  engine::Handle<engine::Material> lastStepOverrideMaterial;
  // Diamonds
  engine::Vector3 diamondsEndingOffset;
  engine::Handle<engine::GameObject> diamondsEndingPrefab;
  // Colors. The field lists have no gradient kind: the gradient is set in
  // code by whoever builds the staircase, not from designer data.
  engine::Gradient colorGradient;
  engine::Handle<engine::Material> stepMaterial;
  // Texts
  bool spawnVerticalText = true;
  engine::Vector3 verticalTextOffset;
  bool spawnHorizontalText = true;
  engine::Vector3 horizontalTextOffset;
  // Prefabs
  engine::Handle<engine::GameObject> stepPrefab;
  engine::Handle<engine::GameObject> textPrefab;
  // Steps, found at run time.
  std::vector<engine::Handle<BaseEndingStep>> steps;
  std::int32_t _multiplicator = 0;
  engine::Handle<engine::GameObject> _lastStep;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The editor's validation hook; sets the steps up as Start does.
  virtual void OnValidate();
  virtual void SetupSteps();
  virtual void SetStepsNeighbors();
  // Each step gets a new material copy; without stepMaterial a warning.
  virtual void SetMaterials();
  virtual void SetColor(engine::GameObject& step, std::int32_t i);

 protected:
  void Start() override;

 private:
  std::vector<engine::Handle<BaseEndingStep>> FindSteps() const;
};

}  // namespace vesk
