#include "content/LevelScene.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

#include "characters/TouchManager.h"
#include "content/CameraRig.h"
#include "content/DiverRagdoll.h"
#include "content/DiverTemplate.h"
#include "content/Palette.h"
#include "content/SharedLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "feedback/SlowmotionVolume.h"
#include "game/BaseDiamondBehavior.h"
#include "game/DivingPlatform.h"
#include "game/GameData.h"
#include "game/GoalTarget.h"
#include "game/PointOfInterest.h"
#include "game/Water.h"
#include "variables/VeskInt.h"

namespace content {

namespace {

// Points a platform needs to win.
constexpr int kFirstTo = 3;
// Reach of the goal target's trigger, world units.
constexpr float kGoalRadius = 1.0f;
// The pool's width and length; its trigger is one unit deep, centred on the
// surface height, so its top lies half a unit above the water object.
constexpr float kPoolSize = 20.0f;
constexpr float kWaterTop = 0.5f;
constexpr float kPoolFloor = -0.5f;
// The basin's edge: a rim around the water, flush with the deck around it.
constexpr float kRimWidth = 0.6f;
constexpr float kDeckHeight = kWaterTop + 0.3f;
constexpr float kDeckWidth = 4.0f;

// What a platform looks like, in the platform's own axes (divers stand
// facing +z, the pool lies towards -z): a tower on the pool floor behind the
// springboards, each board running from the tower's top to a little past
// the spot the diver stands on.
constexpr float kBoardThickness = 0.1f;
constexpr float kBoardWidth = 0.55f;
constexpr float kBoardBack = 1.3f;
constexpr float kBoardTip = -0.5f;
constexpr float kTowerFront = 1.0f;
constexpr float kTowerDepth = 1.2f;
constexpr float kTowerWidth = 2.4f;

// Where the water's top lies in a unit-box shape centred at world height
// `centre`, `height` tall: the pool's towers and rim are solid (obstacles)
// above the water only, as the pool has no solid floor either; a diver that
// sinks after its dive drifts past them.
float AboveWater(float centre, float height) { return (kWaterTop - centre) / height; }

void PlatformLooks(engine::Transform& platform, float height) {
  const float top = -kBoardThickness;
  const float bottom = kPoolFloor - height;
  engine::GameObject* tower = SharedLooks::AddShape(platform, "Tower", SharedLooks::Box(), Palette::kTower,
                                                    {0.0f, (top + bottom) * 0.5f, kTowerFront + kTowerDepth * 0.5f},
                                                    {kTowerWidth, top - bottom, kTowerDepth});
  DiverRagdoll::MarkObstacle(*tower, AboveWater(height + (top + bottom) * 0.5f, top - bottom));
}

void BoardLooks(engine::Transform& springboard) {
  SharedLooks::AddShape(springboard, "Board", SharedLooks::Box(), Palette::kSpringboard,
                        {0.0f, -kBoardThickness * 0.5f, (kBoardBack + kBoardTip) * 0.5f},
                        {kBoardWidth, kBoardThickness, kBoardBack - kBoardTip});
}

// Four flat pieces at `height` around the square hole of half width `inner`,
// reaching out to half width `outer`.
void FlatFrame(engine::Transform& parent, const std::string& name, const engine::Color& color, float inner,
               float outer, float height) {
  const float middle = (inner + outer) * 0.5f;
  const float band = outer - inner;
  engine::Mesh* plane = SharedLooks::Plane();
  SharedLooks::AddShape(parent, name + " Far", plane, color, {0.0f, height, middle}, {2.0f * outer, 1.0f, band});
  SharedLooks::AddShape(parent, name + " Near", plane, color, {0.0f, height, -middle}, {2.0f * outer, 1.0f, band});
  SharedLooks::AddShape(parent, name + " Left", plane, color, {-middle, height, 0.0f}, {band, 1.0f, 2.0f * inner});
  SharedLooks::AddShape(parent, name + " Right", plane, color, {middle, height, 0.0f}, {band, 1.0f, 2.0f * inner});
}

// The basin around the water: a floor under the trigger's bottom, a rim
// from the floor to the deck and the deck around it, as roots of their own
// so the water object's scale (the trigger's size) stays untouched.
void PoolLooks(engine::Scene& scene) {
  engine::GameObject* pool = engine::GameObject::Create("Pool", scene);
  engine::Transform& root = pool->GetTransform();
  constexpr float kFloorThickness = 0.1f;
  SharedLooks::AddShape(root, "Pool Floor", SharedLooks::Box(), Palette::kPoolFloor,
                        {0.0f, kPoolFloor - kFloorThickness * 0.5f, 0.0f}, {kPoolSize, kFloorThickness, kPoolSize});
  const float height = kDeckHeight - kPoolFloor;
  const float y = (kDeckHeight + kPoolFloor) * 0.5f;
  const float out = (kPoolSize + kRimWidth) * 0.5f;
  const float length = kPoolSize + 2.0f * kRimWidth;
  engine::Mesh* box = SharedLooks::Box();
  // The rim is solid: a diver that hits it ragdolls.
  const auto rim = [&](const char* name, const engine::Vector3& at, const engine::Vector3& size) {
    DiverRagdoll::MarkObstacle(*SharedLooks::AddShape(root, name, box, Palette::kPoolRim, at, size),
                               AboveWater(y, height));
  };
  rim("Pool Rim Far", {0.0f, y, out}, {length, height, kRimWidth});
  rim("Pool Rim Near", {0.0f, y, -out}, {length, height, kRimWidth});
  rim("Pool Rim Left", {-out, y, 0.0f}, {kRimWidth, height, kPoolSize});
  rim("Pool Rim Right", {out, y, 0.0f}, {kRimWidth, height, kPoolSize});
  const float rimOut = kPoolSize * 0.5f + kRimWidth;
  FlatFrame(root, "Deck", Palette::kDeck, rimOut, rimOut + kDeckWidth, kDeckHeight - 0.01f);
}

// A flat target floating on the surface: rings of the goal colour around a
// white band, as wide as the trigger's reach. The outer ring is the one the
// goal flash recolours. `surface` is the water's top in the target's axes.
engine::MeshRenderer* GoalLooks(engine::Transform& target, float surface) {
  constexpr float kThickness = 0.04f;
  constexpr float kStep = 0.01f;
  const float across = 2.0f * kGoalRadius;
  engine::Mesh* disc = SharedLooks::Cylinder();
  engine::GameObject* outer = SharedLooks::AddShape(target, "Target Ring", disc, Palette::kGoal,
                                                    {0.0f, surface, 0.0f}, {across, kThickness, across});
  SharedLooks::AddShape(target, "Target Band", disc, Palette::kGoalBand, {0.0f, surface + kStep, 0.0f},
                        {across * 0.66f, kThickness, across * 0.66f});
  SharedLooks::AddShape(target, "Target Centre", disc, Palette::kGoal, {0.0f, surface + 2.0f * kStep, 0.0f},
                        {across * 0.33f, kThickness, across * 0.33f});
  return outer->GetComponent<engine::MeshRenderer>();
}

// The collectible diamonds: a row over the pool along the path a good dive
// takes from each of the player's springboards to the goal, so a dive that
// scores collects them on its way. Each is a sphere trigger (reaching the
// diver's capsule around its centre) with a gem, and the looping and the
// collected particles the diamond plays.
constexpr float kDiamondRadius = 0.6f;
constexpr float kDiamondGemSize = 0.45f;
// Where along the path the diamonds sit, as fractions of the way from the
// board to the goal: the first half, so that from the aiming camera no
// diamond hides the target.
constexpr float kDiamondStops[] = {0.15f, 0.25f, 0.35f, 0.45f, 0.55f};
// The diver's centre above its feet along its body, half its height: the
// trigger sits there, and the body keeps its lean through a dive without a
// flip.
constexpr float kDiverCentre = 0.9f;

void Diamond(engine::Scene& scene, const std::string& name, const engine::Vector3& position) {
  engine::GameObject* object = engine::GameObject::Create(name, scene);
  object->GetTransform().SetPosition(position);
  auto* trigger = object->AddComponent<engine::SphereCollider>();
  trigger->SetRadius(kDiamondRadius);
  trigger->SetIsTrigger(true);
  // The gem is the first child: the diamond shows it when the level starts.
  engine::GameObject* gem = SharedLooks::AddShape(object->GetTransform(), "Gem", SharedLooks::Box(), Palette::kDiamond,
                                                  {}, {kDiamondGemSize, kDiamondGemSize, kDiamondGemSize});
  gem->GetTransform().SetLocalRotation(engine::Quaternion::Euler(45.0f, 0.0f, 45.0f));
  // A few small sparkles around the gem while it waits; a short burst when
  // it is collected.
  auto particles = [&](const std::string& what, bool loop, float duration, float rate, float speed) {
    engine::GameObject* holder = engine::GameObject::Create(name + " " + what);
    holder->GetTransform().SetParent(&object->GetTransform(), false);
    auto* system = holder->AddComponent<engine::ParticleSystem>();
    engine::ParticleSystemMainModule& main = system->Main();
    main.duration = duration;
    main.loop = loop;
    main.startLifetime = 0.5f;
    main.startSpeed = speed;
    main.startSize = 0.06f;
    main.startColor = Palette::kDiamond;
    main.gravityModifier = 0.0f;
    // The diamond plays them itself.
    main.playOnAwake = false;
    system->Emission().rateOverTime = rate;
    return system;
  };
  engine::ParticleSystem* looping = particles("Looping Particles", true, 1.0f, 6.0f, 0.3f);
  engine::ParticleSystem* collected = particles("Collected Particles", false, 0.1f, 120.0f, 1.5f);
  auto* diamond = object->AddComponent<vesk::BaseDiamondBehavior>();
  diamond->loopingParticles = looping;
  diamond->collectedParticles = collected;
}

// The row along a scoring dive from `board`: the arc the jump flies from
// where the leaning diver leaves the board to the marker released over the
// goal, at the launch angle that lean gives. Its height over the fraction f
// of the way is from.y + r f - (from.y - to.y + r) f^2, r = d tan(angle),
// the arc that lands on the marker.
void Diamonds(engine::Scene& scene, const engine::Vector3& board, const engine::Vector3& goal,
              const std::string& name) {
  const DiverTemplate::Launch launch = DiverTemplate::AimedAt(board, goal);
  const float d = std::hypot(launch.to.x - launch.from.x, launch.to.z - launch.from.z);
  const float rise = d * std::tan(launch.angle * engine::Mathf::Deg2Rad);
  const float fall = launch.from.y - launch.to.y + rise;
  const float tilt = launch.tilt * engine::Mathf::Deg2Rad;
  const engine::Vector3 centre(0.0f, kDiverCentre * std::cos(tilt), kDiverCentre * std::sin(tilt));
  int index = 0;
  for (const float f : kDiamondStops) {
    const float x = launch.from.x + (launch.to.x - launch.from.x) * f;
    const float z = launch.from.z + (launch.to.z - launch.from.z) * f;
    const float y = launch.from.y + rise * f - fall * f * f;
    Diamond(scene, name + " Diamond " + std::to_string(++index), engine::Vector3(x, y, z) + centre);
  }
}

// The slow-motion volume of the levels after the first level: a slab standing
// across the way from the player's springboards to the goal, near its end,
// so a dive that goes for the goal passes through it and slows down as it
// comes in. It reaches from the water up past the highest dive from the
// usual boards (the first level, with the player's high boards, has none)
// and is wide enough for the paths of both boards; the opponent's dives
// cross it too, but the volume reacts to the player's diver only.
constexpr float kSlowmotionAt = 0.7f;
constexpr float kSlowmotionWidth = 3.0f;
constexpr float kSlowmotionDepth = 1.0f;
constexpr float kSlowmotionTop = 7.0f;

void SlowmotionVolume(engine::Scene& scene, const vesk::DivingPlatform& player, const engine::Vector3& goal) {
  if (player.springboards.empty()) return;
  engine::Vector3 boards(0.0f, 0.0f, 0.0f);
  for (const engine::Handle<engine::GameObject>& springboard : player.springboards) {
    boards += springboard->GetTransform().Position();
  }
  boards = boards * (1.0f / static_cast<float>(player.springboards.size()));
  const float x = boards.x + (goal.x - boards.x) * kSlowmotionAt;
  const float z = boards.z + (goal.z - boards.z) * kSlowmotionAt;
  engine::GameObject* object = engine::GameObject::Create("Slowmotion Volume", scene);
  object->GetTransform().SetPosition(engine::Vector3(x, (kWaterTop + kSlowmotionTop) * 0.5f, z));
  // Its depth along the way, its width across it.
  const float bearing = std::atan2(goal.x - boards.x, goal.z - boards.z) * 57.29578f;
  object->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, bearing, 0.0f));
  auto* trigger = object->AddComponent<engine::BoxCollider>();
  trigger->SetSize(engine::Vector3(kSlowmotionWidth, kSlowmotionTop - kWaterTop, kSlowmotionDepth));
  trigger->SetIsTrigger(true);
  object->AddComponent<vesk::SlowmotionVolume>();
}

