/*
 * Drives clickable widgets, layered buttons and a size setter through simulated frames and checks
 * how they look afterwards. Each helper assembles an inactive object, sets the button's flag and
 * adds the behaviour under test last, then activates it so that it wakes fully configured. Tests
 * call the pointer handlers directly instead of sending input, then step frames until the tweens
 * end. Settle runs 30 frames of 1/60 s, which is 0.5 s and so outlasts the default tweens. Checks
 * made after a single step cover what the frame hook does at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/GreyscaleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/TextLabel.h"
#include "tests/ui/widgets/WidgetsFixture.h"
#include "ui/ButtonBehavior.h"
#include "ui/ClickableBehavior.h"
#include "ui/SizeDeltaSetter.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class Clickables : public WidgetsFixture {
 protected:
  // A widget with a button, a label child and a greyscale and a shine effect
  // on an image child; `interactable` is the button's flag when it wakes.
  ClickableBehavior& Widget(bool interactable) {
    GameObject* object = Rect("Widget");
    object->SetActive(false);
    button = object->AddComponent<engine::Button>();
    button->SetInteractable(interactable);
    GameObject* labelObject = Rect("Label", object);
    label = labelObject->AddComponent<engine::TextLabel>();
    label->SetText("Play");
    GameObject* art = Rect("Art", object);
    art->AddComponent<engine::Image>();
    grey = art->AddComponent<engine::GreyscaleEffect>();
    // Starts off, so a greyscale found enabled later was switched on by the widget.
    grey->SetEnabled(false);
    shine = art->AddComponent<engine::ShineEffect>();
    widget = object->AddComponent<ClickableBehavior>();
    object->SetActive(true);
    return *widget;
  }
  // Reads only the x axis as the measure of the shrink.
  float Scale() const { return widget->GetTransform().LocalScale().x; }

  engine::Button* button = nullptr;
  engine::TextLabel* label = nullptr;
  engine::GreyscaleEffect* grey = nullptr;
  engine::ShineEffect* shine = nullptr;
  ClickableBehavior* widget = nullptr;
  engine::PointerEventData pointer;
};

TEST_F(Clickables, NonInteractableStartsShrunkAndGreyAndRecoversAtTheNextFrame) {
  Widget(false);
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 0.95f);
  EXPECT_TRUE(grey->Enabled());
  EXPECT_FALSE(shine->Enabled());
  EXPECT_FALSE(widget->IsEnabledLook());

  button->SetInteractable(true);
  // One frame is enough for the effects and the enabled look to switch; the scale is a tween and
  // is checked only after Settle.
  Step();
  EXPECT_TRUE(widget->IsEnabledLook()) << "the frame hook follows the selectable";
  EXPECT_FALSE(grey->Enabled());
  EXPECT_TRUE(shine->Enabled());
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 1.0f);

  // Disable also clears the button's own flag, so the frame hook, which follows that flag, does
  // not bring the enabled look back.
  widget->Disable();
  EXPECT_FALSE(button->Interactable());
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 0.95f);
}

TEST_F(Clickables, InteractableWidgetChangesNothingAtStart) {
  Widget(true);
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(grey->Enabled()) << "the greyscale the designer left off stays off";
  EXPECT_EQ(widget->text, "Play") << "text takes the label's text";
}

TEST_F(Clickables, PressShrinksOnUnscaledTimeAndExitReleases) {
  Widget(true);
  // With scaled time stopped, the shrink can only finish if its tween runs on unscaled time.
  engine->GetTime().SetTimeScale(0.0);
  widget->OnPointerDown(pointer);
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 0.95f) << "the press plays at time scale 0";
  EXPECT_TRUE(widget->IsPressed());
  widget->OnPointerExit(pointer);
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(widget->IsPressed());

  // The flag makes the widget use its public shrinkScale, so the press now ends at 0.5 instead of
  // 0.95.
  widget->overrideSettings = true;
  widget->shrinkScale = 0.5f;
  widget->OnPointerDown(pointer);
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 0.5f) << "public settings apply while overridden";
  widget->OnPointerUp(pointer);
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(Clickables, PointerOnDisabledWidgetChangesNothing) {
  Widget(false);
  Settle();
  widget->OnPointerDown(pointer);
  // A press may be recorded on a disabled widget; what must not happen is being pressed and
  // looking enabled together.
  EXPECT_FALSE(widget->IsPressed() && widget->IsEnabledLook());
  widget->OnPointerExit(pointer);
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 0.95f) << "a release on a disabled widget keeps the disabled look";
}

TEST_F(Clickables, ClickPlaysOneSelectionHapticOnlyWhenVibrationIsOnAndInteractable) {
  struct Case {
    bool vibrationOn;
    bool interactable;
    std::size_t haptics;
  };
  // Only the first case meets both conditions. The other two turn off one condition each, so
  // either of them alone must be enough to silence the haptic.
  for (const Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
    // Calls add up in the haptics service, so they are cleared to make the count cover this case
    // alone.
    engine::Services::Current().HapticsOutput().ClearCalls();
    vibration->value(c.vibrationOn);
    Widget(c.interactable).OnPointerClick(pointer);
    ASSERT_EQ(Haptics().size(), c.haptics) << c.vibrationOn << c.interactable;
    if (c.haptics == 1) {
      EXPECT_EQ(Haptics()[0].kind, engine::HapticKind::Selection);
    }
  }
}

TEST_F(Clickables, TextAndLabelFollowEachOther) {
  Widget(true);
  label->SetText("Written by a script");
  // The widget picks up a foreign label change in its frame hook, so a frame must pass before its
  // text matches.
  Step();
  EXPECT_EQ(widget->text, "Written by a script");

  widget->text = "Retry";
  // Pushes the widget's text to the label at once, with no frame needed. The frame that follows
  // must not treat this write as a change from outside.
  widget->UpdateText();
  EXPECT_EQ(label->GetText(), "Retry");
  Step();
  EXPECT_EQ(widget->text, "Retry") << "the widget's own write is not taken for a foreign one";
}

class Buttons : public WidgetsFixture {
 protected:
  // The three layers are created before the behaviour, and all of it before activation, so the
  // layers are in place when the behaviour wakes and lays them out.
  ButtonBehavior& Button(bool interactable) {
    GameObject* object = Rect("Button");
    object->SetActive(false);
    object->AddComponent<engine::Button>()->SetInteractable(interactable);
    outline = Layer("Button Outline", object);
    background = Layer("Button Background", object);
    foreground = Layer("Button Foreground", object);
    button = object->AddComponent<ButtonBehavior>();
    object->SetActive(true);
    return *button;
  }
  engine::RectTransform* Layer(const char* name, GameObject* parent) {
    auto* rect = Rect(name, parent)->GetComponent<engine::RectTransform>();
    // Anchors on the parent's corners with a zero size delta give the layer exactly the parent's
    // size, so its offsets read directly as distances from the parent's edges.
    rect->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    rect->SetSizeDelta(Vector2(0.0f, 0.0f));
    return rect;
  }
  // The expected resting place of the layers: the foreground's height, the background's top edge
  // and the outline's upper right corner. Only values that tell the raised and sunk states apart
  // are kept, plus the outline's x, which must not move.
  struct Look {
    float foregroundY;
    float backgroundTop;
    Vector2 outlineMax;
  };
  void ExpectLook(const Look& look) {
    EXPECT_NEAR(foreground->AnchoredPosition().y, look.foregroundY, 1e-4f);
    EXPECT_NEAR(background->OffsetMax().y, look.backgroundTop, 1e-4f);
    EXPECT_NEAR(outline->OffsetMax().x, look.outlineMax.x, 1e-4f);
    EXPECT_NEAR(outline->OffsetMax().y, look.outlineMax.y, 1e-4f);
  }

  engine::RectTransform* outline = nullptr;
  engine::RectTransform* background = nullptr;
  engine::RectTransform* foreground = nullptr;
  ButtonBehavior* button = nullptr;
  engine::PointerEventData pointer;
};

// Sinking moves everything down by 28: the foreground goes from 14 to -14, the background's top
// from 0 to -28 and the outline's top from 12 to 12 - 28 = -16. The outline's x stays at 12
// because the move is vertical.
TEST_F(Buttons, DefaultButtonSinksByItsDepthAndComesBack) {
  Button(true);
  ExpectLook({14.0f, 0.0f, Vector2(12.0f, 12.0f)});
  EXPECT_EQ(outline->OffsetMin(), Vector2(-12.0f, -12.0f));

  button->OnPointerDown(pointer);
  Settle();
  ExpectLook({-14.0f, -28.0f, Vector2(12.0f, -16.0f)});
  button->OnPointerUp(pointer);
  Settle();
  ExpectLook({14.0f, 0.0f, Vector2(12.0f, 12.0f)});
}

TEST_F(Buttons, DisabledButtonStartsSunkAndRefreshTakesANewOutline) {
  // Without any press, a disabled button comes to rest in the same place as a pressed one.
  Button(false);
  Settle();
  ExpectLook({-14.0f, -28.0f, Vector2(12.0f, -16.0f)});

  button->overrideSettings = true;
  // Equal to the default travel, so only the outline width changes the result. The sunk outline's
  // top becomes 4 - 28 = -24, and Refresh must apply it without a frame.
  button->depth = 28.0f;
  button->outlineWidth = 4.0f;
  button->Refresh();
  EXPECT_EQ(outline->OffsetMin(), Vector2(-4.0f, -4.0f));
  EXPECT_EQ(outline->OffsetMax(), Vector2(4.0f, -24.0f));
}

TEST_F(Buttons, LayerMovesLastThePublicDurationEvenWithoutOverride) {
  Button(true);
  // overrideSettings is not set here, yet the layer tween must take this duration.
  button->duration = 1.0f;
  button->OnPointerDown(pointer);
  // 30 frames are 0.5 s of the one-second tween, so the foreground must still be above -13. The
  // next 35 bring the total to 65 frames, about 1.08 s, and the sink is over.
  Step(30);
  EXPECT_GT(foreground->AnchoredPosition().y, -13.0f) << "half-way through a one-second sink";
  Step(35);
  EXPECT_NEAR(foreground->AnchoredPosition().y, -14.0f, 1e-4f);
}

class SizePinning : public WidgetsFixture {};

TEST_F(SizePinning, OnlyTheChosenAxisIsForcedEveryFrame) {
  GameObject* object = Rect("Panel");
  object->SetActive(false);
  auto* rect = object->GetComponent<engine::RectTransform>();
  rect->SetSizeDelta(Vector2(300.0f, 50.0f));
  auto* setter = object->AddComponent<SizeDeltaSetter>();
  setter->changeHeight = true;
  setter->height = 120.0f;
  // The width axis is not switched on, so this value must never reach the rect.
  setter->width = 999.0f;
  object->SetActive(true);
  EXPECT_EQ(rect->SizeDelta(), Vector2(300.0f, 120.0f)) << "applied when it wakes";

  // Stands in for a layout pass that writes both axes. The next frame puts the height back from 80
  // to 120 and leaves the width at 420.
  rect->SetSizeDelta(Vector2(420.0f, 80.0f));
  Step();
  EXPECT_EQ(rect->SizeDelta(), Vector2(420.0f, 120.0f)) << "the width layout gives is kept";
}

}  // namespace
}  // namespace vesk::testing
