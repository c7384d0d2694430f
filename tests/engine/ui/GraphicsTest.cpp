// Images, material effects and copies of UI templates.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/GreyscaleEffect.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ShineEffect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using GraphicsTest = testing::UiFixture;

TEST_F(GraphicsTest, ImagesPreferTheSizeOfTheirPictureInCanvasUnits) {
  auto* texture = Object::Create<Texture2D>(200, 100);
  auto* sharp = Object::Create<Sprite>(texture, Rect{0, 0, 200, 100}, Vector2{0.5f, 0.5f}, 200.0f);
  RectTransform* row = MakeRect("row", {0, 0}, {500, 100});
  auto* group = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
  // The row is 500 wide. Without this the icon could be given the spare width, and its rectangle
  // would no longer show the preferred size.
  group->childForceExpandWidth = false;
  RectTransform* icon = MakeRect("icon", {0, 0}, {1, 1}, row);
  auto* image = icon->GetGameObject().AddComponent<Image>();
  image->SetSprite(Object::Create<Sprite>(texture));
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  EXPECT_FLOAT_EQ(icon->GetRect().width, 200.0f);

  // Twice the pixels per unit: half the canvas size.
  image->SetSprite(sharp);
  // No forced rebuild this time: changing the sprite must itself request a new layout, which the
  // next frame carries out.
  Step();
  EXPECT_FLOAT_EQ(icon->GetRect().width, 100.0f);
  // The image must report no sprite once its sprite is destroyed, rather than hand out a dangling
  // pointer.
  Object::DestroyImmediate(sharp);
  EXPECT_EQ(image->GetSprite(), nullptr);

  auto* picture = MakeRect("picture", {0, 0}, {1, 1})->GetGameObject().AddComponent<RawImage>();
  picture->SetTexture(texture);
  // Shows the left half of a 200 by 100 texture, so the preferred width is 200 * 0.5 = 100 and the
  // height stays 100 * 1 = 100. Axis 0 is the width and axis 1 the height.
  picture->uvRect = Rect{0, 0, 0.5f, 1};
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*picture->GetRectTransform(), 0), 100.0f);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*picture->GetRectTransform(), 1), 100.0f);

  // Fill amounts outside 0 to 1 are clamped, not rejected: 1.5 becomes 1 and -1 becomes 0.
  image->SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
  image->SetFillAmount(-1.0f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(GraphicsTest, EffectsListsOnlyEnabledEffects) {
  GameObject* object = MakeTarget("tile", {0, 0}, {10, 10});
  auto* grey = object->AddComponent<GreyscaleEffect>();
  auto* shine = object->AddComponent<ShineEffect>();
  auto* image = object->GetComponent<Image>();
  // The list keeps the order in which the effects were added, so the comparison is of both content
  // and order.
  EXPECT_EQ(image->Effects(), (std::vector<MaterialEffect*>{grey, shine}));
  grey->SetEnabled(false);
  EXPECT_EQ(image->Effects(), std::vector<MaterialEffect*>{shine});
}

TEST_F(GraphicsTest, CopyOfAUiTemplateKeepsItsRectangleAndSettings) {
  RectTransform* rect = MakeRect("template", {40, -30}, {120, 60});
  // Set after the rectangle was made, which is why the copy's position is compared with the
  // template's current one and not with 40, -30.
  rect->SetPivot({0, 1});
  auto* image = rect->GetGameObject().AddComponent<Image>();
  image->color = Color::red;
  // This flag and the button's are switched off because both start out on; a copy that fell back
  // to defaults would fail the checks.
  image->raycastTarget = false;
  rect->GetGameObject().AddComponent<Button>()->SetInteractable(false);
  GameObject* copy = GameObject::Instantiate(rect->GetGameObject(), &canvas->GetTransform());
  auto* copyRect = copy->GetComponent<RectTransform>();
  // Asserted, not just expected, because the lines below dereference the pointer.
  ASSERT_NE(copyRect, nullptr);
  EXPECT_EQ(copyRect->AnchoredPosition(), rect->AnchoredPosition());
  EXPECT_EQ(copyRect->SizeDelta(), (Vector2{120, 60}));
  EXPECT_EQ(copyRect->Pivot(), (Vector2{0, 1}));
  EXPECT_EQ(copy->GetComponent<Image>()->color, Color::red);
  EXPECT_FALSE(copy->GetComponent<Image>()->raycastTarget);
  EXPECT_FALSE(copy->GetComponent<Button>()->Interactable());
}

TEST_F(GraphicsTest, TemplateBuiltOutsideACanvasKeepsItsAnchoredPlacementWhenCopiedIn) {
  GameObject* holder = GameObject::Create("holder");
  // The template stays inactive through its holder, not through a flag of its own, so the copy is
  // not held inactive once it sits under the canvas.
  holder->SetActive(false);
  GameObject* item = GameObject::Create("item");
  item->GetTransform().SetParent(&holder->GetTransform(), false);
  auto* rect = item->AddComponent<RectTransform>();
  // Anchors and pivot all sit at the top-left corner, so the anchored position is the offset of
  // the item's own top-left corner from that of its parent.
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({100, 40});
  rect->SetAnchoredPosition({20, -30});
  GameObject* copy = GameObject::Instantiate(*item, &canvas->GetTransform());
  // The holder has no rectangle to measure against, so the stored offset has to survive the copy
  // and take effect against the canvas.
  auto* copyRect = copy->GetComponent<RectTransform>();
  EXPECT_EQ(copyRect->AnchoredPosition(), (Vector2{20, -30}));
  // Top-left corner 20 right of and 30 below the screen's top-left corner.
  EXPECT_EQ(copyRect->WorldCorners()[1], (Vector3{20, 2000 - 30, 0}));
}

}  // namespace
}  // namespace engine