vesk::DivingPlatform& Platform(engine::Scene& scene, engine::Transform& templates, const std::string& name,
                               int playerIndex, float x, float height) {
  engine::GameObject* diver = DiverTemplate::Build(templates, name + " Diver", playerIndex == 0);
  engine::GameObject* object = engine::GameObject::Create(name, scene);
  object->GetTransform().SetPosition(engine::Vector3(x, height, -6.0f));
  // Divers stand with their backs to the pool; the aim pointer faces it.
  object->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
  auto* platform = object->AddComponent<vesk::DivingPlatform>();
  platform->playerIndex = playerIndex;
  platform->goal = kFirstTo;
  platform->prefab = diver;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* springboard = engine::GameObject::Create(name + " Springboard " + std::to_string(i + 1));
    springboard->GetTransform().SetParent(&object->GetTransform(), false);
    springboard->GetTransform().SetLocalPosition(engine::Vector3(i == 0 ? -0.8f : 0.8f, 0.0f, 0.0f));
    platform->springboards.push_back(springboard);
    BoardLooks(springboard->GetTransform());
  }
  PlatformLooks(object->GetTransform(), height);
  return *platform;
}

}  // namespace

void LevelScene::Build(engine::Scene& scene, int number) {
  const float spread = 3.0f + 0.5f * static_cast<float>(number);
  // The level played, not the scene: once the levels loop, a later level
  // plays the first scene again, with the usual boards and the volume. The
  // rival keeps the usual boards in the first level as well: its dives stay
  // short while the player takes the tutorial's pauses.
  const vesk::GameData* data = dynamic_cast<const vesk::GameData*>(vesk::BaseGameData::Instance());
  const int level = data != nullptr && data->levelNumber.Exists() ? data->levelNumber->value() : number;
  const float height = level == 1 ? kHighBoardHeight : kBoardHeight;
  // The player's touches reach the game data only while a level is loaded.
  engine::GameObject::Create("Touch Manager", scene)->AddComponent<vesk::TouchManager>();
  engine::Transform& templates = DiverTemplate::Holder(scene);
  vesk::DivingPlatform& player = Platform(scene, templates, "Player Platform", 0, -spread, height);
  Platform(scene, templates, "Opponent Platform", 1, spread, kBoardHeight);
  CameraRig::FrameBoards(height);
  engine::GameObject* water = engine::GameObject::Create("Pool Water", scene);
  water->GetTransform().SetLocalScale(engine::Vector3(kPoolSize, 1.0f, kPoolSize));
  // The unit box scaled by the object: the whole pool, its top half above
  // the surface so divers are caught as they touch it.
  water->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  water->AddComponent<vesk::Water>();
  // The visible surface: the unit plane on the trigger's top, sized by the
  // water object's own scale so the two always match.
  SharedLooks::AddShape(water->GetTransform(), "Water Surface", SharedLooks::Plane(), Palette::kWater,
                        {0.0f, kWaterTop, 0.0f}, {1.0f, 1.0f, 1.0f});
  PoolLooks(scene);
  engine::GameObject* target = engine::GameObject::Create("Goal Target", scene);
  target->GetTransform().SetPosition(engine::Vector3(0.0f, 0.2f, 2.0f + static_cast<float>(number)));
  auto* zone = target->AddComponent<engine::SphereCollider>();
  zone->SetRadius(kGoalRadius);
  zone->SetIsTrigger(true);
  auto* goal = target->AddComponent<vesk::GoalTarget>();
  goal->mesh = GoalLooks(target->GetTransform(), kWaterTop - target->GetTransform().Position().y);
  // The opponent aims at the goal, off by its platform's randomness.
  target->AddComponent<vesk::PointOfInterest>();

  for (const engine::Handle<engine::GameObject>& springboard : player.springboards) {
    Diamonds(scene, springboard->GetTransform().Position(), target->GetTransform().Position(), springboard->Name());
  }
  if (level > 1) SlowmotionVolume(scene, player, target->GetTransform().Position());
}

