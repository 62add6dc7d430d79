#include "props/TouchSparkle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera/Display.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/widgets/SpriteWidget.h"
#include "props/SceneryTouch.h"
#include "ui/GlobalSounds.h"

namespace tiltopia {

void TouchSparkle::Awake() {
  Instance = this;
  m_SparkleStart.fill(-1.0);
  for (const tt::Ref<tt::SpriteWidget>& ref : _Sparkles) {
    if (tt::SpriteWidget* w = ref.Get()) w->SetEnabled(false);
  }
}

void TouchSparkle::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

bool TouchSparkle::Due(int inFingerId, float inX, float inY, bool inTouchBegan) {
  const uint64_t frame = tt::Time::FrameCount() + 1;  // +1: frame 0 must not read as "never seen"
  Finger* f = nullptr;
  for (Finger& each : m_Fingers) {
    if (each.lastFrame != 0 && each.id == inFingerId) f = &each;
  }
  if (f == nullptr) {
    // A finger not seen before takes the place of the one seen longest ago.
    f = &*std::min_element(m_Fingers.begin(), m_Fingers.end(),
                           [](const Finger& a, const Finger& b) { return a.lastFrame < b.lastFrame; });
    *f = Finger{.id = inFingerId};
  }
  // A finger missing in the frame before is new here: a new touch (the same id may have lifted and
  // come down again), or one that was on a toy until now, which counts as answered where it is.
  if (f->lastFrame + 1 != frame) {
    f->answered = !inTouchBegan;
    f->x = inX;
    f->y = inY;
  }
  f->lastFrame = frame;
  if (f->answered && std::hypot(inX - f->x, inY - f->y) > _SlidePixels) f->answered = false;
  if (f->answered) return false;
  const double now = tt::Time::NowPrecise();
  if (now - m_LastAnswer < static_cast<double>(_MinInterval)) return false;
  f->answered = true;
  f->x = inX;
  f->y = inY;
  m_LastAnswer = now;
  ++m_Answers;
  return true;
}

bool TouchSparkle::DoTouchedWorld(int inFingerId, const tt::Vec3& inWorld, float inX, float inY,
                                  bool inTouchBegan) {
  if (!Due(inFingerId, inX, inY, inTouchBegan)) return false;
  ShowSparkle(inX, inY);
  if (SceneryTouch* scenery = SceneryTouch::At(inWorld)) {
    scenery->DoTouched();
    return true;
  }
  if (GlobalSounds* sounds = GlobalSounds::Instance.Get(); sounds != nullptr && _Clip) {
    sounds->PlayClip(_Clip, _Volume, _Pitches[m_NextPitch]);
    m_NextPitch = (m_NextPitch + 1) % _Pitches.size();
  }
  return true;
}

bool TouchSparkle::DoTouchedPixels(int inFingerId, float inX, float inY, bool inTouchBegan) {
  if (!Due(inFingerId, inX, inY, inTouchBegan)) return false;
  ShowSparkle(inX, inY);
  if (GlobalSounds* sounds = GlobalSounds::Instance.Get(); sounds != nullptr && _Clip) {
    sounds->PlayClip(_Clip, _Volume, _Pitches[m_NextPitch]);
    m_NextPitch = (m_NextPitch + 1) % _Pitches.size();
  }
  return true;
}

void TouchSparkle::ShowSparkle(float inX, float inY) {
  const size_t n = std::min(_Sparkles.size(), m_SparkleStart.size());
  if (n == 0) return;
  const size_t i = m_NextSparkle % n;
  m_NextSparkle = (i + 1) % n;
  tt::SpriteWidget* w = _Sparkles[i].Get();
  if (w == nullptr) return;
  const float side =
      _SizeFraction * static_cast<float>(std::min(tt::Display::Width(), tt::Display::Height()));
  w->anchor = {0.f, 0.f};
  w->pivot = {0.5f, 0.5f};
  w->offset = {inX, inY};
  w->size = {side, side};
  w->SetEnabled(true);
  m_SparkleStart[i] = tt::Time::NowPrecise();
}

void TouchSparkle::Update() {
  const size_t n = std::min(_Sparkles.size(), m_SparkleStart.size());
  const double now = tt::Time::NowPrecise();
  for (size_t i = 0; i < n; ++i) {
    if (m_SparkleStart[i] < 0.0) continue;
    tt::SpriteWidget* w = _Sparkles[i].Get();
    const double t = (now - m_SparkleStart[i]) / static_cast<double>(_Lifetime);
    if (w == nullptr || t >= 1.0) {
      if (w != nullptr) w->SetEnabled(false);
      m_SparkleStart[i] = -1.0;
      continue;
    }
    // It pops up quickly, turns a little as it grows, and fades as it goes.
    const float grow =
        static_cast<float>(0.55 + 0.6 * std::sin(0.5 * std::numbers::pi * std::min(1.0, t * 2.5)));
    tt::Transform& transform = w->GetTransform();
    transform.SetLocalScale({grow, grow, 1.f});
    w->color.a = static_cast<float>(1.0 - t * t);
  }
}

}  // namespace tiltopia
