// A steady frame of widget work (drawing, hit testing, touches, the state dump) makes no heap
// allocation.
#include <memory>

#include "engine/camera/Camera.h"
#include "tests/support/AllocationCounter.h"
#include "tests/engine/widgets/WidgetFixture.h"

namespace tt::test {
namespace {

/// Draws nothing and keeps nothing, so that only the toolkit's own allocations are counted.
class NullCanvas : public Canvas {
 public:
  // Only a counter moves here: storing the call, as RecordingCanvas does with its strings and
  // vector, would allocate and be charged to the toolkit.
  void DrawSprite(std::string_view, const PixelRect&, const Color&, float) override { ++calls; }
  void FillRect(const PixelRect&, const Color&, float) override { ++calls; }
  void DrawText(std::string_view, const PixelRect&, float, const Color&, TextAlign) override { ++calls; }
  float MeasureText(std::string_view, float) override { return 0.f; }
  int calls = 0;
};

using SteadyFrameTest = WidgetTest;

// Builds a world and an overlay scene, runs one warm-up frame, then compares the allocation count
// before and after thirty more.
TEST_F(SteadyFrameTest, DrawingAndTouchesAllocateNothing) {
  GameObject* cam = scene.CreateObject("camera");
  cam->GetTransform().SetPosition({0, 0, -50});
  cam->AddComponent<Camera>();
  for (int i = 0; i < 20; ++i) {
    GameObject* go = scene.CreateObject("piece");
    go->GetTransform().SetPosition({static_cast<float>(i), 0, static_cast<float>(i % 3)});
    SpriteWidget* s = go->AddComponent<SpriteWidget>();
    // At 39 characters this exceeds the inline buffer of the common std::string implementations,
    // so any copy made while drawing would allocate and be counted.
    s->spriteName = "a-rather-long-sprite-name-for-the-table";
    s->worldSpace = true;
  }
  Panel* panel = Make<Panel>("OptionsPanel", 0, 0, 1000, 2000);
  panel->alpha = 0.8f;
  panel->backgroundColor = {0, 0, 0, 0.5f};
  // The panel sits at (0, 0), so its children's offsets are also display pixels, which the touches
  // below rely on.
  Slider* slider = Make<Slider>("MusicSlider", 100, 100, 500, 50, &panel->GetGameObject());
  Button* button = Make<Button>("SaveButton", 100, 300, 200, 100, &panel->GetGameObject());
  button->text = "Save the settings for next time";
  CheckBox* box = Make<CheckBox>("TutorialCheckbox", 100, 500, 80, 80, &panel->GetGameObject());
  Label* label = Make<Label>("Prompt", 0, 600, 1000, 80, &panel->GetGameObject());
  label->text = "Answer To Unlock Settings, a text longer than a short string";
  float lastValue = 0.f;
  int clicks = 0;
  slider->onValueChanged.Add([&](float v) { lastValue = v; });
  button->onClick.Add([&] { ++clicks; });
  box->onValueChanged.Add([&](bool) { ++clicks; });
  // This static callback refers to a local; the fixture's TearDown clears it before another test
  // could call it.
  WidgetSystem::clickSound = [&](float v) { lastValue += v; };

  NullCanvas canvas0;
  float sum = 0.f;
  auto frame = [&](int i) {
    widgets.DrawWorld(canvas0);
    widgets.DrawOverlay(canvas0);
    // Starts run from 150 to 510 and repeat every ten frames, so even the move to x + 20 stays
    // within the slider's 100 to 600.
    const float x = 150.f + static_cast<float>(i % 10) * 40.f;
    widgets.Pointer(1, PointerPhase::Began, x, 125);
    widgets.Pointer(1, PointerPhase::Moved, x + 20, 125);
    widgets.Pointer(1, PointerPhase::Ended, x + 20, 125);
    widgets.Pointer(2, PointerPhase::Began, 150, 350);
    widgets.Pointer(2, PointerPhase::Ended, 150, 350);
    widgets.Pointer(3, PointerPhase::Began, 140, 540);
    widgets.Pointer(3, PointerPhase::Ended, 140, 540);
    widgets.ForEachActive([&](const WidgetInfo& inInfo) { sum += inInfo.rect.w; });
    if (widgets.FindActive("SaveButton") == nullptr) sum = -1.f;
  };
  frame(0);  // the first frame may size the reusable lists
  const long before = support::AllocationCount();
  for (int i = 1; i <= 30; ++i) frame(i);
  // Taken before any EXPECT runs, so allocations by the assertions themselves cannot count.
  const long made = support::AllocationCount() - before;

  EXPECT_EQ(made, 0);
  const long probe = support::AllocationCount();
  auto counted = std::make_unique<int>(1);  // the counter is live: an allocation shows up
  EXPECT_EQ(support::AllocationCount(), probe + 1);
  // Frame 0 clicks too: 31 frames with two clicks each make 62.
  EXPECT_EQ(clicks, 62);  // every frame really clicked the button and the box
  // Calls also include frame 0, so a steady frame needs at least 25: 31 x 25 = 775 passes 750,
  // while 31 x 24 = 744 does not.
  EXPECT_GT(canvas0.calls, 30 * 25);
  EXPECT_GT(sum, 0.f);
}

}  // namespace
}  // namespace tt::test
