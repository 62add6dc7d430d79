#include "ui/FingerHintPress.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/time/Time.h"

namespace tiltopia {
namespace {

// The press's stages, in parts of its period: down, held, up, and a rest before the next.
constexpr float kDownEnd = 0.15f;
constexpr float kHoldEnd = 0.7f;
constexpr float kUpEnd = 0.85f;
constexpr float kLifted = 1.1f;   // the hand's size in the air
constexpr float kPressed = 0.9f;  // and pressed down

float Smooth(float inT) {
  return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * std::clamp(inT, 0.f, 1.f));
}

}  // namespace

void FingerHintPress::OnEnable() {
  m_Start = tt::Time::NowPrecise();
  m_Depth = 0.f;
}

void FingerHintPress::LateUpdate() {
  tt::SpriteWidget* finger = _Finger.Get();
  if (finger == nullptr) return;

  // Over the toy: the fingertip (the pivot) on the toy's centre, as the camera shows it now.
  const tt::GameObject* target = _Target.Get();
  const tt::Camera* camera = tt::Camera::Main();
  const tt::Transform* parent = finger->GetTransform().Parent();
  const tt::Widget* frame = parent != nullptr ? parent->GetGameObject().GetComponent<tt::Widget>() : nullptr;
  if (target != nullptr && camera != nullptr && frame != nullptr) {
    const tt::Vec3 at = camera->WorldToScreenPoint(target->GetTransform().Position());
    const tt::PixelRect r = frame->ComputedRect();
    finger->anchor = {0.f, 0.f};
    finger->offset = {at.x - r.x, at.y - r.y};
    if (tt::SpriteWidget* glow = _Glow.Get()) {
      glow->anchor = {0.f, 0.f};
      glow->offset = finger->offset;
    }
  }

  const float period = std::max(_Period, 0.1f);
  const float t =
      static_cast<float>(std::fmod(tt::Time::NowPrecise() - m_Start, static_cast<double>(period))) / period;
  if (t < kDownEnd) {
    m_Depth = Smooth(t / kDownEnd);
  } else if (t < kHoldEnd) {
    m_Depth = 1.f;
  } else if (t < kUpEnd) {
    m_Depth = 1.f - Smooth((t - kHoldEnd) / (kUpEnd - kHoldEnd));
  } else {
    m_Depth = 0.f;
  }
  const float size = kLifted + (kPressed - kLifted) * m_Depth;
  finger->GetTransform().SetLocalScale({size, size, 1.f});

  // The glow spreads and fades while the finger holds, and is gone while it is up.
  if (tt::SpriteWidget* glow = _Glow.Get()) {
    const float held = std::clamp((t - kDownEnd) / (kHoldEnd - kDownEnd), 0.f, 1.f);
    const bool holding = t >= kDownEnd && t < kHoldEnd;
    const float spread = 0.5f + 1.1f * held;
    glow->GetTransform().SetLocalScale({spread, spread, 1.f});
    glow->color.a = holding ? 0.85f * (1.f - held * held) : 0.f;
  }
}

}  // namespace tiltopia
