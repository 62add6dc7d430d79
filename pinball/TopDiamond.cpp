/*
 * Lights a diamond on its first accepted contact and reports that contact to the table. _IsActive
 * is the latch: contacts are ignored while it is set, and Reset clears it together with the lit
 * shape. The pulse is set up once in Start and runs independently of the latch, which only
 * switches the inner object on and off.
 */
#include "pinball/TopDiamond.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "pinball/PinBallModule.h"
#include "pinball/TouchTrigger.h"

namespace tiltopia {
namespace {

constexpr float kPulseScale = 0.35f;
constexpr float kPulseSeconds = 0.35f;

}  // namespace

void TopDiamond::Start() {
  tt::SpriteRenderer* inner = _InnerSprite.Get();
  if (inner == nullptr) return;
  inner->GetGameObject().SetActive(false);
  // The pulse: x and y scale each shrink to 35 % and back, for ever.
  tt::Transform& t = inner->GetTransform();
  // Read before the tweens exist, so both axes shrink from the resting size and keep their
  // proportion: a scale of 1 runs to 0.35 and back in 0.7 s.
  const tt::Vec3 s = t.LocalScale();
  tt::TweenManager& tweens = GetScene().GetTweens();
  tweens.ScaleX(t, s.x * kPulseScale, kPulseSeconds).SetEase(tt::Ease::InOutSine).SetLoops(-1, tt::LoopType::Yoyo);
  tweens.ScaleY(t, s.y * kPulseScale, kPulseSeconds).SetEase(tt::Ease::InOutSine).SetLoops(-1, tt::LoopType::Yoyo);
}

void TopDiamond::OnTriggerEnter(tt::Collider& inOther) {
  if (_IsActive || inOther.GetGameObject().CompareTag("Bubble")) return;
  // Latch and light are set before the table is told, so if the table resets the diamond during
  // that call, the reset is not overwritten afterwards.
  _IsActive = true;
  if (tt::SpriteRenderer* inner = _InnerSprite.Get()) inner->GetGameObject().SetActive(true);
  if (PinBallModule* table = _PinBallModule.Get()) table->RegisterTopDiamondHit();
  if (auto* source = GetGameObject().GetComponent<tt::AudioSource>()) source->Play();
}

void TopDiamond::Reset() {
  _IsActive = false;
  if (tt::SpriteRenderer* inner = _InnerSprite.Get()) inner->GetGameObject().SetActive(false);
}

void TopDiamond::SetColorTheme(const tt::Color& inMainColor, const tt::Color& inLightColor,
                               const tt::Color& inDarkColor) {
  if (tt::SpriteRenderer* inner = _InnerSprite.Get()) inner->color = inMainColor;
  if (tt::SpriteRenderer* back = _BackgroundSprite.Get()) back->color = inDarkColor;
  if (TouchTrigger* trigger = _TouchTrigger.Get()) trigger->SetColorTheme(inMainColor, inLightColor, inDarkColor);
}

}  // namespace tiltopia
