/*
 * Ties a scene object to the level-loading flag. Wake binds OnLoadingLevel when game data supplies
 * the flag, and adds PooledParticles to a particle system that lacks it. The handler compares
 * scene paths before it calls Destroy.
 */
#include "framework/PooledObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/rendering/ParticleSystem.h"
#include "framework/PooledParticles.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"
#include "variables/VeskSceneReference.h"

namespace vesk {

void PooledObject::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("amount", &PooledObject::amount);
  f.Add("original", &PooledObject::original);
}

void PooledObject::Wake() {
  if (GameData* data = gameData(); data != nullptr && data->isLoadingLevel.Exists()) {
    data->isLoadingLevel->BindListener(this, &PooledObject::OnLoadingLevel);
  }
  if (GetComponent<engine::ParticleSystem>() != nullptr && GetComponent<PooledParticles>() == nullptr) {
    GetGameObject().AddComponent<PooledParticles>();
  }
}

void PooledObject::OnLoadingLevel() {
  GameData* data = gameData();
  if (data == nullptr || !data->isLoadingLevel.Exists() || !data->levelCurrentScene.Exists()) return;
  // The listener also runs when the flag is set to false, which must not return the copy.
  if (!data->isLoadingLevel->value()) return;
  const engine::Scene* scene = GetGameObject().GetScene();
  if (scene == nullptr || scene->Path() != data->levelCurrentScene->value().ScenePath()) return;
  Destroy(&GetGameObject());
}

}  // namespace vesk
