// Buttons, sliders and check boxes driven by touch sequences as the input system delivers them.
#include <cmath>
#include <limits>

#include "tests/engine/widgets/WidgetFixture.h"

namespace tt::test {
namespace {

using ControlsTest = WidgetTest;

TEST_F(ControlsTest, ButtonClicksOnlyWhenReleasedOnIt) {
  struct Case {
    const char* how;
    float moveX, moveY, upX, upY;
    int clicks;
  };
  // The button covers x 100 to 300 and y 100 to 200. Its right edge is exclusive, so a release at
  // x = 300 misses. Sliding off does not cancel the press: only the place of the release decides.
  const Case cases[] = {
      {"tap", 150, 150, 150, 150, 1},
      {"released outside", 150, 150, 500, 500, 0},
      {"slid off and back on", 700, 700, 290, 190, 1},
      {"released just past the right edge", 150, 150, 300, 150, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Button* b = Make<Button>("b", 100, 100, 200, 100);
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    EXPECT_TRUE(Touch(1, PointerPhase::Began, 150, 150));
    EXPECT_EQ(clicks, 0);  // nothing on press
    // The move is reported as handled even at (700, 700), because the touch stays with the button
    // that took the press.
    EXPECT_TRUE(Touch(1, PointerPhase::Moved, c.moveX, c.moveY));
    EXPECT_TRUE(Touch(1, PointerPhase::Ended, c.upX, c.upY));
    EXPECT_EQ(clicks, c.clicks);
    // Every case makes a button in the same place, so the old one must be gone before the next
    // press.
    scene.Destroy(&b->GetGameObject());
    scene.FlushDestroyed();
  }
}

TEST_F(ControlsTest, ButtonCallbacksRunInOrderAfterTheClickSound) {
  Button* b = Make<Button>("b", 0, 0, 100, 100);
  std::string log;
  WidgetSystem::soundVolume = 0.4f;
  // The volume is written in rounded tenths, so 0.4 is logged as 4 and a clamped volume of 1 as
  // 10.
  WidgetSystem::clickSound = [&](float v) { log += "sound(" + std::to_string(static_cast<int>(v * 10 + 0.5f)) + ")"; };
  b->onClick.Add([&] { log += " first"; });
  b->onClick.Add([&] { log += " second"; });
  Touch(1, PointerPhase::Began, 50, 50);
  Touch(1, PointerPhase::Ended, 50, 50);
  EXPECT_EQ(log, "sound(4) first second");

  log.clear();
  b->playsClickSound = false;
  WidgetSystem::soundVolume = 3.f;  // out of range volumes are clamped when they reach the hook
  // Click called from code takes the same route as a tap: the sound, if enabled, and then the
  // handlers in the order they were added.
  b->Click();
  EXPECT_EQ(log, " first second");
  b->playsClickSound = true;
  log.clear();
  b->Click();
  EXPECT_EQ(log, "sound(10) first second");
}

TEST_F(ControlsTest, ButtonShowsPressFeedbackOnlyWhileTheFingerIsOnIt) {
  Button* b = Make<Button>("b", 100, 100, 200, 100);
  b->spriteName = "arrow";
  b->color = {1, 1, 1, 1};
  b->pressedScale = 0.5f;
  b->pressedTint = {0.5f, 0.5f, 0.5f, 1};

  // Redraws and returns a copy of the call, so a result stays usable after later draws. A missing
  // sprite gives a default DrawCall, which lets the checks report a failure instead of
  // dereferencing null.
  auto drawnRect = [&] {
    Drawn();
    const DrawCall* c = canvas.Find("arrow");
    return c != nullptr ? *c : DrawCall{};
  };
  DrawCall idle = drawnRect();
  EXPECT_FLOAT_EQ(idle.rect.w, 200);
  EXPECT_FLOAT_EQ(idle.color.r, 1);

  Touch(1, PointerPhase::Began, 150, 150);
  DrawCall pressed = drawnRect();
  // The button's centre is (200, 150). Half size is 100 by 50, which puts the corner at (150,
  // 125).
  EXPECT_FLOAT_EQ(pressed.rect.w, 100);
  EXPECT_FLOAT_EQ(pressed.rect.x, 150);  // shrunk about its centre
  EXPECT_FLOAT_EQ(pressed.rect.y, 125);
  EXPECT_FLOAT_EQ(pressed.color.r, 0.5f);

  // The touch is still held here. Leaving the button restores its normal look, and coming back
  // shows the press again without a new Began.
  Touch(1, PointerPhase::Moved, 900, 900);
  EXPECT_FLOAT_EQ(drawnRect().rect.w, 200);
  Touch(1, PointerPhase::Moved, 150, 150);
  EXPECT_FLOAT_EQ(drawnRect().rect.w, 100);
  Touch(1, PointerPhase::Ended, 150, 150);
  EXPECT_FLOAT_EQ(drawnRect().rect.w, 200);
}

// A slider from x = 100 to 600 with a 50-pixel handle: the handle's centre travels from 125 to 575.
class SliderTest : public WidgetTest {
 protected:
  // The base fixture is set up before Make is used. The handlers record into members, so each test
  // can check both how many calls came and what they carried.
  void SetUp() override {
    WidgetTest::SetUp();
    slider = Make<Slider>("slider", 100, 100, 500, 50);
    slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
    slider->onDragEnd.Add([this] { ++ends; });
  }
  // Gives the touch x that puts the handle's centre at fraction inT: 0 is 125, 0.5 is 350 and 1 is
  // 575. The travel is 450 because half a handle is kept free at each end of the 500-pixel track.
  static float XFor(float inT) { return 125.f + 450.f * inT; }
  Slider* slider = nullptr;
  std::vector<float> changes;
  int ends = 0;
};

TEST_F(SliderTest, DragReportsEveryChangeClampedAndOneEndOfDrag) {
  EXPECT_TRUE(Touch(1, PointerPhase::Began, XFor(0.5f), 125));  // on the track: the handle jumps
  EXPECT_TRUE(slider->IsDragging());
  Touch(1, PointerPhase::Moved, XFor(0.5f), 125);  // no change, no call
  Touch(1, PointerPhase::Moved, XFor(0.75f), 900);  // the finger may leave the slider vertically
  Touch(1, PointerPhase::Moved, 2000, 125);
  Touch(1, PointerPhase::Moved, 700, 125);  // still past the end: still 1, no call
  // Far left of the track the value clamps to 0. The release at the same place changes nothing
  // more, so the whole drag reports four values: 0.5, 0.75, 1 and 0.
  Touch(1, PointerPhase::Moved, -100, 125);
  EXPECT_EQ(ends, 0);
  Touch(1, PointerPhase::Ended, -100, 125);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(slider->IsDragging());
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_FLOAT_EQ(changes[0], 0.5f);
  EXPECT_FLOAT_EQ(changes[1], 0.75f);
  EXPECT_FLOAT_EQ(changes[2], 1.f);
  EXPECT_FLOAT_EQ(changes[3], 0.f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.f);
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotJumpIt) {
  slider->SetValueWithoutNotify(0.5f);
  // At 0.5 the handle covers x 325 to 375, so a press at 360 grabs it 10 pixels right of its
  // centre.
  Touch(1, PointerPhase::Began, XFor(0.5f) + 10, 125);
  EXPECT_TRUE(changes.empty());
  // The 10-pixel grip is kept during the drag: 405 - 10 = 395, which is 0.6. Without it the value
  // would be 280 / 450, about 0.622.
  Touch(1, PointerPhase::Moved, XFor(0.6f) + 10, 125);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0], 0.6f, 1e-5);
}

TEST_F(SliderTest, ATapOnTheTrackSetsTheValueAndEndsTheDrag) {
  // The value starts at 0 with the handle over x 100 to 150, so this press at 237.5 lands on the
  // bare track.
  Touch(1, PointerPhase::Began, XFor(0.25f), 110);
  Touch(1, PointerPhase::Ended, XFor(0.25f), 110);
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  EXPECT_EQ(ends, 1);
  Touch(2, PointerPhase::Began, XFor(0.9f), 110);
  Touch(2, PointerPhase::Cancelled, XFor(0.9f), 110);  // a cancelled drag ends too
  EXPECT_EQ(ends, 2);
}

TEST_F(SliderTest, ValuesAreClampedToTheRange) {
  struct Case {
    float minValue, maxValue, set, expected;
  };
  // Values outside the range go to the nearer limit. NaN has no nearer limit and ends at the
  // minimum, which is also where each case starts.
  const Case cases[] = {
      {0, 1, 0.3f, 0.3f},  {0, 1, -0.5f, 0.f},    {0, 1, 2.f, 1.f},
      {0, 1, std::numeric_limits<float>::quiet_NaN(), 0.f},
      {10, 20, 5.f, 10.f}, {10, 20, 15.f, 15.f}, {10, 20, 25.f, 20.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    // The range fields are assigned directly, so the value is put inside the new range before
    // SetValue is tried.
    slider->SetValueWithoutNotify(c.minValue);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected);
  }
  slider->SetValueWithoutNotify(0.f);
  changes.clear();
  slider->minValue = 10;
  slider->maxValue = 20;
  // Halfway along the track is 10 + 0.5 * (20 - 10) = 15, and the handler receives that value, not
  // the fraction.
  Touch(1, PointerPhase::Began, XFor(0.5f), 125);  // a drag maps the track onto the range
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0], 15.f);
}

