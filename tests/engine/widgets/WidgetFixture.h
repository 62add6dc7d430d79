#pragma once
// Test fixture pieces for the widget toolkit: a canvas that records every drawing call, and a fixture
// with a scene, a widget system and a fixed display size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Display.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/WidgetSystem.h"

namespace tt::test {

struct DrawCall {
  enum Kind { Sprite, Rect, Text } kind = Rect;
  std::string what;  // sprite name or text
  PixelRect rect;
  Color color;
  float degrees = 0.f;     // sprites
  float textHeight = 0.f;  // text
};

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas() { calls.reserve(256); }
  void DrawSprite(std::string_view inSprite, const PixelRect& inRect, const Color& inTint, float inDegrees) override {
    calls.push_back({DrawCall::Sprite, std::string(inSprite), inRect, inTint, inDegrees, 0.f});
  }
  void FillRect(const PixelRect& inRect, const Color& inColor, float /*inRadius*/) override {
    calls.push_back({DrawCall::Rect, "", inRect, inColor, 0.f, 0.f});
  }
  void DrawText(std::string_view inText, const PixelRect& inRect, float inPixelHeight, const Color& inColor,
                TextAlign /*inAlign*/) override {
    calls.push_back({DrawCall::Text, std::string(inText), inRect, inColor, 0.f, inPixelHeight});
  }
  float MeasureText(std::string_view inText, float inPixelHeight) override {
    return static_cast<float>(inText.size()) * inPixelHeight * 0.5f;
  }
  /// The first call that drew this sprite name or text, or null.
  const DrawCall* Find(std::string_view inWhat) const {
    for (const DrawCall& c : calls) {
      if (c.what == inWhat) return &c;
    }
    return nullptr;
  }
  /// The names and texts drawn, in order, separated by spaces (unnamed rectangles as "#").
  std::string Order() const {
    std::string s;
    for (const DrawCall& c : calls) s += (s.empty() ? "" : " ") + (c.what.empty() ? std::string("#") : c.what);
    return s;
  }
  std::vector<DrawCall> calls;
};

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Display::SetSize(1000, 2000);
    WidgetSystem::soundVolume = 1.f;
    WidgetSystem::clickSound = nullptr;
  }
  void TearDown() override {
    WidgetSystem::clickSound = nullptr;
    Display::SetSize(1080, 1920);
  }

  /// A widget of type T on a new object, laid out from the top-left of its parent (or the display).
  template <class T>
  T* Make(const char* inName, float inX, float inY, float inW, float inH, GameObject* inParent = nullptr) {
    GameObject* go = scene.CreateObject(inName, inParent);
    T* w = go->AddComponent<T>();
    w->anchor = {0.f, 0.f};
    w->pivot = {0.f, 0.f};
    w->offset = {inX, inY};
    w->size = {inW, inH};
    return w;
  }
  /// A sprite named after its object, so drawing order reads from the canvas.
  SpriteWidget* MakeSprite(const char* inName, float inX, float inY, float inW, float inH,
                           GameObject* inParent = nullptr) {
    SpriteWidget* s = Make<SpriteWidget>(inName, inX, inY, inW, inH, inParent);
    s->spriteName = inName;
    return s;
  }
  bool Touch(int inFinger, PointerPhase inPhase, float inX, float inY) {
    return widgets.Pointer(inFinger, inPhase, inX, inY);
  }
  std::string Drawn() {
    canvas.calls.clear();
    widgets.DrawOverlay(canvas);
    return canvas.Order();
  }

  WidgetSystem widgets;  // constructed first: widgets made by the tests register with it
  Scene scene{"widgets"};
  RecordingCanvas canvas;
};

}  // namespace tt::test