void LevelScene::BuildEnvironment(engine::Scene& scene, int number) {
  engine::GameObject* environment = engine::GameObject::Create("Environment " + std::to_string(number), scene);
  engine::Transform& root = environment->GetTransform();
  // The ground flush with the pool's deck, with the pool and its deck cut
  // out, and a ring of low hills far out so the horizon is not bare.
  constexpr float kGroundReach = 250.0f;
  constexpr std::size_t kGrounds = std::size(Palette::kGrounds);
  const engine::Color& ground = Palette::kGrounds[static_cast<std::size_t>(number > 0 ? number - 1 : 0) % kGrounds];
  FlatFrame(root, "Ground", ground, kPoolSize * 0.5f + kRimWidth + kDeckWidth, kGroundReach, kDeckHeight - 0.02f);
  constexpr int kHills = 12;
  constexpr float kHillDistance = 140.0f;
  for (int i = 0; i < kHills; ++i) {
    const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(kHills);
    const float size = 30.0f + 10.0f * static_cast<float>((i * 7 + number * 3) % 4);
    SharedLooks::AddShape(root, "Hill " + std::to_string(i + 1), SharedLooks::Sphere(), Palette::kScenery,
                          {kHillDistance * std::sin(angle), kDeckHeight, kHillDistance * std::cos(angle)},
                          {size * 1.8f, size * 0.4f, size});
  }
}

}  // namespace content
