#include "music/MusicNote.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "music/MusicModule.h"
#include "music/StaffNote.h"
#include "props/SpriteAnimation.h"

namespace tiltopia {
namespace {

// Seconds before the first blink, and between two later ones (uniform, both ends included).
constexpr float kFirstBlinkMax = 5.f;
constexpr float kBlinkMin = 1.f;
constexpr float kBlinkMax = 5.f;
// Volume of a struck note's clip.
constexpr float kStrikeVolume = 0.6f;
// The trail and the sparks show the colour faintly.
constexpr float kTrailAlpha = 0.2f;
constexpr float kSparksAlpha = 0.5f;

tt::Color WithAlpha(tt::Color inColor, float inAlpha) {
  inColor.a = inAlpha;
  return inColor;
}

}  // namespace

void MusicNote::SetColor(const tt::Color& inColor) {
  _Color = inColor;
  if (tt::MeshRenderer* head = _SphereRenderer.Get()) head->GetMaterial().SetColor(inColor);
  if (tt::SpriteRenderer* stem = _StemSprite.Get()) stem->color = inColor;
  // The ribbon's tint is its start colour: the trail fades from it to clear.
  if (tt::TrailRenderer* trail = _TrailRenderer.Get()) trail->startColor = WithAlpha(inColor, kTrailAlpha);
  if (tt::ParticleSystem* sparks = _SparksTrailParticle.Get()) sparks->startColor = WithAlpha(inColor, kSparksAlpha);
  if (tt::ParticleSystem* symbols = _MusicNotesParticle.Get()) {
    symbols->startColor = tt::Color(inColor.r, inColor.g, inColor.b, symbols->startColor.a);
  }
}

void MusicNote::Init(int inScreenID, tiltopia::ObjectType inObjectType, tiltopia::InstrumentType inInstrumentType,
                     const tt::Color& inColor, tt::Ref<tiltopia::MusicModule> inMusicModule) {
  ScreenID = inScreenID;
  ObjectType = inObjectType;
  InstrumentType = inInstrumentType;
  SetColor(inColor);
  MusicModule = inMusicModule;
  Invoke<&MusicNote::BlinkEyes>("BlinkEyes", tt::Random::Range(0.f, kFirstBlinkMax));
}

void MusicNote::BlinkEyes() {
  if (SpriteAnimation* anim = _BlinkAnim.Get()) anim->Play();
  CancelInvoke("BlinkEyes");
  Invoke<&MusicNote::BlinkEyes>("BlinkEyes", tt::Random::Range(kBlinkMin, kBlinkMax));
}

void MusicNote::OnCollisionEnter(const tt::Collision& inCollision) {
  if (inCollision.gameObject == nullptr) return;
  StaffNote* staff = inCollision.gameObject->GetComponent<StaffNote>();
  if (staff == nullptr) return;
  staff->BlinkColor(_Color);
  if (tiltopia::MusicModule* module = MusicModule.Get()) {
    const auto slot = static_cast<size_t>(InstrumentType);
    // An instrument value outside the three sets has no clip to play.
    if (slot < module->CurrentInstrumentClip.size()) {
      const tt::AudioClipPtr& clip = module->CurrentInstrumentClip[slot];
      if (clip != nullptr) module->PlayNote(clip, kStrikeVolume);
    }
  }
  BlinkEyes();
}

}  // namespace tiltopia
