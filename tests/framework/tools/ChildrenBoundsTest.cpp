/*
 * Checks the box that encloses an object's active child renderers, along with its centre relative
 * to the object and the rounded forms of both. SetBounds takes the measurement and stores it in
 * public fields, which do not follow later movement.
 */
#include "engine/rendering/MeshRenderer.h"
#include "framework/tools/ChildrenBounds.h"
#include "tests/framework/FrameworkFixture.h"

namespace vesk::testing {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;

using ChildrenBoundsTest = FrameworkFixture;

// A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, where std::round would give 3
// and 4.
TEST_F(ChildrenBoundsTest, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {1.4f, 1}, {-0.6f, -1}, {7, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(ChildrenBounds::Round(Vector3(c.in, c.in, c.in)), Vector3(c.out, c.out, c.out)) << c.in;
  }
}

TEST_F(ChildrenBoundsTest, MeasuresActiveRenderersRelativeToTheObject) {
  GameObject* root = GameObject::Create("root");
  root->GetTransform().SetPosition(Vector3(10, 0, 0));
  auto* measure = root->AddComponent<ChildrenBounds>();
  // Two point-sized renderers spanning the box centred at (11.5, 2.5, -0.5).
  for (const Vector3& at : {Vector3(11, 2, -1), Vector3(12, 3, 0)}) {
    GameObject* part = GameObject::Create("part");
    part->GetTransform().SetParent(&root->GetTransform());
    part->GetTransform().SetPosition(at);
    part->AddComponent<engine::MeshRenderer>();
  }
  GameObject* hidden = GameObject::Create("hidden");
  hidden->GetTransform().SetParent(&root->GetTransform());
  // Placed far out at x = -50, so the box would visibly stretch if an inactive object were
  // counted.
  hidden->GetTransform().SetPosition(Vector3(-50, 0, 0));
  hidden->AddComponent<engine::MeshRenderer>();
  hidden->SetActive(false);

  measure->SetBounds();
  EXPECT_EQ(measure->bounds, Bounds(Vector3(11.5f, 2.5f, -0.5f), Vector3(1, 1, 1)));
  // The centre minus the root's position: 11.5 - 10 = 1.5. The two centres are rounded separately,
  // 1.5 to 2 and 11.5 to 12, while 2.5 goes to 2 and -0.5 to 0 in both.
  EXPECT_EQ(measure->relativeCenter, Vector3(1.5f, 2.5f, -0.5f));
  EXPECT_EQ(measure->relativeRoundedCenter, Vector3(2, 2, 0));
  EXPECT_EQ(measure->boundsRounded, Bounds(Vector3(12, 2, 0), Vector3(1, 1, 1)));
  EXPECT_EQ(measure->size, Vector3(1, 1, 1));

  // The fields keep the last measurement until the next one.
  root->GetTransform().SetPosition(Vector3::zero);
  EXPECT_EQ(measure->relativeCenter, Vector3(1.5f, 2.5f, -0.5f));
}

TEST_F(ChildrenBoundsTest, NoRendererMeasuresZeroBounds) {
  GameObject* empty = GameObject::Create("empty");
  empty->GetTransform().SetPosition(Vector3(3, 4, 5));
  auto* measure = empty->AddComponent<ChildrenBounds>();
  measure->SetBounds();
  EXPECT_EQ(measure->bounds, Bounds());
  EXPECT_EQ(measure->size, Vector3::zero);
  // Empty bounds are centred on the world origin, so the relative centre is the negated position
  // of the object.
  EXPECT_EQ(measure->relativeCenter, Vector3(-3, -4, -5));
}

}  // namespace
}  // namespace vesk::testing