TEST_F(SliderTest, HandleIsDrawnWhereTheValueIs) {
  slider->handleSprite = "knob";
  slider->SetValueWithoutNotify(0.75f);
  Drawn();
  const DrawCall* knob = canvas.Find("knob");
  ASSERT_NE(knob, nullptr);
  // At 0.75 the centre is 125 + 337.5 = 462.5. The handle is as wide as the slider is high, 50
  // pixels, and XFor depends on that width.
  EXPECT_FLOAT_EQ(knob->rect.x + knob->rect.w * 0.5f, XFor(0.75f));
  EXPECT_FLOAT_EQ(knob->rect.w, 50.f);
}

TEST_F(ControlsTest, CheckBoxFlipsOnATapOnly) {
  CheckBox* box = Make<CheckBox>("box", 100, 100, 80, 80);
  std::vector<bool> seen;
  int sounds = 0;
  WidgetSystem::clickSound = [&](float) { ++sounds; };
  box->onValueChanged.Add([&](bool on) { seen.push_back(on); });

  for (int i = 0; i < 2; ++i) {
    Touch(1, PointerPhase::Began, 140, 140);
    // The index equals the number of finished taps, so a change on press would make the count one
    // too high.
    EXPECT_EQ(seen.size(), static_cast<size_t>(i));  // not on press
    Touch(1, PointerPhase::Ended, 140, 140);
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(sounds, 2);

  Touch(1, PointerPhase::Began, 140, 140);
  Touch(1, PointerPhase::Moved, 400, 400);
  Touch(1, PointerPhase::Ended, 400, 400);  // released off the box
  EXPECT_FALSE(box->IsOn());

  box->SetIsOnWithoutNotify(true);  // showing a stored setting runs no handler
  box->SetIsOn(true);               // nor does setting the state it already has
  // Still the two changes from the taps: neither the drag off the box nor the two calls above
  // added one.
  EXPECT_EQ(seen.size(), 2u);
  // The check sprite is drawn only while the box is on, so finding it or not shows the state on
  // the canvas.
  box->checkSprite = "tick";
  Drawn();
  EXPECT_NE(canvas.Find("tick"), nullptr);
  box->SetIsOn(false);
  EXPECT_EQ(seen.back(), false);
  Drawn();
  EXPECT_EQ(canvas.Find("tick"), nullptr);
}

}  // namespace
}  // namespace tt::test
