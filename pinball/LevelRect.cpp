/*
 * Gathers the sprites under _ActiveGO once at creation, then shows or hides them by switching that
 * object on and off. Activate starts the pop, the fade and the delayed sparkle from their first
 * values, while a theme change only repaints the fill.
 */
#include "pinball/LevelRect.h"

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"

namespace tiltopia {
namespace {

constexpr float kPopSeconds = 0.35f;
constexpr float kFadeSeconds = 0.6f;
constexpr float kSparkleDelay = 0.15f;
constexpr float kPopStartScale = 0.2f;

}  // namespace

void LevelRect::Awake() {
  tt::GameObject* active = _ActiveGO.Get();
  if (active == nullptr) return;
  _ActiveSprites.clear();
  tt::Transform& t = active->GetTransform();
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    auto* sprite = t.Child(i).GetGameObject().GetComponent<tt::SpriteRenderer>();
    // Children without a sprite are skipped, so index 1 in SetColorTheme means the second child
    // that has one.
    if (sprite == nullptr) continue;
    sprite->color.a = 0.f;
    _ActiveSprites.emplace_back(sprite);
  }
  active->SetActive(false);
}

void LevelRect::Activate() {
  tt::GameObject* active = _ActiveGO.Get();
  if (active == nullptr) return;
  active->SetActive(true);
  tt::TweenManager& tweens = GetScene().GetTweens();
  tt::Transform& t = active->GetTransform();
  t.SetLocalScale({kPopStartScale, kPopStartScale, 1.f});
  tweens.Scale(t, tt::Vec3{1, 1, 1}, kPopSeconds).SetEase(tt::Ease::InOutElastic);
  for (const auto& ref : _ActiveSprites) {
    tt::SpriteRenderer* sprite = ref.Get();
    if (sprite == nullptr) continue;
    sprite->color.a = 0.f;
    // The callbacks hold a reference instead of the raw pointer and check it on each call, as the
    // sprite may be gone before the fade ends.
    const tt::Ref<tt::SpriteRenderer> target(sprite);
    tweens
        .Alpha(
            target, [target] { return target ? target->color : tt::Color::Clear(); },
            [target](const tt::Color& inColor) {
              // Only the alpha is written, so a theme colour set during the fade keeps its red,
              // green and blue.
              if (tt::SpriteRenderer* s = target.Get()) s->color.a = inColor.a;
            },
            1.f, kFadeSeconds)
        .SetEase(tt::Ease::InOutSine);
  }
  CancelInvoke("PlayParticle");
  Invoke<&LevelRect::PlayParticle>("PlayParticle", kSparkleDelay);
}

void LevelRect::Deactivate() {
  if (tt::GameObject* active = _ActiveGO.Get()) active->SetActive(false);
}

void LevelRect::SetColorTheme(const tt::Color& inMainColor, const tt::Color& /*inDarkColor*/) {
  if (_ActiveSprites.size() < 2) return;
  if (tt::SpriteRenderer* fill = _ActiveSprites[1].Get()) fill->color = inMainColor;
}

void LevelRect::PlayParticle() {
  if (tt::ParticleSystem* particle = _Particle.Get()) particle->Play();
}

}  // namespace tiltopia
