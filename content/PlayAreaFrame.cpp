#include "content/PlayAreaFrame.h"

#include "engine/camera/Display.h"
#include "props/TouchSparkle.h"
#include "screens/ScreenManager.h"

namespace tiltopia::content {
namespace {

// The bars: a quiet dark blue that frames the bright screens without drawing the eye.
constexpr tt::Color kBarColor{0.1f, 0.12f, 0.2f, 1.f};

// A bar keeps its touches from the world beside the play area (a neighbouring screen) and answers
// them as any place with no toy is answered: a sparkle and a soft sound.
class BarPanel final : public tt::Panel {
 public:
  void PointerDown(float inX, float inY) override { Answer(inX, inY, true); }
  void PointerMove(float inX, float inY) override { Answer(inX, inY, false); }

 private:
  void Answer(float inX, float inY, bool inBegan) {
    // Widgets see no finger ids; a bar's touches are told apart from the world's by a fixed id of
    // their own, and a new press is known by the frame gap.
    constexpr int kBarFinger = -7000;
    if (TouchSparkle* sparkle = TouchSparkle::Instance.Get()) sparkle->DoTouchedPixels(kBarFinger, inX, inY, inBegan);
  }
};

tt::Panel* Bar(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent, float inSide) {
  auto* bar = inScene.CreateObject(inName, inParent)->AddComponent<BarPanel>();
  bar->anchor = {inSide, 0.5f};
  bar->pivot = {inSide, 0.5f};
  bar->sizeFraction = {0.f, 1.f};
  bar->size = {0.f, 0.f};
  bar->backgroundColor = kBarColor;
  bar->takesInput = true;
  return bar;
}

}  // namespace

void PlayAreaFrame::Apply() {
  const float width = ScreenManager::PlayAreaWidth();
  const float bar = (static_cast<float>(tt::Display::Width()) - width) * 0.5f;
  if (tt::Panel* p = area.Get()) p->size = {width, 0.f};
  for (tt::Panel* p : {leftBar.Get(), rightBar.Get()}) {
    if (p == nullptr) continue;
    p->size = {bar, 0.f};
    // A bar of no width is not shown at all (nothing to draw, nothing to touch).
    p->SetEnabled(bar >= 0.5f);
  }
}

tt::GameObject* BuildPlayAreaFrame(tt::Scene& inScene) {
  tt::GameObject* root = inScene.CreateObject("PlayArea");
  auto* area = root->AddComponent<tt::Panel>();
  area->anchor = {0.5f, 0.5f};
  area->pivot = {0.5f, 0.5f};
  area->sizeFraction = {0.f, 1.f};
  area->backgroundColor = tt::Color::Clear();
  tt::GameObject* bars = inScene.CreateObject("Pillarbox");
  auto* frame = root->AddComponent<PlayAreaFrame>();
  frame->area = area;
  frame->leftBar = Bar(inScene, "PillarLeft", bars, 0.f);
  frame->rightBar = Bar(inScene, "PillarRight", bars, 1.f);
  return root;
}

}  // namespace tiltopia::content
